#pragma once
// What every page printed from a stored form image on the driver path shares
// (the 1096 copy, the B-notice letters, the W-9 requests): the printer of the
// configured printer type, where the image lies on the page, the image played
// from the form-image database, and the payer's and the recipient's address
// tokens.
#include "platform/formimage/FormImage.h"
#include "printing/PrintGeometry.h"

#include <QByteArray>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

class QPainter;
class QWidget;

namespace FormLetter {

// The printer the settings name for the printer type in use (ConfigLGD):
// its forms printer, or its report printer.
QString PrinterOfType(bool forms);

// Selects that printer and shows the print dialog on it; the printer chosen
// there becomes the selected one. False when the operator cancels.
bool ChoosePrinter(const QString& name, QWidget* parent);

// How inches become whole device pixels.
using Rounding = PrintGeometry::Rounding;

// Where an image of width by height inches goes when its corner lies left and
// top inches from the paper's corner, on a device of that many pixels per inch
// whose printable area starts offset pixels into the paper. The right and
// bottom edges are cut to the canvas's clip rectangle.
QRectF ImageTarget(const QPainter& canvas, int dpiX, int dpiY, QPoint offset, double left, double top, double width,
                   double height, Rounding rounding);

// Loads the stored image into buffer and plays it into target through the
// filler; an identifier without an image draws nothing.
void PlayImage(QPainter& canvas, const QString& formId, QByteArray& buffer, const QRectF& target,
               const formimage::TokenFiller& fill);

// "~F.1" to "~F.5": the lines of the payer record (QLDMod::FilerAddress).
std::optional<QString> PayerToken(const QString& token);
// "~R.1" to "~R.6": the lines of the recipient's block.
std::optional<QString> RecipientToken(const QString& token, const std::array<QString, 6>& lines);

}  // namespace FormLetter
