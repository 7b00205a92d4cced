#include "shell/Main.h"

void TqlMain::Timer1Timer() {}
void TqlMain::ShowClientOnLine() {}
void TqlMain::UpdateCommandStates() {}
bool TqlMain::FormCloseQuery() { return true; }
void TqlMain::FlashWindow(QWidget* window, bool repeat)
{
    flashWindow_ = window;
    flashRepeat_ = repeat;
}
