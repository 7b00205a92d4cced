// The filing records are plain ASCII: accented letters as their plain
// letters, anything else outside printable ASCII as a blank, in the texts
// and in whole records of the IRS and SSA files, whose lengths never change.
#include "efile/FilingText.h"
#include "efile/MagMedia.h"
#include "efile/MagW2.h"
#include "efile/MagW2c.h"
#include "common/TestSupport.h"
#include "platform/ui/Prompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace filing_text_test {
namespace {

// Reads the UTF-8 source literals, so the cases hold their real characters rather than one QChar
// per byte.
QString U(const char* text) { return QString::fromUtf8(text); }

TEST(FilingText, EachCharacterBecomesPlainAscii)
{
    // A combining mark after a letter is dropped, while one with no letter before it becomes a
    // blank. Œ, Æ, ß and Þ each become two letters. A quote, dash, currency sign, symbol or
    // control character becomes one blank. The four-byte sequence before the ! gives a single
    // blank, so a character taking two UTF-16 units still yields one.
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"PEÑA", "PENA"},
        {"Jose\u0301 Pen\u0303a", "Jose Pena"},
        {"\u0301A", " A"},
        {"ÀÁÂÃÄÅ", "AAAAAA"},
        {"àáâãäå", "aaaaaa"},
        {"ÇÈÉÊËÌÍÎÏ", "CEEEEIIII"},
        {"ÑÒÓÔÕÖÙÚÛÜÝ", "NOOOOOUUUUY"},
        {"çèéêëìíîïñòóôõöùúûüýÿ", "ceeeeiiiinooooouuuuyy"},
        {"Š š Ž ž Ÿ", "S s Z z Y"},
        {"Œuvre cœur", "OEuvre coeur"},
        {"ÆTHER æ ß", "AETHER ae ss"},
        {"ØRSTED ø Ð ð Þ þ", "ORSTED o D d TH th"},
        {"ŁÓDŹ Ćwik Dvořák Ğ İ ı", "LODZ Cwik Dvorak G I i"},
        {"O’BRIEN “X” – €5 ¢ © ×", "O BRIEN  X     5      "},
        {"TAB\tLF\nCR\rNUL", "TAB LF CR NUL"},
        {"NBSP\u00A0DEL\x7F", "NBSP DEL "},
        {"日本", "  "},
        {"\xF0\x9F\x98\x80!", " !"},
        {"Plain ASCII ~ 0-9 &'-", "Plain ASCII ~ 0-9 &'-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilingText::Plain(U(c.text)), U(c.plain)) << c.text;
        // IsPlain is checked on the output of every case, so each result of Plain must also pass
        // IsPlain.
        EXPECT_TRUE(FilingText::IsPlain(FilingText::Plain(U(c.text)).constData(), FilingText::Plain(U(c.text)).size()))
            << c.text;
    }
    // A NUL inside the text is a control character too.
    EXPECT_EQ(FilingText::Plain(QString(QChar(0)) + U("A")), U(" A"));
}

// Unlike Plain, ToBytes gives one byte per character. The tab, É and € each become a blank, so 27
// characters give 27 bytes, and the closing CR LF is kept.
TEST(FilingText, RecordBytesKeepTheirLengthAndLineEnd)
{
    QByteArray bytes;
    const QString record = U("AB\tÉ") + QString(20, QLatin1Char('x')) + U("€\r\n");
    FilingText::ToBytes(record, bytes);
    EXPECT_EQ(bytes, QByteArray("AB  ") + QByteArray(20, 'x') + QByteArray(" \r\n"));
}

// Whether every byte of a file is printable ASCII, or CR or LF.
bool PlainBytes(const QByteArray& bytes)
{
    for (char c : bytes)
        if (!((c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n'))
            return false;
    return true;
}

// record counts from 0, and first and last count from 1, both inclusive. For example, record 2 of
// 750-byte records at column 248 starts at byte 2*750+247 = 1747. The qsizetype cast keeps the
// multiplication out of int.
QString Columns(const QByteArray& bytes, int record, int length, int first, int last)
{
    return QString::fromLatin1(bytes.mid(qsizetype(record) * length + first - 1, last - first + 1));
}

TEST(FilingText, IrsPayeeNamesAreWrittenPlain)
{
    ui::ScriptedPrompter prompter;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TMag1099MISC w;
        w.SetFileName(dir.path());
        w.Open();
        w.PaymentYear = w.PayerYear = w.PayeeYear = U("2014");
        w.TransmitterName = U("Société Générale");
        w.PayerName = U("Crème Brûlée Café");
        w.BeginPayer();
        w.PayeeName = U("José Peña-Muñoz");
        w.PayeeName2 = U("Ærø\tŒdipe “Ltd”");
        w.PayeeAddress = U("Straße 5");
        w.PayeeCity = U("Zürich");
        w.Amounts[1] = Currency::FromDollars(1);
        w.WritePayee();
        w.WriteCRecord();
        w.WriteKRecords();
        w.FinishFile();
        w.CloseFile();
    }
    const QByteArray bytes = testsupport::ReadFile(dir.filePath(QStringLiteral("IRSTAX")));
    // Five records of 750 bytes. The checks read the transmitter name from record 0, the payer
    // name from record 1 and the payee fields from record 2.
    ASSERT_EQ(bytes.size(), 5 * 750);
    EXPECT_TRUE(PlainBytes(bytes));
    EXPECT_EQ(Columns(bytes, 0, 750, 30, 47), U("SOCIETE GENERALE  "));
    EXPECT_EQ(Columns(bytes, 1, 750, 53, 72), U("CREME BRULEE CAFE   "));
    EXPECT_EQ(Columns(bytes, 2, 750, 248, 287), U("JOSE PENA-MUNOZ").leftJustified(40));
    // The tab and both curly quotes become blanks, and Æ and Œ become AE and OE. The result is
    // AERO OEDIPE, two blanks, LTD and one blank.
    EXPECT_EQ(Columns(bytes, 2, 750, 288, 327), U("AERO OEDIPE  LTD ").leftJustified(40));
    // ß becomes SS, so the text grows by one letter before it is padded to 12 columns.
    EXPECT_EQ(Columns(bytes, 2, 750, 368, 379), U("STRASSE 5   "));
    EXPECT_EQ(Columns(bytes, 2, 750, 448, 454), U("ZURICH "));
    // Each of the five records ends with CR LF in columns 749 and 750.
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Columns(bytes, r, 750, 749, 750), U("\r\n")) << r;
}

TEST(FilingText, WageRecordsAreWrittenPlain)
{
    ui::ScriptedPrompter prompter;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TMagW2 w;
        testsupport::OpenToWrite(w, dir.path());
        w.CompanyName = U("Société Générale");
        w.TaxYear = U("2014");
        w.EmployerName = U("Crème Brûlée Café");
        w.WriteRA();
        w.WriteRE();
        w.EmployeeSSN = U("123456789");
        w.EmployeeFirstName = U("José");
        w.EmployeeMiddleName = U("Ñ");
        w.EmployeeLastName = U("Peña-Muñoz\nŒ");
        w.RWAmounts[1] = Currency::FromDollars(1);
        w.WriteRW();
        w.StateNumericCode = U("17");
        w.StateTaxableWages = Currency::FromDollars(1);
        w.WriteRS();
        w.FinishFile();
        w.CloseFile();
    }
    const QByteArray bytes = testsupport::ReadFile(dir.filePath(QStringLiteral("W2REPORT")));
    // Five records of 514 bytes and a last one of 512, which is why the line-end check below
    // covers only records 0 to 4.
    ASSERT_EQ(bytes.size(), 5 * 514 + 512);
    EXPECT_TRUE(PlainBytes(bytes));
    EXPECT_EQ(Columns(bytes, 0, 514, 38, 53), U("SOCIETE GENERALE"));
    EXPECT_EQ(Columns(bytes, 1, 514, 40, 56), U("CREME BRULEE CAFE"));
    // First, middle and last names take 15, 15 and 20 columns. The LF in the last name becomes a
    // blank and Œ becomes OE.
    EXPECT_EQ(Columns(bytes, 2, 514, 12, 61), U("JOSE           N              PENA-MUNOZ OE       "));
    // Record 3 repeats the same 50 name columns, at 19 to 68.
    EXPECT_EQ(Columns(bytes, 3, 514, 19, 68), U("JOSE           N              PENA-MUNOZ OE       "));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Columns(bytes, r, 514, 513, 514), U("\r\n")) << r;

    {
        // The correction writer opens in its own subfolder, created just before Open, so that its
        // W2REPORT does not replace the wage file read above.
        TMagW2C c;
        c.SetReadOnlyView(false);
        c.SetFileName(dir.path() + U("/c"));
        QDir().mkpath(dir.path() + U("/c"));
        c.Open();
        c.EmployerName = U("Crème Brûlée Café");
        c.WriteRCA();
        c.WriteRCE();
        c.EmployeeLastName = U("Peña");
        c.OrigLastName = U("Muñoz");
        c.RCWAmounts[1] = {Currency(), Currency::FromDollars(1)};
        c.WriteRCW();
        c.FinishFile();
        c.CloseFile();
    }
    const QByteArray corrections = testsupport::ReadFile(dir.filePath(QStringLiteral("c/W2REPORT")));
    // Four records of 1026 bytes and a last one of 1024. Only the content is checked here, not
    // column positions.
    ASSERT_EQ(corrections.size(), 4 * 1026 + 1024);
    EXPECT_TRUE(PlainBytes(corrections));
    EXPECT_TRUE(corrections.contains("CREME BRULEE CAFE"));
    EXPECT_TRUE(corrections.contains("MUNOZ"));
    EXPECT_TRUE(corrections.contains("PENA"));
}

// Amounts and counts are written digit by digit into their positions of the
// record; nothing around the field moves, and an amount too long for its
// field writes nothing at all (the writer then stops the run).
TEST(FilingText, NumbersAreWrittenInPlace)
{
    // width is the number of positions PutCents may fill, and expected is the text it must leave
    // there.
    struct Case {
        qint64 raw;  // ten-thousandths
        int width;
        const char* expected;  // nullptr: does not fit
    };
    // Only whole cents are written, cut toward zero, and a minus sign takes the first position.
    // For example, -99 is under a cent, so width 5 gets -0000. INT64_MAX is 92233720368547758
    // whole cents, 17 digits, so 18 positions get a leading zero, 17 fit exactly and 16 fail. Its
    // negative needs 18 positions with the sign.
    const Case cases[] = {
        {0, 12, "000000000000"},
        {123490, 12, "000000001234"},                       // 12.349: the fraction of a cent dropped
        {-123490, 12, "-00000001234"},                      // -12.349: toward zero
        {-99, 5, "-0000"},                                  // less than a cent below zero keeps its sign
        {99999999999900, 12, "999999999999"},               // the largest of 12 digits
        {100000000000000, 12, nullptr},                     // one cent more
        {-9999999999900, 12, "-99999999999"},               // the smallest of 12 positions
        {-10000000000000, 12, nullptr},
        {INT64_MAX, 18, "092233720368547758"},              // the largest amount there is
        {INT64_MAX, 17, "92233720368547758"},
        {INT64_MAX, 16, nullptr},
        {-INT64_MAX, 18, "-92233720368547758"},
        {-INT64_MAX, 17, nullptr},
        {500, 1, "5"},
        {-500, 1, nullptr},                                 // no room for a digit after the sign
        {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        // The 20 positions are filled with x and put between brackets. The check below then sees
        // any write past width, and the untouched x's when the amount does not fit.
        QString field = QStringLiteral("[") + QString(20, QLatin1Char('x')) + QStringLiteral("]");
        const bool fits = FilingText::PutCents(field.data() + 1, c.width, Currency::FromRaw(c.raw));
        EXPECT_EQ(fits, c.expected != nullptr) << c.raw << " in " << c.width;
        const QString written = c.expected ? QLatin1String(c.expected) : QString();
        EXPECT_EQ(field, QStringLiteral("[") + written + QString(20 - written.size(), QLatin1Char('x')) +
                             QStringLiteral("]"))
            << c.raw << " in " << c.width;
    }

    // PutCount keeps only the lowest width digits instead of failing. For example, 123456789 in 8
    // positions gives 23456789, and width 0 writes nothing.
    const struct {
        quint64 number;
        int width;
        const char* expected;
    } counts[] = {{0, 8, "00000000"}, {42, 8, "00000042"}, {99999999, 8, "99999999"}, {123456789, 8, "23456789"},
                  {7, 1, "7"}, {7, 0, ""}};
    for (const auto& c : counts) {
        QString field(10, QLatin1Char('x'));
        FilingText::PutCount(field.data(), c.width, c.number);
        // Positions past width must still hold x.
        EXPECT_EQ(field, QLatin1String(c.expected) + QString(10 - c.width, QLatin1Char('x'))) << c.number;
    }
}

}  // namespace
}  // namespace filing_text_test
