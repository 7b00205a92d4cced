// The shared tools on the W-2c window: its backup under its own name with
// the correct SSN shifted and read back by the restore, another client's
// W-2cs without the void ones, and the W-3c and e-file indicator tools.
#include "wage/W2cFixture.h"
#include "framework/entry/uLocateFilers.h"

#include <QAbstractButton>
#include <QTreeWidget>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace w2c_tools_test {
namespace {

using namespace w2c_test;

// Adds helpers that store W-2cs for any client and compare the whole table before and after a
// backup and restore.
class W2cToolsTest : public W2cTest {
protected:
    void Store(const QString& client, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        // Writes to TW2C plus the client's Id, so rows can be stored for clients other than the
        // one the window shows. Each row starts with a fixed SSN, name, Year 2013 and both the
        // Summary and Mag indicators set, and the values given follow these.
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("TW2C") + client);
        rows.Open();
        std::vector<std::pair<const char*, QVariant>> row = {
            {"Id", client}, {"Year", 2013}, {"SSN", QStringLiteral("123456789")}, {"FirstName", QStringLiteral("JOHN")},
            {"LastName", QStringLiteral("SMITH")}, {"Summary", true}, {"Mag", true}};
        row.insert(row.end(), values.begin(), values.end());
        dm_test::AppendRow(rows, row);
    }

    // Every stored column of each W-2c but the entry number, the identifier and the audit stamps.
    QStringList Snapshot()
    {
        QStringList all;
        // Rows are read in the table's current order, so two snapshots compare equal only if the
        // restore also returns the rows in the same order.
        for (Rows().First(); !Rows().Eof(); Rows().Next()) {
            QStringList row;
            for (int i = 0; i < Rows().FieldCount(); ++i) {
                const db::Field& field = Rows().Fields(i);
                const QString name = field.FieldName();
                // A restored W-2c gets a new identifier, as the post gives it new stamps.
                if (field.Calculated() || name == QLatin1String("Counter") || name == QLatin1String("RGuid") ||
                    name.startsWith(QLatin1String("Create")) || name.startsWith(QLatin1String("Update")))
                    continue;
                row << name + QLatin1Char('=') + field.AsString();
            }
            all << row.join(QLatin1Char('|'));
        }
        return all;
    }

    // Builds a dialog step that picks the given path in a file dialog and accepts it, for both the
    // backup folder and the restore file.
    static ui::ScriptedModalRunner::Step Choose(const QString& path)
    {
        return [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        };
    }
};

TEST_F(W2cToolsTest, TheBackupShiftsTheCorrectSsnAndTheRestoreReadsItBack)
{
    OpenW2c();
    // Entered as the operator enters them, every amount a number.
    for (const auto& values : std::vector<std::vector<std::pair<const char*, QVariant>>>{
             {{"SSN", QStringLiteral("123456789")}, {"IncorrectSSN", QStringLiteral("987654321")}, {"PWages", 1000},
              {"CWages", 1250}, {"PB12Code1", QStringLiteral("D")}, {"CB12Amt1", 40}, {"CState1", QStringLiteral("NY")},
              {"PLastName", QStringLiteral("SMYTHE")}, {"Notes", QStringLiteral("one\r\ntwo")}},
             {{"SSN", QStringLiteral("555443333")}, {"Year", 2012}, {"Foreign", true},
              {"ForeignState", QStringLiteral("ONTARIO")}, {"CountryCode", QStringLiteral("CA")}}}) {
        // Inserted and posted through the window's table, so the rows hold what the window gives
        // them on post as well as the values set.
        Rows().Insert();
        SetRow(values);
        Rows().Post();
    }
    // The baseline that the restored table must match column for column.
    const QStringList before = Snapshot();
    QDir folder(dir.path());
    runner.Then(QStringLiteral("SelectBackupFolderDialog"), Choose(folder.path()));
    // The answers are matched in order: the confirmation naming the client, then the total of the
    // 2 rows written.
    prompter.Answer(ui::Yes, QStringLiteral("W-2C forms for client \"%1\" will be written to").arg(kClient))
        .Answer(ui::Ok, QStringLiteral("Total records exported = 2"));
    w2c->RunMenu(QStringLiteral("muMainFileBackup"));
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown.front().caption, QStringLiteral("Create Client Backup File"));
    // Exactly one file whose name ends in W-2C.W2C must be written to the chosen folder.
    const QStringList written = folder.entryList({QStringLiteral("*W-2C.W2C")});
    ASSERT_EQ(written.size(), 1);
    QFile file(folder.filePath(written.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Only the correct SSN is shifted; the incorrect one stands as it is.
    EXPECT_FALSE(bytes.contains("123456789"));
    // The second row's SSN is shifted as well, so neither correct SSN appears in the file as
    // entered.
    EXPECT_FALSE(bytes.contains("555443333"));
    EXPECT_TRUE(bytes.contains("987654321"));

    // Answering Yes to erasing first means the restore replaces the two rows instead of adding two
    // more, which the snapshot comparison depends on.
    prompter.Answer(ui::Yes, QStringLiteral("contains 2 return(s)."))
        .Answer(ui::Yes, QStringLiteral("Do you want to erase the existing returns prior to restoring?"));
    bool titled = false;
    runner.Then(QStringLiteral("RestoreDialog"), [&](QDialog* d) {
        titled = d->windowTitle() == QStringLiteral("Restore W-2C Backup for Client \"%1\"").arg(kClient);
        // The step records the title before delegating to Choose, so a wrong title fails the test
        // without blocking the restore.
        return Choose(folder.filePath(written.front()))(d);
    });
    w2c->RunMenu(QStringLiteral("muMainFileRestore"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(titled);
    // Equal snapshots show that the restore shifts the SSNs back and keeps the other columns, the
    // Notes line break included.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(W2cToolsTest, AnotherClientsW2csComeWithoutTheVoidOnes)
{
    const QString other = QStringLiteral("OTHER");
    // The other client needs a client row and its own TW2C table before any W-2c can be stored for
    // it.
    dm_test::AppendRow(dm->Client, {{"Id", other}, {"Name1", QStringLiteral("OTHER CO")}, {"TaxYear", QStringLiteral("2014")}});
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("TW2C"), other));
    Store(other, {{"LastName", QStringLiteral("KEPT")}, {"PWages", 100}, {"CWages", 150}, {"Year", 2012}});
    Store(other, {{"LastName", QStringLiteral("VOIDED")}, {"Void", true}});
    OpenW2c();
    // The count in the prompt covers only the non-void row.
    prompter.Answer(ui::Yes, QStringLiteral("Client \"OTHER\" contains 1 non-void return."));
    w2c->OpenSourceClientList();
    // Selecting OTHER in the source client list makes it the client the import reads from.
    ASSERT_TRUE(w2c->tbFetchClient().Locate(QStringLiteral("Id"), other));
    runner.Then({}, [](QDialog*) { return int(QDialog::Accepted); });  // the progress window's report
    prompter.Answer(ui::Ok);
    w2c->ImportAnotherClientsReturns();
    // Only one row arrives because the void W-2c is skipped.
    ASSERT_EQ(Rows().RecordCount(), 1);
    Rows().First();
    // The imported row takes the current client's Id, while its Year stays 2012 instead of the
    // default 2013.
    EXPECT_EQ(Text("Id"), kClient);
    EXPECT_EQ(Text("LastName"), QStringLiteral("KEPT"));
    EXPECT_EQ(Rows().FieldByName(QStringLiteral("Year")).AsInteger(), 2012);
    EXPECT_EQ(Money("PWages"), D("100"));
    EXPECT_EQ(Money("CWages"), D("150"));
}

// The button beside the correct SSN lists the clients with a W-2c to it.
TEST_F(W2cToolsTest, LocateFilersLooksForTheCorrectSsn)
{
    Store(kClient, {{"SSN", QStringLiteral("123456789")}});
    OpenW2c();
    Rows().First();
    QStringList rows;
    runner.Then(QStringLiteral("fmLocateFilers"), [&rows](QDialog* d) {
        // Collects the first column of each listed filer.
        const auto* list = static_cast<TfmLocateFilers*>(d)->ListView1;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        return int(QDialog::Accepted);
    });
    QAbstractButton* button = w2c->bLocateFilers;
    ASSERT_TRUE(button);
    button->click();
    EXPECT_TRUE(runner.AllRun());
    // Only the current client holds a W-2c with that SSN, so the list has that one client.
    EXPECT_EQ(rows, QStringList{kClient});
}

// The W-3c and e-file marks of every W-2c, cleared and set by their tools,
// each asked under its own name.
TEST_F(W2cToolsTest, TheW3cAndEfileIndicatorsAreClearedAndSetForEveryW2c)
{
    // Two W-2cs, both starting with the Summary and Mag indicators set.
    Store(kClient, {});
    Store(kClient, {{"SSN", QStringLiteral("222334444")}});
    OpenW2c();
    struct Case {
        const char* item;
        const char* column;
        bool set;
        const char* title;
    } const cases[] = {{"muMainToolsClearW3CIndicators", "Summary", false, "Clear \"W-3C\" Indicators (W-2C - ACME01)"},
                       {"muMainToolsSetW3CIndicators", "Summary", true, "Set \"W-3C\" Indicators (W-2C - ACME01)"},
                       {"muMainToolsClearMagIndicators", "Mag", false, "Clear \"Efile\" Indicators (W-2C - ACME01)"},
                       {"muMainToolsSetMagIndicators", "Mag", true, "Set \"EFile\" Indicators (W-2C - ACME01)"}};
    // Each clear runs before its set, so every check sees the flag changed from the state the
    // previous case left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QString shownTitle;
        // The range dialog is accepted as offered, so the tool applies to every W-2c.
        runner.Then(QStringLiteral("fmSelectRangeDlg"), [&shownTitle](QDialog* d) {
            shownTitle = d->windowTitle();
            return int(QDialog::Accepted);
        });
        prompter.Answer(ui::Yes, QStringLiteral("Okay to proceed?"));
        w2c->RunMenu(QLatin1String(c.item));
        EXPECT_TRUE(runner.AllRun());
        // The expected titles differ in case between "Efile" and "EFile".
        EXPECT_EQ(shownTitle, QLatin1String(c.title));
        for (Rows().First(); !Rows().Eof(); Rows().Next())
            EXPECT_EQ(Flag(c.column), c.set);
    }
}

}  // namespace
}  // namespace w2c_tools_test
