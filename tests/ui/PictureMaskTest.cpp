/*
 * Exercises PictureMask, which matches text against a picture, and PictureValidator, which applies
 * a picture to a QLineEdit. Each picture is parsed once into a mask. Check judges a whole text.
 * Type replays keystrokes and, when asked, fills in literals that must come next. Accepts and
 * ForcedLiterals report on a given text. The table of cases feeds one loop that compares the
 * status, the text as shown and the error position of each case. Further tests cover forced
 * literals, bad syntax, long input and typing into a line edit.
 */
#include "platform/ui/PictureMask.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using ui::PictureMask;
using Status = PictureMask::Status;

namespace {

// The pictures of the program's edits.
constexpr const char* kMailerId = "{0,1,2,3,4,5,6,7,8}{#####},9{########}";
// The starred group repeats without a bound, so the tests accept "X", "AB12" and, as Empty, no
// text at all.
constexpr const char* kClientId = "*{#,&}";
constexpr const char* kTaxYear = "19{##},20[0{#},1[0,1,2,3,4]]";
// A count after "*" fixes the number of repeats: nine digits complete, eight are incomplete and a
// tenth is an error.
constexpr const char* kTin = "{*9#}";
// Brackets make their contents optional, so one digit or two both complete.
constexpr const char* kDeliveryPoint = "#[#]";
// The braces hold three comma-separated openings: "(", three digits and ") "; three digits and
// "-"; or a single space. All three then go on to three digits, "-" and four digits.
constexpr const char* kPhone = "{(*3{#}) ,*3{#}-, }*3{#}-*4{#}";
constexpr const char* kPayeeName = "*[[#,&,@][*[?]]*[{#[*?], ,.,;,,;;,:,;[,;],(,),}]]";
// Top-level commas separate alternatives: "0"; "1" with an optional digit or "00"; or 2 to 9
// followed by one digit. So "05" stops after "0", since the "0" alternative ends there.
constexpr const char* kPercent = "0,1[0[0],1,2,3,4,5,6,7,8,9],[2,3,4,5,6,7,8,9][0,1,2,3,4,5,6,7,8,9]";
constexpr const char* kRothYear = "####";
constexpr const char* kDistCode = "1,2,3,4,5,6";
constexpr const char* kLocality = "C,D,E,F";
// Either "199" and a digit, or "20", then 0 or 1, then a digit: 1990 to 2019.
constexpr const char* kYear13b = "199#,20{0,1}#";
constexpr const char* kServiceType = "###";
constexpr const char* kBarcodeId = "##";

// Check passes the whole input to Check. Type passes it to Type with filling on. TypeNoFill passes
// it to Type with filling off.
enum class Mode { Check, Type, TypeNoFill };

struct Case {
    const char* picture;
    Mode mode;
    const char* input;
    Status status;
    const char* text;      // the text as shown afterwards (for Error: the part that fits)
};

// For an Error in Check mode, the text is the longest prefix that fits. For example, kTaxYear with
// "2015" keeps "201", because the last alternative after "201" is 0 to 4. In Type mode, forced
// literals appear as soon as they are due: kTaxYear with "14" forces "9" after the "1", and then
// the "4" takes the first "#", giving "194".
const Case kCases[] = {
    // Mailer ID: six digits starting 0-8, or 9 and eight digits.
    {kMailerId, Mode::Check, "012345", Status::Complete, "012345"},
    {kMailerId, Mode::Check, "812345", Status::Complete, "812345"},
    {kMailerId, Mode::Check, "912345678", Status::Complete, "912345678"},
    {kMailerId, Mode::Check, "9123", Status::Incomplete, "9123"},
    {kMailerId, Mode::Check, "81234", Status::Incomplete, "81234"},
    {kMailerId, Mode::Check, "8123456", Status::Error, "812345"},
    {kMailerId, Mode::Check, "9123456789", Status::Error, "912345678"},
    {kMailerId, Mode::Check, "A12345", Status::Error, ""},
    // Client ID: letters (made upper case) and digits, any number.
    {kClientId, Mode::Check, "ab12", Status::Complete, "AB12"},
    {kClientId, Mode::Check, "X", Status::Complete, "X"},
    {kClientId, Mode::Check, "", Status::Empty, ""},
    {kClientId, Mode::Check, "ab-12", Status::Error, "AB"},
    {kClientId, Mode::Check, "a b", Status::Error, "A"},
    // Reporting year.
    {kTaxYear, Mode::Check, "1999", Status::Complete, "1999"},
    {kTaxYear, Mode::Check, "1900", Status::Complete, "1900"},
    {kTaxYear, Mode::Check, "2009", Status::Complete, "2009"},
    {kTaxYear, Mode::Check, "2014", Status::Complete, "2014"},
    {kTaxYear, Mode::Check, "2015", Status::Error, "201"},
    {kTaxYear, Mode::Check, "1899", Status::Error, "1"},
    {kTaxYear, Mode::Check, "19", Status::Incomplete, "19"},
    {kTaxYear, Mode::Check, "199", Status::Incomplete, "199"},
    {kTaxYear, Mode::Type, "1", Status::Incomplete, "19"},
    {kTaxYear, Mode::Type, "2", Status::Complete, "20"},
    {kTaxYear, Mode::Type, "199", Status::Incomplete, "199"},   // "19" was typed through
    {kTaxYear, Mode::Type, "14", Status::Incomplete, "194"},    // the 9 is filled in before the 4
    {kTaxYear, Mode::Type, "213", Status::Complete, "2013"},    // the 0 is filled in before the 1
    {kTaxYear, Mode::Type, "3", Status::Error, ""},
    // TIN: exactly nine digits.
    {kTin, Mode::Check, "123456789", Status::Complete, "123456789"},
    {kTin, Mode::Check, "12345678", Status::Incomplete, "12345678"},
    {kTin, Mode::Check, "1234567890", Status::Error, "123456789"},
    {kTin, Mode::Check, "12-345678", Status::Error, "12"},
    // Delivery point: one or two digits.
    {kDeliveryPoint, Mode::Check, "7", Status::Complete, "7"},
    {kDeliveryPoint, Mode::Check, "07", Status::Complete, "07"},
    {kDeliveryPoint, Mode::Check, "123", Status::Error, "12"},
    {kDeliveryPoint, Mode::Check, "a", Status::Error, ""},
    // Telephone: "(123) 456-7890", "123-456-7890" or " 456-7890".
    {kPhone, Mode::Check, "(123) 456-7890", Status::Complete, "(123) 456-7890"},
    {kPhone, Mode::Check, "123-456-7890", Status::Complete, "123-456-7890"},
    {kPhone, Mode::Check, " 456-7890", Status::Complete, " 456-7890"},
    {kPhone, Mode::Check, "123-4567", Status::Error, "123-456"},   // an area code needs the full number
    {kPhone, Mode::Check, "1234", Status::Error, "123"},
    {kPhone, Mode::Check, "(12a", Status::Error, "(12"},
    {kPhone, Mode::Type, "123", Status::Incomplete, "123-"},
    {kPhone, Mode::Type, "(123", Status::Incomplete, "(123) "},
    {kPhone, Mode::Type, "1234567890", Status::Complete, "123-456-7890"},
    {kPhone, Mode::Type, "(1234567890", Status::Complete, "(123) 456-7890"},
    {kPhone, Mode::Type, "123-456-7890", Status::Complete, "123-456-7890"},
    {kPhone, Mode::Type, "123-456", Status::Incomplete, "123-456-"},  // after an area code only "-" follows
    {kPhone, Mode::Type, " 4567", Status::Incomplete, " 456-7"},
    {kPhone, Mode::Type, "123456789012", Status::Error, "123-456-7890"},
    {kPhone, Mode::TypeNoFill, "123", Status::Incomplete, "123"},
    {kPhone, Mode::TypeNoFill, "1234", Status::Error, "123"},
    // Payee name of 1099-DIV: first character upper case, then names and punctuation.
    {kPayeeName, Mode::Check, "smith, john (trustee)", Status::Complete, "Smith, John (Trustee)"},  // each word begins anew
    {kPayeeName, Mode::Check, "O;NEIL: A. [JR]", Status::Complete, "O;NEIL: A. [JR]"},
    {kPayeeName, Mode::Check, "3M Company", Status::Complete, "3M Company"},
    {kPayeeName, Mode::Check, "", Status::Empty, ""},
    {kPayeeName, Mode::Check, "AB&C", Status::Complete, "AB&C"},   // "@" opens a word with any character
    // Percent: the whole numbers 0 to 100.
    {kPercent, Mode::Check, "0", Status::Complete, "0"},
    {kPercent, Mode::Check, "1", Status::Complete, "1"},
    {kPercent, Mode::Check, "10", Status::Complete, "10"},
    {kPercent, Mode::Check, "100", Status::Complete, "100"},
    {kPercent, Mode::Check, "15", Status::Complete, "15"},
    {kPercent, Mode::Check, "7", Status::Complete, "7"},
    {kPercent, Mode::Check, "99", Status::Complete, "99"},
    {kPercent, Mode::Check, "101", Status::Error, "10"},
    {kPercent, Mode::Check, "05", Status::Error, "0"},
    {kPercent, Mode::Check, "150", Status::Error, "15"},
    {kPercent, Mode::Check, "200", Status::Error, "20"},
    // Fixed digit counts.
    {kRothYear, Mode::Check, "2010", Status::Complete, "2010"},
    {kRothYear, Mode::Check, "201", Status::Incomplete, "201"},
    {kRothYear, Mode::Check, "20101", Status::Error, "2010"},
    {kServiceType, Mode::Check, "300", Status::Complete, "300"},
    {kServiceType, Mode::Check, "30x", Status::Error, "30"},
    {kBarcodeId, Mode::Check, "00", Status::Complete, "00"},
    {kBarcodeId, Mode::Check, "000", Status::Error, "00"},
    // One of a list.
    {kDistCode, Mode::Check, "6", Status::Complete, "6"},
    {kDistCode, Mode::Check, "7", Status::Error, ""},
    {kDistCode, Mode::Check, "12", Status::Error, "1"},
    {kLocality, Mode::Check, "d", Status::Complete, "D"},
    {kLocality, Mode::Check, "F", Status::Complete, "F"},
    {kLocality, Mode::Check, "G", Status::Error, ""},
    // Year 1990 to 2019, used without automatic completion.
    {kYear13b, Mode::Check, "1990", Status::Complete, "1990"},
    {kYear13b, Mode::Check, "2019", Status::Complete, "2019"},
    {kYear13b, Mode::Check, "2020", Status::Error, "20"},
    {kYear13b, Mode::Check, "1989", Status::Error, "19"},
    {kYear13b, Mode::TypeNoFill, "1", Status::Incomplete, "1"},
    {kYear13b, Mode::Type, "1", Status::Incomplete, "199"},
};

// The final return gives a value for anything outside the three enumerators, because running off
// the end of a non-void function is undefined.
const char* ModeName(Mode m)
{
    switch (m) {
    case Mode::Check: return "check";
    case Mode::Type: return "type";
    case Mode::TypeNoFill: return "type without fill";
    }
    return "";
}

}  // namespace

TEST(PictureMask, EveryPictureOnAcceptedCompletedAndRefusedInput)
{
    for (const Case& c : kCases) {
        // The trace names the picture, the mode and the input, so a failing expectation can be
        // traced to its row.
        SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\"").arg(c.picture, ModeName(c.mode), c.input).toStdString());
        PictureMask mask(QString::fromUtf8(c.picture));
        // ASSERT ends the whole test, not just this row, because checking a row against a picture
        // that does not parse would say nothing.
        ASSERT_TRUE(mask.IsSyntaxValid()) << mask.SyntaxError().toStdString();
        const QString input = QString::fromUtf8(c.input);
        // Only Mode::Type passes true, so TypeNoFill runs the same path without filled literals:
        // kPhone with "123" stays "123" instead of becoming "123-".
        PictureMask::Outcome o = c.mode == Mode::Check ? mask.Check(input)
                                 : mask.Type(input, c.mode == Mode::Type);
        EXPECT_EQ(int(o.status), int(c.status));
        EXPECT_EQ(o.text, QString::fromUtf8(c.text));
        // errorPos must equal the length of the fitting prefix. For example, kPercent "150" keeps
        // "15", so its errorPos is 2.
        if (c.status == Status::Error && c.mode == Mode::Check)
            EXPECT_EQ(o.errorPos, int(QString::fromUtf8(c.text).size())) << "the first character that cannot fit";
        // An input that was refused is never accepted. Otherwise, Accepts on the shown text must
        // match the status. Complete is accepted. Empty is accepted only if the picture accepts an
        // empty string, and Incomplete never is.
        if (c.status == Status::Error)
            EXPECT_FALSE(mask.Accepts(input));
        else
            EXPECT_EQ(mask.Accepts(o.text), c.status == Status::Complete ||
                                                (c.status == Status::Empty && mask.Accepts(QString())));
    }
}

// ForcedLiterals returns the literals that must follow the given text, whatever comes next. It
// returns nothing when the next character could be a choice. After "20", kTaxYear may end, so
// nothing is forced. In "ABC-#", the typed "a" takes the "A", which leaves "BC-" forced.
TEST(PictureMask, ForcedLiteralsOnlyWhenUnambiguous)
{
    struct F {
        const char* picture;
        const char* text;
        const char* forced;
    } cases[] = {
        {kPhone, "", ""},              // "(", a digit or a space
        {kPhone, "(", ""},
        {kPhone, "(123", ") "},
        {kPhone, "(123) 456", "-"},
        {kPhone, "123", "-"},
        {kPhone, "123-456", "-"},      // an area code was given: the number goes on
        {kPhone, "123-456-7890", ""},
        {kTaxYear, "1", "9"},
        {kTaxYear, "2", "0"},
        {kTaxYear, "20", ""},          // may end here
        {kTin, "1234", ""},
        {"ABC-#", "", "ABC-"},
        {"ABC-#", "a", "BC-"},
    };
    for (const F& f : cases) {
        SCOPED_TRACE(std::string(f.picture) + " / " + f.text);
        EXPECT_EQ(PictureMask(QString::fromUtf8(f.picture)).ForcedLiterals(QString::fromUtf8(f.text)),
                  QString::fromUtf8(f.forced));
    }
}

TEST(PictureMask, SyntaxErrors)
{
    // Each picture here fails to parse: unmatched braces or brackets, a "*" with nothing to
    // repeat, a trailing ";", and groups that close out of order.
    const char* bad[] = {"{##", "##}", "[#", "#]", "#;", "*", "{*}", "[*,#]", "{#,[#}]"};
    for (const char* p : bad) {
        SCOPED_TRACE(p);
        PictureMask mask(QString::fromUtf8(p));
        EXPECT_FALSE(mask.IsSyntaxValid());
        // An unparsed picture makes Check report Syntax for any input, and Accepts refuses
        // everything.
        EXPECT_EQ(int(mask.Check(QStringLiteral("1")).status), int(Status::Syntax));
        EXPECT_FALSE(mask.Accepts(QStringLiteral("1")));
    }
    // An empty picture, empty braces, a doubled or escaping ";" and an empty last alternative all
    // parse.
    const char* good[] = {"", "#", "{}", ";;;,", "*{*[?]}", "*12#", "{a,b,}"};
    for (const char* p : good) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(PictureMask(QString::fromUtf8(p)).IsSyntaxValid());
    }
    // "*12#" demands exactly twelve digits, so the 12-digit text passes and the 11-digit one
    // fails.
    EXPECT_TRUE(PictureMask(QStringLiteral("*12#")).Accepts(QStringLiteral("123456789012")));
    EXPECT_FALSE(PictureMask(QStringLiteral("*12#")).Accepts(QStringLiteral("12345678901")));
    // An empty picture puts no limit on the text.
    EXPECT_TRUE(PictureMask(QString()).Accepts(QStringLiteral("anything")));
}

TEST(PictureMask, LongInputStaysFast)
{
    // Nested unbounded repetitions over a long text must not blow up.
    PictureMask mask(QString::fromUtf8(kPayeeName));
    // The text is 39 characters repeated 4 times, 156 in all. Every word runs through the nested
    // repeats of the payee picture, which upper-cases each word's first letter.
    const QString text = QStringLiteral("ab cd ef gh ij kl mn op qr st uv wx yz ").repeated(4);
    PictureMask::Outcome o = mask.Check(text);
    EXPECT_EQ(int(o.status), int(Status::Complete));
    EXPECT_EQ(o.text, QStringLiteral("Ab Cd Ef Gh Ij Kl Mn Op Qr St Uv Wx Yz ").repeated(4));
    EXPECT_EQ(int(mask.Type(text + QStringLiteral("&")).status), int(Status::Complete));

    // Repeats nest here: runs of digits, runs of letters, or a "-", any number of times.
    PictureMask nested(QStringLiteral("*{*#,*&,-}"));
    // The text is 10 characters repeated 20 times, 200 in all. The "?" appended below matches no
    // alternative, so the error falls at position 200.
    const QString digits = QStringLiteral("12ab-34cd-").repeated(20);
    EXPECT_EQ(int(nested.Check(digits).status), int(Status::Complete));
    PictureMask::Outcome bad = nested.Check(digits + QStringLiteral("?"));
    EXPECT_EQ(int(bad.status), int(Status::Error));
    EXPECT_EQ(bad.errorPos, int(digits.size()));
}

TEST(PictureValidator, TypingIntoALineEdit)
{
    QLineEdit edit;
    // The line edit is the parent, so it owns the validator. The true argument turns on the
    // filling of forced literals, which puts "-" after "123".
    auto* validator = new ui::PictureValidator(QString::fromUtf8(kPhone), true, &edit);
    edit.setValidator(validator);
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("123"));
    EXPECT_EQ(edit.text(), QStringLiteral("123-"));
    QTest::keyClicks(&edit, QStringLiteral("4567890"));
    EXPECT_EQ(edit.text(), QStringLiteral("123-456-7890"));
    EXPECT_TRUE(edit.hasAcceptableInput());
    // A key that cannot fit is refused, and the complete text stays as it was.
    QTest::keyClick(&edit, Qt::Key_X);
    EXPECT_EQ(edit.text(), QStringLiteral("123-456-7890")) << "a character that cannot fit is refused";

    // Backspacing over a filled-in literal removes it rather than putting it back.
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("123"));
    ASSERT_EQ(edit.text(), QStringLiteral("123-"));
    // Backspace removes the filled "-". The validator does not put it back, so "123" stays, and it
    // is not acceptable input.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    EXPECT_FALSE(edit.hasAcceptableInput());

    // A literal that was just filled in is typed over, not taken as the next item.
    struct Typed {
        const char* picture;
        const char* keys;
        const char* text;
    };
    // After "2" the validator fills in "0". When the next key is also "0", it types over the
    // filled literal instead of starting a second item. So "2013" and "213" both end as "2013".
    const Typed typedOver[] = {
        {"20{04,05,06,07,08,09,10,11,12,13}", "2013", "2013"},
        {"20{04,05,06,07,08,09,10,11,12,13}", "2004", "2004"},
        {"20{04,05,06,07,08,09,10,11,12,13}", "213", "2013"},
        {kPhone, "123-456-7890", "123-456-7890"},
        {kPhone, "(123) 456-7890", "(123) 456-7890"},
    };
    for (const Typed& t : typedOver) {
        QLineEdit year;
        year.setValidator(new ui::PictureValidator(QString::fromUtf8(t.picture), true, &year));
        year.show();
        year.setFocus();
        QTest::keyClicks(&year, QString::fromUtf8(t.keys));
        EXPECT_EQ(year.text(), QString::fromUtf8(t.text)) << t.picture << " typed " << t.keys;
    }

    QLineEdit id;
    id.setValidator(new ui::PictureValidator(QString::fromUtf8(kClientId), true, &id));
    id.show();
    id.setFocus();
    // The "-" is refused and the letters are upper-cased, so "ab-1" shows "AB1".
    QTest::keyClicks(&id, QStringLiteral("ab-1"));
    EXPECT_EQ(id.text(), QStringLiteral("AB1"));
}
