#include "common/ShowsWhole.h"

#include "framework/entry/TxPanel.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <cmath>

namespace testsupport {

namespace {

// Pixels of free space a caption keeps from the box it names.
constexpr int kClearance = 2;
// Pixels of smoothing beyond the measured ink of a line's end.
constexpr int kFringe = 1;

QString Named(const QLabel& label)
{
    return label.objectName() + QStringLiteral(" \"") + label.text() + QStringLiteral("\"");
}

// The text as drawn: a mnemonic's ampersand is not shown, "&&" shows one.
QString Shown(const QLabel& label)
{
    if (!label.buddy())
        return label.text();
    QString shown;
    const QString text = label.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}


// The label as the window shows it, or its text drawn plainly by a painter
// on the same ground with the mnemonic's ampersand left out.
QImage Drawn(const QLabel& label, bool plainly)
{
    QWidget* window = label.window();
    QImage image = window->grab(QRect(label.mapTo(window, QPoint(0, 0)), label.size())).toImage();
    if (plainly) {
        image.fill(image.pixel(0, 0));
        QPainter p(&image);
        p.setFont(label.font());
        p.setPen(label.palette().color(label.foregroundRole()));
        const int m = label.margin();
        p.drawText(label.contentsRect().adjusted(m, m, -m, -m),
                   int(label.alignment()) | Qt::TextSingleLine | Qt::TextHideMnemonic, label.text());
    }
    return image;
}

// Whether the end of the label's text shows as the same text drawn plainly:
// the right half of the two pictures is the same, the underline of the
// mnemonic aside (it is not drawn under the last letter).
bool EndShowsWhole(const QLabel& label)
{
    const QImage shown = Drawn(label, false), plain = Drawn(label, true);
    // On a screen scaled by a fraction the two round their edges apart: the
    // pixels are compared at whole scale only (the tests run at 96 dpi).
    if (shown.devicePixelRatio() != 1.0)
        return true;
    const int mnemonic = label.text().indexOf(QLatin1Char('&'));
    const int from = label.fontMetrics().horizontalAdvance(label.text().left(mnemonic + 2)) + label.contentsRect().left();
    for (int x = std::max(from, shown.width() / 2); x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            if (shown.pixel(x, y) != plain.pixel(x, y))
                return false;
    return true;
}

}  // namespace

int InkRight(const QFont& font, const QString& text)
{
    const QFontMetricsF fm(font);
    return int(std::ceil(std::max(fm.horizontalAdvance(text), fm.tightBoundingRect(text).right())));
}

QString LabelFault(const QLabel& label)
{
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    int flags = int(align) | (label.buddy() ? Qt::TextShowMnemonic : 0);
    flags |= label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const int m = label.margin();
    const QRect room = label.contentsRect().adjusted(m, m, -m, -m);
    // Where the label puts its text, in its own coordinates.
    QRect text = label.fontMetrics().boundingRect(room, flags, label.text());
    if (!label.wordWrap()) {
        // One line: the ink itself, placed at the fractional place the
        // alignment gives it, which can overhang the whole-pixel width.
        const QString shown = Shown(label);
        const QFontMetricsF fm(label.font());
        const qreal advance = fm.horizontalAdvance(shown);
        qreal x = room.left();
        if (align & Qt::AlignRight)
            x = room.right() + 1 - advance;
        else if (align & Qt::AlignHCenter)
            x = room.left() + (room.width() - advance) / 2;
        // Smoothing spreads the last glyph's edge into the pixel after it.
        const QRectF ink = fm.tightBoundingRect(shown);
        const int left = int(std::floor(x + std::min(0.0, ink.left())));
        const int right = int(std::ceil(x + std::max(advance, ink.right()))) + kFringe;
        text = QRect(left, text.top(), right - left, text.height());
    }
    // The text is placed in the contents, but what lies beyond the label's
    // own rectangle is cut off.
    const QRect drawn = label.rect();
    if (text.left() < drawn.left() || text.right() > drawn.right())
        return Named(label) + QStringLiteral(" needs %1 px across from %2, has %3 from %4")
                                  .arg(text.width())
                                  .arg(text.left())
                                  .arg(drawn.width())
                                  .arg(drawn.left());
    // A wrapped text must not run out of lines; one line may stand taller
    // than a label the form made low.
    if (label.wordWrap() && text.height() > room.height())
        return Named(label) + QStringLiteral(" needs %1 px down, has %2").arg(text.height()).arg(room.height());
    const QWidget* buddy = label.buddy();
    if (!buddy)
        return {};
    // Underlining the mnemonic splits the line, and the toolkit can then cut
    // the last glyph at its advance: the label's ink must end where the same
    // text drawn plainly ends.
    if (label.text().contains(QLatin1Char('&')) && !label.wordWrap() && !EndShowsWhole(label))
        return Named(label) + QStringLiteral(" is cut at its end");
    if (!buddy->isVisible())
        return {};
    const QWidget* window = label.window();
    const QRect shown(label.mapTo(window, text.topLeft()), text.size());
    const QRect box(buddy->mapTo(window, QPoint(0, 0)), buddy->size());
    if (shown.adjusted(-kClearance, 0, kClearance, 0).intersects(box))
        return Named(label) + QStringLiteral(" touches %1").arg(buddy->objectName());
    return {};
}

QStringList TextFaults(const QWidget& window)
{
    QStringList faults;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty() || qobject_cast<const QToolButton*>(button))
            continue;
        // A leader of dots runs on to the edge of the box: the words before it must show.
        static const QRegularExpression leader(QStringLiteral("(\\s*\\.){2,}\\s*$"));
        const QString words = button->text().remove(leader);
        const int needs = button->sizeHint().width() - button->fontMetrics().horizontalAdvance(button->text()) +
                          button->fontMetrics().horizontalAdvance(words);
        if (needs > button->width())
            faults << button->objectName() + QStringLiteral(" \"") + button->text() +
                          QStringLiteral("\" needs %1 px across, has %2")
                              .arg(needs)
                              .arg(button->width());
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || !label->pixmap().isNull() ||
            Qt::mightBeRichText(label->text()))
            continue;
        const QString fault = LabelFault(*label);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

QStringList BoxCaptionFaults(const QWidget& window)
{
    QStringList faults;
    for (const TTaxPanel* box : window.findChildren<TTaxPanel*>()) {
        // A hatched box shows no caption: a foreign address's delivery point.
        if (!box->isVisible() || box->Caption().isEmpty() || box->FillMethod() == TTaxPanel::fmPattern)
            continue;
        const QString named = box->objectName() + QStringLiteral(" \"") + box->Caption() + QStringLiteral("\"");
        if (box->ShownCaption() != box->Caption()) {
            faults << named + QStringLiteral(" shows \"") + box->ShownCaption() + QStringLiteral("\"");
            continue;
        }
        // Whole within the room the box gives it inside its lines, not
        // merely narrower than the box (the rest is cut at the edge), and
        // a pixel short of the line that closes the box.
        QFont shown = box->CaptionFont();
        shown.setPointSizeF(box->ShownPointSize());
        const int ink = InkRight(shown, box->ShownCaption());
        if (ink >= box->ShownCaptionRect().width())
            faults << named + QStringLiteral(" needs %1 px in %2 at %3 pt, has %4")
                                  .arg(ink)
                                  .arg(shown.family())
                                  .arg(shown.pointSizeF())
                                  .arg(box->ShownCaptionRect().width());
    }
    return faults;
}

}  // namespace testsupport
