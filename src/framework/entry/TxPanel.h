#pragma once
// The box of a paper tax form drawn on screen: a frame, the form's caption in
// small type in the top-left corner and the box's edit as a child.
#include <QColor>
#include <QFont>
#include <QWidget>

class TTaxPanel : public QWidget {
    Q_OBJECT
public:
    enum TSide { sdLeft = 1, sdTop = 2, sdRight = 4, sdBottom = 8 };
    using TSides = int;
    enum TFillMethod { fmNormal, fmPattern };
    enum TVerticalAlignment { vaTop, vaCenter, vaBottom };
    enum TBevel { bvNone, bvLowered, bvRaised, bvSpace };

    explicit TTaxPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    TSides BevelSides() const { return bevelSides_; }
    void SetBevelSides(TSides s);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& c);
    TSides BorderSides() const { return borderSides_; }
    void SetBorderSides(TSides s);
    TFillMethod FillMethod() const { return fillMethod_; }
    void SetFillMethod(TFillMethod m);
    Qt::BrushStyle FillStyle() const { return fillStyle_; }
    void SetFillStyle(Qt::BrushStyle s);
    TVerticalAlignment VerticalAlignment() const { return vAlign_; }
    void SetVerticalAlignment(TVerticalAlignment v);
    int HorzTextOffset() const { return hOffset_; }
    void SetHorzTextOffset(int v);
    int VertTextOffset() const { return vOffset_; }
    void SetVertTextOffset(int v);
    bool BroadcastFontSize() const { return broadcast_; }
    void SetBroadcastFontSize(bool on);
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment a);
    TBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevel b);
    TBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevel b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    QFont CaptionFont() const { return captionFont_; }
    void SetCaptionFont(const QFont& f);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& c);

    // The client rectangle: one pixel less on each side with an outer line.
    QRect ClientRect() const;

    // What the last paint showed of the caption.
    QString ShownCaption() const { return shown_; }
    qreal ShownPointSize() const { return shownSize_; }
    // The room the last paint gave the caption: what stands beyond it is cut off.
    QRect ShownCaptionRect() const { return shownRect_; }
    // Whether the caption would show whole in this font: at the size the
    // box's fitting brings it to, its ink ends inside the caption's room.
    bool ShowsWholeIn(const QFont& font) const;

    void Draw(QPainter& p);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Changed();
    // Inside the outer lines, bevels and border.
    QRect Inner() const;
    // Where a caption line of this height stands inside `inner`.
    QRect CaptionRect(const QRect& inner, int height) const;
    // The caption font lowered as the caption's width asks.
    QFont Fitted(QFont font) const;

    QString caption_;
    TSides bevelSides_ = sdLeft | sdTop | sdRight | sdBottom;
    QColor borderColor_{255, 0, 0};
    TSides borderSides_ = 0;
    TFillMethod fillMethod_ = fmNormal;
    Qt::BrushStyle fillStyle_ = Qt::BDiagPattern;
    TVerticalAlignment vAlign_ = vaTop;
    int hOffset_ = 1;
    int vOffset_ = 1;
    bool broadcast_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    TBevel bevelInner_ = bvNone;
    TBevel bevelOuter_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 1;
    QColor color_{255, 255, 255};
    QFont captionFont_;
    QColor fontColor_{255, 0, 0};
    QString shown_;
    qreal shownSize_ = 0;
    QRect shownRect_;
};
