// The export-options dialog: moving columns between the lists, their order,
// the buttons that apply, the lists the settings keep, the output file chosen
// in the save dialog and what Begin does with it.
#include "common/ListItems.h"
#include "framework/importexport/ExportWriter.h"
#include "framework/importexport/uExportOptions.h"
#include "platform/rtl/Exception.h"
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets a new export-options dialog on screen. User settings go to a file in a temporary
// folder, and an empty export folder is made there. A scripted prompter and modal runner stand in
// for message boxes and modal dialogs, so nothing waits for a person.
class ExportOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path below is inside the temporary folder, so nothing after this can work if the
        // folder could not be made.
        ASSERT_TRUE(dir.isValid());
        // SaveLists and the settings::AppKey reads in the tests then touch only this file.
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        // BeginRunsTheExportAndCloses expects the save dialog to offer exactly this folder, so the
        // folder has to exist on disk.
        Main::ExportFolder = dir.filePath(QStringLiteral("EXPORT"));
        QDir().mkpath(Main::ExportFolder);
        // dlg is a QPointer, so it turns null if the dialog is deleted.
        // CancellingTheSaveDialogKeepsTheOptionsOpen relies on that to see whether the dialog
        // survived.
        dlg = new TfmExportOptions;
        // Shown so that isVisible has meaning and the drag cases can take row rectangles from the
        // list's viewport.
        dlg->show();
    }
    void TearDown() override
    {
        // Deleting through data() does nothing when the pointer is already null, as it is after
        // Design deleted the dialog itself.
        delete dlg.data();
        // An empty file name undoes the redirection made in SetUp.
        settings::UseUserRegistryFile(QString());
        // The prompter and runner record every prompt or modal dialog that no step was scripted
        // for. These checks fail the test if one appeared, or if a scripted step was never used.
        EXPECT_TRUE(prompter.unexpected.empty());
        EXPECT_TRUE(runner.unexpected.empty());
        EXPECT_TRUE(runner.AllRun());
    }

    // The lists as a caller sets them up: the available ones sorted, the
    // selected ones in export order.
    void Fill(const QStringList& available, const QStringList& selected)
    {
        // The available names are added one by one, and the list sorts them itself (see
        // AvailableColumnsStayInAlphabeticalOrder).
        for (const QString& name : available)
            dlg->AddAvailableField(name);
        for (const QString& name : selected)
            dlg->AddSelectedField(name);
        // Runs last, so the enabled state of the buttons matches the lists just filled.
        dlg->SetButtons();
    }

    // The save dialog's answer: a name in the export folder and the filter chosen.
    void Choose(const QString& name, int filter)
    {
        // Queues the answer for the next modal dialog named TTopMostSaveDialog. It notes the
        // folder and file the dialog offered, then picks a filter and a file name in the export
        // folder, and accepts.
        runner.Then(QStringLiteral("TTopMostSaveDialog"), [this, name, filter](QDialog* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            offeredFolder = files->directory().absolutePath();
            offeredName = files->selectedFiles().value(0);
            // filter counts from 1, so filter 2 picks nameFilters()[1].
            files->selectNameFilter(files->nameFilters().value(filter - 1));
            files->selectFile(QDir(Main::ExportFolder).filePath(name));
            return int(QDialog::Accepted);
        });
    }

    // Deferred deletions run: a dialog that closed is gone afterwards.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    ui::ScriptedPrompter prompter;
    ui::ScriptedModalRunner runner;
    QPointer<TfmExportOptions> dlg;
    // Written by the step that Choose queues, and read by the test after the click returns.
    QString offeredFolder, offeredName;
};

TEST_F(ExportOptionsTest, Design)
{
    // The dialog enters itself in the global fmExportOptions while it lives. The last check shows
    // that deleting it clears the global again.
    EXPECT_EQ(fmExportOptions, dlg.data());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Export options..."));
    dlg->SetExportTitle(QStringLiteral("Client (Filer)"));
    // SetExportTitle replaces the default caption: "Client (Filer)" becomes "Client (Filer) Export
    // Options".
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Client (Filer) Export Options"));
    EXPECT_EQ(dlg->OKBtn->text(), QStringLiteral("&Begin"));
    // Each tool tip holds two parts separated by a bar, and either part can be empty.
    EXPECT_EQ(dlg->OKBtn->toolTip(), QStringLiteral("Select output file and begin exporting|"));
    EXPECT_EQ(dlg->IncludeBtn->toolTip(), QStringLiteral("|Move to selected"));
    EXPECT_EQ(dlg->ExcAllBtn->toolTip(), QStringLiteral("|Remove all from selected"));
    EXPECT_EQ(dlg->bRefresh->toolTip(), QStringLiteral("Reset defaults | Reset available and selected default fields"));
    EXPECT_FALSE(dlg->IncludeVoids->isChecked());
    EXPECT_EQ(dlg->IncludeVoids->text(), QStringLiteral("Include &Voids"));
    EXPECT_TRUE(dlg->IncludeHeader->isChecked());
    EXPECT_EQ(dlg->IncludeHeader->text(), QStringLiteral("&Include descriptive header record"));
    EXPECT_EQ(dlg->SaveDialog1.Title, QStringLiteral("Save Output As"));
    // Focus starts on Cancel, not on Begin.
    EXPECT_EQ(dlg->focusWidget(), dlg->CancelBtn);
    // Deleted here, so the delete in TearDown finds a null pointer.
    delete dlg.data();
    EXPECT_EQ(fmExportOptions, nullptr);
}

// One row of ListHandling: the starting lists, the rows picked in each list, the action, and the
// lists and current row expected afterwards.
struct ListCase {
    const char* name;
    QStringList available, selected;
    std::vector<int> pickAvailable, pickSelected;  // rows selected before the step; the first picked
                                                   // row of the selected list is its current one
    std::function<void(TfmExportOptions&)> step;
    QStringList wantAvailable, wantSelected;
    // -1 leaves the current row unchecked.
    int wantCurrent;  // the current row of the selected list afterwards
};

// The middle of a row, in the coordinates of the list's viewport.
QPoint RowCentre(const QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

// A drag inside the selected list: row from becomes current, the drag starts, and the drop lands
// at the centre of row onto.
void Drag(TfmExportOptions& d, int from, int onto)
{
    d.DstList->setCurrentRow(from);
    d.DstListStartDrag();
    d.DstListDragDrop(d.DstList, RowCentre(d.DstList, onto));
}

// The include cases show picked rows added to the end of the selected list in reverse order: A, B
// and C picked with X already there give X, C, B, A. Excluded names go back into the sorted
// available list. In the drag cases the dragged name takes the row it is dropped on: X dropped on
// Z's row gives Y, X, Z.
TEST_F(ExportOptionsTest, ListHandling)
{
    const QStringList abcd = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    const QStringList xyz = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    const std::vector<ListCase> cases = {
        {"include several arrive last first", abcd, {QStringLiteral("X")}, {0, 1, 2}, {},
         [](TfmExportOptions& d) { d.IncludeBtnClick(); }, {QStringLiteral("D")},
         {QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}, -1},
        {"double click includes too", abcd, {}, {1}, {},
         [](TfmExportOptions& d) { emit d.SrcList->itemDoubleClicked(d.SrcList->item(1)); },
         {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}, {QStringLiteral("B")}, -1},
        {"exclude goes back in alphabetical order", {QStringLiteral("B")}, xyz, {}, {0, 2},
         [](TfmExportOptions& d) { d.ExcludeBtnClick(); },
         {QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("Z")}, {QStringLiteral("Y")}, 0},
        {"move all keeps the order", {QStringLiteral("B"), QStringLiteral("A")}, {QStringLiteral("X")}, {}, {},
         [](TfmExportOptions& d) { d.IncAllBtnClick(); }, {},
         {QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("B")}, 0},
        {"remove all sorts them back", {QStringLiteral("B")}, xyz, {}, {},
         [](TfmExportOptions& d) { d.ExcAllBtnClick(); }, {QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("Y"),
                                                           QStringLiteral("Z")},
         {}, -1},
        {"up", {}, xyz, {}, {2}, [](TfmExportOptions& d) { d.UpBtnClick(); },
         {}, {QStringLiteral("X"), QStringLiteral("Z"), QStringLiteral("Y")}, 1},
        {"up at the top", {}, xyz, {}, {0}, [](TfmExportOptions& d) { d.UpBtnClick(); }, {}, xyz, 0},
        {"down", {}, xyz, {}, {0}, [](TfmExportOptions& d) { d.DownBtnClick(); },
         {}, {QStringLiteral("Y"), QStringLiteral("X"), QStringLiteral("Z")}, 1},
        {"down at the bottom", {}, xyz, {}, {2}, [](TfmExportOptions& d) { d.DownBtnClick(); }, {}, xyz, 2},
        {"drag the first onto the third: second", {}, xyz, {}, {}, [](TfmExportOptions& d) { Drag(d, 0, 2); },
         {}, {QStringLiteral("Y"), QStringLiteral("X"), QStringLiteral("Z")}, 1},
        {"drag the third onto the first: first", {}, xyz, {}, {}, [](TfmExportOptions& d) { Drag(d, 2, 0); },
         {}, {QStringLiteral("Z"), QStringLiteral("X"), QStringLiteral("Y")}, 0},
        {"drop on itself", {}, xyz, {}, {}, [](TfmExportOptions& d) { Drag(d, 1, 1); }, {}, xyz, 1},
        {"drop on empty space", {}, xyz, {}, {}, [](TfmExportOptions& d) {
             // The point is two pixels above the bottom of the viewport, below the third row, so
             // it hits no item and the order stays.
             d.DstList->setCurrentRow(0);
             d.DstListStartDrag();
             d.DstListDragDrop(d.DstList, QPoint(5, d.DstList->viewport()->height() - 2));
         }, {}, xyz, 0},
        {"drop from another list", {}, xyz, {}, {}, [](TfmExportOptions& d) {
             // The drop reports SrcList as its source, so it is refused even though the point is
             // on row 2.
             d.DstList->setCurrentRow(0);
             d.DstListStartDrag();
             d.DstListDragDrop(d.SrcList, RowCentre(d.DstList, 2));
         }, {}, xyz, 0},
    };
    // Both lists are cleared before each case, so no case sees what an earlier one left.
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        dlg->SrcList->clear();
        dlg->DstList->clear();
        Fill(c.available, c.selected);
        for (int row : c.pickAvailable)
            dlg->SrcList->item(row)->setSelected(true);
        // The current row is set before the rows are marked selected, so the setSelected calls
        // below leave every picked row selected, whatever setCurrentRow did to the selection.
        if (!c.pickSelected.empty())
            dlg->DstList->setCurrentRow(c.pickSelected.front());
        for (int row : c.pickSelected)
            dlg->DstList->item(row)->setSelected(true);
        c.step(*dlg);
        EXPECT_EQ(testsupport::ListItems(dlg->SrcList), c.wantAvailable);
        EXPECT_EQ(testsupport::ListItems(dlg->DstList), c.wantSelected);
        if (c.wantCurrent >= 0) {
            EXPECT_EQ(dlg->DstList->currentRow(), c.wantCurrent);
            // After a move the current row is also a selected one, so a second press acts on the
            // same item.
            EXPECT_TRUE(dlg->DstList->currentItem()->isSelected());
        }
    }
}

// The available list sorts without regard to case: "TaxYear" comes before "TIN" because "taxyear"
// is less than "tin" at the second letter, 'a' before 'i'.
TEST_F(ExportOptionsTest, AvailableColumnsStayInAlphabeticalOrder)
{
    dlg->SetAvailableFields(QStringLiteral("TIN,TaxYear,Id,Zip"));
    EXPECT_EQ(testsupport::ListItems(dlg->SrcList), (QStringList{QStringLiteral("Id"), QStringLiteral("TaxYear"), QStringLiteral("TIN"),
                                                QStringLiteral("Zip")}))
        << "as a sorted list box: without regard to case";
    dlg->SetSelectedFields(QStringLiteral("Zip,City"));
    EXPECT_EQ(testsupport::ListItems(dlg->DstList), (QStringList{QStringLiteral("Zip"), QStringLiteral("City")})) << "kept as given";
}

// A drop is taken only when its source is the selected list itself; another list or a null source
// is refused.
TEST_F(ExportOptionsTest, OnlyTheSelectedListTakesADrop)
{
    EXPECT_TRUE(dlg->DstListDragOver(dlg->DstList));
    EXPECT_FALSE(dlg->DstListDragOver(dlg->SrcList));
    EXPECT_FALSE(dlg->DstListDragOver(nullptr));
}

// Begin, Exclude and Remove all need at least one selected name. Include and Move all need an
// available one. Up is disabled on the first row and Down on the last; with no current row both
// are disabled.
TEST_F(ExportOptionsTest, Buttons)
{
    struct Case {
        const char* name;
        int available;
        int selected;
        int current;
        bool begin, include, up, down;  // Exclude and Remove all follow Begin, Move all follows Include
    };
    const Case cases[] = {
        {"nothing selected", 2, 0, -1, false, true, false, false},
        {"nothing available", 0, 3, 1, true, false, true, true},
        {"first selected", 1, 3, 0, true, true, false, true},
        {"last selected", 1, 3, 2, true, true, true, false},
        {"a single column", 1, 1, 0, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg->SrcList->clear();
        dlg->DstList->clear();
        for (int i = 0; i < c.available; ++i)
            dlg->AddAvailableField(QStringLiteral("A%1").arg(i));
        for (int i = 0; i < c.selected; ++i)
            dlg->AddSelectedField(QStringLiteral("S%1").arg(i));
        // Row -1 clears the current row, as in the case with nothing selected.
        dlg->DstList->setCurrentRow(c.current);
        dlg->SetButtons();
        EXPECT_EQ(dlg->OKBtn->isEnabled(), c.begin);
        EXPECT_EQ(dlg->ExcludeBtn->isEnabled(), c.begin);
        EXPECT_EQ(dlg->ExcAllBtn->isEnabled(), c.begin);
        EXPECT_EQ(dlg->IncludeBtn->isEnabled(), c.include);
        EXPECT_EQ(dlg->IncAllBtn->isEnabled(), c.include);
        EXPECT_EQ(dlg->UpBtn->isEnabled(), c.up);
        EXPECT_EQ(dlg->DownBtn->isEnabled(), c.down);
    }
}

// SaveDefaults takes a copy of the caller's lists. After that both lists are replaced, the header
// box is unticked and Fax is excluded. bRefreshClick must restore the copy: Id and Fax sorted as
// Fax, Id, and Name1, City in their given order. It also ticks the header box again and enables
// Begin.
TEST_F(ExportOptionsTest, ResetDefaultsBringsBackTheCallersLists)
{
    Fill({QStringLiteral("Id"), QStringLiteral("Fax")}, {QStringLiteral("Name1"), QStringLiteral("City")});
    dlg->SaveDefaults();
    dlg->SetSelectedFields(QStringLiteral("Fax,City"));
    dlg->SetAvailableFields(QStringLiteral("Id,Name1"));
    dlg->IncludeHeader->setChecked(false);
    dlg->DstList->setCurrentRow(0);
    dlg->ExcludeBtnClick();
    dlg->bRefreshClick();
    EXPECT_EQ(testsupport::ListItems(dlg->SrcList), (QStringList{QStringLiteral("Fax"), QStringLiteral("Id")}));
    EXPECT_EQ(testsupport::ListItems(dlg->DstList), (QStringList{QStringLiteral("Name1"), QStringLiteral("City")}));
    EXPECT_TRUE(dlg->IncludeHeader->isChecked());
    EXPECT_TRUE(dlg->OKBtn->isEnabled());
}

// SaveLists writes each list as comma text. A name that holds a comma or quotes is put in quotes,
// with its inner quotes doubled: Odd, "name" is stored as "Odd, ""name""".
TEST_F(ExportOptionsTest, ListsKeptInTheSettings)
{
    Fill({QStringLiteral("Id")}, {QStringLiteral("Name1"), QStringLiteral("Odd, \"name\""), QStringLiteral("Zip")});
    uExportOptions::SaveLists(*dlg, QStringLiteral("1099-MISC"));
    const settings::AppKey key;
    EXPECT_EQ(key.ReadString(QStringLiteral("Export\\RE2014\\1099-MISC"), QStringLiteral("DstList")),
              QStringLiteral("Name1,\"Odd, \"\"name\"\"\",Zip"));
    EXPECT_EQ(key.ReadString(QStringLiteral("Export\\RE2014\\1099-MISC"), QStringLiteral("SrcList")), QStringLiteral("Id"));
    // Reload reads the file again, so the values checked above were written to disk and not only
    // held in memory.
    ASSERT_TRUE(settings::UserRegistry().Reload()) << "they reached the file";

    // The second dialog starts with its own default name. ApplySavedLists replaces both of its
    // lists with the saved ones.
    TfmExportOptions other;
    other.AddSelectedField(QStringLiteral("Default"));
    uExportOptions::ApplySavedLists(other, QStringLiteral("1099-MISC"));
    EXPECT_EQ(testsupport::ListItems(other.DstList), testsupport::ListItems(dlg->DstList));
    EXPECT_EQ(testsupport::ListItems(other.SrcList), testsupport::ListItems(dlg->SrcList));

    struct Kept {
        const char* text;
        QStringList want;
    };
    // "?" with or without spaces leaves the list as it was. So does a comma text with an unclosed
    // quote. An empty text empties the list, "\"\"" gives one empty name, and "B,A" replaces the
    // list in the order given.
    const Kept kept[] = {
        {"?", {QStringLiteral("Default")}},
        {" ? ", {QStringLiteral("Default")}},
        {"A,\"B", {QStringLiteral("Default")}},  // no comma text: the list stays
        {"", {}},
        {"\"\"", {QString()}},
        {"B,A", {QStringLiteral("B"), QStringLiteral("A")}},
    };
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.text);
        other.DstList->clear();
        other.AddSelectedField(QStringLiteral("Default"));
        other.SetSelectedFields(QString::fromLatin1(k.text));
        EXPECT_EQ(testsupport::ListItems(other.DstList), k.want);
    }
}

// A plain file named blocker stands where the settings folder would have to be made, so the lists
// cannot be saved. Both keys then read "?", which SetSelectedFields treats as not set (see the
// kept cases in ListsKeptInTheSettings).
TEST_F(ExportOptionsTest, ListsThatCannotBeKeptBecomeNotSet)
{
    Fill({QStringLiteral("Id")}, {QStringLiteral("Name1")});
    // A settings file below a file: the folder cannot be made, the file not written.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings::UseUserRegistryFile(dir.filePath(QStringLiteral("blocker/registry.ini")));
    uExportOptions::SaveLists(*dlg, QStringLiteral("Client"));
    const settings::AppKey key;
    EXPECT_EQ(key.ReadString(QStringLiteral("Export\\RE2014\\Client"), QStringLiteral("DstList")), QStringLiteral("?"));
    EXPECT_EQ(key.ReadString(QStringLiteral("Export\\RE2014\\Client"), QStringLiteral("SrcList")), QStringLiteral("?"));
}

// WithExtension adds the extension of the chosen filter only when the name has none. Filter 1
// gives .csv, and filters 2 and 0 give .txt. The dot in the folder name v1.2 does not count as an
// extension. An existing .dat, .csv or .txt is kept whatever the filter.
TEST_F(ExportOptionsTest, ExtensionOfTheChosenFilter)
{
    struct Case {
        const char* name;
        int filter;
        const char* want;
    };
    const Case cases[] = {
        {"/e/RE2014 Client Master", 1, "/e/RE2014 Client Master.csv"},
        {"/e/RE2014 Client Master", 2, "/e/RE2014 Client Master.txt"},
        {"/e/RE2014 Client Master", 0, "/e/RE2014 Client Master.txt"},
        {"/e/clients.dat", 1, "/e/clients.dat"},
        {"/e/v1.2/clients", 1, "/e/v1.2/clients.csv"},
        {"/e/out.csv", 2, "/e/out.csv"},
        {"/e/out.txt", 1, "/e/out.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uExportOptions::WithExtension(QString::fromLatin1(c.name), c.filter), QString::fromLatin1(c.want))
            << c.name << " " << c.filter;
}

TEST_F(ExportOptionsTest, BeginRunsTheExportAndCloses)
{
    Fill({QStringLiteral("Id")}, {QStringLiteral("Name1"), QStringLiteral("City")});
    // SetFileName gives the name the save dialog offers; the check on offeredName below looks for
    // it.
    dlg->SetFileName(QStringLiteral("RE2014 Client Master"));
    dlg->IncludeHeader->setChecked(false);
    QString exportedTo;
    QStringList exportedFields;
    bool header = true, busy = false, buttonsOff = false;
    // The callback copies its arguments and the dialog's state at the moment of the call, because
    // the cursor and buttons are restored by the time the click returns.
    dlg->SetExportProc([&](TfmExportOptions& options, const QString& fileName, const QStringList& fields, bool h) {
        exportedTo = fileName;
        exportedFields = fields;
        header = h;
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        buttonsOff = !options.OKBtn->isEnabled() && !options.CancelBtn->isEnabled();
    });
    // The name "clients" with filter 2 must reach the export as clients.txt in the export folder.
    Choose(QStringLiteral("clients"), 2);
    // Scripts the OK answer for the completion box that the export shows afterwards.
    prompter.Answer(ui::Ok, ExportWriter::kOutputWritten);
    dlg->OKBtn->click();
    EXPECT_EQ(offeredFolder, QDir(Main::ExportFolder).absolutePath());
    // Only the end of the name is compared, because selectedFiles() returns a full path.
    EXPECT_TRUE(offeredName.endsWith(QStringLiteral("/RE2014 Client Master"))) << offeredName.toStdString();
    const QString want = QDir(Main::ExportFolder).filePath(QStringLiteral("clients.txt"));
    EXPECT_EQ(exportedTo, want);
    EXPECT_EQ(exportedFields, (QStringList{QStringLiteral("Name1"), QStringLiteral("City")}));
    EXPECT_FALSE(header);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(buttonsOff);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, ExportWriter::kExportComplete);
    // The completion text is kOutputWritten followed by the full path of the written file.
    EXPECT_EQ(prompter.shown[0].text, ExportWriter::kOutputWritten + want);
    EXPECT_FALSE(dlg->isVisible());
}

// Rejecting the save dialog must neither run the export nor close the options. Settle runs
// deferred deletions, so a deleteLater on the dialog would have nulled dlg before the check.
TEST_F(ExportOptionsTest, CancellingTheSaveDialogKeepsTheOptionsOpen)
{
    Fill({}, {QStringLiteral("Name1")});
    int runs = 0;
    dlg->SetExportProc([&](TfmExportOptions&, const QString&, const QStringList&, bool) { ++runs; });
    runner.Then(QStringLiteral("TTopMostSaveDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    dlg->OKBtn->click();
    Settle();
    ASSERT_FALSE(dlg.isNull());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(runs, 0);
}

// An exception thrown by the export proc appears as one error prompt, with no completion box. The
// wait cursor is still restored and the dialog still closes.
TEST_F(ExportOptionsTest, AFailedExportClosesWithoutTheCompletionBox)
{
    Fill({}, {QStringLiteral("Name1")});
    dlg->SetExportProc([](TfmExportOptions&, const QString&, const QStringList&, bool) {
        throw rtl::Exception(QStringLiteral("Field 'Gone' not found"));
    });
    Choose(QStringLiteral("clients.csv"), 1);
    prompter.Answer(ui::Ok, QStringLiteral("Field 'Gone' not found"));
    dlg->OKBtn->click();
    ASSERT_EQ(prompter.shown.size(), 1u) << "the error, and no completion box";
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(dlg->isVisible());
}

}  // namespace
