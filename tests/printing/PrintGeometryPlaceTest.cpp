// Where an image lands on the device, and which places of a form's geometry
// serve a copy.
#include "printing/PrintGeometry.h"

#include <gtest/gtest.h>

namespace {

using PrintGeometry::Rounding;

TEST(PrintGeometryPlace, ImagesLandByInchesNudgeEdgesAndRounding)
{
    // 600 dpi, the printable area 25 pixels into the paper and 5000 x 6000 pixels large.
    const PrintGeometry::Device device{600, 600, {25, 25}, QRectF(0, 0, 5000, 6000)};
    struct Case {
        const char* what;
        QRectF inches;
        QPointF nudge;
        unsigned edges;
        Rounding rounding;
        QRectF expected;
    };
    const Case cases[] = {
        {"a copy of the sheet", {0.5, 0.3, 7.3, 4.7}, {}, entry::ClampRightBottom, Rounding::Truncate,
         {275, 155, 4380, 2820}},
        {"nearest pixel", {0.5009, 0.3009, 1.0009, 1.0009}, {}, 0, Rounding::Nearest, {276, 156, 601, 601}},
        {"cut off", {0.5009, 0.3009, 1.0009, 1.0009}, {}, 0, Rounding::Truncate, {275, 155, 600, 600}},
        {"moved by the nudge", {0.5, 0.3, 1, 1}, {0.25, -0.125}, 0, Rounding::Truncate, {425, 80, 600, 600}},
        {"right and bottom lowered to the printable area", {7, 9, 2, 2}, {}, entry::ClampRightBottom,
         Rounding::Truncate, {4175, 5375, 825, 625}},
        {"right and bottom left as they are", {7, 9, 2, 2}, {}, 0, Rounding::Truncate, {4175, 5375, 1200, 1200}},
        {"left and top kept on the printable area", {0, 0, 1, 1}, {}, entry::KeepLeft | entry::KeepTop,
         Rounding::Truncate, {0, 0, 600, 600}},
        {"left and top may leave it", {0, 0, 1, 1}, {}, 0, Rounding::Truncate, {-25, -25, 600, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PrintGeometry::PlaceImage(c.inches, device, c.nudge, c.edges, c.rounding), c.expected);
    }
}

TEST(PrintGeometryPlace, AnImageBelowAnotherStartsAtItsDeviceBottom)
{
    // 96 dpi, nudged 0.01 inch down: the W-2 body ends on pixel row 448, and
    // its strip starts there, not on row 449 where 4.68 inches would put it.
    const PrintGeometry::Device device{96, 96, {0, 0}, QRectF(0, 0, 800, 1050)};
    const QPointF nudge(0, 0.01);
    const QRectF body = PrintGeometry::PlaceImage({0.5, 0.5, 7.5, 4.17}, device, nudge);
    EXPECT_EQ(body, QRectF(48, 48, 720, 400));
    const QRectF strip = PrintGeometry::PlaceImage({0.5, 0, 7.5, 0.4}, device, nudge, entry::ClampRightBottom,
                                                   Rounding::Truncate, body.bottom());
    EXPECT_EQ(strip, QRectF(48, 448, 720, 38));
    // Its bottom edge is still lowered to the printable area.
    const QRectF low = PrintGeometry::PlaceImage({0.5, 0, 7.5, 0.4}, device, {}, entry::ClampRightBottom,
                                                 Rounding::Truncate, 1040.0);
    EXPECT_EQ(low, QRectF(48, 1040, 720, 10));
}

TEST(PrintGeometryPlace, TheFirstPlacesThatFitTheCopyServeIt)
{
    entry::PrintGeometry g;
    entry::CopyPlaces seal, single, any;
    seal.copy = QStringLiteral("Pressure Seal");
    single.images = 1;
    g.copies = {seal, single, any};
    EXPECT_EQ(PrintGeometry::FindCopy(g, QStringLiteral("Pressure Seal"), 1), &g.copies[0]);
    EXPECT_EQ(PrintGeometry::FindCopy(g, QStringLiteral("B"), 1), &g.copies[1]);
    EXPECT_EQ(PrintGeometry::FindCopy(g, QStringLiteral("B"), 2), &g.copies[2]);
    g.copies = {seal, single};
    EXPECT_EQ(PrintGeometry::FindCopy(g, QStringLiteral("B"), 2), nullptr);
}

}  // namespace
