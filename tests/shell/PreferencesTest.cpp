// The Preferences window and menu: what each page applies and stores, the
// live effects that Cancel undoes, the two colour checks, the offsets page
// and the menu's own switches.
#include "shell/QLPref.h"

#include "controls/Drawing.h"
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "foundation/QLDMod.h"
#include "controls/Balloon.h"
#include "controls/FocusColor.h"
#include "controls/Toggler.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/settings/Registry.h"
#include "platform/spool/Printers.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The installed printers and the current one, passed to Main::ReadSettings in SetUp and again
// after each apply, so that settings are always read against the same two printers; Laser1 being
// current is what a stored printer that is not installed falls back to on reading.
const Main::PrinterEnvironment kPrinters{{"Laser1", "Dot1"}, "Laser1"};

// An empty settings tree, two installed printers, no mail hand-off and a
// main window whose components the window changes.
class PreferencesTest : public ::testing::Test {
protected:
    // The order matters: the settings file and folders are set before anything reads settings, and
    // Main::ReadSettings runs before TqlMain is built, so the main window starts from the defaults
    // of an empty tree.
    void SetUp() override
    {
        // Each test gets an empty settings file in its own temporary folder, so no values carry
        // over from one test to the next.
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        Main::SetFolders(dir.path());
        Main::PriorYearDatabase.clear();
        for (const QString& name : kPrinters.installed)
            printers.printers.push_back({name});
        printers.defaultName = kPrinters.current;
        // Reporting no mail hand-off makes choosing MAPI ask its question, which
        // MailInterfaceChoices scripts; that test swaps the hook itself for its last step.
        QLPref::MailHandOffInstalled = [] { return false; };
        Main::ReadSettings(kPrinters);
        main = std::make_unique<TqlMain>();
    }
    // The dialog is reset before the main window it was built on, so its owner outlives it.
    void TearDown() override
    {
        dialog.reset();
        main.reset();
        // The hooks go back to null because a test's lambda can capture that test's locals by
        // reference, as PreparePrinter captures the PDF path, and those locals are gone after the
        // test.
        QLPref::MailHandOffInstalled = nullptr;
        QLPref::PreparePrinter = nullptr;
        settings::UseUserRegistryFile({});
        // Any prompt shown without a scripted answer lands in unexpected; the message naming the
        // first one is only built when the check fails.
        EXPECT_TRUE(prompter.unexpected.empty()) << prompter.unexpected.front().toStdString();
        // Fails when an answer was scripted but no prompt came to use it, so each Answer also
        // asserts that its prompt appeared.
        EXPECT_TRUE(prompter.AllAnswered());
    }

    // The page is chosen before show, and show ends the loading phase, so any change a test makes
    // after Open enables Apply.
    TqlPreferences& Open(int page = 0)
    {
        dialog = std::make_unique<TqlPreferences>(main.get());
        dialog->SelectPage(page);
        dialog->show();
        return *dialog;
    }
    // The "<missing>" default tells a key that was never written apart from one written with an
    // empty value.
    QString Stored(const char* section, const char* name)
    {
        return settings::AppKey().ReadString(QString::fromLatin1(section), QString::fromLatin1(name),
                                             QStringLiteral("<missing>"));
    }
    // Returns the first radio button in group whose caption matches exactly, or null when none
    // does.
    static QRadioButton* Radio(QGroupBox* group, const char* caption)
    {
        for (QRadioButton* rb : group->findChildren<QRadioButton*>())
            if (rb->text() == QLatin1String(caption))
                return rb;
        return nullptr;
    }

    // Declared first so it is destroyed last, after the settings have been pointed away from its
    // file.
    QTemporaryDir dir;
    spool::FixedPrinters printers;
    // Built after printers and destroyed before it, so the scope never refers to a list that is
    // gone; tests that clear printers change what the program sees.
    spool::ScopedPrinters scopedPrinters{&printers};
    // Answer queues a button for a prompt whose text must match.
    ui::ScriptedPrompter prompter;
    std::unique_ptr<TqlMain> main;
    std::unique_ptr<TqlPreferences> dialog;
};

// Page order, captions and help contexts checked together; a renamed control shows up in the
// failure message.
TEST_F(PreferencesTest, ControlsCarryTheirNamesCaptionsAndHelp)
{
    TqlPreferences& w = Open();
    EXPECT_EQ(w.windowTitle(), "Preferences");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    const QStringList pages = {"Desktop", "Focus Colors", "Printers", "GDI Offsets", "US Postal Services"};
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(w.PageControl->tabText(i), pages[i]);
    struct Expected {
        const char* name;
        const char* caption;
        int help;
    };
    const Expected checks[] = {
        {"chEnterIsTab", "Enter Key = Tab Key", 101},
        {"chAutoSelect", "Auto Select Text ", 102},
        {"chRepeateCityStateZip", "Repeat City, State, Zip (or Foreign)", 105},
        {"chAutomaticInsert", "Automatic Insert Mode", 675},
        {"chBackupReminder", "Remind Me to Backup on Exit", 842},
        {"chAutomaticRelease", "A&utomatic release of laser forms", 131},
        {"chNewJobPerPage", "&Start each batch as a new job", 851},
    };
    for (const Expected& e : checks) {
        auto* box = w.findChild<QCheckBox*>(e.name);
        ASSERT_NE(box, nullptr) << e.name;
        EXPECT_EQ(box->text(), QString::fromUtf8(e.caption)) << e.name;
        EXPECT_EQ(box->property("HelpContext").toInt(), e.help) << e.name;
    }
    EXPECT_EQ(w.chHintsDisabled->Caption(), "Enabled (Click to &Disable)");
    EXPECT_EQ(w.edCurrentSetting->text(), " CURRENT SETTING");
    EXPECT_EQ(w.listSupportedForms->count(), Main::kFormTypeCount);
    EXPECT_EQ(w.listSupportedForms->item(0)->text(), "1099-MISC");
    // Three entries: the two installed printers plus the PDF printer.
    EXPECT_EQ(w.coReportPrinter->count(), 3) << "the two printers and the PDF printer";
    EXPECT_EQ(w.lbTestHints->text(), "TEST (rest your mouse here for 1 sec)");
    EXPECT_EQ(w.lbTestHints->toolTip(), "Hints will appear like this...\n(this hint will disappear in 30 seconds)|");
    EXPECT_FALSE(w.bApply->isEnabled());
}

// Between construction and show the window is loading, and a toggle made then does not enable
// Apply; the same toggle made after show does.
TEST_F(PreferencesTest, ChangesEnableApplyOnlyOnceLoaded)
{
    dialog = std::make_unique<TqlPreferences>(main.get());
    EXPECT_TRUE(dialog->Loading());
    dialog->chConfirmDeletes->toggle();
    EXPECT_FALSE(dialog->bApply->isEnabled());
    dialog->show();
    EXPECT_FALSE(dialog->Loading());
    dialog->chConfirmDeletes->toggle();
    EXPECT_TRUE(dialog->bApply->isEnabled());
}

// Each box, slider and corner button is set away from its default, applied, and then checked both
// in the stored values and after a fresh Main::ReadSettings.
TEST_F(PreferencesTest, DesktopApplyStoresEveryBoxAndReadsBack)
{
    TqlPreferences& w = Open();
    w.chEnterIsTab->setChecked(false);
    w.chRepeateCityStateZip->setChecked(true);
    w.chDuplicateTINAlert->setChecked(true);
    w.chBackupReminder->setChecked(false);
    w.trackbarShowTime->setValue(4);
    w.trackbarHideTime->setValue(42);   // moves in steps of five
    w.coHintShape->setCurrentIndex(1);
    w.cornerButtons[0]->click();
    w.bApplyClick();
    EXPECT_TRUE(w.Applied());
    EXPECT_FALSE(w.bApply->isEnabled());
    EXPECT_EQ(Stored("Desktop", "EnterIsTab"), "0");
    EXPECT_EQ(Stored("Desktop", "RepeatCSZ"), "1");
    EXPECT_EQ(Stored("Hints", "ShowDelay"), "4");
    // The hide slider holds 42 as 40, and 40 is the value stored.
    EXPECT_EQ(Stored("Hints", "HideDelay"), "40");
    EXPECT_EQ(Stored("Hints", "Shape"), "1");
    EXPECT_EQ(Stored("Hints", "Corner"), "0");
    // Nothing changed the printer configuration, so the default G is stored; the next test shows
    // configuration 2 read back as G.
    EXPECT_EQ(Stored("Printer", "ConfigLGD"), "G");
    EXPECT_EQ(Stored("Windows", "OkayToExit"), "1");   // "*" writes every group

    // The globals are set to the opposite of what was stored, so the later checks prove the values
    // came back from the file.
    Main::EnterIsTab = true;
    Main::RepeatCSZ = false;
    Main::ReadSettings(kPrinters);
    EXPECT_FALSE(Main::EnterIsTab);
    EXPECT_TRUE(Main::RepeatCSZ);
    EXPECT_TRUE(Main::DupTINAlert);
    EXPECT_FALSE(Main::BackupReminder);
    EXPECT_EQ(Main::HintHideDelay, 40);
    EXPECT_EQ(Main::HintCorner, 0);
}

TEST_F(PreferencesTest, PrintersPageFollowsTheConfigurationAndStoresIt)
{
    // Stored values written before ReadSettings so the page opens on them; GDIForm names a printer
    // that is not installed.
    settings::AppKey().WriteString("Printer", "GDIForm", "Gone");   // not installed
    settings::AppKey().WriteString("Printer", "DotReport", "Dot1");
    settings::AppKey().WriteString("Printer", "VReg", "76");
    settings::AppKey().WriteString("Printer", "W2Offset", "4");
    Main::ReadSettings(kPrinters);
    TqlPreferences& w = Open(TqlPreferences::PagePrinters);
    EXPECT_EQ(w.ConfigureFor(), 2);
    EXPECT_EQ(w.coFormPrinter->currentText(), "Laser1");   // the missing printer became the current one
    // Both edits read 0 on opening even with 76 and 4 stored; the values set below are the ones
    // applied.
    EXPECT_EQ(w.edVReg->value(), 0);
    EXPECT_EQ(w.edColumnOffset->value(), 0);

    struct Case {
        int config;
        bool w2, release, clipping, batch, vreg;
    };
    w.chNewJobPerPage->setChecked(true);
    // Enabled state per configuration: 0 enables only automatic release and download, 1 only the
    // W-2 dot-matrix group, 2 clipping, batch size and vertical registration; batch size also
    // needs the new-job box checked.
    const Case cases[] = {
        {0, false, true, false, false, false}, {1, true, false, false, false, false}, {2, false, false, true, true, true}};
    for (const Case& c : cases) {
        w.SetConfigureFor(c.config);
        EXPECT_EQ(w.gbW2DotMatrix->isEnabled(), c.w2) << c.config;
        EXPECT_EQ(w.chAutomaticRelease->isEnabled(), c.release) << c.config;
        EXPECT_EQ(w.chAutomaticDownload->isEnabled(), c.release) << c.config;
        EXPECT_EQ(w.chAdjustClipping->isEnabled(), c.clipping) << c.config;
        EXPECT_EQ(w.edBatchSize->isEnabled(), c.batch) << c.config;
        EXPECT_EQ(w.edVReg->isEnabled(), c.vreg) << c.config;
    }
    // Unchecking the box disables batch size even in configuration 2.
    w.chNewJobPerPage->setChecked(false);
    EXPECT_FALSE(w.edBatchSize->isEnabled());

    w.SetConfigureFor(1);
    EXPECT_EQ(w.coReportPrinter->currentText(), "Dot1");
    // Choosing a form printer writes Main::ReportPrinters at once, before any apply.
    w.coFormPrinter->setCurrentIndex(w.coFormPrinter->findText("Dot1"));
    EXPECT_EQ(Main::ReportPrinters[1], "Dot1");   // DotForm, at once
    w.rbW22Wide->setChecked(true);
    w.edColumnOffset->setValue(2);
    // Vertical registration can only be edited in configuration 2, so the test switches there and
    // back; the value is kept and stored although the page ends in configuration 1, which is
    // stored as D.
    w.SetConfigureFor(2);
    w.edVReg->setValue(75);
    w.SetConfigureFor(1);
    w.bApplyClick();
    EXPECT_EQ(Stored("Printer", "ConfigLGD"), "D");
    EXPECT_EQ(Stored("Printer", "DotForm"), "Dot1");
    EXPECT_EQ(Stored("Printer", "W2Width"), "2");
    EXPECT_EQ(Stored("Printer", "W2Offset"), "2");
    EXPECT_EQ(Stored("Printer", "VReg"), "75");
    Main::ReadSettings(kPrinters);
    EXPECT_EQ(Main::ConfigLGD, "D");
    EXPECT_EQ(Main::VReg, 75);
    EXPECT_EQ(Main::W2Offset, 2);
}

// With no installed printers and no default, re-reading the settings fills every printer slot with
// the PDF printer, and each combo in every configuration offers and selects only that entry.
TEST_F(PreferencesTest, WithoutASystemPrinterEveryListAndDefaultIsThePdfPrinter)
{
    printers.printers.clear();
    printers.defaultName.clear();
    main->ReadSettings();
    for (const QString& name : Main::ReportPrinters)
        EXPECT_EQ(name, "ZIROROV");
    TqlPreferences& w = Open(TqlPreferences::PagePrinters);
    for (int config = 0; config < 3; ++config) {
        w.SetConfigureFor(config);
        for (TLblComboBox* combo : {w.coReportPrinter, w.coFormPrinter}) {
            ASSERT_EQ(combo->count(), 1) << config;
            EXPECT_EQ(combo->itemText(0), "ZIROROV");
            EXPECT_EQ(combo->currentText(), "ZIROROV") << config;
        }
    }
}

// Unlike the form printer at reading time, a stored report printer missing from the list leaves
// the combo with no selection and the global unchanged.
TEST_F(PreferencesTest, AStoredPrinterThatIsNotInstalledShowsNoSelection)
{
    Main::ReportPrinters[4] = "Elsewhere";   // LaserReport
    TqlPreferences& w = Open(TqlPreferences::PagePrinters);
    w.SetConfigureFor(0);
    EXPECT_EQ(w.coReportPrinter->currentIndex(), -1);
    EXPECT_EQ(Main::ReportPrinters[4], "Elsewhere");
}

// The focus colour component is set from the settings first, so its colours before and after the
// dialog can be compared.
TEST_F(PreferencesTest, CancelUndoesTheLiveFocusColours)
{
    TFocusColor* focus = main->FocusColor1();
    QLPref::ApplyFocusColors(*focus);
    ui::ScriptedModalRunner runner;
    // The runner stands in for the modal exec of the window named qlPreferences, and the lambda's
    // return value becomes exec's result.
    runner.Then("qlPreferences", [&](QDialog* d) {
        auto* w = static_cast<TqlPreferences*>(d);
        EXPECT_EQ(w->PageControl->currentIndex(), TqlPreferences::PageFocusColors);
        EXPECT_EQ(w->ColorGrid->BackgroundIndex(), 14);   // aqua
        w->ColorGrid->SetForegroundIndex(9);              // red
        // A grid change takes effect on the live component at once, which is what Cancel has to
        // undo.
        EXPECT_EQ(focus->ForegroundColor(), QColor(255, 0, 0));
        EXPECT_TRUE(w->bApply->isEnabled());
        w->bCancel->click();
        return w->result();
    });
    main->ShowPreferences(TqlPreferences::PageFocusColors);
    EXPECT_TRUE(runner.AllRun());
    // After Cancel the live colours are back to black on aqua, and the stored foreground setting
    // stays 0.
    EXPECT_EQ(focus->ForegroundColor(), QColor(0, 0, 0));
    EXPECT_EQ(focus->BackgroundColor(), QColor(0, 255, 255));
    EXPECT_EQ(Main::FocusFGColor, 0);
}

// OK with the same foreground and background shows an error, keeps the window open without
// applying, and moves from Desktop to the Focus Colors page.
TEST_F(PreferencesTest, EqualForegroundAndBackgroundKeepTheWindowOpen)
{
    ui::ScriptedModalRunner runner;
    runner.Then("qlPreferences", [&](QDialog* d) {
        auto* w = static_cast<TqlPreferences*>(d);
        w->PageControl->setCurrentIndex(TqlPreferences::PageDesktop);
        w->ColorGrid->SetForegroundIndex(w->ColorGrid->BackgroundIndex());
        prompter.Answer(ui::Ok, "Foreground (FG) and background (BG) colors must be distinct");
        w->bOK->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->Applied());
        EXPECT_EQ(w->PageControl->currentIndex(), TqlPreferences::PageFocusColors);
        EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
        // With focus colouring off the grid is not checked.
        w->chFocusDisabled->SetChecked(true);
        // With focus colouring off the same colours pass, and the off state is stored.
        w->bOK->click();
        EXPECT_TRUE(w->Applied());
        return w->result();
    });
    main->ShowPreferences(TqlPreferences::PageDesktop);
    EXPECT_EQ(Stored("FocusColors", "Active"), "0");
}

// The balloon colour changes the live setting as soon as it is chosen; Apply then refuses a colour
// equal to the font colour and moves from Printers to the Desktop page.
TEST_F(PreferencesTest, BalloonColourEqualToItsFontColourOnlyWhileHintsAreOn)
{
    Main::HintFontColor = 0x0000FF;
    TqlPreferences& w = Open(TqlPreferences::PagePrinters);
    w.HintColorCombo->SetColorNumber(0x0000FF);
    EXPECT_EQ(Main::HintColor, 0x0000FF);
    prompter.Answer(ui::Ok, "Foreground and background colors must be distinct");
    w.bApply->click();
    EXPECT_FALSE(w.Applied());
    EXPECT_EQ(w.PageControl->currentIndex(), TqlPreferences::PageDesktop);

    // Turning hints off relabels the box, disables the colour and corner controls, deactivates the
    // main window's balloon and skips the colour check, so the same colour is accepted and stored
    // as 255, its decimal form.
    w.chHintsDisabled->SetChecked(true);
    EXPECT_EQ(w.chHintsDisabled->Caption(), "Disabled (Click to &Enable)");
    EXPECT_FALSE(w.HintColorCombo->isEnabled());
    EXPECT_FALSE(w.cornerButtons[3]->isEnabled());
    EXPECT_FALSE(main->BalloonHint1()->Active());
    w.bApply->click();
    EXPECT_TRUE(w.Applied());
    EXPECT_EQ(Stored("Hints", "Enabled"), "0");
    EXPECT_EQ(Stored("Hints", "BColor"), "255");
}

// Offsets for form row 3 are set in all four tables; the window opens in configuration 2 and shows
// the GDI values, then switching to 0 relabels the tab and reloads the edits from the row and
// column tables.
TEST_F(PreferencesTest, SwitchingToPclRelabelsTheOffsetsPage)
{
    Main::PrintOffsets[Main::RowOffset][3] = -0.5;
    Main::PrintOffsets[Main::ColOffset][3] = 1.25;
    Main::PrintOffsets[Main::GDIRowOffset][3] = 2;
    Main::PrintOffsets[Main::GDIColOffset][3] = 3;
    TqlPreferences& w = Open(TqlPreferences::PageOffsets);
    w.listSupportedForms->setCurrentRow(3);
    EXPECT_EQ(w.PageControl->tabText(TqlPreferences::PageOffsets), "GDI Offsets");
    EXPECT_EQ(w.edLaserRowOffset->text(), "2");
    w.SetConfigureFor(0);
    EXPECT_FALSE(w.ShowsGDIOffsets());
    EXPECT_EQ(w.PageControl->tabText(TqlPreferences::PageOffsets), "PCL Offsets");
    EXPECT_EQ(w.edLaserRowOffset->text(), "-0.5");
    EXPECT_EQ(w.edLaserColumnOffset->text(), "1.25");
}

// An active entry window with Tag 1 preselects form row 1 on the offsets page; addSubWindow takes
// ownership of child.
TEST_F(PreferencesTest, OpensOnTheActiveEntryWindowsForm)
{
    auto* child = new QWidget;
    child->setProperty("Tag", 1);
    main->show();
    main->MdiArea()->setActiveSubWindow(main->MdiArea()->addSubWindow(child));
    child->show();
    TqlPreferences& w = Open(TqlPreferences::PageOffsets);
    EXPECT_EQ(w.listSupportedForms->currentItem()->text(), "1099-DIV");
}

// With the printer type set to false the edits work on the row and column tables; form row 2 is
// 1099-INT, the name stored values are keyed by.
TEST_F(PreferencesTest, OffsetTextsAreCheckedOnLeavingTheEdit)
{
    TqlPreferences& w = Open(TqlPreferences::PageOffsets);
    w.SetPrinterType(false);
    w.listSupportedForms->setCurrentRow(2);
    w.edLaserRowOffset->setFocus();
    w.edLaserRowOffset->selectAll();
    QTest::keyClicks(w.edLaserRowOffset, "abc");
    prompter.Answer(ui::Ok, "'abc' is not a valid floating point value");
    // Invalid text shows an error, returns false, resets the edit to 0 and stores 0 in the table.
    EXPECT_FALSE(w.OffsetExit(w.edLaserRowOffset));
    EXPECT_EQ(w.edLaserRowOffset->text(), "0");
    EXPECT_EQ(Main::PrintOffsets[Main::RowOffset][2], 0.0);

    w.edLaserColumnOffset->setText("1.75");
    EXPECT_TRUE(w.OffsetExit(w.edLaserColumnOffset));
    EXPECT_EQ(Main::PrintOffsets[Main::ColOffset][2], 1.75);
    // An empty edit is accepted, shown as 0 and stored as 0.
    w.edLaserColumnOffset->setText("");
    EXPECT_TRUE(w.OffsetExit(w.edLaserColumnOffset));
    EXPECT_EQ(w.edLaserColumnOffset->text(), "0");
    EXPECT_EQ(Main::PrintOffsets[Main::ColOffset][2], 0.0);

    w.edLaserRowOffset->setText("-0.25");
    EXPECT_TRUE(w.OffsetExit(w.edLaserRowOffset));
    w.bApplyClick();
    EXPECT_EQ(Stored("RowOffset", "1099-INT"), "-0.25");
}

// No help topics are available in the test, so each page's Help click shows a prompt naming that
// page's topic; each Answer is used once, and TearDown checks all five were shown.
TEST_F(PreferencesTest, HelpNamesThePageTopic)
{
    const std::pair<int, int> cases[] = {{0, 1000}, {1, 1010}, {2, 1020}, {3, 1030}, {4, 2790}};
    TqlPreferences& w = Open();
    for (const auto& [page, topic] : cases) {
        w.PageControl->setCurrentIndex(page);
        prompter.Answer(ui::Ok, QStringLiteral("Help topic %1 is not available").arg(topic));
        w.bHelp->click();
    }
}

// The hook sends every print job to a PDF file; rejecting the set-up dialog prints nothing,
// accepting it prints and shows the notice.
TEST_F(PreferencesTest, ClippingRectanglePrintsThroughTheSetUpDialog)
{
    const QString pdf = dir.filePath("clip.pdf");
    QLPref::PreparePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    ui::ScriptedModalRunner runner;
    runner.Then("TTopMostPrinterSetupDialog", [](QDialog*) { return int(QDialog::Rejected); });
    TqlPreferences& w = Open(TqlPreferences::PagePrinters);
    w.bPrintClipRectangle->click();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    runner.Then("TTopMostPrinterSetupDialog", [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Ok, "A clipping rectangle is now printing on the designated printer.");
    w.bPrintClipRectangle->click();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The job's title is the document's title, written in UTF-16.
    QByteArray title;
    // Each character becomes a zero byte followed by its code, the big-endian UTF-16 form, which
    // holds only for characters like these whose codes fit in one byte.
    for (const QChar c : QStringLiteral("Printing a Clipping Rectangle"))
        title.append('\0').append(char(c.unicode()));
    EXPECT_TRUE(testsupport::ReadFile(pdf).contains(title));
}

// No installed printers, so printing goes to the PDF printer, whose file chooser returns the
// temporary path; the scope guard removes the chooser even when an ASSERT ends the test early.
TEST_F(PreferencesTest, ClippingRectangleOnThePdfPrinterOfAMachineWithoutPrinters)
{
    printers.printers.clear();
    printers.defaultName.clear();
    const QString pdf = dir.filePath("clip.pdf");
    pdf::InstallFileChooser([&](const QString&) -> std::optional<QString> { return pdf; });
    const auto chooser = qScopeGuard([] { pdf::InstallFileChooser(nullptr); });
    ui::ScriptedModalRunner runner;
    runner.Then("TTopMostPrinterSetupDialog", [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Ok, "A clipping rectangle is now printing on the designated printer.");
    TqlPreferences& w = Open(TqlPreferences::PagePrinters);
    w.bPrintClipRectangle->click();
    // The notice's caption is the printer name.
    EXPECT_EQ(prompter.shown.back().caption, "ZIROROV");
    ASSERT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(testsupport::ReadFile(pdf).startsWith("%PDF"));
}

// The forms host comes from WebHosts/FormsShop and falls back to the built-in host when the value
// is unset or carries more than a host name.
TEST_F(PreferencesTest, SiteAddressesAreHttpsOnTheConfiguredHosts)
{
    EXPECT_EQ(QLPref::FormsPriceListAddress(), "https://forms.quillant.example/pricing");
    EXPECT_EQ(QLPref::RibbsAddress(), "https://ribbs.usps.gov/");
    settings::AppKey().WriteString("WebHosts", "FormsShop", "forms.example.org");
    EXPECT_EQ(QLPref::FormsPriceListAddress(), "https://forms.example.org/pricing");
    // A host that tries to carry a path or query is not taken.
    settings::AppKey().WriteString("WebHosts", "FormsShop", "example.org/x?y=1");
    EXPECT_EQ(QLPref::FormsPriceListAddress(), "https://forms.quillant.example/pricing");
}

// --- the menu ----------------------------------------------------------------------------

TEST_F(PreferencesTest, MenuItemsInTheirOrder)
{
    // Object names and captions compared as one list in menu order, separators skipped, so a
    // reordered, renamed or missing item fails.
    const std::pair<const char*, const char*> items[] = {
        {"muMainPreferencesDesktop", "Desktop..."},
        {"muMainPreferencesFocusColors", "Focus Colors..."},
        {"muMainPreferencesPrinters", "Printers..."},
        {"muMainPreferencesLaserOffsets", "Laser, GDI Offsets..."},
        {"muMainPreferencesUSPS", "US Postal Services..."},
        {"muMainPreferencesCheckForUpdates", "Check for Updates at Startup..."},
        {"muMainPreferencesDisplayOkaytoExit", "Confirm \"Okay to Exit\" "},
        {"muMainPreferencesEMailDelivery", "E-Mail Delivery Interface"},
        {"muMainPreferencesCreateShortcut", "Create Shortcut on the..."},
        {"muMainPreferencesDeleteShortcut", "Delete Shortcut from the..."},
    };
    QStringList shown;
    for (QAction* a : main->muMainPreferences->actions())
        if (!a->isSeparator())
            shown << a->objectName() + "=" + a->text();
    QStringList expected;
    for (const auto& [name, caption] : items)
        expected << QString::fromLatin1(name) + "=" + QString::fromLatin1(caption);
    EXPECT_EQ(shown, expected);
    auto* create = main->findChild<QMenu*>("muMainPreferencesCreateShortcut");
    ASSERT_NE(create, nullptr);
    QStringList captions;
    for (QAction* a : create->actions())
        captions << a->text();
    EXPECT_EQ(captions, QStringList({"Desktop", "Start Menu", "Programs Menu"}));
}

// The item's visibility is refreshed on aboutToShow, which the test emits in place of opening the
// menu; triggering the item turns the confirmation back on.
TEST_F(PreferencesTest, ExitConfirmationItemOnlyWhileTheConfirmationIsOff)
{
    auto* item = main->findChild<QAction*>("muMainPreferencesDisplayOkaytoExit");
    Main::OkayToExit = true;
    emit main->muMainPreferences->aboutToShow();
    EXPECT_FALSE(item->isVisible());
    Main::OkayToExit = false;
    emit main->muMainPreferences->aboutToShow();
    EXPECT_TRUE(item->isVisible());
    item->trigger();
    EXPECT_TRUE(Main::OkayToExit);
}

// Both answers in turn: each sets the flag, stores it in the Desktop group, and checks the item
// the next time the menu is about to show.
TEST_F(PreferencesTest, CheckForUpdatesAsksAndStoresTheDesktopGroup)
{
    auto* item = main->findChild<QAction*>("muMainPreferencesCheckForUpdates");
    for (int answer : {ui::Yes, ui::No}) {
        prompter.Answer(answer, "Should Quillant check for updates at startup?");
        item->trigger();
        EXPECT_EQ(prompter.shown.back().caption, "Check for Updates");
        EXPECT_EQ(Main::CheckForUpdates, answer == ui::Yes);
        EXPECT_EQ(Stored("Desktop", "CheckForUpdates"), answer == ui::Yes ? "1" : "0");
        emit main->muMainPreferences->aboutToShow();
        EXPECT_EQ(item->isChecked(), answer == ui::Yes);
    }
}

// Without a mail hand-off, choosing MAPI asks with No as the default; answering No leaves web mail
// chosen, Yes switches both flags and stores them.
TEST_F(PreferencesTest, MailInterfaceChoices)
{
    auto* mapi = main->findChild<QAction*>("muMainPreferencesEMailDeliveryMAPI");
    auto* web = main->findChild<QAction*>("muMainPreferencesEMailDeliveryWeb");
    prompter.Answer(ui::No, "Do you still want to use MAPI?");
    mapi->trigger();
    EXPECT_EQ(prompter.shown.back().caption, "MAPI may not be installed.");
    EXPECT_EQ(prompter.shown.back().defaultButton, ui::No);
    EXPECT_FALSE(Main::MAPIMail);
    EXPECT_TRUE(Main::WEBMail);

    prompter.Answer(ui::Yes, "Do you still want to use MAPI?");
    mapi->trigger();
    EXPECT_TRUE(Main::MAPIMail);
    EXPECT_EQ(Stored("Desktop", "WEBMail"), "0");
    emit main->findChild<QMenu*>("muMainPreferencesEMailDelivery")->aboutToShow();
    EXPECT_TRUE(mapi->isChecked());
    EXPECT_FALSE(web->isChecked());

    // Choosing web mail stores both flags, MAPI off and web on.
    web->trigger();
    EXPECT_EQ(Stored("Desktop", "MAPIMail"), "0");
    EXPECT_EQ(Stored("Desktop", "WEBMail"), "1");

    // With a mail hand-off on the desktop nothing is asked.
    QLPref::MailHandOffInstalled = [] { return true; };
    // With a hand-off reported as installed, MAPI is chosen without a prompt; any prompt here
    // would fail TearDown as unexpected.
    mapi->trigger();
    EXPECT_TRUE(Main::MAPIMail);
}

// --- the US Postal Services page, on a database -----------------------------------------------

class PreferencesUSPSTest : public dm_test::DataModuleTest {
protected:
    // The database fixture is set up first, then the data module, the main window and the window
    // opened on the US Postal Services page; TearDown takes them down in reverse order.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        main = std::make_unique<TqlMain>();
        w = std::make_unique<TqlPreferences>(main.get());
        w->SelectPage(TqlPreferences::PageUSPS);
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        main.reset();
        dm.reset();
        DataModuleTest::TearDown();
    }
    // Counts the Indicia rows whose first line is the text the tests type, as the edit stores it
    // in upper case.
    qint64 NewLines() { return Count("SELECT COUNT(*) FROM Indicia WHERE Line1 = 'NEW LINE'"); }

    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TqlMain> main;
    std::unique_ptr<TqlPreferences> w;
};

// Typing lower case shows upper case and enables Apply; applying posts the edit, leaving the table
// browsing with one matching row.
TEST_F(PreferencesUSPSTest, ApplyPostsTheIndiciaRow)
{
    EXPECT_FALSE(w->bApply->isEnabled());
    w->edIndiciaLines[0]->setFocus();
    w->edIndiciaLines[0]->selectAll();
    QTest::keyClicks(w->edIndiciaLines[0], "new line");
    EXPECT_EQ(w->edIndiciaLines[0]->text(), "NEW LINE");
    EXPECT_TRUE(w->bApply->isEnabled());
    w->bApplyClick();
    EXPECT_EQ(dm->Indicia.State(), db::dsBrowse);
    EXPECT_EQ(NewLines(), 1);
}

// Closing without applying cancels the edit: the table is browsing again and no matching row was
// stored.
TEST_F(PreferencesUSPSTest, ClosingDropsAnUnpostedEdit)
{
    w->edIndiciaLines[0]->setFocus();
    w->edIndiciaLines[0]->selectAll();
    QTest::keyClicks(w->edIndiciaLines[0], "new line");
    w->close();
    EXPECT_EQ(dm->Indicia.State(), db::dsBrowse);
    EXPECT_EQ(NewLines(), 0);
}

// Traced cases: 5 and 8 digits leave the label red, 6 and 9 turn it black.
TEST_F(PreferencesUSPSTest, BarcodeLabelsAreRedUntilTheTextFitsItsPicture)
{
    auto* label = w->findChild<QLabel*>("lbIMBMID");
    ASSERT_NE(label, nullptr);
    const std::pair<const char*, QColor> cases[] = {
        {"12345", Qt::red}, {"123456", Qt::black}, {"912345678", Qt::black}, {"91234567", Qt::red}};
    for (const auto& [text, colour] : cases) {
        w->edIMBMID->setText(text);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), colour) << text;
    }
    // The other two barcode edits start disabled.
    EXPECT_FALSE(w->edIMBSID->isEnabled());
    EXPECT_FALSE(w->edIMBBID->isEnabled());
}

}  // namespace
