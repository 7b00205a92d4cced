#pragma once
// The screen-print command of a window: shows TPrintWindow with a picture of
// the window and the printer to use, and prints it on OK.
#include <QObject>
#include <QString>

class QWidget;

class TPrintWindowDialog : public QObject {
    Q_OBJECT
public:
    // The owner becomes the window to print when it is a widget.
    explicit TPrintWindowDialog(QObject* owner = nullptr);

    QWidget* Window = nullptr;
    QString Printer;  // empty: the default printer

    // True when the window was printed (the dialog ended with OK).
    bool Execute();
};
