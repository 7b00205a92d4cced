#pragma once
// The style's stock pictures, each made once. The style reads a stock
// picture from its image files, every size of it, on each call: a pane that
// shows one for every record moved to, or a window that puts a dozen on its
// buttons, paid for that again and again.
#include <QIcon>
#include <QPixmap>
#include <QStyle>

namespace StockIcons {

// The application style's picture; made again once the style has changed.
QIcon Icon(QStyle::StandardPixmap picture);
QPixmap Pixmap(QStyle::StandardPixmap picture, int size);

}  // namespace StockIcons
