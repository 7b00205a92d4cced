#include "foundation/BrowserHook.h"

namespace BrowserHook {

namespace {

Opener& Current()
{
    static Opener opener;
    return opener;
}

}  // namespace

void Install(Opener opener) { Current() = std::move(opener); }
const Opener& Installed() { return Current(); }

}  // namespace BrowserHook
