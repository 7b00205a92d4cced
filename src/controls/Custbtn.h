#pragma once
// Owner-drawn push buttons: a base that hands each paint to DrawButton with
// the pressed state, and the flat shadow button that looks pressed by moving
// onto its shadow.
#include <QColor>
#include <QPixmap>
#include <QPushButton>

class TButtonBase : public QPushButton {
    Q_OBJECT
public:
    explicit TButtonBase(QWidget* parent = nullptr);
    QSize sizeHint() const override { return size(); }

protected:
    virtual void DrawButton(QPainter& p, bool pressed) = 0;
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class TShadowButton : public TButtonBase {
    Q_OBJECT
public:
    explicit TShadowButton(QWidget* parent = nullptr);

    QPixmap Bitmap() const { return bitmap_; }
    void SetBitmap(const QPixmap& b);
    QColor BorderColor() const { return border_; }
    void SetBorderColor(const QColor& c);
    QColor FaceColor() const { return face_; }
    void SetFaceColor(const QColor& c);
    QColor ShadowColor() const { return shadow_; }
    void SetShadowColor(const QColor& c);
    int ShadowOffset() const { return offset_; }
    void SetShadowOffset(int n);   // a negative value is stored as 0
    Qt::Alignment TextAlignment() const { return textAlign_; }
    void SetTextAlignment(Qt::Alignment a);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c.left(255)); }

    void DrawButton(QPainter& p, bool pressed) override;

private:
    QPixmap bitmap_;
    QColor border_{0, 0, 0};
    QColor face_{255, 255, 255};
    QColor shadow_;
    QColor color_;
    int offset_ = 4;
    Qt::Alignment textAlign_ = Qt::AlignHCenter;
};
