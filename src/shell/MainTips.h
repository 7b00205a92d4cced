#pragma once
// The main window's tip of the day: its settings key, texts and tips.
class TTips;

namespace Main {

void SetUpTips(TTips& tips);

}  // namespace Main
