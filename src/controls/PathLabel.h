#pragma once
// A link-style label that shows a path shortened in the middle to fit its
// width; its text stays the whole path. Hovering underlines it and a click
// is the dialog's to answer (usually the whole path in a box).
#include "controls/LinkLabel.h"

class TPathLabel : public TLinkLabel {
    Q_OBJECT
public:
    explicit TPathLabel(QWidget* parent = nullptr);

    // What the label shows of its text in its present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
