// Filter texts as the program writes them, read into parameterized conditions.
#include "platform/db/Filter.h"
#include "platform/db/Table.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using namespace db;

class FilterTest : public ::testing::Test {
protected:
    // Builds table T with four rows in a fresh in-memory database. Every test gets its own
    // fixture, so each one starts from these same rows.
    void SetUp() override
    {
        db.Open();
        // Text widths are 20 for Name, 9 for TIN and 1 for RESULTCODE. Foreign is never set by the
        // loop below, and the case that reads it accepts both False and null, so it matches all
        // four rows.
        db.CreateTable({"T",
                        {{"Name", FieldType::String, 20},
                         {"TIN", FieldType::String, 9},
                         {"Void", FieldType::Boolean},
                         {"Box1", FieldType::Currency},
                         {"Box2", FieldType::Currency},
                         {"W9Date", FieldType::Date},
                         {"RESULTCODE", FieldType::String, 1},
                         {"Foreign", FieldType::Boolean}},
                        {}});
        Table t(db, "T");
        t.Open();
        // Amounts are given as text, and an empty text leaves Box2 blank for Bob and O'Hara. That
        // is why "Box2 = ''" picks exactly those two. Only ann and Cid get a W9 date.
        struct Row {
            const char* name;
            const char* tin;
            bool isVoid;
            const char* box1;
            const char* box2;
            QDate w9;
            const char* code;
        } rows[] = {
            {"ann", "", false, "600", "5", QDate(2014, 1, 15), "0"},
            {"Bob", "000000000", true, "599.99", "", {}, "3"},
            {"Cid", "123456789", false, "1000", "10", QDate(2014, 2, 1), ""},
            {"O'Hara", " ", false, "", "", {}, "1"},
        };
        // The rows are posted in the same order that the expected name lists use: ann, Bob, Cid,
        // O'Hara.
        for (const Row& r : rows) {
            t.Append();
            t.FieldByName("Name").SetAsString(r.name);
            t.FieldByName("TIN").SetAsString(r.tin);
            t.FieldByName("Void").SetAsBoolean(r.isVoid);
            t.FieldByName("Box1").SetAsString(r.box1);
            t.FieldByName("Box2").SetAsString(r.box2);
            t.FieldByName("W9Date").SetAsDate(r.w9);
            t.FieldByName("RESULTCODE").SetAsString(r.code);
            t.Post();
        }
    }
    // Sets the options and the filter before Open, so the table opens already filtered. The loop
    // then reads every visible row from the opened position to Eof and returns their names in
    // visiting order.
    QStringList Matching(const QString& filter, unsigned options = 0)
    {
        Table t(db, "T");
        t.SetFilterOptions(options);
        t.SetFilter(filter);
        t.SetFiltered(true);
        t.Open();
        QStringList out;
        for (; !t.Eof(); t.Next())
            out << t.FieldByName("Name").AsString();
        return out;
    }
    Database db{QStringLiteral(":memory:")};
};

TEST_F(FilterTest, TheProgramsFilterTexts)
{
    // A text compare is case-sensitive unless foCaseInsensitive is given. A text ending in '*'
    // matches by prefix unless foNoPartialCompare is given. A blank filter keeps every row. Dates
    // are month/day/year, so W9Date > 01/20/2014 keeps Cid (Feb 1) and drops ann (Jan 15).
    // Trim(TIN)="" also catches O'Hara's single space, and RESULTCODE<>0 keeps Cid's empty code.
    // Box1 > 599.98 drops Bob only through his Void.
    struct Case {
        const char* filter;
        unsigned options;
        QStringList names;
    } cases[] = {
        {"Void=False", 0, {"ann", "Cid", "O'Hara"}},
        {"Name='ANN'", 0, {}},
        {"Name='ANN'", foCaseInsensitive, {"ann"}},
        {"Name<>'ann'", 0, {"Bob", "Cid", "O'Hara"}},
        {"Name = 'O''Hara'", 0, {"O'Hara"}},
        {"Name = \"O'Hara\"", 0, {"O'Hara"}},
        {"(TIN = \"\") or (TIN = \"000000000\")", 0, {"ann", "Bob"}},
        {"Trim(TIN)=\"\"", 0, {"ann", "O'Hara"}},
        {"Box1 >= 600 AND Box2 < 10", 0, {"ann"}},
        {"Box1 > 599.98 and not (Void = True)", 0, {"ann", "Cid"}},
        {"Box2 = ''", 0, {"Bob", "O'Hara"}},
        {"1 = 0", 0, {}},
        {"2 < 10", 0, {"ann", "Bob", "Cid", "O'Hara"}},
        {"-3 > -20.5", 0, {"ann", "Bob", "Cid", "O'Hara"}},
        {"12/31/2014 < 1/1/2015", 0, {"ann", "Bob", "Cid", "O'Hara"}},
        {"W9Date > 01/20/2014", 0, {"Cid"}},
        {"W9Date = 1/15/2014", 0, {"ann"}},
        {"RESULTCODE<>0", 0, {"Bob", "Cid", "O'Hara"}},
        {"[Foreign] = False or Foreign is null", 0, {"ann", "Bob", "Cid", "O'Hara"}},
        {"Name = 'C*'", 0, {"Cid"}},
        {"Name = 'C*'", foNoPartialCompare, {}},
        {"  ", 0, {"ann", "Bob", "Cid", "O'Hara"}},
        {"(((((((((((((((((((((Box1) > 700)))))))))))))))))))) or not not (Name = 'ann')", 0, {"ann", "Cid"}},
    };
    // The filter text is streamed with each failure so the failing case can be told apart.
    for (const Case& c : cases) {
        EXPECT_EQ(Matching(c.filter, c.options), c.names) << c.filter;
    }
}

// Each text is parsed directly against the schema. It must throw FilterError, and the message only
// has to contain the given fragment. A trailing statement, a "--" comment, UNION and an unlisted
// function are all refused by the parser.
TEST_F(FilterTest, BadTextIsRefusedWithAClearMessage)
{
    const auto schema = db.Schema("T");
    struct Case {
        const char* filter;
        const char* message;
    } cases[] = {
        {"Void=", "a field or value expected"},
        {"Nope = 1", "field 'Nope' not found"},
        {"Name = 'x", "unterminated text"},
        {"Name = 'x'; DELETE FROM T", "unexpected ';'"},
        {"Name = 'x' -- comment", "unexpected"},
        {"Box1 = 'abc'", "is not a value for a field of type Currency"},
        {"W9Date = 13/45/2014", "is not a valid date"},
        {"Upper(Name) = 'X' UNION SELECT 1", "unexpected"},
        {"Shell(Name) = 1", "unknown function 'Shell'"},
        {"(Name = 'x'", "')' expected"},
    };
    for (const Case& c : cases) {
        try {
            // The parsed result is discarded: only whether it throws matters here.
            ParseFilter(QString::fromUtf8(c.filter), *schema);
            ADD_FAILURE() << "accepted: " << c.filter;
        } catch (const FilterError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
    }
}

// Texts that once exhausted the machine stack (deep nesting) or took seconds to
// refuse (18 s for 6 KB): each is refused with the parser's message.
TEST_F(FilterTest, HostileTextsAreRefusedQuickly)
{
    const auto schema = db.Schema("T");
    // Builds a long text by repeating a fragment, such as 20000 copies of "(".
    const auto repeated = [](const char* part, int times) { return QString::fromUtf8(part).repeated(times); };
    const auto refuse = [&](const QString& filter, const char* message) {
        try {
            ParseFilter(filter, *schema);
            // Only the first 40 characters are printed, because these texts run to hundreds of KB.
            ADD_FAILURE() << "accepted: " << filter.left(40).toStdString();
        } catch (const FilterError& e) {
            // The end of the message is shown, since the text it quotes can be very long.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(message))) << e.Message().right(80).toStdString();
        }
    };
    // Parentheses, nested function calls and 200000 NOTs each reach the parser's nesting limit.
    // The expected outcome is that message, not a crash.
    refuse(repeated("(", 20000) + "Name = 'x'" + repeated(")", 20000), "nested too deeply");
    refuse(repeated("(", 20000) + "Box1" + repeated(")", 20000) + " > 5", "nested too deeply");
    refuse(repeated("Upper(", 20000) + "Name" + repeated(")", 20000) + " = 'X'", "nested too deeply");
    refuse(repeated("NOT ", 200000) + "Void = True", "nested too deeply");

    // Malformed texts of 6 and 60 KB, each refused well within a second.
    struct Case {
        QString filter;
        const char* message;
    } cases[] = {
        {repeated("(", 6000) + "Name = 'x'", "nested too deeply"},
        {repeated("(", 60000) + "Name = 'x'", "nested too deeply"},
        {repeated("((Name = 'x')) or ", 333) + "(Name = ", "a field or value expected"},
        {repeated("((Name = 'x')) or ", 3333) + "(Name = ", "a field or value expected"},
        {repeated("(Box1) > 5 and ", 400) + "(Box1 > 5", "')' expected"},
        {repeated("(Box1) > 5 and ", 4000) + "(Box1 > 5", "')' expected"},
    };
    // In each case the text is well formed until its final fragment, so the parser reads every
    // repetition before failing. For example, "((Name = 'x')) or " is 18 characters, and 333
    // copies come to 5994. The 250 ms bound applies at both sizes.
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        refuse(c.filter, c.message);
        EXPECT_LT(timer.elapsed(), 250) << c.filter.size() << " characters: " << c.filter.left(40).toStdString();
    }
}

// The engine refuses a few texts the parser reads (a chain of terms deeper than
// its expression limit): the table keeps the filter it had, and moves work.
TEST_F(FilterTest, AFilterTheEngineRefusesLeavesTheOldOne)
{
    // Builds the given number of "Name = 'ann'" terms joined by " or ".
    const auto chain = [](int terms) { return QStringList(terms, "Name = 'ann'").join(" or "); };
    const auto names = [](Table& t) {
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName("Name").AsString();
        return out;
    };
    Table t(db, "T");
    t.SetFilter("Void=False");
    t.SetFiltered(true);
    t.Open();
    // The refused text leaves Filter() and the visible rows as they were before the call.
    EXPECT_THROW(t.SetFilter(chain(1500)), FilterError);
    EXPECT_EQ(t.Filter(), "Void=False");
    EXPECT_EQ(names(t), QStringList({"ann", "Cid", "O'Hara"}));

    // Also while the filter is switched off: switching it on later works.
    t.SetFiltered(false);
    // SetFilter still checks the text with the engine while filtering is off, so the old filter
    // survives for when it is switched back on.
    EXPECT_THROW(t.SetFilter(chain(1500)), FilterError);
    t.SetFiltered(true);
    EXPECT_EQ(names(t), QStringList({"ann", "Cid", "O'Hara"}));

    // 998 terms pass alone, but not with the range joined to them.
    t.SetIndexFieldNames("Name");
    // Rows run by Name from "B" to "P", and Void=False then removes Bob.
    t.SetRange({"B"}, {"P"});
    EXPECT_EQ(names(t), QStringList({"Cid", "O'Hara"}));
    // EXPECT_ANY_THROW accepts whatever exception the engine raises once the range is joined to
    // the terms.
    EXPECT_ANY_THROW(t.SetFilter(chain(998)));
    EXPECT_EQ(t.Filter(), "Void=False");
    EXPECT_EQ(names(t), QStringList({"Cid", "O'Hara"}));
    // 990 terms are accepted, but every term asks for ann, who is outside the range, so no row is
    // left.
    t.SetFilter(chain(990));
    EXPECT_EQ(names(t), QStringList());
}

TEST_F(FilterTest, ValuesAreBoundNeverWrittenIntoTheText)
{
    const auto schema = db.Schema("T");
    // The doubled quote keeps "x' OR 1=1 --" inside one text value. The two bound values are that
    // text and 600.
    const SqlCondition c = ParseFilter("Name = 'x'' OR 1=1 --' AND Box1 >= 600", *schema);
    EXPECT_FALSE(c.sql.contains("OR 1=1"));
    EXPECT_EQ(c.params.size(), 2);
    EXPECT_EQ(c.params[0].toString(), "x' OR 1=1 --");
    // Run as a condition, the same text matches no row rather than all four, which shows the OR
    // stays inside the value.
    EXPECT_EQ(db.CountWhere("T", "Name = 'x'' OR 1=1 --'"), 0);
}

}  // namespace
