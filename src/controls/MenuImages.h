#pragma once
// The main window's image list: the small pictures that the entry windows'
// menus show, by the numbers the windows give them. They are our own
// drawings, written in the form images' format and played by its player.
#include <QIcon>
#include <QList>

class QAction;

namespace MenuImages {

// The picture numbered `index`, at 16 and 32 pixels; a null icon for a
// number that has no picture.
QIcon Image(int index);

// The numbers that have a picture, ascending.
QList<int> Numbers();

// Gives a menu item the picture numbered `index` and keeps the number in
// the item's "ImageIndex" property; -1 takes the picture away.
void Apply(QAction* item, int index);

}  // namespace MenuImages
