#pragma once
// A whole number in a range set with the mouse: the range control base and
// the rotary knob (the seconds between print batches).
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class TRangeControl : public QWidget {
    Q_OBJECT
public:
    explicit TRangeControl(QWidget* parent = nullptr);

    int Position() const { return position_; }
    void SetPosition(int n);
    int Min() const { return min_; }
    void SetMin(int n);
    int Max() const { return max_; }
    void SetMax(int n);
    // Another control whose text shows the position.
    QWidget* Control() const { return control_; }
    void SetControl(QWidget* c);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

    std::function<void()> OnChange;

protected:
    virtual void SetPositionFromPoint(QPoint p) = 0;
    virtual void Draw(QPainter& p) = 0;
    virtual bool PointOnControl(QPoint p) const = 0;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Validate(int oldPosition);
    void WriteControl();

    int position_ = 5;
    int min_ = 0;
    int max_ = 10;
    QPointer<QWidget> control_;
    QColor color_;
};

class TRotaryKnob : public TRangeControl {
    Q_OBJECT
public:
    explicit TRotaryKnob(QWidget* parent = nullptr);

    QColor IndicatorColor() const { return indicator_; }
    void SetIndicatorColor(const QColor& c);

    struct Geometry {
        int left, top, right, bottom, radius;
        QPoint centre;
    };
    static Geometry KnobGeometry(int width, int height);
    // Degrees clockwise from straight down (left 90, up 180, right 270).
    static int PointAngle(int dx, int dy);
    static int PositionFromAngle(int angle, int min, int max);
    // The indicator dot's centre and radius.
    static QPoint IndicatorCentre(const Geometry& g, int position, int min, int max);
    static int IndicatorRadius(const Geometry& g) { return std::max(1, g.radius / 6); }

    int GlintPhase() const { return phase_; }
    void Draw(QPainter& p) override;
    bool PointOnControl(QPoint p) const override;

protected:
    void SetPositionFromPoint(QPoint p) override;

private:
    QColor indicator_{255, 0, 0};
    int phase_ = 0;
    int step_ = 2;
};
