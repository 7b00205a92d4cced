/*
 * Holds an empty layout builder, so the constructor builds no controls.
 */
#include "framework/EntryWindow.h"

void TEntryWindow::BuildLayout() {}
