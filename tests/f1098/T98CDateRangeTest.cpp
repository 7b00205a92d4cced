// The 1098-C control report's date-range options: the filter and the two
// range texts of each choice, the filter limiting the window's returns, the
// refused inverted ranges with their group yellow, and the run through the
// report's hook.
#include "retirement/QSAWindowFixture.h"

#include "forms/f1098/FmT98C.h"
#include "forms/f1098/uT98CDateRange.h"
#include "framework/reports/ControlReport.h"

#include <QCheckBox>
#include <QDateEdit>

namespace t98c_date_range_test {
namespace {

using namespace qsa_window_test;

class T98CDateRangeTest : public FormWindowTest<TqlT98C> {
protected:
    T98CDateRangeTest() : FormWindowTest("T00X") {}

    // Returns the dialog the window holds; AskRange shows this same object, so choices made
    // through Choose are what it reports, and yellow set on a failed OK is still there when it is
    // shown again.
    TfmT98cDateRange& Dialog() { return *qlT98C->DateRange(); }

    // An empty bound leaves its checkbox unticked, so a `{}` Bounds turns off both bounds of that
    // group.
    struct Bounds {
        std::optional<QDate> from, to;
    };
    // Contribution bounds go to the doc* controls and sale bounds to the dos* controls; the filter
    // cases show these become the Box1 and Box4b comparisons.
    void Choose(Bounds contribution, Bounds sale)
    {
        TfmT98cDateRange& d = Dialog();
        const auto set = [](QCheckBox* checked, QDateEdit* picker, std::optional<QDate> date) {
            // The tick is always set, so a bound left empty unticks a box an earlier case ticked.
            // The date is written only when present, and an unticked picker keeps its old date,
            // which adds nothing to the filter.
            checked->setChecked(date.has_value());
            if (date)
                picker->setDate(*date);
        };
        set(d.docFromChecked, d.docFrom, contribution.from);
        set(d.docToChecked, d.docTo, contribution.to);
        set(d.dosFromChecked, d.dosFrom, sale.from);
        set(d.dosToChecked, d.dosTo, sale.to);
    }

    // A group counts as marked only when the picker's Base palette colour is exactly Qt::yellow.
    static bool Yellow(QDateEdit* picker) { return picker->palette().color(QPalette::Base) == QColor(Qt::yellow); }
};

TEST_F(T98CDateRangeTest, EachChoiceGivesItsFilterAndRangeTexts)
{
    EXPECT_EQ(Dialog().windowTitle(), S("1098-C Date Range Options"));
    const QDate jan1(2014, 1, 1), mar15(2014, 3, 15), jul1(2014, 7, 1), dec31(2014, 12, 31);
    struct Case {
        const char* name;
        Bounds contribution, sale;
        const char* filter;
        const char* contributionText;
        const char* saleText;
    };
    // Equal bounds give the single date "03/15/2014" as range text, yet the filter keeps both
    // comparisons. A lone lower bound reads "From …" and a lone upper bound "To …". When both
    // groups are set, their clauses join with AND, contribution first.
    const Case cases[] = {
        {"nothing checked", {}, {}, "", "", ""},
        {"the whole year of contributions", {jan1, dec31}, {},
         "Box1 >= \"01/01/2014\" AND Box1 <= \"12/31/2014\"", "01/01/2014 - 12/31/2014", ""},
        {"one day of contributions", {mar15, mar15}, {}, "Box1 >= \"03/15/2014\" AND Box1 <= \"03/15/2014\"",
         "03/15/2014", ""},
        {"contributions from a date", {jul1, {}}, {}, "Box1 >= \"07/01/2014\"", "From 07/01/2014", ""},
        {"sales up to a date", {}, {{}, jul1}, "Box4b <= \"07/01/2014\"", "", "To 07/01/2014"},
        {"both groups with both bounds", {jan1, jul1}, {mar15, dec31},
         "Box1 >= \"01/01/2014\" AND Box1 <= \"07/01/2014\" AND Box4b >= \"03/15/2014\" AND Box4b <= \"12/31/2014\"",
         "01/01/2014 - 07/01/2014", "03/15/2014 - 12/31/2014"},
    };
    // The cases share one dialog; because Choose resets all four ticks, no case inherits a bound
    // from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.contribution, c.sale);
        EXPECT_EQ(Dialog().BuildFilterText(), S(c.filter));
        EXPECT_EQ(Dialog().ContributionRangeText, S(c.contributionText));
        EXPECT_EQ(Dialog().SaleRangeText, S(c.saleText));
    }
}

TEST_F(T98CDateRangeTest, TheFilterLimitsTheReturnsToTheRange)
{
    // GoodReturn fills a valid return, then the two dates are overwritten before Post, so only
    // Box1 and Box4b decide the filter.
    const auto add = [this](const char* tin, QDate contributed, QDate sold) {
        Returns().Insert();
        Set(entry_test::GoodReturn(S(tin)));
        Set({{"Box1", contributed}, {"Box4b", sold}});
        Returns().Post();
    };
    add("100000001", QDate(2014, 2, 1), QDate(2014, 3, 1));
    add("100000002", QDate(2014, 6, 1), QDate(2014, 9, 1));
    add("100000003", QDate(2014, 11, 1), QDate(2014, 12, 1));
    // The window is contributions Jan 1 to Jun 30 and sales from Aug 1. The first return fails on
    // sale (Mar 1), the third on contribution (Nov 1), and only the second (Jun 1, sold Sep 1)
    // passes.
    Choose({QDate(2014, 1, 1), QDate(2014, 6, 30)}, {QDate(2014, 8, 1), {}});
    {
        DateRangeFilter::Applied limited(Returns(), Dialog().BuildFilterText(), S("No returns"));
        EXPECT_EQ(Returns().RecordCount(), 1);
        EXPECT_EQ(Text("TIN"), S("100000002"));
    }
    // Back to 3 outside the block: the filter lasts only as long as `limited`.
    EXPECT_EQ(Returns().RecordCount(), 3);
}

// The contribution group is tested first; its yellow stays through a
// cancelled showing until OK is pressed again.
TEST_F(T98CDateRangeTest, AnInvertedRangeKeepsTheDialogOpenWithItsGroupYellow)
{
    TfmT98cDateRange& d = Dialog();
    // Both groups are inverted, but only the contribution message is queued, so the first OK stops
    // at that group.
    Choose({QDate(2014, 7, 1), QDate(2014, 6, 30)}, {QDate(2014, 9, 1), QDate(2014, 8, 1)});
    prompter.Answer(ui::Ok, S("Date of Contribution: Invalid Range"));
    EXPECT_THROW(d.btOKClick(), rtl::EAbort);
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_TRUE(Yellow(d.docFrom));
    EXPECT_TRUE(Yellow(d.docTo));
    EXPECT_FALSE(Yellow(d.dosFrom));

    // The showing is answered with Rejected, so AskRange gives no choice and clears nothing.
    runner.Then(S("fmT98cDateRange"), [](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_EQ(uT98CDateRange::AskRange(window.get(), entry::ControlReportDesc{}), std::nullopt);
    EXPECT_TRUE(Yellow(d.docFrom));

    // docTo now equals docFrom, so the contribution group passes and the next OK reaches the
    // still-inverted sale group, clearing the contribution yellow.
    d.docTo->setDate(QDate(2014, 7, 1));
    prompter.Answer(ui::Ok, S("Date of Sale: Invalid Range"));
    EXPECT_THROW(d.btOKClick(), rtl::EAbort);
    EXPECT_FALSE(Yellow(d.docFrom));
    EXPECT_TRUE(Yellow(d.dosFrom));
    EXPECT_TRUE(Yellow(d.dosTo));

    // Equal dates pass; so does a range with one bound off.
    d.dosToChecked->setChecked(false);
    d.btOKClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_FALSE(Yellow(d.dosFrom));
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(T98CDateRangeTest, TheReportsHookGivesTheFilterAndBothRangeTexts)
{
    // One contribution day and a sale upper bound only; the periods list keeps contribution text
    // before sale text.
    Choose({QDate(2014, 3, 15), QDate(2014, 3, 15)}, {{}, QDate(2014, 12, 31)});
    runner.Then(S("fmT98cDateRange"), [](QDialog*) { return int(QDialog::Accepted); });
    const std::optional<DateRangeFilter::Choice> choice =
        uT98CDateRange::AskRange(window.get(), entry::ControlReportDesc{});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->filter, S("Box1 >= \"03/15/2014\" AND Box1 <= \"03/15/2014\" AND Box4b <= \"12/31/2014\""));
    EXPECT_EQ(choice->periods, QStringList({"03/15/2014", "To 12/31/2014"}));
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(T98CDateRangeTest, PictureOfTheDialog)
{
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    // The contribution range is inverted so the picture shows its pickers yellow.
    Choose({QDate(2014, 7, 1), QDate(2014, 6, 30)}, {{}, QDate(2014, 12, 31)});
    prompter.Answer(ui::Ok, S("Date of Contribution: Invalid Range"));
    EXPECT_THROW(Dialog().btOKClick(), rtl::EAbort);
    Dialog().show();
    // Pending paint events run before grab, so the picture holds the new palette.
    QApplication::processEvents();
    EXPECT_TRUE(Dialog().grab().save(folder + S("/f1098-1098-C-date-range.png")));
    Dialog().hide();
}

}  // namespace
}  // namespace t98c_date_range_test
