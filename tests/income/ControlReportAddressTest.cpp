// The recipient's lines on the 1099-G and 1099-K control reports: they close
// up under the name in one pass, as on the other control reports of the
// property and income forms.
#include "imports/IrstaxImportFixture.h"

#include "forms/income/FmG.h"
#include "forms/income/FmK.h"
#include "framework/reports/ControlReport.h"
#include "platform/db/Table.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace income_control_address_test {
namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

class ControlReportAddressTest : public irstaximport_test::IrstaxImportTest {
protected:
    // A return written straight into the form's table: its address as an
    // import or a restore may leave it, without the window's checks.
    void AddReturn(const QString& table, const Values& values)
    {
        db::Table returns(dm->ABSCYearDataBase, table);
        returns.Open();
        returns.Append();
        returns.FieldByName(QStringLiteral("Id")).SetAsString(kClient);
        for (const auto& [name, value] : values)
            returns.FieldByName(QLatin1String(name)).SetValue(value);
        returns.Post();
    }
};

// With the second name and the street both empty one empty line stays, and
// the second street line and the city line stand on rows 3 and 4; a single
// gap closes whole.
TEST_F(ControlReportAddressTest, TheGAndKReportsCloseTheLinesUpInOnePass)
{
    const struct {
        const char* prefix;
        std::function<TEntryWindow*()> create;
    } forms[] = {
        {"T00F", [] { return new TqlG; }},
        {"T0MC", [] { return new TqlK; }},
    };
    const struct {
        Values values;
        std::array<const char*, 5> lines;
    } cases[] = {
        {{{"TIN", QStringLiteral("222334444")}, {"Name1", QStringLiteral("GAP TWICE")},
          {"Street2", QStringLiteral("PO BOX 9")}, {"City", QStringLiteral("PEORIA")}, {"State", QStringLiteral("IL")},
          {"Zip", QStringLiteral("61601")}},
         {"GAP TWICE", "", "PO BOX 9", "PEORIA IL 61601", ""}},
        {{{"TIN", QStringLiteral("333445555")}, {"Name1", QStringLiteral("GAP ONCE")},
          {"Street", QStringLiteral("9 OAK ST")}, {"City", QStringLiteral("URBANA")}, {"State", QStringLiteral("IL")},
          {"Zip", QStringLiteral("61801")}},
         {"GAP ONCE", "9 OAK ST", "URBANA IL 61801", "", ""}},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.prefix);
        const QString table = QLatin1String(form.prefix) + kClient;
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(form.prefix), kClient));
        for (const auto& c : cases)
            AddReturn(table, c.values);
        window.reset(form.create());
        db::Table& returns = window->txForm();
        returns.SetIndexName(QStringLiteral("IX_DEFAULT"));
        std::unique_ptr<TrptControlReport> report = window->Desc().controlReport->create(returns, window->ClientRow());
        returns.First();
        for (const auto& c : cases) {
            ASSERT_FALSE(returns.Eof());
            bool print = true;
            report->DetailBand1BeforePrint(report->Report.Detail(), print);
            for (std::size_t i = 0; i < c.lines.size(); ++i)
                EXPECT_EQ(report->AddressLine[i], QLatin1String(c.lines[i])) << c.lines[0] << " line " << i + 1;
            returns.Next();
        }
        report.reset();
        window.reset();
    }
}

}  // namespace
}  // namespace income_control_address_test
