// The typed reads of a table's fields (AsString, AsInteger, AsCurrency ...)
// on rows read into a window, which take the stored value in place: they give
// what the field's value gives, for every type, empty values and the older or
// odd forms a file may hold; and a text read is the caller's to keep.
#include "TableFixture.h"
#include "platform/db/Sql.h"

#include <QDateTime>
#include <utility>

namespace {

using namespace db;

class TypedReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.Open();
        database.CreateTable({"Kinds",
                              {{"Counter", FieldType::AutoInc},
                               {"Name", FieldType::String, 20},
                               {"Notes", FieldType::Memo},
                               {"Flag", FieldType::Boolean},
                               {"Count", FieldType::Integer},
                               {"Small", FieldType::SmallInt},
                               {"Amount", FieldType::Currency},
                               {"Rate", FieldType::Float},
                               {"Day", FieldType::Date},
                               {"Stamp", FieldType::DateTime}},
                              {{"IX_DEFAULT", "Counter", ixPrimary | ixUnique}}});
    }
    // A row as the file holds it, written past the dataset: null stays null.
    void Stored(const QVariantList& values)
    {
        database.ExecSQL(QStringLiteral("INSERT INTO \"Kinds\" (\"Name\", \"Notes\", \"Flag\", \"Count\", \"Small\", "
                                        "\"Amount\", \"Rate\", \"Day\", \"Stamp\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         values);
    }

    Database database{QStringLiteral(":memory:")};
};

TEST_F(TypedReadTest, EveryTypeReadsAsItsValueDoes)
{
    const QVariant null;
    Stored({"PEÑA Ødegård", "a\nnote", 1, 42, -7, 1234.5678, 2.5, "2014-03-05", "2014-03-05 10:11:12"});
    Stored({null, null, 0, null, null, null, null, null, null});  // a flag is never null
    Stored({"", "", 0, 0, 0, 0.0, 0.0, "2014-12-31 00:00:00", "2014-12-31 23:59:59.250"});
    // Forms the layer does not write: a flag as text, dates with a T, a zone or
    // no time, a text that is no date, whole dollars stored as an integer.
    Stored({"x", "y", "True", 3, 1, 17, 1, "2014-03-05T00:00:00", "2014-03-05T10:11:12Z"});
    Stored({"x", "y", "false", 3, 1, 17, 1, "not a date", "2014-03-05"});

    Table t(database, "Kinds");
    t.Open();
    int rows = 0;
    for (t.First(); !t.Eof(); t.Next(), ++rows) {
        for (int i = 0; i < t.FieldCount(); ++i) {
            const Field& f = t.Fields(i);
            const QVariant v = f.Value();
            SCOPED_TRACE(QStringLiteral("row %1, %2 = %3").arg(rows).arg(f.FieldName(), v.toString()).toStdString());
            EXPECT_EQ(f.IsNull(), v.isNull());
            switch (f.DataType()) {
            case FieldType::String:
            case FieldType::Memo: {
                EXPECT_EQ(f.AsString(), v.isNull() ? QString() : v.toString());
                QString into = QStringLiteral("left from before");
                f.AsString(into);
                EXPECT_EQ(into, v.isNull() ? QString() : v.toString());
                break;
            }
            case FieldType::Boolean:
            case FieldType::Integer:
            case FieldType::SmallInt:
            case FieldType::AutoInc:
                EXPECT_EQ(f.AsInteger(), v.isNull() ? 0 : v.toLongLong());
                EXPECT_EQ(f.AsBoolean(), v.isNull() ? false : v.toBool());
                if (f.DataType() != FieldType::Boolean)
                    EXPECT_EQ(f.AsCurrency(), Currency::FromDollars(v.toLongLong()));
                break;
            case FieldType::Currency:
                EXPECT_EQ(f.AsCurrency(), v.isNull() ? Currency() : v.value<Currency>());
                break;
            case FieldType::Float:
                EXPECT_EQ(f.AsFloat(), v.toDouble());
                break;
            case FieldType::Date:
                EXPECT_EQ(f.AsDate(), v.toDate());
                EXPECT_EQ(f.AsDateTime(), v.isNull() ? QDateTime() : QDateTime(v.toDate(), QTime(0, 0)));
                break;
            case FieldType::DateTime:
                EXPECT_EQ(f.AsDateTime(), v.toDateTime());
                EXPECT_EQ(f.AsDate(), v.toDateTime().date());
                break;
            case FieldType::Blob:
                break;
            }
        }
    }
    ASSERT_EQ(rows, 5);

    // What the reads give, spelt out for the first and the odd rows.
    t.First();
    EXPECT_EQ(t.FieldByName("Name").AsString(), QStringLiteral("PEÑA Ødegård"));
    EXPECT_EQ(t.FieldByName("Small").AsInteger(), -7);
    EXPECT_EQ(t.FieldByName("Amount").AsCurrency(), Currency::FromRaw(12345678));
    EXPECT_EQ(t.FieldByName("Stamp").AsDateTime(), QDateTime(QDate(2014, 3, 5), QTime(10, 11, 12)));
    t.Next();
    EXPECT_TRUE(t.FieldByName("Amount").IsNull());
    EXPECT_FALSE(t.FieldByName("Day").AsDate().isValid());
    t.Next();
    EXPECT_FALSE(t.FieldByName("Name").IsNull());
    EXPECT_EQ(t.FieldByName("Stamp").AsDateTime().time(), QTime(23, 59, 59, 250));
    t.Next();
    EXPECT_TRUE(t.FieldByName("Flag").AsBoolean());
    EXPECT_EQ(t.FieldByName("Day").AsDate(), QDate(2014, 3, 5));
    EXPECT_EQ(t.FieldByName("Amount").AsCurrency(), Currency::FromDollars(17));
    t.Next();
    EXPECT_FALSE(t.FieldByName("Flag").AsBoolean());
    EXPECT_TRUE(t.FieldByName("Day").IsNull());
    EXPECT_EQ(t.FieldByName("Stamp").AsDateTime(), QDateTime(QDate(2014, 3, 5), QTime(0, 0)));
}

// A field reads each text into room it keeps; a copy the caller holds is
// never written over by the reads of later rows, whatever its length.
TEST_F(TypedReadTest, TextsReadStayAsTheyWereAfterTheNextRows)
{
    const QStringList names{"Ann", "Bartholomew", "", "Zoë", "Bo", "Christopher"};
    for (const QString& name : names)
        Stored({name, QVariant(), 0, 0, 0, 0.0, 0.0, QVariant(), QVariant()});
    Table t(database, "Kinds");
    t.Open();
    const Field& name = t.FieldByName("Name");
    QStringList kept;
    for (t.First(); !t.Eof(); t.Next()) {
        kept << name.AsString();
        const QString again = name.AsString();
        EXPECT_EQ(again, kept.last());
    }
    EXPECT_EQ(kept, names);
}

// Texts of every length up to beyond the window's short copies, read into
// one text the caller keeps: each reads whole, and a copy the caller took of
// that text keeps what it held.
TEST_F(TypedReadTest, TextsOfEveryLengthReadWholeIntoTheCallersText)
{
    QStringList notes;
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ");
    for (int n = 0; n <= 40; ++n)
        notes << letters.left(n);
    // Letters beyond ASCII at the start, the middle and the end of texts
    // shorter and longer than eight and sixteen bytes.
    notes << QStringLiteral("Ødegård, PEÑA y Muñoz") << QStringLiteral("abcé") << QStringLiteral("abcdefé")
          << QStringLiteral("abcdefghijklmnoé") << QStringLiteral("abcdefghijklmnopqrstuvwxyzé")
          << QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmé");
    for (const QString& note : notes)
        Stored({"x", note, 0, 0, 0, 0.0, 0.0, QVariant(), QVariant()});
    Table t(database, "Kinds");
    t.Open();
    const Field& field = t.FieldByName("Notes");
    QString text;
    QStringList read, copies;
    for (t.First(); !t.Eof(); t.Next()) {
        field.AsString(text);
        read << text;
        copies << text;  // shares the caller's text until the next read
        EXPECT_EQ(field.AsString(), text);
    }
    EXPECT_EQ(read, notes);
    EXPECT_EQ(copies, notes);
}

// A window's room for texts is sized from the window before it: rows whose
// texts grow far longer from one window to the next, then shrink again, read
// whole walking forward across the windows and back.
TEST_F(TypedReadTest, TextsLongerThanTheLastWindowsReadWhole)
{
    constexpr int kRows = 2000;
    const auto note = [](int i) {
        // A few bytes in the first rows, a few kilobytes past the middle,
        // then short again; the last letter tells the row.
        const int length = i < 1200 ? i * i / 500 : (kRows - i) % 37;
        return QString(length, QLatin1Char('a' + i % 26)) + QString::number(i);
    };
    database.StartTransaction();
    for (int i = 0; i < kRows; ++i)
        Stored({"x", note(i), 0, i, 0, 0.0, 0.0, QVariant(), QVariant()});
    database.Commit();
    Table t(database, "Kinds");
    t.Open();
    const Field& notes = t.FieldByName("Notes");
    const Field& count = t.FieldByName("Count");
    QString text;
    int i = 0;
    for (t.First(); !t.Eof(); t.Next(), ++i) {
        ASSERT_EQ(count.AsInteger(), i);
        notes.AsString(text);
        ASSERT_EQ(text, note(i)) << "row " << i;
    }
    EXPECT_EQ(i, kRows);
    for (t.Last(); !t.Bof(); t.Prior()) {
        --i;
        ASSERT_EQ(count.AsInteger(), i);
        ASSERT_EQ(notes.AsString(), note(i)) << "row " << i;
    }
    EXPECT_EQ(i, 0);
}

// The typed reads take the stored values of the row at hand in place, and
// that row changes in many ways: after each of them the reads give the row
// that is at hand then (one being edited or inserted, one posted, the rows a
// grid reads with their calculated fields, a walk, a refresh after another
// statement's change, a delete, moves across windows).
TEST_F(TypedReadTest, TheReadsFollowTheRowAtHand)
{
    const QDate first(2014, 1, 1);
    for (int i = 1; i <= 250; ++i)
        Stored({QStringLiteral("n%1").arg(i), QVariant(), i % 2, i, 0, i + 0.25, 0.0,
                first.addDays(i).toString(Qt::ISODate), QVariant()});
    Table t(database, "Kinds");
    t.Open();
    const Field& name = t.FieldByName("Name");
    const Field& count = t.FieldByName("Count");
    Field& amount = t.FieldByName("Amount");
    const Field& flag = t.FieldByName("Flag");
    const Field& day = t.FieldByName("Day");
    const auto seen = [&] {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(name.AsString())
            .arg(count.AsInteger())
            .arg(amount.AsCurrency().ToPlainText(), flag.AsBoolean() ? QStringLiteral("T") : QStringLiteral("F"), day.AsDate().toString(Qt::ISODate));
    };
    const auto row = [&](int i) {
        return QStringLiteral("n%1 %1 %2.25 %3 %4").arg(i).arg(i).arg(i % 2 ? QStringLiteral("T") : QStringLiteral("F"), first.addDays(i).toString(Qt::ISODate));
    };

    t.First();
    EXPECT_EQ(seen(), row(1));
    EXPECT_EQ(t.MoveBy(150), 150);
    EXPECT_EQ(seen(), row(151));
    t.Prior();
    EXPECT_EQ(seen(), row(150));

    t.Insert();
    EXPECT_EQ(seen(), " 0 0 F ");
    t.Cancel();
    EXPECT_EQ(seen(), row(150));
    t.Edit();
    amount.SetAsCurrency(Currency::FromDollars(7));
    EXPECT_EQ(seen(), "n150 150 7 F " + first.addDays(150).toString(Qt::ISODate));
    t.Cancel();
    EXPECT_EQ(seen(), row(150));
    t.Edit();
    amount.SetAsCurrency(Currency::FromDollars(9));
    t.Post();
    EXPECT_EQ(seen(), "n150 150 9 F " + first.addDays(150).toString(Qt::ISODate));
    t.Next();
    EXPECT_EQ(seen(), row(151));
    {
        Table::ForwardWalk walk(t);
        EXPECT_EQ(seen(), row(1));
        walk.Next();
        EXPECT_EQ(seen(), row(2));
    }
    EXPECT_EQ(seen(), row(151));

    database.ExecSQL(QStringLiteral("UPDATE \"Kinds\" SET \"Amount\" = 99 WHERE \"Count\" = 151"));
    t.Refresh();
    EXPECT_EQ(seen(), "n151 151 99 T " + first.addDays(151).toString(Qt::ISODate));
    t.Delete();
    EXPECT_EQ(seen(), row(152));
    t.Last();
    EXPECT_EQ(seen(), row(250));

    // A grid's rows, each with its calculated field worked out from its own
    // amount, and the current row's from the current amount.
    t.Close();
    t.AddCalcField("Twice", FieldType::Currency);
    t.OnCalcFields = [](Table& tb) {
        tb.FieldByName("Twice").SetAsCurrency(Currency::FromRaw(2 * tb.FieldByName("Amount").AsCurrency().Raw()));
    };
    t.Open();
    t.Last();
    const auto rows = t.ReadRows(0, 3);
    ASSERT_EQ(rows.size(), 3u);
    const size_t twice = size_t(t.FieldByName("Twice").Index());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[size_t(i)].values[twice].value<Currency>(), Currency::FromRaw(2 * ((i + 1) * 10000 + 2500)));
    EXPECT_EQ(t.FieldByName("Twice").AsCurrency(), Currency::FromRaw(2 * 2502500));
}

// The stored dates the layer writes are read by hand: every day of the first
// years, of the years around the ones the program works with and of the
// last years reads as the calendar has it, with its time; a text that is no
// such date (a day the month lacks, an hour past the day, another form) is
// left to the general reader.
TEST(StoredDateTest, ReadsEveryDayAsTheCalendarHasIt)
{
    QDate date;
    QTime time;
    for (const auto& [first, last] : {std::pair{QDate(1, 1, 1), QDate(4, 12, 31)},
                                      std::pair{QDate(1896, 1, 1), QDate(2104, 12, 31)},
                                      std::pair{QDate(9996, 1, 1), QDate(9999, 12, 31)}}) {
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            const QByteArray text = day.toString(Qt::ISODate).toLatin1() + " 23:59:58.125";
            ASSERT_TRUE(ParseSqlDate(text.constData(), 10, date, time)) << text.constData();
            ASSERT_EQ(date, day);
            ASSERT_EQ(time, QTime(0, 0));
            ASSERT_TRUE(ParseSqlDate(text.constData(), text.size(), date, time)) << text.constData();
            ASSERT_EQ(date, day);
            ASSERT_EQ(time, QTime(23, 59, 58, 125));
        }
    }
    const char* notByHand[] = {"2014-02-29",          "1900-02-29",          "0000-01-01",          "2014-13-01",
                               "2014-00-10",          "2014-04-31",          "2014-01-00",          "2014-01-0a",
                               "2014/01/01",          "2014-01-01 24:00:00", "2014-01-01 23:60:00", "2014-01-01 23:59:60",
                               "2014-01-01 10:11",    "2014-01-01x10:11:12", "2014-01-01 10:11:12,125",
                               "2014-01-01 10:11:12Z"};
    for (const char* text : notByHand)
        EXPECT_FALSE(ParseSqlDate(text, qsizetype(qstrlen(text)), date, time)) << text;
    ASSERT_TRUE(ParseSqlDate("2000-02-29T07:08:09", 19, date, time));
    EXPECT_EQ(QDateTime(date, time), QDateTime(QDate(2000, 2, 29), QTime(7, 8, 9)));
}

}  // namespace
