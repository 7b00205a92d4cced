// The single-state wage files: which records each state's file leaves out,
// and each state's own layout of the records it keeps, compared position for
// position with records laid out by hand from the states' formats.
#include "efile/MagW2.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace efw2_states {

// A record laid out by hand: 512 blanks and the texts placed at their columns.
struct Rec {
    // Like the other file's Line, but compared as a QString against the writer's record, with no
    // bytes or line end.
    QString s = QString(512, QLatin1Char(' '));
    Rec& at(int column, const QString& text)
    {
        // column - 1 maps the 1-based record column to the string index. The replaced span has the
        // text's length, so the record stays 512 wide.
        s.replace(column - 1, text.size(), text);
        return *this;
    }
    Rec& at(int column, const char* text) { return at(column, QString::fromLatin1(text)); }
    Rec& blank(int from, int to) { return at(from, QString(to - from + 1, QLatin1Char(' '))); }
    Rec& zeros(int from, int to) { return at(from, QString(to - from + 1, QLatin1Char('0'))); }
};

// The writer's builders, one record at a time, at a fixed moment.
class StateWriter : public TMagW2 {
public:
    // Runs one builder and keeps the first kRecordLength characters of Record. An empty result is
    // read by the tests as a record the state's file leaves out.
    QString Build(void (StateWriter::*builder)())
    {
        (this->*builder)();
        return Record.left(kRecordLength);
    }
    QString RA() { return Build(&StateWriter::BuildRA); }
    QString RE() { return Build(&StateWriter::BuildRE); }
    QString RW() { return Build(&StateWriter::BuildRW); }
    QString RO() { return Build(&StateWriter::BuildRO); }
    QString RS() { return Build(&StateWriter::BuildRS); }
    QString RT() { return Build(&StateWriter::BuildRT); }
    QString RU() { return Build(&StateWriter::BuildRU); }
    QString RV() { return Build(&StateWriter::BuildRV); }
    QString RF() { return Build(&StateWriter::BuildRF); }
    // RSCount grows per state record built. The tests expect 1 after one written RS and 0 when the
    // RS came out empty.
    int StateRecords() const { return RSCount; }

protected:
    // The clock is fixed so that timestamped fields, such as the Maryland ones at column 497,
    // compare exactly.
    QDateTime Now() const override { return QDateTime(QDate(2015, 1, 20), QTime(9, 5, 7)); }
};

// The submitter, the employer and one employee with wages and one state.
void Fill(TMagW2Base& w, const QString& state, const QString& numeric)
{
    // StateCode selects the state's layouts and suppressions; an empty code gives the federal
    // layouts.
    w.StateCode = state;
    w.SubmitterEIN = QStringLiteral("123456789");
    w.UserID = QStringLiteral("AB12CD");
    w.CompanyName = w.SubmitterName = QStringLiteral("Quill Filing Services");
    w.CompanyDeliveryAddress = w.SubmitterDeliveryAddress = QStringLiteral("10 Elm Street");
    w.CompanyCity = w.SubmitterCity = QStringLiteral("Peoria");
    w.CompanyState = w.SubmitterState = QStringLiteral("IL");
    w.CompanyZip = w.SubmitterZip = QStringLiteral("61602");
    w.ContactName = QStringLiteral("Pat Lee");
    w.ContactPhone = QStringLiteral("3095550123");
    w.ContactEmail = QStringLiteral("pat@quill.example");
    w.PreparerCode = QStringLiteral("L");

    w.TaxYear = QStringLiteral("2014");
    w.EmployerEIN = QStringLiteral("361234567");
    w.EstablishmentNumber = QStringLiteral("12");
    w.EmployerName = QStringLiteral("Acme Widgets Inc");
    w.EmployerDeliveryAddress = QStringLiteral("1 Industrial Way");
    w.EmployerCity = QStringLiteral("Chicago");
    w.EmployerState = QStringLiteral("IL");
    w.EmployerZip = QStringLiteral("60601");
    w.EmploymentCode = QStringLiteral("R");
    w.KindOfEmployer = QStringLiteral("N");
    w.EmployerContactName = QStringLiteral("Pat Lee");
    // The punctuation is dropped in the RE, which expects "3125550100" at column 249.
    w.EmployerContactPhone = QStringLiteral("(312) 555-0100");
    w.EmployerContactEmail = QStringLiteral("pay@acme.example");

    w.EmployeeSSN = QStringLiteral("987654321");
    w.EmployeeFirstName = QStringLiteral("John");
    w.EmployeeMiddleName = QStringLiteral("Q");
    w.EmployeeLastName = QStringLiteral("Doe");
    w.EmployeeSuffix = QStringLiteral("Jr");
    w.EmployeeLocationAddress = QStringLiteral("Apt 2");
    w.EmployeeDeliveryAddress = QStringLiteral("5 Oak Ave");
    w.EmployeeCity = QStringLiteral("Springfield");
    w.EmployeeState = QStringLiteral("IL");
    // Arizona's RS expects this code at column 139.
    w.EmployeeStateNumeric = QStringLiteral("17");
    w.EmployeeZip = QStringLiteral("62701");
    w.EmployeeZipExt = QStringLiteral("0001");
    w.RWAmounts[1] = Currency::FromCents(5000000);
    w.RWAmounts[2] = Currency::FromCents(600000);
    w.ROAmounts[1] = Currency::FromCents(10000);

    w.StateNumericCode = numeric;
    w.OptionalCode = QStringLiteral("00");
    w.ReportingPeriod = QStringLiteral("122014");
    w.StateEmployerAccountNumber = QStringLiteral("12345678");
    // Both state amounts are set, so every state writes its RS unless a case clears them.
    w.StateTaxableWages = Currency::FromCents(5000000);
    w.StateIncomeTaxWithheld = Currency::FromCents(150000);
}

// Eleven zeros, the width of the RS amount fields left at zero.
const char* const kZero11 = "00000000000";

// The federal RS of the employee of Fill.
Rec FederalRS(const char* numeric)
{
    // Built from Fill's employee; letters appear upper-cased and the ZIP extension sits at column
    // 146.
    return Rec()
        .at(1, "RS").at(3, numeric).at(10, "987654321").at(19, "JOHN").at(34, "Q").at(49, "DOE").at(69, "JR")
        .at(73, "APT 2").at(95, "5 OAK AVE").at(117, "SPRINGFIELD").at(139, "IL").at(141, "62701")
        .at(146, "0001").at(195, "00").at(197, "122014").at(203, kZero11).at(214, kZero11).at(248, "12345678")
        .at(274, numeric).at(276, "00005000000").at(287, "00000150000").at(309, kZero11).at(320, kZero11);
}

Rec FederalRA()
{
    return Rec()
        .at(1, "RA").at(3, "123456789").at(12, "AB12CD").at(20, "1001").at(29, "0").at(36, "99")
        .at(38, "QUILL FILING SERVICES").at(117, "10 ELM STREET").at(139, "PEORIA").at(161, "IL")
        .at(163, "61602").at(217, "QUILL FILING SERVICES").at(296, "10 ELM STREET").at(318, "PEORIA")
        .at(340, "IL").at(342, "61602").at(396, "PAT LEE").at(423, "3095550123").at(446, "PAT@QUILL.EXAMPLE")
        .at(500, "L");
}

Rec FederalRE()
{
    return Rec()
        .at(1, "RE").at(3, "2014").at(8, "361234567").at(26, "0").at(27, "12").at(40, "ACME WIDGETS INC")
        .at(119, "1 INDUSTRIAL WAY").at(141, "CHICAGO").at(163, "IL").at(165, "60601").at(174, "N")
        .at(219, "R").at(221, "0").at(222, "PAT LEE").at(249, "3125550100").at(279, "PAY@ACME.EXAMPLE");
}

// ---- which records a state's file carries ---------------------------------------

struct Suppressed {
    const char* state;
    const char* numeric;
    // Types appear in file order separated by single spaces, exactly as the test joins the types
    // it found empty.
    const char* records;  // the record types left out, in the order RA RE RW RO RS RT RU RV RF
};

// RV is listed where the state writes none (its federal form is the type alone).
const Suppressed kSuppressed[] = {
    {"", "17", "RV"},
    {"AL", "01", "RA RE RW RO RT RU RV RF"},
    {"AR", "05", "RO RU RV"},
    {"AZ", "04", "RV"},
    {"CO", "08", "RW RO RT RU RV"},
    {"CT", "09", "RW RO RU RV"},
    {"DE", "10", "RW RO RT RU RV"},
    {"GA", "13", "RV"},
    {"IL", "17", ""},
    {"IN", "18", ""},
    {"KS", "20", "RV"},
    {"KY", "21", "RV"},
    {"LA", "22", "RW RO RT RU RV RF"},
    {"MA", "25", "RW RO RU RV"},
    {"ME", "23", "RO RT RU RV"},
    {"MI", "26", "RV"},
    {"MN", "27", "RV"},
    {"MO", "29", "RV"},
    {"MS", "28", "RO RU RV"},
    {"MT", "30", "RV"},
    {"NC", "37", "RA RO RT RU RV RF"},
    {"NE", "31", ""},
    {"NJ", "34", "RV"},
    {"NY", "36", "RW RO RU RV"},
    {"OH", "39", "RV"},
    {"OR", "41", ""},
    {"PA", "42", "RW RO RU RV"},
    {"RI", "44", "RW RO RU RV"},
    {"SC", "45", "RO RU RV"},
    {"UT", "49", "RV"},
    {"VA", "51", "RW RO RT RU RV"},
    {"VT", "50", "RV"},
    {"WI", "55", "RO RT RU RV"},
    {"WV", "54", "RO RT RU RV RF"},
    {"TX", "48", "RV"},
};

// For each state, every builder runs once on a filled writer. The types whose record came out
// empty, plus an RV of just its type, must equal the table's list.
TEST(Efw2States, EachStateFileLeavesOutItsRecords)
{
    for (const Suppressed& c : kSuppressed) {
        SCOPED_TRACE(c.state);
        StateWriter w;
        Fill(w, QLatin1String(c.state), QLatin1String(c.numeric));
        QStringList left;
        // Member pointers in file order, so the joined list comes out in the table's order.
        const std::pair<const char*, QString (StateWriter::*)()> builders[] = {
            {"RA", &StateWriter::RA}, {"RE", &StateWriter::RE}, {"RW", &StateWriter::RW},
            {"RO", &StateWriter::RO}, {"RS", &StateWriter::RS}, {"RT", &StateWriter::RT},
            {"RU", &StateWriter::RU}, {"RV", &StateWriter::RV}, {"RF", &StateWriter::RF}};
        for (const auto& [type, build] : builders) {
            // Builders run in file order on the same writer, so later records see the state record
            // counted by the RS before them.
            const QString record = (w.*build)();
            // An RV of its type alone is not written (the federal RV); an RF is.
            if (record.isEmpty() || (QLatin1String(type) == QLatin1String("RV") && record.trimmed() == QLatin1String("RV")))
                left << QLatin1String(type);
        }
        // For Illinois, Indiana, Nebraska and Oregon, the table's empty string means every record
        // is written, RV included.
        EXPECT_EQ(left.join(QLatin1Char(' ')), QLatin1String(c.records));
    }
}

// ---- the state records ------------------------------------------------------------

struct RsCase {
    const char* state;
    const char* numeric;
    // Applied after Fill, so a case changes only the fields its state's layout reads.
    std::function<void(TMagW2Base&)> change;  // what the employee has beyond Fill
    std::function<Rec()> expected;
};

const std::vector<RsCase>& RsCases()
{
    // A function-local static, so the cases are built once, on first use.
    static const std::vector<RsCase> cases = {
        // Colorado: the tax in whole dollars, half a dollar rounding up.
        {"CO", "08", [](TMagW2Base& w) { w.StateIncomeTaxWithheld = Currency::FromCents(12350); },
         [] {
             // 123.50 of tax becomes 124 whole dollars, written as 00000012400.
             return FederalRS("08").zeros(5, 9).zeros(195, 242).at(287, "00000012400").zeros(298, 308)
                 .zeros(331, 487);
         }},
        // New Jersey: family leave insurance and box 14's plan, UI/HC/WF and DI.
        {"NJ", "34",
         [](TMagW2Base& w) {
             // The amounts go to the state record as cents: 12.34 → "01234" at column 353 and 5.00
             // → "00500" at column 358. "PP# 123456" appears as "P123456" at column 338.
             w.Box14Lines = {QStringLiteral("UI/HC/WF 12.34"), QStringLiteral("DI 5.00"),
                             QStringLiteral("PP# 123456"), QString()};
             w.FLIPlanNumber = QStringLiteral("FLI9");
             // 25.50 of leave insurance appears as "02550" at column 314, after the plan "PFLI9".
             w.FLIWithheld = Currency::FromCents(2550);
             w.RetirementPlan = true;
             w.RWAmounts[10] = Currency::FromCents(150000);
         },
         [] {
             return FederalRS("34").blank(5, 9).blank(195, 247).blank(260, 275).blank(298, 337).at(299, "PFLI9")
                 .at(314, "02550").at(338, "P123456").at(353, "01234").at(358, "00500").at(363, "PD")
                 .at(365, "000150000").blank(374, 512);
         }},
        // Oregon: the account as digits, box 14's DE date without separators.
        {"OR", "41",
         [](TMagW2Base& w) {
             // Only the digits are kept and padded to 20 positions: "00000000000000123456".
             w.StateEmployerAccountNumber = QStringLiteral("12-345 6");
             // The box 14 date appears at column 227 with its slashes dropped. The next case shows
             // that a DS line that is not a date leaves that field blank.
             w.Box14Lines[2] = QStringLiteral("DE 03/15/2014");
         },
         [] {
             return FederalRS("41").blank(5, 9).blank(195, 226).at(227, "03152014")
                 .at(248, "00000000000000123456").blank(298, 512);
         }},
        {"OR", "41", [](TMagW2Base& w) { w.Box14Lines[0] = QStringLiteral("DS not a date"); },
         [] { return FederalRS("41").blank(5, 9).blank(195, 247).at(248, "00000000000012345678").blank(298, 512); }},
        // Alabama: account and EIN, the federal tax in ten positions, the year.
        {"AL", "01", [](TMagW2Base&) {},
         [] {
             // The account is padded to ten positions, "0012345678", and followed by the employer
             // EIN.
             return FederalRS("01").blank(3, 9).blank(69, 247).at(248, "0012345678").at(258, "361234567")
                 .at(298, "0000600000").blank(308, 337).zeros(338, 348).at(393, "2014").blank(397, 512);
         }},
        // Arizona: a short account gets "000" after it.
        {"AZ", "04", [](TMagW2Base& w) { w.StateEmployerAccountNumber = QStringLiteral("1234567"); },
         [] {
             // Seven digits plus "000" fill ten positions at column 248. The RS also carries the
             // state wages and tax at columns 203 and 214.
             return FederalRS("04").blank(5, 9).at(139, "17").blank(150, 202).at(203, "00005000000")
                 .at(214, "00000150000").blank(225, 247).blank(258, 512).at(248, "1234567000");
         }},
        // Georgia: the employer's name and address in the state record.
        {"GA", "13", [](TMagW2Base& w) { w.EmployerZipExt = QStringLiteral("4321"); },
         [] {
             // The ZIP extension at column 470 is followed directly by the employer EIN.
             return FederalRS("13").blank(195, 273).at(298, "12/31/2014").blank(309, 330).at(331, " 12345678")
                 .at(340, "ACME WIDGETS INC").at(419, "1 INDUSTRIAL WAY").at(441, "CHICAGO").at(463, "IL60601")
                 .at(470, "4321361234567");
         }},
        // Indiana: the county's tax type from the locality, the account split.
        {"IN", "18",
         [](TMagW2Base& w) {
             // The surrounding spaces are gone in the record: "0123456789001" at column 331.
             w.StateEmployerAccountNumber = QStringLiteral(" 0123456789001 ");
             // Only the trailing number is used, right-aligned in ten positions as "        49".
             w.OtherStateData = QStringLiteral("MARION 49");
             w.LocalIncomeTaxWithheld = Currency::FromCents(20000);
         },
         [] {
             return FederalRS("18").blank(5, 9).blank(195, 202).blank(225, 273).at(298, "        49")
                 .at(320, "00000020000").at(331, "0123456789001").blank(344, 512);
         }},
        // Kentucky: the four box 14 amounts.
        {"KY", "21",
         [](TMagW2Base& w) {
             // A parenthesised amount is written as negative: "(4.00)" becomes "-0000000400" at
             // column 371.
             w.Box14Lines = {QStringLiteral("KRED 1.00"), QStringLiteral("KJDA 2.00"), QStringLiteral("KIRA 3.00"),
                             QStringLiteral("KIDA (4.00)")};
             w.OtherStateData = QStringLiteral("77");
             // Padded to seven digits, "0000055" at column 331; OtherStateData is padded to ten,
             // "0000000077".
             w.StateControlNumber = QStringLiteral("55");
         },
         [] {
             return FederalRS("21").blank(5, 9).blank(195, 247).at(248, "00000000000012345678")
                 .at(298, "0000000077").at(331, "0000055").at(338, "00000000100").at(349, "00000000200")
                 .at(360, "00000000300").at(371, "-0000000400");
         }},
        // Maryland: state and local tax together, the agent's EIN, box 14's WHAL.
        {"MD", "24",
         [](TMagW2Base& w) {
             w.AgentIndicator = QStringLiteral("2");
             w.AgentEIN = QStringLiteral("229876543");
             // Added to the state tax: 1,500.00 + 40.00 = 1,540.00, written as 00000154000 at
             // column 287.
             w.LocalIncomeTaxWithheld = Currency::FromCents(4000);
             // Box 14 has four lines, and this case sets the last; the record shows "07" at column
             // 368.
             w.Box14Lines[3] = QStringLiteral("WHAL 7.90");
         },
         [] {
             // The agent EIN, a space and the state account run together from column 328.
             return FederalRS("24").blank(3, 9).blank(69, 72).blank(150, 273).at(287, "00000154000")
                 .zeros(298, 307).blank(308, 327).at(328, "229876543 12345678").at(346, "00005000000")
                 .at(357, "00000600000").at(368, "07").at(497, "2015012009050700");
         }},
        // Nebraska: the account without its "21-".
        {"NE", "31", [](TMagW2Base& w) { w.StateEmployerAccountNumber = QStringLiteral("21-4455"); },
         [] {
             // Only the part after "21-" is kept, padded to twenty: "00000000000000004455".
             return FederalRS("31").blank(5, 9).blank(155, 247).at(248, "00000000000000004455").blank(298, 512);
         }},
        // New York: box 14's SUIWG as SUI wages, state and local tax together.
        {"NY", "36",
         [](TMagW2Base& w) {
             // 8,500.00 becomes 00000850000 at column 203, with the thousands comma dropped.
             w.Box14Lines[1] = QStringLiteral("SUIWG 8,500.00");
             // State and local tax are summed: 1,500.00 + 25.00 = 1,525.00, written as
             // 00000152500.
             w.LocalIncomeTaxWithheld = Currency::FromCents(2500);
         },
         [] {
             return FederalRS("36").blank(5, 9).blank(73, 202).at(203, "00000850000").blank(214, 242).at(243, "W")
                 .blank(244, 275).at(287, "00000152500").blank(298, 512);
         }},
        // Ohio: the locality is the taxing entity; wages in ten positions.
        {"OH", "39", [](TMagW2Base& w) { w.OtherStateData = QStringLiteral("Columbus"); },
         [] {
             // The locality appears upper-cased, its first five letters at column 5 and its first
             // seven at column 331. The wages appear in ten positions as 0005000000.
             return FederalRS("39").at(5, "COLUM").blank(195, 196).at(298, "0005000000").at(331, "COLUMBU")
                 .blank(338, 512);
         }},
        // Pennsylvania.
        {"PA", "42", [](TMagW2Base&) {},
         [] { return FederalRS("42").blank(5, 9).blank(150, 275).blank(298, 512); }},
        // A state without its own layout keeps the federal record.
        {"MS", "28", [](TMagW2Base&) {}, [] { return FederalRS("28"); }},
    };
    return cases;
}

TEST(Efw2States, StateRecordsFollowEachStateLayout)
{
    for (const RsCase& c : RsCases()) {
        SCOPED_TRACE(c.state);
        StateWriter w;
        Fill(w, QLatin1String(c.state), QLatin1String(c.numeric));
        c.change(w);
        // Each case gets a fresh writer, so the single RS built is compared to the whole expected
        // 512-column record.
        EXPECT_EQ(w.RS(), c.expected().s);
        EXPECT_EQ(w.StateRecords(), 1);
    }
}

TEST(Efw2States, StateRecordsWithoutStateAmounts)
{
    struct Case {
        const char* state;
        // When true, the employee has only local wages and tax; when false, no amounts at all.
        bool local;           // local wages and tax only
        bool written;
    };
    // With no amounts, no RS is written. With local amounts only, it is written for no state, Ohio
    // and Indiana, but not for Pennsylvania or New Jersey.
    const Case cases[] = {
        {"", false, false},  {"", true, true},     {"OH", true, true},  {"IN", true, true},
        {"PA", true, false}, {"NJ", true, false}, {"OH", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.local ? " local" : " none"));
        StateWriter w;
        Fill(w, QLatin1String(c.state), QStringLiteral("39"));
        // Both state amounts are cleared, so whether an RS appears depends only on the local
        // amounts and the state.
        w.StateTaxableWages = w.StateIncomeTaxWithheld = Currency();
        if (c.local) {
            w.LocalTaxableWages = Currency::FromCents(100000);
            w.LocalIncomeTaxWithheld = Currency::FromCents(2000);
        }
        EXPECT_EQ(!w.RS().isEmpty(), c.written);
        EXPECT_EQ(w.StateRecords(), c.written ? 1 : 0);
    }
}

TEST(Efw2States, Box14LookupsTakeTheLastMatchingLine)
{
    StateWriter w;
    Fill(w, QStringLiteral("KS"), QStringLiteral("20"));
    w.Box14Lines = {QStringLiteral("KPER 1.00"), QStringLiteral("Other 9.00"), QStringLiteral("KPER 2.50"),
                    QString()};
    // The later "KPER 2.50" wins over "KPER 1.00": mid(337, 11) is columns 338 to 348 and holds
    // 00000000250.
    EXPECT_EQ(w.RS().mid(337, 11), QStringLiteral("00000000250"));
}

// ---- the other records ----------------------------------------------------------------

// Builds the RA and RE, two employees' RS and then the record under test.
struct TotalsCase {
    const char* state;
    const char* numeric;
    QString (StateWriter::*build)();
    std::function<Rec()> expected;
};

// Both RS records carry 50,000.00 and 1,500.00, so the sums are 100,000.00 → 000000010000000 and
// 3,000.00 → 000000000300000 in 15-digit cents fields.
TEST(Efw2States, TotalsCarryTheStateRecordsCountsAndSums)
{
    // Two RS records: 50,000.00 and 1,500.00 each, and 200.00 local tax on the second.
    const TotalsCase cases[] = {
        {"CT", "09", &StateWriter::RT,
         [] { return Rec().at(1, "RT0000002").at(10, "000000010000000").at(25, "000000000300000"); }},
        {"MA", "25", &StateWriter::RT,
         [] { return Rec().at(1, "RT0000002").at(10, "000000010000000").at(25, "000000000300000"); }},
        {"NY", "36", &StateWriter::RT, [] { return Rec().at(1, "RU0000002"); }},
        {"PA", "42", &StateWriter::RT,
         [] { return Rec().at(1, "RT").at(476, "0000002000000010000000000000000300000"); }},
        {"RI", "44", &StateWriter::RT,
         [] {
             // Six 15-digit zero fields go at columns 10 through 85. Then the count is put at
             // column 3, the wages at 40 and the tax at 100.
             Rec r = Rec().at(1, "RT0000000");
             for (int column = 10; column <= 85; column += 15)
                 r.at(column, "000000000000000");
             // Overwriting from column 3 turns "RT0000000" into "RT0000002", the count of the two
             // RS.
             return r.at(3, "0000002").at(40, "000000010000000").at(100, "000000000300000");
         }},
        {"IL", "17", &StateWriter::RV,
         [] { return Rec().at(1, "RV0000002").at(10, "000000010000000").at(25, "000000000300000"); }},
        {"NE", "31", &StateWriter::RV,
         [] { return Rec().at(1, "RV0000002").at(10, "000000010000000").at(25, "000000000300000"); }},
        {"IN", "18", &StateWriter::RV,
         [] { return Rec().at(1, "RV180000000000002").at(18, "00000003000000000000020000"); }},
        {"CT", "09", &StateWriter::RF,
         [] { return Rec().at(1, "RF000000002").at(12, "0000000010000000").at(28, "0000000000300000"); }},
        {"CO", "08", &StateWriter::RF, [] { return Rec().at(1, "RF").at(8, "000000002"); }},
        {"IN", "18", &StateWriter::RF, [] { return Rec().at(1, "RF").at(8, "000000002"); }},
        {"MA", "25", &StateWriter::RF, [] { return Rec().at(1, "RF").at(8, "000000002"); }},
        {"RI", "44", &StateWriter::RF, [] { return Rec().at(1, "RF").at(8, "000000002"); }},
        {"AZ", "04", &StateWriter::RF, [] { return Rec().at(1, "RF"); }},
        {"NY", "36", &StateWriter::RF, [] { return Rec().at(1, "RF"); }},
        {"PA", "42", &StateWriter::RF,
         [] { return Rec().at(1, "RF").at(476, "0000002000000010000000000000000300000"); }},
        {"AR", "05", &StateWriter::RF, [] { return Rec().at(1, "RF").at(8, "000000000"); }},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.state);
        StateWriter w;
        Fill(w, QLatin1String(c.state), QLatin1String(c.numeric));
        // The RA is built before the state records, as a file starts; the RE is skipped because
        // none of these totals read it.
        w.RA();
        w.RS();
        // Set between the two RS, so only the second carries the 200.00 local tax that Indiana's
        // RV sums.
        w.LocalIncomeTaxWithheld = Currency::FromCents(20000);
        w.RS();
        EXPECT_EQ((w.*c.build)(), c.expected().s);
    }
}

TEST(Efw2States, SubmitterAndEmployerRecords)
{
    struct Case {
        const char* state;
        QString (StateWriter::*build)();
        std::function<Rec()> expected;
    };
    const Case cases[] = {
        {"CO", &StateWriter::RA,
         [] { return FederalRA().at(12, "00AB12CD").at(30, "000000").zeros(217, 350).zeros(356, 395); }},
        {"CT", &StateWriter::RA, [] { return FederalRA().blank(12, 23).blank(29, 37).blank(499, 512); }},
        {"IN", &StateWriter::RA, [] { return FederalRA().blank(172, 512); }},
        {"LA", &StateWriter::RA, [] { return FederalRA().blank(20, 35).at(29, "0").at(36, "98"); }},
        {"MA", &StateWriter::RA, [] { return FederalRA().blank(12, 28).blank(30, 37).blank(351, 395).blank(499, 512); }},
        {"NY", &StateWriter::RA, [] { return FederalRA().blank(12, 216).blank(347, 395).blank(499, 512); }},
        {"PA", &StateWriter::RA, [] { return FederalRA().blank(12, 216).blank(351, 395).blank(499, 512); }},
        {"TX", &StateWriter::RA, [] { return FederalRA(); }},
        {"CO", &StateWriter::RE, [] { return FederalRE().at(27, "0012").at(219, "R0"); }},
        {"CT", &StateWriter::RE, [] { return FederalRE().blank(17, 39).blank(219, 512); }},
        {"IN", &StateWriter::RE, [] { return FederalRE().blank(7, 39).blank(174, 512); }},
        {"LA", &StateWriter::RE,
         [] { return FederalRE().at(17, "36123456700001").blank(31, 39).at(219, "F 0"); }},
        {"MA", &StateWriter::RE, [] { return FederalRE().blank(27, 30).blank(174, 218).blank(220, 512); }},
        {"MO", &StateWriter::RE, [] { return FederalRE().blank(17, 39).blank(174, 512); }},
        {"NC", &StateWriter::RE, [] { return FederalRE().blank(17, 39).blank(174, 512); }},
        {"NY", &StateWriter::RE,
         [] { return FederalRE().blank(3, 7).blank(17, 39).blank(97, 118).at(174, "42014").blank(179, 512); }},
        // Maryland and Pennsylvania carry the account of the last state record.
        {"MD", &StateWriter::RE,
         [] {
             return FederalRE().blank(27, 39).blank(217, 220).blank(222, 512).at(222, "12345678")
                 .at(497, "2015012009050700");
         }},
        {"PA", &StateWriter::RE, [] { return FederalRE().blank(17, 39).blank(174, 512).at(505, "12345678"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        StateWriter w;
        Fill(w, QLatin1String(c.state), QStringLiteral("17"));
        // One RS is built first, so the RE of Maryland and Pennsylvania can carry the account of
        // the last state record.
        w.RS();
        EXPECT_EQ((w.*c.build)(), c.expected().s);
    }
}

TEST(Efw2States, EmployeeWageRecordsOfNorthCarolinaAndWestVirginia)
{
    // Both keep the type, SSN, names, wages and federal tax; West Virginia
    // also the suffix and the address.
    const Rec kept = Rec().at(1, "RW987654321JOHN").at(27, "Q").at(42, "DOE").at(188, "0000500000000000600000");
    StateWriter nc;
    Fill(nc, QStringLiteral("NC"), QStringLiteral("37"));
    EXPECT_EQ(nc.RW(), kept.s);

    StateWriter wv;
    Fill(wv, QStringLiteral("WV"), QStringLiteral("54"));
    // West Virginia adds the suffix and the address, with the ZIP and its extension together at
    // column 132.
    EXPECT_EQ(wv.RW(), Rec(kept).at(62, "JR").at(66, "APT 2").at(88, "5 OAK AVE").at(110, "SPRINGFIELD")
                           .at(132, "IL627010001").s);
}

TEST(Efw2States, AStateFileWithoutStateRecordsStopsBeforeItsEnd)
{
    StateWriter w;
    Fill(w, QStringLiteral("NJ"), QStringLiteral("34"));
    // With no state amounts, the New Jersey RS comes out empty, so RSCount stays 0.
    w.StateTaxableWages = w.StateIncomeTaxWithheld = Currency();
    w.RA();
    w.RS();
    // The prompter expects the one message RF shows before it throws EAbort.
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok, QStringLiteral("There are no \"NJ\" records to report"));
    // RF raises the abort after the prompt is answered, so no end record is produced.
    EXPECT_THROW(w.RF(), rtl::EAbort);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
}

}  // namespace efw2_states
