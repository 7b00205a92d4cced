#pragma once
// A label that acts as a link: hand cursor, a click signal, and optionally an
// underline while the mouse is over it.
#include <QLabel>
#include <functional>

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(const QString& caption, QWidget* parent = nullptr);

    // Underline the caption while the mouse is over the label.
    void SetHoverUnderline(bool on);
    bool Underlined() const { return font().underline(); }

    // Told when the mouse enters the label, before the underline shows.
    std::function<void()> OnMouseEnter;

signals:
    void clicked();

protected:
    // The press is the link's own: it never reaches the window below.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetUnderline(bool on);
    bool hoverUnderline_ = false;
};
