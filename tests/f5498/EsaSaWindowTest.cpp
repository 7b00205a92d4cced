// The 5498-ESA and 5498-SA windows through the real data module: the names
// each gives its recipient and its trustee, the payer's block by its lines,
// what a new return starts with, the checks of a post (no box of its own is
// checked), box 6's kinds of account, the Locate grid and its Edit button,
// the order each keeps under its own name, totals and Verify.
#include "retirement/QSAWindowFixture.h"

#include "f5498/LookupWidths.h"
#include "forms/f5498/Fm5498.h"
#include "forms/f5498/Fm5498E.h"
#include "forms/f5498/Fm5498M.h"
#include "foundation/MainSettings.h"
#include "framework/entry/ReturnsTotals.h"
#include "platform/rtl/DateFormat.h"
#include "platform/settings/Registry.h"
#include "platform/ui/SearchDialog.h"

#include <QCheckBox>
#include <QLabel>

namespace esa_sa_window_test {
namespace {

using namespace qsa_window_test;

// What a window calls its recipient and its trustee.
struct Names {
    // Window title, compared as shown with the client code appended.
    const char* title;
    // The word the window's questions use for the person a return is for.
    const char* noun;
    // Captions of the recipient's TIN and name boxes and of the payer's block, compared exactly,
    // trailing space included.
    const char* tinBox;
    const char* nameBox;
    const char* payerBox;
    // The payer memo's tool tip, compared exactly as written.
    const char* payerHint;
    const char* payerId;
    const char* omb;
    // Texts of lbTitle1, lbTitle2 and so on, in order; the SA title runs to five labels, the ESA
    // to three.
    QStringList titleLines;
    // Caption of the Order By item for the recipient's name; the rest of that menu is common to
    // both forms.
    const char* nameOrder;
    // Each entry is "field width title", the format ExpectLocateAndEdit builds from the grid; only
    // the Account width and the first title differ between the forms.
    QStringList locate;  // field, width and title of each Locate column
};

// The ESA window's names; its Account column is 20 wide against the SA's 15.
const Names kESA{"5498-ESA - ACME01",
                 "beneficiary",
                 "BENEFICIARY'S SS No.",
                 "BENEFICIARY'S name",
                 "TRUSTEE'S or ISSUER'S name, street address, city, state, and ZIP code ",
                 "Click here to edit TRUSTEE/ISSUER information|",
                 "TRUSTEE'S/ISSUER'S ID No.",
                 "OMB No. 1545-1815",
                 {"Coverdell ESA", "Contribution", "Information"},
                 "Beneficiary Name",
                 {"Name1 25 Beneficiary's Name", "TIN 9 Taxpayer ID", "Counter 6 ID #", "Account 20 Account", "Zip 5 Zip",
                  "ZipExt 4 Ext", "Void 4 Void", "Mag 3 Efile", "Summary 4 1096", "Printed 5 Printed"}};

const Names kSA{"5498-SA - ACME01",
                "participant",
                "PARTICIPANT'S ID Number",
                "PARTICIPANT'S name",
                "TRUSTEE'S name, street address, city, state, and ZIP code ",
                "Click here to edit TRUSTEE information|",
                "TRUSTEE'S Federal ID Number",
                "OMB No. 1545-1518",
                {"HSA,", "Archer MSA, or", "Medicare", "Advantage", "MSA Information"},
                "Participant Name",
                {"Name1 25 Participant's Name", "TIN 9 Taxpayer ID", "Counter 6 ID #", "Account 15 Account",
                 "Zip 5 Zip", "ZipExt 4 Ext", "Void 4 Void", "Mag 3 Efile", "Summary 4 1096", "Printed 5 Printed"}};

// Shared by the ESA and SA window fixtures; names_ supplies every text that differs between them,
// so each Expect method runs unchanged for both forms.
template <class Window>
class ContributionWindowTest : public FormWindowTest<Window> {
protected:
    using Base = FormWindowTest<Window>;
    using Base::prompter;
    using Base::runner;
    using Base::window;
    using Base::Returns;
    using Base::Set;
    using Base::Box;
    using Base::Text;

    // names_ keeps a reference, so the Names passed must outlive the fixture; kESA and kSA do.
    ContributionWindowTest(const char* prefix, const Names& names) : Base(prefix), names_(names) {}

    // A contribution that passes every check, with the values given.
    void AddContribution(const Values& values)
    {
        // Box1 of 1000.00 and account "A" come before the caller's values, so a test can override
        // or blank them; the result passes every post check.
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"Box1", Cents(100000)}, {"Account", S("A")}});
        Set(values);
        Returns().Post();
    }

    void SetClient(const char* column, const QString& value)
    {
        // Editing the client row changes the payer's block; an ASSERT here ends only this helper,
        // not the calling test.
        ASSERT_TRUE(this->dm->Client.FindKey({entry_test::kClient}));
        this->dm->Client.Edit();
        this->dm->Client.FieldByName(QLatin1String(column)).SetAsString(value);
        this->dm->Client.Post();
    }

    // The window's texts name the recipient and the trustee; there is no
    // CF/SF box or report, and the e-mail is a label beside its edit.
    void ExpectTheNames()
    {
        // One posted return gives the shown window a record to display.
        AddContribution({});
        this->Show();
        EXPECT_EQ(window->windowTitle(), S(names_.title));
        EXPECT_EQ(window->RecipientNoun, S(names_.noun));
        EXPECT_EQ(Box("pnTIN")->Caption(), S(names_.tinBox));
        EXPECT_EQ(Box("pnRecipientName")->Caption(), S(names_.nameBox));
        EXPECT_EQ(Box("pnPayer")->Caption(), S(names_.payerBox));
        EXPECT_EQ(window->Control(S("memoClientInformation"))->toolTip(), S(names_.payerHint));
        EXPECT_EQ(Box("pnPayerFederalId")->Caption(), S(names_.payerId));
        EXPECT_EQ(Box("pnOMB")->Caption(), S(names_.omb));
        QStringList title;
        // Missing labels are skipped, so a window with fewer title labels yields a shorter list
        // and fails the compare.
        for (int k = 1; k <= names_.titleLines.size(); ++k)
            if (auto* line = window->template findChild<QLabel*>(QStringLiteral("lbTitle%1").arg(k)))
                title << line->text();
        EXPECT_EQ(title, names_.titleLines);
        // None of the CF/SF controls exist, nor the second TIN notice box.
        EXPECT_EQ(Box("pnCFSP"), nullptr);
        EXPECT_EQ(window->Control(S("coCFSP")), nullptr);
        // The State combo's lookup list has two columns, 5 and 20 wide.
        EXPECT_EQ(f5498_test::ListWidths(window->Control(S("coState"))), QList<int>({5, 20}));
        EXPECT_EQ(Box("pnSecondTINNotice"), nullptr);
        EXPECT_TRUE(Box("pnEmail")->Caption().isEmpty()) << "no box around the e-mail";
        bool labelled = false;
        // The e-mail edit is labelled by a buddy QLabel captioned E-&Mail: rather than by a box
        // caption, which is empty.
        for (QLabel* label : window->template findChildren<QLabel*>())
            labelled = labelled || (label->text() == S("E-&Mail:") && label->buddy() == window->Control(S("edEmail")));
        EXPECT_TRUE(labelled);
        EXPECT_FALSE(entry_test::MenuCaptions(*window, "muMainFile").contains(S("CFSP Exception Report")));
        EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainOrderBy"),
                  QStringList({"Account", "Apartment", "Name Control", "Natural Order", names_.nameOrder,
                               "Taxpayer ID", "Zip Code"}));

        // The questions name the recipient.
        window->Control(S("edTIN"))->setFocus();
        // With the focus in the TIN edit, putting the return into edit mode raises the TIN-change
        // question, which carries the noun; Cancel then drops the edit.
        prompter.Answer(ui::Ok, S("You are requesting to change this ") + S(names_.noun) +
                                    S("'s taxpayer id number!"));
        Returns().Edit();
        Returns().Cancel();
        // ConfirmDeletes must be on for the delete question to appear; answering No keeps the one
        // return, which the record count confirms.
        Main::ConfirmDeletes = true;
        prompter.Answer(ui::No, S("Okay to delete\r\nthis ") + S(names_.noun) + S("?"));
        window->muMainFileDeleteClick();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(Returns().RecordCount(), 1);
    }

    // Three or four lines of the payer's block at 10 points; five at 8, and
    // the telephone line as its block; fewer than three keep the size the
    // block has, at first its design's 8.
    void ExpectThePayersBlockByItsLines()
    {
        // Street1 blank: the block is a blank line and then two more, three lines, two newlines,
        // at 10 points.
        SetClient("Street1", QString());
        window->RefreshPayerPanel();
        EXPECT_EQ(window->memoClientInformation->toPlainText().count(QLatin1Char('\n')), 2) << "a blank line first";
        EXPECT_EQ(window->memoClientInformation->font().pointSize(), 10);
        // With Street1 and Name2 filled there are four lines, three newlines, and no blank line;
        // still 10 points.
        SetClient("Street1", S("9 ELM ST"));
        SetClient("Name2", S("TRUST DIVISION"));
        window->RefreshPayerPanel();
        EXPECT_EQ(window->memoClientInformation->toPlainText().count(QLatin1Char('\n')), 3) << "no blank line";
        EXPECT_EQ(window->memoClientInformation->font().pointSize(), 10);
        // Street2 makes five lines, four newlines, which drops the memo and the telephone label to
        // 8 points.
        SetClient("Street2", S("ROOM 300"));
        window->RefreshPayerPanel();
        EXPECT_EQ(window->memoClientInformation->toPlainText().count(QLatin1Char('\n')), 4);
        EXPECT_EQ(window->memoClientInformation->font().pointSize(), 8);
        EXPECT_EQ(window->lbTelephone->font().pointSize(), 8);

        SetClient("Street2", QString());
        window->RefreshPayerPanel();
        EXPECT_EQ(window->memoClientInformation->font().pointSize(), 10);
        for (const char* line : {"Name1", "Name2", "Street1"})
            SetClient(line, QString());
        window->RefreshPayerPanel();
        // Only the city line is left after a blank one, two lines in all; the size stays the 10
        // set when Street2 was cleared.
        EXPECT_EQ(window->memoClientInformation->toPlainText().count(QLatin1Char('\n')), 1) << "a blank line and the city";
        EXPECT_EQ(window->memoClientInformation->font().pointSize(), 10);
        EXPECT_EQ(window->lbTelephone->font().pointSize(), 10);
        // A fresh window has not refreshed its block yet, so it shows the design's 8 points in
        // both the memo and the telephone label.
        window.reset();
        window = std::make_unique<Window>();
        EXPECT_EQ(window->memoClientInformation->font().pointSize(), 8);
        EXPECT_EQ(window->lbTelephone->font().pointSize(), 8);
    }

    // The Locate grid has no CF/SF column; "&Edit" edits the chosen return
    // with the focus in box 1.
    void ExpectLocateAndEdit()
    {
        // Two returns, the second under its own TIN and named BRAVO, so the search has exactly one
        // match.
        AddContribution({{"Name1", S("ALPHA")}});
        AddContribution({{"TIN", S("222222222")}, {"Name1", S("BRAVO")}});
        this->Show();
        // The dialog handler checks the grid's columns against names_.locate, searches the Name1
        // choice for "bra", and presses the first user button, which edits the chosen return.
        runner.Then(S("LocateDialog"), [this](QDialog* d) {
            auto* dialog = static_cast<ui::SearchDialog*>(d);
            QStringList columns;
            for (const ui::GridColumn& c : dialog->Columns())
                columns << QStringLiteral("%1 %2 %3").arg(c.fieldName).arg(c.width).arg(c.title);
            EXPECT_EQ(columns, names_.locate);
            const auto& choices = dialog->SearchChoices();
            for (int i = 0; i < int(choices.size()); ++i)
                if (choices[size_t(i)].fieldName == S("Name1"))
                    dialog->SetSearchBy(i);
            dialog->Search(S("bra"));
            dialog->UserButton(0)->click();
            return dialog->result();
        });
        window->muMainFileLocateClick();
        // Fails if the Locate dialog never opened and so its handler never ran.
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(Text("Name1"), S("BRAVO"));
        // Edit leaves the window in edit mode on BRAVO with the focus in box 1; Cancel then drops
        // the edit.
        EXPECT_EQ(Returns().State(), db::dsEdit);
        EXPECT_EQ(window->focusWidget(), window->Control(S("edBox1")));
        Returns().Cancel();
    }

    // The checks of a post are those of every return: the TIN, the name,
    // the street and a domestic state; no box is checked, a negative one
    // neither.
    void ExpectThePostChecks()
    {
        // The return starts bare, not from GoodReturn, and keeps a negative Box1 throughout; the
        // checks come in the listed order, each cleared by its value, and none is about a box.
        Returns().Insert();
        Set({{"Box1", Cents(-100)}});
        this->ExpectPostChecksInOrder({
            {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
            {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input."},
            {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input."},
            {"State", S("IL"), "Field \"State\" requires input."},
        });
    }

private:
    // Refers to kESA or kSA, which live at namespace scope for the whole run.
    const Names& names_;
};

class ESAWindowTest : public ContributionWindowTest<Tql5498ESA> {
protected:
    // The ESA window reads the T00V tables and speaks of a beneficiary.
    ESAWindowTest() : ContributionWindowTest("T00V", kESA) {}
};

class SAWindowTest : public ContributionWindowTest<Tql5498MSA> {
protected:
    // The SA window reads the T00K tables and speaks of a participant.
    SAWindowTest() : ContributionWindowTest("T00K", kSA) {}
};

TEST_F(ESAWindowTest, TheBeneficiaryAndTheTrusteeNameTheWindowsTexts) { ExpectTheNames(); }
TEST_F(SAWindowTest, TheParticipantAndTheTrusteeNameTheWindowsTexts) { ExpectTheNames(); }

TEST_F(ESAWindowTest, ThePayersBlockIsSetByItsLines) { ExpectThePayersBlockByItsLines(); }
TEST_F(SAWindowTest, ThePayersBlockIsSetByItsLines) { ExpectThePayersBlockByItsLines(); }

TEST_F(ESAWindowTest, LocateShowsNoCFSPAndEditGoesToBox1) { ExpectLocateAndEdit(); }
TEST_F(SAWindowTest, LocateShowsNoCFSPAndEditGoesToBox1) { ExpectLocateAndEdit(); }

TEST_F(ESAWindowTest, APostChecksTheBeneficiaryOnly) { ExpectThePostChecks(); }
TEST_F(SAWindowTest, APostChecksTheParticipantOnly) { ExpectThePostChecks(); }

TEST_F(ESAWindowTest, ANewReturnStartsWithItsBoxesAtZero)
{
    // The posted return has a nonzero Box2, so the zero amounts below show that Insert does not
    // carry values over.
    AddContribution({{"Box2", Cents(500)}});
    Returns().Insert();
    for (const char* amount : {"Box1", "Box2"}) {
        // The amounts are stored as zero rather than left null, and the dates hold the zero date.
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    }
    for (const char* date : {"B1Date", "B2Date"})
        EXPECT_EQ(Returns().FieldByName(QLatin1String(date)).AsDate(), rtl::ZeroDate()) << date;
    // A new ESA return starts flagged for the 1096 summary and for e-filing.
    EXPECT_TRUE(Flag("Summary"));
    EXPECT_TRUE(Flag("Mag"));
    Returns().Cancel();
}

TEST_F(SAWindowTest, ANewReturnStartsWithItsBoxesAtZeroAndNoKindOfAccount)
{
    // The posted return has HSA ticked and a Box5 amount, so the cleared flags and zero boxes
    // below come from Insert itself.
    AddContribution({{"Box6HSA", true}, {"Box5", Cents(500)}});
    Returns().Insert();
    for (const char* amount : {"Box1", "Box2", "Box3", "Box4", "Box5"}) {
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    }
    for (const char* flag : {"Box6HSA", "Box6Archer", "Box6MSA"})
        EXPECT_FALSE(Flag(flag)) << flag;
    for (const char* date : {"B1Date", "B2Date"})
        EXPECT_EQ(Returns().FieldByName(QLatin1String(date)).AsDate(), rtl::ZeroDate()) << date;
    Returns().Cancel();
}

// Box 6: a check box for each kind of account, ticked in any combination.
TEST_F(SAWindowTest, Box6TakesAnyCombinationOfItsKinds)
{
    AddContribution({});
    Show();
    struct Kind {
        const char* check;
        const char* caption;
        const char* column;
    } const kinds[] = {{"chHSA", "HSA . . . . . . . . ", "Box6HSA"},
                       {"chArcher", "Archer MSA . . .", "Box6Archer"},
                       {"chMSA", "MA MSA  . . . . .", "Box6MSA"}};
    // The box is captioned just "6"; its three kinds are separate check boxes, not a choice of
    // one.
    EXPECT_EQ(Box("pnBox6")->Caption(), S("6"));
    // Focusing box 1 before editing places the window in the form's fields; each click below then
    // ticks one kind.
    Focus("edBox1");
    Returns().Edit();
    for (const Kind& kind : kinds) {
        auto* check = qobject_cast<QCheckBox*>(window->Control(QLatin1String(kind.check)));
        ASSERT_NE(check, nullptr) << kind.check;
        EXPECT_EQ(check->text(), S(kind.caption));
        check->click();
    }
    Returns().Post();
    for (const Kind& kind : kinds)
        EXPECT_TRUE(Flag(kind.column)) << kind.column;
    // Unticking Archer alone leaves the HSA and MA MSA ticks posted, so the kinds are independent.
    Returns().Edit();
    qobject_cast<QCheckBox*>(window->Control(S("chArcher")))->click();
    Returns().Post();
    EXPECT_TRUE(Flag("Box6HSA"));
    EXPECT_FALSE(Flag("Box6Archer"));
    EXPECT_TRUE(Flag("Box6MSA"));
}

// Each window keeps its order under its own name.
TEST_F(ESAWindowTest, TheOrderIsKeptApartFromThe5498AndThe5498SA)
{
    // Seeding the 5498 and 5498-SA keys first shows that saving the ESA order leaves them as they
    // were.
    const settings::AppKey key;
    const QString section = S("Forms\\RE2014");
    key.WriteString(section, S("Tql5498"), S("IX_NAME1"));
    key.WriteString(section, S("Tql5498MSA"), S("IX_TIN"));
    AddContribution({});
    window->RunMenu(S("muMainOrderByZip"));
    // Destroying the window writes its order under Tql5498ESA, so the key is read only after the
    // reset.
    window.reset();
    EXPECT_EQ(key.ReadString(section, S("Tql5498ESA")), S("IX_ZIP"));
    EXPECT_EQ(key.ReadString(section, S("Tql5498")), S("IX_NAME1"));
    EXPECT_EQ(key.ReadString(section, S("Tql5498MSA")), S("IX_TIN"));
    // A new window reads the saved order back and opens on IX_ZIP.
    window = std::make_unique<Tql5498ESA>();
    EXPECT_EQ(Returns().IndexName(), S("IX_ZIP"));
}

TEST_F(ESAWindowTest, TotalsSumBothBoxesAndThe1096ReportsBoth)
{
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Box1", "Box2"}));
    // With SummaryTotalsBusy only the first return counts: the second is out of the summary and
    // the third is void, so one return and 2000.00 + 12.25 = 2012.25 reported, Box2 included.
    AddContribution({{"TIN", S("100000001")}, {"Box1", Cents(200000)}, {"Box2", Cents(1225)}});
    AddContribution({{"TIN", S("100000002")}, {"Box1", Cents(99900)}, {"Summary", false}});
    AddContribution({{"TIN", S("100000003")}, {"Box1", Cents(70000)}, {"Void", true}});
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(201225));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());

    // Without the busy flag the totals count every return that is not void: two forms, 2012.25 +
    // 999.00 = 3011.25, the summary flag ignored.
    prompter.Answer(ui::Ok, S("Total forms tallied = 2")).Answer(ui::No, S("screen print"));
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(301125));
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(SAWindowTest, TotalsSumTheFiveBoxesAndThe1096ReportsBox1)
{
    // All five boxes are summed for the totals, but the 1096 reports only Box1: 1.00 of the first
    // return's 15.00, with the second out of the summary.
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Box1", "Box2", "Box3", "Box4", "Box5"}));
    AddContribution({{"TIN", S("100000001")}, {"Box1", Cents(100)}, {"Box2", Cents(200)}, {"Box3", Cents(300)},
                     {"Box4", Cents(400)}, {"Box5", Cents(500)}});
    AddContribution({{"TIN", S("100000002")}, {"Box1", Cents(99900)}, {"Summary", false}});
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(100));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());
}

// Verify asks for the account and for no negative box; never for a CF/SF
// code, even of a client in the combined program.
TEST_F(ESAWindowTest, VerifyAsksForTheAccountAndNoNegativeBox)
{
    // The CFSP flag is set on the client before the window is built, so the new window sees it.
    SetClientFlag("CFSP", true);
    window = std::make_unique<Tql5498ESA>();
    AddContribution({});
    // While BulkUpdateBusy is set the post skips the window's checks, storing a blank account and
    // a negative Box2 on return 2; return 1 draws no warning.
    window->BulkUpdateBusy = true;  // stored as another program would, past the window's checks
    AddContribution({{"Account", QString()}, {"Box2", Cents(-1)}});
    window->BulkUpdateBusy = false;
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 2: IRS may require an account number (see the 'Tools' menu)",
                                          "ID # 2: Field \"Box2\" must not be negative", "",
                                          "End of 5498-ESA - ACME01 Warning Log"}));
}

TEST_F(SAWindowTest, VerifyAsksForTheAccountAndNoNegativeBox)
{
    SetClientFlag("CFSP", true);
    window = std::make_unique<Tql5498MSA>();
    // One return with two negative boxes gets one warning for each, listed in box order after the
    // account warning.
    AddContribution({{"Account", QString()}, {"Box3", Cents(-1)}, {"Box5", Cents(-2)}});
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 1: IRS may require an account number (see the 'Tools' menu)",
                                          "ID # 1: Field \"Box3\" must not be negative",
                                          "ID # 1: Field \"Box5\" must not be negative", "",
                                          "End of 5498-SA - ACME01 Warning Log"}));
}

TEST_F(ESAWindowTest, PictureOfTheWindow)
{
    // For the eye, when pictures are asked for: the window with one return.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    // Without a folder the test skips, so ordinary runs save no picture.
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddContribution({{"Account", S("ESA-100")}, {"Box2", Cents(1225)}, {"Email", S("j@example.com")}});
    Show();
    Focus("edBox1");
    // The grab is saved under the form's own file name; a failed save fails the test.
    EXPECT_TRUE(window->grab().save(folder + S("/f5498-5498-ESA.png")));
}

TEST_F(SAWindowTest, PictureOfTheWindow)
{
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    // Filled boxes and the HSA tick give the picture something in most parts of the form.
    AddContribution({{"Account", S("HSA-100")}, {"Box2", Cents(1225)}, {"Box3", Cents(50000)},
                     {"Box5", Cents(3000000)}, {"Box6HSA", true}});
    Show();
    Focus("chHSA");
    EXPECT_TRUE(window->grab().save(folder + S("/f5498-5498-SA.png")));
}

}  // namespace
}  // namespace esa_sa_window_test
