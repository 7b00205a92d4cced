// The register listings of the 1099-Q and 1099-SA run from the File menu and
// rendered to listings: every return with its second line (the correction or
// void mark, the second name, the city line, the delivery point), the count
// and the TIN hash of the returns that are not void, the order line; the
// Missing TIN and TIN Matching Error variants list only what their filters
// pass, one line a return, and leave the table unfiltered.
#include "retirement/BenefitReportFixture.h"

#include "common/TestSupport.h"
#include "forms/retirement/FmMSA.h"
#include "forms/retirement/FmQ.h"
#include "forms/retirement/RMsaReg.h"
#include "forms/retirement/RQReg.h"
#include "reports/RRegister.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"

namespace qsa_register_test {
namespace {


template <class Window>
class RegisterTest : public benefit_report_test::BenefitReportTest<Window> {
protected:
    explicit RegisterTest(const char* prefix) : benefit_report_test::BenefitReportTest<Window>(prefix) {}

    void SetUp() override
    {
        benefit_report_test::BenefitReportTest<Window>::SetUp();
        printers.printers = {{S("Office")}};
        printers.defaultName = S("Office");
        RRegister::PreviewReport = [this](report::Report& report) {
            report::Generator generator(report);
            report::RecordingSink recording;
            generator.Run(recording);
            previews << recording.Listing();
            titles << report.title;
            filtered << this->Returns().Filtered();
        };
        ui::InstallModalRunner(&runner);
    }

    void TearDown() override
    {
        ui::InstallModalRunner(nullptr);
        RRegister::PreviewReport = nullptr;
        spool::ResetSelection();
        benefit_report_test::BenefitReportTest<Window>::TearDown();
    }

    // A return of every kind of second line: a domestic one with a second
    // name and a delivery point, a void CORR (G) one, a foreign CORR (C)
    // one, and a CORR (G) one whose TIN is no number.
    void Seed()
    {
        this->Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S(" JOHN DOE ")},
                   {"Name2", S("DOE FAMILY TRUST")}, {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")},
                   {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"ZipExt", S("1234")},
                   {"DeliveryPoint", S("12")}, {"Account", S("ACCT-100")}});
        this->Add({{"TINType", S("EIN")}, {"TIN", S("000000002")}, {"NameControl", S("VOIC")},
                   {"Name1", S("VOID CORP")}, {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")},
                   {"Zip", S("12180")}, {"Void", true}, {"CorrectedG", true}});
        this->Add({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
                   {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
                   {"CorrectedC", true}});
        this->Add({{"TIN", S("ABC")}, {"NameControl", S("RAY")}, {"Name1", S("GAIL RAY")}, {"Street", S("3 OAK AVE")},
                   {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")}, {"CorrectedG", true}});
        this->Returns().SetIndexName(S("IX_DEFAULT"));
    }

    // Answers the printer set-up and the options (preview) of the named report.
    void AnswerDialogs(const char* caption)
    {
        runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(S("fmControlReportDlg"), [caption](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(caption));
            static_cast<TfmControlReportDlg*>(dialog)->SetItemIndex(0);
            return int(QDialog::Accepted);
        });
    }

    void ListingIsGolden(const char* golden, const char* title, double apartment)
    {
        Seed();
        AnswerDialogs("Register Listing");
        this->window->muMainFileRegisterListingClick(S("muMainFileRegisterListing"));
        ASSERT_EQ(previews.size(), 1);
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(titles[0], QLatin1String(title));
        EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(), S(golden)),
                  QString());
        const QStringList texts = ctlreport_test::Texts(previews[0]);
        for (const char* text : {"VOID", "(C)", "(G)", "DOE FAMILY TRUST", "80331 MUNICH GERMANY", "DP 12",
                                 "Sorted by Natural Order", "123456790", "4"})
            EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
        EXPECT_FALSE(texts.contains(S("2nd Notice")));
        EXPECT_NEAR(ctlreport_test::LeftOf(previews[0], S("Apt.")), 0.5 + apartment, 0.001);
        EXPECT_NEAR(ctlreport_test::LeftOf(previews[0], S("4B")), 0.5 + apartment, 0.001);
        EXPECT_FALSE(this->Returns().Filtered());

        this->Returns().SetIndexName(S("IX_NAME1"));
        AnswerDialogs("Register Listing");
        this->window->muMainFileRegisterListingClick(S("muMainFileRegisterListing"));
        ASSERT_EQ(previews.size(), 2);
        EXPECT_TRUE(ctlreport_test::Texts(previews[1]).contains(S("Sorted by Recipient Name")));
    }

    // The names a variant lists, one line each: no second names, no marks.
    void VariantsListWhatTheirFiltersPass(const char* form)
    {
        this->Add({{"TIN", S("")}, {"Name1", S("BLANK TIN")}, {"Name2", S("SECOND NAME")}, {"Void", true}});
        this->Add({{"TIN", S("123456789")}, {"Name1", S("SEQUENCE TIN")}, {"BulkTinResult", S("5")}});
        this->Add({{"TIN", S("12345678")}, {"Name1", S("EIGHT DIGITS")}, {"BulkTinResult", S("0")}});
        this->Add({{"TIN", S("999999999")}, {"Name1", S("ALL NINES")}, {"BulkTinResult", S("3")}});
        this->Add({{"TIN", S("222334444")}, {"Name1", S("NO RESULT")}});
        for (const char* result : {"1", "6", "8"})
            this->Add({{"TIN", S("222334444")}, {"Name1", S("MATCH ") + S(result)}, {"BulkTinResult", S(result)}});
        this->Returns().SetIndexName(S("IX_DEFAULT"));

        AnswerDialogs("Missing TIN Register");
        this->window->muMainFileMissingTINReportClick();
        AnswerDialogs("TIN Matching Error Register");
        this->window->muMainFileTINErrorReportClick();
        ASSERT_EQ(previews.size(), 2);
        EXPECT_EQ(titles,
                  QStringList({S(form) + S(" Missing TIN Register"), S(form) + S(" TIN Matching Error Register")}));
        EXPECT_EQ(filtered, QList<bool>({true, true}));
        const auto names = [](const QString& listing) {
            QStringList found;
            for (const QString& text : ctlreport_test::Texts(listing))
                for (const char* name : {"BLANK TIN", "SEQUENCE TIN", "EIGHT DIGITS", "ALL NINES", "NO RESULT",
                                         "MATCH 1", "MATCH 6", "MATCH 8", "SECOND NAME", "VOID"})
                    if (text == QLatin1String(name))
                        found << text;
            return found;
        };
        EXPECT_EQ(names(previews[0]), QStringList({"BLANK TIN", "SEQUENCE TIN", "ALL NINES"}));
        EXPECT_EQ(names(previews[1]), QStringList({"ALL NINES", "MATCH 1", "MATCH 6", "MATCH 8"}));
        EXPECT_FALSE(this->Returns().Filtered());
        EXPECT_EQ(this->Returns().RecordCount(), 8);
    }

    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
    ui::ScriptedModalRunner runner;
    QStringList previews, titles;
    QList<bool> filtered;
};

class QRegisterTest : public RegisterTest<TqlQ> {
protected:
    QRegisterTest() : RegisterTest("T00Q") {}
};

class SARegisterTest : public RegisterTest<TqlMSA> {
protected:
    SARegisterTest() : RegisterTest("T00M") {}
};

TEST_F(QRegisterTest, RegisterListsTheReturnsWithTheirSecondLines)
{
    ListingIsGolden("retirement/register-q.txt", "1099-Q Register Listing", 5.81);
    EXPECT_EQ(rptQRegister, nullptr);
}

TEST_F(QRegisterTest, MissingTINAndTINMatchingErrorRegisters) { VariantsListWhatTheirFiltersPass("1099-Q"); }

// The 1099-SA's apartment column stands a little further right.
TEST_F(SARegisterTest, RegisterListsTheReturnsWithTheirSecondLines)
{
    ListingIsGolden("retirement/register-sa.txt", "1099-SA Register Listing", 5.85);
    EXPECT_EQ(rptMSARegister, nullptr);
}

TEST_F(SARegisterTest, MissingTINAndTINMatchingErrorRegisters) { VariantsListWhatTheirFiltersPass("1099-SA"); }

}  // namespace
}  // namespace qsa_register_test
