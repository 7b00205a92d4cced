#pragma once
// Whether a caption or label shows its whole text in the place it was given:
// the ink of the text, measured in the label's own font at its fractional
// width, with its alignment, word wrap and margins, against the room the
// label has, and kept clear of the box it names. Used by the layout tests of
// the windows.
#include <QString>
#include <QStringList>

class QFont;
class QLabel;
class QWidget;

namespace testsupport {

// Whole pixels a one-line text covers from its origin on: its advance, or
// further where a glyph's ink overhangs its advance (the last "e" of
// "Telephone" in a sans font does).
int InkRight(const QFont& font, const QString& text);

// Empty when the whole text of the label shows and stands clear of its
// buddy; otherwise what is wrong, with the label's name and text.
QString LabelFault(const QLabel& label);

// The same for every visible label of a window (pictures and empty labels
// aside), and every check box, radio button and push button whose text is
// wider than the button (a leader of dots at its end may run to the edge):
// one fault a line.
QStringList TextFaults(const QWidget& window);

// Every visible box of an entry window whose caption its last paint did not
// show whole: cut short with dots, or its ink, at the size and in the face
// the box took, not ending a pixel short of the line that closes the box.
// The window must have been painted (grabbed) first.
QStringList BoxCaptionFaults(const QWidget& window);

}  // namespace testsupport
