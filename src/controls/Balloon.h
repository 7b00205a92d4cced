#pragma once
// Every hint of the program drawn as a cartoon balloon with a pointer towards
// the mouse, optionally with a shadow. TBalloonHint switches the application's
// tooltips to balloons while it is active.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

enum TBalloonPosition { bpAboveLeft = 0, bpAboveRight = 1, bpBelowLeft = 2, bpBelowRight = 3 };
enum TBalloonShape { bsRoundRect, bsRectangle };
enum TBalloonShadowStyle { ssShaded, ssSolid };
enum THintStyle { hsDefault, hsCustom, hsSystem };
enum TBalloonBehavior { bbNoShowMouseDown = 1, bbUseRegions = 2, bbHideOnPaint = 4 };
using TBalloonBehaviors = int;

class TBalloonBase : public QObject {
    Q_OBJECT
public:
    explicit TBalloonBase(QObject* parent = nullptr);

    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& c) { borderColor_ = c; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& c) { color_ = c; }
    QFont Font() const { return font_; }
    void SetFont(const QFont& f) { font_ = f; }
    int MaxWidth() const { return maxWidth_; }
    // Limited to the screen width; a negative value -n means a n-th of the screen.
    void SetMaxWidth(int value, int screenWidth = 0);
    int EffectiveMaxWidth() const { return effectiveMaxWidth_; }
    TBalloonBehaviors Behavior() const { return behavior_; }
    void SetBehavior(TBalloonBehaviors b) { behavior_ = b; }
    TBalloonPosition Position() const { return position_; }
    void SetPosition(TBalloonPosition p) { position_ = p; }
    int ShadowDepth() const { return shadowDepth_; }
    void SetShadowDepth(int d) { shadowDepth_ = std::clamp(d, 0, 16); }
    TBalloonShadowStyle ShadowStyle() const { return shadowStyle_; }
    void SetShadowStyle(TBalloonShadowStyle s) { shadowStyle_ = s; }
    TBalloonShape Shape() const { return shape_; }
    void SetShape(TBalloonShape s) { shape_ = s; }
    THintStyle Style() const { return style_; }
    void SetStyle(THintStyle s) { style_ = s; }

    static int ScreenWidth();

private:
    QColor borderColor_{0, 0, 0};
    QColor color_;
    QFont font_;
    int maxWidth_ = -4;
    int effectiveMaxWidth_ = 0;
    TBalloonBehaviors behavior_ = bbNoShowMouseDown | bbUseRegions | bbHideOnPaint;
    TBalloonPosition position_ = bpAboveRight;
    int shadowDepth_ = 8;
    TBalloonShadowStyle shadowStyle_ = ssShaded;
    TBalloonShape shape_ = bsRoundRect;
    THintStyle style_ = hsDefault;
};

// The geometry of one balloon, free of any window.
namespace BalloonGeometry {
// Window size for a text measured within the width limit TextWidthLimit gives.
QSize WindowSize(QSize text, int shadow);
int TextWidthLimit(int effectiveMaxWidth, int cursorX, int screenWidth, int shadow);
// The window rectangle placed at the cursor point for a corner.
QRect Place(TBalloonPosition corner, QPoint cursor, QSize size);
// The corner that keeps the window on a screen of the given size, and its rectangle.
TBalloonPosition KeepOnScreen(TBalloonPosition corner, QPoint cursor, QSize size, QSize screen);
QRect Body(TBalloonPosition corner, QSize client, int shadow);
QPolygon Pointer(TBalloonPosition corner, QSize client, int shadow);
QRect TextRect(TBalloonPosition corner, QSize client, int shadow);
QRegion Region(TBalloonPosition corner, QSize client, int shadow, TBalloonShape shape, int offset);
}  // namespace BalloonGeometry

class TBalloonWindow : public QWidget {
    Q_OBJECT
public:
    explicit TBalloonWindow(QWidget* parent = nullptr);

    // Sets the text and recomputes the size for the cursor's place.
    void SetText(const QString& text, QPoint cursor = QPoint(0, 0));
    QString Text() const { return text_; }
    TBalloonPosition Corner() const { return corner_; }
    void SetCorner(TBalloonPosition c) { corner_ = c; }
    QColor FillColor() const { return fill_; }
    QColor FrameColor() const { return frame_; }
    void SetColours(const QColor& fill, const QColor& frame, const QColor& text);
    void SetSettings(TBalloonBase* settings) { settings_ = settings; }

    // Paints the balloon over the given background (the window's own look).
    void Render(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    int Shadow() const;
    TBalloonBase* Settings() const { return settings_; }

    QString text_;
    TBalloonPosition corner_ = bpAboveRight;
    QColor fill_;
    QColor frame_{0, 0, 0};
    QColor textColour_{0, 0, 0};
    QPointer<TBalloonBase> settings_;
    QPoint cursor_;
    QPixmap background_;   // what the screen showed under the window when it appeared
};

class TBalloonHintWindow : public TBalloonWindow {
    Q_OBJECT
public:
    explicit TBalloonHintWindow(QWidget* parent = nullptr);
    // Shows a hint at the cursor point; false when nothing was shown.
    bool ActivateHint(QPoint cursor, const QString& hint, Qt::MouseButtons buttonsDown = Qt::NoButton,
                      QSize screen = QSize());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* e) override;
};

class TBalloonHint : public TBalloonBase {
    Q_OBJECT
public:
    explicit TBalloonHint(QObject* parent = nullptr);
    ~TBalloonHint() override;

    bool Active() const { return active_; }
    void SetActive(bool on);
    // The settings in effect: the most recently made balloon hint, none after it went.
    static TBalloonBase* SettingsInEffect();
    TBalloonHintWindow* Window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool active_ = false;
    QPointer<TBalloonHintWindow> window_;
};
