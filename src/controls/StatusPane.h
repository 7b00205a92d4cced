#pragma once
// One pane of the main window's status bar: a caption or a glyph, its own
// fill and font colours, a hint (the whole "short|long" text in its tool
// tip) and the mouse events the main window reacts to.
#include <QColor>
#include <QLabel>
#include <functional>

class TStatusPane : public QLabel {
    Q_OBJECT
public:
    explicit TStatusPane(const QString& name, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }

    QColor FillColor() const { return fill_; }
    void SetFillColor(const QColor& colour);
    QColor FontColor() const { return font_; }
    void SetFontColor(const QColor& colour);

    // The glyph shown, by its number in the program's image list; -1 for none.
    int Glyph() const { return glyph_; }
    void SetGlyph(int glyph);
    bool GlyphVisible() const { return glyphVisible_; }
    void SetGlyphVisible(bool visible);

    // Width that fits the text plus the given padding text, in this pane's font.
    int TextWidth(const QString& text) const;

    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseMove;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void Repaint();

    QColor fill_;
    QColor font_;
    int glyph_ = -1;
    bool glyphVisible_ = true;
};
