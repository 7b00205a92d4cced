/*
 * Tests the main window's services to the rest of the program: tray balloons and the message pane
 * that stands in for them, the return-count, TIN and record-button panes, the clipboard, URL
 * opening, PDF driver defaults, and the global link through which the data module and other layers
 * reach the window. A recording desktop replaces the real tray, so every balloon, hide and opened
 * URL can be counted. A registry file inside a temporary folder keeps settings writes out of the
 * user's real settings. Each fixture test gets a fresh TqlMain built after both are installed, and
 * the rule tests run with no window at all.
 */
#include "foundation/QLDMod.h"
#include "foundation/umsgwindow.h"
#include "controls/Drawing.h"
#include "controls/FocusColor.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "shell/About.h"
#include "shell/FormsDivision.h"
#include "shell/Main.h"
#include "foundation/MainServices.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using MainServices::BalloonIcon;

// One recorded ShowBalloon call, kept so a test can check the cut texts, the chosen icon and the
// timeout.
struct ServicesBalloon {
    QString title;
    QString text;
    BalloonIcon icon = BalloonIcon::Information;
    int timeoutSeconds = 0;
};

// A desktop that records what the services ask of it.
class ServicesDesktop : public MainServices::Desktop {
public:
    // Setting supported to false makes the window fall back to the pane. The default width of 1024
    // counts as wide, and tests set 800 to get the narrow-screen behaviour.
    bool supported = true;
    int screenWidth = 1024;
    std::vector<ServicesBalloon> balloons;
    int hides = 0;
    std::vector<QUrl> opened;

    bool BalloonsSupported() override { return supported; }
    void ShowBalloon(QSystemTrayIcon*, const QString& title, const QString& text, BalloonIcon icon,
                     int timeoutSeconds) override
    {
        balloons.push_back({title, text, icon, timeoutSeconds});
    }
    void HideBalloon(QSystemTrayIcon*) override { ++hides; }
    int ScreenWidth() override { return screenWidth; }
    // Every address reaching the desktop is recorded and reported as opened, so a refused address
    // shows up as an empty list rather than a failed call.
    bool OpenUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
};

class MainServicesTest : public ::testing::Test {
protected:
    // The registry file and the desktop are in place before the window is built, and TearDown
    // destroys the window before removing them, so the live window never runs against the default
    // desktop or registry.
    void SetUp() override
    {
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        MainServices::InstallDesktop(&desktop);
        main = std::make_unique<TqlMain>();
    }
    void TearDown() override
    {
        main.reset();
        MainServices::InstallDesktop(nullptr);
        settings::UseUserRegistryFile({});
    }

    // The temporary folder is deleted with the fixture, and the registry file goes with it.
    QTemporaryDir dir;
    ServicesDesktop desktop;
    std::unique_ptr<TqlMain> main;
};

}  // namespace

// --- the balloon and the message pane --------------------------------------------------------

TEST(MainServicesRules, BalloonIconByTheWordsInTitleOrText)
{
    // Each case gives a title, a text and the icon IconFor must pick from them.
    const struct {
        const char* title;
        const char* text;
        BalloonIcon icon;
    } cases[] = {
        {"Import Error", "Line 4", BalloonIcon::Error},
        {"import eRRor", "Line 4", BalloonIcon::Error},
        {"Import", "3 errors found", BalloonIcon::Error},
        {"Import", "Warning: 3 returns skipped", BalloonIcon::Warning},
        {"WARNINGS", "done", BalloonIcon::Warning},
        {"Warning", "an error", BalloonIcon::Error},
        {"Import", "Done", BalloonIcon::Information},
        {"Warn", "Err", BalloonIcon::Information},
    };
    // The words are matched case-insensitively in either the title or the text, and "error" beats
    // "warning", as in "Warning" plus "an error". Plurals match because the word only has to
    // appear, while "Warn" and "Err" are too short and give Information.
    for (const auto& c : cases)
        EXPECT_EQ(MainServices::IconFor(QString::fromLatin1(c.title), QString::fromLatin1(c.text)), c.icon)
            << c.title << " / " << c.text;
}

TEST_F(MainServicesTest, BalloonCutsItsTextsAndStaysLongerBesideTheFormsNotice)
{
    // Texts longer than the limits: the title is cut to 63 characters and the text to 255. The
    // timeout is 30 seconds unless a forms-division notice exists, in which case it is 60.
    const QString title = QString(70, QLatin1Char('T'));
    const QString text = QString(300, QLatin1Char('x'));
    main->ShowMessage(title, text);
    ASSERT_EQ(desktop.balloons.size(), 1u);
    EXPECT_EQ(desktop.balloons[0].title, title.left(63));
    EXPECT_EQ(desktop.balloons[0].text, text.left(255));
    EXPECT_EQ(desktop.balloons[0].timeoutSeconds, 30);

    {
        // The notice lives only inside this block, so it is gone before the checks that follow.
        TfmFormsDivision notice;
        main->ShowMessage(QStringLiteral("Order"), QStringLiteral("Forms"));
    }
    ASSERT_EQ(desktop.balloons.size(), 2u);
    EXPECT_EQ(desktop.balloons[1].timeoutSeconds, 60);
    // When balloons can be shown, the pane keeps its default caption.
    EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("Messages"));  // the pane is left alone
}

TEST_F(MainServicesTest, AnEmptyTextHidesTheBalloon)
{
    // An empty title, an empty text, or both, hides the balloon instead of showing one. Each pass
    // expects exactly one hide.
    for (const auto& [title, text] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("Import"), QString()}, {QString(), QStringLiteral("Done")}, {QString(), QString()}}) {
        desktop.hides = 0;
        main->ShowMessage(title, text);
        EXPECT_TRUE(desktop.balloons.empty());
        EXPECT_EQ(desktop.hides, 1);
    }
    // A wide screen keeps the pane as it was.
    EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("Messages"));

    // At 800 pixels wide an empty message also clears the pane caption, whereas at 1024 the pane
    // was left alone.
    desktop.screenWidth = 800;
    main->ShowMessage(QStringLiteral("Import"), QString());
    EXPECT_EQ(main->pnMessages->Caption(), QString());
}

TEST_F(MainServicesTest, WithoutBalloonsThePaneShowsTheText)
{
    // Without balloon support the pane carries the text, and an empty text clears it. The desktop
    // is never asked to hide anything.
    desktop.supported = false;
    main->ShowMessage(QStringLiteral("Import"), QStringLiteral("12 returns imported"));
    EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("12 returns imported"));
    main->ShowMessage(QStringLiteral("Import"), QString());
    EXPECT_EQ(main->pnMessages->Caption(), QString());
    EXPECT_TRUE(desktop.balloons.empty());
    EXPECT_EQ(desktop.hides, 0);
}

TEST_F(MainServicesTest, ADesktopWithoutATrayShowsItsMessagesOnThePane)
{
    // This test runs only where the platform has no tray. Uninstalling the desktop makes the
    // window use its own default, and reinstalling it afterwards keeps the order TearDown expects.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a tray";
    MainServices::InstallDesktop(nullptr);
    main->ShowMessage(QStringLiteral("Employer Maintained Retirement Plan"),
                      QStringLiteral("Remember to check the \"Retirement Plan (RET)\" box"));
    EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("Remember to check the \"Retirement Plan (RET)\" box"));
    MainServices::InstallDesktop(&desktop);
}

TEST_F(MainServicesTest, ProgressMessageOnlyForLargeRuns)
{
    // With 200 and 150 nothing is shown. With 200 and 200 a balloon appears. On an 800-pixel
    // screen, 100 and 5000 hide the balloon and put the title, not the text, in the pane.
    main->ProgressMessage(QStringLiteral("Printing"), QStringLiteral("150 returns"), 200, 150);
    EXPECT_TRUE(desktop.balloons.empty());
    EXPECT_EQ(desktop.hides, 0);
    EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("Messages"));

    main->ProgressMessage(QStringLiteral("Printing"), QStringLiteral("200 returns"), 200, 200);
    ASSERT_EQ(desktop.balloons.size(), 1u);
    EXPECT_EQ(desktop.balloons[0].title, QStringLiteral("Printing"));
    EXPECT_EQ(desktop.balloons[0].text, QStringLiteral("200 returns"));

    // A small screen shows the title in the pane instead.
    desktop.screenWidth = 800;
    main->ProgressMessage(QStringLiteral("Exporting"), QStringLiteral("5000 returns"), 100, 5000);
    EXPECT_EQ(desktop.balloons.size(), 1u);
    EXPECT_EQ(desktop.hides, 1);
    EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("Exporting"));
}

TEST_F(MainServicesTest, MessageColoursAndTheirReset)
{
    main->SetMessageText(QStringLiteral("STATE W/H REQUIRED"));
    const struct {
        int number;
        QColor fill;
    } cases[] = {{0x0000FF, QColor(255, 0, 0)}, {0x800000, QColor(0, 0, 128)}, {0x00FF00, QColor(0, 255, 0)}};
    for (const auto& c : cases) {
        main->SetMessageColor(c.number);
        EXPECT_EQ(main->pnMessages->FillColor(), c.fill) << c.number;
        EXPECT_EQ(main->pnMessages->FontColor(), QColor(Qt::white));
        EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("STATE W/H REQUIRED"));
    }
    // Clearing resets all three: an empty caption, a button-face fill and a black font.
    main->ClearMessage();
    EXPECT_EQ(main->pnMessages->Caption(), QString());
    EXPECT_EQ(main->pnMessages->FillColor(), Drawing::BtnFace());
    EXPECT_EQ(main->pnMessages->FontColor(), QColor(Qt::black));
}

// Runs a command when it is sent an event: work nested in other work.
class Nested : public QObject {
public:
    explicit Nested(std::function<void()> command) : command_(std::move(command)) {}
    // sendEvent delivers synchronously, so the command runs on the caller's stack, nested inside
    // whatever is running, and nothing is posted to the queue.
    void Run()
    {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(this, &event);
    }
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        command_();
        return true;
    }

private:
    std::function<void()> command_;
};

// The pane is set from inside other work, a window's show among it (the
// entry window the start reopens, while the main window shows its children):
// changing it must not run the program's pending work, whose deferred
// deletes then pulled children from under the showing window.
TEST_F(MainServicesTest, TheMessagePaneChangesWithoutRunningPendingWork)
{
    // The object is scheduled for deferred deletion from inside nested work. If changing the pane
    // flushed posted events, the object would be deleted and the QPointer would turn null.
    // Destroying a QObject drops its posted events, so the explicit delete at the end also cleans
    // up the pending request.
    auto* pending = new QObject;
    const QPointer<QObject> alive(pending);
    Nested inner([pending] { pending->deleteLater(); });
    Nested outer([&] {
        inner.Run();
        main->SetMessageText(QStringLiteral("STATE W/H REQUIRED"));
        EXPECT_TRUE(alive);
        main->ClearMessage();
        EXPECT_TRUE(alive);
    });
    outer.Run();
    EXPECT_EQ(main->pnMessages->Caption(), QString());
    delete alive.data();
}

TEST(MainServicesRules, SystemColourNumbers)
{
    // Some numbers map to system palette colours. Any other number is split with red in the low
    // byte, so 0x00336699 becomes (0x99, 0x66, 0x33).
    EXPECT_EQ(Drawing::FromColorNumber(Main::kColorInfoBk), Drawing::InfoBk());
    EXPECT_EQ(Drawing::FromColorNumber(int(0x8000000Fu)), Drawing::BtnFace());
    EXPECT_EQ(Drawing::FromColorNumber(Main::kColorWindowText), QColor(0, 0, 0));
    EXPECT_EQ(Drawing::FromColorNumber(0x00336699), QColor(0x99, 0x66, 0x33));
}

TEST_F(MainServicesTest, DataModuleNoticesReachTheWindowWhileItLives)
{
    // Installing the hooks sets the data module's two function pointers. A notice number of 255
    // fills the pane red, and an empty text with 0 restores the button-face fill.
    main->InstallServiceHooks();
    QLDMod::MainMessagePane(QStringLiteral("STATE W/H REQUIRED FOR ACME"), 255);
    EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("STATE W/H REQUIRED FOR ACME"));
    EXPECT_EQ(main->pnMessages->FillColor(), QColor(255, 0, 0));
    QLDMod::MainMessagePane(QString(), 0);
    EXPECT_EQ(main->pnMessages->Caption(), QString());
    EXPECT_EQ(main->pnMessages->FillColor(), Drawing::BtnFace());

    QLDMod::ShowMainMessage(QStringLiteral("Initializing"), QStringLiteral("Copying 600 recipients"));
    ASSERT_EQ(desktop.balloons.size(), 1u);
    EXPECT_EQ(desktop.balloons[0].title, QStringLiteral("Initializing"));

    // Once the window is destroyed, calls through hooks that are still installed no longer reach
    // the desktop. The test then clears both pointers so later tests start without them.
    main.reset();
    QLDMod::ShowMainMessage(QStringLiteral("Initializing"), QStringLiteral("again"));
    QLDMod::MainMessagePane(QStringLiteral("late"), 255);
    EXPECT_EQ(desktop.balloons.size(), 1u);
    QLDMod::ShowMainMessage = nullptr;
    QLDMod::MainMessagePane = nullptr;
}

// The other layers reach the window through its link while it lives; a
// stand-in installed meanwhile outlives it, and with none the calls are quiet.
TEST_F(MainServicesTest, TheOtherLayersReachTheWindowWhileItLives)
{
    // The installed link is the window itself. Its getters return the window's own parent, meter
    // and toolbar. Each Set call hands a value across that the matching Take call reads back, and
    // PdfIndexLines writes straight into ScratchList.
    ASSERT_TRUE(Main::HasWindow());
    TMainWindowLink& link = Main::Window();
    EXPECT_EQ(&link, static_cast<TMainWindowLink*>(main.get()));
    EXPECT_EQ(link.DialogParent(), main.get());
    EXPECT_EQ(link.Meter(), main->Meter());
    EXPECT_EQ(link.RecordToolBar(), main->RzToolbar2);
    link.ShowMessage(QStringLiteral("Electronic Reporting: 1099-MISC"), QStringLiteral("IRSTAX successfully written"));
    ASSERT_EQ(desktop.balloons.size(), 1u);
    EXPECT_EQ(desktop.balloons[0].text, QStringLiteral("IRSTAX successfully written"));
    link.SetExploreFolder(QStringLiteral("/data/out"));
    EXPECT_EQ(main->TakeExploreFolder(), QStringLiteral("/data/out"));
    link.SetClientPage(TMainWindowLink::PageStateID, true);
    EXPECT_TRUE(main->TakeClientPage(TMainWindowLink::PageStateID));
    link.PdfIndexLines() << QStringLiteral("OUTPUT");
    EXPECT_EQ(main->ScratchList, QStringList{QStringLiteral("OUTPUT")});

    // Destroying the window leaves a different link, installed while it lived, in place.
    // Destroying a window that is itself installed leaves none.
    TMainWindowLink standIn;
    Main::InstallWindow(&standIn);
    main.reset();
    EXPECT_EQ(&Main::Window(), &standIn);
    Main::InstallWindow(nullptr);

    main = std::make_unique<TqlMain>();
    main.reset();
    EXPECT_FALSE(Main::HasWindow());
    // With no window, Window() still returns an object. Its calls do nothing, return null, and add
    // no balloon.
    Main::Window().ShowMessage(QStringLiteral("Late"), QStringLiteral("nobody hears it"));
    EXPECT_EQ(Main::Window().Meter(), nullptr);
    EXPECT_EQ(Main::Window().DialogParent(), nullptr);
    EXPECT_EQ(desktop.balloons.size(), 1u);
}

TEST_F(MainServicesTest, CapsLockWarningOnlyWhileCapsLockIsOn)
{
    // The fixed services report caps lock off until the test sets it, and the scoped object
    // restores the previous services when the test ends.
    sys::FixedServices keys;
    sys::ScopedServices scoped(&keys);
    main->WarnCapsLock();
    EXPECT_FALSE(main->CapsLockWarned());
    EXPECT_TRUE(desktop.balloons.empty());

    keys.capsLock = true;
    main->WarnCapsLock();
    EXPECT_TRUE(main->CapsLockWarned());
    ASSERT_EQ(desktop.balloons.size(), 1u);
    EXPECT_EQ(desktop.balloons[0].title, QStringLiteral("Caps Lock is ON"));
    EXPECT_EQ(desktop.balloons[0].text, QStringLiteral("Passwords are case sensitive"));
    EXPECT_EQ(desktop.balloons[0].icon, BalloonIcon::Information);
}

TEST_F(MainServicesTest, CopyAndAnnounce)
{
    // A plain copy only sets the clipboard. The announcing copy also shows a balloon whose text is
    // the copied value.
    main->CopyToClipboard(QStringLiteral("12-3456789"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12-3456789"));
    EXPECT_TRUE(desktop.balloons.empty());
    main->CopyAndAnnounce(QStringLiteral("ACME0001"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ACME0001"));
    ASSERT_EQ(desktop.balloons.size(), 1u);
    EXPECT_EQ(desktop.balloons[0].title, QStringLiteral("Copied to Clipboard"));
    EXPECT_EQ(desktop.balloons[0].text, QStringLiteral("ACME0001"));
}

TEST_F(MainServicesTest, MessageWindowPausesTheFocusColouring)
{
    // ShowMsgWindow trims the text, shows the window and turns focus colouring off, remembering
    // the earlier state. A second text while the window is up does not overwrite that remembered
    // state. The state comes back only once posted deferred deletes are processed after the close.
    TfmMsgWindow window;
    main->FocusColor1()->SetActive(true);
    main->ShowMsgWindow(QStringLiteral("  Backup finished  "));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text(), QStringLiteral("Backup finished"));
    EXPECT_FALSE(main->FocusColor1()->Active());

    // A second text while the window is up keeps the state to give back.
    main->ShowMsgWindow(QStringLiteral("Restore finished"));
    EXPECT_FALSE(main->FocusColor1()->Active());
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->FocusColor1()->Active());

    // Colouring that was off stays off; an empty text shows nothing.
    main->FocusColor1()->SetActive(false);
    main->ShowMsgWindow(QStringLiteral("x"));
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main->FocusColor1()->Active());
    main->FocusColor1()->SetActive(true);
    main->ShowMsgWindow(QStringLiteral("   "));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(main->FocusColor1()->Active());
}

// --- record and status panes -----------------------------------------------------------------

TEST_F(MainServicesTest, ReturnCountWordsAndColours)
{
    // "Return" is used only for a count of 1. A count of 0 gives an empty caption and a
    // button-face fill instead of the info fill.
    const struct {
        int count;
        const char* caption;
        QColor fill;
    } cases[] = {{1, "1 Return", Drawing::InfoBk()},
                 {2, "2 Returns", Drawing::InfoBk()},
                 {1500, "1500 Returns", Drawing::InfoBk()},
                 {0, "", Drawing::BtnFace()}};
    for (const auto& c : cases) {
        main->SetReturnCount(c.count);
        EXPECT_EQ(main->pnReturnCount->Caption(), QString::fromLatin1(c.caption)) << c.count;
        EXPECT_EQ(main->pnReturnCount->FillColor(), c.fill) << c.count;
    }
}

TEST_F(MainServicesTest, TINStatusGlyphAndHint)
{
    const QString ready = QStringLiteral("TIN is ready for testing against IRS records");
    const struct {
        bool applies;
        const char* code;
        int control;
        int glyph;
        QString hint;
    } cases[] = {
        {true, "0", 42, 76,
         QStringLiteral("TIN Matching Result = 0~TIN and Name combination matches IRS records|Bulk TIN Control # 42")},
        {true, "3", 42, 77,
         QStringLiteral("TIN Matching Result = 3~TIN and Name combination does not match IRS records"
                        "|Bulk TIN Control # 42")},
        {true, " 8 ", 1, 77,
         QStringLiteral("TIN Matching Result = 8~TIN and Name combination matches IRS SSN and EIN records"
                        "|Bulk TIN Control # 1")},
        {true, "12", 7, 77, QStringLiteral("TIN Matching Result = 12|Bulk TIN Control # 7")},
        {true, "5", 9, 78, ready + QStringLiteral("|Bulk TIN Control # 9")},
        {true, "", 0, 78, ready + QStringLiteral("|Bulk TIN Control # 0")},
        {false, "0", 42, 79, QStringLiteral("TIN Matching does not apply|")},
        {false, "3", -1, 79, QStringLiteral("TIN Matching does not apply|")},
    };
    for (const auto& c : cases) {
        main->pnTINStatus->setEnabled(false);
        main->pnTINStatus->SetGlyphVisible(false);
        main->ShowTINStatus(c.applies, QString::fromLatin1(c.code), c.control);
        EXPECT_EQ(main->pnTINStatus->Glyph(), c.glyph) << c.code;
        EXPECT_EQ(main->pnTINStatus->Hint(), c.hint) << c.code;
        EXPECT_TRUE(main->pnTINStatus->isEnabled()) << c.code;
        EXPECT_TRUE(main->pnTINStatus->GlyphVisible()) << c.code;
    }

    // No current record: no glyph and no hint.
    main->ShowTINStatus(true, QStringLiteral("3"), -1);
    EXPECT_EQ(main->pnTINStatus->Glyph(), -1);
    EXPECT_EQ(main->pnTINStatus->Hint(), QString());
}

TEST_F(MainServicesTest, RecordButtonGlyphsFollowTheSettings)
{
    // Both settings are global, so they are saved here and written back at the end. Each setting
    // switches the glyph number and changes the rendered icon.
    const bool confirm = Main::ConfirmDeletes;
    const bool insert = Main::AutoInsert;
    QToolButton* remove = main->Button(QStringLiteral("sbDeleteRecipient"));
    QToolButton* add = main->Button(QStringLiteral("sbNewRecipient"));
    ASSERT_TRUE(remove && add);

    Main::ConfirmDeletes = true;
    Main::AutoInsert = true;
    main->RefreshRecordButtonGlyphs();
    EXPECT_EQ(remove->property("Glyph").toInt(), 1004);
    EXPECT_EQ(add->property("Glyph").toInt(), 1007);
    const QImage removeOn = remove->icon().pixmap(16, 16).toImage();
    const QImage addOn = add->icon().pixmap(16, 16).toImage();

    Main::ConfirmDeletes = false;
    Main::AutoInsert = false;
    main->RefreshRecordButtonGlyphs();
    EXPECT_EQ(remove->property("Glyph").toInt(), 1005);
    EXPECT_EQ(add->property("Glyph").toInt(), 1008);
    EXPECT_FALSE(remove->icon().isNull());
    EXPECT_NE(remove->icon().pixmap(16, 16).toImage(), removeOn);
    EXPECT_NE(add->icon().pixmap(16, 16).toImage(), addOn);

    Main::ConfirmDeletes = confirm;
    Main::AutoInsert = insert;
}

TEST_F(MainServicesTest, CloseSplashHidesTheBalloonAndLeavesTheSplash)
{
    // CloseSplash hides the balloon, and the splash window stays visible.
    TqlAbout splash;
    splash.show();
    main->CloseSplash();
    EXPECT_EQ(desktop.hides, 1);
    EXPECT_TRUE(splash.isVisible());
}

// --- the PDF printer, web pages and service orders -----------------------------------------------

TEST_F(MainServicesTest, PdfDriverDefaultsKeepCombinePDFs)
{
    // The first reset runs on a tree without the key and creates it. The values are then dirtied
    // and flushed, and the second reset is read back through a fresh IniFile on the same file, so
    // the check sees what reached disk. Every value returns to its default except CombinePDFs,
    // which keeps its 2.
    const QString key = QStringLiteral("Software\\ZIROROV");
    settings::IniFile& tree = settings::UserRegistry();
    // A reset on a tree without the key creates it.
    main->ResetPDFDriver();
    EXPECT_TRUE(tree.SectionExists(key));

    for (const char* name : {"BypassSaveAs", "AddSecurity", "Level", "CombinePDFs"})
        tree.WriteString(key, QLatin1String(name), QStringLiteral("2"));
    for (const char* name : {"OutputFile", "UserPassword", "MasterPassword", "Author", "Title", "Subject",
                             "Creator", "Producer"})
        tree.WriteString(key, QLatin1String(name), QStringLiteral("left over"));
    tree.Flush();

    main->ResetPDFDriver();
    const settings::IniFile written(dir.filePath(QStringLiteral("registry.ini")));
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"BypassSaveAs", "0"}, {"OutputFile", ""},  {"AddSecurity", "0"}, {"Level", "1"},
        {"UserPassword", ""},  {"MasterPassword", ""}, {"Author", ""},   {"Title", ""},
        {"Subject", ""},       {"Creator", ""},     {"Producer", ""},    {"CombinePDFs", "2"},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_TRUE(written.ValueExists(key, QLatin1String(name))) << name;
        EXPECT_EQ(written.ReadString(key, QLatin1String(name), QStringLiteral("<missing>")), QLatin1String(value))
            << name;
    }
}

TEST_F(MainServicesTest, OnlyWebPagesAndMailAreOpened)
{
    // Only http, https and mailto addresses reach the desktop. A bare www address gains http and
    // spaces are percent-encoded, while file URLs, bare paths, javascript, ftp, smb and empty
    // input are refused.
    const struct {
        const char* address;
        const char* opened;   // nullptr: refused
    } cases[] = {
        {"https://www.irs.gov/pub/irs-pdf/p1220.pdf", "https://www.irs.gov/pub/irs-pdf/p1220.pdf"},
        {"http://example.com/a b", "http://example.com/a%20b"},
        {"mailto:support@example.com?subject=2014", "mailto:support@example.com?subject=2014"},
        {"www.example.com", "http://www.example.com"},
        {"file:///etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.com/x", nullptr},
        {"smb://server/share", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        desktop.opened.clear();
        main->OpenURL(QString::fromLatin1(c.address));
        if (c.opened) {
            ASSERT_EQ(desktop.opened.size(), 1u) << c.address;
            EXPECT_EQ(desktop.opened[0].toString(QUrl::FullyEncoded), QLatin1String(c.opened)) << c.address;
        } else {
            EXPECT_TRUE(desktop.opened.empty()) << c.address;
        }
    }
}

// Known codes add their service name after the prefix, and unknown or empty codes give the prefix
// alone.
TEST(MainServicesRules, ServiceSubjects)
{
    const struct {
        const char* code;
        const char* subject;
    } cases[] = {
        {"I", "2014 IRS EFILE Service"},     {"W2", "2014 SSA (W2) EFILE Service"},
        {"W2C", "2014 SSA (W2C) EFILE Service"}, {"T", "2014 TIN MATCHING Service"},
        {"P", "2014 PMAIL Service"},          {"X", "2014"},
        {"", "2014"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TqlMain::ServiceSubject(QString::fromLatin1(c.code), QStringLiteral("RE2014")),
                  QLatin1String(c.subject))
            << c.code;
}
