#include "foundation/MainWindowLink.h"

namespace {

TMainWindowLink* installed = nullptr;

TMainWindowLink& Quiet()
{
    static TMainWindowLink quiet;
    return quiet;
}

}  // namespace

namespace Main {

TMainWindowLink& Window() { return installed ? *installed : Quiet(); }

bool HasWindow() { return installed != nullptr; }

void InstallWindow(TMainWindowLink* link) { installed = link; }

}  // namespace Main
