// Each control drawn once off screen, with the pixels that show its look.
#include "controls/Balloon.h"
#include "controls/Custbtn.h"
#include "controls/Drawing.h"
#include "controls/Feedback.h"
#include "controls/Line.h"
#include "controls/MMGadget.h"
#include "controls/Toggler.h"
#include "framework/entry/TxPanel.h"

#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Renders the widget and its children into a white RGB32 image of the widget's size. No window is
// needed, so most controls here are never shown.
QImage Grab(QWidget& w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// Counts exact matches over an inclusive area, comparing only the low 24 bits so alpha in either
// value is ignored.
int CountColour(const QImage& img, const QRect& area, QRgb colour)
{
    int n = 0;
    // QRect's bottom() and right() are inclusive, hence the <= bounds.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Pixels within tolerance of a colour in every channel (text is smoothed).
int CountNear(const QImage& img, const QRect& area, QRgb colour, int tolerance = 90)
{
    // A pixel counts only if all three channels are within tolerance; with the default of 90, a
    // channel of 170 still matches 255.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                 std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
        }
    return n;
}

int CountRedText(const QImage& img, const QRect& area)
{
    // Fixed thresholds rather than one exact colour let the smoothed edges of red glyphs count
    // too.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(img.pixel(x, y));
            n += c.red() > 150 && c.green() < 120 && c.blue() < 120;
        }
    return n;
}

// The darkest pixel of an area: the text colour itself, where a glyph
// covers whole pixels.
QRgb Darkest(const QImage& img, const QRect& area)
{
    // Starts at white and keeps the pixel with the lowest channel sum, with ties keeping the first
    // one found. An area with nothing darker than white returns white.
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) + qGreen(p) + qBlue(p) < qRed(darkest) + qGreen(darkest) + qBlue(darkest))
                darkest = p;
        }
    return darkest;
}

// Black text, and disabled text already greyed, as a desktop's palette has it.
QPalette DesktopPalette()
{
    // Only the text roles are set, with disabled text at (190,190,190). That differs from the
    // (127,127,127) the disabled test expects, so a control taking disabled text from the palette
    // would fail there.
    QPalette pal;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        pal.setColor(QPalette::Active, role, Qt::black);
        pal.setColor(QPalette::Inactive, role, Qt::black);
        pal.setColor(QPalette::Disabled, role, QColor(190, 190, 190));
    }
    return pal;
}

void Save(const QImage& img, const char* name)
{
    // Nothing is written unless QL_SAVE_RENDERS is set; the image is enlarged fourfold and saved
    // as a PNG named after the render in that folder.
    if (qEnvironmentVariableIsSet("QL_SAVE_RENDERS"))
        img.scaled(img.size() * 4).save(QString::fromLocal8Bit(qgetenv("QL_SAVE_RENDERS")) + QLatin1Char('/') + QLatin1String(name) +
                 QStringLiteral(".png"));
}

}  // namespace

TEST(Render, LedCheckBox)
{
    TLEDCheckBox box;
    box.SetCaption(QStringLiteral("&Disable hints"));
    box.resize(113, 17);
    // The character after & in the caption is the accelerator.
    EXPECT_EQ(box.Accelerator(), QChar('D'));
    QImage off = Grab(box);
    Save(off, "led_off");
    // Pixel (7,8) lies inside this lamp rectangle and is read as the lamp's colour throughout.
    const QRect led = TLEDCheckBox::LedRect(17);   // (1, 2) to (13, 14)
    EXPECT_EQ(off.pixel(7, 8), qRgb(128, 0, 0)) << "unlit: maroon";
    // The left rim is the unlit maroon lightened by 50 percent, and the right rim is maroon
    // darkened by half, (64,0,0), the same as the LightenDarken case in DrawingTest.
    EXPECT_EQ(off.pixel(led.left(), led.top() + 5), Drawing::LightenDarkenColor(QColor(128, 0, 0), 50).rgb())
        << "the light rim on the left";
    EXPECT_EQ(off.pixel(led.right(), led.top() + 5), qRgb(64, 0, 0)) << "the dark rim on the right";
    // Either pure black or the palette's WindowText counts, so the check holds whichever text
    // colour the palette gives.
    EXPECT_GT(CountColour(off, QRect(18, 0, 95, 17), qRgb(0, 0, 0)) +
                  CountColour(off, QRect(18, 0, 95, 17), box.palette().color(QPalette::WindowText).rgb()),
              10)
        << "the caption is drawn to the right of the lamp";

    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    // Unchecked to checked fires OnClick once; repeating SetChecked(true) changes nothing and
    // fires nothing.
    box.SetChecked(true);
    EXPECT_EQ(Grab(box).pixel(7, 8), qRgb(255, 0, 0)) << "lit: red";
    box.SetChecked(true);
    EXPECT_EQ(clicks, 1) << "the same state fires nothing";
    box.SetState(TCheckBoxBase::cbGrayed);
    // (192,0,0) is what GradientColor gives for step 50 of 100 from maroon to red, as checked in
    // DrawingTest.
    EXPECT_EQ(Grab(box).pixel(7, 8), qRgb(192, 0, 0)) << "grayed: half way";
    box.SetShape(TLEDCheckBox::shCircle);
    const QImage round = Grab(box);
    Save(round, "led_grayed_round");
    EXPECT_EQ(round.pixel(7, 8), qRgb(192, 0, 0));
    // A square lamp would colour its top-left corner pixel; the circle leaves it.
    EXPECT_NE(round.pixel(led.left(), led.top()), qRgb(192, 0, 0)) << "a round lamp leaves its corners";

    box.setEnabled(false);
    // Disabling greys the caption, as the next test shows, but not the lamp.
    EXPECT_EQ(Grab(box).pixel(7, 8), qRgb(192, 0, 0)) << "the lamp keeps its colour";
}

// Black text lightened by half is (127, 127, 127), whatever grey the
// desktop's palette gives disabled text; with IgnoreEnabled the caption
// keeps the font colour.
TEST(Render, DisabledCaptionsLightenTheFontColour)
{
    TLEDCheckBox box;
    box.resize(113, 17);
    box.SetCaption(QStringLiteral("Disable hints"));
    box.setPalette(DesktopPalette());
    TShadowButton button;
    button.resize(80, 30);
    button.setText(QStringLiteral("Next"));
    button.setPalette(DesktopPalette());
    const QRect caption(18, 0, 95, 17);
    const QRect face(3, 3, 70, 20);   // inside the face's outline

    // Enabled, the darkest caption pixel and the darkest face pixel are black, the palette's text
    // colour.
    EXPECT_EQ(Darkest(Grab(box), caption), qRgb(0, 0, 0));
    EXPECT_EQ(Darkest(Grab(button), face), qRgb(0, 0, 0));
    box.setEnabled(false);
    button.setEnabled(false);
    QImage led = Grab(box), shadow = Grab(button);
    Save(led, "led_disabled");
    Save(shadow, "shadowbutton_disabled");
    // Disabled, the darkest pixel is black lightened by 50 percent, (127,127,127), not the
    // palette's disabled grey of 190.
    EXPECT_EQ(Darkest(led, caption), qRgb(127, 127, 127));
    EXPECT_EQ(Darkest(shadow, face), qRgb(127, 127, 127));
    box.SetIgnoreEnabled(true);
    EXPECT_EQ(Darkest(Grab(box), caption), qRgb(0, 0, 0)) << "IgnoreEnabled keeps the font colour";
}

TEST(Render, LedCheckBoxMouseAndKeys)
{
    TLEDCheckBox box;
    box.resize(113, 17);
    box.show();
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.SetState(TCheckBoxBase::cbGrayed);
    // SetState may call OnClick, so the count is reset to cover only the mouse and key actions
    // below.
    clicks = 0;
    // A click on a grayed box moves it to checked and fires once.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box.State(), TCheckBoxBase::cbChecked);
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 5));
    // The release at x 200 is past the 113-pixel width, so the press does not toggle.
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_TRUE(box.Checked()) << "released outside: no toggle";
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.Checked());
    // Space goes down, then A goes down before Space comes up, and the box stays unchecked.
    QTest::keyPress(&box, Qt::Key_Space);
    QTest::keyPress(&box, Qt::Key_A);
    QTest::keyRelease(&box, Qt::Key_Space);
    EXPECT_FALSE(box.Checked()) << "another key while the space bar is held cancels";

    // The caption's accelerator toggles the box from anywhere in its window.
    QWidget form;
    auto* led = new TLEDCheckBox(&form);
    led->SetCaption(QStringLiteral("Focus &colors off"));
    auto* other = new QWidget(&form);
    other->setFocusPolicy(Qt::StrongFocus);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    other->setFocus();
    // Alt+C matches the & before "c" in the caption. The box toggles and takes focus from the
    // other widget, which needs the window to be active.
    QTest::keyClick(other, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(led->Checked());
    EXPECT_TRUE(led->hasFocus());
}

TEST(Render, TaxPanel)
{
    QWidget form;
    form.resize(300, 100);
    auto* box = new TTaxPanel(&form);
    box->setGeometry(0, 0, 160, 45);
    box->SetCaption(QStringLiteral("1 Rents"));
    QImage img = Grab(*box);
    Save(img, "taxpanel");
    // With the default border, the panel's columns at x 0 and 159 are red and its inside is white.
    // The red caption appears only in the top-left strip.
    EXPECT_EQ(img.pixel(0, 20), qRgb(255, 0, 0)) << "red inner border";
    EXPECT_EQ(img.pixel(159, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(80, 30), qRgb(255, 255, 255)) << "white fill";
    EXPECT_GT(CountRedText(img, QRect(2, 2, 60, 12)), 10) << "the caption in red at the top left";
    EXPECT_EQ(CountRedText(img, QRect(70, 2, 80, 12)), 0);
    EXPECT_EQ(box->ShownPointSize(), 8);

    // Too wide: shrunk to 7 points, then cut with "... ".
    box->resize(60, 45);
    box->SetCaption(QStringLiteral("RECIPIENT'S name, street address"));
    auto* child = new QLabel(QStringLiteral("x"), box);
    // The shown point size and caption are read after a paint, so the panel is rendered first.
    Grab(*box);
    EXPECT_EQ(box->ShownPointSize(), 7);
    EXPECT_TRUE(box->ShownCaption().endsWith(QStringLiteral("... ")));
    // The child label's font follows the caption's shrunken size.
    EXPECT_EQ(child->font().pointSizeF(), 7) << "a child label takes the caption's size";

    // Narrower than "... ": the caption stays whole, clipped.
    box->resize(8, 45);
    Grab(*box);
    EXPECT_EQ(box->ShownCaption(), QStringLiteral("RECIPIENT'S name, street address"));

    // Pattern fill: hatched in 0x111111, no caption.
    box->resize(160, 45);
    box->SetCaption(QStringLiteral("USPS DP"));
    box->SetFillMethod(TTaxPanel::fmPattern);
    // The child is deleted while its parent lives, which removes it from the panel before the
    // pattern render.
    delete child;
    img = Grab(*box);
    Save(img, "taxpanel_pattern");
    // More than 300 pixels of the 156x41 inside must be the hatch colour, and no red caption may
    // appear.
    EXPECT_GT(CountColour(img, QRect(2, 2, 156, 41), qRgb(0x11, 0x11, 0x11)), 300);
    EXPECT_EQ(CountRedText(img, QRect(2, 2, 60, 12)), 0);
    box->SetFillMethod(TTaxPanel::fmNormal);
    EXPECT_GT(CountRedText(Grab(*box), QRect(2, 2, 60, 12)), 10) << "the caption returns";

    // Outer lines on the left and bottom only; the client area loses a pixel on each.
    box->SetBorderWidth(0);
    box->SetBorderSides(TTaxPanel::sdLeft | TTaxPanel::sdBottom);
    img = Grab(*box);
    EXPECT_EQ(img.pixel(0, 20), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(80, 44), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(159, 20), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(80, 0), qRgb(255, 255, 255));
    EXPECT_EQ(box->ClientRect(), QRect(1, 0, 159, 44));
}

TEST(Render, ShadowButton)
{
    TShadowButton b;
    b.resize(60, 30);
    // Offset 3 on a 60x30 button puts the blue shadow in the last three columns and rows, so
    // (58,28) is inside it. (59,1) lies above the shadow and shows the colour set with SetColor.
    b.SetShadowOffset(3);
    b.SetColor(QColor(200, 200, 200));
    b.SetShadowColor(QColor(0, 0, 255));
    b.setText(QStringLiteral(">"));
    QImage up = Grab(b);
    Save(up, "shadowbutton_up");
    EXPECT_EQ(up.pixel(58, 28), qRgb(0, 0, 255)) << "shadow at the lower right";
    EXPECT_EQ(up.pixel(0, 0), qRgb(0, 0, 0)) << "face outline starts at the top left";
    EXPECT_EQ(up.pixel(10, 10), qRgb(255, 255, 255)) << "white face";
    EXPECT_EQ(up.pixel(59, 1), qRgb(200, 200, 200)) << "background beside the shadow";
    // Pressed, the face is drawn at the shadow's offset: (1,1) shows the background, (3,3) the
    // outline, and no blue is left.
    b.setDown(true);
    QImage down = Grab(b);
    Save(down, "shadowbutton_down");
    EXPECT_EQ(down.pixel(1, 1), qRgb(200, 200, 200)) << "pressed: the face moved onto the shadow";
    EXPECT_EQ(down.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(CountColour(down, down.rect(), qRgb(0, 0, 255)), 0) << "no shadow while pressed";
    b.setDown(false);
    b.setEnabled(false);
    // Disabled, the outline is black lightened by 50 percent, (127,127,127).
    EXPECT_EQ(Grab(b).pixel(0, 0), qRgb(127, 127, 127)) << "disabled border in mid-grey";
    b.SetShadowOffset(-3);
    // A negative offset is stored as 0.
    EXPECT_EQ(b.ShadowOffset(), 0);
}

TEST(Render, Line)
{
    QWidget parent;
    parent.resize(100, 50);
    auto* line = new TLine(&parent);
    line->setGeometry(0, 0, 100, 50);
    // Auto angle is off, so SetAngle sets the slope. At 45 degrees in a 100x50 widget the line
    // passes the centre (50,25) and (74,1), 24 pixels up and right, while (10,25) and (90,25) on
    // the same row stay white.
    line->SetAutoAngle(false);
    line->SetAngle(45);
    line->SetPen(QPen(Qt::red, 1));
    parent.show();
    QImage img = Grab(parent);
    Save(img, "line45");
    EXPECT_EQ(img.pixel(50, 25), qRgb(255, 0, 0)) << "through the middle";
    EXPECT_EQ(img.pixel(74, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(10, 25), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(90, 25), qRgb(255, 255, 255));
}

TEST(Render, Meter)
{
    TNeatoMeter m;
    m.SetBevelDepth(0);
    m.SetTotal(100);
    m.SetCompleted(50);
    QImage img = Grab(m);
    Save(img, "meter50");
    // With bevel 0 and 50 of 100 done, columns up to 89 are blue and column 90 onward is white.
    EXPECT_EQ(img.pixel(5, 3), qRgb(0, 0, 255)) << "filled part in blue";
    EXPECT_EQ(img.pixel(170, 3), qRgb(255, 255, 255)) << "the rest in white";
    EXPECT_EQ(img.pixel(89, 3), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(90, 3), qRgb(255, 255, 255));
    // "50%" is centred and straddles the end of the bar: white on blue, then blue on white.
    EXPECT_GT(CountNear(img, QRect(70, 5, 20, 15), qRgb(255, 255, 255)), 5);
    EXPECT_GT(CountNear(img, QRect(90, 5, 20, 15), qRgb(0, 0, 255)), 5);

    // At 100 percent the blue reaches x 178, and the text is drawn only in the back colour, white.
    m.SetCompleted(100);
    img = Grab(m);
    EXPECT_EQ(img.pixel(178, 3), qRgb(0, 0, 255)) << "no rest at 100 percent";
    EXPECT_GT(CountColour(img, img.rect(), qRgb(255, 255, 255)), 5) << "the text wholly in the back colour";

    // bsSingle with bevel 1 gives a WindowFrame line at x 0 and an inset bevel inside it:
    // BtnShadow at x 1 on the left and BtnHighlight at x 178 on the right.
    m.SetBevelDepth(1);
    m.SetBorderStyle(TMeterBase::bsSingle);
    img = Grab(m);
    EXPECT_EQ(img.pixel(0, 10), Drawing::WindowFrame().rgb());
    EXPECT_EQ(img.pixel(1, 10), Drawing::BtnShadow().rgb()) << "inset bevel: shadow at the left";
    EXPECT_EQ(img.pixel(178, 10), Drawing::BtnHighlight().rgb());
}

TEST(Render, RotaryKnob)
{
    TRotaryKnob knob;
    knob.resize(60, 60);
    knob.SetPosition(0);
    QImage img = Grab(knob);
    Save(img, "knob_min");
    // KnobGeometry and IndicatorCentre are static, so the dot's place for a 60x60 knob is computed
    // without painting. At position 0 it lies left of and below the centre.
    const auto g = TRotaryKnob::KnobGeometry(60, 60);
    const QPoint dot = TRotaryKnob::IndicatorCentre(g, 0, 0, 10);
    EXPECT_LT(dot.x(), g.centre.x());
    EXPECT_GT(dot.y(), g.centre.y());
    EXPECT_EQ(img.pixel(dot), qRgb(255, 0, 0)) << "the red dot at the lower left";
    EXPECT_EQ(img.pixel(59, 1), Drawing::BtnFace().rgb()) << "background outside the knob";
    EXPECT_EQ(img.pixel(58, 58), Drawing::BtnFace().rgb());
    // Just past the knob's right edge, 10 pixels below the centre, the shadow disc shows in
    // BtnShadow darkened by 25 percent.
    EXPECT_EQ(img.pixel(g.right + 1, g.centre.y() + 10), Drawing::LightenDarkenColor(Drawing::BtnShadow(), -25).rgb())
        << "the shadow disc shows at the lower right";
    EXPECT_EQ(knob.GlintPhase(), 2) << "the glint moves on every paint";
    knob.SetPosition(10);
    img = Grab(knob);
    EXPECT_EQ(img.pixel(TRotaryKnob::IndicatorCentre(g, 10, 0, 10)), qRgb(255, 0, 0));

    // A click outside the circle does nothing; inside, the knob follows even outside.
    knob.show();
    knob.SetPosition(5);
    // (59,59) lies outside the knob's circle, so a click there leaves the position at 5.
    QTest::mouseClick(&knob, Qt::LeftButton, {}, QPoint(59, 59));
    EXPECT_EQ(knob.Position(), 5);
    // A press 10 pixels left of the centre sets position 1. The move to x 70, past the 60-pixel
    // width, still sets 8 because the button is held.
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(g.centre.x() - 10, g.centre.y()));
    EXPECT_EQ(knob.Position(), 1);
    QTest::mouseMove(&knob, QPoint(70, g.centre.y()));
    EXPECT_EQ(knob.Position(), 8) << "dragged to the right, outside the circle";
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, QPoint(70, g.centre.y()));

    // A press outside the circle sets nothing, but the knob has the mouse
    // from then on: a move with the button held sets the position.
    knob.SetPosition(5);
    // A press outside sets nothing but still captures the mouse. The move that follows sets 1, and
    // after release a move sets nothing.
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(59, 59));
    EXPECT_EQ(knob.Position(), 5);
    QTest::mouseMove(&knob, QPoint(g.centre.x() - 10, g.centre.y()));
    EXPECT_EQ(knob.Position(), 1) << "a drag that began outside the circle";
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, QPoint(g.centre.x() - 10, g.centre.y()));
    QTest::mouseMove(&knob, QPoint(70, g.centre.y()));
    EXPECT_EQ(knob.Position(), 1) << "released: a move sets nothing";
}

TEST(Render, Balloon)
{
    TBalloonHint hint;
    // With bbUseRegions the window's mask is the balloon's region joined with the same shape
    // shifted by the shadow depth, as the mask check below shows.
    hint.SetBehavior(bbUseRegions);
    hint.SetShadowStyle(ssSolid);
    TBalloonHintWindow w;
    w.SetSettings(&hint);
    // At (300,300) on a 1024x768 screen the balloon goes above and to the right, with its
    // bottom-left at (300,299), one pixel above the cursor.
    ASSERT_TRUE(w.ActivateHint(QPoint(300, 300), QStringLiteral("Turn BOLD on"), Qt::NoButton, QSize(1024, 768)));
    EXPECT_EQ(w.Corner(), bpAboveRight);
    EXPECT_EQ(w.geometry().bottomLeft(), QPoint(300, 299)) << "the window's bottom-left corner at the cursor";
    QImage img(w.size(), QImage::Format_RGB32);
    // The image starts green, so pixels the balloon leaves untouched read as green.
    img.fill(Qt::green);
    {
        QPainter p(&img);
        w.Render(p);
    }
    Save(img, "balloon");
    // S must equal the hint's shadow depth, which is left at its default here. Body gives the
    // balloon body's rectangle for that corner, size and depth.
    const int S = 8;
    const QRect body = BalloonGeometry::Body(bpAboveRight, w.size(), S);
    EXPECT_EQ(img.pixel(body.center()), w.FillColor().rgb()) << "the balloon's fill";
    EXPECT_EQ(img.pixel(body.right() + 4, body.center().y()), qRgb(0, 0, 0)) << "the solid shadow beside it";
    EXPECT_EQ(img.pixel(body.left(), body.top()), qRgb(0, 255, 0)) << "a rounded corner leaves the background";
    EXPECT_EQ(img.pixel(20, w.height() - S - 12), w.FillColor().rgb()) << "the pointer down to the cursor";
    EXPECT_EQ(img.pixel(1, w.height() - S - 1), w.FrameColor().rgb());
    EXPECT_EQ(w.mask(), BalloonGeometry::Region(bpAboveRight, w.size(), S, bsRoundRect, 0) +
                            BalloonGeometry::Region(bpAboveRight, w.size(), S, bsRoundRect, S));

    // Shaded: every second pixel of the covered background turns black.
    hint.SetShadowStyle(ssShaded);
    img.fill(Qt::green);
    {
        QPainter p(&img);
        w.Render(p);
    }
    const QPoint shade(body.right() + 4, body.center().y());
    const QRgb a = img.pixel(shade), b = img.pixel(shade + QPoint(1, 0));
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == qRgb(0, 0, 0) && b == qRgb(0, 255, 0)) || (b == qRgb(0, 0, 0) && a == qRgb(0, 255, 0)));

    // No shadow at depth 0; nothing shown while a mouse button is down.
    hint.SetShadowDepth(0);
    w.ActivateHint(QPoint(300, 300), QStringLiteral("Hi"), Qt::NoButton, QSize(1024, 768));
    EXPECT_EQ(w.width(), 59);
    EXPECT_EQ(w.mask(), BalloonGeometry::Region(bpAboveRight, w.size(), 0, bsRoundRect, 0));
    // With bbNoShowMouseDown and the left button reported down, ActivateHint returns false and the
    // window stays hidden.
    hint.SetBehavior(bbNoShowMouseDown);
    w.hide();
    EXPECT_FALSE(w.ActivateHint(QPoint(300, 300), QStringLiteral("Hi"), Qt::LeftButton, QSize(1024, 768)));
    EXPECT_FALSE(w.isVisible());
}

// The hint component shows a control's short hint, each "~" a line break,
// as the main window's hint display does.
TEST(Render, BalloonHintBreaksItsLinesAtTheTilde)
{
    TBalloonHint hint;
    // Once active, the component answers tool-tip events. Sending a QHelpEvent to the control
    // brings up its window, whose text drops everything after "|" and turns each "~" into a
    // newline.
    hint.SetActive(true);
    QWidget control;
    control.setToolTip(QStringLiteral("SSN=Social Security~EIN=Employer ID~N/A=Not Available|the long part"));
    control.show();
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), control.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&control, &event);
    ASSERT_NE(hint.Window(), nullptr);
    EXPECT_EQ(hint.Window()->Text(), QStringLiteral("SSN=Social Security\nEIN=Employer ID\nN/A=Not Available"));
    hint.SetActive(false);
}
