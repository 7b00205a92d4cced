#pragma once
// A 1098, 1098-C or 1098-E window over the real data module whose returns
// are written straight into the client's table, with a report printer to
// choose; and the 1098-T's table alone, for its reports before its window.
#include "retirement/BenefitReportFixture.h"

#include "common/TestSupport.h"
#include "reports/RRegister.h"
#include "framework/reports/RegisterListing.h"
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"

namespace t98_report_test {

using qsa_window_test::Cents;
using qsa_window_test::Values;

// A register over the table, with its variant set, rendered to its listing;
// freed afterwards, which takes a variant's filter off the table.
inline QString RegisterListing(const entry::RegisterDesc& registers, db::Table& returns, db::Table& client,
                               void (TrptRegister::*variant)(bool) = nullptr)
{
    std::unique_ptr<TrptRegister> report = registers.create(returns, client);
    if (variant)
        ((*report).*variant)(true);
    report::Generator generator(report->Report);
    report::RecordingSink sink;
    EXPECT_TRUE(generator.Run(sink));
    report.reset();
    EXPECT_FALSE(registers.running());
    EXPECT_FALSE(returns.Filtered());
    return sink.Listing();
}

// Whether the listing shows the text, blanks around it aside.
inline bool Shows(const QString& listing, const char* text)
{
    const QStringList texts = ctlreport_test::Texts(listing);
    return std::any_of(texts.begin(), texts.end(),
                       [text](const QString& t) { return t.trimmed() == QLatin1String(text); });
}

template <class Window>
class T98ReportTest : public benefit_report_test::BenefitReportTest<Window> {
protected:
    explicit T98ReportTest(const char* prefix) : benefit_report_test::BenefitReportTest<Window>(prefix)
    {
        printers.printers = {{QStringLiteral("Office")}};
        printers.defaultName = QStringLiteral("Office");
    }

    void TearDown() override
    {
        RRegister::PreviewReport = nullptr;
        spool::ResetSelection();
        benefit_report_test::BenefitReportTest<Window>::TearDown();
    }

    // The register of the window's returns in the table's current order.
    QString Register(void (TrptRegister::*variant)(bool) = nullptr)
    {
        return RegisterListing(*this->window->Desc().registers, this->Returns(), this->window->ClientRow(), variant);
    }

    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
};

// The 1098-T's returns table of the client, opened in natural order, its
// returns written straight into it.
class T98TTableTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T008"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T008"), entry_test::kClient));
        table = std::make_unique<db::Table>(dm->ABSCYearDataBase, QStringLiteral("T008") + entry_test::kClient);
        table->SetIndexName(QStringLiteral("IX_DEFAULT"));
        table->Open();
    }

    void TearDown() override
    {
        table.reset();
        EntryTest::TearDown();
    }

    void Add(const Values& values)
    {
        Values all = {{"Id", entry_test::kClient}, {"TINType", QStringLiteral("SSN")}, {"Mag", true}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(*table, all);
        table->Refresh();
        table->First();
    }

    db::Table& Client()
    {
        EXPECT_TRUE(dm->Client.FindKey({entry_test::kClient}));
        return dm->Client;
    }

    std::unique_ptr<db::Table> table;
};

}  // namespace t98_report_test
