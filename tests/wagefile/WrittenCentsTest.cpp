// Amounts with a fraction of a cent in the SSA wage files: every record
// drops the fraction, so the employer's totals records must add the cents
// that the employee records show (three times 10.005 is 30.00 in the file,
// never 30.01), fields that sum two amounts included.
#include "efile/MagW2.h"
#include "efile/MagW2c.h"
#include "wagefile/WageFixture.h"

#include <QTemporaryDir>

namespace wage_test {
namespace written_cents {

using testsupport::ReadFile;

const Currency kFraction = Currency::FromRaw(100050);  // 10.005
const Currency kHalfCent = Currency::FromRaw(50);      // 0.005

// The number in columns first to first + width - 1 of a record.
qint64 Number(const QByteArray& record, int first, int width) { return Columns(record, first, first + width - 1).toLongLong(); }

// The sum of a column over the records of a type.
qint64 Sum(const QList<QByteArray>& records, const char* type, int first, int width)
{
    qint64 total = 0;
    for (const QByteArray& r : records)
        if (r.startsWith(type))
            total += Number(r, first, width);
    return total;
}

const QByteArray& Only(const QList<QByteArray>& records, const char* type)
{
    static const QByteArray none;
    for (const QByteArray& r : records)
        if (r.startsWith(type))
            return r;
    ADD_FAILURE() << "no " << type << " record";
    return none;
}

TEST(WrittenCents, Efw2TotalsAddTheCentsOfTheEmployeeRecords)
{
    ui::ScriptedPrompter prompter;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TMagW2 w;
        testsupport::OpenToWrite(w, dir.path());
        w.SubmitterEIN = QStringLiteral("123456789");
        w.TaxYear = QStringLiteral("2014");
        w.EmployerEIN = QStringLiteral("361234567");
        w.EmployerName = QStringLiteral("Acme Widgets Inc");
        w.WriteRA();
        w.WriteRE();
        for (int i = 0; i < 3; ++i) {
            w.EmployeeSSN = QStringLiteral("98765432%1").arg(i);
            w.EmployeeLastName = QStringLiteral("Doe");
            for (Currency& amount : w.RWAmounts)
                amount = kFraction;
            for (Currency& amount : w.ROAmounts)
                amount = kHalfCent;
            w.ROAmounts[1] = kFraction;
            w.WriteRW();
            w.WriteRO();
        }
        w.FinishFile();
        w.CloseFile();
    }
    const QList<QByteArray> records = Records(ReadFile(dir.filePath(QStringLiteral("W2REPORT"))), 512);
    const QByteArray& rt = Only(records, "RT");
    const QByteArray& ru = Only(records, "RU");
    // Employee record column, totals column: wages, federal tax, code C, code DD.
    for (const auto& [rw, total] : {std::pair{188, 10}, {199, 25}, {408, 310}, {463, 295}}) {
        EXPECT_EQ(Sum(records, "RW", rw, 11), 3000) << rw;
        EXPECT_EQ(Number(rt, total, 15), Sum(records, "RW", rw, 11)) << rw;
    }
    // Allocated tips, then the uncollected taxes on tips, two half cents in one field.
    EXPECT_EQ(Number(ru, 10, 15), Sum(records, "RO", 12, 11));
    EXPECT_EQ(Number(ru, 10, 15), 3000);
    EXPECT_EQ(Number(ru, 25, 15), Sum(records, "RO", 23, 11));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(WrittenCents, Efw2cTotalsAddTheCentsOfTheCorrectionRecords)
{
    ui::ScriptedPrompter prompter;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TMagW2C w;
        testsupport::OpenToWrite(w, dir.path());
        w.SubmitterEIN = QStringLiteral("123456789");
        w.TaxYear = QStringLiteral("2014");
        w.EmployerEIN = QStringLiteral("361234567");
        w.EmployerName = QStringLiteral("Acme Widgets Inc");
        w.WriteRCA();
        w.WriteRCE();
        for (int i = 0; i < 3; ++i) {
            w.EmployeeSSN = QStringLiteral("98765432%1").arg(i);
            w.EmployeeLastName = QStringLiteral("Doe");
            w.RCWAmounts.fill({kFraction, kFraction + kFraction});
            w.RCOAmounts.fill({kHalfCent, kFraction});
            w.WriteRCW();
            w.WriteRCO();
        }
        w.FinishFile();
        w.CloseFile();
    }
    const QList<QByteArray> records = Records(ReadFile(dir.filePath(QStringLiteral("W2REPORT"))), 1024);
    const QByteArray& rct = Only(records, "RCT");
    const QByteArray& rcu = Only(records, "RCU");
    // Wages, federal tax: the originally reported and the correct amount.
    for (const auto& [rcw, total] : {std::pair{244, 11}, {255, 26}, {266, 41}, {277, 56}})
        EXPECT_EQ(Number(rct, total, 15), Sum(records, "RCW", rcw, 11)) << rcw;
    EXPECT_EQ(Number(rct, 11, 15), 3000);
    // Allocated tips, then the uncollected taxes on tips summed into one pair.
    for (const auto& [rco, total] : {std::pair{24, 26}, {35, 41}, {46, 56}})
        EXPECT_EQ(Number(rcu, total, 15), Sum(records, "RCO", rco, 11)) << rco;
    EXPECT_EQ(Number(rcu, 56, 15), 6000);
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace written_cents
}  // namespace wage_test
