#include "shell/Main.h"

void TqlMain::CreatePreferencesMenu() {}
void TqlMain::ShowPreferences(int) {}
