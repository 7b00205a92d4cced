// The state special data entries of the payee record: Maryland's fixed
// layout, Oregon's numbers (the payer's SSN standing in for a missing state
// number, the state income on the 1099-MISC only), Vermont's and Wisconsin's
// number as given, nothing for the other states.
#include "efile/MagMedia.h"

#include <gtest/gtest.h>

// Named, so that the folder's unity build keeps these helpers apart from other files'.
namespace specialdata_test {
namespace {

Currency Money(const char* text) { return *Currency::Parse(QLatin1String(text)); }

struct SpecialCase {
    const char* typeOfReturn;
    const char* state;
    const char* stateNumber;
    const char* payerTINType;
    const char* amount;
    QString expected;
};

TEST(SpecialDataEntries, ByState)
{
    const QString md = QString(38, QLatin1Char(' ')) + QStringLiteral("000000000000") + QStringLiteral("  ");
    const SpecialCase cases[] = {
        {"A", "MD", "1234", "EIN", "100", md + QStringLiteral("00001234")},
        {"6", "MD", "", "SSN", "0", md + QStringLiteral("00000000")},
        {"6", "OR", "", "EIN", "0", QStringLiteral("00000000000000000OR")},
        {"6", "OR", "", "SSN", "0", QStringLiteral("00000000987654321OR")},
        {"6", "OR", " 12-345 6 ", "SSN", "0", QStringLiteral("00123456000000000OR")},
        {"6", "OR", "abc", "SSN", "0", QStringLiteral("00000000987654321OR")},
        {"A", "OR", "7654321", "EIN", "1500.259", QStringLiteral("07654321000000000OR000000150025")},
        {"A", "OR", "", "SSN", "-0.50", QStringLiteral("00000000987654321OR-00000000050")},
        {"A", "VT", "V-123 x", "EIN", "100", QStringLiteral("V-123 x")},
        {"1", "WI", "036-0000123", "EIN", "0", QStringLiteral("036-0000123")},
        {"A", "CA", "123", "EIN", "100", QString()},
        {"A", "", "123", "EIN", "100", QString()},
        {"A", "or", "123", "EIN", "100", QString()},
    };
    for (const SpecialCase& c : cases) {
        std::unique_ptr<TMagBase> writer = MagMedia::CreateWriter(QLatin1String(c.typeOfReturn));
        writer->PayerTIN = QStringLiteral("987654321");
        QString result = QStringLiteral("left from the last return");
        writer->SpecialDataEntries(QLatin1String(c.state), QLatin1String(c.stateNumber), QLatin1String(c.payerTINType),
                                   Money(c.amount), result);
        EXPECT_EQ(result, c.expected) << c.typeOfReturn << " " << c.state << " " << c.stateNumber;
    }
}

// The entries land in columns 663-722 of the payee record.
TEST(SpecialDataEntries, FillTheRecordsSpecialDataColumns)
{
    class Misc : public TMag1099MISC {
    public:
        QString Build()
        {
            BuildBRecord();
            return Record;
        }
    } w;
    w.PayerTIN = QStringLiteral("987654321");
    w.SpecialDataEntries(QStringLiteral("MD"), QStringLiteral("1234"), QStringLiteral("EIN"), Currency(), w.SpecialData);
    const QString record = w.Build();
    EXPECT_EQ(record.mid(662, 60), QString(38, QLatin1Char(' ')) + QStringLiteral("000000000000  00001234"));
    EXPECT_EQ(record.mid(722, 12), QStringLiteral("000000000000"));
}

}  // namespace
}  // namespace specialdata_test
