#include "foundation/StringTable.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include <iterator>

namespace {

struct RawEntry {
    int id;
    const char* text;
};

// The table's own data, read here a second time so that the ids can be checked
// as written (the loader would silently keep only one of two equal ids).
constexpr RawEntry kRaw[] = {
#include "foundation/StringTableData.inc"
};

// Numbered strings outside the program's own block 100..1070: the runtime's
// block that the program also loads by number.
const QSet<int>& OtherIds()
{
    static const QSet<int> ids = {64400, 64402, 64419, 64423, 64424, 64428, 64435, 64445,
                                  64446, 64476, 64477, 64478, 64488, 64489, 64493, 64494,
                                  64497, 64498, 64499, 64500, 64501, 64502};
    return ids;
}

struct Expected {
    int id;
    const char* text;
};

TEST(StringTable, LoadsTheExactTexts)
{
    const Expected cases[] = {
        {100, "QUILLANT - Zuz Uzad Uvirodiduzi for 2014"},
        {121, "MM/DD/YY"},
        {505, "Access denied!"},
        {506, "Add mode|"},
        {1006, "Field \"%s\" requires input"},
        {1010, "File specification\r\r%s\r\ris not a valid %s import file!"},
        {1011, "Bad or missing import data!\r\rFile specification %s\rError: %s\rRecord: %s"},
        {1024, "Unknown TIN Type \"%s\"\r(SSN, EIN, or N/A required)"},
        {1038, "Nothing to print?"},
        {1039, "Total returns printed for each designated form: %u"},
        {1049, "Source table\r\r%s\r\ris empty"},
        {1054, "File specification\r\r%s\r\rdoes not contain any %s returns for this filer"},
        {554,
         "%s has been successfully written to\r\r%s.\r\rYou can continue appending information "
         "returns to this file.\rSend your completed file to the IRS FIRE System or Quillant's "
         "EFILE Service!"},
        {559,
         "Total forms tallied = %d\r\rHash of TIN: %s\r\rReview totals in each box before "
         "clicking OK."},
        {1062, "\"Qualified dividends\" must not exceed \"Total ordinary dividends\""},
        {1070, "\"28% rate gain\" must not exceed \"Total capital gain distribution\""},
        {64419,
         "There are no returns to report?\r\n\r\nRecall that a return is not reported if it has "
         "been\r\nmarked \"Void\" or if its \"Efile\" indicator is NOT checked."},
        {64428,
         "Failed to open Acrobat Reader for file\r\n\r\n%s\r\n\r\nIf you need to install Acrobat "
         "Reader, select\r\n\r\n\"User Manuals && IRS Instructions\" on the 'Help' menu"},
        {64435,
         "A Taxpayed ID is required for\r\n\r\n%s\r\n\r\nSee Edit Filer \"%s\" on the 'File' menu"},
        {64476, "File not found: "},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(StringTable::Has(c.id));
        EXPECT_EQ(StringTable::Load(c.id), QString::fromUtf8(c.text));
    }
}

TEST(StringTable, UnknownIdsGiveAnEmptyText)
{
    for (int id : {0, 99, 101, 553, 1071, 64401, -1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(StringTable::Has(id));
        EXPECT_TRUE(StringTable::Load(id).isEmpty());
    }
}

TEST(StringTable, IdsAreUniqueSortedAndInTheKnownBlocks)
{
    ASSERT_GT(std::size(kRaw), 100u);
    QSet<int> seen;
    int previous = 0;
    for (const RawEntry& e : kRaw) {
        SCOPED_TRACE(e.id);
        EXPECT_FALSE(seen.contains(e.id)) << "id listed twice";
        seen.insert(e.id);
        EXPECT_GT(e.id, previous) << "ids out of order";
        previous = e.id;
        EXPECT_TRUE((e.id >= 100 && e.id <= 1070) || OtherIds().contains(e.id));
        EXPECT_TRUE(StringTable::Has(e.id));
        EXPECT_FALSE(QString::fromUtf8(e.text).isEmpty());
    }
    for (int id : OtherIds())
        EXPECT_TRUE(seen.contains(id)) << id;
}

TEST(StringTable, PlaceholdersAreOnlyTheOnesTheCallersFill)
{
    // A stray per cent sign or a mistyped directive would make Fmt throw or
    // eat an argument. The one literal per cent sign is shown through Load.
    const QRegularExpression directive(QStringLiteral("%(?![sdu])"));
    for (const RawEntry& e : kRaw) {
        if (e.id == 1070)
            continue;
        SCOPED_TRACE(e.id);
        EXPECT_FALSE(QString::fromUtf8(e.text).contains(directive));
    }
}

TEST(StringTable, FmtFillsTheTextsArguments)
{
    EXPECT_EQ(StringTable::Fmt(1006, {QStringLiteral("State")}),
              QStringLiteral("Field \"State\" requires input"));
    EXPECT_EQ(StringTable::Fmt(1039, {12u}),
              QStringLiteral("Total returns printed for each designated form: 12"));
    EXPECT_EQ(StringTable::Fmt(144, {250}), QStringLiteral("Total Records = 250"));
    EXPECT_EQ(StringTable::Fmt(1011, {QStringLiteral("/tmp/in.txt"), QStringLiteral("Bad schema"),
                                      QStringLiteral("2")}),
              QStringLiteral("Bad or missing import data!\r\rFile specification /tmp/in.txt\r"
                             "Error: Bad schema\rRecord: 2"));
    EXPECT_EQ(StringTable::Fmt(1054, {QStringLiteral("IRSTAX"), QStringLiteral("1099-A")}),
              QStringLiteral("File specification\r\rIRSTAX\r\rdoes not contain any 1099-A "
                             "returns for this filer"));
    EXPECT_EQ(StringTable::Fmt(1032, {QStringLiteral("AB12"), 3, QStringLiteral("CD")}),
              QStringLiteral("You cannot select client \"AB12\" until you have closed the 3 tax "
                             "forms which are currently open for client \"CD\""));
}

}  // namespace
