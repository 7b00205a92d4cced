#pragma once
// The screen print: a picture of a window, the printer it goes to, and OK to
// print it on one page, scaled to the printable area with its proportions
// kept and centred.
#include <QDialog>
#include <QPixmap>
#include <QPrinter>
#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace PrtWin {

// Where a picture of that size goes on a page: as large as the page allows,
// proportions kept, centred.
QRect FitCentred(const QSize& picture, const QRect& page);
// Prints the picture on one page of the printer under the job title; false
// when the job could not be run (it is then aborted).
bool PrintPicture(QPrinter& printer, const QPixmap& picture, const QString& jobTitle);

}  // namespace PrtWin

class TPrintWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPrintWindow(QWidget* parent = nullptr);
    ~TPrintWindow() override;

    // Takes a picture of the window and shows its caption.
    void SetWindow(QWidget* form);
    // An unknown name is reported once and the default printer is used.
    void SetPrinterName(const QString& name);
    void SelectPrinter();

    // The printer the picture goes to, set to the selected one.
    QPrinter Printer;

    QGroupBox* gbWindowToPrint = nullptr;
    QLabel* imFormToPrint = nullptr;
    QLabel* lbPartialView = nullptr;
    QGroupBox* gbPrinterToUse = nullptr;
    QLabel* lbPrinterToUse = nullptr;
    QToolButton* sbPrinterSetup = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void pbOKClick();
    void sbPrinterSetupClick();
    void Forget();

    QWidget* window_ = nullptr;
    QString printerName_;
    QPixmap picture_;
};

// The screen-print window while it exists.
inline TPrintWindow* PrintWindow = nullptr;
