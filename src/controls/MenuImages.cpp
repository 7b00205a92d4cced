/*
 * Builds the menu icons from a table of small SVG drawings keyed by picture number. On first use,
 * each drawing has its {{SHEET}} and {{TRAY}} markers expanded from the shared fragments. It is
 * then wrapped in a 16-unit svg element, parsed into a form image and played into transparent 16-
 * and 32-pixel images, all kept in one static hash. Image pairs those two renderings into a QIcon,
 * Numbers lists the table's numbers and Apply sets an action's icon and records its number.
 */
#include "controls/MenuImages.h"

#include "platform/formimage/FormImage.h"

#include <QAction>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace MenuImages {

namespace {

// Each picture on a grid of 16 by 16, one unit a pixel at the small size;
// strokes of one unit lie on the half units so that they stay sharp.
struct Picture {
    // The number the windows ask for; the numbers have gaps, so pictures are found by this and not
    // by their place in the table.
    int index;
    // The inside of an svg element, drawn on a 16 by 16 view box; it may contain {{SHEET}} or
    // {{TRAY}}, filled from the shared fragments above.
    const char* drawing;
};

// A sheet of paper with its corner folded, under most of the record pictures.
constexpr const char* kSheet =
    R"(<polygon points="2.5,0.5 9.5,0.5 13.5,4.5 13.5,15.5 2.5,15.5" fill="#ffffff" stroke="#404040"/>
       <polyline points="9.5,0.5 9.5,4.5 13.5,4.5" fill="none" stroke="#404040"/>)";

// A tray, for what comes into the table and what leaves it.
constexpr const char* kTray =
    R"(<polygon points="0.5,9.5 4.5,9.5 5.5,11.5 10.5,11.5 11.5,9.5 15.5,9.5 15.5,15.5 0.5,15.5"
                fill="#c0c0c0" stroke="#404040"/>)";

// Listed in ascending index order, which is the order Numbers returns; no index appears twice.
constexpr Picture kPictures[] = {
    // 0: the client (the filer's office)
    {0, R"(<rect x="2.5" y="1.5" width="11" height="14" fill="#c8a06e" stroke="#5a3c1e"/>
           <g fill="#bfe0ff"><rect x="4" y="3" width="2" height="2"/><rect x="7" y="3" width="2" height="2"/>
           <rect x="10" y="3" width="2" height="2"/><rect x="4" y="6.5" width="2" height="2"/>
           <rect x="7" y="6.5" width="2" height="2"/><rect x="10" y="6.5" width="2" height="2"/>
           <rect x="4" y="10" width="2" height="2"/><rect x="10" y="10" width="2" height="2"/></g>
           <rect x="7" y="11" width="2" height="4.5" fill="#5a3c1e"/>)"},
    // 1: a new return
    {1, R"({{SHEET}}
           <polygon points="4,0.5 5,3 7.5,4 5,5 4,7.5 3,5 0.5,4 3,3" fill="#f0c419" stroke="#806000" stroke-width="0.5"/>)"},
    // 2: locate
    {2, R"(<line x1="9.5" y1="9.5" x2="14.5" y2="14.5" stroke="#5a3c1e" stroke-width="2.5"/>
           <polygon points="10.66,8.22 8.22,10.66 4.78,10.66 2.34,8.22 2.34,4.78 4.78,2.34 8.22,2.34 10.66,4.78"
                    fill="#cfe8ff" stroke="#1f4e9c" stroke-width="1.5"/>)"},
    // 3: delete, asking first
    {3, R"(<g stroke="#c81e1e" stroke-width="2.5"><line x1="1.5" y1="1.5" x2="10.5" y2="10.5"/>
           <line x1="10.5" y1="1.5" x2="1.5" y2="10.5"/></g>
           <text x="13" y="15.5" font-family="Liberation Sans" font-size="9" font-weight="bold"
                 text-anchor="middle" fill="#1f4e9c">?</text>)"},
    // 4: totals
    {4, R"(<polyline points="12.5,4 12.5,2 3,2 8,8 3,14 12.5,14 12.5,12" fill="none" stroke="#000000"
                     stroke-width="1.8"/>)"},
    // 5: save
    {5, R"(<rect x="1.5" y="1.5" width="13" height="13" fill="#1f4e9c" stroke="#0e2a5a"/>
           <rect x="4" y="2" width="8" height="5" fill="#ffffff"/>
           <rect x="5" y="10" width="6" height="4.5" fill="#c0c0c0"/>
           <rect x="8.5" y="11" width="1.5" height="2.5" fill="#1f4e9c"/>)"},
    // 6: cancel the changes
    {6, R"(<polyline points="4,6 10,6 12.5,7 13.5,9.5 12.5,12 10,13 6,13" fill="none" stroke="#c81e1e"
                     stroke-width="2"/>
           <polygon points="0.5,6 5.5,2 5.5,10" fill="#c81e1e"/>)"},
    // 7: exit this form
    {7, R"(<rect x="2.5" y="1.5" width="7" height="13" fill="#8b5a2b" stroke="#4a2e12"/>
           <rect x="7.5" y="8" width="1" height="1" fill="#f0c419"/>
           <rect x="9" y="7" width="4" height="2" fill="#1a8a1a"/>
           <polygon points="12,4 15.5,8 12,12" fill="#1a8a1a"/>)"},
    // 8: electronic reporting
    {8, R"({{SHEET}}
           <polygon points="9,2.5 4.5,9 7.5,9 6,15 11.5,7 8.5,7 10.5,2.5" fill="#f0c419" stroke="#806000"
                    stroke-width="0.6"/>)"},
    // 9: print forms
    {9, R"(<rect x="4.5" y="0.5" width="7" height="5" fill="#ffffff" stroke="#404040"/>
           <rect x="1.5" y="5.5" width="13" height="6" fill="#c0c0c0" stroke="#404040"/>
           <rect x="12" y="7" width="1.5" height="1" fill="#1a8a1a"/>
           <rect x="4.5" y="9.5" width="7" height="6" fill="#ffffff" stroke="#404040"/>
           <g stroke="#808080"><line x1="6" y1="12" x2="10" y2="12"/><line x1="6" y1="14" x2="10" y2="14"/></g>)"},
    // 10: control report
    {10, R"({{SHEET}}
            <g stroke="#1f4e9c"><line x1="4.5" y1="6.5" x2="11.5" y2="6.5"/><line x1="4.5" y1="8.5" x2="11.5" y2="8.5"/>
            <line x1="4.5" y1="10.5" x2="11.5" y2="10.5"/><line x1="4.5" y1="12.5" x2="9.5" y2="12.5"/></g>)"},
    // 23: recipient instructions
    {23, R"({{SHEET}}
            <text x="8" y="13.5" font-family="Liberation Sans" font-size="11" font-weight="bold"
                  text-anchor="middle" fill="#1f4e9c">i</text>)"},
    // 31: import
    {31, R"({{TRAY}}
            <rect x="6.5" y="0.5" width="3" height="5.5" fill="#1a8a1a"/>
            <polygon points="3.5,5.5 12.5,5.5 8,10.5" fill="#1a8a1a"/>)"},
    // 32: export
    {32, R"({{TRAY}}
            <rect x="6.5" y="4.5" width="3" height="6" fill="#1f4e9c"/>
            <polygon points="3.5,5 12.5,5 8,0.5" fill="#1f4e9c"/>)"},
    // 35: kill this file
    {35, R"(<rect x="6" y="0.5" width="4" height="2" fill="none" stroke="#404040"/>
            <rect x="1.5" y="2.5" width="13" height="2" fill="#808080" stroke="#404040"/>
            <polygon points="3.5,4.5 12.5,4.5 11.5,15.5 4.5,15.5" fill="#b0b0b0" stroke="#404040"/>
            <g stroke="#404040"><line x1="6.5" y1="6.5" x2="6.5" y2="13.5"/>
            <line x1="9.5" y1="6.5" x2="9.5" y2="13.5"/></g>)"},
    // 36: verify
    {36, R"({{SHEET}}
            <polyline points="4.5,9 7,12 12.5,5" fill="none" stroke="#1a8a1a" stroke-width="2.2"/>)"},
    // 38: filtering
    {38, R"(<polygon points="1.5,1.5 14.5,1.5 9.5,7.5 9.5,14.5 6.5,12.5 6.5,7.5" fill="#5b9bd5" stroke="#1f4e9c"/>)"},
    // 44: user information
    {44, R"(<polygon points="2.5,15.5 2.5,12 5,9 11,9 13.5,12 13.5,15.5" fill="#1f4e9c" stroke="#0e2a5a"/>
            <polygon points="9.77,5.23 8.73,7.27 7.27,7.27 5.23,5.23 5.23,3.77 7.27,1.73 8.73,1.73 9.77,3.77"
                     fill="#f0c8a0" stroke="#806040"/>)"},
    // 46: address verification
    {46, R"(<polygon points="0.5,7.5 6,1.5 11.5,7.5 10,7.5 10,14.5 2,14.5 2,7.5" fill="#e8d8b8" stroke="#5a3c1e"/>
            <rect x="5" y="10" width="2" height="4.5" fill="#5a3c1e"/>
            <polyline points="8,11 10.5,14 15.5,6.5" fill="none" stroke="#1a8a1a" stroke-width="2.2"/>)"},
    // 49: delete without asking
    {49, R"(<g stroke="#c81e1e" stroke-width="3"><line x1="2.5" y1="2.5" x2="13.5" y2="13.5"/>
            <line x1="13.5" y1="2.5" x2="2.5" y2="13.5"/></g>)"},
    // 50: a new return, the next one begun on saving
    {50, R"(<rect x="5.5" y="0.5" width="9" height="11" fill="#ffffff" stroke="#808080"/>
            <polygon points="1.5,4.5 7.5,4.5 10.5,7.5 10.5,15.5 1.5,15.5" fill="#ffffff" stroke="#404040"/>
            <polyline points="7.5,4.5 7.5,7.5 10.5,7.5" fill="none" stroke="#404040"/>
            <polygon points="4,0.5 5,3 7.5,4 5,5 4,7.5 3,5 0.5,4 3,3" fill="#f0c419" stroke="#806000"
                     stroke-width="0.5"/>)"},
    // 51: customize
    {51, R"(<g stroke="#404040"><line x1="1.5" y1="3.5" x2="14.5" y2="3.5"/><line x1="1.5" y1="8.5" x2="14.5" y2="8.5"/>
            <line x1="1.5" y1="13.5" x2="14.5" y2="13.5"/></g>
            <g fill="#1f4e9c"><rect x="9" y="1.5" width="3" height="4"/><rect x="3.5" y="6.5" width="3" height="4"/>
            <rect x="10.5" y="11.5" width="3" height="4"/></g>)"},
    // 53: print and mail
    {53, R"(<rect x="0.5" y="3.5" width="15" height="10" fill="#ffffff" stroke="#404040"/>
            <polyline points="0.5,3.5 8,9.5 15.5,3.5" fill="none" stroke="#404040"/>
            <polyline points="0.5,13.5 6,8.5" fill="none" stroke="#808080"/>
            <polyline points="15.5,13.5 10,8.5" fill="none" stroke="#808080"/>)"},
    // 87: one more owner or transferor of the same return
    {87, R"(<polygon points="0.5,14.5 0.5,11.5 3,8.5 9,8.5 11,11.5 11,14.5" fill="#1f4e9c" stroke="#0e2a5a"/>
            <polygon points="7.5,4.5 6.5,6.5 4.5,6.5 3.5,4.5 3.5,3.5 4.5,1.5 6.5,1.5 7.5,3.5" fill="#f0c8a0"
                     stroke="#806040"/>
            <g fill="#1a8a1a"><rect x="11.5" y="8.5" width="2.5" height="7"/><rect x="9" y="10.75" width="7" height="2.5"/></g>)"},
};

// Plays the image into a transparent square of side pixels; at 16 one unit is one pixel and at 32
// two, so a one-unit stroke on a half unit such as x 2.5 covers the span 2 to 3 or 4 to 6 and
// stays sharp at both sizes.
QImage Render(const formimage::Image& image, int side)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so it is cleared to transparent before painting;
    // otherwise stray pixels would show around the strokes.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Antialiasing smooths the diagonal strokes and the text glyphs, such as the question mark of
    // picture 3 and the i of picture 23.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The target rectangle is the whole image, so the 16-unit view box is scaled to fill it.
    image.Play(painter, QRectF(0, 0, side, side), {});
    return picture;
}

// The two sizes of every picture, drawn once: plain images, so that nothing
// tied to the window system outlives the application.
const QHash<int, std::pair<QImage, QImage>>& Drawn()
{
    // A function-local static is built once, on the first call, and kept until exit.
    static const QHash<int, std::pair<QImage, QImage>> drawn = [] {
        // The shared fragments, keyed by the names used inside the drawings' double braces.
        const QHash<QString, QString> parts{{QStringLiteral("SHEET"), QString::fromLatin1(kSheet)},
                                            {QStringLiteral("TRAY"), QString::fromLatin1(kTray)}};
        QHash<int, std::pair<QImage, QImage>> all;
        for (const Picture& p : kPictures) {
            // Names the picture by its number; the name goes with the drawing to both the expander
            // and the parser.
            const QString source = QStringLiteral("menu image %1").arg(p.index);
            // The view box matches the drawings' 16-unit grid; Render decides the pixel size.
            const QString svg = QStringLiteral(R"(<svg viewBox="0 0 16 16" width="0.16in" height="0.16in">)") +
                                formimage::ExpandParameters(QString::fromLatin1(p.drawing), parts, source) +
                                QStringLiteral("</svg>");
            // Parsed once here; only the two renderings outlive this loop pass.
            const auto image = formimage::Image::FromSvg(svg.toUtf8(), source);
            // The key is the picture's number; first holds the 16-pixel rendering and second the
            // 32-pixel one.
            all.insert(p.index, {Render(*image, 16), Render(*image, 32)});
        }
        return all;
    }();
    return drawn;
}

}  // namespace

// Converts to pixmaps on each call, since Drawn keeps only QImages; both sizes go into one icon,
// and QIcon picks between them by the size asked for.
QIcon Image(int index)
{
    // Both calls return the same static hash, so the iterator and constEnd belong to one
    // container.
    const auto it = Drawn().constFind(index);
    // An unknown number, e.g. -1 or 12, gives a null icon.
    if (it == Drawn().constEnd())
        return {};
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(it->first));
    icon.addPixmap(QPixmap::fromImage(it->second));
    return icon;
}

QList<int> Numbers()
{
    QList<int> numbers;
    // Walks the table rather than the hash, so the order is the table's ascending one; a QHash
    // keeps no order.
    for (const Picture& p : kPictures)
        numbers.append(p.index);
    return numbers;
}

void Apply(QAction* item, int index)
{
    // A null action is ignored and nothing is set.
    if (!item)
        return;
    // The number stays on the action even when it has no picture, so -1 can be read back later.
    item->setProperty("ImageIndex", index);
    // An unknown number, -1 included, gives a null icon, which removes any icon the action had.
    item->setIcon(Image(index));
}

}  // namespace MenuImages
