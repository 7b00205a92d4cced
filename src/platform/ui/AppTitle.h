#pragma once
// The application's title: the caption of the program's own message boxes
// and the name it gives itself in texts. It is kept here and not as Qt's
// application display name, which the desktop adds to the title of every
// window, where each dialog must show exactly its own caption.
#include <QString>

namespace ui {

// The title set by the program; the application's name until one is set.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace ui
