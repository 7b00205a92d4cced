// The filing agencies' sites: FIRE and SSA BSO in the built-in browser (or
// the default one), IRS e-Services in the default browser.
#include "efile/EfileFolders.h"
#include "foundation/BrowserHook.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

namespace {

QString WithTrailingSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The built-in browser when it is chosen and this program has one, else the
// default browser.
void OpenAgencySite(BrowserHook::Site site, const QUrl& address, const QString& transmittalPath)
{
    if (Main::IntegratedBrowser && BrowserHook::Installed())
        BrowserHook::Installed()(site, address, transmittalPath);
    else
        WebPages::Open(address);
}

}  // namespace

void TqlMain::muMainModuleIRSFIREClick(bool testSite)
{
    const QString folder = WithTrailingSeparator(EfileFolders::Read(EfileFolders::kIrsTax, Main::IrsFolder));
    CopyToClipboard(folder);
    OpenAgencySite(testSite ? BrowserHook::Site::FIRETest : BrowserHook::Site::FIRE, WebPages::FIREPage(testSite),
                   folder);
}

void TqlMain::muMainModuleSSABSOClick()
{
    // BSO's upload page starts one folder above the wage files.
    QString folder = WithTrailingSeparator(EfileFolders::Read(EfileFolders::kW2Report, Main::SsaW2Folder));
    const qsizetype at = folder.indexOf(QStringLiteral("SSA_W2/"));
    if (at >= 0)
        folder.remove(at, 7);
    CopyToClipboard(folder);
    OpenAgencySite(BrowserHook::Site::BSO, WebPages::BSOPage(), folder);
}

void TqlMain::muMainModuleIRSEServicesClick()
{
    CopyToClipboard(WithTrailingSeparator(EfileFolders::Read(EfileFolders::kBulkTin, Main::BulkTinFolder)));
    WebPages::Open(WebPages::EServicesPage());
}
