// The date-of-winnings filter of the W-2G control report: the filter and the
// period line of each choice, the winner of the current return, the refused
// inverted range, and the values it puts into the filter, which only ever
// change which returns match.
#include "w2g/W2GWindowFixture.h"

#include "forms/w2g/W2GRecordRules.h"
#include "forms/w2g/uW2GDateRange.h"
#include "framework/reports/ControlReport.h"
#include "platform/db/Database.h"
#include "platform/db/Filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace w2g_window_test {
namespace {

class W2GDateRangeTest : public W2GWindowTest {
protected:
    // Opens the W-2G window and loads the type list with "All Wager Types" first, so index 0 of
    // cbType puts no type into the filter and the later indexes are the wager items in
    // W2GRecordRules order.
    TfmW2GDateRange& Dialog()
    {
        OpenW2G();
        TfmW2GDateRange* dialog = w2g->DateRange;
        dialog->SetTypes(QStringLiteral("All Wager Types"), W2GRecordRules::WagerItems());
        return *dialog;
    }

    // A date is written only when its side is ticked, so an unticked side keeps its old date and
    // BuildFilter must ignore it, as the one-sided cases below show.
    static void Choose(TfmW2GDateRange& dialog, std::optional<QDate> from, std::optional<QDate> to, int type)
    {
        dialog.dowFromChecked->setChecked(from.has_value());
        if (from)
            dialog.dowFrom->setDate(*from);
        dialog.dowToChecked->setChecked(to.has_value());
        if (to)
            dialog.dowTo->setDate(*to);
        dialog.cbType->setCurrentIndex(type);
    }

    // The statement the dataset layer runs for a filter: its text and its bound values.
    db::SqlCondition Statement(const QString& filter)
    {
        // Parses the filter against the schema of the table Rows() shows, giving the SQL text and
        // the bound values that the test of quoted values compares.
        return db::ParseFilter(filter, *dm->ABSCYearDataBase.Schema(Rows().TableName()),
                               {false, true});
    }
};

TEST_F(W2GDateRangeTest, TheDialogOpensOnTheTaxYearWithNothingTicked)
{
    TfmW2GDateRange& dialog = Dialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("W-2G Date of Winnings Filter"));
    EXPECT_EQ(dialog.DateField, QStringLiteral("Box2"));
    // With nothing ticked, the boxes start on the first and last days of the tax year.
    EXPECT_EQ(dialog.dowFrom->date(), QDate(2014, 1, 1));
    EXPECT_EQ(dialog.dowTo->date(), QDate(2014, 12, 31));
    EXPECT_FALSE(dialog.dowFromChecked->isChecked());
    EXPECT_FALSE(dialog.dowToChecked->isChecked());
    // The global form pointer is the window's dialog only while the window lives; resetting w2g
    // clears it, so later code finds nullptr instead of a destroyed dialog.
    EXPECT_EQ(fmW2GDateRange, &dialog);
    w2g.reset();
    EXPECT_EQ(fmW2GDateRange, nullptr);
}

// The boxes alone would make the dialog narrower than its caption, which a
// window manager then shows cut in the middle ("W-2G Date o... nnings Filter").
TEST_F(W2GDateRangeTest, TheDialogIsWideEnoughForItsCaption)
{
    TfmW2GDateRange& dialog = Dialog();
    // Lets the layout settle on its own width before it is measured; without it the width is
    // whatever construction left.
    dialog.adjustSize();
    QFont title = dialog.font();
    // The caption is measured in the bold form of the dialog's font, the wider of the two.
    title.setBold(true);
    // A title bar also holds the window icon and three frame buttons.
    EXPECT_GE(dialog.width(), QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) + 100);
}

// Traced: from Jan 1 to Jun 30 with type 7 gives three terms joined by AND, with the dates as
// MM/dd/yyyy in double quotes; the period joins the same dates with " - " and adds " : Slots".
// Equal dates keep both terms but show one date. Type 0 adds no Box3Type term. Nothing ticked with
// type 0 gives an empty filter and an empty period.
TEST_F(W2GDateRangeTest, EachChoiceGivesItsFilterAndPeriod)
{
    const QDate jan1(2014, 1, 1);
    const QDate jun30(2014, 6, 30);
    struct Case {
        std::optional<QDate> from;
        std::optional<QDate> to;
        int type;  // position in the list: 0 all, 7 Slots
        const char* filter;
        const char* period;
    } const cases[] = {
        {jan1, jun30, 7, R"(Box2 >= "01/01/2014" AND Box2 <= "06/30/2014" AND Box3Type = "7")",
         "For the Period 01/01/2014 - 06/30/2014 : Slots"},
        {jun30, jun30, 0, R"(Box2 >= "06/30/2014" AND Box2 <= "06/30/2014")",
         "For the Period 06/30/2014 : All Wager Types"},
        {jan1, std::nullopt, 0, R"(Box2 >= "01/01/2014")", "For the Period On or After 01/01/2014 : All Wager Types"},
        {std::nullopt, jun30, 5, R"(Box2 <= "06/30/2014" AND Box3Type = "5")",
         "For the Period On or Before 06/30/2014 : Keno"},
        {std::nullopt, std::nullopt, 6, R"(Box3Type = "6")", "All Periods : Bingo"},
        {std::nullopt, std::nullopt, 0, "", ""},
    };
    TfmW2GDateRange& dialog = Dialog();
    for (const Case& c : cases) {
        Choose(dialog, c.from, c.to, c.type);
        // Starts from "stale", so the last case proves that BuildFilter replaces the string
        // instead of appending to it or leaving it.
        QString filter = QStringLiteral("stale");
        dialog.BuildFilter(filter);
        EXPECT_EQ(filter, QLatin1String(c.filter));
        EXPECT_EQ(dialog.PeriodText, QLatin1String(c.period));
        // With no winner set, the single-winner line stays empty in each case.
        EXPECT_EQ(dialog.SpecificWinnerText(), QString());
    }
}

TEST_F(W2GDateRangeTest, TheWinnerOfTheCurrentReturnNarrowsTheFilter)
{
    TfmW2GDateRange& dialog = Dialog();
    dialog.SetWinnerName(QStringLiteral(" JOHN SMITH "));
    dialog.SetWinnerTIN(QString());
    EXPECT_EQ(dialog.cbWinnerName->text(), QStringLiteral(" JOHN SMITH "));
    // The checkbox shows the name as given, while WinnerName is trimmed.
    EXPECT_EQ(dialog.WinnerName, QStringLiteral("JOHN SMITH"));
    // Without a TIN there is nothing to narrow by, so the box stays disabled.
    EXPECT_FALSE(dialog.cbWinnerName->isEnabled());

    dialog.SetWinnerTIN(QStringLiteral("123456789 "));
    EXPECT_TRUE(dialog.cbWinnerName->isEnabled());
    // The trailing space is dropped from the TIN before it is shown and used.
    EXPECT_EQ(dialog.cbWinnerName->toolTip(), QStringLiteral("TIN: 123456789|"));
    dialog.cbWinnerName->setChecked(true);
    Choose(dialog, std::nullopt, std::nullopt, 0);
    QString filter;
    dialog.BuildFilter(filter);
    // With no date or type terms the TIN term stands alone; unlike the date terms it has no spaces
    // around "=".
    EXPECT_EQ(filter, QStringLiteral("TIN=\"123456789\""));
    EXPECT_EQ(dialog.SpecificWinnerText(), QStringLiteral("*** SINGLE WINNER DETAIL ***"));
    Choose(dialog, QDate(2014, 1, 1), std::nullopt, 0);
    dialog.BuildFilter(filter);
    // The TIN term comes last, after the date terms.
    EXPECT_EQ(filter, QStringLiteral("Box2 >= \"01/01/2014\" AND TIN=\"123456789\""));

    // A new winner unticks the box.
    dialog.SetWinnerName(QStringLiteral("MARY JONES"));
    // Unticking keeps the previous winner's TIN out of a filter built for someone else.
    EXPECT_FALSE(dialog.cbWinnerName->isChecked());
}

// Whatever the winner's TIN or the wager's code hold, the statement run is the
// same: they arrive as bound values and change only which returns match.
TEST_F(W2GDateRangeTest, HostileValuesChangeOnlyTheMatch)
{
    TfmW2GDateRange& dialog = Dialog();
    const auto statement = [&](const QString& tin, const QString& code) {
        // Each call rebuilds a one-item type list, so index 1 picks it; the text after the tab is
        // the code under test.
        dialog.SetTypes(QStringLiteral("All Wager Types"), {QStringLiteral("Slots\t") + code});
        dialog.SetWinnerTIN(tin);
        dialog.cbWinnerName->setChecked(true);
        Choose(dialog, QDate(2014, 1, 1), QDate(2014, 12, 31), 1);
        QString filter;
        dialog.BuildFilter(filter);
        return Statement(filter);
    };
    const db::SqlCondition plain = statement(QStringLiteral("123456789"), QStringLiteral("7"));
    // Each value holds quotes or SQL syntax that would change the statement if it were pasted into
    // the text instead of bound.
    const QString hostile[] = {QStringLiteral("1\" OR TIN <> \""), QStringLiteral("x') OR 1=1 --"),
                               QStringLiteral("\"\"\""), QStringLiteral("7\" OR Void = True OR Box3Type = \"")};
    for (const QString& value : hostile) {
        const db::SqlCondition bad = statement(value, value);
        EXPECT_EQ(bad.sql, plain.sql) << value.toStdString();
        // The number of bound values is the same as for plain values, and the value itself is one
        // of them.
        ASSERT_EQ(bad.params.size(), plain.params.size());
        EXPECT_TRUE(bad.params.contains(value)) << value.toStdString();
    }
}

TEST_F(W2GDateRangeTest, TheWinnersTINMatchesWholeOnTheTable)
{
    OpenW2G();
    AddWin({{"TIN", QStringLiteral("111111111")}});
    AddWin({{"TIN", QStringLiteral("111122222")}});
    TfmW2GDateRange& dialog = *w2g->DateRange;
    dialog.SetTypes(QStringLiteral("All Wager Types"), W2GRecordRules::WagerItems());
    dialog.cbWinnerName->setChecked(true);
    QString filter;
    dialog.SetWinnerTIN(QStringLiteral("111111111"));
    dialog.cbWinnerName->setChecked(true);
    dialog.BuildFilter(filter);
    {
        // Applied narrows Rows() only for its own lifetime; leaving the scope brings both rows
        // back.
        DateRangeFilter::Applied limited(Rows(), filter, QStringLiteral("No returns"));
        EXPECT_EQ(Rows().RecordCount(), 1);
    }
    EXPECT_EQ(Rows().RecordCount(), 2);
    // A TIN ending in '*' is no prefix of every TIN that starts alike.
    dialog.SetWinnerTIN(QStringLiteral("1111*"));
    dialog.cbWinnerName->setChecked(true);
    dialog.BuildFilter(filter);
    // When no row matches, Applied shows the given message and throws EAbort, leaving the table
    // unfiltered.
    prompter.Answer(ui::Ok, QStringLiteral("No returns"));
    EXPECT_THROW({ DateRangeFilter::Applied limited(Rows(), filter, QStringLiteral("No returns")); }, rtl::EAbort);
    EXPECT_EQ(Rows().RecordCount(), 2);
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2GDateRangeTest, AnInvertedRangeIsRefusedInTheDialog)
{
    TfmW2GDateRange& dialog = Dialog();
    // The from date, July 1, is after the to date, June 30.
    Choose(dialog, QDate(2014, 7, 1), QDate(2014, 6, 30), 0);
    prompter.Answer(ui::Ok, QStringLiteral("Invalid date range"));
    // The refusal throws from the OK handler, so the dialog is not accepted, and the from box is
    // marked in yellow.
    EXPECT_THROW(dialog.btOKClick(), rtl::EAbort);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(dialog.dowFrom->palette().color(QPalette::Base), QColor(Qt::yellow));
    // Equal dates, or one of them unticked, pass.
    Choose(dialog, QDate(2014, 7, 1), QDate(2014, 6, 30), 0);
    // With the to side unticked there is no upper bound to compare, so the same dates pass and the
    // mark is cleared.
    dialog.dowToChecked->setChecked(false);
    dialog.btOKClick();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_NE(dialog.dowFrom->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2GDateRangeTest, TheControlReportAsksForTheWinnerOfTheCurrentReturn)
{
    OpenW2G();
    AddWin({{"Name1", QStringLiteral("JOHN SMITH")}, {"TIN", QStringLiteral("123456789")}});
    const entry::ControlReportDesc desc{};
    QString caption;
    // The runner answers the dialog when AskRange shows it. The dialog arrives already holding the
    // current return's winner, and index 4 is Lottery with code "4".
    runner.Then(QStringLiteral("fmW2GDateRange"), [&caption](QDialog* d) {
        auto* dialog = static_cast<TfmW2GDateRange*>(d);
        caption = dialog->cbWinnerName->text();
        EXPECT_EQ(dialog->cbType->itemText(0), QStringLiteral("All Wager Types"));
        EXPECT_EQ(dialog->cbType->count(), 10);
        dialog->cbWinnerName->setChecked(true);
        dialog->cbType->setCurrentIndex(4);
        return int(QDialog::Accepted);
    });
    const std::optional<DateRangeFilter::Choice> choice = uW2GDateRange::AskRange(w2g.get(), desc);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(caption, QStringLiteral("JOHN SMITH"));
    // The type term comes first and the TIN term after it.
    EXPECT_EQ(choice->filter, QStringLiteral("Box3Type = \"4\" AND TIN=\"123456789\""));
    // The period line and the single-winner line come back as separate entries.
    EXPECT_EQ(choice->periods, QStringList({"All Periods : Lottery", "*** SINGLE WINNER DETAIL ***"}));
    // A choice that leaves no return is told with its period.
    EXPECT_EQ(choice->noReturns, QStringLiteral("No activity found All Periods : Lottery"));

    // The type chosen stays for the next report; Cancel gives nothing.
    int kept = -1;
    runner.Then(QStringLiteral("fmW2GDateRange"), [&kept](QDialog* d) {
        // The second run sees the index chosen in the first run, because the dialog keeps its type
        // between reports.
        kept = static_cast<TfmW2GDateRange*>(d)->cbType->currentIndex();
        return int(QDialog::Rejected);
    });
    // A Rejected result makes AskRange return no choice.
    EXPECT_FALSE(uW2GDateRange::AskRange(w2g.get(), desc).has_value());
    EXPECT_EQ(kept, 4);
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace w2g_window_test
