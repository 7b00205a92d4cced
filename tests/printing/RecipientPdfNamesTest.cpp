// The names of per-recipient PDF files: what a value of a return may name,
// and how a run keeps each recipient's file apart.
#include "printing/RecipientPdfNames.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using RecipientPdfNames::Allocator;
using RecipientPdfNames::SafeName;

// SafeName trims the surrounding blanks and keeps whatever else a person's or account's name
// holds; CONSOLE and COM0 pass, while COM1, lpt9 and Con are refused, as are such names with an
// extension or a trailing blank, so only the reserved device names themselves are refused, in any
// letter case.
TEST(RecipientPdfNames, ValuesNameTheirFileUnlessTheyCouldReachAnotherFolderOrADevice)
{
    // The two cut cases fit a limit of 200 bytes in UTF-8: 250 A's keep 200, and 99 A's with 50
    // two-byte Ñ's make 199 bytes, where a 51st Ñ would pass 200.
    const QString longest(200, QLatin1Char('A'));
    // Each pair is a value and the name SafeName must give it; an empty name means the value is
    // refused.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("123456789"), QStringLiteral("123456789")},
        {QStringLiteral("  SMITH JOHN-A_1.2 "), QStringLiteral("SMITH JOHN-A_1.2")},
        // What names of people and accounts hold is kept as it stands.
        {QStringLiteral("ACCT #4, O'NEIL & SONS [B]"), QStringLiteral("ACCT #4, O'NEIL & SONS [B]")},
        {QStringLiteral("PE\u00d1A M\u00dcLLER"), QStringLiteral("PE\u00d1A M\u00dcLLER")},
        {QStringLiteral("{ABCDEF01-2345-4678-9ABC-DEF012345678}"), QStringLiteral("{ABCDEF01-2345-4678-9ABC-DEF012345678}")},
        {QStringLiteral("..hidden"), QStringLiteral("..hidden")},
        {QStringLiteral("CONSOLE"), QStringLiteral("CONSOLE")},
        {QStringLiteral("COM0"), QStringLiteral("COM0")},
        {QString(65, QLatin1Char('A')), QString(65, QLatin1Char('A'))},
        // Too long for a file name: cut, and never inside a letter.
        {QString(250, QLatin1Char('A')), longest},
        {QString(99, QLatin1Char('A')) + QString(60, QChar(0x00d1)), QString(99, QLatin1Char('A')) + QString(50, QChar(0x00d1))},
        // Refused.
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("."), QString()},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("../../etc/passwd"), QString()},
        {QStringLiteral("A/B"), QString()},
        {QStringLiteral("A\\B"), QString()},
        {QStringLiteral("A\nB"), QString()},
        {QStringLiteral("A\tB"), QString()},
        {QStringLiteral("A") + QChar(0x7f) + QStringLiteral("B"), QString()},
        {QStringLiteral("A") + QChar(0x202e) + QStringLiteral("fdp.exe"), QString()},
        {QStringLiteral("A") + QChar(0x2028) + QStringLiteral("B"), QString()},
        {QStringLiteral("A") + QChar(0xd800) + QStringLiteral("B"), QString()},
        {QStringLiteral("COM1"), QString()},
        {QStringLiteral("lpt9"), QString()},
        {QStringLiteral("Con"), QString()},
        {QStringLiteral("NUL.txt"), QString()},
        {QStringLiteral("aux "), QString()},
        {QStringLiteral("PRN.tar.gz"), QString()},
    };
    for (const auto& [value, name] : cases)
        EXPECT_EQ(SafeName(value), name) << value.toStdString();
}

TEST(RecipientPdfNames, EveryRecipientOfARunGetsAFileOfItsOwn)
{
    struct Case {
        const char* what;
        bool combine;
        QSet<QString> existing;   // files of an earlier run
        std::vector<std::pair<QString, QString>> returns;   // value -> name
    };
    // Refused values fall back to UNKNOWN, numbered in order, and the same refused value asked
    // again gets its first name back. Names that differ only in case are numbered apart because
    // they would clash on a case-insensitive file system. A file left by an earlier run is reused
    // under a value's own name, but earlier UNKNOWN files are passed over.
    const std::vector<Case> cases = {
        {"refused values are numbered apart", true, {},
         {{QStringLiteral("../X"), QStringLiteral("UNKNOWN")},
          {QStringLiteral("A/B"), QStringLiteral("UNKNOWN-2")},
          {QStringLiteral("COM1"), QStringLiteral("UNKNOWN-3")},
          {QStringLiteral("../X"), QStringLiteral("UNKNOWN")}}},
        {"a recipient's returns share a file when combined", true, {},
         {{QStringLiteral("A-100"), QStringLiteral("A-100")},
          {QStringLiteral("B-200"), QStringLiteral("B-200")},
          {QStringLiteral("A-100 "), QStringLiteral("A-100")}}},
        {"and take one each when not", false, {},
         {{QStringLiteral("A-100"), QStringLiteral("A-100")},
          {QStringLiteral("A-100"), QStringLiteral("A-100-2")},
          {QStringLiteral("A-100"), QStringLiteral("A-100-3")}}},
        {"a number never takes another value's name", false, {},
         {{QStringLiteral("A"), QStringLiteral("A")},
          {QStringLiteral("A-2"), QStringLiteral("A-2")},
          {QStringLiteral("A"), QStringLiteral("A-3")},
          {QStringLiteral("UNKNOWN"), QStringLiteral("UNKNOWN")},
          {QStringLiteral("A\\B"), QStringLiteral("UNKNOWN-2")}}},
        {"names that differ only in case are kept apart", true, {},
         {{QStringLiteral("abc"), QStringLiteral("abc")}, {QStringLiteral("ABC"), QStringLiteral("ABC-2")}}},
        {"an earlier run's file is the value's own, but no stand-in's", true,
         {QStringLiteral("A-100"), QStringLiteral("UNKNOWN"), QStringLiteral("UNKNOWN-2")},
         {{QStringLiteral("A-100"), QStringLiteral("A-100")},
          {QStringLiteral("../X"), QStringLiteral("UNKNOWN-3")},
          {QString(250, QLatin1Char('Z')), QString(200, QLatin1Char('Z'))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh allocator and a copy of the earlier run's files, so no case sees
        // another case's names.
        Allocator names;
        QSet<QString> existing = c.existing;
        for (const auto& [value, expected] : c.returns) {
            // The predicate answers whether a name is already taken on disk.
            const QString name =
                names.NameFor(value, c.combine, [&existing](const QString& n) { return existing.contains(n); });
            EXPECT_EQ(name, expected) << value.toStdString();
            // Each name is added as if its file had been written, so later returns see it taken:
            // in the uncombined case the third A finds A and A-2 both taken and gets A-3.
            existing.insert(name);
        }
    }
}

}  // namespace
