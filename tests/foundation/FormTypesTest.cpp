// The form-type table and the TIN-matching texts are compared with their
// listing as published, so a stray letter in a title, prefix or flag shows up.
#include "common/TestSupport.h"
#include "foundation/FormTypes.h"

#include <gtest/gtest.h>

namespace {

// One line per row: the row number and its fields; then one line per
// TIN-matching code and its text; fields separated by "|".
QByteArray Listing()
{
    QByteArray out;
    for (int row = 0; row < Main::kFormTypeCount; ++row) {
        const TFormTypeInfo& t = Main::FormTypes[row];
        out += QByteArray::number(row);
        for (const char* field : {t.Title, t.Prefix, t.TablePrefix, t.TINMatching, t.EDelivery, t.Agency,
                                  t.IrsPage, t.BNotices, t.W9Pages})
            out += '|' + QByteArray(field);
        for (bool flag : {t.CFSP, t.RollForwardKeepsAmounts, t.FirstUseNotice, t.TINTruncation})
            out += flag ? "|1" : "|0";
        out += '|' + QByteArray::number(int(t.Efile));
        out += '|';
        out += t.RangeColumns;
        out += '\n';
    }
    for (int code = 0; code < int(Main::TINMatchResults.size()); ++code)
        out += QByteArray::number(code) + '|' + Main::TINMatchResults[code] + '\n';
    return out;
}

TEST(FormTypes, TableAndTinMatchingTextsAsPublished)
{
    const QString difference = testsupport::CompareWithGolden(Listing(), QStringLiteral("shell/formtypes.txt"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

TEST(FormTypes, TitlesFindTheirRows)
{
    EXPECT_EQ(Main::FormTypeRow(QStringLiteral("1099-MISC")), 0);
    EXPECT_EQ(Main::FormTypeRow(QStringLiteral("W-2C")), 27);
    EXPECT_EQ(Main::FormTypeRow(QStringLiteral("1097-BTC")), -1);
    EXPECT_EQ(Main::FormTypeRow(QString()), -1);
    EXPECT_EQ(Main::FilingAgency(Main::FormTypes[26]), QStringLiteral("SSA"));
    EXPECT_EQ(Main::FilingAgency(Main::FormTypes[28]), QStringLiteral("IRS"));
}

}  // namespace
