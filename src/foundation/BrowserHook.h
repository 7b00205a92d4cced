#pragma once
// How the shell reaches the built-in browser. The browser lives in a library
// of its own (it pulls in a whole web engine), linked only into the program:
// the program installs its opener at start, and where none is installed (a
// test of the shell) the agencies' sites open in the default browser.
#include <QString>
#include <QUrl>
#include <functional>

namespace BrowserHook {

enum class Site { FIRE, FIRETest, BSO };

// Opens (or brings forward) the built-in browser on the site; the folder of
// the site's transmittal is shown in its status pane. May end the command
// with an error (and rtl::EAbort) when the browser cannot be used.
using Opener = std::function<void(Site site, const QUrl& address, const QString& transmittalPath)>;

void Install(Opener opener);
const Opener& Installed();

}  // namespace BrowserHook
