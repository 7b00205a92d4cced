/*
 * Draws the program's hints as balloons. TBalloonHint watches the application's events and, on a
 * tooltip event for a widget that has a hint, shows one shared TBalloonHintWindow at the cursor.
 * The window sizes itself to the text through the free BalloonGeometry functions and picks the
 * corner that keeps it on the screen. It then grabs the screen beneath it and paints the shadow,
 * body, pointer, frame and text from the settings in effect. Those settings are the most recently
 * constructed TBalloonHint.
 */
#include "controls/Balloon.h"

#include "controls/Drawing.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// A function-local static, so it is built on first use. Being a QPointer, it reads null by itself
// once the TBalloonBase it points to is destroyed, so SettingsInEffect hands out either a live
// object or null.
QPointer<TBalloonBase>& InEffect()
{
    static QPointer<TBalloonBase> settings;
    return settings;
}

// The checker of the shaded shadow: pixels alternate in both directions.
QImage Checker()
{
    // In this 8x8 tile, a pixel whose x + y is even is opaque black and an odd one is clear: (0,0)
    // is black and (1,0) is clear. Used as a brush, it blackens every second pixel of the clip and
    // leaves the rest showing.
    QImage img(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, (x + y) % 2 ? qRgba(0, 0, 0, 0) : qRgba(0, 0, 0, 255));
    return img;
}

QSize ScreenSize()
{
    // With no primary screen the size falls back to 1024x768, so width arithmetic still works on
    // positive numbers.
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1024, 768);
}

// The hint's short part: what stands before the first "|".
QString ShortHint(const QString& hint)
{
    // With no bar the whole hint is kept: "Save|Writes the file" gives "Save", and "Save" also
    // gives "Save".
    const int bar = int(hint.indexOf(QLatin1Char('|')));
    return bar < 0 ? hint : hint.left(bar);
}

// Measuring and drawing share these flags, so the text is drawn wrapped just as it was measured.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

// ---------------------------------------------------------------------------

TBalloonBase::TBalloonBase(QObject* parent)
    : QObject(parent), color_(Drawing::InfoBk()), font_(Drawing::DefaultFont())
{
    // The -4 default goes through the setter, so effectiveMaxWidth_ holds a quarter of the screen
    // width instead of the 0 it starts at.
    SetMaxWidth(-4);
}

int TBalloonBase::ScreenWidth() { return ScreenSize().width(); }

void TBalloonBase::SetMaxWidth(int value, int screenWidth)
{
    if (screenWidth <= 0)
        screenWidth = ScreenWidth();
    // Values are capped at the screen width, and a negative -n becomes screenWidth / n. On a
    // 1920-pixel screen, -4 gives 480, 5000 gives 1920 and 300 stays 300.
    maxWidth_ = value >= screenWidth ? screenWidth : value;
    effectiveMaxWidth_ = maxWidth_ < 0 ? screenWidth / -maxWidth_ : maxWidth_;
}

// ---------------------------------------------------------------------------

namespace BalloonGeometry {

// The balloon may open towards whichever side of the cursor has more room, so the limit is the
// smaller of that room and the configured width, less the shadow and the 33 pixels WindowSize adds
// back. With effective 480, cursor x 1800 on a 1920 screen and shadow 8: room 1800, then 480 - 8 -
// 33 = 439.
int TextWidthLimit(int effectiveMaxWidth, int cursorX, int screenWidth, int shadow)
{
    const int room = std::max(cursorX, screenWidth - cursorX);
    return std::min(effectiveMaxWidth, room) - shadow - 33;
}

QSize WindowSize(QSize text, int shadow)
{
    // The 33 covers the 15-pixel pointer margin beside the body plus the 9-pixel text inset on
    // each side, and the 38 covers the 19-pixel pointer strip plus the insets. A 100x30 text with
    // shadow 8 gives 141x76, and the width is never below 59.
    return QSize(std::max(text.width() + shadow + 33, 59), text.height() + shadow + 38);
}

// The window touches the cursor at the corner opposite its name; bpBelowRight sits one pixel off
// in both directions. Cursor (100,200) and size 141x76 with bpAboveRight give the top-left
// (100,124).
QRect Place(TBalloonPosition corner, QPoint c, QSize s)
{
    switch (corner) {
    case bpAboveLeft: return QRect(QPoint(c.x() - s.width(), c.y() - s.height()), s);
    case bpAboveRight: return QRect(QPoint(c.x(), c.y() - s.height()), s);
    case bpBelowLeft: return QRect(QPoint(c.x() - s.width(), c.y()), s);
    case bpBelowRight: return QRect(QPoint(c.x() + 1, c.y() + 1), s);
    }
    return {};
}

TBalloonPosition KeepOnScreen(TBalloonPosition corner, QPoint cursor, QSize size, QSize screen)
{
    const QRect r = Place(corner, cursor, size);
    // Bit 0 of the corner means right and bit 1 means below, matching the enum values 0 to 3, and
    // the result is rebuilt from those bits. The top and left checks run last, so a window that
    // fits neither way opens below and to the right. Example: bpAboveRight at cursor y 50 with
    // height 76 has top -26 and becomes bpBelowRight.
    bool below = corner & 2, right = corner & 1;
    // Windows rectangles: right and bottom exclusive.
    if (r.top() + r.height() > screen.height())
        below = false;
    if (r.top() < 0)
        below = true;
    if (r.left() + r.width() > screen.width())
        right = false;
    if (r.left() < 0)
        right = true;
    return TBalloonPosition(int(right) + 2 * int(below));
}

QRect Body(TBalloonPosition corner, QSize client, int s)
{
    // The body is smaller than the client area by the shadow depth plus a 15-pixel side margin and
    // a 19-pixel pointer strip. The translate moves it off the side and edge where the pointer
    // sits.
    QRect body(0, 0, client.width() - s - 15, client.height() - s - 19);
    switch (corner) {
    case bpAboveRight: return body.translated(15, 0);
    case bpBelowLeft: return body.translated(0, 19);
    case bpBelowRight: return body.translated(15, 19);
    default: return body;
    }
}

// The triangle's tip is the window corner nearest the cursor, pulled in by the shadow depth on the
// right or bottom. Its base runs from 21 to 41 pixels along, on the body's edge.
QPolygon Pointer(TBalloonPosition corner, QSize client, int s)
{
    const int W = client.width(), H = client.height();
    switch (corner) {
    case bpAboveLeft: return QPolygon({QPoint(W - s, H - s), QPoint(W - s - 21, H - s - 20), QPoint(W - s - 41, H - s - 20)});
    case bpAboveRight: return QPolygon({QPoint(0, H - s), QPoint(21, H - s - 20), QPoint(41, H - s - 20)});
    case bpBelowLeft: return QPolygon({QPoint(W - s, 0), QPoint(W - s - 21, 19), QPoint(W - s - 41, 19)});
    case bpBelowRight: return QPolygon({QPoint(0, 0), QPoint(21, 19), QPoint(41, 19)});
    }
    return {};
}

QRect TextRect(TBalloonPosition corner, QSize client, int s)
{
    // The text is inset by 9 pixels, the same 9 as the rounded corners' radius.
    return Body(corner, client, s).adjusted(9, 9, -9, -9);
}

// The rounded body becomes a QRegion through its fill polygon, since a region takes rectangles and
// polygons. With offset > 0 the whole shape moves down-right by offset, which is how the shadow
// region comes from the balloon region.
QRegion Region(TBalloonPosition corner, QSize client, int s, TBalloonShape shape, int offset)
{
    const QRect body = Body(corner, client, s);
    QRegion region;
    if (shape == bsRectangle) {
        region = QRegion(body);
    } else {
        QPainterPath path;
        path.addRoundedRect(QRectF(body), 9, 9);
        region = QRegion(path.toFillPolygon().toPolygon());
    }
    region += QRegion(Pointer(corner, client, s));
    if (offset > 0)
        region.translate(offset, offset);
    return region;
}

}  // namespace BalloonGeometry

// ---------------------------------------------------------------------------

TBalloonWindow::TBalloonWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), fill_(Drawing::InfoBk())
{
    // The hint appears without taking focus from the active window, and mouse events pass through
    // it to whatever lies beneath.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(Drawing::DefaultFont());
    // Starts from the settings in effect; TBalloonHint later sets its own through SetSettings.
    settings_ = TBalloonHint::SettingsInEffect();
}

// Missing settings, or settings since destroyed (the QPointer then reads null), mean no shadow.
int TBalloonWindow::Shadow() const { return settings_ ? settings_->ShadowDepth() : 0; }

void TBalloonWindow::SetText(const QString& text, QPoint cursor)
{
    text_ = text;
    cursor_ = cursor;
    const int s = Shadow();
    // Without settings the limit is a quarter of the screen width, the same as the -4 default.
    const int effective = settings_ ? settings_->EffectiveMaxWidth() : TBalloonBase::ScreenWidth() / 4;
    // The limit is at least 1, so a deep shadow or a narrow screen never gives a zero or negative
    // measuring width.
    const int limit =
        std::max(1, BalloonGeometry::TextWidthLimit(effective, cursor.x(), TBalloonBase::ScreenWidth(), s));
    // Measuring in a very tall box lets the height follow from word wrap alone.
    const QRect measured = QFontMetrics(font()).boundingRect(QRect(0, 0, limit, 100000), kTextFlags, text);
    resize(BalloonGeometry::WindowSize(measured.size(), s));
}

void TBalloonWindow::SetColours(const QColor& fill, const QColor& frame, const QColor& text)
{
    fill_ = fill;
    frame_ = frame;
    textColour_ = text;
    update();
}

void TBalloonWindow::Render(QPainter& p) const
{
    const int s = Shadow();
    const TBalloonShape shape = settings_ ? settings_->Shape() : bsRoundRect;
    const QSize client = size();
    const QRegion balloon = BalloonGeometry::Region(corner_, client, s, shape, 0);
    // The shadow is drawn before the body, so the body's fill covers whatever of the offset region
    // lies under the balloon.
    if (s > 0) {
        const QRegion shadow = BalloonGeometry::Region(corner_, client, s, shape, s);
        p.save();
        if (settings_ && settings_->ShadowStyle() == ssSolid) {
            p.setClipRegion(shadow);
            p.fillRect(QRect(QPoint(0, 0), client), Qt::black);
        } else {
            // Every second pixel of the covered background turns black.
            p.setClipRegion(shadow + balloon);
            p.fillRect(QRect(QPoint(0, 0), client), QBrush(Checker()));
        }
        p.restore();
    }
    // The fill is clipped to the region, so the corners and the area around the pointer keep the
    // background.
    p.save();
    p.setClipRegion(balloon);
    p.fillRect(QRect(QPoint(0, 0), client), fill_);
    p.restore();
    // The frame: one pixel along the outline of the balloon.
    p.save();
    p.setPen(QPen(frame_, 1));
    p.setBrush(Qt::NoBrush);
    // Trimming one pixel off the right and bottom keeps the one-pixel pen on the body's last
    // pixels rather than one beyond them.
    QPainterPath outline;
    const QRect body = BalloonGeometry::Body(corner_, client, s);
    if (shape == bsRectangle)
        outline.addRect(QRectF(body).adjusted(0, 0, -1, -1));
    else
        outline.addRoundedRect(QRectF(body).adjusted(0, 0, -1, -1), 9, 9);
    QPainterPath tip;
    tip.addPolygon(QPolygonF(BalloonGeometry::Pointer(corner_, client, s)));
    tip.closeSubpath();
    // Uniting the two paths strokes one border around body and pointer, with no line across the
    // pointer's base.
    p.drawPath(outline.united(tip));
    p.restore();
    p.setPen(textColour_);
    p.setFont(font());
    p.drawText(BalloonGeometry::TextRect(corner_, client, s), kTextFlags, text_);
}

void TBalloonWindow::paintEvent(QPaintEvent*)
{
    // The shaded shadow darkens what lay under the balloon.
    QPainter p(this);
    // background_ is the screen grabbed when the hint appeared, so outside the balloon the window
    // looks see-through and the shaded shadow darkens that picture.
    if (!background_.isNull())
        p.drawPixmap(0, 0, background_);
    Render(p);
}

// ---------------------------------------------------------------------------

TBalloonHintWindow::TBalloonHintWindow(QWidget* parent) : TBalloonWindow(parent) {}

// While bbNoShowMouseDown is set and a button is held, nothing is shown. Otherwise this picks the
// font and colours, sizes the window, chooses and places the corner, grabs the background, and
// either masks the window or starts filtering events.
bool TBalloonHintWindow::ActivateHint(QPoint cursor, const QString& hint, Qt::MouseButtons buttonsDown, QSize screen)
{
    TBalloonBase* st = settings_;
    const TBalloonBehaviors behavior = st ? st->Behavior() : 0;
    if ((behavior & bbNoShowMouseDown) && (buttonsDown & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        hide();
        return false;
    }
    const THintStyle style = st ? st->Style() : hsDefault;
    // hsCustom uses the settings' font, fill and border. hsSystem uses the tooltip font scaled to
    // this window's DPI. Anything else, including hsCustom without settings, uses the default font
    // on the settings' fill or the info colour.
    if (style == hsCustom && st) {
        setFont(st->Font());
        SetColours(st->Color(), st->BorderColor(), palette().color(QPalette::ToolTipText));
    } else if (style == hsSystem) {
        const Drawing::TooltipFont t = Drawing::GetTooltipFont(logicalDpiY());
        setFont(t.font);
        SetColours(t.background, Drawing::WindowFrame(), t.text);
    } else {
        setFont(Drawing::DefaultFont());
        SetColours(st ? st->Color() : Drawing::InfoBk(), Drawing::WindowFrame(), Qt::black);
    }
    // A "~" in a hint is where its line breaks.
    SetText(QString(hint).replace(QLatin1Char('~'), QLatin1Char('\n')), cursor);

    // A caller may pass a screen size; otherwise the primary screen's size is used.
    if (!screen.isValid())
        screen = ScreenSize();
    corner_ = st ? st->Position() : bpAboveRight;
    // KeepOnScreen reads size(), so SetText must run before it.
    corner_ = BalloonGeometry::KeepOnScreen(corner_, cursor, size(), screen);
    setGeometry(BalloonGeometry::Place(corner_, cursor, size()));
    // The old picture is cleared first, so a failed grab leaves none from the last place. The grab
    // follows setGeometry and comes before show(), so it holds what lay there before the balloon.
    background_ = QPixmap();
    if (QScreen* sc = QGuiApplication::primaryScreen())
        background_ = sc->grabWindow(0, x(), y(), width(), height());

    // The filter is removed first, so only the no-mask branch below leaves this window watching
    // the application.
    qApp->removeEventFilter(this);
    // With regions, the window is cut to balloon plus shadow and the live screen shows around it.
    // Without them, the whole rectangle comes from the grab and must hide once what lies beneath
    // changes.
    if (behavior & bbUseRegions) {
        const int s = Shadow();
        const TBalloonShape shape = st ? st->Shape() : bsRoundRect;
        QRegion mask = BalloonGeometry::Region(corner_, size(), s, shape, 0);
        if (s > 0)
            mask += BalloonGeometry::Region(corner_, size(), s, shape, s);
        setMask(mask);
    } else {
        clearMask();
        qApp->installEventFilter(this);   // hides the balloon on a click or a paint beneath it
    }
    show();
    raise();
    update();
    return true;
}

// While installed, this sees events for every object in the application. It always returns false,
// so each event still reaches its target.
bool TBalloonHintWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        hide();
        break;
    case QEvent::Paint:
        // A paint hides the balloon only when the painting widget is visible, not this window or
        // inside it, and overlaps the balloon on screen. At that point the grabbed background is
        // out of date.
        if (watched != this && settings_ && (settings_->Behavior() & bbHideOnPaint)) {
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isVisible() && !isAncestorOf(w)) {
                const QRect screenRect(w->mapToGlobal(QPoint(0, 0)), w->size());
                if (screenRect.intersects(geometry()) && w->window() != this)
                    hide();
            }
        }
        break;
    default:
        break;
    }
    return false;
}

// The filter is dropped on hide, so a hidden balloon stops watching events; ActivateHint adds it
// back when needed.
void TBalloonHintWindow::hideEvent(QHideEvent* e)
{
    qApp->removeEventFilter(this);
    TBalloonWindow::hideEvent(e);
}

// ---------------------------------------------------------------------------

TBalloonHint::TBalloonHint(QObject* parent) : TBalloonBase(parent)
{
    // The newest TBalloonHint becomes the settings used by every balloon window.
    InEffect() = this;
    SetActive(true);
}

TBalloonHint::~TBalloonHint()
{
    // The pointer is cleared only while it still points here, so destroying an older hint leaves a
    // newer one in effect.
    if (InEffect() == this)
        InEffect() = nullptr;
    SetActive(false);
    // window_ is a QPointer, so a window that is already gone makes this a delete of null.
    delete window_;
}

TBalloonBase* TBalloonHint::SettingsInEffect() { return InEffect(); }

void TBalloonHint::SetActive(bool on)
{
    active_ = on;
    // With no application object there is nothing to filter, and only the flag changes.
    if (!qApp)
        return;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    if (!on && window_)
        window_->hide();
}

bool TBalloonHint::eventFilter(QObject* watched, QEvent* event)
{
    // Tooltip events are taken over only while the hint is active. Returning true stops Qt from
    // showing its own tooltip.
    if (event->type() == QEvent::ToolTip && active_) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(event);
        const QString hint = w ? ShortHint(w->toolTip()) : QString();
        // A missing widget or an empty short part hides any balloon and leaves the event to Qt.
        if (hint.isEmpty()) {
            if (window_)
                window_->hide();
            return false;
        }
        // One window is made on first need and reused. It has no parent, so the destructor deletes
        // it.
        if (!window_)
            window_ = new TBalloonHintWindow;
        // Points the window at this object's settings, which may differ from those in effect when
        // it was made.
        window_->SetSettings(this);
        window_->ActivateHint(help->globalPos(), hint, QApplication::mouseButtons());
        return true;
    }
    // A leave or key press anywhere hides a visible balloon, and the event still goes on.
    if (window_ && window_->isVisible() && (event->type() == QEvent::Leave || event->type() == QEvent::KeyPress))
        window_->hide();
    return false;
}
