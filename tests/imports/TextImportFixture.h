#pragma once
// A core entry window on a temporary database with the client on line, a
// folder for the import files, and the text import's dialogs and questions
// answered by the test's script: lines are built column by column from the
// form's own column list, so a case names only the columns it is about.
#include "coreforms/CoreFormsFixture.h"
#include "forms/core/CoreTextImport.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QScopeGuard>
#include <map>
#include <stdexcept>

namespace textimport_test {

using namespace coreforms_test;

// One line of an import file: every column at its blank value (an amount
// "0", no client Id), the recipient's TIN type, TIN, name and street filled;
// then the columns given.
inline QString Line(const entry::TextImportDesc& desc, const std::map<int, QString>& columns = {})
{
    QStringList values;
    for (int c = 0; c < desc.columns; ++c) {
        QString value;
        if (c >= desc.firstBoxColumn && c < desc.columns - 1 &&
            desc.boxes[size_t(c - desc.firstBoxColumn)].kind == entry::ImportKind::Money)
            value = QStringLiteral("0");
        values << value;
    }
    values[0] = QStringLiteral("JOHN SMITH");
    values[2] = QStringLiteral("1 MAIN ST");
    values[10] = QStringLiteral("SSN");
    values[11] = QStringLiteral("123456789");
    for (const auto& [c, value] : columns)
        values[c] = value.contains(QLatin1Char(',')) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
    return values.join(QLatin1Char(','));
}

// The column of a form's field, as the file numbers them.
inline int Column(const entry::TextImportDesc& desc, const char* field)
{
    for (size_t i = 0; i < desc.boxes.size(); ++i)
        if (qstrcmp(desc.boxes[i].field, field) == 0)
            return desc.firstBoxColumn + int(i);
    return -1;
}

// Counts the steps of an import and can cancel it, or fail it the way an
// unexpected error would, at a given line.
class RecordingFeedback : public TClientFeedback {
public:
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override {}
    void StartProgress(const QString&, int total) override { steps = total; }
    bool Step(int done, const QString&) override
    {
        if (failAt > 0 && done == failAt)
            throw std::runtime_error("disk full");
        last = done;
        return cancelAt == 0 || done < cancelAt;
    }
    void Counters(int excludedNow, int importedNow) override
    {
        excluded = excludedNow;
        imported = importedNow;
    }
    void Finish() override { ++finished; }

    int steps = 0, last = 0, excluded = 0, imported = 0, finished = 0;
    int cancelAt = 0;
    int failAt = 0;
};

class TextImportTest : public CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        // The duplicate-TIN question would show if an import ran the checks of a post.
        Main::DupTINAlert = true;
        Main::RepeatCSZ = false;
        Main::TextDirectory.clear();
    }

    void TearDown() override
    {
        window.reset();
        delete fmASCImportDialog;
        delete fmTwoPass;
        EXPECT_TRUE(runner.unexpected.empty());
        CoreFormsTest::TearDown();
    }

    TEntryWindow& Open(const Form& form)
    {
        window.reset(form.create());
        return *window;
    }
    TEntryWindow& OpenMisc() { return Open(Forms()[0]); }
    db::Table& Returns() { return window->txForm(); }

    // Adds a return as the operator would, through the window's rules.
    void AddReturn(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        Main::DupTINAlert = false;
        Returns().Insert();
        for (const auto& [name, value] : values)
            Returns().FieldByName(QLatin1String(name)).SetValue(value);
        Returns().Post();
        Main::DupTINAlert = true;
    }

    QString WriteFile(const QByteArray& bytes, const QString& name = QStringLiteral("returns.txt"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QString WriteLines(const QStringList& lines, const QString& name = QStringLiteral("returns.txt"))
    {
        return WriteFile((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), name);
    }

    void ChooseFile(const QString& path)
    {
        runner.Then(QStringLiteral("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    // The filtering dialog (shown only when some line names a client).
    void Filter(bool filtered, int result = QDialog::Accepted)
    {
        runner.Then(QStringLiteral("fmASCImportDialog"), [=, this](QDialog* d) {
            auto* dialog = static_cast<TfmASCImportDialog*>(d);
            shownTotal = dialog->TotalRecords;
            shownFiltered = dialog->FilteredRecords;
            dialog->cbFiltered->setChecked(filtered);
            return result;
        });
    }
    void Confirm(int records, int answer = ui::Yes)
    {
        prompter.Answer(answer, QStringLiteral(" contains %1 record(s).").arg(records));
    }
    void TwoPass(bool rollup, bool erase, int result = QDialog::Accepted)
    {
        runner.Then(QStringLiteral("fmTwoPass"), [=](QDialog* d) {
            auto* dialog = static_cast<TfmTwoPass*>(d);
            (rollup ? dialog->rbRollup : dialog->rbAppend)->setChecked(true);
            dialog->chEraseExisting->setChecked(erase);
            return result;
        });
    }
    // Scripts the whole run: file, filter (when asked), confirmation and options.
    void Script(const QString& path, int records, bool rollup = false, bool erase = false)
    {
        ChooseFile(path);
        Confirm(records);
        TwoPass(rollup, erase);
    }

    // Runs the command; false when it ended with the silent abort.
    bool Import()
    {
        try {
            window->muMainFileImportTextClick();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    // What the command runs once its dialogs are answered, on the window's
    // table as the command leaves it: the lines of the file, all or none.
    TextImport::Totals ImportLines(const QString& path, const TextImport::Options& options, TClientFeedback& feedback)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        TextImport::LineReader reader(file.readAll(), *window->Desc().textImport);
        TextImport::CheckLines(reader, options.clientId);
        window->ImportBusy = true;
        const auto idle = qScopeGuard([this] { window->ImportBusy = false; });
        return TextImport::ImportLines(Returns(), reader, options, feedback);
    }
    static TextImport::Options ImportOptions(bool rollup, bool erase)
    {
        TextImport::Options options;
        options.clientId = QStringLiteral("ACME01");
        options.rollup = rollup;
        options.erase = erase;
        options.user = QStringLiteral("TESTER");
        return options;
    }

    // A column of every return, in the table's order of entry.
    QStringList Values(const char* field)
    {
        db::Table& t = Returns();
        t.Refresh();
        const QString index = t.IndexName();
        t.SetIndexName(QStringLiteral("IX_DEFAULT"));
        QStringList values;
        for (t.First(); !t.Eof(); t.Next())
            values << t.FieldByName(QLatin1String(field)).AsString();
        t.SetIndexName(index);
        return values;
    }

    // The text of the last box shown, or empty.
    QString LastBox() const { return prompter.shown.empty() ? QString() : prompter.shown.back().text; }

    ui::ScriptedModalRunner runner;
    std::unique_ptr<TEntryWindow> window;
    int shownTotal = -1, shownFiltered = -1;
};

}  // namespace textimport_test
