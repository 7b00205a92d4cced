// Every expected IRS filing file under tests/golden, checked as the IRS
// checks a transmittal before it takes it: the framing of its records, their
// order and sequence numbers, the transmitter's and each payer's required
// fields (the payer's telephone among them), the payees' TINs, names and
// addresses, the fields each form requires (its dates above all), the amount
// codes, and the counts and totals of the end-of-payer, state totals and
// end-of-transmission records. An expected file is a filing a real payer
// would send: a test about a blank required field writes its own file and
// checks the record there.
#include "common/TestSupport.h"
#include "platform/rtl/Text.h"

#include <QDate>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>

namespace expectedfiles_test {
namespace {

// Expected files that keep a required field blank on purpose, each with the
// reason. None does: a date never keyed is checked on a file of its own
// (the 3921 filing tests), an unticked 1099-K payment kind on the rule that
// makes the indicator; neither file is kept as an expected one.
const std::map<QString, QString> kLeftIncomplete = {};

// A field of a record, its first column counted from 1 as the layouts count.
QByteArray At(const QByteArray& record, int column, int width) { return record.mid(column - 1, width); }

// Empty and all-space fields are blank; At past the end of a short record returns empty, which
// counts as blank too.
bool Blank(const QByteArray& field) { return field.trimmed().isEmpty(); }

bool Digits(const QByteArray& field)
{
    // An empty field is not digits, so a field read past the end of a record fails this check.
    return !field.isEmpty() && std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An amount field in cents: digits, or a minus sign and digits.
std::optional<qint64> Cents(const QByteArray& field)
{
    // Blanks, a plus sign or a lone minus make the field no number; "-00000000150" gives -150
    // cents.
    const bool negative = field.startsWith('-');
    const QByteArray digits = negative ? field.mid(1) : field;
    if (!Digits(digits))
        return std::nullopt;
    return negative ? -digits.toLongLong() : digits.toLongLong();
}

bool IsDate(const QByteArray& field)
{
    // Digits first, so signs and blanks never reach QDate; 20140230 is all digits yet no valid day
    // and fails.
    return Digits(field) && QDate::fromString(QString::fromLatin1(field), QStringLiteral("yyyyMMdd")).isValid();
}

// How the records of a file end: the federal file with CR LF in 749-750,
// the Oregon single-state file with two blanks and no line end, the
// Mississippi one with two blanks and CR LF in records of 752.
struct Framing {
    // Bytes per record, the terminator included.
    int length;
    // The bytes each record must end with.
    QByteArray terminator;
};

// The first record alone decides, by the bytes after its 748 data columns. The Oregon case has no
// line end to look for, so it is recognised by two blanks followed by an A at byte 750, the payer
// record that must follow the transmitter; a one-record file in that framing matches nothing.
std::optional<Framing> FramingOf(const QByteArray& file)
{
    if (file.mid(748, 2) == "\r\n")
        return Framing{750, "\r\n"};
    if (file.mid(748, 4) == "  \r\n")
        return Framing{752, "  \r\n"};
    if (file.mid(748, 3) == "  A")
        return Framing{750, "  "};
    return std::nullopt;
}

// The payee fields each form requires beside the common ones, by the
// payer's type of return.
enum class Kind { Date, Code, Count };
// One required field: the type of return it applies to, its first column and width in the B
// record, how it is checked, and its name for the message.
struct Required {
    const char* typeOfReturn;
    int column;
    int width;
    Kind kind;
    const char* field;
};
// Only the entries whose type matches the current payer's are checked, on each of that payer's B
// records.
constexpr Required kRequired[] = {
    {"N", 547, 8, Kind::Date, "date option granted"},
    {"N", 555, 8, Kind::Date, "date option exercised"},
    {"N", 563, 8, Kind::Count, "number of shares transferred"},
    {"Z", 547, 8, Kind::Date, "date option granted"},
    {"Z", 555, 8, Kind::Date, "date option exercised"},
    {"Z", 563, 8, Kind::Count, "number of shares transferred"},
    {"Z", 571, 8, Kind::Date, "date legal title transferred"},
    {"W", 547, 1, Kind::Code, "type of wager"},
    {"W", 548, 8, Kind::Date, "date won"},
    {"4", 548, 8, Kind::Date, "date of acquisition or knowledge of abandonment"},
    {"5", 547, 1, Kind::Code, "identifiable event code"},
    {"5", 548, 8, Kind::Date, "date of identifiable event"},
    {"S", 548, 8, Kind::Date, "date of closing"},
    {"P", 548, 8, Kind::Date, "date of sale or exchange"},
    {"X", 652, 8, Kind::Date, "date of contribution"},
    {"9", 545, 1, Kind::Code, "distribution code"},
    {"M", 545, 1, Kind::Code, "distribution code"},
    {"MC", 547, 1, Kind::Code, "filer type indicator"},
    {"MC", 548, 1, Kind::Code, "payment indicator"},
};

// The trimmed type of return of each A record must be one of these.
constexpr const char* kTypesOfReturn[] = {"3", "X", "2", "8", "4", "B", "5", "P", "1", "F", "6", "MC", "T",
                                          "A", "D", "7", "Q", "9", "S", "M", "N", "Z", "L", "V", "K", "W"};
// Amount k of a record belongs to code kAmountCodes[k]: the first amount to 1, the tenth to A, the
// sixteenth to G.
constexpr char kAmountCodes[] = "123456789ABCDEFG";

// The 16 payment amounts of a payee record (12 characters from 55), or of
// an end-of-payer or state totals record (18 characters from 16).
std::optional<std::array<qint64, 16>> Amounts(const QByteArray& record, int first, int width)
{
    // One amount that is no number makes the whole result empty.
    std::array<qint64, 16> amounts{};
    for (int i = 0; i < 16; ++i) {
        const std::optional<qint64> cents = Cents(At(record, first + i * width, width));
        if (!cents)
            return std::nullopt;
        amounts[size_t(i)] = *cents;
    }
    return amounts;
}

// What each state's K record must carry: its payees and their sums.
struct StateSums {
    // Each B record carrying this state code adds one payee, its 16 amounts and its state and
    // local tax.
    qint64 payees = 0;
    std::array<qint64, 16> amounts{};
    qint64 stateTax = 0;
    qint64 localTax = 0;
};

// The problems the IRS would refuse the file for, one line each.
QStringList Problems(const QByteArray& file)
{
    // Problems accumulate so one run reports every fault; only a file with no framing or with
    // records out of order returns early, since the later checks rely on both.
    QStringList problems;
    const std::optional<Framing> framing = FramingOf(file);
    if (!framing)
        return {S("records are not framed as 750 characters with their line ends")};
    if (file.size() % framing->length != 0)
        problems << S("the size is not a whole number of records");

    QList<QByteArray> records;
    QByteArray types;
    // Only whole records are read; a trailing part is covered by the size check above.
    for (qsizetype at = 0; at + framing->length <= file.size(); at += framing->length) {
        const QByteArray record = file.mid(at, framing->length);
        const int number = int(records.size()) + 1;
        if (!record.endsWith(framing->terminator))
            problems << QStringLiteral("record %1 does not end as the file's records end").arg(number);
        // Columns 500-507 carry the one-based record number, zero-padded: the fourth record must
        // read 00000004.
        if (At(record, 500, 8) != QByteArray::number(number).rightJustified(8, '0'))
            problems << QStringLiteral("record %1 carries the sequence number %2").arg(number).arg(At(record, 500, 8));
        // The 748 data columns are kept, dropping the line end or the blanks, so column numbers
        // mean the same under all three framings.
        records << record.left(750 - 2);
        types += record.left(1);
    }
    // One T, then one or more payers each as A, any B records, one C and any K records, then one
    // F; a file that stops before F reads TABBC and fails.
    if (!QRegularExpression(S("^T(AB*CK*)+F$")).match(QString::fromLatin1(types)).hasMatch())
        return problems << S("records out of order: ") + QString::fromLatin1(types);

    const QByteArray& transmitter = records.front();
    // need, digits and counts append to the shared list, naming the record by its one-based number
    // and its type letter.
    const auto need = [&](int number, const QByteArray& record, int column, int width, const char* field) {
        if (Blank(At(record, column, width)))
            problems << QStringLiteral("record %1 (%2): %3 is blank")
                            .arg(number)
                            .arg(QChar::fromLatin1(record[0]))
                            .arg(QLatin1String(field));
    };
    const auto digits = [&](int number, const QByteArray& record, int column, int width, const char* field) {
        if (!Digits(At(record, column, width)))
            problems << QStringLiteral("record %1 (%2): %3 is not %4 digits")
                            .arg(number)
                            .arg(QChar::fromLatin1(record[0]))
                            .arg(QLatin1String(field))
                            .arg(width);
    };
    // Counts are eight digits, zero-padded: an expected 2 must read 00000002.
    const auto counts = [&](int number, const QByteArray& record, int column, const char* what, int expected) {
        const QByteArray field = At(record, column, 8);
        if (field != QByteArray::number(expected).rightJustified(8, '0'))
            problems << QStringLiteral("record %1 (%2): counts %3 %4 of %5")
                            .arg(number)
                            .arg(QChar::fromLatin1(record[0]))
                            .arg(QLatin1String(field))
                            .arg(QLatin1String(what))
                            .arg(expected);
    };
    digits(1, transmitter, 2, 4, "payment year");
    digits(1, transmitter, 7, 9, "transmitter TIN");
    // Required transmitter fields, each given as first column, width and name.
    for (const auto& [column, width, field] :
         {std::tuple{16, 5, "transmitter control code"}, std::tuple{30, 40, "transmitter name"},
          std::tuple{110, 40, "company name"}, std::tuple{190, 40, "company address"},
          std::tuple{230, 40, "company city"}, std::tuple{270, 2, "company state"}, std::tuple{272, 9, "company ZIP"},
          std::tuple{304, 40, "contact name"}, std::tuple{344, 15, "contact telephone"},
          std::tuple{359, 50, "contact e-mail"}})
        need(1, transmitter, column, width, field);

    // Running state across records: file-wide counts of payers and payees, and for the current
    // payer its type of return, payee count, amount sums and per-state sums, all reset at each A
    // record.
    int payers = 0;
    int payees = 0;
    QByteArray payer;
    QByteArray typeOfReturn;
    int payerPayees = 0;
    std::array<qint64, 16> payerSums{};
    std::map<QByteArray, StateSums> states;
    QByteArray lastState;
    // Index 0 is the transmitter, checked above; n is the one-based record number used in
    // messages.
    for (int i = 1; i < records.size(); ++i) {
        const QByteArray& r = records[i];
        const int n = i + 1;
        switch (r[0]) {
        case 'A': {
            // A state still held here was filled by the last payer's payees and never matched and
            // erased by a K record.
            if (!states.empty())
                problems << QStringLiteral("record %1 (A): a state of the last payer's payees has no state totals")
                                .arg(n);
            ++payers;
            payer = r;
            // Columns 26-27 are trimmed, so one-letter types such as N compare equal to their
            // entries.
            typeOfReturn = At(r, 26, 2).trimmed();
            payerPayees = 0;
            payerSums = {};
            states.clear();
            lastState.clear();
            if (At(r, 2, 4) != At(transmitter, 2, 4))
                problems << QStringLiteral("record %1 (A): a payment year other than the transmitter's").arg(n);
            digits(n, r, 12, 9, "payer TIN");
            if (std::none_of(std::begin(kTypesOfReturn), std::end(kTypesOfReturn),
                             [&](const char* type) { return typeOfReturn == type; }))
                problems << QStringLiteral("record %1 (A): unknown type of return").arg(n);
            need(n, r, 28, 16, "amount codes");
            need(n, r, 53, 40, "payer name");
            need(n, r, 134, 40, "payer address");
            // A 1 in column 52 marks a foreign payer, whose 51-column foreign city and country
            // takes the place of city, state and ZIP; the payee record does the same with column
            // 247.
            if (At(r, 52, 1) == "1") {
                need(n, r, 174, 51, "payer's foreign city and country");
            } else {
                need(n, r, 174, 40, "payer city");
                need(n, r, 214, 2, "payer state");
                need(n, r, 216, 9, "payer ZIP");
            }
            need(n, r, 225, 15, "payer telephone");
            // Trailing blanks are trimmed first, so only the digits must fill the rest; any other
            // character is flagged.
            if (!Blank(At(r, 225, 15)) && !Digits(At(r, 225, 15).trimmed()))
                problems << QStringLiteral("record %1 (A): the telephone holds more than digits").arg(n);
            break;
        }
        case 'B': {
            ++payees;
            ++payerPayees;
            if (At(r, 2, 4) != At(payer, 2, 4))
                problems << QStringLiteral("record %1 (B): a payment year other than its payer's").arg(n);
            const QByteArray nameControl = At(r, 7, 4);
            // The four name control characters may be capital letters, digits, blanks, ampersands
            // and hyphens only.
            if (!std::all_of(nameControl.begin(), nameControl.end(),
                             [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                                                 c == '&' || c == '-'; }))
                problems << QStringLiteral("record %1 (B): name control \"%2\"").arg(n).arg(QLatin1String(nameControl));
            digits(n, r, 12, 9, "payee TIN");
            need(n, r, 248, 40, "payee name");
            need(n, r, 368, 40, "payee address");
            if (At(r, 247, 1) == "1") {
                need(n, r, 448, 51, "payee's foreign city and country");
            } else {
                need(n, r, 448, 40, "payee city");
                need(n, r, 488, 2, "payee state");
                need(n, r, 490, 9, "payee ZIP");
            }
            const std::optional<std::array<qint64, 16>> amounts = Amounts(r, 55, 12);
            // Without parsed amounts none of the sums can be kept, so the rest of this record's
            // checks is skipped.
            if (!amounts) {
                problems << QStringLiteral("record %1 (B): an amount that is no number").arg(n);
                break;
            }
            // The payer's amount codes sit in columns 28-43; a nonzero amount is flagged when its
            // code is absent there, while its sum is kept either way.
            const QByteArray codes = At(payer, 28, 16);
            for (int k = 0; k < 16; ++k) {
                payerSums[size_t(k)] += (*amounts)[size_t(k)];
                if ((*amounts)[size_t(k)] != 0 && !codes.contains(kAmountCodes[k]))
                    problems << QStringLiteral("record %1 (B): an amount of code %2, which the payer does not name")
                                    .arg(n)
                                    .arg(QLatin1Char(kAmountCodes[k]));
            }
            for (const Required& field : kRequired) {
                if (typeOfReturn != field.typeOfReturn)
                    continue;
                const QByteArray value = At(r, field.column, field.width);
                // A date must be a valid yyyyMMdd, a count all digits and above zero, a code just
                // not blank.
                const bool good = field.kind == Kind::Date    ? IsDate(value)
                                  : field.kind == Kind::Count ? Digits(value) && value.toLongLong() > 0
                                                              : !Blank(value);
                if (!good)
                    problems << QStringLiteral("record %1 (B) of %2: %3 is \"%4\"")
                                    .arg(n)
                                    .arg(QLatin1String(At(r, 248, 40).trimmed()))
                                    .arg(QLatin1String(field.field))
                                    .arg(QLatin1String(value));
            }
            const QByteArray state = At(r, 747, 2);
            if (!Blank(state)) {
                // A state code is allowed only when the payer's column 6 holds 1; the payee is
                // summed into its state even when flagged.
                if (At(payer, 6, 1) != "1")
                    problems << QStringLiteral("record %1 (B): a state code under a payer outside the combined program")
                                    .arg(n);
                StateSums& sums = states[state];
                ++sums.payees;
                for (int k = 0; k < 16; ++k)
                    sums.amounts[size_t(k)] += (*amounts)[size_t(k)];
                // Payee state and local tax are 12 wide at 723 and 735; a field that is no number
                // adds nothing.
                sums.stateTax += Cents(At(r, 723, 12)).value_or(0);
                sums.localTax += Cents(At(r, 735, 12)).value_or(0);
            }
            break;
        }
        case 'C':
            counts(n, r, 2, "payees", payerPayees);
            // The C record's amounts are 18 wide from column 16; an unparseable field gives an
            // empty result, which never equals the sums.
            if (Amounts(r, 16, 18) != payerSums)
                problems << QStringLiteral("record %1 (C): totals other than the sums of its payees").arg(n);
            break;
        case 'K': {
            const QByteArray state = At(r, 747, 2);
            if (At(payer, 6, 1) != "1")
                problems << QStringLiteral("record %1 (K): state totals of a payer outside the combined program")
                                .arg(n);
            // State codes must be digits and rise strictly under one payer, compared byte by byte;
            // lastState is cleared at each A, so the first K compares against nothing, and a
            // duplicate K is flagged here.
            if (!Digits(state) || state <= lastState)
                problems << QStringLiteral("record %1 (K): state code \"%2\" out of order")
                                .arg(n)
                                .arg(QLatin1String(state));
            lastState = state;
            // Erasing the matched state means a second K for it finds no payees, and any state
            // left over is reported at the next A or at F.
            const auto sums = states.find(state);
            if (sums == states.end()) {
                problems << QStringLiteral("record %1 (K): no payee of state %2").arg(n).arg(QLatin1String(state));
                break;
            }
            // K totals are wider than the payee fields: the count eight digits from column 2,
            // amounts 18 wide from 16, state tax 18 wide at 707 and local tax at 725.
            if (At(r, 2, 8) != QByteArray::number(sums->second.payees).rightJustified(8, '0') ||
                Amounts(r, 16, 18) != sums->second.amounts || Cents(At(r, 707, 18)) != sums->second.stateTax ||
                Cents(At(r, 725, 18)) != sums->second.localTax)
                problems << QStringLiteral("record %1 (K): counts or totals other than those of its state's payees")
                                .arg(n);
            states.erase(sums);
            break;
        }
        case 'F':
            if (!states.empty())
                problems << S("a state of the last payer's payees has no state totals");
            counts(n, r, 2, "payers", payers);
            // Columns 10-30 of the end record must be 21 zeros.
            if (At(r, 10, 21) != QByteArray(21, '0'))
                problems << QStringLiteral("record %1 (F): columns 10-30 are not zeros").arg(n);
            counts(n, r, 50, "payees", payees);
            break;
        }
    }
    // The transmitter's count at column 296 covers the payees of the whole file.
    counts(1, transmitter, 296, "payees", payees);
    return problems;
}

// The IRS filing files among the expected files: each whose name says so,
// and any other that begins with a transmitter record.
QStringList IrsFiles()
{
    // Names are kept relative to this root, cut from each found path by the root's length.
    const QString root = testsupport::GoldenPath(QString());
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(root.size());
        const QByteArray head = testsupport::ReadFile(path).left(5);
        // A file counts when its name holds irstax in any case, or when its first five bytes are T
        // and four digits; files shorter than five bytes count only by name.
        if (name.contains(S("irstax"), Qt::CaseInsensitive) ||
            (head.size() == 5 && head.startsWith('T') && Digits(head.mid(1))))
            files << name;
    }
    // Sorted so the files are checked and reported in a stable order.
    files.sort();
    return files;
}

TEST(ExpectedFiles, EveryIrsFilingFileIsOneTheIrsWouldTake)
{
    const QStringList files = IrsFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QStringList problems = Problems(testsupport::ReadFile(testsupport::GoldenPath(name)));
        // kLeftIncomplete is empty, so each file must show no problems; a listed file would
        // instead have to show some.
        const auto incomplete = kLeftIncomplete.find(name);
        if (incomplete == kLeftIncomplete.end())
            EXPECT_EQ(problems.join(QLatin1Char('\n')), QString());
        else
            EXPECT_FALSE(problems.isEmpty()) << "complete now: take it off the list of incomplete files";
    }
    // A listed name must still be found among the files.
    for (const auto& [name, reason] : kLeftIncomplete)
        EXPECT_TRUE(files.contains(name)) << name.toStdString() << " is listed but no longer expected";
}

// The checks themselves, on a file that passes and on that file with one
// fault each: a checker that lets a fault through would pass every file.
TEST(ExpectedFiles, TheChecksFindEachFault)
{
    // The baseline must pass, or a fault found below could have been there already.
    const QByteArray good = testsupport::ReadFile(testsupport::GoldenPath(S("stockoptions/irstax_3922.txt")));
    ASSERT_EQ(Problems(good), QStringList());
    // Overwrites text at a record's column, taking records as 750 bytes: record 3, column 571
    // lands at byte 2070.
    const auto with = [&](int record, int column, const QByteArray& text) {
        QByteArray file = good;
        file.replace((record - 1) * 750 + column - 1, text.size(), text);
        return file;
    };
    // The stock option file holds six records, T A B B C F, as the messages show: record 5 is the
    // C and record 6 the F; a payee amount changed at column 79 upsets the C totals, a T count of
    // 3 contradicts the two payees, and keeping five records drops the F.
    const struct {
        const char* name;
        QByteArray file;
        const char* problem;
    } cases[] = {
        {"no telephone", with(2, 225, QByteArray(15, ' ')), "record 2 (A): payer telephone is blank"},
        {"no transfer date", with(3, 571, QByteArray(8, ' ')), "date legal title transferred is \"        \""},
        {"no date", with(3, 547, "20140230"), "date option granted is \"20140230\""},
        {"no contact e-mail", with(1, 359, QByteArray(50, ' ')), "record 1 (T): contact e-mail is blank"},
        {"an amount the payer does not name", with(3, 55, "000000000001"), "an amount of code 1"},
        {"totals off by a cent", with(3, 79, "000000002001"), "record 5 (C): totals other than"},
        {"a payee too many", with(1, 296, "00000003"), "record 1 (T): counts 00000003 payees of 2"},
        {"end record counts", with(6, 2, "00000002"), "record 6 (F): counts 00000002 payers of 1"},
        {"a sequence number", with(4, 500, "00000009"), "record 4 carries the sequence number 00000009"},
        {"a line end lost", with(2, 749, "  "), "record 2 does not end as the file's records end"},
        {"a missing end record", good.left(5 * 750), "records out of order: TABBC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only containment is checked, since one fault may raise more than one problem.
        const QString problems = Problems(c.file).join(QLatin1Char('\n'));
        EXPECT_TRUE(problems.contains(QLatin1String(c.problem))) << problems.toStdString();
    }
}

}  // namespace
}  // namespace expectedfiles_test
