// The rules of the returns table through the real data module: new-return
// defaults, audit stamps, the checks before a post, the calculated columns,
// cancelling, and the order read from the settings.
#include "EntryFixture.h"

#include "foundation/BulkJob.h"
#include "foundation/Vexa.h"
#include "platform/rtl/DateFormat.h"
#include "platform/settings/Registry.h"

#include <deque>

namespace entry_test {
namespace {

// Each test below builds an entry window through the fixture's Open over the client's returns
// table, drives that table with Insert, Set and Post, and reads the result back from fields, from
// the window or by counting rows in the database. Message boxes are answered by the scripted
// prompter, and every answer must be queued before the call that shows the box. TryPost turns the
// silent abort that ends a refused post into false, so a test can go on with the return still in
// insert or edit state. Globals on Main and the window's busy flags are switched inside a test to
// pick each branch.
class EntryDataTest : public EntryTest {};

TEST_F(EntryDataTest, NewReturnStartsWithItsDefaults)
{
    Open();
    Returns().Insert();
    db::Table& r = Returns();
    EXPECT_EQ(r.FieldByName(QStringLiteral("Id")).AsString(), kClient);
    // Only the range is checked because the id comes from the services' random draw; the next test
    // forces the draws to pin the exact value.
    const qint64 bulkId = r.FieldByName(QStringLiteral("BulkTinId")).AsInteger();
    EXPECT_GE(bulkId, 1);
    EXPECT_LE(bulkId, 9999999);
    // The guid is kept as 32 upper-case hex digits with no braces or hyphens, so any other form
    // fails the anchored match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$"))
                    .match(r.FieldByName(QStringLiteral("RGuid")).AsString())
                    .hasMatch());
    for (const char* flag : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign", "SecondTINNotice",
                             "DirectSalesIndicator"})
        EXPECT_FALSE(r.FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    // Summary and Mag are the two flags that start true, unlike the seven checked false above.
    EXPECT_TRUE(r.FieldByName(QStringLiteral("Summary")).AsBoolean());
    EXPECT_TRUE(r.FieldByName(QStringLiteral("Mag")).AsBoolean());
    EXPECT_EQ(r.FieldByName(QStringLiteral("TINType")).AsString(), QStringLiteral("SSN"));
    for (const char* box : {"Rents", "Royalties", "Federal", "Box15b", "State1Income", "State2IncomeTax"}) {
        // Money boxes start at a zero currency, not null, so totals over a new return never meet a
        // null.
        EXPECT_FALSE(r.FieldByName(QLatin1String(box)).IsNull()) << box;
        EXPECT_EQ(r.FieldByName(QLatin1String(box)).AsCurrency(), Currency()) << box;
    }
    EXPECT_TRUE(r.FieldByName(QStringLiteral("State1")).AsString().isEmpty());
    // Unset dates hold rtl::ZeroDate rather than null.
    EXPECT_EQ(r.FieldByName(QStringLiteral("B1Date")).AsDate(), rtl::ZeroDate());
    EXPECT_EQ(r.FieldByName(QStringLiteral("B2Date")).AsDate(), rtl::ZeroDate());
    // Until the first post the record number reads "New..."; cancelling the only row leaves an
    // empty table, and the text goes back to "File is empty".
    EXPECT_EQ(window->RecordNumberText(), QStringLiteral("New..."));
    r.Cancel();
    EXPECT_EQ(window->RecordNumberText(), QStringLiteral("File is empty"));
}

TEST_F(EntryDataTest, NewReturnCarriesTheLastAddressAndTINType)
{
    Open();
    // The five columns are joined with '|' so one comparison checks them all: "||||EIN" means only
    // TINType was carried into the new return.
    auto address = [this] {
        QStringList parts;
        for (const char* c : {"City", "State", "Zip", "Street3", "TINType"})
            parts << Returns().FieldByName(QLatin1String(c)).AsString();
        return parts.join(QLatin1Char('|'));
    };
    auto eins = GoodReturn();
    // TINType is the first pair GoodReturn gives, so this swaps SSN for EIN.
    eins[0].second = QStringLiteral("EIN");
    AddReturn(eins);
    Returns().Insert();
    EXPECT_EQ(address(), QStringLiteral("||||EIN"));  // the address only with RepeatCSZ
    Returns().Cancel();

    // SetUp clears RepeatCSZ, so turning it on here does not reach other tests.
    Main::RepeatCSZ = true;
    Returns().Insert();
    EXPECT_EQ(address(), QStringLiteral("CHICAGO|IL|60601||EIN"));
    // A foreign return with its city and state emptied and its place in Street3.
    Set({{"TIN", QStringLiteral("222222222")}, {"Name1", QStringLiteral("ABROAD")}, {"Street", QStringLiteral("1 RUE")},
         {"Foreign", true}, {"City", QString()}, {"State", QString()}, {"Street3", QStringLiteral("PARIS FRANCE")}});
    Returns().Post();
    Returns().Insert();
    // The window still offers the city, state and zip it already knew, while Street3 comes from
    // the foreign return just posted.
    EXPECT_EQ(address(), QStringLiteral("CHICAGO|IL|60601|PARIS FRANCE|EIN"));
    Returns().Cancel();

    // A window opened on a table with returns starts from the last one
    // entered: here a foreign one, so no domestic city is known yet.
    window.reset();
    Open();
    Returns().Insert();
    EXPECT_EQ(address(), QStringLiteral("|||PARIS FRANCE|EIN"));
    Returns().Cancel();
}

// Numbers drawn from a list, then the fixed services' own.
class DrawnServices : public sys::FixedServices {
public:
    // Values handed out front first, one per RandomInt call, until the list runs out.
    std::deque<int64_t> draws;
    // While draws remain, low and high are ignored, so a test can force any value, even one the
    // range would never give.
    int64_t RandomInt(int64_t low, int64_t high) override
    {
        if (draws.empty())
            return FixedServices::RandomInt(low, high);
        const int64_t n = draws.front();
        draws.pop_front();
        return n;
    }
};

TEST_F(EntryDataTest, TINMatchingNumberIsDrawnAgainWhenTheTableHoldsIt)
{
    DrawnServices drawn;
    sys::ScopedServices scoped(&drawn);
    Open();
    // The first return takes 4242.
    drawn.draws = {4242};
    AddReturn(GoodReturn(QStringLiteral("111111111")));
    // Two draws of 4242 clash with the stored return, so the third, 77, is kept; the empty list
    // below shows exactly three draws were used.
    drawn.draws = {4242, 4242, 77};
    AddReturn(GoodReturn(QStringLiteral("222222222")));
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("BulkTinId")).AsInteger(), 77);
    EXPECT_TRUE(drawn.draws.empty());
    // Two distinct ids across two rows: no return was left sharing 4242.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT \"BulkTinId\") FROM \"%1\"").arg(kTable)), 2);
}

TEST_F(EntryDataTest, PostStampsTheAuditColumnsUnlessABulkUpdateRuns)
{
    Open();
    AddReturn(GoodReturn());
    db::Table& r = Returns();
    // The fake clock's value at the first post, which both CreateDate and UpdateDate took.
    const QDateTime created = services.now;
    EXPECT_EQ(r.FieldByName(QStringLiteral("CreateDate")).AsDateTime(), created);
    EXPECT_EQ(r.FieldByName(QStringLiteral("CreateUser")).AsString(), QStringLiteral("TESTER"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("CreateDay")).AsDate(), created.date());
    EXPECT_EQ(r.FieldByName(QStringLiteral("UpdateDate")).AsDateTime(), created);

    services.now = created.addDays(3);
    // The stored user name is trimmed and cut to 15 characters: "A VERY LONG USE" is A, blank,
    // VERY, blank, LONG, blank, USE, which is 1+1+4+1+4+1+3 = 15.
    services.userName = QStringLiteral("  A VERY LONG USER NAME INDEED  ");
    r.Edit();
    Set({{"Rents", 10}});
    r.Post();
    // An edit leaves the create stamp as it was and moves only the update stamp.
    EXPECT_EQ(r.FieldByName(QStringLiteral("CreateDate")).AsDateTime(), created);
    EXPECT_EQ(r.FieldByName(QStringLiteral("UpdateDate")).AsDateTime(), services.now);
    EXPECT_EQ(r.FieldByName(QStringLiteral("UpdateDay")).AsDate(), services.now.date());
    EXPECT_EQ(r.FieldByName(QStringLiteral("UpdateUser")).AsString(), QStringLiteral("A VERY LONG USE"));

    // An import stamps but checks nothing; a bulk update does neither.
    window->ImportBusy = true;
    services.now = created.addDays(5);
    r.Insert();
    // The insert has no TIN, name or address yet it posts, because the checks are skipped while
    // ImportBusy is set.
    EXPECT_TRUE(TryPost());
    EXPECT_EQ(r.FieldByName(QStringLiteral("CreateDate")).AsDateTime(), services.now);
    window->ImportBusy = false;
    window->BulkUpdateBusy = true;
    // The update stamp as it stood before the bulk update, to show it is not touched.
    const QDateTime before = r.FieldByName(QStringLiteral("UpdateDate")).AsDateTime();
    services.now = created.addDays(9);
    r.Edit();
    Set({{"Rents", 20}});
    EXPECT_TRUE(TryPost());
    EXPECT_EQ(r.FieldByName(QStringLiteral("UpdateDate")).AsDateTime(), before);
    window->BulkUpdateBusy = false;

    // While a modal tool holds the table no return is begun.
    window->ToolbarFrozen = true;
    // With the toolbar frozen, Insert ends in a silent abort and the table stays browsing; no box
    // is shown, as the empty prompt list proves.
    EXPECT_THROW(r.Insert(), rtl::EAbort);
    EXPECT_EQ(r.State(), db::dsBrowse);
    window->ToolbarFrozen = false;
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(EntryDataTest, ChecksBeforeAPost)
{
    // One check before a post: the client's correction flag, the changes made over a good return,
    // and the box that must appear.
    struct Case {
        const char* what;
        bool corrections;
        std::vector<std::pair<const char*, QVariant>> changes;  // applied over a good return
        QString message;  // empty: the post goes through
        QString caption;
    };
    const QString tinError = QStringLiteral("Taxpayer ID Error!");
    // Case by case, a name of blanks counts as missing, a foreign return needs no state, a G
    // correction needs no name, street or state, a C correction still needs its TIN, and a
    // correction with neither G nor C is refused.
    const Case cases[] = {
        {"a good return", false, {}, {}, {}},
        {"no TIN with type SSN", false, {{"TIN", QString()}},
         QStringLiteral("If the taxpayer id is not available, select a TIN Type of N/A."), tinError},
        {"a TIN with type N/A", false, {{"TINType", QStringLiteral("N/A")}},
         QStringLiteral("A TIN Type of SSN or EIN is required when the taxpayer id is known."), tinError},
        {"no TIN with type N/A", false, {{"TINType", QStringLiteral("N/A")}, {"TIN", QString()}}, {}, {}},
        {"no name", false, {{"Name1", QStringLiteral("  ")}}, QStringLiteral("Field \"Name Line 1\" requires input."), {}},
        {"no street", false, {{"Street", QString()}}, QStringLiteral("Field \"Street Address\" requires input."), {}},
        {"no state", false, {{"State", QString()}}, QStringLiteral("Field \"State\" requires input."), {}},
        {"a foreign return without state", false, {{"Foreign", true}, {"State", QString()}}, {}, {}},
        {"a correction without its type", true, {}, QStringLiteral("You must specify either a type \"G\" or type \"C\" correction."), {}},
        {"a CORR (G) return without name, street or state", true,
         {{"CorrectedG", true}, {"Name1", QString()}, {"Street", QString()}, {"State", QString()}}, {}, {}},
        {"a CORR (C) return without a TIN", true, {{"CorrectedC", true}, {"TIN", QString()}},
         QStringLiteral("If the taxpayer id is not available, select a TIN Type of N/A."), tinError},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The client flag is set for every case, so a case that turns it on cannot leak into the
        // next one.
        SetClientFlag("CorrectedReturns", c.corrections);
        // Emptied so the size check below sees only this case's box.
        prompter.shown.clear();
        Returns().Insert();
        Set(GoodReturn());
        Set(c.changes);
        // Queued before the post: the box is answered with Ok and the post is then abandoned.
        if (!c.message.isEmpty())
            prompter.Answer(ui::Ok, c.message);
        const bool posted = TryPost();
        // A case posts exactly when it expects no message.
        EXPECT_EQ(posted, c.message.isEmpty());
        if (!c.message.isEmpty()) {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, c.message);
            if (!c.caption.isEmpty())
                EXPECT_EQ(prompter.shown[0].caption, c.caption);
            EXPECT_EQ(Returns().State(), db::dsInsert);  // nothing lost: still being added
            // Dropped so that the next case begins from browsing.
            Returns().Cancel();
        }
    }
    // Turned off again before the delivery point check, which uses a plain return.
    SetClientFlag("CorrectedReturns", false);

    // A delivery point of one digit gets its leading zero.
    Returns().Insert();
    Set(GoodReturn());
    Set({{"DeliveryPoint", QStringLiteral("7")}});
    Returns().Post();
    // For example, "7" is stored as "07".
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("DeliveryPoint")).AsString(), QStringLiteral("07"));
}

// A form with a rule of its own between two boxes.
class RoyaltiesWindow : public TEntryWindow {
public:
    using TEntryWindow::TEntryWindow;

protected:
    // The form's own check, run after the shared ones; Vexa::RaiseError ends the post with the
    // message shown in a box.
    void ValidateBoxes() override
    {
        db::Table& r = txForm();
        // The comparison is strict: Royalties of 100 against Rents of 100 passes, while 100.01
        // fails.
        if (r.FieldByName(QStringLiteral("Royalties")).AsCurrency() > r.FieldByName(QStringLiteral("Rents")).AsCurrency())
            Vexa::RaiseError(QStringLiteral("Royalties must not exceed rents"));
    }
};

TEST_F(EntryDataTest, TheFormsOwnChecksRunWithTheShared)
{
    // Built directly rather than through Open so that the subclass's check is the one in force.
    window = std::make_unique<RoyaltiesWindow>(TestDesc());
    Returns().Insert();
    Set(GoodReturn());
    Set({{"Rents", 100}, {"Royalties", 100}});
    EXPECT_TRUE(TryPost());
    Returns().Edit();
    Set({{"Royalties", QStringLiteral("100.01")}});
    // The box shows the raised text with a full stop added after "rents".
    prompter.Answer(ui::Ok, QStringLiteral("Royalties must not exceed rents."));
    EXPECT_FALSE(TryPost());
    // The refused edit is still open, so nothing typed is lost.
    EXPECT_EQ(Returns().State(), db::dsEdit);
    // Nor during an import.
    window->ImportBusy = true;
    // Royalties is still 100.01, yet the post goes through: an import skips the form's check as
    // well.
    EXPECT_TRUE(TryPost());
}

TEST_F(EntryDataTest, ChangedTINOrNameVoidsTheTINMatchingResult)
{
    Open();
    AddReturn(GoodReturn());
    auto result = [this] { return Returns().FieldByName(QStringLiteral("BulkTinResult")).AsString(); };
    // The result of a TIN-matching run, as the response import leaves it.
    Returns().Edit();
    // A value set directly on the column, as the response import leaves it.
    Set({{"BulkTinResult", QStringLiteral("1")}});
    Returns().Post();
    EXPECT_EQ(result(), QStringLiteral("1"));

    Returns().Edit();
    Set({{"Rents", 50}});
    Returns().Post();
    // A change to a money box keeps the matching result.
    EXPECT_EQ(result(), QStringLiteral("1"));
    for (const auto& change : std::vector<std::pair<const char*, QVariant>>{
             {"TIN", QStringLiteral("999999998")}, {"TINType", QStringLiteral("EIN")}, {"Name1", QStringLiteral("J SMITH")}}) {
        SCOPED_TRACE(change.first);
        Returns().Edit();
        // Set again each time because the previous change cleared it.
        Set({{"BulkTinResult", QStringLiteral("1")}});
        Returns().Post();
        Returns().Edit();
        Set({change});
        Returns().Post();
        // A change to TIN, TINType or Name1 each empties the result.
        EXPECT_EQ(result(), QString());
    }
}

TEST_F(EntryDataTest, DuplicateTINAsksOnlyForANewReturn)
{
    // SetUp turns the alert off; it is needed on for the question to appear.
    Main::DupTINAlert = true;
    Open();
    AddReturn(GoodReturn());
    const QString question = QStringLiteral("Taxpayer ID \"123456789\" is already on file!\r\n\r\nOkay to post?");

    // No: still being added, nothing written.
    Returns().Insert();
    Set(GoodReturn());
    // Answers are consumed in order: No to the question, then Ok to the follow-up box.
    prompter.Answer(ui::No, question)
        .Answer(ui::Ok, QStringLiteral("Correct the taxpayer id or cancel your changes by depressing the ESC key"));
    EXPECT_FALSE(TryPost());
    EXPECT_EQ(Returns().State(), db::dsInsert);
    // Abort: the new return is dropped.
    window->PostBusy = true;
    prompter.Answer(ui::Abort, question).Answer(ui::Ok, QStringLiteral("Insert aborted at the user's request"));
    EXPECT_FALSE(TryPost());
    // Abort cancels the insert outright and the table goes back to browsing.
    EXPECT_EQ(Returns().State(), db::dsBrowse);
    EXPECT_FALSE(window->PostBusy);
    // Yes: posted.
    Returns().Insert();
    Set(GoodReturn());
    prompter.Answer(ui::Yes, question);
    EXPECT_TRUE(TryPost());
    // With Yes, both returns now carry the same TIN.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"TIN\" = '123456789'").arg(kTable)), 2);

    // Editing a return, or adding a CORR (C) return, never asks.
    Returns().Edit();
    Set({{"Rents", 5}});
    EXPECT_TRUE(TryPost());
    // The client must allow corrections for CorrectedC to be posted.
    SetClientFlag("CorrectedReturns", true);
    Returns().Insert();
    Set(GoodReturn());
    Set({{"CorrectedC", true}});
    EXPECT_TRUE(TryPost());
}

TEST_F(EntryDataTest, CalculatedColumns)
{
    // A payer state id for IL only; WI has no row, so its number stays empty.
    dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")}, {"StateID", QStringLiteral("IL-0042")}});
    dm->FilterCsidByClient(kClient);
    Open();
    auto values = GoodReturn();
    values.push_back({"ZipExt", QStringLiteral("1234")});
    // Lower-case "il" still finds the IL row, as PayerState1Number shows.
    values.push_back({"State1", QStringLiteral("il")});
    values.push_back({"State2", QStringLiteral("WI")});
    values.push_back({"CorrectedG", true});
    AddReturn(values);
    db::Table& r = Returns();
    // An SSN is shown in 3-2-4 form: 123456789 becomes 123-45-6789.
    EXPECT_EQ(r.FieldByName(QStringLiteral("TaxpayerID")).AsString(), QStringLiteral("123-45-6789"));
    // ZipCode joins Zip and ZipExt with nothing between: 60601 + 1234.
    EXPECT_EQ(r.FieldByName(QStringLiteral("ZipCode")).AsString(), QStringLiteral("606011234"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("PayerState1Number")).AsString(), QStringLiteral("IL-0042"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("PayerState2Number")).AsString(), QString());
    EXPECT_EQ(r.FieldByName(QStringLiteral("EDelivers")).AsString(), QString());
    // The global follows the current row's CorrectedG once its columns are worked out.
    EXPECT_TRUE(Main::CurrentReturnCorrectedG);

    window->TruncateMailTINs = true;
    // Refresh works the columns out again, now masked; the expected text comes from
    // FormatTINMasked itself rather than a literal.
    r.Refresh();
    EXPECT_EQ(r.FieldByName(QStringLiteral("TaxpayerID")).AsString(),
              Vexa::FormatTINMasked(QStringLiteral("SSN"), QStringLiteral("123456789"), false));
}

// A bulk job's walk looks each payer state id up once for its run; the next
// run, and the window outside any run, see an id changed meanwhile.
TEST_F(EntryDataTest, StateIdsChangedBetweenRunsAreLookedUpAgain)
{
    dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")}, {"StateID", QStringLiteral("IL-0042")}});
    dm->FilterCsidByClient(kClient);
    Open();
    auto values = GoodReturn();
    values.push_back({"State1", QStringLiteral("IL")});
    AddReturn(values);
    db::Table& r = Returns();
    // Refresh first so that PayerState1Number is worked out again on each call.
    const auto stateId = [&r] {
        r.Refresh();
        return r.FieldByName(QStringLiteral("PayerState1Number")).AsString();
    };
    // Changes the client's IL id in the state id table itself, outside the returns table.
    const auto changeId = [this](const char* id) {
        ASSERT_TRUE(dm->Csid.Locate(QStringLiteral("ClientID;State"), {kClient, QStringLiteral("IL")}));
        dm->Csid.Edit();
        dm->Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        dm->Csid.Post();
    };
    {
        // The outer run and the nested inner one both give IL-0042.
        BulkJob run;
        EXPECT_EQ(stateId(), QStringLiteral("IL-0042"));
        {
            BulkJob inner;
            EXPECT_EQ(stateId(), QStringLiteral("IL-0042"));
        }
        // Changed inside the run; the next run sees the change.
        changeId("IL-0077");
    }
    {
        BulkJob next;
        EXPECT_EQ(stateId(), QStringLiteral("IL-0077"));
    }
    changeId("IL-0099");
    // Outside any run, a change shows at once.
    EXPECT_EQ(stateId(), QStringLiteral("IL-0099"));
    {
        BulkJob last;
        EXPECT_EQ(stateId(), QStringLiteral("IL-0099"));
    }
}

TEST_F(EntryDataTest, CancelAsksOnlyWhenSomethingWasTyped)
{
    Open();
    AddReturn(GoodReturn());
    Returns().Insert();
    window->CancelEdits();  // nothing typed in the TIN: no question
    EXPECT_EQ(Returns().State(), db::dsBrowse);

    const QString question = QStringLiteral("Changes have been made!\r\nOkay to cancel?");
    Returns().Insert();
    // Typing a TIN counts as a change, so cancelling now asks first.
    Set({{"TIN", QStringLiteral("555555555")}});
    // No keeps the new return open.
    prompter.Answer(ui::No, question);
    window->CancelEdits();
    EXPECT_EQ(Returns().State(), db::dsInsert);
    prompter.Answer(ui::Yes, question);
    window->CancelEdits();
    EXPECT_EQ(Returns().State(), db::dsBrowse);

    Returns().Edit();
    Set({{"Name1", QStringLiteral("NOT KEPT")}});
    prompter.Answer(ui::Yes, question);
    window->CancelEdits();
    // Yes on an edit puts back the stored name.
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("JOHN SMITH"));
}

TEST_F(EntryDataTest, OrderComesFromTheSettingsOnlyWhenTheTableHasThatIndex)
{
    // The settings key the window reads at opening and writes at closing, under the form's
    // section.
    const settings::AppKey key;
    const QString section = QStringLiteral("Forms\\RE2014");
    struct Case {
        QString stored, locateStored;
        QString index, locate;
    };
    // Stored names in lower case come back in upper case; an empty setting gives IX_DEFAULT; a
    // name the table has no index for also gives IX_DEFAULT, and the locate order then stays
    // empty.
    const Case cases[] = {
        {QStringLiteral("ix_name1"), QStringLiteral("ix_tin"), QStringLiteral("IX_NAME1"), QStringLiteral("IX_TIN")},
        {QString(), QString(), QStringLiteral("IX_DEFAULT"), QString()},
        {QStringLiteral("IX_NOSUCH"), QStringLiteral("IX_ZIP\" OR 1=1 --"), QStringLiteral("IX_DEFAULT"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Written before Open because the order is read as the window opens.
        key.WriteString(section, QStringLiteral("TqlMISC"), c.stored);
        key.WriteString(section, QStringLiteral("TqlMISCLocate"), c.locateStored);
        Open();
        EXPECT_EQ(Returns().IndexName(), c.index);
        EXPECT_EQ(window->LocateIndexName, c.locate);
        // Closed so that the next Open reads the settings afresh.
        window.reset();
    }
    // Closing keeps the order chosen last.
    Open();
    Returns().SetIndexName(QStringLiteral("IX_ZIP"));
    window->SetLocateIndexName(QStringLiteral("IX_ACCOUNT"));
    // Destroying the window writes both chosen orders back to the settings.
    window.reset();
    EXPECT_EQ(key.ReadString(section, QStringLiteral("TqlMISC")), QStringLiteral("IX_ZIP"));
    EXPECT_EQ(key.ReadString(section, QStringLiteral("TqlMISCLocate")), QStringLiteral("IX_ACCOUNT"));
}

TEST_F(EntryDataTest, RecordNumberAndStateIcon)
{
    Open();
    EXPECT_EQ(window->RecordNumberText(), QStringLiteral("File is empty"));
    // The same table state gives different numbers when the totals row is in use or the form is
    // protected; the test pins each combination.
    EXPECT_EQ(window->StateIconNumber(), 14);
    AddReturn(GoodReturn());
    EXPECT_EQ(window->RecordNumberText(),
              QStringLiteral("ID # %1").arg(Returns().FieldByName(QStringLiteral("Counter")).AsInteger()));
    Returns().Edit();
    EXPECT_EQ(window->StateIconNumber(), 16);
    Returns().Cancel();
    Returns().Insert();
    EXPECT_EQ(window->StateIconNumber(), 15);
    EXPECT_EQ(window->RecordNumberText(), QStringLiteral("New..."));
    // While TotalsBusy is set the record number text is empty, even in insert state.
    window->TotalsBusy = true;  // the totals' scratch row
    EXPECT_EQ(window->StateIconNumber(), 17);
    EXPECT_EQ(window->RecordNumberText(), QString());
    // Protecting the form shifts each number: insert 15 to 32, browse 14 to 30, edit 16 to 31.
    window->SetFormProtected(true);
    EXPECT_EQ(window->StateIconNumber(), 33);
    window->TotalsBusy = false;
    EXPECT_EQ(window->StateIconNumber(), 32);
    Returns().Cancel();
    EXPECT_EQ(window->StateIconNumber(), 30);
    Returns().Edit();
    EXPECT_EQ(window->StateIconNumber(), 31);
    Returns().Cancel();
}

}  // namespace
}  // namespace entry_test
