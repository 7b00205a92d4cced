// Text, TIN, money, address and list routines of the common unit.
#include "foundation/Vexa.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// --- cutting and padding --------------------------------------------------------

struct CutCase {
    const char* what;
    QString actual;
    const char* expected;
};

TEST(VexaCutting, FixedWidthEdges)
{
    const CutCase cases[] = {
        {"MidStr past the end gives blanks", Vexa::MidStr(Q("ABC"), 2, 5), "     "},
        {"MidStr inside", Vexa::MidStr(Q("ABCDEF"), 2, 3), "BCD"},
        {"MidStr exactly to the end", Vexa::MidStr(Q("ABCD"), 2, 3), "BCD"},
        {"MidStr of empty", Vexa::MidStr(QString(), 1, 3), "   "},
        {"PadLeftZeros keeps the last n", Vexa::PadLeftZeros(5, Q("9876543")), "76543"},
        {"PadLeftZeros pads", Vexa::PadLeftZeros(5, Q("42")), "00042"},
        {"PadRightZeros pads", Vexa::PadRightZeros(5, Q("42")), "42000"},
        {"PadRightZeros cuts", Vexa::PadRightZeros(2, Q("123")), "12"},
        {"PadLeftSpaces pads", Vexa::PadLeftSpaces(4, Q("7")), "   7"},
        {"PadLeftSpaces keeps the last n", Vexa::PadLeftSpaces(2, Q("ABC")), "BC"},
        {"PadRightSpaces cuts", Vexa::PadRightSpaces(5, Q("ABCDEFG")), "ABCDE"},
        {"PadRightSpaces pads", Vexa::PadRightSpaces(5, Q("AB")), "AB   "},
        {"PadRightSpaces width 0", Vexa::PadRightSpaces(0, Q("AB")), ""},
        {"LeftStr does not pad", Vexa::LeftStr(Q("AB"), 5), "AB"},
        {"LeftStr cuts", Vexa::LeftStr(Q("ABCDEF"), 2), "AB"},
        {"LeftStr of 0", Vexa::LeftStr(Q("AB"), 0), ""},
        {"LeftStr negative", Vexa::LeftStr(Q("AB"), -1), ""},
        {"RightStr cuts", Vexa::RightStr(Q("ABCDEF"), 2), "EF"},
        {"RightStr short text", Vexa::RightStr(Q("AB"), 5), "AB"},
        {"Spaces", Vexa::Spaces(3), "   "},
        {"Spaces negative", Vexa::Spaces(-2), ""},
        {"Zeros", Vexa::Zeros(4), "0000"},
        {"RepeatChar", Vexa::RepeatChar(QLatin1Char('*'), 3), "***"},
        {"TrimText blanks and controls", Vexa::TrimText(Q("\t  a b \r\n")), "a b"},
        {"TrimText all blank", Vexa::TrimText(Q(" \x01 ")), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, Q(c.expected)) << c.what;
}

TEST(VexaCutting, NotBlankAndCutAtNul)
{
    EXPECT_FALSE(Vexa::NotBlank(Q(" \t ")));
    EXPECT_FALSE(Vexa::NotBlank(QString()));
    EXPECT_TRUE(Vexa::NotBlank(Q(" x ")));

    QString s = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
    Vexa::CutAtNul(s);
    EXPECT_EQ(s, Q("abc"));
    QString t = Q("plain");
    Vexa::CutAtNul(t);
    EXPECT_EQ(t, Q("plain"));
}

// --- small edits ------------------------------------------------------------------

TEST(VexaEdits, ReturningRoutines)
{
    const CutCase cases[] = {
        {"AddBackslash adds", Vexa::AddBackslash(Q("C:\\A")), "C:\\A\\"},
        {"AddBackslash keeps", Vexa::AddBackslash(Q("C:\\A\\")), "C:\\A\\"},
        {"AddBackslash empty", Vexa::AddBackslash(QString()), "\\"},
        {"AddPeriod adds", Vexa::AddPeriod(Q("Done")), "Done."},
        {"AddPeriod keeps", Vexa::AddPeriod(Q("Done.")), "Done."},
        {"AddPeriod empty", Vexa::AddPeriod(QString()), "."},
        {"RemoveTrailingBackslash one only", Vexa::RemoveTrailingBackslash(Q("A\\\\")), "A\\"},
        {"RemoveTrailingBackslash none", Vexa::RemoveTrailingBackslash(Q("A")), "A"},
        {"RemoveTrailingBar", Vexa::RemoveTrailingBar(Q("a|b|")), "a|b"},
        {"Possessive", Vexa::Possessive(Q("Smith")), "Smith's"},
        {"Possessive s", Vexa::Possessive(Q("Jones")), "Jones'"},
        {"Possessive S", Vexa::Possessive(Q("JONES")), "JONES'"},
        {"BackslashToSlash", Vexa::BackslashToSlash(Q("a\\b\\c")), "a/b/c"},
        {"RemoveBlanks", Vexa::RemoveBlanks(Q(" a b  c ")), "abc"},
        {"RemoveAmpersands", Vexa::RemoveAmpersands(Q("&File && Co")), "File  Co"},
        {"ProperCaseLower", Vexa::ProperCaseLower(Q("THE BANK OF NEW YORK")), "The Bank of New York"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, Q(c.expected)) << c.what;
}

TEST(VexaEdits, InPlaceRoutines)
{
    struct Case {
        const char* what;
        void (*edit)(QString&);
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {"RemoveTrailingSemicolon", Vexa::RemoveTrailingSemicolon, Q("a;b;;"), Q("a;b;")},
        {"RemoveTrailingSemicolon none", Vexa::RemoveTrailingSemicolon, Q("a;b"), Q("a;b")},
        {"RemoveCommas", Vexa::RemoveCommas, Q("1,234,567.00"), Q("1234567.00")},
        {"DollarToBlank first only", Vexa::DollarToBlank, Q("$1$2"), Q(" 1$2")},
        {"NbspToBlank", Vexa::NbspToBlank, QStringLiteral("a\u00A0b\u00A0"), Q("a b ")},
        {"DigitsOnly", Vexa::DigitsOnly, Q("(800) 555-1234 x"), Q("8005551234")},
        {"DigitsOnly blank kept", Vexa::DigitsOnly, Q("   "), Q("   ")},
        {"DigitsOnly no digits", Vexa::DigitsOnly, Q("abc"), Q("")},
        {"BlankSpecialChars", Vexa::BlankSpecialChars, Q("O'Neil & Sons, Inc. #2-B"), Q("O Neil & Sons  Inc   2-B")},
        {"BlankSpecialChars accents", Vexa::BlankSpecialChars, QStringLiteral("Jos\u00E9"), Q("Jos ")},
        {"BlankSpecialChars blank kept", Vexa::BlankSpecialChars, Q("  "), Q("  ")},
    };
    for (const auto& c : cases) {
        QString s = c.input;
        c.edit(s);
        EXPECT_EQ(s, c.expected) << c.what;
    }
}

TEST(VexaEdits, BlankLeadingZeros)
{
    const std::pair<const char*, const char*> cases[] = {
        {"000,012.50", "     12.50"},
        {"0,000.00", "    0.00"},
        {"000.00", "  0.00"},
        {"(000,012.50)", "(     12.50)"},
        {"-0,001.00", "-    1.00"},
        {"1,000.00", "1,000.00"},
        {"010.05", " 10.05"},
        {".00", ".00"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Vexa::BlankLeadingZeros(Q(in)), Q(out)) << in;
}

TEST(VexaEdits, ProperCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"the bank of new york", "The Bank of New York"},
        {"Bank Of America", "Bank of America"},
        {"of mice and men", "Of Mice and Men"},
        {"where to", "Where To"},
        {"a. b. smith", "A. B. Smith"},
        {"bank of the west", "Bank of the West"},
        {"bread and butter and jam", "Bread and Butter and Jam"},
        {"mcDONALD", "McDONALD"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Vexa::ProperCase(Q(in), true), Q(out)) << in;
    EXPECT_EQ(Vexa::ProperCase(Q("the bank of new york"), false), Q("the bank of new york"));
}

// --- TINs -------------------------------------------------------------------------

TEST(VexaTIN, FormatTIN)
{
    struct Case {
        const char* type;
        const char* tin;
        bool noDashes;
        const char* expected;
    };
    const Case cases[] = {
        {"SSN", "987654321", false, "987-65-4321"},
        {"SSN", "98765432", false, "098-76-5432"},
        {"SSN", "98765432", true, "98765432"},
        {"EIN", "123456789", false, "12-3456789"},
        {"EIN", "23456789", false, "02-3456789"},
        {"N/A", "123456789", false, ""},
        {"N/A", "123456789", true, "123456789"},
        {"XYZ", "123456789", false, "123456789"},
        {"SSN", "", false, ""},
        {"SSN", "   ", false, "   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vexa::FormatTIN(Q(c.type), Q(c.tin), c.noDashes), Q(c.expected)) << c.type << " " << c.tin;
}

TEST(VexaTIN, FormatTINMasked)
{
    struct Case {
        const char* type;
        const char* tin;
        bool noDashes;
        const char* expected;
    };
    const Case cases[] = {
        {"SSN", "987654321", false, "XXX-XX-4321"},
        {"SSN", "987654321", true, "XXXXX4321"},
        {"SSN", "321", false, "XXX-XX-0321"},
        {"EIN", "123456789", false, "12-3456789"},
        {"EIN", "123456789", true, "123456789"},
        {"N/A", "123456789", true, ""},
        {"N/A", "123456789", false, ""},
        {"XYZ", "123456789", false, "123456789"},
        {"SSN", " ", false, " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vexa::FormatTINMasked(Q(c.type), Q(c.tin), c.noDashes), Q(c.expected)) << c.type << " " << c.tin;
}

TEST(VexaTIN, FormatW2SSN)
{
    struct Case {
        const char* type;
        const char* tin;
        bool leaveBlank, appliedFor, raw;
        const char* expected;
    };
    const Case cases[] = {
        {"SSN", "987654321", false, false, false, "987-65-4321"},
        {"SSN", "7654321", false, false, false, "007-65-4321"},
        {"EIN", "123456789", false, false, false, "12-3456789"},
        {"SSN", "987654321", false, false, true, "987654321"},
        {"SSN", "", false, false, true, "000-00-0000"},
        {"SSN", "", false, true, true, "APPLIED FOR"},
        {"SSN", "", true, false, true, ""},
        {"SSN", "", false, false, false, "000-00-0000"},
        {"SSN", "", false, true, false, "APPLIED FOR"},
        {"SSN", "", true, true, false, ""},
        {"N/A", "987654321", false, false, false, "000-00-0000"},
        {"N/A", "987654321", true, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vexa::FormatW2SSN(Q(c.type), Q(c.tin), c.leaveBlank, c.appliedFor, c.raw), Q(c.expected))
            << c.type << " '" << c.tin << "' " << c.leaveBlank << c.appliedFor << c.raw;
}

TEST(VexaTIN, IsInvalidTIN)
{
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"   ", false},
        {"987654321", false},
        {"98765", true},
        {"111111111", true},
        {"000000000", true},
        {"999999999", true},
        {"98-765432", true},
        {"98765432A", true},
        {" 987654321 ", false},
        {"9876543210", false},   // only the first nine characters are looked at
        {"12345678", true},
    };
    for (const auto& [tin, invalid] : cases)
        EXPECT_EQ(Vexa::IsInvalidTIN(Q(tin)), invalid) << "'" << tin << "'";
}

// --- money ------------------------------------------------------------------------

TEST(VexaMoney, TextToCurrency)
{
    struct Case {
        const char* text;
        bool implied;
        int64_t raw;
    };
    const Case cases[] = {
        {"4075", true, 407500},
        {"4075.", true, 40750000},
        {"4075", false, 40750000},
        {"40.75", true, 407500},
        {"", true, 0},
        {"-150", true, -15000},
        {" 12.5 ", false, 125000},
        {"0.00005", false, 0},         // ties to even
        {"0.00015", false, 2},
        {"1", true, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vexa::TextToCurrency(Q(c.text), c.implied).Raw(), c.raw) << c.text;

    for (const char* bad : {"abc", "12x", "1,000", " "})
        EXPECT_THROW(Vexa::TextToCurrency(Q(bad), false), rtl::EConvertError) << bad;
}

TEST(VexaMoney, CentsFromTextAndCentsToText)
{
    EXPECT_EQ(Vexa::CentsFromText(Q("XX000004075YY"), 3, 9).Raw(), 407500);
    EXPECT_EQ(Vexa::CentsFromText(Q("-0000000150"), 1, 11).Raw(), -15000);
    EXPECT_EQ(Vexa::CentsFromText(Q("ABCDEFG"), 1, 5).Raw(), 0);
    EXPECT_EQ(Vexa::CentsFromText(Q("     "), 1, 5).Raw(), 0);
    EXPECT_EQ(Vexa::CentsFromText(Q("123"), 2, 5).Raw(), 0);  // past the end

    struct Case {
        int width;
        Currency amount;
        const char* expected;
    };
    const Case cases[] = {
        {11, Currency::FromCents(-150), "-0000000150"},
        {3, Currency::FromCents(4075), "075"},
        {12, Currency::FromRaw(407580), "000000004075"},   // 40.758: fraction of a cent dropped
        {12, Currency::FromRaw(-407580), "-00000004075"},
        {5, Currency(), "00000"},
        {4, Currency::FromCents(-12345), "-345"},
        {10, Currency::FromRaw(-50), "-000000000"},      // under a cent, still negative
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vexa::CentsToText(c.width, c.amount), Q(c.expected)) << c.width << " " << c.amount.Raw();
}

TEST(VexaMoney, NumberFromText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"4,075.50", "4075.5"},
        {"(12)", "-12"},
        {"--5", "5"},
        {"-$1,234.00", "-1234"},
        {"", "0"},
        {"abc", "0"},
        {".", "0"},
        {"1.2.3", "0"},
        {"0.25", "0.25"},
        {"(-7)", "7"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Vexa::NumberFromText(Q(in)), Q(out)) << in;
}

TEST(VexaMoney, SmallNumberRoutines)
{
    EXPECT_EQ(Vexa::ChooseByFraction(Q("#,##0.000"), Q("#,##0"), 12.0), Q("#,##0"));
    EXPECT_EQ(Vexa::ChooseByFraction(Q("#,##0.000"), Q("#,##0"), 12.5), Q("#,##0.000"));
    EXPECT_EQ(Vexa::MinFloat(2.5, -1.0), -1.0);
    EXPECT_EQ(Vexa::Sign(-42), -1);
    EXPECT_EQ(Vexa::Sign(0), 0);
    EXPECT_EQ(Vexa::Sign(7), 1);
    EXPECT_DOUBLE_EQ(Vexa::RoundTo(2, 3.14159), 3.14);
    // Halves go to the even neighbour.
    EXPECT_DOUBLE_EQ(Vexa::RoundTo(0, 2.5), 2.0);
    EXPECT_DOUBLE_EQ(Vexa::RoundTo(0, 3.5), 4.0);
    EXPECT_DOUBLE_EQ(Vexa::RoundTo(1, -1.25), -1.2);
    EXPECT_DOUBLE_EQ(Vexa::RoundTo(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(Vexa::RoundTo(2, 0.375), 0.38);
}

// --- addresses --------------------------------------------------------------------

TEST(VexaAddress, CityStateZipWide)
{
    EXPECT_EQ(Vexa::CityStateZipWide(Q("Springfield"), Q("IL"), Q("62701"), Q("4489")),
              Q("Springfield IL 62701-4489"));
    EXPECT_EQ(Vexa::CityStateZipWide(Q("Springfield"), Q(""), Q("62701"), Q("4489")), Q("Springfield 627014489"));
    EXPECT_EQ(Vexa::CityStateZipWide(Q(" Springfield "), Q(" IL "), Q(" 62701 "), Q("")), Q("Springfield IL 62701"));

    // "City" + " IL 62701-4489" is 14 characters beyond the city.
    struct Case {
        int cityLength;
        const char* tail;
    };
    const Case cases[] = {
        {26, " IL 62701-4489"},   // 40: kept whole
        {27, " IL 627014489"},    // 41: the dash goes
        {28, " IL 62701"},        // 42: the ZIP+4 goes
        {35, " IL 62701"},
    };
    for (const auto& c : cases) {
        const QString city(c.cityLength, QLatin1Char('C'));
        const QString line = Vexa::CityStateZipWide(city, Q("IL"), Q("62701"), Q("4489"));
        EXPECT_EQ(line, city + Q(c.tail)) << c.cityLength;
        EXPECT_LE(line.size(), std::max(40, c.cityLength + 9));
    }
}

TEST(VexaAddress, JoinVariants)
{
    EXPECT_EQ(Vexa::CityStateZipNoLimit(QString(40, QLatin1Char('C')), Q("IL"), Q("62701"), Q("4489")),
              QString(40, QLatin1Char('C')) + Q(" IL 62701-4489"));
    EXPECT_EQ(Vexa::JoinCityStateZip(Q("Springfield"), Q("IL"), Q("62701"), Q(""), 10), Q("Springfield IL 62701"));

    // CityStateZip32: the city gives way to ZIP+4.
    const QString longCity(25, QLatin1Char('C'));
    EXPECT_EQ(Vexa::CityStateZip32(longCity, Q("IL"), Q("62701"), Q("4489")),
              QString(17, QLatin1Char('C')) + Q(" IL 62701-4489"));
    EXPECT_EQ(Vexa::CityStateZip32(longCity, Q("IL"), Q("62701"), Q("")), QString(22, QLatin1Char('C')) + Q(" IL 62701"));
    EXPECT_EQ(Vexa::CityStateZip32(Q("Springfield"), Q("IL"), Q("62701"), Q("4489")), Q("Springfield IL 62701-4489"));

    // JoinCityLine / CityLine40: the city is shortened, ZIP+4 never shown.
    const QString city50(50, QLatin1Char('C'));
    EXPECT_EQ(Vexa::CityLine40(city50, Q("IL"), Q("62701"), Q("4489")), QString(31, QLatin1Char('C')) + Q(" IL 62701"));
    EXPECT_EQ(Vexa::CityLine40(Q(" Springfield "), Q("IL"), Q("62701"), Q("4489")), Q("Springfield IL 62701"));
    EXPECT_EQ(Vexa::JoinCityLine(Q("Springfield"), Q("IL"), Q("62701"), Q(""), 0), Q("Springfield IL 62701"));
    EXPECT_EQ(Vexa::JoinCityLine(Q("Springfield"), Q("IL"), Q("62701"), Q(""), 9), Q("Springfield IL 62701"));
}

TEST(VexaAddress, FormatPhone)
{
    const std::pair<const char*, const char*> cases[] = {
        {"5551234", "555-1234"},
        {"8005551234", "800-555-1234"},
        {"800555123456", "800-555-1234/56"},
        {"12345", "12345"},
        {"", ""},
        {"555123", "555123"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Vexa::FormatPhone(Q(in)), Q(out)) << in;
}

TEST(VexaAddress, IsValidEmail)
{
    const std::pair<const char*, bool> cases[] = {
        {"jane.doe@example.com", true},
        {"j_d-1@ab.cd", true},
        {"j_d-1@a.bc", false},        // domain of four characters
        {"@example.com", false},
        {"jane@a.b", false},          // domain under 5 characters
        {"jane@abc.d", false},        // one character after the first dot
        {"jane@abcde", false},        // no dot
        {"jane@ab.c.de", true},       // two or more characters after the first dot
        {"jane@@example.com", false},
        {"jane@exa@mple.com", false},
        {"jane doe@example.com", false},
        {"jane", false},
        {"", false},
        {"jane@example.co", true},
    };
    for (const auto& [addr, ok] : cases)
        EXPECT_EQ(Vexa::IsValidEmail(Q(addr)), ok) << addr;
    EXPECT_TRUE(Vexa::IsMailNameChars(Q("a.B-9_z")));
    EXPECT_FALSE(Vexa::IsMailNameChars(Q("a+b")));
}

TEST(VexaAddress, IsValidFileName)
{
    const std::pair<const char*, bool> cases[] = {
        {"Backup 2014.csv", true},
        {"", false},
        {"CON", false},
        {"NUL", false},
        {"PRN", false},
        {"AUX", false},
        {"COM1", false},
        {"COM9", false},
        {"LPT1", false},
        {"LPT9", false},
        {"COM10", true},
        {"con", true},               // compared exactly
        {"CON.txt", true},
        {"a\"b", false}, {"a'b", false}, {"a*b", false}, {"a+b", false}, {"a/b", false},
        {"a:b", false}, {"a;b", false}, {"a<b", false}, {"a=b", false}, {"a>b", false},
        {"a?b", false}, {"a[b", false}, {"a\\b", false}, {"a]b", false}, {"a|b", false},
        {"a-b_c (1).txt", true},
    };
    for (const auto& [name, ok] : cases)
        EXPECT_EQ(Vexa::IsValidFileName(Q(name)), ok) << name;
}

// --- dates and lists --------------------------------------------------------------

TEST(VexaDates, NextWorkday)
{
    struct Case {
        QDate base;
        int days;
        const char* expected;
    };
    const Case cases[] = {
        {QDate(2015, 1, 17), 0, "01/19/2015"},    // Saturday -> Monday
        {QDate(2015, 1, 18), 0, "01/19/2015"},    // Sunday -> Monday
        {QDate(2015, 1, 14), 0, "01/14/2015"},    // Wednesday stays
        {QDate(2015, 1, 15), 30, "02/16/2015"},   // Saturday 14 Feb + 2
        {QDate(2014, 12, 31), 3, "01/05/2015"},   // Saturday 3 Jan, year boundary
        {QDate(2015, 1, 16), 1, "01/19/2015"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vexa::NextWorkday(c.days, c.base), Q(c.expected)) << c.base.toString().toStdString();

    sys::FixedServices fixed;
    fixed.now = QDateTime(QDate(2015, 1, 17), QTime(9, 0));
    sys::ScopedServices scope(&fixed);
    EXPECT_EQ(Vexa::NextWorkday(0), Q("01/19/2015"));
    EXPECT_EQ(Vexa::NextWorkday(30), Q("02/16/2015"));
}

TEST(VexaLists, SplitCSV)
{
    struct Case {
        QString line;
        QStringList items;
    };
    const Case cases[] = {
        {Q("a,\"b,c\", d"), {Q("a"), Q("b,c"), Q("d")}},
        {Q(""), {}},
        {Q("a"), {Q("a")}},
        {Q("a,"), {Q("a"), Q("")}},
        {Q(",,"), {Q(""), Q(""), Q("")}},
        {Q(" x , y "), {Q("x"), Q("y")}},
        {QStringLiteral("a\u00A0b,\u00A0c"), {Q("a b"), Q("c")}},
        {Q("\"say \"\"hi\"\"\",2"), {Q("say hi"), Q("2")}},
        {Q("\"open,quote"), {Q("open,quote")}},
    };
    for (const auto& c : cases) {
        QStringList list{Q("left over")};
        Vexa::SplitCSV(c.line, list);
        EXPECT_EQ(list, c.items) << c.line.toStdString();
    }
}

// The comma text of the export files and of the column lists in the
// settings: written, then read back to the same items.
TEST(VexaLists, CommaTextRoundTrip)
{
    struct Case {
        QStringList items;
        QString text;
    };
    const Case cases[] = {
        {{Q("ACME"), Q("Smith, John"), Q("He said \"hi\"")}, Q("ACME,\"Smith, John\",\"He said \"\"hi\"\"\"")},
        {{Q("a b"), Q(""), Q("c")}, Q("\"a b\",,c")},
        {{Q("tab\there")}, Q("\"tab\there\"")},
        {{Q("")}, Q("\"\"")},
        {{Q(""), Q("")}, Q(",")},
        {{}, Q("")},
        {{Q("O'Brien"), Q("1,234.50")}, Q("O'Brien,\"1,234.50\"")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Vexa::CommaText(c.items), c.text) << c.text.toStdString();
        QStringList back{Q("left over")};
        ASSERT_TRUE(Vexa::ReadCommaText(c.text, back)) << c.text.toStdString();
        EXPECT_EQ(back, c.items) << c.text.toStdString();
    }
}

TEST(VexaLists, ReadCommaTextRefusesBrokenText)
{
    for (const QString& text : {Q("\"open"), Q("\"closed\"tail,b"), Q("a,\"b")}) {
        QStringList list{Q("kept")};
        EXPECT_FALSE(Vexa::ReadCommaText(text, list)) << text.toStdString();
        EXPECT_EQ(list, QStringList{Q("kept")});
    }
}

}  // namespace
