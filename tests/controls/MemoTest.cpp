/*
 * Drives the notes editor dialog from start to finish against a fake one-field row. TMemoDialog is
 * given the row, field name, help context, read-only flag and caption, and Execute opens the modal
 * TMemodg, whose memo, buttons and font-size box each test scripts through
 * ui::ScriptedModalRunner. Confirmations go to ui::ScriptedPrompter, which gives the queued
 * answers and records each prompt in shown. Each test points the settings at a registry file in
 * its own temporary folder, so a font choice saved by one run is read back by the next run in the
 * same test.
 */
#include "framework/dialogs/MemoDialog.h"
#include "framework/dialogs/Memodlg.h"
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// One row with a Notes field, the way the data layer hands it to the editor.
class Row : public TMemoDataSet {
public:
    // Row models browse and edit: Edit copies stored into buffer, reads come from stored in browse
    // and from buffer otherwise, and writes go only to buffer. Cancel returns to browse without
    // copying, and Post copies buffer into stored. The counters show how often the dialog called
    // Edit and Cancel.
    TDataSetState state = dsBrowse;
    QString stored = QStringLiteral("first line");
    QString buffer;
    int edits = 0, cancels = 0;

    TDataSetState State() const override { return state; }
    void Edit() override
    {
        ++edits;
        buffer = stored;
        state = dsEdit;
    }
    void Cancel() override
    {
        ++cancels;
        state = dsBrowse;
    }
    // The field name is ignored because the row has one field.
    QString FieldText(const QString&) const override { return state == dsBrowse ? stored : buffer; }
    void SetFieldText(const QString&, const QString& text) override { buffer = text; }
    // Post is not an override; only the tests call it, acting as the caller that commits.
    void Post()
    {
        stored = buffer;
        state = dsBrowse;
    }
};

class NotesEditor : public ::testing::Test {
protected:
    // An empty path in TearDown switches the settings back, so the font values saved here do not
    // reach other tests.
    void SetUp() override { settings::UseUserRegistryFile(dir_.filePath(QStringLiteral("registry.ini"))); }
    void TearDown() override { settings::UseUserRegistryFile(QString()); }

    // Each call builds a new dialog from the fixture's fields, so a test can change readOnly, help
    // or caption between runs. The step runs once the Memodg dialog is up and returns its result
    // code, and Run returns what Execute reports.
    bool Run(std::function<int(TMemodg*)> step)
    {
        ui::ScriptedModalRunner runner;
        // The cast relies on the dialog shown under this name being a TMemodg.
        runner.Then(QStringLiteral("Memodg"), [&](QDialog* d) { return step(static_cast<TMemodg*>(d)); });
        TMemoDialog dialog;
        dialog.DataSet = &row;
        dialog.NoteField = QStringLiteral("Notes");
        dialog.HelpContext = help;
        dialog.ReadOnly = readOnly;
        dialog.Caption = caption;
        const bool ok = dialog.Execute();
        EXPECT_TRUE(runner.AllRun());
        return ok;
    }

    QTemporaryDir dir_;
    Row row;
    int help = 137;
    bool readOnly = false;
    QString caption;
    ui::ScriptedPrompter prompter;
};

// Clicking OK closes the dialog and sets its result, which is handed back to the runner.
int ClickOk(TMemodg* d)
{
    d->bOkay->click();
    return d->result();
}

}  // namespace

TEST_F(NotesEditor, TypingAndOkLeavesTheRowInEdit)
{
    const bool ok = Run([](TMemodg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Notes"));
        EXPECT_EQ(d->Memo->toPlainText(), QStringLiteral("first line"));
        EXPECT_FALSE(d->bReset->isEnabled());
        EXPECT_TRUE(d->bHelp->isEnabled());
        d->Memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(d->Memo, QStringLiteral(" and more"));
        EXPECT_TRUE(d->bReset->isEnabled());
        // Nothing follows the "|", so the tooltip has an empty long part.
        EXPECT_EQ(d->bReset->toolTip(), QStringLiteral("Reset changes...|"));
        QTest::keyClick(d, Qt::Key_F8);   // F8 clicks OK
        return d->result();
    });
    EXPECT_TRUE(ok);
    // Execute returns true but leaves the row in edit; the test plays the caller and posts it.
    EXPECT_EQ(row.state, Row::dsEdit) << "the caller posts";
    EXPECT_EQ(row.edits, 1);
    row.Post();
    EXPECT_EQ(row.stored, QStringLiteral("first line and more"));
    // Closing with OK after typing asks no question.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(NotesEditor, FontSizeRememberedAndCancelAsks)
{
    // A saved size of 11 is not among the box's sizes, so the dialog shows 8.
    settings::AppKey(QStringLiteral("VEXAMEMODLG")).WriteInteger(QStringLiteral("Memo"), QStringLiteral("FontSize"), 11);
    // The first Cancel is answered No and the second Yes; both prompts ask the same question.
    prompter.Answer(ui::No, QStringLiteral("Okay to cancel?")).Answer(ui::Yes, QStringLiteral("Okay to cancel?"));
    const bool ok = Run([](TMemodg* d) {
        EXPECT_EQ(d->coFontSize->currentText(), QStringLiteral("8")) << "11 is not on the list";
        EXPECT_EQ(d->Memo->font().pointSize(), 8);
        d->coFontSize->setCurrentText(QStringLiteral("14"));
        EXPECT_EQ(d->Memo->font().pointSize(), 14);
        d->bCancel->click();
        EXPECT_TRUE(d->isVisible()) << "No keeps the window open";
        d->bCancel->click();
        // After the confirmed cancel the box shows 8 again and the stored 11 is not overwritten.
        EXPECT_EQ(d->coFontSize->currentText(), QStringLiteral("8"));
        return d->result();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Changes have been made!\r\nOkay to cancel?"));
    EXPECT_EQ(settings::AppKey(QStringLiteral("VEXAMEMODLG")).ReadInteger(QStringLiteral("Memo"), QStringLiteral("FontSize"), 0), 11)
        << "nothing written";

    // OK writes a changed size and bold.
    Run([](TMemodg* d) {
        d->coFontSize->setCurrentText(QStringLiteral("12"));
        d->bBold->click();
        EXPECT_EQ(d->bBold->toolTip(), QStringLiteral("Turn BOLD off|"));
        return ClickOk(d);
    });
    settings::AppKey key(QStringLiteral("VEXAMEMODLG"));
    EXPECT_EQ(key.ReadInteger(QStringLiteral("Memo"), QStringLiteral("FontSize"), 0), 12);
    EXPECT_TRUE(key.ReadBool(QStringLiteral("Memo"), QStringLiteral("FontBold"), false));
}

TEST_F(NotesEditor, CancelRestoresTheText)
{
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel?"));
    EXPECT_FALSE(Run([](TMemodg* d) {
        QTest::keyClicks(d->Memo, QStringLiteral("x"));
        d->bCancel->click();
        return d->result();
    }));
    EXPECT_EQ(row.state, Row::dsBrowse) << "the edit the memo started is cancelled";
    EXPECT_EQ(row.cancels, 1);

    // A row already in edit stays in edit, with its text back.
    row.Edit();
    row.buffer = QStringLiteral("edited before");
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel?"));
    Run([](TMemodg* d) {
        QTest::keyClicks(d->Memo, QStringLiteral("y"));
        d->bCancel->click();
        return d->result();
    });
    EXPECT_EQ(row.state, Row::dsEdit);
    EXPECT_EQ(row.buffer, QStringLiteral("edited before"));
    EXPECT_EQ(row.cancels, 1);
}

TEST_F(NotesEditor, ResetReadOnlyAndHelp)
{
    prompter.Answer(ui::Yes, QStringLiteral("Are you sure?"));
    Run([](TMemodg* d) {
        QTest::keyClicks(d->Memo, QStringLiteral("zz"));
        // Reset asks first. Answered Yes, it puts back the row's text and disables itself until
        // the next change.
        d->bReset->click();
        EXPECT_EQ(d->Memo->toPlainText(), QStringLiteral("first line"));
        EXPECT_FALSE(d->bReset->isEnabled());
        return ClickOk(d);
    });
    EXPECT_EQ(prompter.shown.at(0).text, QStringLiteral("Reset changes!\r\nAre you sure?"));

    // Read-only appends " (Read Only)" to the caption, and a help context of 0 disables the Help
    // button.
    readOnly = true;
    help = 0;
    caption = QStringLiteral("ACME Corp");
    Run([](TMemodg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("ACME Corp (Read Only)"));
        EXPECT_FALSE(d->bHelp->isEnabled());
        EXPECT_TRUE(d->Memo->isReadOnly());
        return ClickOk(d);
    });
    // Neither run posts, so stored keeps its first text.
    EXPECT_EQ(row.stored, QStringLiteral("first line"));
}
