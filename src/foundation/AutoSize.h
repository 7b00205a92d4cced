#pragma once
// TAutoSize: a 2 by 2 pixel marker placed on a form. Until the form has been
// shown once, every move or resize of the form and its first showing set the
// form's client area to end at the marker's right and bottom edges, so the
// form opens at the size it was laid out for. From then on the form's size is
// the user's. An MDI child's frame window is sized around it.
#include "platform/rtl/Exception.h"

#include <QWidget>

class TDuplicateError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TAutoSize : public QWidget {
    Q_OBJECT
public:
    // Placed on form (at the given client position); a second marker on the
    // same form raises TDuplicateError.
    explicit TAutoSize(QWidget* form, const QPoint& position = QPoint());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SizeForm();

    QWidget* form_;
    bool shown_ = false;
};
