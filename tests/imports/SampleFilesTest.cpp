// The sample import files the Help menu opens: the build ships one for each
// form with a text import, beside the program, and each imports through the
// form's own command with every return as its line has it.
#include "entry/RegisteredFixture.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace samplefiles_test {
namespace {

using namespace entry_test;

// Runs every form that has a text import against its shipped sample file. The import's dialogs are
// answered as an operator taking the whole file.
class SampleFiles : public RegisteredTest {
protected:
    void SetUp() override
    {
        RegisteredTest::SetUp();
        // Cleared so that the check after the import shows the import itself recorded the samples'
        // folder.
        Main::TextDirectory.clear();
        for (const entry::FormDesc* desc : descriptions) {
            // A table without returns greets the operator first: not the subject here.
            db::Table returns(dm->ABSCYearDataBase,
                              QLatin1String(Main::FormTypes[size_t(desc->row)].TablePrefix) + kClient);
            returns.Open();
            // A return holding only Id. It is counted in the "before" total, and the new returns
            // are read after it.
            dm_test::AppendRow(returns, {{"Id", kClient}});
        }
    }

    void TearDown() override
    {
        // The import's dialogs are global objects, and they are deleted before the base fixture
        // tears down.
        delete fmASCImportDialog;
        delete fmTwoPass;
        RegisteredTest::TearDown();
    }

    // Answers the import's dialogs as an operator taking the whole file,
    // appended to the returns on file.
    void Script(const entry::TextImportDesc& columns, const QString& path, int records)
    {
        // The file dialog is checked for starting in the samples' folder, then given the sample
        // file.
        runner.Then(QStringLiteral("OpenDialog"), [path](QDialog* d) {
            // The dialog starts in the samples' folder until the operator picks another.
            EXPECT_EQ(static_cast<QFileDialog*>(d)->directory(), QFileInfo(path).dir());
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        // The filter dialog is scripted only for forms with a client id column. Its filter is
        // turned off so that every line imports whatever client it names.
        if (columns.clientIdColumn)
            runner.Then(QStringLiteral("fmASCImportDialog"), [](QDialog* d) {
                static_cast<TfmASCImportDialog*>(d)->cbFiltered->setChecked(false);
                return int(QDialog::Accepted);
            });
        // Matches the record-count confirmation, where the count is the number of non-blank lines.
        // For example, a three-line sample expects " contains 3 record(s).".
        prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(records));
        if (columns.rollupOffered)
            runner.Then(QStringLiteral("fmTwoPass"), [](QDialog* d) {
                // Append keeps the returns already on file, which is what the count check later
                // relies on.
                static_cast<TfmTwoPass*>(d)->rbAppend->setChecked(true);
                return int(QDialog::Accepted);
            });
    }
};

// The lines of a sample file, each split into its columns.
std::vector<QStringList> Lines(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<QStringList> lines;
    // Trimming drops a trailing carriage return and surrounding spaces, and blank lines are
    // skipped. So the number of lines equals the number of records expected. If the file fails to
    // open, the EXPECT fails and the list comes back empty.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) {
            QStringList columns;
            Vexa::SplitCSV(QString::fromLatin1(line.trimmed()), columns);
            lines.push_back(columns);
        }
    return lines;
}

TEST_F(SampleFiles, EachFormWithATextImportShipsASampleThatItImports)
{
    const QString folder = Main::FindSampleFolder();
    ASSERT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();

    QStringList expected;
    for (const entry::FormDesc* desc : descriptions)
        if (desc->textImport)
            expected << desc->formName + QStringLiteral(".TXT");
    expected.sort();
    // Listed by name against the sorted expectation, so a missing or extra sample fails. The size
    // floor catches the case of an empty form list, where both lists would be empty.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name), expected);
    EXPECT_GE(expected.size(), 25);

    for (const entry::FormDesc* desc : descriptions) {
        if (!desc->textImport)
            continue;
        SCOPED_TRACE(desc->formName.toStdString());
        const entry::TextImportDesc& columns = *desc->textImport;
        const QString path = folder + QLatin1Char('/') + desc->formName + QStringLiteral(".TXT");
        const std::vector<QStringList> lines = Lines(path);
        ASSERT_GE(lines.size(), 2u);

        window = Window(*desc);
        db::Table& returns = window->txForm();
        const int before = int(returns.RecordCount());
        Script(columns, path, int(lines.size()));
        try {
            window->muMainFileImportTextClick();
        } catch (const rtl::EAbort&) {
            ADD_FAILURE() << "the import ended early";
        }
        ASSERT_TRUE(runner.AllRun());
        ASSERT_TRUE(prompter.AllAnswered());
        // front() is evaluated only when the assertion fails, that is, when the list is not empty.
        ASSERT_TRUE(prompter.unexpected.empty()) << prompter.unexpected.front().toStdString();
        EXPECT_EQ(QDir(Main::TextDirectory), QDir(folder));
        returns.Refresh();
        ASSERT_EQ(int(returns.RecordCount()), before + int(lines.size()));

        // The new returns, in the order of the lines, hold each line's
        // recipient texts and amounts.
        returns.SetIndexName(QStringLiteral("IX_DEFAULT"));
        returns.First();
        for (int skip = 0; skip < before; ++skip)
            returns.Next();
        const auto& recipient = TextImport::RecipientOf(columns);
        for (const QStringList& line : lines) {
            ASSERT_FALSE(returns.Eof());
            for (int c = 0; c < line.size(); ++c) {
                const entry::TextImportColumn* column = nullptr;
                // The first recipient.size() columns are recipient fields, and the box columns
                // follow from firstBoxColumn. With firstBoxColumn 12, column 14 maps to boxes[2].
                // Columns in the gap between them or past the boxes are not checked.
                if (c < int(recipient.size()))
                    column = &recipient[size_t(c)];
                else if (c >= columns.firstBoxColumn && c - columns.firstBoxColumn < int(columns.boxes.size()))
                    column = &columns.boxes[size_t(c - columns.firstBoxColumn)];
                if (!column || line[c].isEmpty())
                    continue;
                const db::Field& field = returns.FieldByName(QLatin1String(column->field));
                // Money is compared with the amount parsed from the line's text. Text is compared
                // ignoring case, TIN is left out, and other kinds are not checked.
                if (column->kind == entry::ImportKind::Money)
                    EXPECT_EQ(field.AsCurrency(), *TextImport::ParseAmount(line[c])) << column->field;
                else if (column->kind == entry::ImportKind::Text && QLatin1String(column->field) != QLatin1String("TIN"))
                    EXPECT_EQ(field.AsString().compare(line[c], Qt::CaseInsensitive), 0)
                        << column->field << ": " << field.AsString().toStdString() << " <> " << line[c].toStdString();
            }
            returns.Next();
        }
        // Closed before the next form, which opens its own window.
        window.reset();
    }
}

}  // namespace
}  // namespace samplefiles_test
