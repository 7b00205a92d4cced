// The base of the entry windows: the main window's record buttons (their
// enabling and hints), the engine errors of the returns table, the first-use
// notice and the small per-record services.
#include "EntryFixture.h"

#include "platform/db/EngineError.h"
#include "controls/StatusPane.h"
#include "foundation/WebPages.h"

#include <QUrlQuery>

namespace entry_test {
namespace {

using Buttons = std::vector<const char*>;

// The thirteen record buttons of the main window; each case below sets and then checks every one
// of them.
const Buttons kRecordButtons = {"sbNewRecipient", "sbOK",     "sbCancel",     "sbLocateRecipient",
                                "sbDeleteRecipient", "sbTotals", "sbPrint", "sbPrintForms",
                                "sbMagMedia",     "sbFirst",  "sbPrior",      "sbNext",
                                "sbLast"};

// Adds nothing to EntryTest; it only gives these tests their own suite name.
class EntryBaseTest : public EntryTest {};

TEST_F(EntryBaseTest, RecordButtonsFollowTheStateTheRowsAndTheBusyFlagsWithTheirHints)
{
    Open();
    AddReturn(GoodReturn());
    // CreateBusy is cleared because, as the busy loop below shows, while it is set a new record
    // count leaves the buttons as they are.
    window->CreateBusy = false;

    struct Case {
        const char* what;
        // From the case names: 0 inactive, 1 browse, 2 edit, 3 insert.
        int state;
        int rows;
        bool readOnly;
        Buttons enabled;  // every other record button disabled
    };
    // Every record button except OK and Cancel.
    const Buttons kBrowseAll = {"sbNewRecipient", "sbLocateRecipient", "sbDeleteRecipient", "sbTotals", "sbPrint",
                                "sbPrintForms",   "sbMagMedia",        "sbFirst",           "sbPrior",  "sbNext",
                                "sbLast"};
    // Read-only drops New and Delete; an empty table in browse leaves only New; edit keeps the
    // four moves but insert does not; an inactive table leaves only the moves.
    const Case cases[] = {
        {"browse, empty table", 1, 0, false, {"sbNewRecipient"}},
        {"browse, returns", 1, 3, false, kBrowseAll},
        {"browse, read-only", 1, 3, true,
         {"sbLocateRecipient", "sbTotals", "sbPrint", "sbPrintForms", "sbMagMedia", "sbFirst", "sbPrior", "sbNext",
          "sbLast"}},
        {"browse, read-only and empty", 1, 0, true, {}},
        {"edit", 2, 3, false, {"sbOK", "sbCancel", "sbFirst", "sbPrior", "sbNext", "sbLast"}},
        {"insert", 3, 3, false, {"sbOK", "sbCancel"}},
        {"insert into an empty table", 3, 0, false, {"sbOK", "sbCancel"}},
        {"inactive", 0, 3, false, {"sbFirst", "sbPrior", "sbNext", "sbLast"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFormLocked(c.readOnly);
        // All buttons are disabled first, so a button the window fails to enable cannot pass on
        // what an earlier case left.
        for (const char* name : kRecordButtons)
            Button(name)->setEnabled(false);
        // The row count is set before the state, so the state change works with this case's rows.
        window->SetRecordCount(c.rows);
        window->SetEditState(c.state);
        for (const char* name : kRecordButtons) {
            // A button is expected enabled only if its name is in the case's list; QLatin1String
            // compares the text, not the pointers.
            const bool expected = std::find_if(c.enabled.begin(), c.enabled.end(), [name](const char* e) {
                                      return QLatin1String(e) == QLatin1String(name);
                                  }) != c.enabled.end();
            EXPECT_EQ(Button(name)->isEnabled(), expected) << name;
        }
    }

    // While a long command runs (or a window is being built, or a modal tool
    // holds the table) the buttons stay as they are; the totals-for-a-transmittal
    // flag is not one of them.
    for (bool TTaxChild::*busy : {&TTaxChild::ImportBusy, &TTaxChild::BulkUpdateBusy, &TTaxChild::ReportBusy,
                                  &TTaxChild::TotalsBusy, &TTaxChild::PostBusy, &TTaxChild::CreateBusy,
                                  &TTaxChild::ToolbarFrozen}) {
        // Each flag starts from the same known point: browse with no rows leaves Totals disabled.
        window->SetRecordCount(0);
        window->SetEditState(1);
        ASSERT_FALSE(Button("sbTotals")->isEnabled());
        // The pointer to member picks which busy flag is set on the window.
        window.get()->*busy = true;
        window->SetRecordCount(3);
        // With the flag set, three rows do not enable Totals, yet the count is still cached for
        // later.
        EXPECT_FALSE(Button("sbTotals")->isEnabled());
        EXPECT_EQ(window->CachedRecordCount, 3);
        window.get()->*busy = false;
    }
    // Unlike the flags above, SummaryTotalsBusy does not hold the buttons: three rows enable
    // Totals.
    window->SummaryTotalsBusy = true;
    window->SetRecordCount(3);
    EXPECT_TRUE(Button("sbTotals")->isEnabled());
    window->SummaryTotalsBusy = false;

    // The hints, for the form and noun of the window, with both settings.
    struct HintCase {
        // Each expected hint has two parts split by '|'; Prior and Next have only the second.
        QString form, noun;
        bool autoInsert, confirmDeletes;
        std::vector<std::pair<const char*, QString>> hints;
    };
    // AutoInsert adds "(with automatic insert)" to New, ConfirmDeletes picks "with" or "without"
    // confirmation, W-2 forms name the SSA file and 1099 forms the IRS one, and the noun is used
    // as typed, giving "a Employee" but "an employee".
    const HintCase hintCases[] = {
        {QStringLiteral("1099-MISC"), QStringLiteral("recipient"), true, true,
         {{"sbNewRecipient", QStringLiteral("[1099-MISC] Add a new recipient (Ins)~(with automatic insert)|New recipient (Ins)")},
          {"sbOK", QStringLiteral("[1099-MISC] Save changes (F8)|Save changes (F8)")},
          {"sbCancel", QStringLiteral("[1099-MISC] Cancel changes (Ctrl+F8, Esc)|Cancel changes (Ctrl+F8, Esc)")},
          {"sbLocateRecipient", QStringLiteral("[1099-MISC] Locate a recipient (F5)|Locate (F5)")},
          {"sbDeleteRecipient", QStringLiteral("[1099-MISC] Delete recipient (Ctrl+Del)~(with confirmation)|Delete (with confirmation)")},
          {"sbTotals", QStringLiteral("[1099-MISC] Compute totals (F9)|Totals (F9)")},
          {"sbPrint", QStringLiteral("[1099-MISC] Control report (Ctrl+P)|Control report (Ctrl+P)")},
          {"sbPrintForms", QStringLiteral("[1099-MISC] Print forms (Ctrl+F)|Print forms (Ctrl+F)")},
          {"sbMagMedia", QStringLiteral("Electronic Reporting [1099-MISC]~Create (or append) the IRS transmittal file (Ctrl+E)|Electronic reporting (Ctrl+E)")},
          {"sbPrior", QStringLiteral("|Prior (Page Up)")},
          {"sbNext", QStringLiteral("|Next (Page Down)")}}},
        {QStringLiteral("W-2"), QStringLiteral("employee"), false, false,
         {{"sbNewRecipient", QStringLiteral("[W-2] Add a new employee (Ins)|New employee (Ins)")},
          {"sbLocateRecipient", QStringLiteral("[W-2] Locate an employee (F5)|Locate (F5)")},
          {"sbDeleteRecipient", QStringLiteral("[W-2] Delete employee (Ctrl+Del)~(without confirmation)|Delete (without confirmation)")},
          {"sbMagMedia", QStringLiteral("Electronic Reporting [W-2]~Create (or append) the SSA transmittal file (Ctrl+E)|Electronic reporting (Ctrl+E)")}}},
        {QStringLiteral("W-2C"), QStringLiteral("Employee"), true, true,
         {{"sbLocateRecipient", QStringLiteral("[W-2C] Locate a Employee (F5)|Locate (F5)")},
          {"sbMagMedia", QStringLiteral("Electronic Reporting [W-2C]~Create (or append) the SSA transmittal file (Ctrl+E)|Electronic reporting (Ctrl+E)")}}},
    };
    for (const HintCase& c : hintCases) {
        SCOPED_TRACE(c.form.toStdString());
        window->FormName = c.form;
        window->RecipientNoun = c.noun;
        Main::AutoInsert = c.autoInsert;
        Main::ConfirmDeletes = c.confirmDeletes;
        // The hints are rebuilt here from FormName, RecipientNoun and the two settings, so all
        // four must be set first.
        window->RegisterToolbarActions();
        for (const auto& [name, hint] : c.hints)
            EXPECT_EQ(Button(name)->toolTip(), hint) << name;
    }
    // First and Last say their keys only while browsing.
    window->SetEditState(1);
    EXPECT_EQ(Button("sbFirst")->toolTip(), QStringLiteral("|First (Home)"));
    EXPECT_EQ(Button("sbLast")->toolTip(), QStringLiteral("|Last (End)"));
    // In edit the same two buttons lose their key names.
    window->SetEditState(2);
    EXPECT_EQ(Button("sbFirst")->toolTip(), QStringLiteral("|First record"));
    EXPECT_EQ(Button("sbLast")->toolTip(), QStringLiteral("|Last record"));

    // A settings change rewrites the New and Delete hints.
    window->FormName = QStringLiteral("1099-MISC");
    window->RecipientNoun = QStringLiteral("recipient");
    Main::AutoInsert = true;
    Main::ConfirmDeletes = false;
    // The settings-changed event alone, with no new registration, rewrites the Delete hint to
    // "without confirmation".
    QEvent settingsChanged(kSettingsChangedEvent);
    QCoreApplication::sendEvent(window.get(), &settingsChanged);
    EXPECT_EQ(Button("sbDeleteRecipient")->toolTip(),
              QStringLiteral("[1099-MISC] Delete recipient (Ctrl+Del)~(without confirmation)|Delete (without confirmation)"));

    // Unbinding leaves the buttons without handler or hint.
    window->UnregisterToolbarActions();
    // After unbinding, every record button is checked for both a handler and a hint.
    for (const char* name : kRecordButtons) {
        EXPECT_FALSE(main->RecordButtonBound(QLatin1String(name))) << name;
        EXPECT_TRUE(Button(name)->toolTip().isEmpty()) << name;
    }
}

TEST_F(EntryBaseTest, ActivationBindsTheButtonsToTheWindowsCommands)
{
    Open();
    AddReturn(GoodReturn());
    window->CreateBusy = false;
    // Activation binds the buttons and fills the return count pane.
    window->FormActivate();
    EXPECT_TRUE(Button("sbNewRecipient")->isEnabled());
    EXPECT_EQ(main->pnReturnCount->Caption().isEmpty(), false);

    // New puts the returns table into insert, which enables OK and disables New.
    Button("sbNewRecipient")->click();
    EXPECT_EQ(Returns().State(), db::dsInsert);
    EXPECT_TRUE(Button("sbOK")->isEnabled());
    EXPECT_FALSE(Button("sbNewRecipient")->isEnabled());
    Set(GoodReturn(QStringLiteral("987654321")));
    Button("sbOK")->click();  // automatic insert: saved, and the next one begun
    EXPECT_EQ(Returns().State(), db::dsInsert);
    // Two rows: the one AddReturn made and the one saved by OK.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(kTable)), 2);
    Button("sbCancel")->click();  // nothing typed yet: no question
    EXPECT_EQ(Returns().State(), db::dsBrowse);

    // Starting on the first row makes the Last click an actual move.
    Returns().First();
    Button("sbLast")->click();
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("987654321"));
    // On the last row Next is disabled; on the first, Prior is disabled and Next enabled.
    EXPECT_FALSE(Button("sbNext")->isEnabled());
    Button("sbFirst")->click();
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("123456789"));
    EXPECT_FALSE(Button("sbPrior")->isEnabled());
    EXPECT_TRUE(Button("sbNext")->isEnabled());
}

// The other program's view of the file.
std::unique_ptr<db::Database> OtherProgram()
{
    // A second Database on the same file, so changes made through it reach the window's table only
    // from outside, as another program's would.
    auto other = std::make_unique<db::Database>(Main::DatabaseFile);
    other->Open();
    return other;
}

TEST_F(EntryBaseTest, EngineErrorsAreRetriedReopenedOrRefreshedByCode)
{
    Open();
    window->setWindowTitle(QStringLiteral("1099-MISC - ACME01"));
    AddReturn(GoodReturn(QStringLiteral("111111111")));
    AddReturn(GoodReturn(QStringLiteral("222222222")));
    // Feeds one engine error code to DataSetEditError, starting from daFail, and returns the
    // action it chose.
    auto error = [this](int code) {
        db::DataAction action = db::daFail;
        window->DataSetEditError(Returns(), db::EngineError(code, QStringLiteral("engine says no")), action);
        return action;
    };

    // Locks: Retry tries again, Cancel abandons.
    for (int code : {db::kTableLocked, db::kRecordLocked}) {
        // Each lock code has its own message; Retry gives daRetry and Cancel gives daAbort.
        const QString text = code == db::kTableLocked ? QStringLiteral("Table is locked!")
                                                      : QStringLiteral("Record is locked by another user!");
        prompter.Answer(ui::Retry, text);
        EXPECT_EQ(error(code), db::daRetry);
        prompter.Answer(ui::Cancel, text);
        EXPECT_EQ(error(code), db::daAbort);
        // The prompt's caption is the window title, and it offers exactly Retry and Cancel.
        EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("1099-MISC - ACME01"));
        EXPECT_EQ(prompter.shown.back().buttons, (std::vector<int>{ui::Retry, ui::Cancel}));
    }

    // Deleted by another program: the table is opened again and the row is gone.
    Returns().Last();
    auto other = OtherProgram();
    other->ExecSQL(QStringLiteral("DELETE FROM \"%1\" WHERE \"TIN\" = '222222222'").arg(kTable));
    // Both deleted codes reopen the table, which then holds only the row the other program left.
    for (int code : {db::kDeletedAtEdit, db::kDeletedAtPost}) {
        prompter.Answer(ui::Ok, QStringLiteral("Record was deleted by another user.\r\nForm 1099-MISC will now be refreshed!"));
        EXPECT_EQ(error(code), db::daAbort);
        EXPECT_TRUE(Returns().Active());
        EXPECT_EQ(Returns().RecordCount(), 1);
    }

    // Changed by another program: the row is read again.
    other->ExecSQL(QStringLiteral("UPDATE \"%1\" SET \"Name1\" = 'CHANGED ELSEWHERE'").arg(kTable));
    // Both changed codes reread the row, so Name1 shows the other program's value, and both abort.
    for (int code : {db::kChangedAtEdit, db::kChangedAtPost}) {
        prompter.Answer(ui::Ok, QStringLiteral("This 1099-MISC was modified by another user and will be refreshed!"));
        EXPECT_EQ(error(code), db::daAbort);
        EXPECT_EQ(Returns().FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("CHANGED ELSEWHERE"));
    }

    // Anything else: its own message in an error box.
    prompter.Answer(ui::Ok, QStringLiteral("engine says no"));
    // A key violation gets no special handling: the engine's own message is shown and the edit
    // aborts.
    EXPECT_EQ(error(db::kKeyViolation), db::daAbort);
    db::DataAction action = db::daFail;
    prompter.Answer(ui::Ok, QStringLiteral("not the engine"));
    // An exception that is not an engine error also aborts, shown as an error prompt.
    window->DataSetEditError(Returns(), rtl::Exception(QStringLiteral("not the engine")), action);
    EXPECT_EQ(action, db::daAbort);
    EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
}

TEST_F(EntryBaseTest, FirstUseNoticeOnlyForAnEmptyTableOfAnOrdinaryClient)
{
    const QString notice =
        QStringLiteral("Selected Client ID - ACME01\r\nSelected Returns - 1099-MISC  (Depress ALT+F1 for IRS Instructions)"
                       "\r\n\r\nIn order to roll forward the selected client's 2013 returns, select\r\n\r\n"
                       "\"Import -> Roll Forward Prior Year...\" \r\n\r\nfrom the 1099-MISC \"File\" menu.\r\n\r\n"
                       "Did you know that you can MINIMIZE KEYSTROKES by specifying which boxes to use on Form "
                       "1099-MISC?  Simply right-click your mouse on the caption of any box in order to activate "
                       "that box's \"Designate Tab Stop\" dialog.");
    Open();
    prompter.Answer(ui::Ok);
    // On an empty table FormShow shows the notice once, answered with Ok, and leaves CreateBusy
    // cleared.
    window->FormShow();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, notice);
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("IMPORTANT - PLEASE READ"));
    EXPECT_FALSE(window->CreateBusy);

    // A table with returns, or a corrections client: nothing.
    AddReturn(GoodReturn());
    // A table with a return shows no notice.
    window->FormShow();
    Returns().First();
    Returns().Delete();
    SetClientFlag("CorrectedReturns", true);
    // The table is empty again, but the client is flagged for corrected returns, so still no
    // notice: the count stays at one.
    window->FormShow();
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(EntryBaseTest, SmallServices)
{
    // GUIDs: 32 upper-case hexadecimal digits, never the same twice.
    const QString a = TTaxChild::NewRecordGuid();
    // Two calls in a row must differ.
    const QString b = TTaxChild::NewRecordGuid();
    EXPECT_EQ(a.size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    // With these arguments EDeliveryCode returns an empty string.
    EXPECT_EQ(TTaxChild::EDeliveryCode(true, true, QStringLiteral("RE2014"), QStringLiteral("1099-MISC"),
                                       QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("a@b.c"), QStringLiteral("1")),
              QString());

    // Typed money goes through the program's parser; implied decimals make cents of digits.
    Open();
    Returns().Insert();
    db::Field& rents = Returns().FieldByName(QStringLiteral("Rents"));
    // Without implied decimals "1234.5" is 1234.50, or 123450 cents.
    TTaxChild::CurrencyFieldSetText(rents, QStringLiteral("1234.5"));
    EXPECT_EQ(rents.AsCurrency(), Currency::FromCents(123450));
    Main::ImpliedDecimal = true;
    // With ImpliedDecimal the typed digits are cents: "1234" becomes 12.34, or 1234 cents.
    TTaxChild::CurrencyFieldSetText(rents, QStringLiteral("1234"));
    EXPECT_EQ(rents.AsCurrency(), Currency::FromCents(1234));
    // Cancel discards the inserted row.
    Returns().Cancel();
}

TEST_F(EntryBaseTest, AddressLookupEncodesWhatWasTypedAndFallsBackToTheHomePage)
{
    // The first address line and the zip hold '&', '=' and '#', which would split the query or
    // start a fragment if not encoded; each decoded value comes back whole.
    const QUrl page = TTaxChild::AddressLookupPage(QStringLiteral("1 MAIN ST&zip=00000"), QStringLiteral(" "),
                                                   QStringLiteral("4B"), QStringLiteral("ST. LOUIS"),
                                                   QStringLiteral("MO"), QStringLiteral("63101#x"));
    EXPECT_EQ(page.scheme(), QStringLiteral("https"));
    EXPECT_EQ(page.host(), WebPages::Host(WebPages::Site::USPS));
    EXPECT_EQ(page.path(), QStringLiteral("/go/ZipLookupResultsAction!input.action"));
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("address2"), QUrl::FullyDecoded), QStringLiteral("4B"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("address1"), QUrl::FullyDecoded), QStringLiteral("1 MAIN ST&zip=00000"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("zip"), QUrl::FullyDecoded), QStringLiteral("63101#x"));
    // No fragment, since the '#' stayed inside the zip value.
    EXPECT_EQ(page.fragment(), QString());

    Open();
    QStringList opened;
    // The opener only records addresses, so no browser is started.
    WebPages::SetOpener([&opened](const QString& address) { opened << address; });
    window->OpenAddressLookup(QStringLiteral("1 MAIN ST"), QString(), QString(), QStringLiteral("CHICAGO"),
                              QStringLiteral("IL"), QStringLiteral("60601"));
    ASSERT_EQ(opened.size(), 1);
    // Spaces in the typed address are encoded as %20.
    EXPECT_TRUE(opened[0].contains(QStringLiteral("address1=1%20MAIN%20ST"))) << opened[0].toStdString();
    // The browser cannot be reached: the postal service's home page instead, and no message.
    WebPages::SetOpener([&opened](const QString& address) {
        opened << address;
        if (address.contains(QStringLiteral("ZipLookup")))
            throw rtl::Exception(QStringLiteral("no browser"));
    });
    // The lookup address is recorded and then throws, so the home page is opened next: three
    // addresses in all.
    window->OpenAddressLookup(QStringLiteral("1 MAIN ST"), QString(), QString(), QString(), QString(), QString());
    // The opener, which captures the local list, is removed before the asserts below can leave the
    // test.
    WebPages::SetOpener(nullptr);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2], WebPages::USPSLookupPage().toString(QUrl::FullyEncoded));
    // The fallback shows no prompt.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(EntryBaseTest, RefreshDataMessageRereadsOnlyWhileBrowsing)
{
    Open();
    AddReturn(GoodReturn());
    auto other = OtherProgram();
    // The row is changed from outside; while browsing, the refresh event rereads it.
    other->ExecSQL(QStringLiteral("UPDATE \"%1\" SET \"Name1\" = 'MATCHED'").arg(kTable));
    QEvent refresh(kRefreshDataEvent);
    QCoreApplication::sendEvent(window.get(), &refresh);
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("MATCHED"));

    // A return being edited keeps what was typed.
    Returns().Edit();
    Set({{"Name1", QStringLiteral("TYPED")}});
    // During an edit the refresh leaves both the state and the typed value alone.
    QCoreApplication::sendEvent(window.get(), &refresh);
    EXPECT_EQ(Returns().State(), db::dsEdit);
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("TYPED"));
    Returns().Cancel();
}

}  // namespace
}  // namespace entry_test
