// Print Forms: the path of the printer-type letter, its printer and option
// dialog set up for the window's form and freed as the dialog's run ends, the single return of "Print Forms for
// Selected Record...", the soft-font download of the PCL path and the return
// that is current again afterwards.
#include "entry/EntryFixture.h"
#include "forms/core/CoreGdiLayouts.h"
#include "foundation/QLDMod.h"
#include "platform/spool/Printers.h"
#include "printing/Dotprt.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"
#include "printing/RawLayouts.h"
#include "printing/VexaPrt.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Each test may change the global print settings, so SetUp saves the printer letter, report
// printers, offsets and the three font and zero flags, and TearDown puts them back. The spool sees
// just three printers: "Office", and two FILE: printers that write into the temporary directory,
// so the raw paths' output can be read back.
class PrintCommandTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // Stops the test before any file path is built from a directory that could not be created.
        ASSERT_TRUE(dir.isValid());
        // These values are saved before anything below changes them, and TearDown restores them in
        // reverse.
        savedLetter_ = Main::ConfigLGD;
        savedPrinters_ = Main::ReportPrinters;
        savedOffsets_ = Main::PrintOffsets;
        savedFonts_ = {Main::DownloadFonts, Main::AutoDownload, Main::SuppressZero};
        dotFile = dir.filePath(QStringLiteral("dot.prn"));
        laserFile = dir.filePath(QStringLiteral("laser.prn"));
        // The FILE: printers name the files the dot-matrix and laser tests read back: for example,
        // the laser test measures laserFile's size while its dialog is open.
        printers.printers = {{QStringLiteral("Office")}, {QStringLiteral("FILE:") + dotFile},
                             {QStringLiteral("FILE:") + laserFile}};
        printers.defaultName = QStringLiteral("Office");
        // Slot 1 (DotForm) holds the dot file and slot 5 (LaserForm) holds the laser file; the
        // rest, GDIForm at slot 3 among them, print on "Office". This matches the slots that the
        // vanished-printer test overwrites.
        Main::ReportPrinters = {QStringLiteral("Office"), QStringLiteral("FILE:") + dotFile, QStringLiteral("Office"),
                                QStringLiteral("Office"), QStringLiteral("Office"), QStringLiteral("FILE:") + laserFile};
        // The font download stays off unless a test turns it on; only the laser test does, and it
        // answers the font question itself.
        Main::DownloadFonts = false;
        // The shared description prints as 1099-MISC, with forms offsets from row 0 and
        // transmittal offsets from the row MiscGeometry names (30, going by the summary offsets
        // the tests expect). The driver dialog reads its instructions setting from the client
        // column SuppressInstructionsA.
        desc = entry_test::TestDesc();
        desc.printFormType = QStringLiteral("1099-MISC");
        desc.printOffsetRow = 0;
        desc.printGeometry = &CoreGdiLayouts::MiscGeometry();
        desc.printInstructionsColumn = QStringLiteral("SuppressInstructionsA");
    }

    void TearDown() override
    {
        // The window goes first, while the description, tables and printer list it refers to still
        // exist.
        window.reset();
        Main::ConfigLGD = savedLetter_;
        Main::ReportPrinters = savedPrinters_;
        Main::PrintOffsets = savedOffsets_;
        // Unpacks the saved tuple in the same order it was packed in SetUp.
        std::tie(Main::DownloadFonts, Main::AutoDownload, Main::SuppressZero) = savedFonts_;
        spool::ResetSelection();
        EntryTest::TearDown();
    }

    // A second call builds the new window before make_unique's assignment destroys the old one.
    // Tests that open a window on a local description reset it before that description leaves
    // scope.
    TEntryWindow& OpenWith(const entry::FormDesc& d)
    {
        window = std::make_unique<TEntryWindow>(d);
        return *window;
    }

    // Reads Counter from the returns table's current record. This relies on AddReturn leaving the
    // new return current. The value is what SingleRecord is compared against.
    int AddNumbered(const char* tin)
    {
        AddReturn(entry_test::GoodReturn(QLatin1String(tin)));
        return Returns().FieldByName(QStringLiteral("Counter")).AsInteger();
    }

    // Runs the command as the menu does: a refusal ends silently.
    void PrintForms(bool selectedOnly = false)
    {
        // Only EAbort is swallowed; any other exception leaves the helper and fails the test.
        try {
            if (selectedOnly)
                window->muMainFilePrintSelectedRecordClick();
            else
                window->muMainFilePrintFormsClick();
        } catch (const rtl::EAbort&) {
        }
    }

    QTemporaryDir dir;
    QString dotFile, laserFile;
    spool::FixedPrinters printers;
    // Declared after printers so it is built from an existing list and destroyed before it.
    spool::ScopedPrinters scopedPrinters{&printers};
    entry::FormDesc desc;

private:
    QString savedLetter_;
    std::array<QString, 6> savedPrinters_;
    decltype(Main::PrintOffsets) savedOffsets_;
    std::tuple<bool, bool, bool> savedFonts_;
};

// The selected-record command prints only the current return. The plain command that follows
// prints every return again.
TEST_F(PrintCommandTest, SelectedRecordPrintsOnlyThatReturnOnce)
{
    Main::ConfigLGD = QStringLiteral("D");
    OpenWith(desc);
    AddNumbered("111111111");
    const int second = AddNumbered("222222222");
    // The value -1 shows whether the dialog ever ran, since the command sets it to 0 or to a
    // counter.
    int singleRecord = -1;
    const auto step = [&singleRecord](QDialog* d) {
        singleRecord = static_cast<TDotMatrixDlg*>(d)->SingleRecord;
        // Rejecting the dialog ends the run without printing anything.
        return int(QDialog::Rejected);
    };
    prompter.Answer(ui::Yes, QStringLiteral("for the selected recipient only."));
    runner.Then(QStringLiteral("DotMatrixDlg"), step);
    PrintForms(true);
    // The second return is the current one after AddNumbered, so its counter becomes the dialog's
    // SingleRecord.
    EXPECT_EQ(singleRecord, second);
    // Once the dialog has run, SelectedCounter is back to 0, but the bookmark of the selected
    // return is still kept.
    EXPECT_EQ(window->SelectedCounter, 0);
    EXPECT_FALSE(window->SelectedBookmark.isEmpty());

    // The next plain command prints every return again.
    runner.Then(QStringLiteral("DotMatrixDlg"), step);
    PrintForms();
    // A plain command passes 0, which means every return, and it clears the bookmark left by the
    // selected run.
    EXPECT_EQ(singleRecord, 0);
    EXPECT_TRUE(window->SelectedBookmark.isEmpty());
    EXPECT_TRUE(runner.AllRun());
}

// A return marked void is refused with one message, before any dialog opens.
TEST_F(PrintCommandTest, SelectedRecordRefusesAVoidReturn)
{
    Main::ConfigLGD = QStringLiteral("G");
    OpenWith(desc);
    std::vector<std::pair<const char*, QVariant>> values = entry_test::GoodReturn();
    values.push_back({"Void", true});
    AddReturn(values);
    prompter.Answer(ui::Ok, QStringLiteral("has been marked \"VOID\""));
    PrintForms(true);
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_EQ(prompter.shown.size(), 1u);
}

// GenericPrinter and DotMatrixDlg are globals that exist only while the dialog runs. Both are null
// again once the command returns.
TEST_F(PrintCommandTest, DotMatrixPathOwnsItsPrinterWhileTheDialogShows)
{
    Main::ConfigLGD = QStringLiteral("D");
    Main::SuppressZero = true;
    OpenWith(desc);
    AddNumbered("111111111");
    bool checked = false;
    runner.Then(QStringLiteral("DotMatrixDlg"), [&](QDialog* d) {
        auto* dialog = static_cast<TDotMatrixDlg*>(d);
        EXPECT_EQ(DotMatrixDlg, dialog);
        EXPECT_NE(GenericPrinter, nullptr);
        if (GenericPrinter) {
            // Main::SuppressZero, set above, reaches the printer object.
            EXPECT_TRUE(GenericPrinter->SuppressZero);
            EXPECT_EQ(GenericPrinter->LeftMargin, 0);
        }
        EXPECT_TRUE(dialog->CanMarkPrinted);
        // The printer label shows ReportPrinters slot 1, the dot file.
        EXPECT_EQ(dialog->lbPrinter->text(), QStringLiteral("FILE:") + dotFile);
        EXPECT_EQ(dialog->lbServer->text(), QStringLiteral("LOCAL"));
        EXPECT_EQ(dialog->lbClientID->text(), entry_test::kClient);
        EXPECT_EQ(dialog->lbClientName->text(), QStringLiteral("ACME SUPPLY"));
        // The payer block of the dot-matrix forms.
        EXPECT_EQ(QLDMod::FilerAddress.Name1, QStringLiteral("ACME SUPPLY"));
        checked = true;
        return int(QDialog::Rejected);
    });
    PrintForms();
    EXPECT_TRUE(checked);
    EXPECT_EQ(GenericPrinter, nullptr);
    EXPECT_EQ(DotMatrixDlg, nullptr);
}

// A form whose dot-matrix stock holds the short payer block gets name,
// street and city line, whatever else the client has.
TEST_F(PrintCommandTest, DotMatrixPathFillsTheShortPayerBlockWhenTheFormAsks)
{
    Main::ConfigLGD = QStringLiteral("D");
    db::Table& client = dm->Client;
    client.Edit();
    client.FieldByName(QStringLiteral("Name2")).SetAsString(QStringLiteral("PAYROLL DEPT"));
    client.Post();
    entry::RawLayouts raw;
    raw.shortPayerOnDot = true;
    desc.rawLayouts = &raw;
    OpenWith(desc);
    AddNumbered("111111111");
    QStringList lines;
    runner.Then(QStringLiteral("DotMatrixDlg"), [&](QDialog*) {
        for (int n = 1; n <= 5; ++n)
            lines << QLDMod::FilerAddress.Line(n);
        return int(QDialog::Rejected);
    });
    PrintForms();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 2), QStringList({"ACME SUPPLY", "9 ELM ST"}));
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(lines.mid(3), QStringList({QString(), QString()}));
}

TEST_F(PrintCommandTest, LaserPathSendsPendingFontsOnlyWhenAccepted)
{
    Main::ConfigLGD = QStringLiteral("L");
    // The forms row 0 and transmittal row 30 values show up in the dialog as the CopyA and Summary
    // offsets.
    Main::PrintOffsets[Main::RowOffset][0] = 1.5;
    Main::PrintOffsets[Main::ColOffset][0] = -2;
    Main::PrintOffsets[Main::RowOffset][30] = 0.25;
    Main::PrintOffsets[Main::ColOffset][30] = 3;
    Main::DownloadFonts = true;
    Main::AutoDownload = false;
    OpenWith(desc);
    AddNumbered("111111111");
    qint64 sentBeforeDialog = -1;
    const auto step = [&](QDialog* d) {
        auto* dialog = static_cast<TLaserDlg*>(d);
        EXPECT_EQ(LaserDlg, dialog);
        EXPECT_NE(LaserPrinter, nullptr);
        EXPECT_FLOAT_EQ(dialog->CopyARowOffset, 1.5f);
        EXPECT_FLOAT_EQ(dialog->CopyAColOffset, -2);
        EXPECT_FLOAT_EQ(dialog->SummaryRowOffset, 0.25f);
        EXPECT_FLOAT_EQ(dialog->SummaryColOffset, 3);
        EXPECT_EQ(dialog->FormType, QStringLiteral("1099-MISC"));
        // Reads the file size while the dialog is open, so it shows whether the fonts were sent
        // before the dialog.
        sentBeforeDialog = QFileInfo(laserFile).size();
        return int(QDialog::Rejected);
    };

    // Answering No sends no fonts, so the file is empty or absent (size 0 or -1), and the download
    // stays pending.
    prompter.Answer(ui::No, QStringLiteral("VEXA fonts are about to be downloaded for this session."));
    runner.Then(QStringLiteral("LaserDlg"), step);
    PrintForms();
    EXPECT_TRUE(Main::DownloadFonts) << "asked again at the next PCL command";
    EXPECT_LE(sentBeforeDialog, 0);
    EXPECT_EQ(LaserPrinter, nullptr);
    EXPECT_EQ(LaserDlg, nullptr);

    // Answering Yes writes the fonts before the dialog opens and clears the pending flag.
    prompter.Answer(ui::Yes, QStringLiteral("VEXA fonts are about to be downloaded for this session."));
    runner.Then(QStringLiteral("LaserDlg"), step);
    PrintForms();
    EXPECT_FALSE(Main::DownloadFonts);
    EXPECT_GT(sentBeforeDialog, 0);
}

TEST_F(PrintCommandTest, DriverPathPassesTheInstructionsSettingOfItsForm)
{
    Main::ConfigLGD = QStringLiteral("G");
    Main::PrintOffsets[Main::GDIRowOffset][0] = 0.5;
    Main::PrintOffsets[Main::GDIColOffset][30] = -1;
    SetClientFlag("SuppressInstructionsA", true);
    entry::FormDesc withoutInstructions = desc;
    withoutInstructions.printInstructionsColumn.clear();
    withoutInstructions.printFormType = QStringLiteral("1099-INT");
    // The same client flag is on for both forms. Only the form whose description names the column
    // passes it on, so the second form gets false.
    for (const entry::FormDesc* d : {&desc, &withoutInstructions}) {
        SCOPED_TRACE(d->printFormType.toStdString());
        OpenWith(*d);
        AddNumbered("111111111");
        bool suppress = !d->printInstructionsColumn.isEmpty();
        // On the driver path the printer set-up dialog comes first; accepting it leads on to the
        // option dialog.
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(QStringLiteral("GDIDlg"), [&](QDialog* dlg) {
            auto* dialog = static_cast<TGDIDlg*>(dlg);
            EXPECT_EQ(GDIDlg, dialog);
            EXPECT_EQ(dialog->SuppressInstructions, suppress);
            EXPECT_EQ(dialog->FormType, d->printFormType);
            EXPECT_FLOAT_EQ(dialog->CopyARowOffset, 0.5f);
            EXPECT_FLOAT_EQ(dialog->SummaryColOffset, -1);
            EXPECT_EQ(dialog->lbPrinter->text(), QStringLiteral("Office"));
            return int(QDialog::Rejected);
        });
        PrintForms();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(GDIDlg, nullptr);
        window.reset();  // before its description goes
    }
}

// A form printed only through the driver opens the driver dialog on every printer type.
TEST_F(PrintCommandTest, ADriverOnlyFormOpensTheDriverDialogWhateverTheLetter)
{
    entry::FormDesc driverOnly = desc;
    driverOnly.printDriverOnly = true;
    // With printDriverOnly set, the dot and laser letters also open the set-up and driver dialogs
    // instead of their own.
    for (const char* letter : {"D", "L", "G"}) {
        SCOPED_TRACE(letter);
        Main::ConfigLGD = QLatin1String(letter);
        OpenWith(driverOnly);
        AddNumbered("111111111");
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(QStringLiteral("GDIDlg"), [](QDialog*) { return int(QDialog::Rejected); });
        PrintForms();
        EXPECT_TRUE(runner.AllRun());
        window.reset();
    }
}

// The dialog's offsets come from the forms' row and the transmittal's row the
// description names (the W-3 has row 29); a form without rows has none.
TEST_F(PrintCommandTest, OffsetsOfTheRowsTheDescriptionNames)
{
    Main::ConfigLGD = QStringLiteral("G");
    Main::PrintOffsets[Main::GDIRowOffset][26] = 0.5;
    Main::PrintOffsets[Main::GDIRowOffset][29] = -1;
    Main::PrintOffsets[Main::GDIRowOffset][30] = 2;
    struct Case {
        int formsRow;
        int transmittalRow;
        float forms;
        float transmittal;
    };
    // In the first case, row 26 holds 0.5 and row 29 holds -1; in the second, row 30 gives 2; with
    // -1 for both rows, both offsets are 0.
    const Case cases[] = {{26, 29, 0.5f, -1}, {26, 30, 0.5f, 2}, {-1, -1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transmittalRow);
        entry::PrintGeometry geometry = CoreGdiLayouts::MiscGeometry();
        geometry.transmittal.offsetRow = c.transmittalRow;
        entry::FormDesc d = desc;
        d.printOffsetRow = c.formsRow;
        d.printGeometry = &geometry;
        OpenWith(d);
        AddNumbered("111111111");
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(QStringLiteral("GDIDlg"), [&](QDialog* dlg) {
            auto* dialog = static_cast<TGDIDlg*>(dlg);
            EXPECT_FLOAT_EQ(dialog->CopyARowOffset, c.forms);
            EXPECT_FLOAT_EQ(dialog->SummaryRowOffset, c.transmittal);
            return int(QDialog::Rejected);
        });
        PrintForms();
        EXPECT_TRUE(runner.AllRun());
        window.reset();  // before its description goes
    }
}

// Cancelling the printer set-up ends the command: only that dialog ran, and no message appears.
TEST_F(PrintCommandTest, CancelledPrinterSetupOpensNoDialog)
{
    Main::ConfigLGD = QStringLiteral("G");
    OpenWith(desc);
    AddNumbered("111111111");
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    PrintForms();
    EXPECT_EQ(runner.ran.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PrintCommandTest, AVanishedFormsPrinterIsNamedAndTheDefaultOffered)
{
    struct Case {
        const char* letter;
        std::size_t slot;       // of Main::ReportPrinters: DotForm, GDIForm, LaserForm
        QString fallback;       // the default printer, one that opens on the path
        QStringList dialogs;
    };
    const Case cases[] = {
        {"D", 1, QStringLiteral("FILE:") + dotFile, {QStringLiteral("DotMatrixDlg")}},
        {"L", 5, QStringLiteral("FILE:") + laserFile, {QStringLiteral("LaserDlg")}},
        {"G", 3, QStringLiteral("Office"), {QStringLiteral("TTopMostPrinterSetupDialog"), QStringLiteral("GDIDlg")}},
    };
    OpenWith(desc);
    AddNumbered("111111111");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        Main::ConfigLGD = QLatin1String(c.letter);
        // "Gone" is not among the spool's printers, so the path must ask about the default.
        Main::ReportPrinters[c.slot] = QStringLiteral("Gone");
        // The default differs per case, so the fallback opens on that path: a FILE: printer for
        // the raw paths, "Office" for the driver.
        printers.defaultName = c.fallback;
        const QString question =
            QStringLiteral("The printer \"Gone\" is not available.\r\n\r\nPrint on \"%1\" instead?").arg(c.fallback);

        // No: the command ends there, with no error of the print system.
        prompter.shown.clear();
        // Clears the previous case's records so the counts below cover this case only.
        runner.ran.clear();
        prompter.Answer(ui::No, question);
        PrintForms();
        EXPECT_TRUE(runner.ran.empty());
        // Exactly one prompt, the question itself. No error message follows the refusal.
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Confirmation);

        // Yes: the path's dialog opens on the default printer.
        QString shown;
        prompter.Answer(ui::Yes, question);
        for (const QString& name : c.dialogs)
            runner.Then(name, [&shown](QDialog* d) {
                auto* label = d->findChild<QLabel*>(QStringLiteral("lbPrinter"));
                if (!label)  // the printer set-up goes on to the option dialog
                    return int(QDialog::Accepted);
                shown = label->text();
                return int(QDialog::Rejected);
            });
        PrintForms();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(shown, c.fallback);
        EXPECT_EQ(prompter.shown.size(), 2u) << "the question only";
        EXPECT_TRUE(prompter.unexpected.empty());
    }
}

// With no system printer, the driver path offers only the PDF printer, whether the stored name is
// empty or already that printer.
TEST_F(PrintCommandTest, WithoutASystemPrinterFormsGoToThePdfPrinter)
{
    printers.printers.clear();
    printers.defaultName.clear();
    Main::ConfigLGD = QStringLiteral("G");
    OpenWith(desc);
    AddNumbered("111111111");
    // Nothing stored yet, and what the settings hold on such a machine.
    for (const QString& stored : {QString(), QStringLiteral("ZIROROV")}) {
        SCOPED_TRACE(stored.toStdString());
        Main::ReportPrinters[3] = stored;
        QString shown;
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog* d) {
            auto* names = d->findChild<QComboBox*>(QStringLiteral("cbPrinter"));
            EXPECT_EQ(names->count(), 1);
            EXPECT_EQ(names->currentText(), QStringLiteral("ZIROROV"));
            return int(QDialog::Accepted);
        });
        runner.Then(QStringLiteral("GDIDlg"), [&shown](QDialog* d) {
            shown = static_cast<TGDIDlg*>(d)->lbPrinter->text();
            return int(QDialog::Rejected);
        });
        PrintForms();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(shown, QStringLiteral("ZIROROV"));
        // The streamed message is evaluated only when the check fails, that is, when there is a
        // first prompt to show.
        EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text.toStdString();
    }

    // The raw paths cannot print on it: they say so instead of failing to open a queue.
    Main::ReportPrinters.fill(QStringLiteral("ZIROROV"));
    for (const char* letter : {"D", "L"}) {
        SCOPED_TRACE(letter);
        Main::ConfigLGD = QLatin1String(letter);
        prompter.shown.clear();
        // Counts the dialogs run so far, so the check below sees that none was added.
        const std::size_t dialogs = runner.ran.size();
        prompter.Answer(ui::Ok, QStringLiteral("The printer \"ZIROROV\" writes PDF files and cannot print "));
        PrintForms();
        EXPECT_EQ(runner.ran.size(), dialogs) << "no option dialog";
        ASSERT_EQ(prompter.shown.size(), 1u);
        // The refusal is a plain message, not a print-system error with "(Error " in it.
        EXPECT_FALSE(prompter.shown[0].text.contains(QStringLiteral("(Error ")));
        EXPECT_EQ(GenericPrinter, nullptr);
        EXPECT_EQ(LaserPrinter, nullptr);
    }
    EXPECT_TRUE(prompter.unexpected.empty());
}

// The command restores the return that was current before it, even if the dialog moved the table.
TEST_F(PrintCommandTest, TheReturnCurrentBeforeIsCurrentAfter)
{
    Main::ConfigLGD = QStringLiteral("D");
    OpenWith(desc);
    const int first = AddNumbered("111111111");
    AddNumbered("222222222");
    Returns().First();
    ASSERT_EQ(Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), first);
    runner.Then(QStringLiteral("DotMatrixDlg"), [this](QDialog*) {
        Returns().Last();
        return int(QDialog::Rejected);
    });
    PrintForms();
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), first);

    // A return deleted meanwhile: the table is read again and the command ends.
    runner.Then(QStringLiteral("DotMatrixDlg"), [this](QDialog*) {
        Returns().Delete();
        return int(QDialog::Rejected);
    });
    // Called directly, not through PrintForms, so the EAbort thrown after the table is read again
    // reaches the check.
    EXPECT_THROW(window->muMainFilePrintFormsClick(), rtl::EAbort);
    EXPECT_EQ(Returns().RecordCount(), 1);
}

// An unknown printer letter opens no dialog and shows no message.
TEST_F(PrintCommandTest, AnotherPrinterLetterPrintsNothing)
{
    Main::ConfigLGD = QStringLiteral("X");
    OpenWith(desc);
    AddNumbered("111111111");
    PrintForms();
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PrintCommandTest, MenuItemsRunTheCommands)
{
    Main::ConfigLGD = QStringLiteral("D");
    // Menu items are found by object name; RunMenu runs the item the same way a menu click would.
    desc.menus = {{QStringLiteral("muMainFile"), QStringLiteral("&File"), {}, 0},
                  {QStringLiteral("muMainFilePrintForms"), QStringLiteral("Print Forms..."), QStringLiteral("Ctrl+F")},
                  {QStringLiteral("muMainFilePrintSelectedRecord"),
                   QStringLiteral("Print Forms for Selected Record..."), QStringLiteral("Ctrl+Alt+F")}};
    OpenWith(desc);
    const int counter = AddNumbered("111111111");
    int singleRecord = -1;
    const auto step = [&singleRecord](QDialog* d) {
        singleRecord = static_cast<TDotMatrixDlg*>(d)->SingleRecord;
        return int(QDialog::Rejected);
    };
    runner.Then(QStringLiteral("DotMatrixDlg"), step);
    window->RunMenu(QStringLiteral("muMainFilePrintForms"));
    EXPECT_EQ(singleRecord, 0);
    // No text is given, so this Yes answers the selected-record question.
    prompter.Answer(ui::Yes);
    runner.Then(QStringLiteral("DotMatrixDlg"), step);
    window->RunMenu(QStringLiteral("muMainFilePrintSelectedRecord"));
    EXPECT_EQ(singleRecord, counter);
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
