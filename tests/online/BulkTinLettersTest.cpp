// The W-9 requests and first B-notices printed from the TIN-matching viewer:
// the letters as the PDF printer writes them, read back as text, and the
// dates they leave in the returns.
#include "online/BulkTinLettersFixture.h"
#include "platform/rtl/Exception.h"

#include <QStandardPaths>

namespace letters_test {

// Checked before the base SetUp, so a skipped test leaves responses null for TearDown.
class BulkTinLettersTest : public LettersTest {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        LettersTest::SetUp();
    }

    // Every page holds the text expected of it, in that order.
    void ExpectPages(const Printed& job, const std::vector<std::vector<const char*>>& expected)
    {
        // Page counts are compared first; on a mismatch every page is printed, separated by
        // "----", to show what came out.
        ASSERT_EQ(job.pages.size(), qsizetype(expected.size())) << job.pages.join(QStringLiteral("\n----\n")).toStdString();
        for (std::size_t i = 0; i < expected.size(); ++i)
            for (const char* text : expected[i])
                EXPECT_TRUE(job.pages[qsizetype(i)].contains(QLatin1String(text)))
                    << "page " << i + 1 << " lacks " << text << "\n" << job.pages[qsizetype(i)].toStdString();
    }
};

TEST_F(BulkTinLettersTest, SelectedRecipientGetsW9AndFirstBNoticeWithTheirTokensAndBothDates)
{
    AddReturn("T00A", 103, "SSN", "333445555", "CAROL THREE", "AC-103");
    // The fourth field packs BulkTinId 0000103, table prefix T00A and client ACME; the last field
    // is the response code, here 3.
    AddResponses({"2;333445555;CAROL THREE;0000103T00AACME;3"});
    // Only the row under the cursor is printed, with the B-notice box checked.
    Choose({TfmW9Options::kSelectedOnly}, true);

    BulkTinLetters::PrintW9(viewer);
    ReadJobs();

    // A selected-only run prints the W-9 and the B-notice as two separate jobs, each named after
    // the recipient.
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].documentName, QStringLiteral("Form W-9 - CAROL THREE"));
    EXPECT_EQ(jobs[1].documentName, QStringLiteral("First B-Notice - CAROL THREE"));
    // For ~DATE: 15 January 2015 plus 30 days is Saturday 14 February, and the letter shows Monday
    // 02/16/2015; ~TIN prints 333445555 in SSN form as 333-44-5555.
    const std::vector<const char*> tokens = {
        "ACME SUPPLY", "9 ELM ST", "SPRINGFIELD IL 62701",              // ~F.1 to ~F.5
        "CAROL THREE", "1 MAIN ST", "CHICAGO IL 60601",                  // ~R.1 to ~R.6
        "** TIN DOES NOT MATCH IRS RECORDS",                             // ~REASON
        "ACME-1099-MISC-103",                                            // ~REF
        "01/15/2015 10:30 0123",                                         // ~TID
        "2175550100", "2175550199", "AC-103",                            // ~PHONE ~FAX ~ACCT
        "02/16/2015",                                                    // ~DATE: 30 days on is a Saturday
        "333-44-5555"};                                                  // ~TIN
    std::vector<const char*> w9 = tokens;
    w9.push_back("Request for Taxpayer Identification Number");
    std::vector<const char*> notice = tokens;
    notice.push_back("IMPORTANT TAX NOTICE");
    ExpectPages(jobs[0], {w9});
    // The B-notice runs to two pages, and the second repeats the reference.
    ExpectPages(jobs[1], {notice, {"Why am I receiving this notice?", "ACME-1099-MISC-103"}});
    // No ~ placeholder may be left unreplaced anywhere in either letter.
    for (const Printed& job : jobs)
        EXPECT_FALSE(job.pages.join(QString()).contains(QLatin1Char('~'))) << job.documentName.toStdString();

    // Both the W9Date and the B1Date are stamped with the run's date.
    EXPECT_EQ(Dates("T00A", 103), std::make_pair(QDate(2015, 1, 15), QDate(2015, 1, 15)));
    // One printed row means one refresh of the entry window.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(BalloonTexts(), (std::vector<QString>{QStringLiteral("Printing complete | Form W-9 - CAROL THREE"),
                                                    QStringLiteral("Printing complete | First B-Notice - CAROL THREE")}));
    ASSERT_FALSE(printingFlags.empty());
    EXPECT_FALSE(printingFlags.back());
    // Printing is switched on once per job and off again at the end.
    EXPECT_EQ(std::count(printingFlags.begin(), printingFlags.end(), true), 2);
}

TEST_F(BulkTinLettersTest, StudentLoanAndTuitionFormsGetTheTwoPageW9S)
{
    // T008 and T002 print their references as 1098-T and 1098-E; the ids used are 201 and 202.
    const std::pair<const char*, const char*> forms[] = {{"T008", "1098-T"}, {"T002", "1098-E"}};
    int id = 200;
    for (const auto& [prefix, title] : forms) {
        SCOPED_TRACE(title);
        ++id;
        // Jobs and responses are cleared on each pass, so each form's letter is checked on its
        // own.
        jobs.clear();
        AddReturn(prefix, id, "SSN", "444556666", "GINA SEVEN");
        responses->EmptyTable();
        // For id 201 this builds "2;444556666;GINA SEVEN;0000201T008ACME;2", the id padded to
        // seven digits.
        const QByteArray line = QStringLiteral("2;444556666;GINA SEVEN;%1%2ACME;2")
                                    .arg(id, 7, 10, QLatin1Char('0'))
                                    .arg(QLatin1String(prefix))
                                    .toLatin1();
        AddResponses({line.constData()});
        Choose({TfmW9Options::kSelectedOnly}, false);

        BulkTinLetters::PrintW9(viewer);
        ReadJobs();

        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].documentName, QStringLiteral("Form W-9S - GINA SEVEN"));
        // For example "ACME-1098-T-201": client, form title and BulkTinId.
        const QByteArray ref = (QStringLiteral("ACME-") + QLatin1String(title) + QStringLiteral("-%1").arg(id)).toLatin1();
        ExpectPages(jobs[0], {{"GINA SEVEN", ref.constData(), "444-55-6666"}, {"Request for Student"}});
        // Only the W9Date is checked, since the B-notice box is off here.
        EXPECT_EQ(Dates(prefix, id).first, QDate(2015, 1, 15));
    }
}

TEST_F(BulkTinLettersTest, A1098CarriesNoBNoticeEvenWhenTheBoxIsChecked)
{
    AddReturn("T003", 108, "SSN", "888990000", "HANK EIGHT");
    AddResponses({"2;888990000;HANK EIGHT;0000108T003ACME;3"});
    Choose({TfmW9Options::kSelectedOnly}, true);

    BulkTinLetters::PrintW9(viewer);
    ReadJobs();

    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, QStringLiteral("Form W-9 - HANK EIGHT"));
    ExpectPages(jobs[0], {{"HANK EIGHT", "ACME-1098-108"}});
    // The 1098 gets no B-notice, so B1Date stays null even though the box was checked.
    EXPECT_EQ(Dates("T003", 108), std::make_pair(QDate(2015, 1, 15), QDate()));
}

TEST_F(BulkTinLettersTest, SelectedRecipientWithoutClientOrReturnStopsWithItsError)
{
    AddReturn("T00A", 101, "SSN", "111223333", "ALICE ONE");
    // The cases cover three failures: GHOST is not a client, id 999 has no return, and an unknown
    // prefix gives an empty form name, hence "Form  for".
    const std::pair<const char*, const char*> cases[] = {
        {"2;111223333;ALICE ONE;0000101T00AGHOST;1", "Client ID \"GHOST\" not found."},
        {"2;111223333;ALICE ONE;0000999T00AACME;1",
         "Recipient \"ALICE ONE\" not found\r\non Form 1099-MISC for client \"ACME\"."},
        // The response names a table that is not one of ours: its return is not found.
        {"2;111223333;ALICE ONE;0000101T0ZZACME;1", "Recipient \"ALICE ONE\" not found\r\non Form  for client \"ACME\"."},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line);
        responses->EmptyTable();
        AddResponses({line});
        Choose({TfmW9Options::kSelectedOnly}, false);
        // The prompter is queued to answer Ok to exactly this message, and it records what was
        // shown.
        prompter.Answer(ui::Ok, QLatin1String(error));

        // In a selected-only run the missing client or return shows its message and then aborts,
        // instead of passing the row over.
        EXPECT_THROW(BulkTinLetters::PrintW9(viewer), rtl::EAbort);

        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().text, QLatin1String(error));
    }
    EXPECT_TRUE(jobs.empty());
    // No letter was printed and no date stamped in any of the three cases.
    EXPECT_EQ(Dates("T00A", 101), std::make_pair(QDate(), QDate()));
    EXPECT_EQ(refreshes, 0);
}

// Every kind of row of one response: the codes chosen, the placeholder TINs
// whatever their code, the W-9S, the B-notice only where the form has one,
// and rows whose return cannot be found passed over.
TEST_F(BulkTinLettersTest, AllRowsPrintTheChosenCodesInTheViewersOrder)
{
    AddReturn("T00A", 101, "SSN", "111223333", "ALICE ONE");
    AddReturn("T00A", 102, "SSN", "222334444", "BOB TWO");
    AddReturn("T00A", 103, "SSN", "333445555", "CAROL THREE");
    AddReturn("T00A", 104, "SSN", "000000000", "DAVE FOUR");
    AddReturn("T00A", 105, "EIN", "123456789", "ERIN FIVE");
    AddReturn("T00A", 106, "SSN", "666778888", "FRANK SIX");
    AddReturn("T008", 107, "SSN", "777889999", "GINA SEVEN");
    AddReturn("T003", 108, "SSN", "888990000", "HANK EIGHT");
    AddReturn("T00J", 109, "SSN", "999001111", "IVAN NINE");
    AddResponses({
        "2;111223333;ALICE ONE;0000101T00AACME;1",
        "2;222334444;BOB TWO;0000102T00AACME;0",
        "2;333445555;CAROL THREE;0000103T00AACME;3",
        "2;000000000;DAVE FOUR;0000104T00AACME;0",
        "1;123456789;ERIN FIVE;0000105T00AACME;4",
        "2;666778888;FRANK SIX;0000106T00AACME;6",
        "2;777889999;GINA SEVEN;0000107T008ACME;2",
        "2;888990000;HANK EIGHT;0000108T003ACME;3",
        "2;999001111;IVAN NINE;0000109T00JACME;1",
        "2;444556666;GONE CLIENT;0000110T00AGHOST;1",
        "2;555667777;ODD CLIENT;0000111T00AAC'ME;1",
    });
    // With item 1 chosen, the expectations show rows with codes 1, 2 and 3 printing, plus TINs
    // 000000000 and 123456789 printing the bad-TIN text whatever their code; codes 0 and 6 print
    // nothing.
    Choose({1}, true);

    BulkTinLetters::PrintW9(viewer);
    ReadJobs();

    ASSERT_EQ(jobs.size(), 1u);
    // An all-rows run is one job named after the response file rather than after a recipient.
    EXPECT_EQ(jobs[0].documentName, QStringLiteral("Form W9 and First B-Notice - BULKTIN_ACME.0123.TXT"));
    // The table is in TIN order, as the viewer loads it.
    ExpectPages(jobs[0], {
                             {"DAVE FOUR", "BAD OR MISSING TAXPAYER ID (TIN)"},
                             {"ALICE ONE", "** MISSING OR INVALID TIN"},
                             {"ERIN FIVE", "BAD OR MISSING TAXPAYER ID (TIN)", "12-3456789"},
                             {"CAROL THREE", "Request for Taxpayer Identification Number"},
                             {"CAROL THREE", "IMPORTANT TAX NOTICE"},
                             {"Why am I receiving this notice?"},
                             {"GINA SEVEN", "ACME-1098-T-107"},
                             {"Request for Student"},
                             {"HANK EIGHT"},
                             {"IVAN NINE", "ACME-1099-H-109"},
                         });
    // The stamps: codes not chosen (102, 106) stay null, and only 103 gets a B1Date.
    const QDate today(2015, 1, 15);
    const std::tuple<const char*, int, QDate, QDate> dates[] = {
        {"T00A", 101, today, {}},    {"T00A", 102, {}, {}}, {"T00A", 103, today, today},
        {"T00A", 104, today, {}},    {"T00A", 105, today, {}}, {"T00A", 106, {}, {}},
        {"T008", 107, today, {}},    {"T003", 108, today, {}},
    };
    for (const auto& [prefix, id, w9, b1] : dates)
        EXPECT_EQ(Dates(prefix, id), std::make_pair(w9, b1)) << prefix << " " << id;
    // T00J is read directly, and only its W9Date is checked.
    db::Table h(dm->ABSCYearDataBase, QStringLiteral("T00JACME"));
    h.Open();
    EXPECT_EQ(h.FieldByName(QStringLiteral("W9Date")).AsDate(), today);
    // Seven rows printed, so seven refreshes; CAROL THREE's W-9 and B-notice make the eight forms
    // counted in the balloon.
    EXPECT_EQ(refreshes, 7);
    EXPECT_EQ(BalloonTexts(),
              (std::vector<QString>{QStringLiteral("Printing Form W9 and First B-Notice | BULKTIN_ACME.0123.TXT"),
                                    QStringLiteral("BULKTIN_ACME.0123.TXT | Total forms printed = 8")}));
    // The viewer is back on the row it was on.
    EXPECT_EQ(responses->FieldByName(QStringLiteral("RECIPIENT")).AsString(), QStringLiteral("DAVE FOUR"));
}

TEST_F(BulkTinLettersTest, RowsHiddenByTheFilterAreNotPrinted)
{
    AddReturn("T00A", 101, "SSN", "111223333", "ALICE ONE");
    AddReturn("T00A", 104, "SSN", "000000000", "DAVE FOUR");
    AddResponses({"2;111223333;ALICE ONE;0000101T00AACME;1", "2;000000000;DAVE FOUR;0000104T00AACME;0"});
    // With the filter on, only rows the filter keeps are walked; here DAVE FOUR is left out and
    // stays unstamped.
    responses->SetFiltered(true);
    responses->First();
    Choose({1}, false);

    BulkTinLetters::PrintW9(viewer);
    ReadJobs();

    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, QStringLiteral("Form W9 - BULKTIN_ACME.0123.TXT"));
    ExpectPages(jobs[0], {{"ALICE ONE"}});
    EXPECT_EQ(Dates("T00A", 104), std::make_pair(QDate(), QDate()));
}

TEST_F(BulkTinLettersTest, CancelBetweenRowsEndsTheJobWithWhatWasPrinted)
{
    AddReturn("T00A", 101, "SSN", "111223333", "ALICE ONE");
    AddReturn("T00A", 103, "SSN", "333445555", "CAROL THREE");
    AddResponses({"2;111223333;ALICE ONE;0000101T00AACME;1", "2;333445555;CAROL THREE;0000103T00AACME;3"});
    // The first abort check answers no and the second answers yes, so the second row never prints.
    abortAt = 2;  // Yes to the operator-interrupt question while the first letter prints
    Choose({1}, false);

    EXPECT_THROW(BulkTinLetters::PrintW9(viewer), rtl::EAbort);
    ReadJobs();

    ASSERT_EQ(jobs.size(), 1u);
    ExpectPages(jobs[0], {{"ALICE ONE"}});
    EXPECT_EQ(Dates("T00A", 101).first, QDate(2015, 1, 15));
    EXPECT_EQ(Dates("T00A", 103).first, QDate());
    // The job file holding the first letter stays, and the last balloon reports the abort.
    EXPECT_EQ(BalloonTexts().back(), QStringLiteral("BULKTIN_ACME.0123.TXT | Job aborted"));
    EXPECT_FALSE(printingFlags.back());
}

TEST_F(BulkTinLettersTest, ASecondRunUsesOnlyItsOwnCodes)
{
    AddReturn("T00A", 101, "SSN", "111223333", "ALICE ONE");
    AddReturn("T00A", 112, "SSN", "121314151", "JANE TWELVE");
    AddResponses({"2;111223333;ALICE ONE;0000101T00AACME;1", "2;121314151;JANE TWELVE;0000112T00AACME;4"});
    Choose({1}, false);
    BulkTinLetters::PrintW9(viewer);
    // New answers are queued for the second run, and nothing chosen in the first run carries over
    // to it.
    Choose({2}, false);
    BulkTinLetters::PrintW9(viewer);
    ReadJobs();

    ASSERT_EQ(jobs.size(), 2u);
    ExpectPages(jobs[0], {{"ALICE ONE"}});
    ExpectPages(jobs[1], {{"JANE TWELVE", "** INVALID TIN MATCHING REQUEST"}});
}

TEST_F(BulkTinLettersTest, CancelledOrEmptyChoicesPrintNothing)
{
    AddReturn("T00A", 101, "SSN", "111223333", "ALICE ONE");
    AddResponses({"2;111223333;ALICE ONE;0000101T00AACME;1"});
    // Cancel in the options.
    runner.Then(QStringLiteral("fmW9Options"), [](QDialog*) { return int(QDialog::Rejected); });
    BulkTinLetters::PrintW9(viewer);
    // OK with nothing checked: no print dialog either.
    Choose({}, false, false);
    BulkTinLetters::PrintW9(viewer);
    // Cancel in the print dialog.
    Choose({1}, false, false);
    runner.Then(QStringLiteral("TTopMostPrintDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    BulkTinLetters::PrintW9(viewer);
    // Only codes the response does not hold.
    Choose({4}, false);
    BulkTinLetters::PrintW9(viewer);

    EXPECT_TRUE(runner.AllRun());
    // A job may have been named without its file ever being written.
    EXPECT_TRUE(jobs.empty() || !QFile::exists(jobs[0].file));
    EXPECT_EQ(Dates("T00A", 101), std::make_pair(QDate(), QDate()));
    EXPECT_EQ(BalloonTexts().back(), QStringLiteral("BULKTIN_ACME.0123.TXT | Nothing to print?"));
}

TEST_F(BulkTinLettersTest, AFailedDateStampIsRolledBackAndTheLettersPrintedStay)
{
    AddReturn("T00A", 101, "SSN", "111223333", "ALICE ONE");
    AddResponses({"2;111223333;ALICE ONE;0000101T00AACME;1"});
    // The trigger refuses every update to the ACME 1099-MISC table, so the date stamp after
    // printing fails.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral(
        "CREATE TRIGGER \"NoStamps\" BEFORE UPDATE ON \"T00AACME\" BEGIN SELECT RAISE(ABORT, 'stamp refused'); END"));
    Choose({1}, false);

    EXPECT_ANY_THROW(BulkTinLetters::PrintW9(viewer));
    ReadJobs();

    ASSERT_EQ(jobs.size(), 1u);
    ExpectPages(jobs[0], {{"ALICE ONE"}});
    // The failed stamp leaves no open transaction and no W9Date, while the printed PDF and the one
    // refresh stay.
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    EXPECT_EQ(Dates("T00A", 101).first, QDate());
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(printingFlags.back());
}

}  // namespace letters_test
