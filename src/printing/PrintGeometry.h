#pragma once
// How a form's returns sit on the sheet on the three print paths, as data of
// the form's description: how many forms a page holds and how far apart they
// stand, where each form image of a copy goes, which shared tokens the images
// carry besides the form's own, and what the form's transmittal is. The runs
// read these values; they hold no sheet of their own.
//
// The types live in the namespace of the form description, whose member
// names them before this header is seen.
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class TEntryWindow;
namespace db {
class Table;
}

namespace entry {

// The edges of a placed image kept on the paper: its left and top edge never
// above or left of the printable area's corner, its right and bottom edge
// lowered to the printable area's (the image is squeezed, not cut).
enum ImageEdge : unsigned {
    KeepLeft = 1u << 0,
    KeepTop = 1u << 1,
    ClampRight = 1u << 2,
    ClampBottom = 1u << 3,
    ClampRightBottom = ClampRight | ClampBottom,
};

// One form image of a copy: its place in inches from the paper's left and top
// edge, for the form in the first slot of the sheet.
struct ImagePlace {
    QRectF inches;
    // Stands right below the image before it: its top edge on the device is
    // that image's bottom edge (the y of `inches` is not used).
    bool below = false;
    bool nudged = true;         // the operator's nudge moves it
    unsigned edges = ClampRightBottom;
    int slot = -1;              // drawn only for a form in this slot; -1: in every slot
};

enum class Paper { Letter, Legal };

// Where the images of one copy go. A copy is matched by the name the driver
// dialog gives it ("B", "4UP", "Pressure Seal"; empty: any copy) and by the
// number of its images (0: any number); the first match holds. A form in slot
// n of the sheet stands n pitches lower.
struct CopyPlaces {
    QString copy;
    int images = 0;
    std::vector<ImagePlace> places;  // image k goes to places[k]; an image without a place is not drawn
    int formsPerPage = 1;
    double pitch = 0;                // inches
    Paper paper = Paper::Letter;
    double cutLine = 0;              // inches from the top: a dotted line across the sheet; 0: none
    bool cutLineUnderImage = false;  // the line spans the last image, not the sheet from its left edge
    // A last sheet not filled gets blank forms (labels, no data) in its empty slots.
    bool blankEmptySlots = false;
};

// The tokens that the images of a form answer besides the form's own (which
// are always asked first), and the items its data-only form prints besides
// its boxes (the common items of its driver layout).
enum class SharedTokens {
    None,
    // The payer and recipient blocks, TINs, CORRECTED mark, indicia, barcode,
    // account and second-TIN notice of the information returns.
    InformationReturn,
};

// The summary page of the form type's returns (the 1096, W-3 or W-3c).
struct Transmittal {
    QString name;               // "1096": in job titles
    QString summaryCaption;     // the dot-matrix dialog's Summary box: "&Summary 1096"
    int preparingMessage = 0;   // string-table numbers of the messages before and after it
    int doneMessage = 0;
    double typeBoxLine = 0;     // the driver path's preprinted 1096: line of the "X" in the form-type box
    int offsetRow = -1;         // its row of the print offset tables; -1: no offsets
    // The form's own page on each path, printed on the job the run opened (the
    // dot-matrix one also as an alignment page); nullptr: the 1096.
    void (*printDot)(TEntryWindow& window, bool alignment) = nullptr;
    void (*printPcl)(TEntryWindow& window) = nullptr;
    void (*printGdi)(TEntryWindow& window) = nullptr;
    // A transmittal drawn from form images on the driver path (after the
    // Totals command in summary mode): the places of the images of the
    // dialog's Summary copy (none: the transmittal is never drawn from
    // images), and the tokens of those images. Without images in the
    // dialog's list it prints as printGdi says.
    std::vector<ImagePlace> images;
    std::optional<QString> (*fillToken)(TEntryWindow& window, const QString& token) = nullptr;
    // The message after it shows also when it failed on the driver path.
    bool doneOnFailure = false;
    // The PCL job is named as the dot-matrix one (name and client), not after the window.
    bool pclJobByClient = false;
    // Texts of the messages before and after it for a form whose messages are not numbered ones.
    QString preparingText;
    QString doneText;
    // Asked on the driver path before anything of it (the W-3c's own
    // entries): false ends the run silently.
    bool (*ask)(TEntryWindow& window) = nullptr;
    // Set: on the driver path the totals run before the document is begun,
    // and when they fail this text shows in the dialog and nothing prints.
    QString notPrintedText;
};

// A choice the operator makes before the forms of a run (the W-2's reporting
// state and locality) and the returns it lets through, on every path.
struct PrintFilter {
    // Before the forms' job (not for the transmittal or the alignment form):
    // false ends the run silently before anything is printed.
    bool (*beginCopies)(TEntryWindow& window, bool singleRecord) = nullptr;
    // Whether the current return prints, besides its selection, Printed and Void.
    bool (*printsReturn)(TEntryWindow& window) = nullptr;
};

// The driver run's steps that a form takes over; nullptr: the engine's own.
struct GdiRunHooks {
    // Fills the recipient address record for the current return.
    void (*recipientAddress)(TEntryWindow& window) = nullptr;
    // The current return's data alone on a preprinted form in the slot.
    void (*printForm)(TEntryWindow& window, int slot) = nullptr;
    // The form's own step of Print Forms before the driver dialog is made.
    void (*beforeDialog)(TEntryWindow& window) = nullptr;
};

struct PrintGeometry {
    // Data-only forms (dot-matrix, PCL, and driver copies without images).
    int formsPerPage = 0;
    int linesPerForm = 0;       // dot-matrix lines and PCL rows of one form's slot
    double pitch = 0;           // inches from one form's slot to the next on the driver path
    std::vector<CopyPlaces> copies;
    SharedTokens sharedTokens = SharedTokens::None;
    Transmittal transmittal;
    PrintFilter filter;
    GdiRunHooks gdiHooks;
    // The client's flag under which the recipient's apartment is left out of
    // the address on every path (the 1098's T98SuppressApartment); empty: none.
    QString omitApartmentColumn;
};

}  // namespace entry

namespace PrintGeometry {

// Whether the recipient's apartment is left out of the address printed for the client.
bool OmitsApartment(const entry::PrintGeometry& geometry, const db::Table& client);

// The places of a copy; nullptr when the geometry has none for it.
const entry::CopyPlaces* FindCopy(const entry::PrintGeometry& geometry, const QString& copy, int images);

// How inches become whole device pixels: the print runs and most letters cut
// the fraction off, the 1096 copy and the B-notice take the nearest pixel.
enum class Rounding { Truncate, Nearest };

// The device rectangle of an image placed at `inches` (from the paper's edges)
// on a canvas of the given resolution whose printable area starts at
// `corner` on the paper and ends at `clip`'s right and bottom edge, moved by
// the nudge, with the edges kept as asked. Every image placed on a printed
// page goes through here.
struct Device {
    int dpiX = 0;
    int dpiY = 0;
    QPoint corner;
    QRectF clip;
};
// An image placed below another is given that image's bottom edge as its top.
QRectF PlaceImage(const QRectF& inches, const Device& device, QPointF nudge = {},
                  unsigned edges = entry::ClampRightBottom, Rounding rounding = Rounding::Truncate,
                  std::optional<double> topEdge = std::nullopt);

}  // namespace PrintGeometry
