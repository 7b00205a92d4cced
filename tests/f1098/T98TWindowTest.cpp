// The 1098-T window through the real data module: its frame, what a new
// return starts with and carries, the checks of a post in their order with
// payments received or amounts billed last, totals, Verify and the student
// instructions.
#include "retirement/QSAWindowFixture.h"

#include "common/RecordingDesktop.h"

#include "forms/f1098/FmT98T.h"
#include "forms/f1098/T98TRecordRules.h"
#include "framework/entry/ReturnsTotals.h"
#include "foundation/MainSettings.h"
#include "platform/db/Table.h"
#include "shell/Main.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

namespace t98t_window_test {
namespace {

using namespace qsa_window_test;

// The prompt a post gives when box 1 and box 2 both hold amounts. The post-order test and the
// both-amounts test answer the same text, so it is kept in one place and matched exactly by the
// prompter.
const QString kBoth = S("Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!");

// The window, its client editor watched rather than shown.
class WatchedT98T : public TqlT98T {
public:
    // Counts calls to EditCurrentClient, so a test can tell whether a menu item or a click reached
    // the client editor.
    int edits = 0;
    // Holds what TakeClientPage returned on the latest edit. The tests see true after Student
    // Instructions and false after a click on the filer's block.
    bool instructionsPage = false;
    // Overridden so the editor is never shown; each call is only recorded.
    void EditCurrentClient() override
    {
        ++edits;
        // TakeClientPage is read at the moment the editor would open, so the flag reflects the
        // page asked for by whatever started this edit.
        instructionsPage = qlMain->TakeClientPage(TqlMain::Page1098T);
    }
};

class T98TWindowTest : public FormWindowTest<WatchedT98T> {
protected:
    T98TWindowTest() : FormWindowTest("T008") {}

    // RepeatCSZ and ConfigLGD are process-wide settings that some tests change. They are reset
    // here so that no later test inherits them.
    void TearDown() override
    {
        Main::RepeatCSZ = false;
        Main::ConfigLGD.clear();
        FormWindowTest::TearDown();
    }

    // A student that passes every check, with the values given.
    void AddStudent(const Values& values)
    {
        // Later Set calls overwrite earlier ones, so the caller's values can override the good
        // return and the defaults set next.
        Returns().Insert();
        Set(entry_test::GoodReturn());
        // The defaults give box 1, an account and a half-time mark. With them a student passes the
        // payments check, and Verify gives no account or level warning unless a test clears those
        // fields.
        Set({{"Box1", Cents(500000)}, {"Account", S("SP-1")}, {"Halftime", true}});
        Set(values);
        Returns().Post();
    }

    // Used to see the yellow that a refused both-amounts post puts on boxes 1 and 2.
    QColor Colour(const char* panel) { return Box(panel)->Color(); }
    // The cast holds because this fixture, and the reopened window in the carry test, only ever
    // create WatchedT98T.
    WatchedT98T& T() { return static_cast<WatchedT98T&>(*window); }
};

TEST_F(T98TWindowTest, TheFrameNamesTheFilerAndTheStudent)
{
    EXPECT_EQ(window->windowTitle(), S("1098-T - ACME01"));
    EXPECT_EQ(window->Panel(S("pnPayerInformation"))->Caption(),
              S("FILER'S name, street address, city, state, ZIP code, and telephone number"));
    EXPECT_EQ(window->Panel(S("pnPayerFederalId"))->Caption(), S("FILER'S Federal ID Number"));
    EXPECT_NE(window->findChild<QLabel*>(S("lbPayerFederalId")), nullptr);
    EXPECT_EQ(window->Panel(S("pnTIN"))->Caption(), S("STUDENT'S ID Number"));
    EXPECT_EQ(window->Panel(S("pnRecipientName"))->Caption(), S("STUDENT'S name"));
    EXPECT_EQ(window->Panel(S("pnAccount"))->Caption(), S("Service Provider / Acct. No. (see instr.)"));
    EXPECT_EQ(window->Panel(S("pnOMB"))->Caption(), S("OMB No. 1545-1574"));
    EXPECT_EQ(window->Control(S("memoClientInformation"))->toolTip(), S("Click here to edit FILER information|"));
    EXPECT_EQ(window->Control(S("edBox10"))->toolTip(),
              S("If you are an insurer, enter the total amount of reimbursements or refunds of qualified tuition and "
                "related expenses that you made for the student during 2014.|"));
    EXPECT_EQ(window->Panel(S("pnBox8"))->Caption(), S("8 Half-time student"));
    EXPECT_EQ(window->Panel(S("pnBox9"))->Caption(), S("9 Graduate student"));
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Name Control", "Natural Order", "Student Name", "Taxpayer ID",
                           "Zip Code"}));
    QStringList titles;
    // The browse grid's column titles are read from the window's description rather than from
    // widgets.
    for (const entry::Column& column : window->Desc().frameData.locate)
        titles << column.title;
    EXPECT_EQ(titles, QStringList({"Student's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void", "Efile",
                                   "1096", "Printed"}));
    // Delete asks about the student.
    AddStudent({});
    // With ConfirmDeletes on, delete asks first. Answering No must leave the one student in place,
    // which RecordCount confirms.
    Main::ConfirmDeletes = true;
    prompter.Answer(ui::No, S("Okay to delete\r\nthis student?"));
    window->muMainFileDeleteClick();
    EXPECT_EQ(Returns().RecordCount(), 1);
    EXPECT_TRUE(prompter.AllAnswered());
}

// The W-9 button tells of the student's W-9S, under the W-9's hint.
TEST_F(T98TWindowTest, TheW9ButtonTellsOfTheW9S)
{
    // The recording desktop logs hint text instead of showing it.
    testsupport::RecordingDesktop desktop;
    MainServices::InstallDesktop(&desktop);
    // The scope guard uninstalls the stack-local desktop even when an expectation ends the test
    // early, so no later test sees it.
    const auto restore = qScopeGuard([] { MainServices::InstallDesktop(nullptr); });
    EXPECT_EQ(window->sbW9->toolTip(), S("W-9 status|"));
    AddStudent({});
    // The first click comes while W9Date is unset, and gives the "unknown" message; the second
    // comes after a date is posted.
    window->sbW9Click();
    Returns().Edit();
    Set({{"W9Date", QDate(2014, 3, 2)}});
    Returns().Post();
    window->sbW9Click();
    QStringList shown = desktop.log;
    // Only the messages that were shown are compared. Entries logged as hidden are dropped, so the
    // number of hides does not matter.
    shown.removeAll(S("hidden"));
    EXPECT_EQ(shown, QStringList({"W-9S Status|Date W-9S was printed is unknown",
                                  "W-9S Status|Form W-9S was printed on 03/02/2014"}));
}

// "Apartment" orders the students by their account, and shows its mark beside "Account".
TEST_F(T98TWindowTest, OrderByApartmentOrdersByTheAccount)
{
    // The Apartment item selects IX_ACCOUNT. After the order menu refreshes its marks, both
    // Apartment and Account show as checked, and Natural Order does not.
    window->RunMenu(S("muMainOrderByApartment"));
    EXPECT_EQ(Returns().IndexName(), S("IX_ACCOUNT"));
    window->muMainOrderByClick();
    EXPECT_TRUE(window->MenuAction(S("muMainOrderByApartment"))->isChecked());
    EXPECT_TRUE(window->MenuAction(S("muMainOrderByAccount"))->isChecked());
    EXPECT_FALSE(window->MenuAction(S("muMainOrderBySequence"))->isChecked());
}

// Unlike the 1098's, the e-mail is a tab stop while a student is edited too.
TEST_F(T98TWindowTest, TheEmailIsATabStopWhateverTheState)
{
    // The tab stop is read from the TabFocus bit of the focus policy. It is checked in browse, in
    // edit and in insert.
    const auto tabStop = [this] { return bool(window->Control(S("edEmail"))->focusPolicy() & Qt::TabFocus); };
    AddStudent({});
    EXPECT_TRUE(tabStop());
    Returns().Edit();
    EXPECT_TRUE(tabStop());
    Returns().Cancel();
    Returns().Insert();
    EXPECT_TRUE(tabStop());
    Returns().Cancel();
}

TEST_F(T98TWindowTest, ANewReturnStartsWithSSNAndItsAmountsClear)
{
    // The saved student carries EIN, nonzero amounts and box 7. The insert that follows shows that
    // none of these come along.
    AddStudent({{"TINType", S("EIN")}, {"Box2", Cents(0)}, {"Box4", Cents(100)}, {"Box5", Cents(200)},
                {"Box6", Cents(300)}, {"Box10", Cents(400)}, {"Box7", true}});
    Returns().Insert();
    EXPECT_EQ(Text("TINType"), S("SSN"));
    for (const char* amount : {"Box1", "Box2", "Box4", "Box5", "Box6", "Box10"}) {
        EXPECT_EQ(Amount(amount), Currency()) << amount;
        // Every amount starts at zero rather than null, so totals and the both-amounts check never
        // meet a null.
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(amount)).IsNull()) << amount;
    }
    EXPECT_FALSE(Flag("Box7"));
    EXPECT_TRUE(Flag("Summary"));
    EXPECT_TRUE(Flag("Mag"));
    // B1Date and B2Date both start at the same fixed value rather than null.
    EXPECT_EQ(Returns().FieldByName(S("B1Date")).AsDate(), QDate(1899, 12, 30));
    EXPECT_EQ(Returns().FieldByName(S("B2Date")).AsDate(), QDate(1899, 12, 30));
    Returns().Cancel();
}

// Boxes 3, 8 and 9 of the last student saved start the next, with or without
// the carried address; the street never comes along.
TEST_F(T98TWindowTest, ANewReturnTakesBoxes3And8And9OfTheLastOne)
{
    struct Case {
        bool repeatCSZ;
        bool box3, halftime, graduate;
        const char* city;  // of the new return
    };
    // With RepeatCSZ off, the city stays empty; with it on, RENO carries. The third case shows
    // that false marks carry as well as true ones.
    const Case cases[] = {
        {false, true, true, false, ""},
        {true, true, false, true, "RENO"},
        {true, false, false, false, "RENO"},
    };
    // Each round saves a new TIN, which keeps the students apart.
    int tin = 100000001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeatCSZ);
        Main::RepeatCSZ = c.repeatCSZ;
        AddStudent({{"TIN", QString::number(tin++)}, {"City", S("RENO")}, {"Box3", c.box3}, {"Box7", true},
                    {"Halftime", c.halftime}, {"Graduate", c.graduate}});
        Returns().Insert();
        EXPECT_EQ(Flag("Box3"), c.box3);
        EXPECT_EQ(Flag("Halftime"), c.halftime);
        EXPECT_EQ(Flag("Graduate"), c.graduate);
        // Box 7 never carries, although each saved student has it set.
        EXPECT_FALSE(Flag("Box7"));
        EXPECT_EQ(Text("City"), QLatin1String(c.city));
        EXPECT_EQ(Text("Street"), QString());
        Returns().Cancel();
    }
    // A window opened anew starts from the return entered last.
    AddStudent({{"TIN", S("200000002")}, {"Box3", true}, {"Halftime", false}, {"Graduate", true}});
    // The cursor is moved to the first record before the window is rebuilt. This shows the carried
    // boxes come from the return entered last, not from the current record.
    Returns().First();
    window.reset();
    window = std::make_unique<WatchedT98T>();
    Returns().Insert();
    EXPECT_TRUE(Flag("Box3"));
    EXPECT_FALSE(Flag("Halftime"));
    EXPECT_TRUE(Flag("Graduate"));
    Returns().Cancel();
}

TEST_F(T98TWindowTest, APostIsCheckedInOrderWithPaymentsOrBilledLast)
{
    // Box 1 and box 2 are both set from the start. The both-amounts refusal can then appear only
    // once every field check before it passes.
    Returns().Insert();
    Set({{"Box1", Cents(10000)}, {"Box2", Cents(5000)}});
    // Each entry names the message the post must give and the value that clears it. Box 2 being
    // zeroed last shows that payments or billed amounts are checked after the TIN, name, street
    // and state.
    ExpectPostChecksInOrder({
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JANE STUDENT"), "Field \"Name Line 1\" requires input."},
        {"Street", S("1 CAMPUS DR"), "Field \"Street Address\" requires input."},
        {"State", S("IL"), "Field \"State\" requires input."},
        {"Box2", Cents(0), "Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!"},
    });
    // The duplicate TIN is asked about before the payments are looked at.
    Main::DupTINAlert = true;
    Returns().Insert();
    Set(entry_test::GoodReturn());
    Set({{"Box1", Cents(10000)}, {"Box2", Cents(5000)}});
    // The answers are queued in the order the prompts must come. Yes to the duplicate TIN lets the
    // post go on to the both-amounts refusal, and Ok to that leaves the post refused.
    prompter.Answer(ui::Yes, S("Taxpayer ID \"123456789\" is already on file!"));
    prompter.Answer(ui::Ok, kBoth);
    EXPECT_FALSE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
    Returns().Cancel();
}

// Payments alone, billed amounts alone or neither post; both are refused at
// box 1 with both boxes yellow until what is shown changes.
TEST_F(T98TWindowTest, PaymentsReceivedOrAmountsBilledNeverBoth)
{
    AddStudent({{"TIN", S("999999999")}});
    // The window is shown so that the focus can be checked after the refused case.
    Show();
    const struct {
        int64_t box1, box2;
        bool posts;
    } cases[] = {{10000, 0, true}, {0, 5000, true}, {0, 0, true}, {10000, 5000, false}};
    int tin = 100000001;
    for (const auto& c : cases) {
        // The trace packs the pair into one number: for example, 10000 and 5000 give 10005000.
        SCOPED_TRACE(c.box1 * 1000 + c.box2);
        Returns().Insert();
        Set(entry_test::GoodReturn(QString::number(tin++)));
        Set({{"Box1", Cents(c.box1)}, {"Box2", Cents(c.box2)}});
        if (!c.posts)
            prompter.Answer(ui::Ok, kBoth);
        EXPECT_EQ(TryPost(), c.posts);
        EXPECT_TRUE(prompter.AllAnswered());
        // A refused post paints boxes 1 and 2 yellow. A post that succeeds leaves both white.
        const QColor expected = c.posts ? QColor(Qt::white) : QColor(Qt::yellow);
        EXPECT_EQ(Colour("pnBox1"), expected);
        EXPECT_EQ(Colour("pnBox2"), expected);
    }
    // After the refused case, focus is on box 1 and the return is still being inserted.
    EXPECT_EQ(QApplication::focusWidget(), window->Control(S("edBox1")));
    EXPECT_EQ(Returns().State(), db::dsInsert);
    // Zeroing box 2 clears the yellow at once, before any post.
    Set({{"Box2", Cents(0)}});
    EXPECT_EQ(Colour("pnBox1"), QColor(Qt::white));
    EXPECT_EQ(Colour("pnBox2"), QColor(Qt::white));
    EXPECT_TRUE(TryPost());

    // An import posts what its lines say.
    window->ImportBusy = true;
    // With ImportBusy set, the both-amounts check is skipped, so a line with both amounts posts.
    // The flag is cleared afterwards so that later posts are checked again.
    Returns().Insert();
    Set({{"Box1", Cents(100)}, {"Box2", Cents(100)}});
    EXPECT_TRUE(TryPost());
    window->ImportBusy = false;
}

// The 1096 of the 1098-T reports no amount, whatever the boxes hold.
TEST_F(T98TWindowTest, TotalsSumTheAmountsAndThe1096ReportsNone)
{
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed,
              QStringList({"Box1", "Box2", "Box4", "Box5", "Box6", "Box10"}));
    // The first student is summarized, the second is left out of the summary and the third is
    // void.
    AddStudent({{"TIN", S("100000001")}, {"Box1", Cents(123456)}, {"Box5", Cents(5000)}});
    AddStudent({{"TIN", S("100000002")}, {"Box1", Cents(0)}, {"Box2", Cents(10000)}, {"Summary", false}});
    AddStudent({{"TIN", S("100000003")}, {"Box1", Cents(99999)}, {"Void", true}});
    // With SummaryTotalsBusy set, the totals run without prompts and count only summarized returns
    // that are not void: here one.
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency());
    EXPECT_EQ(window->FederalWithheldTotal, Currency());

    // Without the busy flag, the two returns that are not void are counted. Their TIN hash is
    // 100000001 + 100000002 = 200000003, and the reported amount stays zero.
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 200000003\r\rReview totals in each box before clicking OK."));
    prompter.Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 2);
    EXPECT_EQ(window->TotalAmountReported, Currency());
    EXPECT_TRUE(prompter.AllAnswered());
    // Tallying changes no records.
    EXPECT_EQ(Returns().RecordCount(), 3);
}

// The 1098-T's own lines come after the account's and before the negative amounts'.
TEST_F(T98TWindowTest, VerifyAsksForOneOfBoxes1And2PositiveAdjustmentsAndTheStudentsLevel)
{
    // Student 1 has negative adjustments in boxes 4 and 6 and no account, so it draws one account
    // line, one adjustments line and two negative-field lines.
    AddStudent({{"Box4", Cents(-10000)}, {"Box6", Cents(-500)}, {"Account", QString()}});
    AddStudent({{"TIN", S("987654321")}, {"Halftime", false}});
    AddStudent({{"TIN", S("876543219")}, {"Halftime", false}, {"Graduate", true}, {"Box10", Cents(-1)}});
    AddStudent({{"TIN", S("765432198")}, {"Halftime", false}, {"Void", true}});
    // Posted with ImportBusy set, so student 5 keeps both amounts for Verify to report.
    window->ImportBusy = true;  // posted as an import posts it: both amounts
    AddStudent({{"TIN", S("654321987")}, {"Box2", Cents(100)}});
    window->ImportBusy = false;
    // Refresh re-reads the posted rows, so Verify walks them in table order.
    Returns().Refresh();
    // The void student 4 draws no level warning, although it has neither mark set.
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 1: IRS may require an account number (see the 'Tools' menu)",
                                          "ID # 1: IRS assumes adjustments to be negative",
                                          "ID # 1: Field \"Box4\" must not be negative",
                                          "ID # 1: Field \"Box6\" must not be negative",
                                          "ID # 2: A Half-time/Graduate student indicator has not been specified",
                                          "ID # 3: Field \"Box10\" must not be negative",
                                          "ID # 5: Report either Box 1 or Box 2, not both", "",
                                          "End of 1098-T - ACME01 Warning Log"}));
}

// File > Student Instructions shows only for the driver path, and opens the
// client editor on its instructions page.
TEST_F(T98TWindowTest, StudentInstructionsOpenTheClientsInstructionsPage)
{
    QAction* item = window->MenuAction(S("muMainFileStudentInstructions"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->toolTip(), S("Additional Copy B instructions"));
    QMenu* file = window->MenuAction(S("muMainFile"))->menu();
    // For each ConfigLGD value, the item shows only when the value starts with G, so "GDI" shows
    // it as well.
    for (const char* letter : {"G", "L", "D", "GDI"}) {
        Main::ConfigLGD = QLatin1String(letter);
        // Emitting aboutToShow runs the same visibility update as opening the menu.
        emit file->aboutToShow();
        EXPECT_EQ(item->isVisible(), letter[0] == 'G') << letter;
    }
    window->RunMenu(S("muMainFileStudentInstructions"));
    EXPECT_EQ(T().edits, 1);
    EXPECT_TRUE(T().instructionsPage);
    // The filer's block opens the editor where it starts.
    window->muMainFileClientClick();
    EXPECT_EQ(T().edits, 2);
    EXPECT_FALSE(T().instructionsPage);
}

// The instructions are rebuilt from the client each time, wrapped to the
// box, followed by the empty entries every token finds.
TEST_F(T98TWindowTest, TheInstructionLinesComeFromTheClient)
{
    // Before PrepareStudentInstructions runs, there are no lines.
    EXPECT_TRUE(T().InstructionLines().isEmpty());
    // The text is written straight into the client table through the data module.
    const auto setInstructions = [this](const QString& text) {
        ASSERT_TRUE(dm->Client.FindKey({entry_test::kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(S("1098TInstructions")).SetAsString(text);
        dm->Client.Post();
    };
    // Leading blanks are trimmed and CRLF splits the lines. The size of 2 plus the padding shows
    // that the trailing break adds no entry: the third entry is the first of the padding.
    setInstructions(S("  Call the bursar.\r\nRoom 101\r\n"));
    T().PrepareStudentInstructions();
    EXPECT_EQ(T().InstructionLines().mid(0, 3), QStringList({"Call the bursar.", "Room 101", ""}));
    EXPECT_EQ(T().InstructionLines().size(), 2 + T98TRecordRules::kInstructionPadding);
    setInstructions(QString());
    T().PrepareStudentInstructions();
    // Empty text leaves only the padding entries.
    EXPECT_EQ(T().InstructionLines(), QStringList(T98TRecordRules::kInstructionPadding, QString()));
}

TEST(T98TInstructionLines, LongTextWrapsAtBlanksWithinTheBox)
{
    // The metrics come from the same font the rules wrap with, so the widths measured here match
    // theirs.
    const QFontMetrics metrics(T98TRecordRules::InstructionFont());
    const int width = T98TRecordRules::kInstructionWidth;
    QStringList words;
    // Three hundred words make sure the text spans more than three lines.
    for (int k = 0; k < 300; ++k)
        words << S("word%1").arg(k);
    const QString text = words.join(QLatin1Char(' '));
    QStringList lines = T98TRecordRules::InstructionLines(text);
    ASSERT_EQ(lines.mid(lines.size() - T98TRecordRules::kInstructionPadding),
              QStringList(T98TRecordRules::kInstructionPadding, QString()));
    lines = lines.mid(0, lines.size() - T98TRecordRules::kInstructionPadding);
    ASSERT_GT(lines.size(), 3);
    // Joining with single blanks rebuilds the text, so no word is lost, split or reordered by
    // wrapping.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text) << "every word, in order, a blank where a line breaks";
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
    // Each line takes as many words as the box holds.
    for (qsizetype k = 0; k + 1 < lines.size(); ++k)
        EXPECT_GT(metrics.horizontalAdvance(lines[k] + QLatin1Char(' ') + lines[k + 1].section(QLatin1Char(' '), 0, 0)),
                  width - 4);

    // A word wider than the box is broken where the box ends; thirty lines are thirty entries.
    const QStringList broken = T98TRecordRules::InstructionLines(QString(400, QLatin1Char('W')));
    // A run of 400 W's is wider than the box, so it needs more than one line. Joining the pieces
    // with nothing gives it back, so the cuts add or drop no character.
    EXPECT_GT(broken.size() - T98TRecordRules::kInstructionPadding, 1);
    EXPECT_EQ(broken.mid(0, broken.size() - T98TRecordRules::kInstructionPadding).join(QString()),
              QString(400, QLatin1Char('W')));
    QStringList thirty;
    for (int k = 1; k <= 30; ++k)
        thirty << S("Line %1").arg(k);
    // Thirty CRLF-separated lines come back as thirty entries, none merged or dropped.
    EXPECT_EQ(T98TRecordRules::InstructionLines(thirty.join(S("\r\n"))).mid(0, 30), thirty);
}

TEST_F(T98TWindowTest, PictureOfTheWindow)
{
    // The picture is only taken when the variable names a folder; otherwise the test is skipped.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddStudent({{"Box3", true}, {"Box5", Cents(300000)}, {"Box7", true}, {"Box10", Cents(2500)}});
    Show();
    Focus("edBox1");
    EXPECT_TRUE(window->grab().save(folder + S("/f1098-1098-T.png")));
}

}  // namespace
}  // namespace t98t_window_test
