/*
 * Caches the current style's standard icons and their pixmaps, and drops both caches whenever
 * QApplication::style() is a different object from the one they came from, or that style is gone.
 */
#include "controls/StockIcons.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

namespace StockIcons {

namespace {

struct Made {
    QPointer<QStyle> style;
    QHash<int, QIcon> icons;
    QHash<qint64, QPixmap> pixmaps;
};

Made& Current()
{
    static Made made;
    QStyle* style = QApplication::style();
    if (made.style != style) {
        made.icons.clear();
        made.pixmaps.clear();
        made.style = style;
    }
    return made;
}

}  // namespace

QIcon Icon(QStyle::StandardPixmap picture)
{
    Made& made = Current();
    auto it = made.icons.constFind(int(picture));
    if (it == made.icons.cend())
        it = made.icons.insert(int(picture), made.style->standardIcon(picture));
    return *it;
}

QPixmap Pixmap(QStyle::StandardPixmap picture, int size)
{
    // The picture goes in the high 32 bits and the size in the low 32: picture 9 at 16 pixels
    // gives the key (9 << 32) | 16.
    const qint64 key = (qint64(picture) << 32) | quint32(size);
    Made& made = Current();
    auto it = made.pixmaps.constFind(key);
    if (it == made.pixmaps.cend())
        it = made.pixmaps.insert(key, Icon(picture).pixmap(size, size));
    return *it;
}

}  // namespace StockIcons
