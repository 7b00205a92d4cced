// The order line of the 1099-Q, 1099-SA and 1099-LTC control reports for
// every order of the returns: the recipients' names go by each form's own
// word for them (participant, policyholder), an order the menu does not
// offer keeps the line's design text.
#include "retirement/BenefitReportFixture.h"

#include "forms/retirement/FmLTC.h"
#include "forms/retirement/FmMSA.h"
#include "forms/retirement/FmQ.h"

namespace benefit_order_lines_test {
namespace {


const char* const kIndexes[] = {"IX_DEFAULT", "IX_NAMECONTROL", "IX_TIN",     "IX_APARTMENT",
                                "IX_NAME1",   "IX_ZIP",         "IX_ACCOUNT", "IX_BULKTINID"};

template <class Window>
class OrderLinesTest : public benefit_report_test::BenefitReportTest<Window> {
protected:
    explicit OrderLinesTest(const char* prefix) : benefit_report_test::BenefitReportTest<Window>(prefix) {}

    // The control report's order line under each index in turn.
    QStringList OrderLines()
    {
        this->Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JOHN DOE")}});
        QStringList lines;
        for (const char* index : kIndexes) {
            this->Returns().SetIndexName(QLatin1String(index));
            this->Returns().First();
            std::unique_ptr<TrptControlReport> report =
                this->window->Desc().controlReport->create(this->Returns(), this->window->ClientRow());
            QString line;
            for (const QString& text : ctlreport_test::Texts(ctlreport_test::Record(*report)))
                if (text.startsWith(QLatin1String("Sort")))
                    line = text;
            lines << line;
        }
        return lines;
    }

    static QStringList Expected(const char* names)
    {
        return {S("Sorted by Natural Order"), S("Sorted by Name Control"), S("Sorted by Taxpayer ID"),
                S("Sorted by Apartment"),     S(names),                    S("Sorted by ZIP Code"),
                S("Sorted by Account Number"), S("Sorting Preference")};
    }
};

class QOrderLines : public OrderLinesTest<TqlQ> {
protected:
    QOrderLines() : OrderLinesTest("T00Q") {}
};
class SAOrderLines : public OrderLinesTest<TqlMSA> {
protected:
    SAOrderLines() : OrderLinesTest("T00M") {}
};
class LTCOrderLines : public OrderLinesTest<TqlLTC> {
protected:
    LTCOrderLines() : OrderLinesTest("T00T") {}
};

TEST_F(QOrderLines, ParticipantsByName) { EXPECT_EQ(OrderLines(), Expected("Sorted by Participant Name")); }

TEST_F(SAOrderLines, RecipientsByName) { EXPECT_EQ(OrderLines(), Expected("Sorted by Recipient Name")); }

TEST_F(LTCOrderLines, PolicyholdersByName) { EXPECT_EQ(OrderLines(), Expected("Sorted by Policyholder Name")); }

}  // namespace
}  // namespace benefit_order_lines_test
