/*
 * Builds the print geometries of two shared sheets, each with three copy kinds in the same order:
 * the pressure-seal copy from the three given places, a copy of one image at `copy` repeated down
 * the page, and a copy of the form with its instructions, split at a cut line. Both sheets fill
 * the same shared tokens and carry the same 1096 summary. They differ in forms per page, lines per
 * form and pitch.
 */
#include "forms/shared/PrintSheets.h"

namespace PrintSheets {

entry::PrintGeometry InformationReturn(const QRectF& copy, const std::array<QRectF, 3>& pressureSeal,
                                       QSizeF instructions)
{
    entry::PrintGeometry g;
    g.formsPerPage = 2;
    g.linesPerForm = 33;
    // 33 lines over 5.5 inches gives six lines to the inch, the same rate as the three-up sheet's
    // 22 lines over 11/3 inch.
    g.pitch = 5.5;
    entry::CopyPlaces seal;
    seal.copy = QStringLiteral("Pressure Seal");
    for (const QRectF& place : pressureSeal)
        seal.places.push_back({place});
    seal.paper = entry::Paper::Legal;
    entry::CopyPlaces single;
    single.images = 1;
    single.places = {{copy}};
    single.formsPerPage = 2;
    single.pitch = 5.5;
    entry::CopyPlaces withInstructions;
    // The instructions start half an inch from the left at 5.75 inches, a quarter inch under the
    // 5.5-inch cut line.
    withInstructions.places = {{copy}, {QRectF(QPointF(0.5, 5.75), instructions)}};
    withInstructions.cutLine = 5.5;
    g.copies = {seal, single, withInstructions};
    g.sharedTokens = entry::SharedTokens::InformationReturn;
    g.transmittal = {QStringLiteral("1096"), QStringLiteral("&Summary 1096"), 568, 569, 25.7, 30};
    return g;
}

entry::PrintGeometry ThreeToThePage(const QRectF& copy, const std::array<QRectF, 3>& pressureSeal,
                                    const QRectF& instructions)
{
    constexpr double kPitch = 11.0 / 3.0;
    entry::PrintGeometry g;
    g.formsPerPage = 3;
    g.linesPerForm = 22;
    g.pitch = kPitch;
    // The pressure-seal sheet holds one return: instructions, Copy B and the mailer.
    entry::CopyPlaces seal;
    seal.copy = QStringLiteral("Pressure Seal");
    for (const QRectF& place : pressureSeal)
        seal.places.push_back({place});
    entry::CopyPlaces single;
    single.images = 1;
    single.places = {{copy}};
    single.formsPerPage = 3;
    single.pitch = kPitch;
    entry::CopyPlaces withInstructions;
    withInstructions.images = 2;
    withInstructions.places = {{copy}, {instructions}};
    withInstructions.cutLine = kPitch;
    withInstructions.cutLineUnderImage = true;
    g.copies = {seal, single, withInstructions};
    g.sharedTokens = entry::SharedTokens::InformationReturn;
    g.transmittal = {QStringLiteral("1096"), QStringLiteral("&Summary 1096"), 568, 569, 25.7, 30};
    return g;
}

}  // namespace PrintSheets
