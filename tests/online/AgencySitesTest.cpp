// The Module menu's agency sites: the folder each puts on the clipboard and
// where it opens the site (the built-in browser when chosen and present, else
// the default browser).
#include "datamodule/DataModuleFixture.h"
#include "efile/EfileFolders.h"
#include "foundation/BrowserHook.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace dm_test;

namespace {

// One call the built-in browser hook received: which site, its address as text, and the folder
// handed over with it.
struct Opened {
    BrowserHook::Site site;
    QString address;
    QString path;
};

class AgencySitesTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // IntegratedBrowser is a global setting, so its value is saved here and put back in
        // TearDown; each test sets it itself.
        savedBrowser = Main::IntegratedBrowser;
        // Addresses meant for the default browser are collected here in call order, so no browser
        // is launched.
        WebPages::SetOpener([this](const QString& address) { defaultBrowser.append(address); });
        // Built-in browser requests are recorded instead of shown; installing an empty hook, as
        // one test does, makes the built-in browser count as missing.
        BrowserHook::Install([this](BrowserHook::Site site, const QUrl& address, const QString& path) {
            builtIn.push_back({site, address.toString(), path});
        });
        // The main window is made only after both hooks are installed, and TearDown destroys it
        // before removing them.
        main = std::make_unique<TqlMain>();
    }

    void TearDown() override
    {
        main.reset();
        BrowserHook::Install({});
        WebPages::SetOpener({});
        Main::IntegratedBrowser = savedBrowser;
        DataModuleTest::TearDown();
    }

    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

    QStringList defaultBrowser;
    std::vector<Opened> builtIn;
    std::unique_ptr<TqlMain> main;
    bool savedBrowser = true;
};

TEST_F(AgencySitesTest, FIREAndBSOOpenInTheBuiltInBrowser)
{
    Main::IntegratedBrowser = true;
    // The false and true calls open the FIRE and FIRETest sites, in that order, as the site checks
    // below confirm.
    main->muMainModuleIRSFIREClick(false);
    main->muMainModuleIRSFIREClick(true);
    // The W-2 report folder holds "SSA_W2" twice; the BSO path expected below drops only the first
    // one and ends in a slash.
    EfileFolders::Write(EfileFolders::kW2Report, QStringLiteral("/data/SSA_W2/2014/SSA_W2"));
    main->muMainModuleSSABSOClick();
    EXPECT_TRUE(defaultBrowser.isEmpty());
    ASSERT_EQ(builtIn.size(), 3u);
    const QString irs = Main::IrsFolder + QLatin1Char('/');
    EXPECT_EQ(builtIn[0].site, BrowserHook::Site::FIRE);
    EXPECT_EQ(builtIn[0].address, QStringLiteral("https://fire.irs.gov/"));
    // The folder given for FIRE is IrsFolder plus a trailing slash, the same text that goes on the
    // clipboard in the next test.
    EXPECT_EQ(builtIn[0].path, irs);
    EXPECT_EQ(builtIn[1].site, BrowserHook::Site::FIRETest);
    EXPECT_EQ(builtIn[1].address, QStringLiteral("https://fire.test.irs.gov/"));
    // Only the first "SSA_W2" folder of the path goes.
    EXPECT_EQ(builtIn[2].site, BrowserHook::Site::BSO);
    EXPECT_EQ(builtIn[2].address, QStringLiteral("https://www.ssa.gov/bso/bsowelcome.htm"));
    EXPECT_EQ(builtIn[2].path, QStringLiteral("/data/2014/SSA_W2/"));
    EXPECT_EQ(Clipboard(), QStringLiteral("/data/2014/SSA_W2/"));
}

TEST_F(AgencySitesTest, DefaultBrowserWhenTheBuiltInOneIsOffOrMissing)
{
    Main::IntegratedBrowser = false;
    settings::AppKey().WriteString(QString::fromLatin1(WebPages::kSection), QStringLiteral("FIRE"),
                                   QStringLiteral("fire.example"));
    main->muMainModuleIRSFIREClick(false);
    EXPECT_EQ(Clipboard(), Main::IrsFolder + QLatin1Char('/'));
    main->muMainModuleSSABSOClick();
    // No W-2 report folder is written in this test, so BSO puts AppFolder plus a slash on the
    // clipboard.
    EXPECT_EQ(Clipboard(), Main::AppFolder + QLatin1Char('/'));
    Main::IntegratedBrowser = true;
    // With the hook removed, the built-in browser counts as missing even though it is chosen, so
    // FIRETest also goes to the default browser.
    BrowserHook::Install({});
    main->muMainModuleIRSFIREClick(true);
    EXPECT_TRUE(builtIn.empty());
    // The three default-browser openings come in click order: FIRE, then BSO, then FIRETest.
    EXPECT_EQ(defaultBrowser, (QStringList{QStringLiteral("https://fire.example/"),
                                           QStringLiteral("https://www.ssa.gov/bso/bsowelcome.htm"),
                                           QStringLiteral("https://fire.test.irs.gov/")}));
}

TEST_F(AgencySitesTest, EServicesAlwaysOpensInTheDefaultBrowser)
{
    Main::IntegratedBrowser = true;
    // This folder already ends in a slash and reaches the clipboard unchanged, although eServices
    // itself never uses the built-in browser.
    EfileFolders::Write(EfileFolders::kBulkTin, QStringLiteral("/data/tin/"));
    main->muMainModuleIRSEServicesClick();
    EXPECT_TRUE(builtIn.empty());
    EXPECT_EQ(defaultBrowser,
              QStringList{QStringLiteral("https://www.irs.gov/taxpros/article/0,,id=109646,00.html")});
    EXPECT_EQ(Clipboard(), QStringLiteral("/data/tin/"));
}

}  // namespace
