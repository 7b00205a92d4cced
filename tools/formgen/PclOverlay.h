#pragma once
// A PCL 5 overlay page drawn from form images: the page set-up the PCL run
// expects, then the image's rules and boxes as PCL rectangles and its texts
// with PCL font selection and cursor moves. Placeholders are left out: the
// run prints the data itself.
#include "platform/formimage/FormImageFormat.h"

#include <QByteArray>
#include <QPointF>
#include <functional>
#include <vector>

namespace formgen {

// Text widths in ems for a font, used to place middle- and end-anchored texts.
using TextWidth = std::function<double(const formimage::Text& text)>;

struct Placement {
    const formimage::Document* image = nullptr;
    QPointF atInches;  // the image's top left corner from the paper's top left corner
};

// The page set-up an overlay leaves for the run's data: six lines to the
// inch, or the four-up sheet's eight lines to the inch with its logical page
// registered an eighth of an inch to the left.
enum class PageSetup { SixLines, FourUp };

// The overlay bytes (unscrambled) of one letter page holding the placed images.
QByteArray PclPage(const std::vector<Placement>& images, const TextWidth& width,
                   PageSetup setup = PageSetup::SixLines);

}  // namespace formgen
