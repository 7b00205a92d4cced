// The bulk statements of a returns table: the program's own texts, what they
// change when run on a real table, and range values that try to be SQL.
#include "entry/IndicatorFixture.h"
#include "framework/entry/IndicatorSql.h"

namespace indicator_test {
using IndicatorSql::Range;
using IndicatorSql::Update;

namespace {

// Each end of a Between range is given twice, once as the value compared and once as the text the
// statement shows. Here both are the same string, which gives Zip>="10000" AND Zip<="19999", with
// both ends included.
const Range kZipRange = Range::Between(QStringLiteral("Zip"), QStringLiteral("10000"), QStringLiteral("10000"),
                                       QStringLiteral("19999"), QStringLiteral("19999"));
// A Single range gives the value and its shown text once, and reads as Zip="10000".
const Range kZipSingle = Range::Single(QStringLiteral("Zip"), QStringLiteral("10000"), QStringLiteral("10000"));

// An empty expected text marks a call the builder refuses. PrintedUpdate, EfileUpdate,
// SummaryUpdate and VoidUpdate test their flag for the opposite value, so returns already at the
// target are left out of their WHERE.
TEST(IndicatorSqlText, StatementsReadAsTheProgramWritesThem)
{
    // Each case pairs a built statement with the exact text expected of it.
    const struct {
        Update update;
        const char* text;
    } cases[] = {
        {IndicatorSql::PrintedUpdate(kTable, true, {}), "UPDATE T00AABC SET PRINTED=True WHERE PRINTED=False"},
        {IndicatorSql::PrintedUpdate(kTable, false, {}), "UPDATE T00AABC SET PRINTED=False WHERE PRINTED=True"},
        {IndicatorSql::PrintedUpdate(kTable, true, kZipRange),
         "UPDATE T00AABC SET PRINTED=True WHERE PRINTED=False AND (Zip>=\"10000\" AND Zip<=\"19999\")"},
        {IndicatorSql::EfileUpdate(kTable, true, kZipSingle),
         "UPDATE T00AABC SET MAG=True WHERE MAG=False AND (Zip=\"10000\")"},
        {IndicatorSql::SummaryUpdate(kTable, false, {}), "UPDATE T00AABC SET SUMMARY=False WHERE SUMMARY=True"},
        {IndicatorSql::ClearCorrected(kTable, {}),
         "UPDATE T00AABC SET CORRECTEDG=FALSE, CORRECTEDC=FALSE WHERE (CORRECTEDG<>FALSE OR CORRECTEDC<>FALSE)"},
        {IndicatorSql::SetCorrected(kTable, QStringLiteral("G"), kZipSingle),
         "UPDATE T00AABC SET CORRECTEDG=TRUE WHERE CORRECTEDC=FALSE AND (Zip=\"10000\")"},
        {IndicatorSql::SetCorrected(kTable, QStringLiteral(" C "), {}),
         "UPDATE T00AABC SET CORRECTEDC=TRUE WHERE CORRECTEDG=FALSE"},
        // The comparison is exact once trimmed.
        {IndicatorSql::SetCorrected(kTable, QStringLiteral(" g "), {}), ""},
        {IndicatorSql::SetCorrected(kTable, QStringLiteral("X"), {}), ""},
        {IndicatorSql::VoidUpdate(kTable, true), "UPDATE T00AABC SET VOID=True WHERE VOID=False"},
        {IndicatorSql::VoidByFilter(kTable, QStringLiteral("Box1 >= 600 AND Box2 < 10")),
         "UPDATE T00AABC SET VOID=TRUE WHERE (Box1 >= 600 AND Box2 < 10)"},
        // No client, no table: nothing to run.
        {IndicatorSql::PrintedUpdate(QString(), true, kZipRange), ""},
    };
    // Text is compared whole, and IsEmpty must agree with whether that text is empty; the case
    // text is streamed so that a failing IsEmpty names its row.
    for (const auto& c : cases) {
        EXPECT_EQ(c.update.Text(), QLatin1String(c.text));
        EXPECT_EQ(c.update.IsEmpty(), QLatin1String(c.text).isEmpty()) << c.text;
    }
}

// A default Range yields no tail at all, so a statement built with {} ends at its own condition,
// while a set range adds " AND (" before its comparisons.
TEST(IndicatorSqlText, RangeTails)
{
    EXPECT_EQ(Range().ConditionText(), QString());
    EXPECT_EQ(kZipSingle.ConditionText(), QStringLiteral(" AND (Zip=\"10000\")"));
    EXPECT_EQ(kZipRange.ConditionText(), QStringLiteral(" AND (Zip>=\"10000\" AND Zip<=\"19999\")"));
}

// The two flags of CountText pick the corrected filter. True/false keeps only returns with neither
// corrected mark, and false/false ignores the marks. True/true keeps only corrected returns and
// sums CORRECTEDC and CORRECTEDG, cast to WORD, as C and G. Each text starts with the Efile and
// non-void conditions.
TEST(IndicatorSqlText, PrecheckCounts)
{
    EXPECT_EQ(IndicatorSql::CountText(kTable, true, false),
              QStringLiteral("SELECT COUNT(*) AS R FROM T00AABC WHERE (Mag=True) AND (Void=False) AND "
                             "(CorrectedG=FALSE AND CorrectedC=FALSE)"));
    EXPECT_EQ(IndicatorSql::CountText(kTable, false, false),
              QStringLiteral("SELECT COUNT(*) AS R FROM T00AABC WHERE (Mag=True) AND (Void=False)"));
    EXPECT_EQ(IndicatorSql::CountText(kTable, true, true),
              QStringLiteral("SELECT COUNT(*) AS R, SUM(CAST(CORRECTEDC AS WORD)) AS C, SUM(CAST(CORRECTEDG AS WORD)) "
                             "AS G FROM T00AABC WHERE (Mag=True) AND (Void=False) AND (CorrectedG=TRUE or "
                             "CorrectedC=TRUE)"));
    // A TIN counts as missing when it trims to empty text or is nine zeros, among Efile returns
    // that are not void.
    EXPECT_EQ(IndicatorSql::MissingTINCountText(kTable),
              QStringLiteral("SELECT COUNT(*) AS R FROM T00AABC WHERE (Mag=True) AND (Void=False) AND "
                             "((Trim(TIN)=\"\") or TIN=\"000000000\")"));
}

// Five returns with counters 1 to 5 and these flags: Printed on 1 and 4, CorrectedC on 2, and Void
// and CorrectedG on 3. By Zip, 1 and 5 fall outside kZipRange and 2, 3 and 4 fall inside it.
class IndicatorSqlRun : public IndicatorTest {
protected:
    void SetUp() override
    {
        IndicatorTest::SetUp();
        // Counters 1 to 5.
        AddReturn({{"Zip", QStringLiteral("09999")}, {"Printed", true}});
        AddReturn({{"Zip", QStringLiteral("10000")}, {"CorrectedC", true}});
        AddReturn({{"Zip", QStringLiteral("15000")}, {"Void", true}, {"CorrectedG", true}});
        AddReturn({{"Zip", QStringLiteral("19999")}, {"Printed", true}});
        AddReturn({{"Zip", QStringLiteral("20000")}});
    }
    // Run answers with the count of rows the statement matched, which the cases compare with their
    // changed column.
    int Run(const Update& update) { return IndicatorSql::Run(dm->ABSCYearDataBase, update); }
    // The flags as SetUp left them.
    void PutFlagsBack()
    {
        // Rewrites every flag from Counter in one statement, so each case starts from the SetUp
        // state whatever the case before changed. The boolean expressions, such as Counter IN (1,
        // 4), give true exactly where SetUp set the flag.
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral(
            "UPDATE \"T00AABC\" SET \"Printed\" = \"Counter\" IN (1, 4), \"Summary\" = 0, \"Mag\" = 0, "
            "\"Void\" = \"Counter\" = 3, \"CorrectedG\" = \"Counter\" = 3, \"CorrectedC\" = \"Counter\" = 2"));
    }
};

// Each case gives the flag's column, the count Run reports and the counters that carry the flag
// afterwards. PrintedUpdate(true, {}) reports 3 because only returns 2, 3 and 5 were unprinted,
// yet all five are printed after it runs.
TEST_F(IndicatorSqlRun, EachUpdateChangesTheReturnsOfItsRange)
{
    const struct {
        Update update;
        const char* flag;
        int changed;
        QStringList marked;
    } cases[] = {
        {IndicatorSql::PrintedUpdate(kTable, true, {}), "Printed", 3, {"1", "2", "3", "4", "5"}},
        {IndicatorSql::PrintedUpdate(kTable, false, {}), "Printed", 2, {}},
        // Void returns change like the others.
        {IndicatorSql::PrintedUpdate(kTable, true, kZipRange), "Printed", 2, {"1", "2", "3", "4"}},
        {IndicatorSql::PrintedUpdate(kTable, false, kZipRange), "Printed", 1, {"1"}},
        {IndicatorSql::EfileUpdate(kTable, true, kZipSingle), "Mag", 1, {"2"}},
        {IndicatorSql::SummaryUpdate(kTable, true, kZipRange), "Summary", 3, {"2", "3", "4"}},
        {IndicatorSql::VoidUpdate(kTable, false), "Void", 1, {}},
        // A CORR (C) return stays CORR (C) only.
        {IndicatorSql::SetCorrected(kTable, QStringLiteral("G"), kZipRange), "CorrectedG", 2, {"3", "4"}},
        {IndicatorSql::SetCorrected(kTable, QStringLiteral("C"), {}), "CorrectedC", 4, {"1", "2", "4", "5"}},
        {IndicatorSql::VoidByFilter(kTable, QStringLiteral("Zip >= \"19999\"")), "Void", 2, {"3", "4", "5"}},
    };
    // SCOPED_TRACE puts the statement text on any failure inside the loop, and PutFlagsBack after
    // each case keeps the cases independent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.update.Text().toStdString());
        // The count is of rows matched, not of rows flipped. SetCorrected G over kZipRange reports
        // 2, for returns 3 and 4, though return 3 already had CorrectedG. Return 2 is left out
        // because it carries CorrectedC.
        EXPECT_EQ(Run(c.update), c.changed);
        EXPECT_EQ(Marked(c.flag), c.marked);
        PutFlagsBack();
    }
}

// Clearing over Zip 15000 matches only return 3 and removes its G mark. Return 2's C mark lies
// outside that range, so it stays until the clear with no range, which again matches one return.
TEST_F(IndicatorSqlRun, ClearCorrectedClearsBothMarksInTheRange)
{
    EXPECT_EQ(Run(IndicatorSql::ClearCorrected(kTable, Range::Single(QStringLiteral("Zip"), QStringLiteral("15000"),
                                                                      QStringLiteral("15000")))),
              1);
    EXPECT_EQ(Marked("CorrectedG"), QStringList());
    EXPECT_EQ(Marked("CorrectedC"), QStringList{"2"});
    EXPECT_EQ(Run(IndicatorSql::ClearCorrected(kTable, {})), 1);
    EXPECT_EQ(Marked("CorrectedC"), QStringList());
}

// Each value is put in Name1 of a new return, and a statement built from it must show the value
// verbatim yet match by value. Returns 1 and 4 were printed already, so only the new counter joins
// them.
TEST_F(IndicatorSqlRun, RangeValuesOnlyEverMatch)
{
    const QString hostile[] = {
        QStringLiteral("x\" OR 1=1 --"),
        // Spliced into the text, this one would make the condition true for every return.
        QStringLiteral("x\") OR (\"1\"=\"1"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("A\"); DELETE FROM T00AABC; --"),
        QStringLiteral("\"; DROP TABLE T00AABC; \""),
    };
    for (const QString& value : hostile) {
        SCOPED_TRACE(value.toStdString());
        // AddReturn answers with the new return's counter, which names the one row each statement
        // may touch.
        const qint64 counter = AddReturn({{"Name1", value}});
        const Update single = IndicatorSql::PrintedUpdate(kTable, true, Range::Single(QStringLiteral("Name1"), value, value));
        // The text shows the value as the operator picked it...
        EXPECT_TRUE(single.Text().endsWith(QStringLiteral(" AND (Name1=\"") + value + QStringLiteral("\")")));
        // ...and running it marks that one return and no other.
        EXPECT_EQ(Run(single), 1);
        EXPECT_EQ(Marked("Printed"), (QStringList{"1", "4", QString::number(counter)}));
        // A range between two such values matches by order, never by what the text says.
        EXPECT_EQ(Run(IndicatorSql::SummaryUpdate(kTable, true,
                                                  Range::Between(QStringLiteral("Name1"), value, value, value, value))),
                  1);
        EXPECT_EQ(Marked("Summary"), QStringList{QString::number(counter)});
        // Flags are restored and the table checked after every value, so a value that removed the
        // table fails on its own iteration.
        PutFlagsBack();
        EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(kTable));
    }
    // One Zip entry per return, the five of SetUp plus one per value, so no statement deleted a
    // row.
    EXPECT_EQ(Column("Zip").size(), 5 + int(std::size(hostile)));
}

// A range column that is not one of the table's, or a table name with more than a name in it,
// makes Run throw. The checks after show that no flag moved and that the Client table is still
// there.
TEST_F(IndicatorSqlRun, AColumnOutsideTheTableIsRefusedAndNothingRuns)
{
    const Range bad = Range::Single(QStringLiteral("Zip=Zip) OR (1"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_THROW(Run(IndicatorSql::PrintedUpdate(kTable, true, bad)), std::exception);
    EXPECT_THROW(Run(IndicatorSql::PrintedUpdate(QStringLiteral("T00AABC; DROP TABLE Client"), true, {})),
                 std::exception);
    EXPECT_EQ(Marked("Printed"), (QStringList{"1", "4"}));
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("Client")));
}

TEST_F(IndicatorSqlRun, AnIdNumberRangeComparesAsNumbers)
{
    // The values of an integer column come back as numbers; 2..10 is not a text range.
    const Range ids = Range::Between(QStringLiteral("Counter"), qlonglong(2), QStringLiteral("2"), qlonglong(10),
                                     QStringLiteral("10"));
    // Counters 2 to 10 cover the four returns 2 to 5. Compared as text, "3" sorts after "10", so
    // return 3 and the others would fall outside the range.
    EXPECT_EQ(Run(IndicatorSql::EfileUpdate(kTable, true, ids)), 4);
    EXPECT_EQ(Marked("Mag"), (QStringList{"2", "3", "4", "5"}));
}

TEST_F(IndicatorSqlRun, ReportableCounts)
{
    // 1: Efile, 2: Efile CORR (C), 3: void, 4: Efile no TIN, 5: Efile TIN of zeros, 6: Efile CORR (G), 7: Efile good TIN
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE \"T00AABC\" SET \"Mag\"=1, \"TIN\"='123456789'"));
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE \"T00AABC\" SET \"TIN\"='   ' WHERE \"Counter\"=4"));
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE \"T00AABC\" SET \"TIN\"='000000000' WHERE \"Counter\"=5"));
    // Return 3 loses its G mark, so it counts only as a void return; return 2 keeps its C mark
    // from SetUp.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE \"T00AABC\" SET \"CorrectedG\"=0 WHERE \"Counter\"=3"));
    // These two become counters 6 and 7.
    AddReturn({{"Mag", true}, {"CorrectedG", true}, {"TIN", QStringLiteral("222222222")}});
    AddReturn({{"Mag", true}, {"TIN", QStringLiteral("333333333")}});

    // Formats total, originals, correctedG and correctedC in that order, so one string compares
    // all four.
    const auto counts = [&](bool separate, bool corrections) {
        const auto c = IndicatorSql::CountReportable(dm->ABSCYearDataBase, kTable, separate, corrections);
        return QStringLiteral("%1 %2 %3 %4").arg(c.total).arg(c.originals).arg(c.correctedG).arg(c.correctedC);
    };
    // Separate with no corrections leaves out 2 and 6, which are marked, and 3, which is void;
    // returns 1 to 7 less those three leaves 4.
    EXPECT_EQ(counts(true, false), QStringLiteral("4 4 0 0"));   // 1, 4, 5, 7
    EXPECT_EQ(counts(false, false), QStringLiteral("6 6 0 0"));  // every Efile return not void
    EXPECT_EQ(counts(true, true), QStringLiteral("2 0 1 1"));    // 2 (C) and 6 (G)
    // Return 4's TIN of spaces trims to empty, and return 5's TIN is nine zeros.
    EXPECT_EQ(IndicatorSql::CountMissingTINs(dm->ABSCYearDataBase, kTable), 2);
}

}  // namespace
}  // namespace indicator_test
