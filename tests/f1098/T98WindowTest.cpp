// The 1098 window through the real data module: a new return's defaults
// and what it carries, the checks of a post in their order with the
// cooperative's, the calculated fields, apportionment, an additional owner,
// totals with the effective shares and Verify.
#include "retirement/QSAWindowFixture.h"
#include "common/RecordingDesktop.h"

#include "forms/f1098/FmT98.h"
#include "forms/f1098/T98RecordRules.h"
#include "foundation/MainSettings.h"
#include "framework/entry/FilterDlg.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>

namespace t98_window_test {
namespace {

using namespace qsa_window_test;

class T98WindowTest : public FormWindowTest<TqlT98> {
protected:
    T98WindowTest() : FormWindowTest("T003") {}

    // The cast holds because the fixture only creates TqlT98. It reaches the members that only the
    // 1098 window has.
    TqlT98& T98() { return static_cast<TqlT98&>(*window); }

    void TearDown() override
    {
        // The carry tests turn RepeatCSZ on, and it is a global setting.
        Main::RepeatCSZ = false;
        FormWindowTest::TearDown();
    }

    // The client becomes a cooperative of 1,000 shares with yearly amounts to apportion.
    void MakeCooperative(bool printOwnership = false)
    {
        ASSERT_TRUE(dm->Client.FindKey({entry_test::kClient}));
        dm->Client.Edit();
        // Nonzero total shares make the client a cooperative. The 1000 is the denominator of
        // apportionment, so 150 shares take 150/1000.
        dm->Client.FieldByName(S("T98TotalShares")).SetAsFloat(1000);
        // The four yearly amounts are 10,000.00, 5,000.00, 2,000.00 and 1,000.00, given in cents.
        dm->Client.FieldByName(S("T98MortgageInterest")).SetAsCurrency(Currency::FromCents(1000000));
        dm->Client.FieldByName(S("T98RealEstateTaxes")).SetAsCurrency(Currency::FromCents(500000));
        dm->Client.FieldByName(S("T98Amortization")).SetAsCurrency(Currency::FromCents(200000));
        dm->Client.FieldByName(S("T98CapitalReserve")).SetAsCurrency(Currency::FromCents(100000));
        dm->Client.FieldByName(S("T98PrintOwnership")).SetAsBoolean(printOwnership);
        dm->Client.Post();
        // The window rereads the client here, so the next step sees the change. The tests call
        // this after every client edit.
        window->RefreshPayerPanel();
    }

    // A return that passes every check, with the values given.
    void AddMortgage(const Values& values)
    {
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"Interest", Cents(100000)}, {"Account", S("M-1")}});
        Set(values);
        Returns().Post();
    }
};

TEST_F(T98WindowTest, TheFrameNamesTheLenderTheRecipient)
{
    EXPECT_EQ(window->windowTitle(), S("1098 - ACME01"));
    // The 1098 labels the recipient's federal ID, and has no payer's ID label.
    EXPECT_NE(window->findChild<QLabel*>(S("lbRecipientFederalId")), nullptr);
    EXPECT_EQ(window->findChild<QLabel*>(S("lbPayerFederalId")), nullptr);
    EXPECT_EQ(window->Panel(S("pnRecipientInformation"))->Caption(),
              S("RECIPIENT'S/LENDER'S name, street address, city, state, and ZIP code"));
    // The telephone label is hidden on this form.
    EXPECT_FALSE(window->Control(S("lbTelephone"))->isVisibleTo(window.get()));
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Name Control", "Natural Order", "Payer Name", "Taxpayer ID",
                           "Zip Code"}));
    const QStringList file = entry_test::MenuCaptions(*window, "muMainFile");
    EXPECT_TRUE(file.contains(S("Add An Additional Owner Ctrl+Ins")));
    EXPECT_TRUE(file.contains(S("Apportion... F7")));
}

TEST_F(T98WindowTest, ANewReturnStartsWithTheWholeYearAndCarriesTheTINType)
{
    Returns().Insert();
    EXPECT_EQ(Text("TINType"), S("SSN"));
    // A new return covers the whole year. It also starts at 100 percent maintenance, zero shares
    // and 365 days occupied.
    EXPECT_EQ(Returns().FieldByName(S("OwnedFrom")).AsDate(), QDate(2014, 1, 1));
    EXPECT_EQ(Returns().FieldByName(S("OwnedTo")).AsDate(), QDate(2014, 12, 31));
    EXPECT_EQ(Returns().FieldByName(S("MntPaidPct")).AsFloat(), 100);
    EXPECT_EQ(Returns().FieldByName(S("TotalShares")).AsFloat(), 0);
    EXPECT_EQ(Returns().FieldByName(S("DaysOccupied")).AsInteger(), 365);
    for (const char* amount : {"Interest", "PointsPaid", "Refund", "RETax", "Amortization", "CapitalReserve"})
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    EXPECT_TRUE(Flag("Summary"));
    EXPECT_TRUE(Flag("Mag"));
    Returns().Cancel();
    // Unlike on the 1098-T, the TIN type of the last return saved carries into the next.
    AddMortgage({{"TINType", S("EIN")}});
    Returns().Insert();
    EXPECT_EQ(Text("TINType"), S("EIN"));
    Returns().Cancel();
}

// The street goes with the address only for a cooperative, only when the address is carried.
TEST_F(T98WindowTest, TheStreetIsCarriedForACooperativeOnly)
{
    // The address is carried, but this client is no cooperative yet, so the city comes along and
    // the street does not.
    Main::RepeatCSZ = true;
    AddMortgage({{"Street", S("10 PARK AVE")}, {"City", S("RENO")}, {"State", S("NV")}, {"Zip", S("89501")}});
    Returns().Insert();
    EXPECT_EQ(Text("Street"), QString());
    EXPECT_EQ(Text("City"), S("RENO"));
    Returns().Cancel();

    // As a cooperative, the street comes along too, with the city and state.
    MakeCooperative();
    AddMortgage({{"TIN", S("987654321")}, {"Street", S("10 PARK AVE")}, {"City", S("RENO")}, {"State", S("NV")}});
    Returns().Insert();
    EXPECT_EQ(Text("Street"), S("10 PARK AVE"));
    EXPECT_EQ(Text("State"), S("NV"));
    Returns().Cancel();

    // With the setting off, neither the street nor the city carries, even for a cooperative.
    Main::RepeatCSZ = false;
    AddMortgage({{"TIN", S("876543219")}, {"Street", S("10 PARK AVE")}, {"City", S("RENO")}});
    Returns().Insert();
    EXPECT_EQ(Text("Street"), QString());
    EXPECT_EQ(Text("City"), QString());
    Returns().Cancel();
}

// The e-mail takes the tab only while a new return is added.
TEST_F(T98WindowTest, TheEmailIsATabStopOnlyWhileAdding)
{
    // The tab stop is read from the TabFocus bit. It must be on only during insert, and off again
    // after a cancel.
    const auto tabStop = [this] { return bool(window->Control(S("edEmail"))->focusPolicy() & Qt::TabFocus); };
    AddMortgage({});
    EXPECT_FALSE(tabStop());
    Returns().Edit();
    EXPECT_FALSE(tabStop());
    Returns().Cancel();
    Returns().Insert();
    EXPECT_TRUE(tabStop());
    Returns().Cancel();
    EXPECT_FALSE(tabStop());
}

// Whether the street goes into a new return is asked when that return
// starts, whatever the setting and the client were when the last was saved.
TEST_F(T98WindowTest, TheStreetIsCarriedAsTheSettingAndTheClientAreAtTheInsert)
{
    MakeCooperative();
    AddMortgage({{"Street", S("10 PARK AVE")}, {"City", S("RENO")}, {"State", S("NV")}});
    Main::RepeatCSZ = true;
    Returns().Insert();
    EXPECT_EQ(Text("Street"), S("10 PARK AVE"));
    EXPECT_EQ(Text("City"), S("RENO"));
    Returns().Cancel();
    AddMortgage({{"TIN", S("987654321")}, {"Street", S("12 PARK AVE")}, {"City", S("RENO")}, {"State", S("NV")}});

    // The cooperative gives up its shares: the street stays behind.
    ASSERT_TRUE(dm->Client.FindKey({entry_test::kClient}));
    dm->Client.Edit();
    // Zero total shares ends the cooperative. The next insert then leaves the street behind while
    // the city still carries.
    dm->Client.FieldByName(S("T98TotalShares")).SetAsFloat(0);
    dm->Client.Post();
    window->RefreshPayerPanel();
    Returns().Insert();
    EXPECT_EQ(Text("Street"), QString());
    EXPECT_EQ(Text("City"), S("RENO"));
    Returns().Cancel();
}

// A cooperative's period, shares and percentage are checked before the TIN.
TEST_F(T98WindowTest, ACooperativesPostIsCheckedInOrder)
{
    MakeCooperative();
    Returns().Insert();
    // The return starts with no start date, 1001 shares of the client's 1000 and 101 percent.
    Set({{"OwnedFrom", QVariant()}, {"TotalShares", 1001.0}, {"MntPaidPct", 101.0}, {"TINType", S("SSN")}});
    // Each refusal names the first thing wrong; the value after it mends it (or the period, not yet).
    ExpectPostChecksInOrder({
        {"OwnedTo", QDate(2015, 1, 1), "Period of occupancy is not acceptable"},
        {"OwnedFrom", QDate(2014, 7, 1), "Period of occupancy is not acceptable"},
        {"OwnedTo", QDate(2014, 6, 30), "Period of occupancy is not acceptable"},
        {"OwnedTo", QDate(2014, 12, 31), "Period of occupancy is not acceptable"},
        {"TotalShares", 1000.0, "Total shares is not acceptable"},
        {"MntPaidPct", QVariant(), "Percentage of maintenance paid is not acceptable"},
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input"},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input"},
        {"State", S("IL"), "Field \"State\" requires input"},
    });
    // An empty percentage counts as none, without a word.
    EXPECT_EQ(Returns().FieldByName(S("MntPaidPct")).AsFloat(), 0);
    // The post stores the days occupied: from the start of the seventh month to year end is
    // 31+31+30+31+30+31 = 184.
    EXPECT_EQ(Returns().FieldByName(S("DaysOccupied")).AsInteger(), 184);
}

// Without shares the client is no cooperative: its period is not checked.
TEST_F(T98WindowTest, APostOfAPlainLenderSkipsTheCooperativesChecks)
{
    Returns().Insert();
    Set(entry_test::GoodReturn());
    // The period, shares and percentage are all out of range, and still the return posts, because
    // a client without shares has no cooperative checks.
    Set({{"OwnedTo", QDate(2015, 3, 1)}, {"TotalShares", 5.0}, {"MntPaidPct", 300.0}});
    EXPECT_TRUE(TryPost());
    // The shares edit is enabled only while the client is a cooperative.
    EXPECT_FALSE(window->Control(S("edShares"))->isEnabled());
    MakeCooperative();
    EXPECT_TRUE(window->Control(S("edShares"))->isEnabled());
}

TEST_F(T98WindowTest, TheDescriptionLinesMipAndOwnershipAreCalculated)
{
    MakeCooperative(true);
    AddMortgage({{"Apartment", S("4C")}, {"TotalShares", 200.0}, {"MntPaidPct", 50.0}, {"Desc1", S("MIP 1,234.56")},
                 {"RETax", Cents(250000)}});
    EXPECT_EQ(Text("Ownership"), S("4C 010114-123114 100"));
    // MIP is parsed from the text of description 1: "MIP 1,234.56" gives 123456 cents.
    EXPECT_EQ(Amount("MIP"), Currency::FromCents(123456));
    EXPECT_EQ(Text("Description1"), S("MIP 1,234.56"));
    EXPECT_EQ(Text("Description2"), S("R/E TAXES $2,500.00"));
    EXPECT_EQ(Text("Description3"), S("4C 010114-123114 100"));
    EXPECT_EQ(Text("Description4"), QString());
}

TEST_F(T98WindowTest, ApportionDividesTheCooperativesAmountsAmongTheReturns)
{
    MakeCooperative();
    AddMortgage({{"TotalShares", 150.0}});
    // The second return holds 100 shares, 50 percent, and occupancy from mid-year, which is 184
    // days.
    AddMortgage({{"TIN", S("987654321")}, {"TotalShares", 100.0}, {"MntPaidPct", 50.0}, {"OwnedFrom", QDate(2014, 7, 1)}});
    AddMortgage({{"TIN", S("876543219")}, {"TotalShares", 100.0}, {"Void", true}});
    ASSERT_TRUE(T98().ApportionEnabled());
    // The two answers are queued in order: Yes to go ahead, then Ok to the completion message.
    prompter.Answer(ui::Yes, S("be apportioned among all shareholders in this cooperative."))
        .Answer(ui::Ok, S("Apportionment complete."));
    window->RunMenu(S("muMainFileApportion"));
    EXPECT_TRUE(prompter.AllAnswered());
    // 150 / 1000 of the year; 100 / 1000 x 184 / 365 x 50 %; the void return nothing.
    const std::vector<std::vector<int64_t>> expected = {{150000, 75000, 30000, 15000},
                                                        {25205, 12603, 5041, 2521},
                                                        {0, 0, 0, 0}};
    std::vector<std::vector<int64_t>> apportioned;
    // The rows are read back in table order, which matches the order of insertion here.
    for (Returns().First(); !Returns().Eof(); Returns().Next()) {
        std::vector<int64_t> row;
        for (const char* column : {"Interest", "RETax", "Amortization", "CapitalReserve"})
            row.push_back(Amount(column).RoundedCents());
        apportioned.push_back(row);
    }
    EXPECT_EQ(apportioned, expected);
    // A corrections client or a plain lender has no apportionment.
    SetClientFlag("CorrectedReturns", true);
    EXPECT_FALSE(T98().ApportionEnabled());
}

// A cooperative of 200 returns or more is told in the balloon that the
// apportionment runs; a smaller one is not.
TEST_F(T98WindowTest, ApportioningTwoHundredReturnsShowsTheBalloon)
{
    testsupport::RecordingDesktop desktop;
    MainServices::InstallDesktop(&desktop);
    // The guard uninstalls the stack-local desktop even when the test ends early.
    const auto restore = qScopeGuard([] { MainServices::InstallDesktop(nullptr); });
    MakeCooperative();
    const auto apportion = [this] {
        prompter.Answer(ui::Yes, S("be apportioned among all shareholders in this cooperative."))
            .Answer(ui::Ok, S("Apportionment complete."));
        window->RunMenu(S("muMainFileApportion"));
        EXPECT_TRUE(prompter.AllAnswered());
    };
    // The balloon text joins the apportioning hint and the window title.
    const QString balloon = S("Apportioning...|") + window->windowTitle();
    // At 199 returns no balloon shows; the 200th return brings it.
    for (int k = 0; k < 199; ++k)
        AddMortgage({{"TIN", QString::number(100000000 + k)}, {"TotalShares", 5.0}});
    apportion();
    EXPECT_FALSE(desktop.log.contains(balloon)) << "199 returns";
    AddMortgage({{"TIN", S("100000199")}, {"TotalShares", 5.0}});
    apportion();
    EXPECT_TRUE(desktop.log.contains(balloon)) << "200 returns";
    Returns().First();
    // Five shares of 1000 take 1,000,000 × 5/1000 = 5000 cents of the interest.
    EXPECT_EQ(Amount("Interest").RoundedCents(), 5000);
}

// Apportion asks for a cooperative of this tax year that is no corrections
// client; both own items for a modifiable table browsing its returns.
TEST_F(T98WindowTest, TheOwnFileItemsFollowTheirRules)
{
    // Emitting aboutToShow on the File menu refreshes the items' enabled state before it is read.
    const auto enabled = [this](const char* item) {
        for (QMenu* menu : window->Menus())
            if (menu->objectName() == QLatin1String("muMainFile"))
                emit menu->aboutToShow();
        return window->MenuAction(QLatin1String(item))->isEnabled();
    };
    EXPECT_EQ(window->MenuAction(S("muMainFileShareApartment"))->toolTip(),
              S("Add an additional owner to the selected apartment"));
    EXPECT_FALSE(enabled("muMainFileShareApartment")) << "no returns";
    AddMortgage({});
    EXPECT_TRUE(enabled("muMainFileShareApartment"));
    EXPECT_FALSE(enabled("muMainFileApportion")) << "no cooperative";
    MakeCooperative();
    EXPECT_TRUE(enabled("muMainFileApportion"));
    Returns().Edit();
    EXPECT_FALSE(enabled("muMainFileShareApartment")) << "editing";
    EXPECT_FALSE(enabled("muMainFileApportion")) << "editing";
    Returns().Cancel();
    ASSERT_TRUE(dm->Client.FindKey({entry_test::kClient}));
    dm->Client.Edit();
    // A prior tax year turns apportionment off but leaves adding an owner on.
    dm->Client.FieldByName(S("TaxYear")).SetAsString(S("2013"));
    dm->Client.Post();
    window->RefreshPayerPanel();
    EXPECT_FALSE(enabled("muMainFileApportion")) << "a prior year";
    EXPECT_TRUE(enabled("muMainFileShareApartment"));
    // A locked form turns adding an owner off.
    SetFormLocked(true);
    EXPECT_FALSE(enabled("muMainFileShareApartment")) << "locked";
}

TEST_F(T98WindowTest, AnAdditionalOwnerStartsFromTheSelectedApartment)
{
    MakeCooperative();
    const QString caption = S("Unable to add an additional owner...");
    // Each refusal comes in turn: no 1098s, no shares, a void return and not browsing. All answer
    // with Ok and leave the table unchanged.
    prompter.Answer(ui::Ok, S("There are no 1098s recorded."));
    T98().sbNewOwnerClick();
    AddMortgage({{"Apartment", S("4C")}, {"TotalShares", 0.0}});
    prompter.Answer(ui::Ok, S("No shares have been allocated to the selected 1098."));
    T98().sbNewOwnerClick();
    AddMortgage({{"TIN", S("987654321")}, {"Apartment", S("4C")}, {"TotalShares", 50.0}, {"Void", true}});
    prompter.Answer(ui::Ok, S("The selected 1098 has been marked VOID!"));
    T98().sbNewOwnerClick();
    AddMortgage({{"TIN", S("876543219")}, {"Apartment", S("7A")}, {"TotalShares", 120.0}, {"MntPaidPct", 40.0},
                 {"OwnedFrom", QDate(2014, 3, 1)}, {"Desc1", S("MIP 10.00")}, {"Street", S("9 ELM ST")}});
    Returns().Edit();
    prompter.Answer(ui::Ok, S("You must be in \"Browse\" mode!"));
    T98().sbNewOwnerClick();
    Returns().Cancel();
    EXPECT_TRUE(prompter.AllAnswered());

    // The new owner copies the selected return's apartment, street, shares, percentage, start date
    // and description. The TIN, name and amounts stay empty.
    T98().sbNewOwnerClick();
    ASSERT_EQ(Returns().State(), db::dsInsert);
    EXPECT_EQ(Text("Apartment"), S("7A"));
    EXPECT_EQ(Text("Street"), S("9 ELM ST"));
    EXPECT_EQ(Returns().FieldByName(S("TotalShares")).AsFloat(), 120);
    EXPECT_EQ(Returns().FieldByName(S("MntPaidPct")).AsFloat(), 40);
    EXPECT_EQ(Returns().FieldByName(S("OwnedFrom")).AsDate(), QDate(2014, 3, 1));
    EXPECT_EQ(Text("Desc1"), S("MIP 10.00"));
    EXPECT_EQ(Text("TIN"), QString());
    EXPECT_EQ(Text("Name1"), QString());
    EXPECT_EQ(Amount("Interest"), Currency());
    // Save posts the owner and starts no further return.
    Set({{"TIN", S("765432198")}, {"Name1", S("SECOND OWNER")}});
    window->muMainFileSaveChangesClick();
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    // Three returns were added earlier; the new owner makes four.
    EXPECT_EQ(Returns().RecordCount(), 4);
    (void)caption;
}

TEST_F(T98WindowTest, TotalsSumTheBoxesAndTheEffectiveShares)
{
    MakeCooperative();
    // The third return is void, so only two returns count.
    AddMortgage({{"TIN", S("100000001")}, {"TotalShares", 150.0}, {"Interest", Cents(100000)}, {"PointsPaid", Cents(5000)}});
    AddMortgage({{"TIN", S("100000002")}, {"TotalShares", 100.0}, {"MntPaidPct", 50.0},
                 {"OwnedFrom", QDate(2014, 7, 1)}, {"Interest", Cents(20000)}, {"Refund", Cents(700)}});
    AddMortgage({{"TIN", S("100000003")}, {"TotalShares", 300.0}, {"Interest", Cents(90000)}, {"Void", true}});
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 2);
    // The 1096 reports boxes 1 and 2.
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(125000));

    // The boxes show the sums, and the shares box the effective shares: 150 + 25.21.
    EXPECT_DOUBLE_EQ(T98RecordRules::EffectiveSharesTotal(Returns(), false), 175.21);
    // The effective shares are 150 for a full year, plus 100 × 184/365 × 50% ≈ 25.21. Taking the
    // first return out of the summary leaves 25.21 when only summarized returns are asked for.
    Returns().First();
    Returns().Edit();
    Set({{"Summary", false}});
    Returns().Post();
    EXPECT_DOUBLE_EQ(T98RecordRules::EffectiveSharesTotal(Returns(), true), 25.21);
}

TEST_F(T98WindowTest, VerifyNotesNegativeAmountsInTheTablesOrder)
{
    // The negative-field lines follow the table's column order, so Interest comes before
    // CapitalReserve.
    AddMortgage({{"Interest", Cents(-100)}, {"CapitalReserve", Cents(-1)}});
    AddMortgage({{"TIN", S("987654321")}, {"Account", QString()}});
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 1: Field \"Interest\" must not be negative",
                                          "ID # 1: Field \"CapitalReserve\" must not be negative",
                                          "ID # 2: IRS may require an account number (see the 'Tools' menu)", "",
                                          "End of 1098 - ACME01 Warning Log"}));
}

// The apartment's button works while browsing a table the window may change;
// the cooperative's strip shows the client's totals and opens its 1098 setup.
// A client that does not report apartments shows the apartment's box and
// its edit in silver, the edit's hint saying why; one that does, in white.
TEST_F(T98WindowTest, ASuppressedApartmentTurnsItsBoxAndEditSilver)
{
    TTaxPanel* box = window->Panel(S("pnApartment"));
    QWidget* edit = window->Control(S("edApartment"));
    ASSERT_TRUE(box && edit);
    for (const bool suppressed : {true, false}) {
        SCOPED_TRACE(suppressed);
        ASSERT_TRUE(dm->Client.FindKey({entry_test::kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(S("T98SuppressApartment")).SetAsBoolean(suppressed);
        dm->Client.Post();
        window->RefreshPayerPanel();
        // A suppressed apartment turns the box and both palette roles of the edit to silver (192,
        // 192, 192). The hint gives the reason; otherwise everything is white and there is no
        // hint.
        const QColor color = suppressed ? QColor(192, 192, 192) : QColor(Qt::white);
        EXPECT_EQ(box->Color(), color);
        EXPECT_EQ(edit->palette().color(QPalette::Base), color);
        EXPECT_EQ(edit->palette().color(QPalette::Window), color);
        EXPECT_EQ(edit->toolTip(), suppressed ? S("Apartment will not be printed or reported|") : QString());
    }
}

TEST_F(T98WindowTest, TheAddOwnerButtonAndTheCooperativesStrip)
{
    MakeCooperative();
    AddMortgage({{"TotalShares", 10.0}});
    QWidget* button = window->Control(S("sbNewOwner"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    Returns().Edit();
    // The add-owner button works only while browsing.
    EXPECT_FALSE(button->isEnabled());
    Returns().Cancel();
    EXPECT_TRUE(button->isEnabled());
    SetFormLocked(true);
    // Refreshing the form applies the lock, which hides the button and disables it.
    window->txForm().Refresh();
    EXPECT_FALSE(button->isVisibleTo(window.get()));
    EXPECT_FALSE(button->isEnabled());

    // The strip shows the client's total shares.
    EXPECT_EQ(qobject_cast<QLabel*>(window->Control(S("lbCoopShares")))->text(), S("1000"));
    // A click on the cooperative's strip opens the client's 1098 setup page.
    const auto& clicks = window->Desc().clientClicks;
    EXPECT_TRUE(std::any_of(clicks.begin(), clicks.end(), [](const entry::ClientClick& click) {
        return click.control == QLatin1String("pnCoopInformation") && click.page == entry::ClientPage::Setup1098;
    }));
}

// Filtering offers the stored amounts, sorted; the calculated premium is none of them.
TEST_F(T98WindowTest, FilteringOffersTheStoredAmounts)
{
    AddMortgage({{"Desc1", S("MIP 5.00")}});
    QStringList offered;
    // The runner catches the filter dialog, reads its field list and rejects it, so no filter is
    // applied.
    runner.Then(S("fmFilterDialog"), [&offered](QDialog* d) {
        auto* dialog = static_cast<TfmFilterDialog*>(d);
        for (int i = 0; i < dialog->lbFields->count(); ++i)
            offered << dialog->lbFields->item(i)->text();
        return int(QDialog::Rejected);
    });
    window->muMainToolsFilterRecordsClick();
    EXPECT_TRUE(runner.AllRun());
    // Sorted as the operator reads them.
    EXPECT_EQ(offered, QStringList({"Amortization", "CapitalReserve", "Interest", "PointsPaid", "Refund", "RETax"}));
}

TEST_F(T98WindowTest, PictureOfTheWindow)
{
    // The picture is only taken when the variable names a folder; otherwise the test is skipped.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    MakeCooperative(true);
    AddMortgage({{"Apartment", S("4C")}, {"TotalShares", 200.0}, {"MntPaidPct", 50.0}, {"Desc1", S("MIP 1,234.56")},
                 {"RETax", Cents(250000)}, {"PointsPaid", Cents(12000)}});
    Show();
    Focus("edInterest");
    EXPECT_TRUE(window->grab().save(folder + S("/f1098-1098.png")));
}

}  // namespace
}  // namespace t98_window_test
