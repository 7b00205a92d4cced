#pragma once
// A straight line at any angle inside the control's bounds: the red rules of
// the on-screen tax forms.
#include <QPen>
#include <QSize>
#include <QWidget>

class TLine : public QWidget {
    Q_OBJECT
public:
    enum TTextLayout { tlTop, tlCenter, tlBottom };
    explicit TLine(QWidget* parent = nullptr);

    // The line's extent in a w x h control (halves rounded to the even neighbour).
    static QSize Extent(int w, int h, int angle, int penWidth);
    // The angle the control's shape gives; currentAngle decides the slope's direction.
    static int AutomaticAngle(int w, int h, int penWidth, int currentAngle);
    // The end points of the line as painted (the extent placed in the control).
    static QLine Placement(int w, int h, int angle, int penWidth, Qt::Alignment alignment, TTextLayout layout);

    int Angle() const { return angle_; }
    void SetAngle(int angle);
    bool AutoAngle() const { return autoAngle_; }
    void SetAutoAngle(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Backwards() const { return angle_ > 90; }
    void SetBackwards(bool on);
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment a);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    QPen Pen() const { return pen_; }
    void SetPen(const QPen& pen);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int Automatic() const;
    void AdjustSize();

    int angle_ = 0;
    bool autoAngle_ = true;
    bool autoSize_ = false;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    TTextLayout layout_ = tlCenter;
    QPen pen_{Qt::black, 1, Qt::SolidLine};
    bool adjusting_ = false;
};
