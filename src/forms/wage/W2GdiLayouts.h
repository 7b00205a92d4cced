#pragma once
// The W-2 and W-3 on the driver print path: where the images of each copy
// go, the tokens the W-2 and W-3 images answer, the data-only W-2 and W-3 for
// preprinted paper, and the W-2's own steps of the run (the state/local
// filter, the employee's street block).
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"

#include <optional>
#include <vector>

class TEntryWindow;

namespace W2GdiLayouts {

const entry::GdiLayout& Layout();
const entry::PrintGeometry& Geometry();

// The tokens of a W-2 image for the window's current W-2, and of a W-3
// image from the window's last W-3 totals; nullopt for a token the set does
// not know.
std::optional<QString> W2Token(TEntryWindow& window, const QString& token);
std::optional<QString> W3Token(TEntryWindow& window, const QString& token);

// The data-only W-2 (slot 0 upper, 1 lower) and W-3 on preprinted paper.
void PrintForm(TEntryWindow& window, int slot);
void PrintTransmittal(TEntryWindow& window);

// Where the data-only pages print what a token of the images shows: the
// images carry their tokens at these places (print lines of 1/6 inch and
// columns of 1/10 inch on the sheet, the image placed 0.5 inch in).
struct DataPlace {
    QString token;
    double line = 0;
    double column = 0;
};
std::vector<DataPlace> W2DataPlaces();
std::vector<DataPlace> W3DataPlaces();

}  // namespace W2GdiLayouts
