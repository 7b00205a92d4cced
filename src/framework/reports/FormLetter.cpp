/*
 * Helpers for printing a form letter: picking the configured report or form printer and letting
 * the operator confirm it, placing a form's stored SVG image on a painter and playing it, and
 * resolving "~F.n" payer and "~R.n" recipient tokens to address lines for the image's token
 * filler.
 */
#include "framework/reports/FormLetter.h"

#include "foundation/QLDMod.h"
#include "foundation/VexaSystem.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/spool/Printers.h"
#include "foundation/MainSettings.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace FormLetter {

namespace {

// "~X.n" with n from 1 to count: n - 1; -1 for any other token.
int LineToken(const QString& token, QLatin1String stem, int count)
{
    // The token must be exactly the stem plus one character: "~F.3" with count 5 gives 2, "~F.0"
    // gives -1 and "~F.12" fails the length test.
    if (token.size() != stem.size() + 1 || !token.startsWith(stem))
        return -1;
    const int n = token.back().unicode() - '1';
    return n >= 0 && n < count ? n : -1;
}

}  // namespace

// Main::ReportPrinters holds DotReport, DotForm, GDIReport, GDIForm, LaserReport, LaserForm.
QString PrinterOfType(bool forms)
{
    const QString letter = Main::ConfigLGD.left(1).toUpper();
    // The first letter of ConfigLGD chooses the printer family: D gives 0, G gives 1, anything
    // else 2; each family has a report slot and a form slot, so G with forms picks index 3.
    const int type = letter == QLatin1String("D") ? 0 : letter == QLatin1String("G") ? 1 : 2;
    return Main::ReportPrinters[std::size_t(type * 2 + (forms ? 1 : 0))];
}

bool ChoosePrinter(const QString& name, QWidget* parent)
{
    Vexa::SelectAvailablePrinter(name);
    QPrinter chosen(QPrinter::HighResolution);
    spool::ApplySelection(chosen);
    TTopMostPrintDialog PrintDialog1;
    if (!PrintDialog1.Execute(&chosen, parent))
        return false;
    // Only a printer the spooler lists becomes the selection; the dialog still counts as accepted
    // otherwise.
    if (spool::CurrentPrinters().Names().contains(chosen.printerName()))
        Vexa::SelectAvailablePrinter(chosen.printerName());
    return true;
}

QRectF ImageTarget(const QPainter& canvas, int dpiX, int dpiY, QPoint offset, double left, double top, double width,
                   double height, Rounding rounding)
{
    const QRectF clip = canvas.hasClipping() ? canvas.clipBoundingRect() : QRectF(canvas.window());
    return PrintGeometry::PlaceImage(QRectF(left, top, width, height), {dpiX, dpiY, offset, clip}, {},
                                     entry::ClampRightBottom, rounding);
}

void PlayImage(QPainter& canvas, const QString& formId, QByteArray& buffer, const QRectF& target,
               const formimage::TokenFiller& fill)
{
    buffer.clear();
    QLDM->LoadFormImage(formId, buffer);
    // A form without a stored image draws nothing.
    if (buffer.isEmpty())
        return;
    formimage::Image::FromSvg(buffer, formId)->Play(canvas, target, fill);
}

std::optional<QString> PayerToken(const QString& token)
{
    const int n = LineToken(token, QLatin1String("~F."), 5);
    if (n < 0)
        return std::nullopt;
    const QLDMod::TClientAddressRecord& f = QLDMod::FilerAddress;
    const QString lines[] = {f.Name1, f.Name2, f.Street1, f.Street2, f.CityLine};
    return lines[n];
}

std::optional<QString> RecipientToken(const QString& token, const std::array<QString, 6>& lines)
{
    const int n = LineToken(token, QLatin1String("~R."), 6);
    if (n < 0)
        return std::nullopt;
    return lines[std::size_t(n)];
}

}  // namespace FormLetter
