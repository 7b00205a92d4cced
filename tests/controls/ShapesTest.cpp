// The geometry of the line, the knob, the meter and the balloon.
#include "controls/Balloon.h"
#include "controls/Feedback.h"
#include "controls/Line.h"
#include "controls/MMGadget.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(Line, ExtentAndPlacement)
{
    // Each call asks for the box that a line of the given angle and pen width needs inside 100 by
    // 50. At 45 degrees both sides are 50. At 0 degrees the height is the pen width, 3. At 90
    // degrees the width is the pen width, 2.
    EXPECT_EQ(TLine::Extent(100, 50, 45, 1), QSize(50, 50));
    EXPECT_EQ(TLine::Extent(100, 50, 0, 3), QSize(100, 3));
    EXPECT_EQ(TLine::Extent(100, 50, 90, 2), QSize(2, 50));
    EXPECT_EQ(TLine::Extent(100, 50, 27, 1), QSize(98, 50));    // 50 / tan 27 = 98.1
    // 153 is 180 minus 27, the mirrored slope, so it expects the same 98 by 50 box.
    EXPECT_EQ(TLine::Extent(100, 50, 153, 1), QSize(98, 50));
    EXPECT_EQ(TLine::Extent(100, 50, 10, 1), QSize(100, 18));   // tan 10 * 100 = 17.6
    // A centred line at 45 degrees is 50 wide and sits at x 25..75, running from bottom left
    // (25,50) to top right (75,0). At 135 degrees, aligned left and top, it runs from (0,0) down
    // to (50,50).
    EXPECT_EQ(TLine::Placement(100, 50, 45, 1, Qt::AlignHCenter, TLine::tlCenter), QLine(25, 50, 75, 0));
    EXPECT_EQ(TLine::Placement(100, 50, 135, 1, Qt::AlignLeft, TLine::tlTop), QLine(0, 0, 50, 50));
    // A horizontal line centred in 50 rows lands on row 24. A vertical line of pen width 3,
    // aligned right in 100, sits at x 98.
    EXPECT_EQ(TLine::Placement(100, 50, 0, 1, Qt::AlignLeft, TLine::tlCenter), QLine(0, 24, 100, 24));
    EXPECT_EQ(TLine::Placement(100, 50, 90, 3, Qt::AlignRight, TLine::tlCenter), QLine(98, 0, 98, 50));
}

TEST(Line, AnglesAndAutomaticAngle)
{
    // The automatic angle follows the box's diagonal: atan(50/100) is 26.6 degrees, expected as
    // 27. With 120 as the last argument the expected result is the mirrored 153.
    EXPECT_EQ(TLine::AutomaticAngle(100, 50, 1, 0), 27);
    EXPECT_EQ(TLine::AutomaticAngle(100, 50, 1, 120), 153);
    // A box 1 wide gives 90 and a box 1 high gives 0.
    EXPECT_EQ(TLine::AutomaticAngle(1, 50, 1, 0), 90);
    EXPECT_EQ(TLine::AutomaticAngle(100, 1, 1, 0), 0);
    EXPECT_EQ(TLine::AutomaticAngle(0, 10, 1, 33), 33) << "no slope without a width";

    TLine line;
    // A fresh line starts with the automatic angle on, so sizing it to 100 by 50 yields 27.
    // SetBackwards then yields 153.
    line.resize(100, 50);
    line.show();
    EXPECT_TRUE(line.AutoAngle());
    EXPECT_EQ(line.Angle(), 27);
    line.SetBackwards(true);
    EXPECT_EQ(line.Angle(), 153);
    EXPECT_TRUE(line.Backwards());
    // Angles are expected to come back within 0..179: 200 gives 20 and -30 gives 150.
    line.SetAngle(200);
    EXPECT_EQ(line.Angle(), 20);
    EXPECT_FALSE(line.AutoAngle()) << "an angle other than the shape's switches the automatic angle off";
    line.SetAngle(-30);
    EXPECT_EQ(line.Angle(), 150);
    // Switching the automatic angle back on takes the angle from the box again and keeps the
    // backwards flag, so the result is 153.
    line.SetAutoAngle(true);
    EXPECT_EQ(line.Angle(), 153);
}

TEST(RotaryKnob, GeometryAngleAndPosition)
{
    // At 30 by 30 the expected radius is 13 with the centre at (13,13). At 43 wide the circle
    // keeps the height's size and moves right by (43 - 30) / 2 = 6.5, which is expected as 6.
    const auto g = TRotaryKnob::KnobGeometry(30, 30);
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.radius, 13);
    EXPECT_EQ(g.centre, QPoint(13, 13));
    EXPECT_EQ(g.right, 27);
    const auto wide = TRotaryKnob::KnobGeometry(43, 30);
    EXPECT_EQ(wide.left, 6);
    EXPECT_EQ(wide.top, 0);

    // Each case gives a point's offset from the centre and the angle PointAngle should give. That
    // angle counts from 0 straight down through 90 at the left and 180 at the top to 270 at the
    // right. The case also gives the position that angle maps to in 0..10.
    struct A {
        int dx, dy, angle, position;
    } cases[] = {
        {0, -10, 180, 5},    // straight up: the middle of 0..10
        {-10, 0, 90, 1},     // left
        {10, 0, 270, 8},     // right
        {0, 10, 0, 0},       // straight down: below Min, kept at Min
        {-10, 10, 45, 0},    // lower left
        {10, 10, 315, 9},    // lower right
        {-10, -10, 135, 3},
        {10, -10, 225, 6},
    };
    for (const A& a : cases) {
        SCOPED_TRACE(testing::Message() << a.dx << "," << a.dy);
        EXPECT_EQ(TRotaryKnob::PointAngle(a.dx, a.dy), a.angle);
        EXPECT_EQ(TRotaryKnob::PositionFromAngle(a.angle, 0, 10), a.position);
    }
    // The dot: Min lower left, the middle at the top, Max lower right.
    EXPECT_EQ(TRotaryKnob::IndicatorCentre(g, 0, 0, 10), QPoint(13 - 5, 13 + 7));
    EXPECT_EQ(TRotaryKnob::IndicatorCentre(g, 5, 0, 10), QPoint(13, 13 - 9));
    EXPECT_EQ(TRotaryKnob::IndicatorCentre(g, 10, 0, 10), QPoint(13 + 5, 13 + 7));
    EXPECT_EQ(TRotaryKnob::IndicatorRadius(g), 2);
}

TEST(RotaryKnob, RangeRulesAndEvents)
{
    TRotaryKnob knob;
    QLineEdit shown;
    // Linking the edit writes the knob's current position, 5, into it at once. After that, each
    // SetPosition fires OnChange once and updates the edit.
    knob.SetControl(&shown);
    EXPECT_EQ(shown.text(), QStringLiteral("5"));
    int changes = 0;
    knob.OnChange = [&] { ++changes; };
    knob.SetPosition(7);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shown.text(), QStringLiteral("7"));
    // 40 is kept at Max, 10. A Min equal to Max comes back one below it, 9. Lowering Max to 8
    // pushes Min to 7 and the position to 8.
    knob.SetPosition(40);
    EXPECT_EQ(knob.Position(), 10);
    knob.SetMax(10);
    knob.SetMin(10);
    EXPECT_EQ(knob.Min(), 9);
    knob.SetMax(8);
    EXPECT_EQ(knob.Min(), 7);
    EXPECT_EQ(knob.Position(), 8);
    // (29,0) lies 16 right of and 13 above the centre (13,13), which is about 20.6 away and beyond
    // the radius 13. (13,1) is 12 above the centre and inside.
    EXPECT_FALSE(knob.PointOnControl(QPoint(29, 0))) << "a corner lies outside the circle";
    EXPECT_TRUE(knob.PointOnControl(QPoint(13, 1)));
}

TEST(Meter, Invariants)
{
    TNeatoMeter m;
    EXPECT_EQ(m.Percent(), 50);
    EXPECT_EQ(m.size(), QSize(180, 25));
    // A total of 0 is raised to 1 and Completed follows, so the meter reads 100 percent.
    m.SetTotal(0);
    EXPECT_EQ(m.Total(), 1);
    EXPECT_EQ(m.Completed(), 1);
    EXPECT_EQ(m.Percent(), 100);
    m.SetTotal(200);
    // Completed is kept at Total: 500 of 200 becomes 200.
    m.SetCompleted(500);
    EXPECT_EQ(m.Completed(), 200);
    EXPECT_EQ(m.Percent(), 100);
    // 33 of 200 is 16.5 percent, and the expected 16 drops the fraction.
    m.SetCompleted(33);
    EXPECT_EQ(m.Percent(), 16);
    m.SetPercent(150);
    EXPECT_EQ(m.Percent(), 100);
    EXPECT_EQ(m.Completed(), 200);
    // A percent sets Completed from Total: 25 of 200 is 50. Text shows the percent until a caption
    // replaces it.
    m.SetPercent(25);
    EXPECT_EQ(m.Completed(), 50);
    EXPECT_EQ(m.Text(), QStringLiteral("25%"));
    m.SetCaption(QStringLiteral("Page 3"));
    EXPECT_EQ(m.Text(), QStringLiteral("Page 3"));

    // At 25 percent of a 100 by 20 inner rect, horizontal directions fill 25 columns and vertical
    // ones fill 5 rows. Right to left starts its fill at 2 + 100 - 25 = 77.
    const QRect inner(2, 2, 100, 20);
    struct D {
        TNeatoMeter::TMeterDirection d;
        QRect filled, rest;
    } cases[] = {
        {TNeatoMeter::mdLeftToRight, QRect(2, 2, 25, 20), QRect(27, 2, 75, 20)},
        {TNeatoMeter::mdRightToLeft, QRect(77, 2, 25, 20), QRect(2, 2, 75, 20)},
        {TNeatoMeter::mdTopToBottom, QRect(2, 2, 100, 5), QRect(2, 7, 100, 15)},
        {TNeatoMeter::mdBottomToTop, QRect(2, 17, 100, 5), QRect(2, 2, 100, 15)},
    };
    for (const D& c : cases) {
        m.SetDirection(c.d);
        const auto parts = m.Split(inner);
        EXPECT_EQ(parts.filled, c.filled) << int(c.d);
        EXPECT_EQ(parts.rest, c.rest) << int(c.d);
    }
}

TEST(Balloon, SizesAndPlaces)
{
    TBalloonBase b;
    // With a screen width of 1024, -4 yields an effective 256, a quarter. 5000 is stored as 1024.
    b.SetMaxWidth(-4, 1024);
    EXPECT_EQ(b.EffectiveMaxWidth(), 256);
    b.SetMaxWidth(5000, 1024);
    EXPECT_EQ(b.MaxWidth(), 1024);
    EXPECT_EQ(b.EffectiveMaxWidth(), 1024);
    b.SetMaxWidth(300, 1024);
    EXPECT_EQ(b.EffectiveMaxWidth(), 300);

    using namespace BalloonGeometry;
    // With a limit of 256 the text gets 256 less 8 and 33. With 1024 the 100 comes off first,
    // giving 924, before the same 8 and 33.
    EXPECT_EQ(TextWidthLimit(256, 100, 1024, 8), 256 - 8 - 33);
    EXPECT_EQ(TextWidthLimit(1024, 100, 1024, 8), 924 - 8 - 33);
    EXPECT_EQ(WindowSize(QSize(5, 13), 8), QSize(59, 13 + 8 + 38)) << "a short text still gives 59 pixels";
    // With no shadow, a 100 by 13 text grows by 33 across and 38 down.
    EXPECT_EQ(WindowSize(QSize(100, 13), 0), QSize(133, 51));

    const QSize s(120, 60);
    // For a 120 by 60 balloon at (500,400): the above places end at the point (x 380, y 340), and
    // the below places start at it. Below right is moved one further pixel each way, to (501,401).
    EXPECT_EQ(Place(bpAboveLeft, QPoint(500, 400), s), QRect(380, 340, 120, 60));
    EXPECT_EQ(Place(bpAboveRight, QPoint(500, 400), s), QRect(500, 340, 120, 60));
    EXPECT_EQ(Place(bpBelowLeft, QPoint(500, 400), s), QRect(380, 400, 120, 60));
    EXPECT_EQ(Place(bpBelowRight, QPoint(500, 400), s), QRect(501, 401, 120, 60));
    const QSize screen(1024, 768);
    // The balloon flips when it would cross a screen edge: 1000 + 120 passes 1024, 20 - 60 is
    // above 0, and 750 + 60 passes 768. Near the top left both flip at once. A balloon that fits
    // keeps its place.
    EXPECT_EQ(KeepOnScreen(bpAboveRight, QPoint(1000, 400), s, screen), bpAboveLeft);
    EXPECT_EQ(KeepOnScreen(bpAboveRight, QPoint(500, 20), s, screen), bpBelowRight);
    EXPECT_EQ(KeepOnScreen(bpAboveLeft, QPoint(10, 20), s, screen), bpBelowRight);
    EXPECT_EQ(KeepOnScreen(bpBelowLeft, QPoint(500, 750), s, screen), bpAboveLeft);
    EXPECT_EQ(KeepOnScreen(bpAboveRight, QPoint(500, 400), s, screen), bpAboveRight);

    const QSize client(200, 100);
    // In a 200 by 100 client the body is 177 by 73: at the origin when above left, moved to
    // (15,19) when below right. The pointer's tip, at (0,92), lies below the body's bottom edge at
    // 73.
    EXPECT_EQ(Body(bpAboveLeft, client, 8), QRect(0, 0, 177, 73));
    EXPECT_EQ(Body(bpBelowRight, client, 8), QRect(15, 19, 177, 73));
    EXPECT_EQ(Pointer(bpAboveRight, client, 8), QPolygon({QPoint(0, 92), QPoint(21, 72), QPoint(41, 72)}));
    EXPECT_EQ(TextRect(bpAboveRight, client, 8), QRect(24, 9, 159, 55));
    // (184,80) lies outside the 177 by 73 body, yet the region built with 8 as its last argument
    // still contains it.
    EXPECT_TRUE(Region(bpAboveLeft, client, 0, bsRectangle, 0).contains(QPoint(1, 1)));
    EXPECT_FALSE(Region(bpAboveLeft, client, 8, bsRoundRect, 0).contains(QPoint(1, 1))) << "rounded corner";
    EXPECT_TRUE(Region(bpAboveLeft, client, 8, bsRectangle, 8).contains(QPoint(184, 80)));
}
