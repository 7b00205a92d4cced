/*
 * Builds the W-2G form description and its record rules, each once, in a function-local static:
 * the menus, the frame data for ordering, locating, required entries and date limits, the box
 * layout of the window, the printing and report hooks, and finally the filing slots. W2GDesc
 * points its records at W2GRules' static, so both live for the program's run. RegisterWindows
 * hands the finished description and a factory to the registry, which builds the description on
 * that first call.
 */
#include "forms/w2g/W2GForms.h"

#include "forms/shared/FormParts.h"
#include "forms/w2g/FmW2G.h"
#include "forms/w2g/W2GFiling.h"
#include "forms/w2g/W2GImports.h"
#include "forms/w2g/W2GPrinting.h"
#include "forms/w2g/W2GRecordRules.h"
#include "forms/w2g/W2GReports.h"
#include "foundation/MainSettings.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace W2GForms {

using namespace FormParts;

namespace {

// The items of the shared menus that the W-2G has not: no CFSP, no account
// numbers, no customised print; and its own Order By items.
std::vector<MenuItem> W2GMenus()
{
    using entry::Radio;
    // These shared items are left out of the W-2G's menus altogether.
    const QStringList dropped = {S("muMainFileCFSPExceptionReport"), S("muMainToolsAssign")};
    // The heading comes first, then seven radio items in alphabetical order of caption; their
    // names must match the keys of f.orderBy in W2GFrame.
    const std::vector<MenuItem> orderBy = {
        {S("muMainOrderBy"), S("&Order By"), {}, 0},
        {S("muMainOrderByApartment"), S("Apartment"), {}, 1, -1, Radio},
        {S("muMainOrderByDateWon"), S("Date Won"), {}, 1, -1, Radio},
        {S("muMainOrderByNameControl"), S("Name Control"), {}, 1, -1, Radio},
        {S("muMainOrderBySequence"), S("Natural Order"), {}, 1, -1, Radio},
        {S("muMainOrderByTaxpayerID"), S("Taxpayer ID"), {}, 1, -1, Radio},
        {S("muMainOrderByTransaction"), S("Transaction"), {}, 1, -1, Radio},
        {S("muMainOrderByWinnerName"), S("Winner Name"), {}, 1, -1, Radio},
    };
    std::vector<MenuItem> items;
    for (const MenuItem& item : Menus("Another Client's Returns...", "IRSTAX File...", false)) {
        if (dropped.contains(item.name))
            continue;
        // When the shared Order By heading is met, the W-2G's whole group goes in at that point.
        if (item.name == QLatin1String("muMainOrderBy"))
            items.insert(items.end(), orderBy.begin(), orderBy.end());
        // Every shared item whose name starts with muMainOrderBy, the heading included, is
        // skipped, so none of the shared order items appear; a shared list without the heading
        // would leave the W-2G with no Order By group at all.
        if (!item.name.startsWith(QLatin1String("muMainOrderBy")))
            items.push_back(item);
    }
    return items;
}

entry::FrameDesc W2GFrame()
{
    entry::FrameDesc f = RecipientFrame(25);
    // Each menu item selects one index; IX_DEFAULT, IX_NAME1, IX_TRX and IX_DATEWON also have
    // subtitles in the register.
    f.orderBy = {{S("muMainOrderByApartment"), S("IX_APARTMENT")},
                 {S("muMainOrderByDateWon"), S("IX_DATEWON")},
                 {S("muMainOrderByNameControl"), S("IX_NAMECONTROL")},
                 {S("muMainOrderBySequence"), S("IX_DEFAULT")},
                 {S("muMainOrderByTaxpayerID"), S("IX_TIN")},
                 {S("muMainOrderByTransaction"), S("IX_TRX")},
                 {S("muMainOrderByWinnerName"), S("IX_NAME1")}};
    // Each column gives its field, width and caption; the last four carry a fourth, true, value.
    f.locate = {{S("Box2"), 8, S("Date Won")},
                {S("Name1"), 25, S("Winner's Name")},
                {S("TIN"), 9, S("Taxpayer ID")},
                {S("Box5"), 18, S("Transaction ID")},
                {S("Counter"), 6, S("ID #")},
                {S("Void"), 4, S("Void"), true},
                {S("Mag"), 3, S("Efile"), true},
                {S("Summary"), 4, S("1096"), true},
                {S("Printed"), 5, S("Printed"), true}};
    f.lookups = {StatesLookup()};
    // The wager and the date are asked of every return, a correction's too,
    // before its taxpayer id; the winner's name and address after it.
    const unsigned always = entry::EvenForCorrections | entry::BeforeTINCheck;
    // Inserted at the front, the wager and date checks come before the required entries the shared
    // frame already holds.
    f.required.insert(f.required.begin(),
                      {{S("coBox3Type"), S("Box3Type"), S("Type of wager required"), 0, always},
                       {S("edBox2"), S("Box2"), S("Date won required"), 1057, always | entry::DateValue}});
    // A win is dated at most to the end of the year after the tax year, as
    // the text import holds it.
    f.dateRanges = {{S("edBox2"), QDate(), W2GImports::LatestDateWon()}};
    // A year typed with two digits stands in the hundred years from 1950;
    // the calendar lists the years from 17 before the prior year.
    const int priorYear = QString::fromLatin1(Main::kPriorYearTag).right(4).toInt();
    // The first year is taken from the prior-year tag's last four characters: a prior year Y
    // starts the calendar at Y - 17, and it ends at the year of LatestDateWon, the year after the
    // tax year.
    f.dateFormats = {{S("edBox2"), S("mm/dd/yyyy"), 1950, priorYear - 17, W2GImports::LatestDateWon().year()}};
    // The state in box 13 is paired with the payer's state ID shown beside it.
    f.stateIds = {{S("Box13"), S("PayerStateID")}};
    // Emptied because the W-2G has no delivery point, as the register also shows.
    f.foreign.deliveryPoint.clear();
    // The filter offers All Wagers, then the wager items, then the prompt that asks for one of
    // them.
    f.filterTypes = {S("All Wagers"), W2GRecordRules::WagerItems(), S("Select the type of wager to be filtered|")};
    return f;
}

}  // namespace

const entry::RecordRulesDesc& W2GRules()
{
    // Built once by an immediately invoked lambda; C++ makes the first initialisation of a
    // function-local static thread-safe.
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r;
        r.identity = entry::Identity::Winner;
        r.save = &W2GRecordRules::Save;
        r.afterPost = &W2GRecordRules::Remembered;
        // WagerDescription is a 15-character string filled by Calculated; the dot-matrix form
        // prints 12 of its characters and the image token ~3 prints it.
        r.calculated = {{"WagerDescription", db::FieldType::String, 15}};
        r.calc = &W2GRecordRules::Calculated;
        return r;
    }();
    return rules;
}

const entry::FormDesc& W2GDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 28;
        d.className = S("TqlW2G");
        d.designCaption = S("W-2G");
        d.formName = S("W-2G");
        d.typeOfReturn = S("W");
        d.passwordColumn = S("PasswordW");
        d.titleLines = {S("Certain"), S("Gambling"), S("Winnings")};
        d.ombCaption = S("OMB No. 1545-0238");
        d.formLabel = S("W-2G");
        d.clientSize = QSize(788, 430);
        d.firstBox = S("edBox1");
        d.recipientNoun = S("winner");
        // Points at W2GRules' static, which lives as long as this description.
        d.records = &W2GRules();
        d.frameData = W2GFrame();

        // The winner in the left column; boxes 1 to 18 in two columns right
        // of it, box 13 across both; the title column at the right.
        const LeftColumn c{26, 130, 170, 226, 282, 322, 362, 40, 56};
        // c2 equals c1 + w, so the two box columns touch; together they end at 620, just left of
        // the title column at 624.
        const int c1 = 300, c2 = 460, w = 160, h = 40;
        int r[10];
        // Rows are 40 apart from 26: r[0] is 26 and r[9] is 386, so the last row ends at 426,
        // within the 430 height of the client area.
        for (int k = 0; k < 10; ++k)
            r[k] = 26 + k * h;
        d.boxes = IdentityBoxes(c, {S("WINNER'S identification\nnumber"), S("WINNER'S name")});
        for (Box& box : d.boxes) {
            if (box.panel == QLatin1String("pnZip"))
                box.panel = S("pnZipCode");
            // The winner's id takes two lines of caption above its edit.
            if (box.panel == QLatin1String("pnTIN"))
                box.entries.front().place = QRect(3, 23, box.place.width() - 6, 15);
        }

        Entry wagerType =
            Edit("coBox3Type", "Box3Type", Kind::List, entry::WhatsThis | entry::ClearKey | entry::DropOnDoubleClick);
        // The combo's list is the same wager items the filter offers, joined with commas.
        wagerType.items = W2GRecordRules::WagerItems().join(QLatin1Char(','));
        Entry wager = Edit("edBox3", "Box3Amount", Kind::Money, entry::PlainAmount);
        Entry dateWon = Edit("edBox2", "Box2", Kind::Date);
        // The picture takes a year of two or four digits; a two-digit year is read from the 1950
        // pivot given in dateFormats.
        dateWon.picture = S("##/##/##[##]");
        Entry box13 = StateCombo("coBox13", "Box13");
        box13.place = QRect(3, 17, 46, 18);
        // The combo spans x 3 to 49 and the slash 54 to 62; the state ID label starts at 64 and is
        // 2w - 70 = 250 wide, so it ends at 314, inside the box's 320.
        Entry slash = Edit("lbBox13Slash", {}, Kind::Static, 0, QRect(54, 19, 8, 16));
        slash.checkCaption = S("/");
        // Box 9 shows the winner's TIN: a click on it enters the TIN.
        Box box9 = MakeBox("pnBox9", S("9 Winner's taxpayer ID No."), QRect(c1, r[4], w, h),
                           {Edit("dbtTaxpayerID", "TaxpayerID", Kind::Label)}, entry::Cream);
        // A click on box 9 puts the focus on the winner's TIN edit in the identity column.
        box9.clickFocus = S("edTIN");
        // Box 3 is split in two cells: the type takes 92 of the 160 pixels and the wager the
        // remaining 68.
        const std::vector<Box> boxes = {
            MakeBox("pnBox1", S("1 Gross winnings"), QRect(c1, r[0], w, h), {Edit("edBox1", "Box1")}, 0),
            MakeBox("pnBox2", S("2 Date won"), QRect(c2, r[0], w, h), {dateWon}, 0),
            MakeBox("pnBox3Type", S("3 Type of wager"), QRect(c1, r[1], 92, h), {wagerType}, 0),
            MakeBox("pnBox3", S("Wager"), QRect(c1 + 92, r[1], w - 92, h), {wager}, 0),
            Amount("pnBox4", "4 Federal income tax withheld", QRect(c2, r[1], w, h), "edBox4", "Box4"),
            MakeBox("pnBox5", S("5 Transaction"), QRect(c1, r[2], w, h),
                    {Edit("edBox5", "Box5", Kind::Text, entry::UpperCase | entry::WhatsThis)}),
            MakeBox("pnBox6", S("6 Race"), QRect(c2, r[2], w, h), {Upper("edBox6", "Box6")}),
            Amount("pnBox7", "7 Winnings from ident. wagers", QRect(c1, r[3], w, h), "edBox7", "Box7"),
            MakeBox("pnBox8", S("8 Cashier"), QRect(c2, r[3], w, h), {Upper("edBox8", "Box8")}),
            box9,
            MakeBox("pnBox10", S("10 Window"), QRect(c2, r[4], w, h), {Upper("edBox10", "Box10")}),
            MakeBox("pnBox11", S("11 First ID"), QRect(c1, r[5], w, h), {Upper("edBox11", "Box11")}),
            MakeBox("pnBox12", S("12 Second ID"), QRect(c2, r[5], w, h), {Upper("edBox12", "Box12")}),
            MakeBox("pnBox13", S("13 State/Payer's state ID no."), QRect(c1, r[6], 2 * w, h),
                    {box13, slash, Edit("DBStateID", "PayerStateID", Kind::Label, 0, QRect(64, 19, 2 * w - 70, 16))}),
            Amount("pnBox14", "14 State winnings", QRect(c1, r[7], w, h), "edBox14", "Box14"),
            Amount("pnBox15", "15 State income tax withheld", QRect(c2, r[7], w, h), "edBox15", "Box15"),
            Amount("pnBox16", "16 Local winnings", QRect(c1, r[8], w, h), "edBox16", "Box16"),
            Amount("pnBox17", "17 Local income tax withheld", QRect(c2, r[8], w, h), "edBox17", "Box17"),
            MakeBox("pnBox18", S("18 Name of locality"), QRect(c1, r[9], w, h), {Upper("edBox18", "Box18")}),
        };
        // The form's boxes follow the identity boxes built above.
        d.boxes.insert(d.boxes.end(), boxes.begin(), boxes.end());
        // The shaded cell fills the place beside box 18, so the grid has no gap.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c2, r[9], w, h)));
        d.frame = FramePlaces(c, QRect(624, 226, 160, 80), 624, 160);
        // The title has three lines: the right column below it moves down by one.
        const QStringList belowTitle = {S("shpTitleLine"), S("PaintBox"), S("pnBNotices"), S("sbLock"),
                                        S("sbNotes"),      S("sbW9"),     S("RzDBStateStatus1")};
        // The payer ID is renamed, the title grows by 12 for its third line, and the listed
        // controls below it move down by the same 12.
        for (Place& place : d.frame) {
            if (place.control == QLatin1String("pnPayerFederalId"))
                place.caption = S("PAYER'S Federal ID");
            else if (place.control == QLatin1String("lbTitle"))
                place.place.setHeight(place.place.height() + 12);
            else if (belowTitle.contains(place.control))
                place.place.translate(0, 12);
        }
        d.menus = W2GMenus();
        using entry::ClientPage;
        // A click on the client's block, telephone or state ID opens the matching page of the
        // client's information.
        d.clientClicks = {{S("memoClientInformation"), ClientPage::General},
                          {S("lbTelephone"), ClientPage::General},
                          {S("DBStateID"), ClientPage::StateID}};

        d.amountColumns = {S("Box1")};
        d.federalColumn = S("Box4");
        // printing and reports
        d.column1096 = 7;
        d.printFormType = S("W-2G"); d.printOffsetRow = 28; d.laserByDriver = true;
        d.rawLayouts = &W2GPrinting::RawLayouts();
        d.gdiLayout = &W2GPrinting::GdiLayout();
        d.printGeometry = &W2GPrinting::Geometry();
        d.controlReport = W2GReports::ControlReport();
        d.registers = W2GReports::Register();
        // filing, imports and tools
        W2GFiling::Describe(d);
        return d;
    }();
    return desc;
}

void RegisterWindows()
{
    // The factory makes a new TqlW2G each time it is called.
    EntryWindowRegistry::Instance().Register(W2GDesc(), [] { return new TqlW2G; });
}

}  // namespace W2GForms
