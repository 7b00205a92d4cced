#pragma once
// A 1099-Q, 1099-SA or 1099-LTC window over the real data module whose
// returns are written straight into the client's table (none of the
// window's checks in the way), its control report made in the table's
// natural order.
#include "corereports/ControlReportFixture.h"
#include "retirement/QSAWindowFixture.h"


namespace benefit_report_test {

using qsa_window_test::Values;

template <class Window>
class BenefitReportTest : public qsa_window_test::FormWindowTest<Window> {
protected:
    explicit BenefitReportTest(const char* prefix) : qsa_window_test::FormWindowTest<Window>(prefix), prefix_(prefix) {}

    // A return as another program would write it; the window's table reopened on it.
    void Add(const Values& values)
    {
        db::Table raw(this->dm->ABSCYearDataBase, QLatin1String(prefix_) + entry_test::kClient);
        raw.Open();
        Values all = {{"Id", entry_test::kClient}, {"TINType", QStringLiteral("SSN")}, {"Mag", true}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(raw, all);
        this->Returns().Close();
        this->Returns().Open();
    }

    std::unique_ptr<TrptControlReport> MakeReport()
    {
        this->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
        this->Returns().First();
        return this->window->Desc().controlReport->create(this->Returns(), this->window->ClientRow());
    }

private:
    const char* prefix_;
};

}  // namespace benefit_report_test
