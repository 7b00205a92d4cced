#pragma once
// A client "ABC" on line with a 1099-MISC returns table of a few returns, in
// an open data module on a temporary database, and the helpers the indicator
// tests share: adding returns, reading a column of every return as the file
// holds it, and running the range dialog as an operator would.
#include "clients/ClientRunFixture.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/SelRange.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QComboBox>
#include <QTableWidget>
#include <map>

namespace indicator_test {

inline const QString kClient = QStringLiteral("ABC");
inline const QString kTable = QStringLiteral("T00AABC");

class IndicatorTest : public clientrun_test::ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        dm->Client.Append();
        dm->Client.FieldByName(QStringLiteral("Id")).SetAsString(kClient);
        dm->Client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("ABC PAYER"));
        dm->Client.Post();
        Main::ClientOnLine = kClient;
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), kClient));
    }
    void TearDown() override
    {
        Main::ClientOnLine.clear();
        ClientRunTest::TearDown();
    }

    void SetCorrectionsClient(bool on)
    {
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(QStringLiteral("CorrectedReturns")).SetAsBoolean(on);
        dm->Client.Post();
    }

    // Appends a return; flags not named are false. Returns its Counter.
    qint64 AddReturn(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        db::Table t(dm->ABSCYearDataBase, kTable);
        t.Open();
        t.Append();
        t.FieldByName(QStringLiteral("Id")).SetAsString(kClient);
        for (const char* flag : {"CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag"})
            t.FieldByName(QLatin1String(flag)).SetAsBoolean(false);
        for (const auto& [name, value] : values)
            t.FieldByName(QLatin1String(name)).SetValue(value);
        t.Post();
        return t.FieldByName(QStringLiteral("Counter")).AsInteger();
    }

    // "counter:value" of a column for every return, in Counter order, as the file holds it.
    QStringList Column(const char* field)
    {
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(
            QStringLiteral("SELECT \"Counter\", \"%1\" FROM \"%2\" ORDER BY \"Counter\"").arg(QLatin1String(field), kTable));
        QStringList out;
        while (st.Step())
            out << db::ReadVariant(st.get(), 0).toString() + QLatin1Char(':') + db::ReadVariant(st.get(), 1).toString();
        return out;
    }

    // The counters whose flag is set.
    QStringList Marked(const char* flag)
    {
        QStringList out;
        for (const QString& item : Column(flag))
            if (item.endsWith(QLatin1String(":1")))
                out << item.section(QLatin1Char(':'), 0, 0);
        return out;
    }
};

// What the operator does in the range dialog: pick a filter, retrieve its
// values, mark From and To by value (empty: no mark), and Begin.
struct RangeChoice {
    QString filter;  // caption; empty keeps the one proposed
    QString from;
    QString to;
};

inline int RecNoOf(TfmSelectRangeDlg* dialog, const QString& value)
{
    for (int row = 0; row < dialog->Grid->rowCount(); ++row)
        if (dialog->Grid->item(row, 0)->text() == value)
            return row + 1;
    ADD_FAILURE() << "no row " << value.toStdString();
    return 0;
}

inline void Mark(TfmSelectRangeDlg* dialog, const QString& value, bool start)
{
    dialog->Grid->setCurrentCell(RecNoOf(dialog, value) - 1, 0);
    start ? dialog->bStartRangeClick() : dialog->bEndRangeClick();
}

inline int ChooseRange(TfmSelectRangeDlg* dialog, const RangeChoice& choice)
{
    if (!choice.filter.isEmpty())
        dialog->cbFilters->setCurrentText(choice.filter);
    dialog->bRetrieveClick();
    if (!choice.from.isEmpty())
        Mark(dialog, choice.from, true);
    if (!choice.to.isEmpty())
        Mark(dialog, choice.to, false);
    dialog->bOkayClick();
    return dialog->result();
}

// The Tools menu of the windows on the template, as MenuCaptions reads it.
inline QStringList TemplateToolsCaptions()
{
    return {"Clear Print Indicators...", "Set Print Indicators...", "-", "Clear 1096 Indicators...",
            "Set 1096 Indicators...", "-", "Clear Efile Indicators...", "Set Efile Indicators...", "-",
            "Clear Corrected Indicators...", "Set Corrected (G) Indicators...", "Set Corrected (C) Indicators...", "-",
            "Print Window...", "Kill This File...", "Filtering...", "-", "Verify... Ctrl+V",
            "Address Verification Ctrl+Alt+V", "-", "Assign Account Numbers...", "Update Taxpayer Database..."};
}

// Runs an indicator command of the window over the range chosen, the
// question answered Yes.
inline void RunWithRange(TEntryWindow& window, void (TEntryWindow::*command)(), const RangeChoice& choice,
                         ui::ScriptedModalRunner& runner, ui::ScriptedPrompter& prompter)
{
    runner.Then(QStringLiteral("fmSelectRangeDlg"), [&choice](QDialog* d) {
        return ChooseRange(static_cast<TfmSelectRangeDlg*>(d), choice);
    });
    prompter.Answer(ui::Yes, QStringLiteral("Okay to proceed?"));
    (window.*command)();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
}

// One column of every return of a table, in the order they were entered.
inline QStringList ColumnInEntryOrder(db::Database& database, const QString& table, const char* column)
{
    QStringList values;
    db::Table returns(database, table, QStringLiteral("IX_DEFAULT"));
    returns.Open();
    for (returns.First(); !returns.Eof(); returns.Next())
        values << returns.FieldByName(QLatin1String(column)).AsString();
    return values;
}

}  // namespace indicator_test
