// Case-insensitive keys, searches and filters over Unicode text: the layer's
// collation, its use in indexes, and files whose indexes still use SQLite's NOCASE.
#include "TableFixture.h"
#include "platform/db/Collation.h"
#include "platform/db/EngineError.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>
#include <string>

namespace {

using namespace db;
using dbtest::PeopleTest;

// Clamps CompareNoCase to -1, 0 or 1 so the table below can state an exact order and its negation;
// a raw result of 37 becomes 1 and -5 becomes -1.
int Compare(const char* a, const char* b)
{
    const int c = CompareNoCase(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

TEST(NoCaseCollation, FoldsCaseByUnicodeAndKeepsAccentedLettersByTheirLetter)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"Smith", "SMITH", 0},
        {"zoë", "ZOË", 0},
        {"peña", "PEÑA", 0},
        {"ωmega", "ΩMEGA", 0},
        {"дом", "ДОМ", 0},
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", 0},  // Deseret capital and small long I
        {"Äpfel", "Zebra", -1},
        {"Äpfel", "apple", -1},
        {"Ärger", "apple", 1},
        {"pena", "peña", -1},  // the same letters: the accent comes after the plain one
        {"peña", "penb", -1},
        {"e\xCC\x81", "f", -1},  // e with a combining accent is still an e
        {"Adams", "adam", 1},
        {"a_b", "aB", -1},  // as SQLite's NOCASE orders ASCII: the capital counts as small
        {"", "a", -1},
        {"abc", "ABC\xCC\x81", -1},
    };
    // Each pair is checked both ways, so the test catches a comparison that is not symmetric;
    // swapping the texts must flip the sign, and an order of 0 must stay 0.
    for (const Case& c : cases) {
        EXPECT_EQ(Compare(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(Compare(c.b, c.a), -c.order) << c.b << " / " << c.a;
    }
}

// The full check, which also proves every index in the order of its collation.
QString IntegrityCheck(Database& database)
{
    // SQLite's integrity_check gives the single row "ok" when the file is sound and one row per
    // problem otherwise. Joining the rows lets a caller compare the whole report with "ok" at
    // once.
    Statement st = database.Prepare("PRAGMA integrity_check");
    QStringList lines;
    while (st.Step())
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    return lines.join('\n');
}

// Texts of mixed case and script, with accents, marks, characters outside
// the BMP and now and then a byte that is no UTF-8 at all.
std::vector<std::string> RandomTexts(int count, quint32 seed)
{
    static const char* const pieces[] = {"a", "A", "b", "Z", "z", " ", "_", "0", "é", "É", "e\xCC\x81", "ñ", "Ñ",
                                         "ß", "Ä", "ä", "ω", "Ω", "ж", "Ж", "\xF0\x9F\x98\x80", "\xF0\x90\x90\x80",
                                         "\xF0\x90\x90\xA8", "\xC3", "\xCC\x81"};
    // The generator is seeded, so every run produces the same texts and any failing order can be
    // reproduced.
    QRandomGenerator random(seed);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string s;
        // Lengths run from 0 to 5, so empty texts appear. With hundreds of draws from a few
        // pieces, equal and case-equal texts are likely too.
        const int length = random.bounded(6);
        for (int j = 0; j < length; ++j)
            s += pieces[random.bounded(int(std::size(pieces)))];
        out.push_back(s);
    }
    return out;
}

TEST(NoCaseCollation, IsATotalOrder)
{
    std::vector<std::string> texts = RandomTexts(400, 7);
    // std::sort needs a strict weak order. If the collation were not transitive, the sorted result
    // would break the pairwise checks below.
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(CompareNoCase(texts[i], texts[i]), 0);
        // Every later element is compared with every earlier one; 400 texts give 79,800 pairs.
        // ASSERT stops at the first bad pair instead of reporting thousands of them.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const int forward = CompareNoCase(texts[i], texts[j]);
            ASSERT_LE(forward, 0) << texts[i] << " / " << texts[j];
            ASSERT_EQ(forward < 0, CompareNoCase(texts[j], texts[i]) > 0) << texts[i] << " / " << texts[j];
        }
    }
}

TEST(NoCaseCollation, IndexStaysSoundUnderRandomInserts)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("RE2014.db");
    Database::CreateDatabase(file);
    Database database(file);
    database.Open();
    database.CreateTable(dbtest::PeopleDef("People"));
    Table table(database, "People", "IX_NAME");
    table.Open();
    QStringList inserted;
    database.StartTransaction();
    for (const std::string& s : RandomTexts(3000, 11)) {
        const QString name = QString::fromStdString(s);
        table.Append();
        table.FieldByName("Name").SetAsString(name);
        table.Post();
        // The list keeps the name as read back after Post, not the input text, so the expected
        // order is built from what the table actually stored.
        inserted << table.FieldByName("Name").AsString();
    }
    database.Commit();

    EXPECT_EQ(IntegrityCheck(database), "ok");

    // The walk in windows seeks by key after each window: it must meet every
    // row once, in the collation's order (rows with equal keys as inserted).
    QStringList expected = inserted;
    // Texts are converted back to UTF-8 for CompareNoCase. The stable sort keeps equal keys in
    // insertion order, which is the order the walk must also give them.
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return CompareNoCase(a.toStdString(), b.toStdString()) < 0;
    });
    QStringList forward;
    for (table.First(); !table.Eof(); table.Next())
        forward << table.FieldByName("Name").AsString();
    EXPECT_EQ(forward, expected);
    QStringList backward;
    for (table.Last(); !table.Bof(); table.Prior())
        backward.prepend(table.FieldByName("Name").AsString());
    EXPECT_EQ(backward, expected);
}

TEST_F(PeopleTest, CaseInsensitiveSearchesMatchBeyondAscii)
{
    Add("Zebra", "NY");
    Add("PEÑA", "CA");
    Add("ZOË", "ÉT");
    Add("Äpfel", "TX");
    Add("apple", "ét");
    table.SetIndexName("IX_NAME");
    // Ä is grouped with a, so the third letter decides: f comes before p, and Äpfel is placed
    // before apple.
    EXPECT_EQ(Forward(), QStringList({"Äpfel", "apple", "PEÑA", "Zebra", "ZOË"}));
    EXPECT_EQ(Backward(), QStringList({"Äpfel", "apple", "PEÑA", "Zebra", "ZOË"}));

    EXPECT_TRUE(table.FindKey({"peña"}));
    EXPECT_EQ(Current(), "PEÑA");
    // Case folding does not make ñ equal to n; pena sorts before peña, so an exact key search
    // misses.
    EXPECT_FALSE(table.FindKey({"pena"}));
    // FindNearest lands on the first key not below the given one, and a shorter prefix sorts
    // before its longer forms.
    table.FindNearest({"äp"});
    EXPECT_EQ(Current(), "Äpfel");
    table.SetIndexName("IX_STATE");
    // On the two-field index, the state ÉT folds to the same key as ét, and the name zoë folds to
    // ZOË.
    EXPECT_TRUE(table.FindKey({"ÉT", "zoë"}));
    EXPECT_EQ(Current(), "ZOË");
    // The two bounds differ only by case, so they form one folded key. The range holds both rows
    // whose state folds to it, ordered by name.
    table.SetRange({"ét"}, {"ÉT"});
    EXPECT_EQ(Forward(), QStringList({"apple", "ZOË"}));
    table.CancelRange();

    EXPECT_TRUE(table.Locate("Name", QVariant("zoë"), loCaseInsensitive));
    EXPECT_EQ(Current(), "ZOË");
    // Without loCaseInsensitive the match is exact, and zoë differs from ZOË.
    EXPECT_FALSE(table.Locate("Name", QVariant("zoë")));
    EXPECT_TRUE(table.Locate("Name", QVariant("peñ"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(Current(), "PEÑA");

    table.SetFilterOptions(foCaseInsensitive);
    // A trailing * makes the condition a prefix match, and foCaseInsensitive folds both
    // conditions.
    table.SetFilter("Name='zoë' or Name='PEÑ*'");
    table.SetFiltered(true);
    table.SetIndexName("IX_NAME");
    EXPECT_EQ(Forward(), QStringList({"PEÑA", "ZOË"}));
}

TEST_F(PeopleTest, PrefixesCountCharactersOutsideTheBmp)
{
    Add("\U0001F600 Ann", "NY");   // a face, then text: two UTF-16 units, one character
    Add("\U0001D49Cbc", "CA");     // mathematical script A
    Add("\U0001D49C", "TX");
    table.SetIndexName("IX_NAME");
    table.SetFilter("Name = '\U0001F600*'");
    table.SetFiltered(true);
    EXPECT_EQ(Forward(), QStringList({"\U0001F600 Ann"}));
    // The prefix needs the b after the character, so the row holding that character alone is left
    // out.
    table.SetFilter("Name = '\U0001D49Cb*'");
    EXPECT_EQ(Forward(), QStringList({"\U0001D49Cbc"}));
    table.SetFiltered(false);
    EXPECT_TRUE(table.Locate("Name", QVariant("\U0001D49Cb"), loPartialKey));
    EXPECT_EQ(Current(), "\U0001D49Cbc");
    // The prefix matches across the face character and the space; only the case of a differs from
    // Ann.
    EXPECT_TRUE(table.Locate("Name", QVariant("\U0001F600 a"), loPartialKey | loCaseInsensitive));
    EXPECT_EQ(Current(), "\U0001F600 Ann");
}

// A file written before the layer had its collation: its case-insensitive
// indexes use SQLite's NOCASE, made here by plain SQL.
class OldFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("RE2013.db");
        Database::CreateDatabase(file);
        Database old(file);
        old.Open();
        old.CreateTable(dbtest::PeopleDef("People"));
        // The layer's own indexes are dropped and made again by plain SQL with NOCASE, keeping the
        // same names, UNIQUE and DESC.
        old.ExecSQL(R"(DROP INDEX "People.IX_NAME")");
        old.ExecSQL(R"(DROP INDEX "People.IX_STATE")");
        old.ExecSQL(R"(CREATE UNIQUE INDEX "People.IX_NAME" ON "People" ("Name" COLLATE NOCASE))");
        old.ExecSQL(R"(CREATE INDEX "People.IX_STATE" ON "People" ("State" COLLATE NOCASE DESC, "Name" COLLATE NOCASE))");
        int counter = 0;
        // The pre-increment gives the four rows Counter values 1 to 4.
        for (const char* name : {"Zebra", "PEÑA", "Äpfel", "apple"})
            old.ExecSQL(R"(INSERT INTO "People" ("Counter", "Name", "State") VALUES (?, ?, 'NY'))",
                        QVariantList{++counter, QString::fromUtf8(name)});
    }
    QStringList IndexSql(Database& database)
    {
        QStringList out;
        // Indexes SQLite makes for itself have NULL sql and are skipped. Ordering by name makes
        // the list comparable.
        Statement st = database.Prepare("SELECT sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL ORDER BY name");
        while (st.Step())
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        return out;
    }
    // SQLite changes schema_version whenever the schema changes, so an equal value after reopening
    // shows nothing was rebuilt.
    qint64 SchemaVersion(Database& database)
    {
        Statement st = database.Prepare("PRAGMA schema_version");
        st.Step();
        return sqlite3_column_int64(st.get(), 0);
    }
    QTemporaryDir dir;
    QString file;
};

TEST_F(OldFileTest, NoCaseIndexesAreRemadeOnceWithTheLayersCollation)
{
    {
        // Read-only, the file is used as it is.
        Database reader(file);
        reader.SetReadOnly(true);
        reader.Open();
        // Opened read-only, the indexes still read NOCASE, yet the table opens and shows all four
        // rows.
        EXPECT_TRUE(IndexSql(reader).join(' ').contains("COLLATE NOCASE"));
        Table t(reader, "People", "IX_NAME");
        t.Open();
        EXPECT_EQ(t.RecordCount(), 4);
    }
    Database database(file);
    database.Open();
    const QStringList sql = IndexSql(database);
    // After a read-write open, each NOCASE index uses UNICODE_NOCASE, with UNIQUE and DESC kept.
    // Indexes without a collation are unchanged.
    EXPECT_EQ(sql, QStringList({
                       R"(CREATE INDEX "People.IX_BORN" ON "People" ("Born"))",
                       R"(CREATE UNIQUE INDEX "People.IX_DEFAULT.PRIMARY" ON "People" ("Counter"))",
                       R"(CREATE UNIQUE INDEX "People.IX_NAME" ON "People" ("Name" COLLATE UNICODE_NOCASE))",
                       R"(CREATE INDEX "People.IX_STATE" ON "People" ("State" COLLATE UNICODE_NOCASE DESC, )"
                       R"("Name" COLLATE UNICODE_NOCASE))"}));
    // The description ends with a newline, so its last five sections are the four INDEX lines and
    // an empty string.
    EXPECT_EQ(database.DescribeTable("People").section('\n', -5),
              "INDEX IX_DEFAULT Counter PRIMARY,UNIQUE\n"
              "INDEX IX_BORN Born -\n"
              "INDEX IX_NAME Name UNIQUE,NOCASE\n"
              "INDEX IX_STATE State;Name NOCASE,DESC\n");
    EXPECT_EQ(IntegrityCheck(database), "ok");

    Table table(database, "People", "IX_NAME");
    table.Open();
    QStringList names;
    // No First call is made; the walk starts from where Open leaves the table.
    for (; !table.Eof(); table.Next())
        names << table.FieldByName("Name").AsString();
    // SQLite's NOCASE folds ASCII only and compares bytes, so Äpfel would sort after Zebra. Its
    // first place shows the remade index is in use.
    EXPECT_EQ(names, QStringList({"Äpfel", "apple", "PEÑA", "Zebra"}));
    EXPECT_TRUE(table.FindKey({"peña"}));
    table.Append();
    // PEÑA is already stored. Under ASCII-only folding, ñ and Ñ differ and the unique index would
    // accept peña; here it must raise kKeyViolation.
    table.FieldByName("Name").SetAsString("peña");
    try {
        table.Post();
        ADD_FAILURE() << "a name equal but for case went into a unique index";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Code(), kKeyViolation);
    }
    // The rejected append is dropped before the table is closed.
    table.Cancel();
    table.Close();

    // Opened again, the file is not remade.
    const qint64 version = SchemaVersion(database);
    database.Close();
    database.Open();
    EXPECT_EQ(SchemaVersion(database), version);
}

}  // namespace
