#include "forms/w2g/W2GEfile.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "framework/entry/EfilePayees.h"

namespace W2GEfile {

namespace {

// The form's own text fields of the record and the boxes that fill them.
struct TailText {
    TMagField field;
    const char* column;
    QString TMagW2G::*value;
};
constexpr TailText kTexts[] = {
    {TMagW2G::kTransaction, "Box5", &TMagW2G::Transaction}, {TMagW2G::kRace, "Box6", &TMagW2G::Race},
    {TMagW2G::kCashier, "Box8", &TMagW2G::Cashier},         {TMagW2G::kWindow, "Box10", &TMagW2G::Window},
    {TMagW2G::kFirstID, "Box11", &TMagW2G::FirstID},        {TMagW2G::kSecondID, "Box12", &TMagW2G::SecondID},
};

void W2GTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    auto& w2g = dynamic_cast<TMagW2G&>(writer);
    w2g.TypeOfWager = row.Text("Box3Type");
    w2g.DateWon = row.Date("Box2");
    for (const TailText& text : kTexts)
        w2g.*text.value = row.Text(text.column);
    w2g.SpecialData = specialData;
}

// The account number is the first ID as it stands, trimmed, not upper-cased.
void W2GAccount(TMagBase& writer, const entry::EfileRow& row) { writer.AccountNumber = row.Text("Account").trimmed(); }

// The import's first column of the form's own: the type of wager.
constexpr std::size_t kTypeOfWagerColumn = 0;

// A new return starts with the type of wager last entered in the window; a
// winner taken from a file without its payment information keeps none, so
// that the return asks for its own before it is saved again.
void WagerFromTheFileOnly(db::Table& returns, const IrstaxImport::Payee& payee, bool)
{
    if (payee.values.size() > kTypeOfWagerColumn && !payee.values[kTypeOfWagerColumn].read)
        returns.FieldByName(S("Box3Type")).SetAsString(QString());
}

}  // namespace

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Box1");  // gross winnings
        d.amountColumns[2] = S("Box4");  // federal income tax withheld
        d.amountColumns[7] = S("Box7");  // winnings from identical wagers
        d.stateTaxColumns = {S("Box15")};
        d.localTaxColumns = {S("Box17")};
        // The state of box 13, not the winner's address, gives the entries and is tested against the exclusions.
        d.states = {{S("Box13"), S("Box14")}};
        d.exclusionColumns = {S("Box13")};
        // Outside the combined federal/state program: no cfspColumn.
        d.tailColumns = {S("Box3Type"), S("Box2"), S("Account")};
        for (const TailText& text : kTexts)
            d.tailColumns << S(text.column);
        d.fillTail = W2GTail;
        d.afterAmounts = W2GAccount;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("W");
        d.formTitle = S("W-2G");
        // A state tax withheld puts the winner's state (the client's when the winner has none) in box 13.
        d.stateTaxColumn = S("Box15");
        d.stateColumn = S("Box13");
        d.clientStateFallback = true;
        d.paymentsOfKnownYears = true;
        d.fillReturn = WagerFromTheFileOnly;
        d.columns = {
            {Column::Text, S("Box3Type"), TMagW2G::kTypeOfWager.first, TMagW2G::kTypeOfWager.width},
            {Column::Date, S("Box2"), TMagW2G::kDateWon.first, TMagW2G::kDateWon.width},
        };
        for (const TailText& text : kTexts)
            d.columns.push_back({Column::Text, S(text.column), text.field.first, text.field.width});
        d.columns.push_back({Column::Amount, S("Box15"), kStateTaxField.first});
        d.columns.push_back({Column::Amount, S("Box17"), kLocalTaxField.first});
        return d;
    }();
    return &desc;
}

}  // namespace W2GEfile
