/*
 * Holds what the four 1098 forms differ in, as tables indexed by Form, and builds from them the
 * part of a form description they share. Of picks a form's row of constants, and OrderBy, Locate
 * and Menus give its sort items, locate columns and menu. Frame puts these together with the
 * shared payee boxes and frame places, renaming and recaptioning places per form. Each form's own
 * description starts from Frame's result and adds to it, so whatever Frame assigns, such as
 * clientClicks, must come before the form's own additions.
 */
#include "forms/f1098/T98Parts.h"

#include "foundation/StringTable.h"

#include <algorithm>

namespace T98Parts {

using FormParts::S;
using entry::MenuItem;

namespace {

// The size of kConstants and of each OrderByRow's index array. Index casts a Form straight to a
// position in both, so Form's values must run from 0 to 3 in the tables' order, and nothing checks
// the range.
constexpr int kFormCount = 4;

int Index(Form form) { return static_cast<int>(form); }

// One row per form, in the order of Form.
const Constants kConstants[kFormCount] = {
    {17, "TqlT98", "1098", "1098", "3", "Password3", 520, "OMB No. 1545-0901", "pnRecipientInformation",
     "RECIPIENT'S/LENDER'S name, street address, city, state, and ZIP code", "Click here to edit LENDER information|",
     "lbRecipientFederalId", "RECIPIENT'S Federal ID Number", false, "PAYER'S social security number",
     "PAYER'S/BORROWER'S name", "edInterest", "popupHelpCodes", QSize(756, 411), {0, 0, 0, 10, 10, 9},
     "W-9 status|", true},
    {18, "TqlT98C", "1098-C", "1098-C", "X", "PasswordX", 584, "OMB No. 1545-1959", "pnPayerInformation",
     "DONEE'S name, street address, city, state, ZIP code, and telephone number",
     "Click here to edit DONEE information|", "lbPayerFederalId", "DONEE'S Federal ID Number", true,
     "DONOR'S ID Number", "DONOR'S name", "edBox1", "popupHelpWhatsThis", QSize(753, 460),
     {0, 0, 10, 10, 10, 10}, "W-9 status|", false},
    {19, "TqlT98E", "1098-E", "1098-E", "2", "Password2", 523, "OMB No. 1545-1576", "pnPayerInformation",
     "RECIPIENT'S/LENDER'S name, address, city, state, ZIP code, and telephone number",
     "Click here to edit LENDER information|", "lbPayerFederalId", "RECIPIENT'S Federal ID Number", true,
     "BORROWER'S ID Number", "BORROWER'S name", "edBox1", "popupHelpWhatsThis", QSize(734, 377),
     {0, 0, 0, 10, 10, 8}, "W-9S status|", false},
    {20, "TqlT98T", "1098-T", "1098-T", "8", "Password8", 541, "OMB No. 1545-1574", "pnPayerInformation",
     "FILER'S name, street address, city, state, ZIP code, and telephone number",
     "Click here to edit FILER information|", "lbPayerFederalId", "FILER'S Federal ID Number", true,
     "STUDENT'S ID Number", "STUDENT'S name", "edBox1", "popupHelpWhatsThis", QSize(749, 383),
     {0, 0, 0, 10, 10, 8}, "W-9 status|", false},
};

// The Order By items: which forms offer each and the index it selects there.
struct OrderByRow {
    const char* item;
    const char* caption;
    const char* index[kFormCount];  // nullptr: not offered by that form
};

// A form whose entry is nullptr gets neither that item in its list nor in its menu. Vehicle ID is
// offered only by the 1098-C, Account by every form but it, and each name order by one form alone.
const OrderByRow kOrderBy[] = {
    {"muMainOrderByAccount", "Account", {"IX_ACCOUNT", nullptr, "IX_ACCOUNT", "IX_ACCOUNT"}},
    // The 1098-T's "Apartment" orders by account number.
    {"muMainOrderByApartment", "Apartment", {"IX_APARTMENT", "IX_APARTMENT", "IX_APARTMENT", "IX_ACCOUNT"}},
    {"muMainOrderByNameControl", "Name Control", {"IX_NAMECONTROL", "IX_NAMECONTROL", "IX_NAMECONTROL", "IX_NAMECONTROL"}},
    {"muMainOrderBySequence", "Natural Order", {"IX_DEFAULT", "IX_DEFAULT", "IX_DEFAULT", "IX_DEFAULT"}},
    {"muMainOrderByPayerName", "Payer Name", {"IX_NAME1", nullptr, nullptr, nullptr}},
    {"muMainOrderByRecipientName", "Donor Name", {nullptr, "IX_NAME1", nullptr, nullptr}},
    {"muMainOrderByBorrowerName", "Borrower Name", {nullptr, nullptr, "IX_NAME1", nullptr}},
    {"muMainOrderByStudentName", "Student Name", {nullptr, nullptr, nullptr, "IX_NAME1"}},
    {"muMainOrderByTaxpayerID", "Taxpayer ID", {"IX_TIN", "IX_TIN", "IX_TIN", "IX_TIN"}},
    {"muMainOrderByVIN", "Vehicle ID", {nullptr, "IX_VIN", nullptr, nullptr}},
    {"muMainOrderByZip", "Zip Code", {"IX_ZIP", "IX_ZIP", "IX_ZIP", "IX_ZIP"}},
};

// The shared menu items a form captions its own way.
struct CaptionRow {
    Form form;
    const char* item;
    const char* caption;
};

// Menus matches these on both form and item name. The 1098-E and 1098-T have no rows, so they keep
// the shared captions.
const CaptionRow kCaptions[] = {
    {Form::F1098, "muMainFileImportText", "&ASCII Text File..."},
    {Form::F1098, "muMainFileImportRollForward", "&Roll Forward Prior Year..."},
    {Form::F1098, "muMainFileImportAnotherClientsReturns", "Another &Client's Returns..."},
    {Form::F1098, "muMainFileImportIRSTAX", "&IRSTAX File..."},
    {Form::F1098, "muMainFileExit", "E&xit this Form"},
    {Form::F1098C, "muMainFileImportAnotherClientsReturns", "Another Client's Returns"},
    {Form::F1098C, "muMainFileBackup", "Backup.."},
};

// A locate column with its fourth member set, used for the four marks Void, Mag, Summary and
// Printed.
entry::Column Flag(const char* field, int width, const char* title) { return {S(field), width, S(title), true}; }

}  // namespace

// form must be one of the four rows' values; no range check is made.
const Constants& Of(Form form) { return kConstants[Index(form)]; }

// Items come in kOrderBy's order, unsorted, unlike the menu's. For the 1098-E that gives Account,
// Apartment, Name Control, Natural Order, Borrower Name, Taxpayer ID and Zip Code, each with its
// index.
std::vector<entry::OrderByItem> OrderBy(Form form)
{
    std::vector<entry::OrderByItem> items;
    for (const OrderByRow& row : kOrderBy)
        if (const char* index = row.index[Index(form)])
            items.push_back({S(row.item), S(index)});
    return items;
}

std::vector<entry::Column> Locate(Form form)
{
    switch (form) {
    case Form::F1098:
        return {{S("Counter"), 6, S("ID #")},      {S("Name1"), 25, S("Payer's Name")}, {S("Apartment"), 6, S("Apt.")},
                {S("OwnedFrom"), 8, S("From")},    {S("OwnedTo"), 8, S("To")},          {S("TIN"), 9, S("Taxpayer ID")},
                {S("Account"), 15, S("Account")},  Flag("Void", 5, "Void"),             Flag("Mag", 5, "EFile"),
                Flag("Summary", 5, "1096"),        Flag("Printed", 5, "Print")};
    case Form::F1098C:
        return {{S("Counter"), 6, S("ID #")}, {S("Name1"), 30, S("Donor's Name")}, {S("TIN"), 9, S("Taxpayer ID")},
                {S("Box3"), 20, S("Vehicle ID")}, Flag("Void", 4, "Void"), Flag("Mag", 3, "Efile"),
                Flag("Summary", 4, "1096"), Flag("Printed", 5, "Printed")};
    // The 1098-E and 1098-T share one list and differ only in the name column's width and title
    // and the account's width: 19 and 20 for the 1098-E, 25 and 15 for the 1098-T.
    case Form::F1098E:
    case Form::F1098T: {
        const bool e = form == Form::F1098E;
        return {{S("Name1"), e ? 19 : 25, S(e ? "Borrower's Name" : "Student's Name")},
                {S("TIN"), 9, S("Taxpayer ID")},
                {S("Counter"), 6, S("ID #")},
                {S("Account"), e ? 20 : 15, S("Account")},
                {S("Zip"), 5, S("Zip")},
                {S("ZipExt"), 4, S("Ext")},
                Flag("Void", 4, "Void"),
                Flag("Mag", 3, "Efile"),
                Flag("Summary", 4, "1096"),
                Flag("Printed", 5, "Printed")};
    }
    }
    // Reached only for a Form value that none of the cases names.
    return {};
}

std::vector<MenuItem> Menus(Form form)
{
    using entry::Radio;
    const bool f1098 = form == Form::F1098;
    std::vector<MenuItem> items;
    // item is taken by value, so the caption set below changes only the copy that is pushed.
    for (MenuItem item : FormParts::Menus("Another Client's Returns...", "IRSTAX File...", false)) {
        // The CFSP exception report is dropped from every form, and Tools Assign from the 1098-C
        // alone.
        if (item.name == QLatin1String("muMainFileCFSPExceptionReport") ||
            (item.name == QLatin1String("muMainToolsAssign") && form == Form::F1098C))
            continue;
        // The Order By items are the form's own, below.
        if (item.name.startsWith(QLatin1String("muMainOrderBy")) && item.level > 0)
            continue;
        for (const CaptionRow& row : kCaptions)
            if (row.form == form && item.name == QLatin1String(row.item))
                item.caption = S(row.caption);
        // Each extra item is pushed right after the item it follows. For the 1098, Add An
        // Additional Owner follows muMainFileNew and Apportion follows muMainFileDelete. For the
        // 1098-T, Student Instructions follows muMainFileUserInformation, and every form's Order
        // By items follow muMainOrderBy.
        items.push_back(item);
        if (item.name == QLatin1String("muMainFileUserInformation") && form == Form::F1098T)
            items.push_back({S("muMainFileStudentInstructions"), S("Student Instructions..."), {}, 1});
        else if (item.name == QLatin1String("muMainFileNew") && f1098)
            items.push_back({S("muMainFileShareApartment"), S("Add An Additional Owner"), S("Ctrl+Ins"), 1, 87});
        else if (item.name == QLatin1String("muMainFileDelete") && f1098)
            items.push_back({S("muMainFileApportion"), S("Apportion..."), S("F7"), 1});
        else if (item.name == QLatin1String("muMainOrderBy")) {
            // In the order of their captions.
            std::vector<const OrderByRow*> rows;
            for (const OrderByRow& row : kOrderBy)
                if (row.index[Index(form)])
                    rows.push_back(&row);
            // qstrcmp compares bytes, so captions sort by character code. For the 1098-E, Borrower
            // Name moves from fifth in kOrderBy to third, after Account and Apartment.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const OrderByRow* a, const OrderByRow* b) { return qstrcmp(a->caption, b->caption) < 0; });
            for (const OrderByRow* row : rows)
                items.push_back({S(row->item), S(row->caption), {}, 1, -1, Radio});
        }
    }
    return items;
}

// Builds a fresh description on each call; the caller adds its own boxes, records and hooks to the
// copy it gets.
entry::FormDesc Frame(Form form, const FormParts::LeftColumn& c, QRect omb, int right, int rightWidth,
                      const QStringList& titleLines)
{
    const Constants& k = Of(form);
    entry::FormDesc d;
    d.row = k.row;
    d.className = S(k.className);
    d.designCaption = S(k.designCaption);
    d.formName = S(k.formName);
    d.typeOfReturn = S(k.typeOfReturn);
    d.passwordColumn = S(k.passwordColumn);
    d.titleLines = titleLines;
    d.ombCaption = S(k.omb);
    d.formLabel = S(k.formName);
    d.clientSize = k.clientSize;
    d.firstBox = S(k.firstBox);
    d.recipientNoun = StringTable::Load(k.nounMessage);
    d.whatsThisItem = S(k.whatsThisItem);

    d.boxes = FormParts::PayeeBoxes(c, S(k.payeeIdCaption), S(k.payeeNameCaption));
    // Only the 1098 keeps the e-mail out of the tab order while a return is edited.
    if (!k.emailOnInsert)
        for (entry::Box& box : d.boxes)
            for (entry::Entry& e : box.entries)
                if (e.control == QLatin1String("edEmail"))
                    e.flags &= ~unsigned(entry::TabStopOnInsert);
    d.frame = FormParts::FramePlaces(c, omb, right, rightWidth);
    // Three title lines, as the 1098 passes, trigger this. It runs before lbTelephone is erased,
    // so it still sees that place.
    if (titleLines.size() > 2)
        FormParts::FourLineTitle(d.frame, right);
    std::erase_if(d.frame, [&k](const entry::Place& place) {
        return !k.telephone && place.control == QLatin1String("lbTelephone");
    });
    // pnPayer is renamed to the row's block name, pnRecipientInformation for the 1098, so nothing
    // after this loop finds it as pnPayer.
    for (entry::Place& place : d.frame) {
        if (place.control == QLatin1String("pnPayer")) {
            // The engine names the block and the TIN's label as the places do.
            place.control = S(k.filerBlock);
            place.caption = S(k.filerCaption);
        } else if (place.control == QLatin1String("memoClientInformation")) {
            place.hint = S(k.filerHint);
        } else if (place.control == QLatin1String("pnPayerFederalId")) {
            place.caption = S(k.filerIdCaption);
        } else if (place.control == QLatin1String("sbW9")) {
            // The 1098-T asks for a W-9S, yet its button keeps the W-9's hint.
            place.hint = S(k.w9Hint);
        }
    }
    // The filer ID label's place, lbRecipientFederalId or lbPayerFederalId depending on the form,
    // goes last with its other members empty.
    d.frame.push_back({S(k.filerIdLabel), {}, {}});
    // Assigned on the fresh d. The memo opens the General page, and so does the telephone place
    // where the row keeps it; a form's own clicks must be pushed after this.
    d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General}};
    if (k.telephone)
        d.clientClicks.push_back({S("lbTelephone"), entry::ClientPage::General});
    d.menus = Menus(form);

    d.frameData = FormParts::RecipientFrame(25);
    // Order By and Locate come from this file's tables once RecipientFrame has filled the rest of
    // the frame data.
    d.frameData.orderBy = OrderBy(form);
    d.frameData.locate = Locate(form);
    d.frameData.lookups = {FormParts::StatesLookup()};
    // The 1098 forms name no state of the filer.
    d.frameData.stateIds.clear();
    d.frameData.payer.memoPoints = k.memoPoints;
    return d;
}

}  // namespace T98Parts
