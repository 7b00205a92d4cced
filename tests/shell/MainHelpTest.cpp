// The Help menu: its items, the states it takes when it opens, the web
// addresses it builds and the documents and prompts of its commands.
#include "shell/MenuFixture.h"

#include "framework/dialogs/StateInf.h"
#include "shell/About.h"
#include "controls/StatusPane.h"
#include "common/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QToolButton>

namespace menus_help_test {

using namespace menus_test;

constexpr int kMisc = 0;   // the 1099-MISC row
// Rows of W-2 and W-3; W-3 is a summary form with no IRS page (see IRSPageOfTheActiveForm).
constexpr int kW2 = 26;
constexpr int kW3 = 29;

class HelpMenuTest : public MenuTest {
protected:
    // Emitting aboutToShow runs the Help menu's refresh without showing the menu.
    void OpenMenu() { emit main->muMainHelp->aboutToShow(); }
};

TEST_F(HelpMenuTest, ItemsInOrderWithTheirCaptions)
{
    // In these captions "&&" is Qt's escape for a literal ampersand in an action's text.
    const std::vector<std::pair<QString, QString>> expected = {
        {"muMainHelpTopics", "Help Topics"},
        {"muMainHelpUserManuals", "User Manuals && IRS Instructions"},
        {"muMainHelpUserManualsTaxPreparation", "Zuz Uzad Uvirodiduzi"},
        {"muMainHelpUserManualsImport", "Raviza Vuzerev Uvevozu"},
        {"muMainHelpUserManualsIRSGeneral", "IRS General Instructions"},
        {"muMainHelpIRSInstructions", "IRS Instructions"},
        {"muMainHelpIRSFIRESystem", "IRS FIRE System"},
        {"muMainHelpUserManualsGetAcrobatReader", "Get Acrobat Reader"},
        {"muMainHelpEMailTechnicalSupport", "E-Mail Technical Support"},
        {"muMainHelpFAQ", "Frequently Asked Questions"},
        {"muMainHelpFacebook", "Follow Quillant on Facebook"},
        {"muMainHelpDeskSupport", "Help Desk ( Remote ) Support"},
        {"muMainHelpVEXAForms", "Quillant Forms Division"},
        {"muMainHelpVEXAHomePage", "Quillant Home Page"},
        {"muMainHelpVEXASupportPage", "Quillant Support"},
        {"muMainHelpVEXASupplies", "OEM Printer && Copier Supplies"},
        {"muMainHelpFIRESystem", "IRS FIRE System"},
        {"muMainHelpSSABSO", "SSA Business Services Online"},
        {"muMainHelpPrintForm4419", "Form 4419 - Application for TCC"},
        {"muMainHelpForm8809", "Form 8809 - Extension of Time to File"},
        {"muMainHelpPrintFormW7", "Form W-7 - Application for Individual Taxpayer Id"},
        {"muMainHelpPrintFormW9", "Form W-9 - Request for Taxpayer Id"},
        {"muMainHelpPrintFormW9S", "Form W-9S - Request for Student's Taxpayer Id"},
        {"muMainHelpPrintFormSS4", "Form SS-4 - Application for Employer Id"},
        {"muMainHelpUSPS", "United States Postal Service"},
        {"muMainHelpCFSP", "CF/SF, FIPS Codes"},
        {"muMainHelpCountryCodes", "Country Codes"},
        {"muMainHelpSampleASCFiles", "Sample ASCII Import Files"},
        {"muMainHelpTipoftheDay", "Tip of the Day"},
        {"muMainHelpAboutQL", "About Quillant (Check for Updates)"},
        {"muMainHelpAboutDB", "About Quillant's Database (2014)"},
        {"muMainHelpLocatePriorYear", "Locate Prior Year Database (2013)"},
    };
    // Items gives the menu's object names and captions in menu order, so the whole list must
    // match, order included.
    EXPECT_EQ(Items(main->muMainHelp), expected);
    EXPECT_EQ(Action("muMainHelpIRSInstructions")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F1));
    EXPECT_EQ(Action("muMainHelpVEXAForms")->statusTip(), QStringLiteral("Order tax forms and envelopes online"));
    EXPECT_EQ(Action("muMainHelpUSPS")->statusTip(), QStringLiteral("Lookup Zip Codes, Delivery Points, etc."));
    EXPECT_EQ(main->pnFacebook->Hint(), QStringLiteral("Follow Quillant on facebook|"));
}

TEST_F(HelpMenuTest, OpeningFollowsTheActiveEntryWindow)
{
    // With the information pane disabled and no entry window, the IRS instructions item is hidden,
    // disabled and keeps its plain caption.
    main->pnInformation->setEnabled(false);
    OpenMenu();
    QAction* instructions = Action("muMainHelpIRSInstructions");
    EXPECT_FALSE(instructions->isVisible());
    EXPECT_FALSE(instructions->isEnabled());
    EXPECT_EQ(instructions->text(), QStringLiteral("IRS Instructions"));
    // The home page item's status tip is its web address.
    EXPECT_EQ(Action("muMainHelpVEXAHomePage")->statusTip(), QStringLiteral("https://www.quillant.example/"));

    // Once a 1099-MISC window is active and the pane is enabled, the item appears and its caption
    // names the form.
    OpenEntryWindow(kMisc);
    main->pnInformation->setEnabled(true);
    OpenMenu();
    EXPECT_TRUE(instructions->isVisible());
    EXPECT_TRUE(instructions->isEnabled());
    EXPECT_EQ(instructions->text(), QStringLiteral("IRS Instructions for Form 1099-MISC"));
    // The database captions do not change with the active form.
    EXPECT_EQ(Action("muMainHelpAboutDB")->text(), QStringLiteral("About Quillant's Database (2014)"));
    EXPECT_EQ(Action("muMainHelpLocatePriorYear")->text(), QStringLiteral("Locate Prior Year Database (2013)"));
}

TEST_F(HelpMenuTest, CodeWindowItemsShowTheWindowsStateAndToggleIt)
{
    TQLDM dm;
    // The state window is parented to the main window, so the menu can find it; it is deleted at
    // the end before dm.
    auto* states = new TqlStateInformation(dm.States, main.get());
    QAction* cfsp = Action("muMainHelpCFSP");

    // On opening, the check mark mirrors whether the state window is visible.
    OpenMenu();
    EXPECT_FALSE(cfsp->isChecked());
    states->show();
    OpenMenu();
    EXPECT_TRUE(cfsp->isChecked());
    EXPECT_TRUE(states->isVisible());  // the check mark set on opening leaves the window alone
    states->hide();
    OpenMenu();
    EXPECT_FALSE(cfsp->isChecked());

    // Triggering the item toggles the window's visibility.
    cfsp->trigger();
    EXPECT_TRUE(states->isVisible());
    cfsp->trigger();
    EXPECT_FALSE(states->isVisible());
    // The country codes item belongs to another window, so it stays unchecked.
    EXPECT_FALSE(Action("muMainHelpCountryCodes")->isChecked());
    delete states;  // before the data module whose table it shows
}

TEST(WebPages, AddressesAreHttpsWithTheSearchTextEncoded)
{
    // The search text is trimmed and percent-encoded: a space becomes %20, "&" %26, "+" %2B and
    // "#" %23, and a blank search drops the query. A leading "^" on an IRS name omits the "form"
    // prefix.
    const std::vector<std::pair<QUrl, QString>> cases = {
        {WebPages::HomePage(), "https://www.quillant.example/"},
        {WebPages::SupportPage(), "https://www.quillant.example/Support.php"},
        {WebPages::FaqPage("  printer setup  "),
         "https://www.quillant.example/ListFaqs.php?FilterText=printer%20setup"},
        {WebPages::FaqPage("   "), "https://www.quillant.example/ListFaqs.php"},
        {WebPages::SuppliesPage("C4127X & toner+drum"),
         "https://www.quillant.example/ListItems.php?FilterText=C4127X%20%26%20toner%2Bdrum"},
        {WebPages::FormsShopPage("1099 Envelopes#2"),
         "https://forms.quillant.example/ListForms.php?FilterText=1099%20Envelopes%232"},
        {WebPages::IRSFormPage("1099misc"), "https://www.irs.gov/form1099misc"},
        {WebPages::IRSFormPage("^w2"), "https://www.irs.gov/w2"},
        {WebPages::USPSLookupPage(), "https://tools.usps.com/zip4/welcome.htm"},
        {WebPages::AccuWagePage(), "https://www.ssa.gov/employer/accuwage/"},
        {WebPages::ReaderDownloadPage(), "https://get.adobe.com/reader/"},
    };
    // FullyEncoded keeps the percent escapes, so the expected strings show them.
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), expected);
}

TEST(WebPages, HostsComeFromTheSettingsWhenPlainHostNames)
{
    QTemporaryDir dir;
    // A private settings file keeps the host settings out of other tests.
    settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    const settings::AppKey key;
    // A plain host name from the settings replaces the IRS host.
    key.WriteString(QStringLiteral("WebHosts"), QStringLiteral("IRS"), QStringLiteral("irs.mirror.test"));
    // A value holding path, query or fragment characters is ignored, so the default host stays.
    key.WriteString(QStringLiteral("WebHosts"), QStringLiteral("Maker"), QStringLiteral("evil.test/x?y#"));
    EXPECT_EQ(WebPages::IRSFormPage("1099int").toString(), QStringLiteral("https://irs.mirror.test/form1099int"));
    EXPECT_EQ(WebPages::HomePage().toString(), QStringLiteral("https://www.quillant.example/"));
    // Restoring the default file keeps other tests on the default hosts.
    settings::UseUserRegistryFile(QString());
}

TEST_F(HelpMenuTest, IRSPageOfTheActiveForm)
{
    auto* button = main->Button(QStringLiteral("sbIRSInformation"));
    // Enabled by hand, since a disabled button ignores click().
    button->setEnabled(true);
    OpenEntryWindow(kMisc);
    button->click();
    OpenEntryWindow(kW2);
    button->click();
    // Each click opens the active form's page, recorded in order.
    EXPECT_EQ(addresses, (QStringList{"https://www.irs.gov/form1099misc", "https://www.irs.gov/w2"}));

    // The summary forms have no page.
    OpenEntryWindow(kW3);
    // The mouse-enter handler runs before the click; the click then shows the message instead of
    // opening a page.
    main->sbIRSInformationMouseEnter();
    prompter.Answer(ui::Ok, QStringLiteral("Latest information related to Form W3 is not available."));
    button->click();
    EXPECT_EQ(addresses.size(), 2);
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(HelpMenuTest, HintsFollowTheActiveFormWhenTheMouseEnters)
{
    auto* dueDates = main->Button(QStringLiteral("sbDueDates"));
    const QString before = dueDates->toolTip();
    // The same Enter event is sent to each button to run its hint update.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(dueDates, &enter);
    EXPECT_EQ(dueDates->toolTip(), before);  // no entry window: the hint stays

    OpenEntryWindow(kMisc);
    QCoreApplication::sendEvent(dueDates, &enter);
    // The tip is built from the active form's title.
    EXPECT_EQ(dueDates->toolTip(), QStringLiteral("1099-MISC Instructions for the filer ~(Acrobat reader "
                                                  "required)|Important dates for Form 1099-MISC"));
    main->pnInformation->OnMouseEnter();
    EXPECT_EQ(main->pnInformation->Hint(), QStringLiteral("1099-MISC Instructions~(Acrobat reader required)|IRS "
                                                          "Instructions for Form 1099-MISC (Alt + F1)"));
    // Making W-2 active changes the IRS button's tip to name that form.
    OpenEntryWindow(kW2);
    QCoreApplication::sendEvent(main->Button(QStringLiteral("sbIRSInformation")), &enter);
    EXPECT_EQ(main->Button(QStringLiteral("sbIRSInformation"))->toolTip(),
              QStringLiteral("Latest information related to Form W-2"));
}

TEST_F(HelpMenuTest, FormsShopAsksWithTheActiveFormAsDefault)
{
    // The answer's surrounding blanks are trimmed before they go into the search address.
    prompter.AnswerInput(QStringLiteral(" 1099 Envelopes "));
    main->pnFormsDivision->OnClick();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Quillant Forms Division"));
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Search for (e.g. 1099 Envelopes)? "));
    // With no entry window there is no default search text.
    EXPECT_EQ(prompter.shown[0].defaultValue, QString());

    OpenEntryWindow(kMisc);
    // nullopt cancels the input.
    prompter.AnswerInput(std::nullopt);
    Action("muMainHelpVEXAForms")->trigger();
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, QStringLiteral("Click OK to list forms and envelopes for:"));
    // The default is the active form's title.
    EXPECT_EQ(prompter.shown[1].defaultValue, QStringLiteral("1099-MISC"));
    // Cancelled: nothing opens.
    EXPECT_EQ(addresses, QStringList{"https://forms.quillant.example/ListForms.php?FilterText=1099%20Envelopes"});
}

TEST_F(HelpMenuTest, SearchesOfTheMakersPages)
{
    prompter.AnswerInput(QStringLiteral("W-2 & W-3"));
    Action("muMainHelpFAQ")->trigger();
    // An empty answer opens the list with no filter; the nullopt that follows cancels, so only two
    // addresses are recorded.
    prompter.AnswerInput(QStringLiteral(""));
    Action("muMainHelpVEXASupplies")->trigger();
    prompter.AnswerInput(std::nullopt);
    Action("muMainHelpVEXASupplies")->trigger();
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Search FAQ Knowledge Base"));
    EXPECT_EQ(prompter.shown[1].text, QStringLiteral("Which item (e.g. C4127X) are you looking for?"));
    EXPECT_EQ(addresses, (QStringList{"https://www.quillant.example/ListFaqs.php?FilterText=W-2%20%26%20W-3",
                                      "https://www.quillant.example/ListItems.php"}));
}

TEST_F(HelpMenuTest, DocumentsOpenWhenPresentAndAreReportedWhenMissing)
{
    OpenEntryWindow(kMisc);
    const QString instructions = Main::AppFolder + QStringLiteral("/INSTRUCTIONS/2014/1099-MISC.PDF");
    // A missing document is reported as "File not found" followed by its path, and nothing opens.
    prompter.Answer(ui::Ok, QStringLiteral("File not found: \r\n") + instructions);
    main->pnInformation->setEnabled(true);
    Action("muMainHelpIRSInstructions")->trigger();
    EXPECT_TRUE(files.paths.isEmpty());

    // MakeFile creates the file, so the same command now opens it.
    MakeFile(instructions);
    // The due-dates document is the form's name followed by D.
    const QString dates = MakeFile(Main::AppFolder + QStringLiteral("/INSTRUCTIONS/2014/1099-MISCD.PDF"));
    const QString w9 = MakeFile(Main::UserGuideFolder + QStringLiteral("/W9.PDF"));
    Action("muMainHelpIRSInstructions")->trigger();
    main->Button(QStringLiteral("sbDueDates"))->setEnabled(true);
    main->Button(QStringLiteral("sbDueDates"))->click();
    Action("muMainHelpPrintFormW9")->trigger();
    // The documents are opened in the order of the commands.
    EXPECT_EQ(files.paths, (QStringList{instructions, dates, w9}));
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(HelpMenuTest, SampleFilesMessageOnlyOnFirstUse)
{
    prompter.Answer(ui::Ok, QStringLiteral("Click OK to display a list of sample ASCII Import Files."));
    Action("muMainHelpSampleASCFiles")->trigger();
    Action("muMainHelpSampleASCFiles")->trigger();
    // The message appears on first use only, while the folder opens both times.
    EXPECT_EQ(prompter.shown.size(), 1u);
    // The folder the build ships the samples in, beside the program, not in the data folder.
    const QString folder = Main::FindSampleFolder();
    EXPECT_EQ(files.paths, (QStringList{folder, folder}));
    // The folder is the build's copy of the samples.
    EXPECT_EQ(QDir(folder), QDir(testsupport::BuildPath(QStringLiteral("SCHEMA/2014"))));
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.TXT")}, QDir::Files).contains(QStringLiteral("1099-MISC.TXT")));
}

// A desktop without a file manager shows nothing for the folder: the
// operator is told where the samples are instead.
TEST_F(HelpMenuTest, SampleFilesFolderNamedWhenNoProgramOpensIt)
{
    // With no file handler, opening the folder fails, so a second message names the folder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    prompter.Answer(ui::Ok, QStringLiteral("Click OK to display a list of sample ASCII Import Files."));
    prompter.Answer(ui::Ok, QStringLiteral("No program of the desktop opens the folder ") + Main::FindSampleFolder());
    Action("muMainHelpSampleASCFiles")->trigger();
    EXPECT_TRUE(prompter.AllAnswered());
    // After the failure no other message appears and the busy cursor is restored.
    EXPECT_TRUE(prompter.unexpected.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HelpMenuTest, HelpTopicsAndManualsAreNotShipped)
{
    // With no entry window the message is a general one; once a form is active it names a topic.
    prompter.Answer(ui::Ok, QStringLiteral("Help is not available on this system."));
    Action("muMainHelpTopics")->trigger();
    OpenEntryWindow(kMisc);
    prompter.Answer(ui::Ok, QStringLiteral("Help topic 2010 is not available on this system."));
    Action("muMainHelpTopics")->trigger();
    prompter.Answer(ui::Ok, QStringLiteral("Help topic 696 is not available on this system."));
    Action("muMainHelpFIRESystem")->trigger();
    // Form 8809 shows a tip naming the form and then a file-not-found message; the tip is the
    // fourth message shown, hence shown[3].
    prompter.Answer(ui::Ok, QStringLiteral("'Extension of Time to File'"));
    prompter.Answer(ui::Ok, QStringLiteral("File not found: "));
    Action("muMainHelpForm8809")->trigger();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown[3].caption, QStringLiteral("Did you know?"));
}

TEST_F(HelpMenuTest, Form4419AsksForThePrintThroughTheTransmitter)
{
    prompter.Answer(ui::Ok, QStringLiteral("click on the printer icon"));
    Action("muMainHelpPrintForm4419")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Print Form 4419 \"Application for TCC\""));
    // The command leaves a print request that TakePrintForm4419 reports.
    EXPECT_TRUE(main->TakePrintForm4419());
}

TEST_F(HelpMenuTest, HelpDeskOpensTheSupportPageOrRaisesTheSessionWindow)
{
    // With no session window, the command opens the support page.
    main->muMainHelpDesk->trigger();
    EXPECT_EQ(addresses, QStringList{"https://www.quillant.example/Support.php"});

    // A window with this title is taken as the running session: it is restored from minimised and
    // no page opens.
    QWidget session;
    session.setWindowTitle(QStringLiteral("Help Desk Support"));
    session.show();
    session.showMinimized();
    Action("muMainHelpDeskSupport")->trigger();
    EXPECT_EQ(addresses.size(), 1);
    EXPECT_FALSE(session.isMinimized());
}

TEST_F(HelpMenuTest, WebPageItems)
{
    Action("muMainHelpUSPS")->trigger();
    Action("muMainHelpVEXAHomePage")->trigger();
    Action("muMainHelpUserManualsGetAcrobatReader")->trigger();
    // Clicking the pane opens its social page after the other three.
    main->pnFacebook->OnClick();
    EXPECT_EQ(addresses, (QStringList{"https://tools.usps.com/zip4/welcome.htm", "https://www.quillant.example/",
                                      "https://get.adobe.com/reader/", "https://social.quillant.example/quillant"}));
}

TEST_F(HelpMenuTest, AboutBoxIsMadeOnceAndBroughtForward)
{
    Action("muMainHelpAboutQL")->trigger();
    // The first trigger creates the about box and stores it in qlAbout; the second brings that
    // same box forward.
    ASSERT_NE(qlAbout, nullptr);
    TqlAbout* first = qlAbout;
    EXPECT_TRUE(first->IsAboutRole());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    Action("muMainHelpAboutQL")->trigger();
    EXPECT_EQ(qlAbout, first);
}

}  // namespace menus_help_test
