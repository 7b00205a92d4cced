/*
 * Builds the pieces of the entry windows as plain values. Edit fills an Entry, the With helpers
 * return adjusted copies, and MakeBox wraps entries in a captioned panel; the row builders return
 * boxes in their tab order. FramePlaces gives the frame's shared controls their places, and
 * PayeeFramePlaces, FourLineTitle and TitledPlaces then recaption the payer or push everything
 * under a taller title down. Menus and RecipientFrame describe the menus, order-by indexes, locate
 * columns, lookups and required fields, and the payee variants are derived from them by dropping,
 * renaming and re-sorting items. No state is kept between calls.
 */
#include "forms/shared/FormParts.h"

#include "foundation/MainSettings.h"
#include "foundation/StringTable.h"

#include <algorithm>

namespace FormParts {

// Every other maker starts from this one and then overrides fields. Anything not set here keeps
// the Entry's own default.
Entry Edit(const QString& control, const QString& column, Kind kind, unsigned flags, QRect place)
{
    Entry e;
    e.control = control;
    e.column = column;
    e.kind = kind;
    e.flags = flags;
    e.place = place;
    return e;
}

// A text entry with only the upper-case flag, at the given place.
Entry Upper(const QString& control, const QString& column, QRect place)
{
    return Edit(control, column, Kind::Text, entry::UpperCase, place);
}

// Both helpers take the Entry by value and return the changed copy, so they can wrap an Edit call
// inline, as MakeIdentityBoxes does.
Entry WithHelp(Entry e, int help)
{
    e.help = help;
    return e;
}

Entry WithHint(Entry e, const QString& hint)
{
    e.hint = hint;
    return e;
}

// A lookup over the "States" list, upper case in the small font, limited to two characters.
Entry StateCombo(const QString& control, const QString& column)
{
    Entry e = Edit(control, column, Kind::Lookup, entry::UpperCase | entry::SmallFont);
    e.items = S("States");
    e.maxLength = 2;
    return e;
}

Box MakeBox(const QString& panel, const QString& caption, QRect place, std::vector<Entry> entries, unsigned flags,
            const QString& hint)
{
    Box b;
    b.panel = panel;
    b.caption = caption;
    b.place = place;
    b.entries = std::move(entries);
    b.flags = flags;
    b.hint = hint;
    return b;
}

// A box holding a single edit. The hint goes on the entry, while the box's own flags and hint keep
// their defaults.
Box Amount(const QString& panel, const QString& caption, QRect place, const QString& control, const QString& column,
           const QString& hint)
{
    return MakeBox(panel, caption, place, {WithHint(Edit(control, column), hint)});
}

// A box with no entries, marked releasable and shaded.
Box Shaded(const QString& panel, const QString& caption, QRect place)
{
    return MakeBox(panel, caption, place, {}, entry::Releasable | entry::Shaded);
}

// k, the state's number, replaces %1 in every control, column and caption. For example, k=2 with
// stateBox 15 gives panel "pnPayerState2" with caption "15 State # 2". The three boxes are 58, 112
// and 118 wide, covering 288 pixels from left, and stateFlags is added only to the combo.
std::vector<Box> PayerStateRow(int k, int left, int top, int height, int stateBox, int idBox, int taxBox,
                               unsigned stateFlags)
{
    const auto n = [k](const QString& text) { return text.arg(k); };
    const QString state = QString::number(stateBox), id = QString::number(idBox), tax = QString::number(taxBox);
    Entry combo = StateCombo(n(S("coPayerState%1")), n(S("State%1")));
    combo.flags |= stateFlags;
    return {
        MakeBox(n(S("pnPayerState%1")), state + n(S(" State # %1")), QRect(left, top, 58, height), {combo}),
        MakeBox(n(S("pnPayerState%1ID")), id + n(S(" State #%1 ID number")), QRect(left + 58, top, 112, height),
                {Edit(n(S("dblbPayerState%1ID")), n(S("PayerState%1Number")), Kind::Label)},
                entry::Releasable | entry::Cream),
        Amount(n(S("pnState%1Tax")), tax + n(S(" State #%1 tax withheld")), QRect(left + 170, top, 118, height),
               n(S("edState%1Tax")), n(S("State%1Tax"))),
    };
}

// The row of the ids: the payer's id, the TIN type, the corrections locator
// in a gap of its own (a click there must reach it, not the TIN type), the
// recipient's id.
// The two ids' captions need all but a pixel of their boxes at 7 points:
// the payer's id 120, the TIN type 54, a pixel and the 16 of the locator,
// the recipient's id 105.
constexpr int kTINTypeLeft = 124;
// The recipient's id box starts after the TIN type, the one-pixel gap and the 16-pixel locator:
// 124 + 54 + 1 + 16 = 195.
constexpr int kTINTypeWidth = 54;
constexpr int kLocatorGap = 1;
constexpr int kTINLeft = kTINTypeLeft + kTINTypeWidth + kLocatorGap + 16;

// The identity boxes in their tab order. The TIN type box and the boxes that
// carry the recipient's own identity cannot be released; the others can.
namespace {

// The options that MakeIdentityBoxes needs. A non-null winner takes precedence: its captions
// replace the recipient's, and the account row and the boxes after it are left out.
struct IdentitySet {
    bool foreignBeforeCFSP = false;
    bool emailBox = false;
    QString namePicture;
    const WinnerCaptions* winner = nullptr;  // a winner's boxes: no account row, no e-mail
};

std::vector<Box> MakeIdentityBoxes(const LeftColumn& c, const IdentitySet& set);

}  // namespace

// With no winner, the full recipient set is built, in the order and with the e-mail style the
// flags ask for.
std::vector<Box> IdentityBoxes(const LeftColumn& c, bool foreignBeforeCFSP, bool emailBox, const QString& namePicture)
{
    return MakeIdentityBoxes(c, {foreignBeforeCFSP, emailBox, namePicture, nullptr});
}

// For a winner, the foreign box goes first and there is no e-mail box, so only the captions come
// from the caller.
std::vector<Box> IdentityBoxes(const LeftColumn& c, const WinnerCaptions& winner)
{
    return MakeIdentityBoxes(c, {false, false, {}, &winner});
}

namespace {

// The boxes are returned in tab order: the id row, name, street, city row, then the account row.
// Only the winner case stops after the city row.
std::vector<Box> MakeIdentityBoxes(const LeftColumn& c, const IdentitySet& set)
{
    const bool foreignBeforeCFSP = set.foreignBeforeCFSP;
    const bool emailBox = set.emailBox;
    const QString& namePicture = set.namePicture;
    const int h = c.rowHeight;
    const int h2 = c.twoLines;
    // Fixed boxes carry no flags, so they cannot be released. The releasable ones add
    // entry::Releasable.
    const unsigned fixed = 0;
    const unsigned releasable = entry::Releasable;

    // The TIN type's combo takes all but a pixel of its narrow box, on the
    // box's bottom line as every entry, so that "SSN" shows whole beside the arrow.
    const int comboHeight = 18;
    // The combo sits two pixels above the bottom of a box of height h and is 52 wide, one pixel in
    // from each side of the 54-wide box.
    Entry tinType = WithHelp(Edit("coTINType", "TINType", Kind::List, entry::UpperCase | entry::WhatsThis,
                                  QRect(1, h - comboHeight - 2, kTINTypeWidth - 2, comboHeight)),
                             199);
    tinType.items = S("SSN,EIN,N/A");
    Entry tin = WithHint(Edit("edTIN", "TIN", Kind::Text), StringTable::Load(585));
    tin.picture = S("{*9#}");
    Entry name1 = WithHelp(Upper("edName1", "Name1", QRect(3, 13, 240, 18)), 3770);
    name1.picture = namePicture;
    Entry name2 = WithHelp(Upper("edName2", "Name2", QRect(3, 33, 240, 18)), 3780);
    Entry state = StateCombo("coState", "State");
    const unsigned cfspFlags = entry::UpperCase | entry::SmallFont | entry::WhatsThis | entry::CombinedFilingStop;
    Entry cfsp = WithHelp(Edit("coCFSP", "CFSP", Kind::Lookup, cfspFlags), 806);
    cfsp.items = S("CFSPPS");
    cfsp.maxLength = 2;
    Entry dp = WithHelp(Edit("edDP", "DeliveryPoint", Kind::Text, entry::UpperCase | entry::WhatsThis), 893);
    dp.picture = S("#[#]");
    Entry foreign = WithHelp(Edit("chForeign", "Foreign", Kind::Check, entry::WhatsThis, QRect(12, 17, 18, 18)), 390);
    Entry secondTIN =
        WithHelp(Edit("chSecondTINNotice", "SecondTINNotice", Kind::Check, entry::WhatsThis, QRect(14, 17, 18, 18)), 195);

    const int accountTop = c.accountTop;
    Box foreignBox = MakeBox("pnForeign", S("Foreign"), {}, {foreign}, releasable | entry::FocusFill);
    Box cfspBox = MakeBox("pnCFSP", S("CFSP"), {}, {cfsp}, fixed);
    // Either order fills the same span, 124 to 210: 42 + 44 or 44 + 42 pixels. Only the order of
    // the two boxes changes.
    if (foreignBeforeCFSP) {
        foreignBox.place = QRect(124, accountTop, 42, h);
        cfspBox.place = QRect(166, accountTop, 44, h);
    } else {
        cfspBox.place = QRect(124, accountTop, 44, h);
        foreignBox.place = QRect(168, accountTop, 42, h);
    }

    Entry email = Edit("edEmail", "Email", Kind::Text, entry::TabStopOnInsert);
    // With emailBox, the e-mail is a full-height captioned box. Without it, it is a plain 22-pixel
    // row whose "E-&Mail:" caption does not respond to a click.
    Box emailPanel = emailBox ? MakeBox("pnEmail", S("E-Mail"), QRect(kLeft, c.emailTop, kLeftWidth, h), {email}, fixed)
                              : MakeBox("pnEmail", S("E-&Mail:"), QRect(kLeft, c.emailTop, kLeftWidth, 22), {email},
                                        entry::Plain | entry::NoCaptionClick);

    std::vector<Box> boxes = {
        // The pointer passing over the TIN type gives it the focus.
        MakeBox("pnTINType", S("TIN Type"), QRect(kTINTypeLeft, c.idTop, kTINTypeWidth, h), {tinType},
                fixed | entry::HoverFocus, S("SSN=Social Security~EIN=Employer ID~N/A=Not Available|")),
        MakeBox("pnTIN", set.winner ? set.winner->id : S("RECIPIENT'S ID Number"),
                QRect(kTINLeft, c.idTop, kLeft + kLeftWidth - kTINLeft, h), {tin}, fixed),
        MakeBox("pnRecipientName", set.winner ? set.winner->name : S("RECIPIENT'S name"),
                QRect(kLeft, c.nameTop, 246, h2), {name1, name2}, fixed),
        MakeBox("pnNameControl", S("NAME\nCTRL"), QRect(250, c.nameTop, 50, h2),
                {WithHelp(Edit("edNameControl", "NameControl", Kind::Text, entry::UpperCase | entry::WhatsThis), 193)},
                releasable),
        MakeBox("pnStreet", S("Street address"), QRect(kLeft, c.streetTop, 256, h2),
                {Upper("edStreet", "Street", QRect(3, 13, 250, 18)), Upper("edStreet2", "Street2", QRect(3, 33, 250, 18))},
                fixed),
        MakeBox("pnApartment", S("APT."), QRect(260, c.streetTop, 40, h2), {Upper("edApartment", "Apartment")}, releasable),
        MakeBox("pnCity", S("City"), QRect(kLeft, c.cityTop, 130, h), {WithHelp(Upper("edCity", "City"), 456)}, fixed),
        MakeBox("pnState", S("State"), QRect(134, c.cityTop, 46, h), {state}, fixed),
        MakeBox("pnZip", S("Zip Code"), QRect(180, c.cityTop, 70, h),
                {Edit("edZip", "Zip", Kind::Text, entry::UpperCase | entry::AutoAdvance)}, fixed | entry::AddressLookup,
                StringTable::Load(534)),
        MakeBox("pnZipExt", S("Zip Ext."), QRect(250, c.cityTop, 50, h),
                {Edit("edZipExt", "ZipExt", Kind::Text, entry::UpperCase | entry::AutoAdvance)}, releasable),
    };
    // A winner's foreign box moves to the left edge, 60 wide, and the list ends there. No account,
    // CFSP, delivery point, 2nd TIN or e-mail box follows.
    if (set.winner) {
        foreignBox.place = QRect(kLeft, accountTop, 60, h);
        boxes.push_back(foreignBox);
        return boxes;
    }
    const std::vector<Box> accountRow = {
        MakeBox("pnAccount", S("Account number"), QRect(kLeft, accountTop, 120, h),
                {WithHelp(Upper("edAccount", "Account"), 194)}, releasable, StringTable::Load(1067)),
    };
    boxes.insert(boxes.end(), accountRow.begin(), accountRow.end());
    // The tab order follows the same flag as the places, so focus moves left to right across the
    // row.
    if (foreignBeforeCFSP) {
        boxes.push_back(foreignBox);
        boxes.push_back(cfspBox);
    } else {
        boxes.push_back(cfspBox);
        boxes.push_back(foreignBox);
    }
    // The delivery point fills 210 to 254 and the 2nd TIN fills 254 to 300. That ends the row at
    // 300, the same right edge as the name control and the apartment box.
    boxes.push_back(MakeBox("pnDP", S("USPS DP"), QRect(210, accountTop, 44, h), {dp}, releasable, StringTable::Load(1042)));
    boxes.push_back(MakeBox("pnSecondTINNotice", S("2nd TIN"), QRect(254, accountTop, 46, h), {secondTIN},
                            releasable | entry::FocusFill));
    boxes.push_back(emailPanel);
    return boxes;
}

}  // namespace

// right and rightWidth set the title column; everything else comes from the column metrics. The
// payer panel spans payerTop to idTop plus one pixel, so its border overlaps the id row's.
std::vector<Place> FramePlaces(const LeftColumn& c, QRect omb, int right, int rightWidth)
{
    const int h = c.rowHeight;
    // The title label runs from 30 to 78, so the red line at 80 sits just below it. The controls
    // under it are offset from this value.
    const int titleBottom = 26 + 54;
    return {
        {S("pnPayer"), QRect(kLeft, c.payerTop, kLeftWidth, c.idTop - c.payerTop + 1),
         S("PAYER'S name, street address, city, state, ZIP code, and telephone number")},
        {S("memoClientInformation"), {}, {}, S("Click here to edit PAYER information|")},
        {S("lbTelephone"), {}, {}},
        {S("pnPayerFederalId"), QRect(kLeft, c.idTop, kTINTypeLeft - kLeft, h + 1), S("PAYER'S Federal ID Number")},
        {S("Locator"), QRect(kTINTypeLeft + kTINTypeWidth + kLocatorGap, c.idTop + (h - 16) / 2, 16, 16), {}},
        {S("pnOMB"), omb.adjusted(0, 0, 1, 1), {}},
        {S("bLocateFilers"), QRect(kLeft, 1, 24, 22), {}, S("Find all filers who issued a return to this recipient|")},
        {S("lbRecNo"), QRect(32, 4, 150, 18), {}},
        // The top row runs from the amount columns to the narrowest window's edge (748).
        {S("chVoid"), QRect(300, 4, 62, 18), {}},
        {S("chCorrectedG"), QRect(364, 4, 86, 18), {}},
        {S("chCorrectedC"), QRect(452, 4, 86, 18), {}},
        {S("chMag"), QRect(540, 4, 58, 18), {}},
        {S("chSummary"), QRect(600, 4, 58, 18), {}},
        {S("chPrinted"), QRect(660, 4, 74, 18), {}},
        {S("lbTitle"), QRect(right + 4, 30, rightWidth - 8, 48), {}},
        {S("shpTitleLine"), QRect(right + 4, titleBottom, rightWidth - 8, 2), {}},
        {S("PaintBox"), QRect(right + 6, titleBottom + 10, 32, 32), {}},
        {S("pnBNotices"), QRect(right + 46, titleBottom + 8, rightWidth - 50, 60), {}},
        {S("sbLock"), QRect(right + 6, titleBottom + 76, 26, 26), {}},
        {S("sbNotes"), QRect(right + 36, titleBottom + 76, 26, 26), {}},
        {S("sbW9"), QRect(right + 66, titleBottom + 76, 26, 26), {}},
        {S("RzDBStateStatus1"), QRect(right + 6, titleBottom + 108, rightWidth - 10, 18), {}},
    };
}

// Here the title column starts at 584 and is 158 wide. The title grows by titleDrop and each
// control listed below it moves down by the same amount. The B-notice panel is not in that list
// because it is removed afterwards.
std::vector<Place> PayeeFramePlaces(const LeftColumn& c, QRect omb, const PayerNames& payer, int titleDrop)
{
    std::vector<Place> frame = FramePlaces(c, omb, 584, 158);
    const QStringList belowTitle = {S("shpTitleLine"), S("PaintBox"), S("sbLock"), S("sbNotes"), S("sbW9"),
                                    S("RzDBStateStatus1")};
    for (Place& place : frame) {
        if (place.control == QLatin1String("pnPayer"))
            place.caption = payer.block;
        else if (place.control == QLatin1String("memoClientInformation"))
            place.hint = payer.hint;
        else if (place.control == QLatin1String("pnPayerFederalId"))
            place.caption = payer.federalId;
        else if (place.control == QLatin1String("lbTitle"))
            place.place.setHeight(place.place.height() + titleDrop);
        else if (belowTitle.contains(place.control))
            place.place.translate(0, titleDrop);
    }
    std::erase_if(frame, [](const Place& place) { return place.control == QLatin1String("pnBNotices"); });
    return frame;
}

// Only right-column controls below y 30 move. The top-row check boxes at y 4 stay put even where
// they start past right, such as chPrinted at 660 with right 584.
void FourLineTitle(std::vector<Place>& frame, int right)
{
    // The frame's title box holds two lines and a part of the title's 13-point
    // type (21 pixels a line): two lines more, and the red line clears the last.
    constexpr int kTitleLine = 34;
    for (Place& place : frame) {
        if (place.control == QLatin1String("lbTitle"))
            place.place.setHeight(place.place.height() + kTitleLine);
        else if (place.place.left() >= right && place.place.top() > 30)
            place.place.translate(0, kTitleLine);
    }
}

// The title grows 18 pixels for each line beyond two: titleLines 4 gives 36, and 1 or 2 give 0
// because of std::max. The controls below the title, the B-notice panel included, move down by the
// same growth.
std::vector<Place> TitledPlaces(const LeftColumn& c, QRect omb, int titleLines, const QString& payerCaption,
                                bool bNotices)
{
    std::vector<Place> places = FramePlaces(c, omb, 584, 182);
    const int growth = 18 * std::max(0, titleLines - 2);
    const QStringList belowTitle = {S("shpTitleLine"), S("PaintBox"), S("pnBNotices"), S("sbLock"),
                                    S("sbNotes"),      S("sbW9"),     S("RzDBStateStatus1")};
    for (Place& place : places) {
        if (place.control == QLatin1String("pnPayer"))
            place.caption = payerCaption;
        else if (place.control == QLatin1String("lbTitle"))
            place.place.setHeight(place.place.height() + growth);
        else if (belowTitle.contains(place.control))
            place.place.translate(0, growth);
    }
    // The B-notice panel is dropped only here, after it has been shifted with the rest.
    if (!bNotices)
        std::erase_if(places, [](const Place& place) { return place.control == QLatin1String("pnBNotices"); });
    return places;
}

// Each control is paired with the client page that a click on it opens. The two payer state ids
// open the state ID page.
std::vector<entry::ClientClick> PayerClicks()
{
    using entry::ClientPage;
    return {{S("memoClientInformation"), ClientPage::General},
            {S("lbTelephone"), ClientPage::General},
            {S("dblbPayerState1ID"), ClientPage::StateID},
            {S("dblbPayerState2ID"), ClientPage::StateID}};
}

// The fourth field of each item is its menu level: 0 for a top menu, 1 for its items, 2 for the
// Import submenu. PayeeMenus relies on that field to find where the Order By items end.
std::vector<MenuItem> Menus(const char* anotherClients, const char* irstax, bool customize)
{
    using entry::DefaultItem;
    using entry::Radio;
    using entry::SeparatorAfter;
    std::vector<MenuItem> items = {
        {S("muMainFile"), S("&File"), {}, 0},
        {S("muMainFileClient"), S("Client ID + Form"), {}, 1, 0},
        {S("muMainFileUserInformation"), S("User Information"), S("Ctrl+U"), 1, 44, SeparatorAfter},
        {S("muMainFileNew"), S("New"), S("Ins"), 1, 1},
        {S("muMainFileLocate"), S("Locate..."), S("F5"), 1, 2},
        {S("muMainFileDelete"), S("Delete... "), S("Ctrl+Del"), 1, 3},
        {S("muMainFileTotals"), S("Totals"), S("F9"), 1, 4, SeparatorAfter},
        {S("muMainFileSaveChanges"), S("Save"), S("F8"), 1, 5},
        {S("muMainFileCancelChanges"), S("Cancel "), S("Ctrl+F8"), 1, 6, SeparatorAfter},
        {S("muMainFileImport"), S("Import"), {}, 1, 31},
        {S("muMainFileImportText"), S("ASCII Text File..."), S("Ctrl+A"), 2},
        {S("muMainFileImportRollForward"), S("Roll Forward Prior Year..."), {}, 2},
        {S("muMainFileImportAnotherClientsReturns"), S(anotherClients), {}, 2},
        {S("muMainFileImportIRSTAX"), S(irstax), S("Ctrl+I"), 2},
        {S("muMainFileExport"), S("Export..."), S("Ctrl+X"), 1, 32, SeparatorAfter},
        {S("muMainFileBackup"), S("Backup..."), {}, 1},
        {S("muMainFileRestore"), S("Restore..."), {}, 1, -1, SeparatorAfter},
        {S("muMainFileMagMedia"), S("Electronic Reporting..."), S("Ctrl+E"), 1, 8, SeparatorAfter},
    };
    // When asked for, Customize goes after Electronic Reporting and before the print items,
    // because rest is appended after it.
    if (customize)
        items.push_back({S("muMainFileCustomize"), S("Customize..."), {}, 1, 51});
    const std::vector<MenuItem> rest = {
        {S("muMainFilePrintForms"), S("Print Forms..."), S("Ctrl+F"), 1, 9},
        {S("muMainFilePrintSelectedRecord"), S("Print Forms for Selected Record..."), S("Ctrl+Alt+F"), 1, 9},
        {S("muMainFilePrintandMail"), S("Print and Mail..."), {}, 1, 53, SeparatorAfter},
        {S("muMainFilePrintControl"), S("Control Report"), S("Ctrl+P"), 1, 10},
        {S("muMainFileRegisterListing"), S("Register Listing"), S("Ctrl+R"), 1, -1, SeparatorAfter},
        {S("muMainFileCFSPExceptionReport"), S("CFSP Exception Report"), {}, 1},
        {S("muMainFileMissingTINReport"), S("Missing TIN Register"), S("Ctrl+T"), 1},
        {S("muMainFileTINErrorReport"), S("TIN Matching Error Register"), S("Ctrl+Alt+T"), 1, -1, SeparatorAfter},
        {S("muMainFileExit"), S("Exit this Form"), S("F10"), 1, 7, DefaultItem},
        {S("muMainOrderBy"), S("&Order By"), {}, 0},
        {S("muMainOrderByAccount"), S("Account"), {}, 1, -1, Radio},
        {S("muMainOrderByApartment"), S("Apartment"), {}, 1, -1, Radio},
        {S("muMainOrderByNameControl"), S("Name Control"), {}, 1, -1, Radio},
        {S("muMainOrderBySequence"), S("Natural Order"), {}, 1, -1, Radio},
        {S("muMainOrderByRecipientName"), S("Recipient Name"), {}, 1, -1, Radio},
        {S("muMainOrderByTaxpayerID"), S("Taxpayer ID"), {}, 1, -1, Radio},
        {S("muMainOrderByZip"), S("Zip Code"), {}, 1, -1, Radio},
        {S("muMainSecurity"), S("&Security"), {}, 0},
        {S("muMainSecuritySetPassword"), S("Set Password..."), {}, 1},
        {S("muMainSecurityClearPassword"), S("Clear Password..."), {}, 1},
        {S("muMainTools"), S("&Tools"), {}, 0},
        {S("muMainToolsReprintAll"), S("Clear Print Indicators..."), {}, 1},
        {S("muMainToolsReprintNone"), S("Set Print Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsClear1096Indicators"), S("Clear 1096 Indicators..."), {}, 1},
        {S("muMainToolsSet1096Indicators"), S("Set 1096 Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsClearMagIndicators"), S("Clear Efile Indicators..."), {}, 1},
        {S("muMainToolsSetMagIndicators"), S("Set Efile Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsClearCorrectedIndicators"), S("Clear Corrected Indicators..."), {}, 1},
        {S("muMainToolsSetCorrectedGIndicator"), S("Set Corrected (G) Indicators..."), {}, 1},
        {S("muMainToolsSetCorrectedCIndicator"), S("Set Corrected (C) Indicators..."), {}, 1, -1, SeparatorAfter},
        {S("muMainToolsPrintWindow"), S("Print Window..."), {}, 1},
        {S("muMainToolsKillThisFile"), S("Kill This File..."), {}, 1, 35},
        {S("muMainToolsFilterRecords"), S("Filtering..."), {}, 1, 38, SeparatorAfter},
        {S("muMainToolsVerify"), S("Verify..."), S("Ctrl+V"), 1, 36},
        {S("muMainToolsAddressVerification"), S("Address Verification"), S("Ctrl+Alt+V"), 1, 46, SeparatorAfter},
        {S("muMainToolsAssign"), S("Assign Account Numbers..."), {}, 1},
        {S("muMainToolsUpdateTaxpayerDatabase"), S("Update Taxpayer Database..."), {}, 1},
    };
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

// The "States" table, keyed on Id, shows a two-character id and a 20-character name.
entry::LookupTable StatesLookup() { return {S("States"), S("Id"), {{S("Id"), 2, S("State")}, {S("Name"), 20, S("Name")}}}; }

entry::LookupTable CfspLookup()
{
    return {S("CFSPPS"), S("Id"), {{S("Id"), 2, S("State")}, {S("Name"), 20, S("Name")}, {S("CFSP"), 4, S("CFSP")}}};
}

// Each Order By item is paired with the index it selects. The locate grid lists the columns with
// their widths, and the last four entries carry the extra true flag. State is required only on
// domestic returns.
entry::FrameDesc RecipientFrame(int nameWidth, int accountWidth)
{
    entry::FrameDesc f;
    f.orderBy = {{S("muMainOrderByAccount"), S("IX_ACCOUNT")},
                 {S("muMainOrderByApartment"), S("IX_APARTMENT")},
                 {S("muMainOrderByNameControl"), S("IX_NAMECONTROL")},
                 {S("muMainOrderBySequence"), S("IX_DEFAULT")},
                 {S("muMainOrderByRecipientName"), S("IX_NAME1")},
                 {S("muMainOrderByTaxpayerID"), S("IX_TIN")},
                 {S("muMainOrderByZip"), S("IX_ZIP")}};
    f.locate = {{S("Name1"), nameWidth, S("Recipient's Name")},
                {S("TIN"), 9, S("Taxpayer ID")},
                {S("Counter"), 6, S("ID #")},
                {S("Account"), accountWidth, S("Account")},
                {S("Zip"), 5, S("Zip")},
                {S("ZipExt"), 4, S("Ext")},
                {S("CFSP"), 4, S("CFSP")},
                {S("Void"), 4, S("Void"), true},
                {S("Mag"), 3, S("Efile"), true},
                {S("Summary"), 4, S("1096"), true},
                {S("Printed"), 5, S("Printed"), true}};
    f.lookups = {StatesLookup(), CfspLookup()};
    f.required = {{S("edName1"), S("Name1"), S("Name Line 1")},
                  {S("edStreet"), S("Street"), S("Street Address")},
                  {S("coState"), S("State"), S("State"), 1006, entry::DomesticOnly}};
    // Each of the six payer memo lines is set to 10 points.
    f.payer.memoPoints = {10, 10, 10, 10, 10, 10};
    f.stateIds = {{S("State1"), S("PayerState1Number")}, {S("State2"), S("PayerState2Number")}};
    // These fields name the controls and columns tied to the foreign check: the city and street
    // edits, the column that takes the foreign line, and the domestic-only state and ZIP controls
    // and delivery point.
    f.foreign.check = S("chForeign");
    f.foreign.column = S("Foreign");
    f.foreign.city = S("edCity");
    f.foreign.cityColumn = S("City");
    f.foreign.foreignColumn = S("Street3");
    f.foreign.cityCaption = S("City");
    f.foreign.foreignCaption = 510;
    f.foreign.foreignHint = 509;
    f.foreign.street = S("edStreet");
    f.foreign.domestic = {S("coState"), S("edZip"), S("edZipExt")};
    f.foreign.deliveryPoint = S("edDP");
    return f;
}

// The boxes start from the recipient set with foreign before CFSP, minus CFSP and the 2nd TIN. The
// foreign box is held back and put in right after the delivery point, with the delivery point
// moved to 124 and foreign to 184, each 60 wide. This works only because pnForeign comes before
// pnDP in that set.
std::vector<Box> PayeeBoxes(const LeftColumn& c, const QString& idCaption, const QString& nameCaption)
{
    std::vector<Box> boxes;
    Box foreign;
    for (Box& box : IdentityBoxes(c, true, false, {})) {
        if (box.panel == QLatin1String("pnCFSP") || box.panel == QLatin1String("pnSecondTINNotice"))
            continue;
        if (box.panel == QLatin1String("pnTIN"))
            box.caption = idCaption;
        else if (box.panel == QLatin1String("pnRecipientName"))
            box.caption = nameCaption;
        if (box.panel == QLatin1String("pnForeign")) {
            foreign = box;
            continue;
        }
        boxes.push_back(box);
        if (box.panel == QLatin1String("pnDP")) {
            boxes.back().place = QRect(124, c.accountTop, 60, c.rowHeight);
            foreign.place = QRect(184, c.accountTop, 60, c.rowHeight);
            boxes.push_back(foreign);
        }
    }
    return boxes;
}

// The menus are copied without Customize and the CFSP report, and the recipient-name ordering item
// is renamed.
std::vector<MenuItem> PayeeMenus(const QString& nameItem, const QString& nameCaption)
{
    std::vector<MenuItem> items;
    for (MenuItem item : Menus("Another Client's Returns...", "IRSTAX File...", false)) {
        if (item.name == QLatin1String("muMainFileCFSPExceptionReport"))
            continue;
        if (item.name == QLatin1String("muMainOrderByRecipientName")) {
            item.name = nameItem;
            item.caption = nameCaption;
        }
        items.push_back(item);
    }
    // The Order By items stand in the order of their captions.
    const auto byCaption = [](const MenuItem& a, const MenuItem& b) { return a.caption < b.caption; };
    // The Order By items are those after the muMainOrderBy header and before the next level-0
    // item, the Security menu. stable_sort compares the captions as QStrings by code unit, so a
    // renamed caption starting with "P" lands between "Natural Order" and "Taxpayer ID".
    const auto first = std::find_if(items.begin(), items.end(),
                                    [](const MenuItem& m) { return m.name == QLatin1String("muMainOrderBy"); }) + 1;
    const auto last = std::find_if(first, items.end(), [](const MenuItem& m) { return m.level == 0; });
    std::stable_sort(first, last, byCaption);
    return items;
}

// This starts from the recipient frame with a 25-wide name. It renames the name ordering item,
// rebuilds the locate grid without CFSP, and keeps only the states lookup.
entry::FrameDesc PayeeFrame(const QString& nameItem, const QString& nameTitle, int accountWidth)
{
    entry::FrameDesc f = RecipientFrame(25);
    for (entry::OrderByItem& item : f.orderBy)
        if (item.item == QLatin1String("muMainOrderByRecipientName"))
            item.item = nameItem;
    f.locate = {{S("Name1"), 25, nameTitle},
                {S("TIN"), 9, S("Taxpayer ID")},
                {S("Counter"), 6, S("ID #")},
                {S("Account"), accountWidth, S("Account")},
                {S("Zip"), 5, S("Zip")},
                {S("ZipExt"), 4, S("Ext")},
                {S("Void"), 4, S("Void"), true},
                {S("Mag"), 3, S("Efile"), true},
                {S("Summary"), 4, S("1096"), true},
                {S("Printed"), 5, S("Printed"), true}};
    f.lookups = {StatesLookup()};
    // The payee's forms state no payer's state ids.
    f.stateIds.clear();
    return f;
}

// The year is read from the last four characters of Main::kYearTag, and the function returns the
// first of January of that year.
QDate FirstDayOfYear() { return QDate(QString::fromLatin1(Main::kYearTag).right(4).toInt(), 1, 1); }

}  // namespace FormParts
