#include "forms/core/CoreForms.h"

#include "forms/core/CoreControlReport.h"
#include "forms/core/CoreEfile.h"
#include "forms/core/CoreGdiLayouts.h"
#include "forms/core/CoreIrstaxImport.h"
#include "forms/core/CoreRawLayouts.h"
#include "forms/core/CoreRegisters.h"
#include "forms/core/CoreReturnFiles.h"
#include "forms/core/CoreRollForward.h"
#include "forms/core/CoreTextImport.h"
#include "framework/RecordRules.h"
#include "forms/core/Fmdivi.h"
#include "forms/core/fmINT.h"
#include "forms/core/fmMISC.h"
#include "foundation/StringTable.h"
#include "shell/EntryWindowRegistry.h"

namespace CoreForms {

namespace {

using entry::Box;
using entry::Entry;
using entry::Kind;
using entry::MenuItem;
using entry::Place;

QString S(const char* text) { return QString::fromUtf8(text); }

Entry Edit(const QString& control, const QString& column, Kind kind = Kind::Money, unsigned flags = 0, QRect place = {})
{
    Entry e;
    e.control = control;
    e.column = column;
    e.kind = kind;
    e.flags = flags;
    e.place = place;
    return e;
}

Entry Upper(const QString& control, const QString& column, QRect place = {})
{
    return Edit(control, column, Kind::Text, entry::UpperCase, place);
}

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

Entry StateCombo(const QString& control, const QString& column)
{
    Entry e = Edit(control, column, Kind::Lookup, entry::UpperCase | entry::SmallFont);
    e.items = S("States");
    e.maxLength = 2;
    return e;
}

Box MakeBox(const QString& panel, const QString& caption, QRect place, std::vector<Entry> entries,
            unsigned flags = entry::Releasable, const QString& hint = {})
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

// An amount box of the form: releasable, one money edit.
Box Amount(const QString& panel, const QString& caption, QRect place, const QString& control, const QString& column,
           const QString& hint = {})
{
    return MakeBox(panel, caption, place, {WithHint(Edit(control, column), hint)});
}

Box Shaded(const QString& panel, const QString& caption, QRect place)
{
    return MakeBox(panel, caption, place, {}, entry::Releasable | entry::Shaded);
}

// Where the identity boxes of the left column stand: the tops of their rows.
struct LeftColumn {
    int payerTop, idTop, nameTop, streetTop, cityTop, accountTop, emailTop;
    int rowHeight;   // the one-line rows
    int twoLines;    // the rows of name and street
};

constexpr int kLeft = 4;
constexpr int kLeftWidth = 296;
// The row of the ids: the payer's id, the TIN type, the corrections locator
// in a gap of its own (a click there must reach it, not the TIN type), the
// recipient's id.
// The two ids' captions need all but a pixel of their boxes at 7 points:
// the payer's id 120, the TIN type 54, a pixel and the 16 of the locator,
// the recipient's id 105.
constexpr int kTINTypeLeft = 124;
constexpr int kTINTypeWidth = 54;
constexpr int kLocatorGap = 1;
constexpr int kTINLeft = kTINTypeLeft + kTINTypeWidth + kLocatorGap + 16;

// The identity boxes in their tab order. The TIN type box and the boxes that
// carry the recipient's own identity cannot be released; the others can.
std::vector<Box> IdentityBoxes(const LeftColumn& c, bool foreignBeforeCFSP, bool emailBox, const QString& namePicture)
{
    const int h = c.rowHeight;
    const int h2 = c.twoLines;
    const unsigned fixed = 0;
    const unsigned releasable = entry::Releasable;

    // The TIN type's combo takes all but a pixel of its narrow box, on the
    // box's bottom line as every entry, so that "SSN" shows whole beside the arrow.
    const int comboHeight = 18;
    Entry tinType = WithHelp(Edit("coTINType", "TINType", Kind::List, entry::UpperCase,
                                  QRect(1, h - comboHeight - 2, kTINTypeWidth - 2, comboHeight)),
                             199);
    tinType.items = S("SSN,EIN,N/A");
    Entry tin = WithHint(Edit("edTIN", "TIN", Kind::Text), StringTable::Load(585));
    tin.picture = S("{*9#}");
    Entry name1 = WithHelp(Upper("edName1", "Name1", QRect(3, 13, 240, 18)), 3770);
    name1.picture = namePicture;
    Entry name2 = WithHelp(Upper("edName2", "Name2", QRect(3, 33, 240, 18)), 3780);
    Entry state = StateCombo("coState", "State");
    Entry cfsp = WithHelp(Edit("coCFSP", "CFSP", Kind::Lookup, entry::UpperCase | entry::SmallFont), 806);
    cfsp.items = S("CFSPPS");
    cfsp.maxLength = 2;
    Entry dp = WithHelp(Edit("edDP", "DeliveryPoint", Kind::Text, entry::UpperCase), 893);
    dp.picture = S("#[#]");
    Entry foreign = WithHelp(Edit("chForeign", "Foreign", Kind::Check, 0, QRect(12, 17, 18, 18)), 390);
    Entry secondTIN = WithHelp(Edit("chSecondTINNotice", "SecondTINNotice", Kind::Check, 0, QRect(14, 17, 18, 18)), 195);

    const int accountTop = c.accountTop;
    Box foreignBox = MakeBox("pnForeign", S("Foreign"), {}, {foreign}, releasable | entry::FocusFill);
    Box cfspBox = MakeBox("pnCFSP", S("CFSP"), {}, {cfsp}, fixed);
    if (foreignBeforeCFSP) {
        foreignBox.place = QRect(124, accountTop, 42, h);
        cfspBox.place = QRect(166, accountTop, 44, h);
    } else {
        cfspBox.place = QRect(124, accountTop, 44, h);
        foreignBox.place = QRect(168, accountTop, 42, h);
    }

    Entry email = Edit("edEmail", "Email", Kind::Text, entry::TabStopOnInsert);
    Box emailPanel = emailBox ? MakeBox("pnEmail", S("E-Mail"), QRect(kLeft, c.emailTop, kLeftWidth, h), {email}, fixed)
                              : MakeBox("pnEmail", S("E-&Mail:"), QRect(kLeft, c.emailTop, kLeftWidth, 22), {email},
                                        entry::Plain | entry::NoCaptionClick);

    std::vector<Box> boxes = {
        MakeBox("pnTINType", S("TIN Type"), QRect(kTINTypeLeft, c.idTop, kTINTypeWidth, h), {tinType}, fixed,
                S("SSN=Social Security~EIN=Employer ID~N/A=Not Available|")),
        MakeBox("pnTIN", S("RECIPIENT'S ID Number"), QRect(kTINLeft, c.idTop, kLeft + kLeftWidth - kTINLeft, h), {tin},
                fixed),
        MakeBox("pnRecipientName", S("RECIPIENT'S name"), QRect(kLeft, c.nameTop, 246, h2), {name1, name2}, fixed),
        MakeBox("pnNameControl", S("NAME\nCTRL"), QRect(250, c.nameTop, 50, h2),
                {WithHelp(Upper("edNameControl", "NameControl"), 193)}, releasable),
        MakeBox("pnStreet", S("Street address"), QRect(kLeft, c.streetTop, 256, h2),
                {Upper("edStreet", "Street", QRect(3, 13, 250, 18)), Upper("edStreet2", "Street2", QRect(3, 33, 250, 18))},
                fixed),
        MakeBox("pnApartment", S("APT."), QRect(260, c.streetTop, 40, h2), {Upper("edApartment", "Apartment")}, releasable),
        MakeBox("pnCity", S("City"), QRect(kLeft, c.cityTop, 130, h), {WithHelp(Upper("edCity", "City"), 456)}, fixed),
        MakeBox("pnState", S("State"), QRect(134, c.cityTop, 46, h), {state}, fixed),
        MakeBox("pnZip", S("Zip Code"), QRect(180, c.cityTop, 70, h),
                {Edit("edZip", "Zip", Kind::Text, entry::UpperCase | entry::AutoAdvance)}, fixed, StringTable::Load(534)),
        MakeBox("pnZipExt", S("Zip Ext."), QRect(250, c.cityTop, 50, h),
                {Edit("edZipExt", "ZipExt", Kind::Text, entry::UpperCase | entry::AutoAdvance)}, releasable),
        MakeBox("pnAccount", S("Account number"), QRect(kLeft, accountTop, 120, h),
                {WithHelp(Upper("edAccount", "Account"), 194)}, releasable, StringTable::Load(1067)),
    };
    if (foreignBeforeCFSP) {
        boxes.push_back(foreignBox);
        boxes.push_back(cfspBox);
    } else {
        boxes.push_back(cfspBox);
        boxes.push_back(foreignBox);
    }
    boxes.push_back(MakeBox("pnDP", S("USPS DP"), QRect(210, accountTop, 44, h), {dp}, releasable, StringTable::Load(1042)));
    boxes.push_back(MakeBox("pnSecondTINNotice", S("2nd TIN"), QRect(254, accountTop, 46, h), {secondTIN},
                            releasable | entry::FocusFill));
    boxes.push_back(emailPanel);
    return boxes;
}

// The places of the common frame: the payer's block and id over the left
// column, the top row, the OMB box over the second amount column and the
// right column with the title and the window's own state.
std::vector<Place> FramePlaces(const LeftColumn& c, QRect omb, int right, int rightWidth)
{
    const int h = c.rowHeight;
    const int titleBottom = 26 + 54;
    return {
        {S("pnPayer"), QRect(kLeft, c.payerTop, kLeftWidth, c.idTop - c.payerTop + 1), {}},
        {S("lbTelephone"), {}, {}},
        {S("pnPayerFederalId"), QRect(kLeft, c.idTop, kTINTypeLeft - kLeft, h + 1), {}},
        {S("Locator"), QRect(kTINTypeLeft + kTINTypeWidth + kLocatorGap, c.idTop + (h - 16) / 2, 16, 16), {}},
        {S("pnOMB"), omb.adjusted(0, 0, 1, 1), {}},
        {S("bLocateFilers"), QRect(kLeft, 1, 24, 22), {}},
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

// The payer's block opens the client editor: the memo and the telephone
// line where the editor starts, the payer's state ids on their own page.
std::vector<entry::ClientClick> PayerClicks()
{
    using entry::ClientPage;
    return {{S("memoClientInformation"), ClientPage::General},
            {S("lbTelephone"), ClientPage::General},
            {S("dblbPayerState1ID"), ClientPage::StateID},
            {S("dblbPayerState2ID"), ClientPage::StateID}};
}

// The window's menus; a form's own items come in through the two hooks.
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

}  // namespace

const entry::FormDesc& MiscDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 0;
        d.className = S("TqlMISC");
        d.designCaption = S("1099 MISC");
        d.formName = S("1099-MISC");
        d.typeOfReturn = S("A");
        d.passwordColumn = S("PasswordA");
        d.titleLines = {S("Miscellaneous"), S("Income")};
        d.ombCaption = S("OMB No. 1545-0115");
        d.formLabel = S("1099-MISC");
        d.clientSize = QSize(748, 487);
        d.firstBox = S("edRents");
        d.locateNameWidth = 22;

        // Two amount columns right of the identity column; the state rows
        // start at the identity column's right edge and run to the window's.
        const LeftColumn c{26, 130, 170, 226, 282, 322, 448, 40, 56};
        const int c1 = 300, c2 = 440, w = 140;
        const int r[] = {26, 66, 106, 146, 186, 226, 282, 322, 362, 402};
        d.boxes = IdentityBoxes(c, true, false, {});

        Entry directSales = Edit("chDirectSalesIndicator", "DirectSalesIndicator", Kind::Check, 0, QRect(116, 36, 18, 18));
        const std::vector<Box> amounts = {
            Amount("pnRents", "1 Rents", QRect(c1, r[0], w, 40), "edRents", "Rents"),
            Amount("pnRoyalties", "2 Royalties", QRect(c1, r[1], w, 40), "edRoyalties", "Royalties"),
            Amount("pnOtherIncome", "3 Other income", QRect(c1, r[2], w, 40), "edOtherIncome", "Other"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c2, r[2], w, 40), "edFederal", "Federal"),
            Amount("pnFishing", "5 Fishing boat proceeds", QRect(c1, r[3], w, 40), "edFishing", "Fishing"),
            Amount("pnMedical", "6 Medical and health care", QRect(c2, r[3], w, 40), "edMedical", "Medical"),
            Amount("pnNonemployee", "7 Nonemployee compensation", QRect(c1, r[4], w, 40), "edNonemployee", "Nonemployee"),
            Amount("pnSubstitute", "8 Substitute payments...", QRect(c2, r[4], w, 40), "edSubstitute", "Substitute"),
            MakeBox("pnDirectSales",
                    S("9 Payer made direct sales of\n$5000 or more of consumer\nproducts to a buyer\n(recipient) for resale =>"),
                    QRect(c1, r[5], w, 56), {directSales}, entry::Releasable | entry::FocusFill),
            Amount("pnCropInsurance", "10 Crop insurance proceeds ", QRect(c2, r[5], w, 56), "edCropInsurance", "CropInsurance"),
            Shaded("pnBox11", "11 ", QRect(c1, r[6], w, 40)),
            Shaded("pnBox12", "12", QRect(c2, r[6], w, 40)),
            Amount("pnExcessGolden", "13 Excess golden pararchute", QRect(c1, r[7], w, 40), "edExcessGolden",
                   "ExcessGoldenParachute"),
            Amount("pnAttorneyFees", "14 Gross proceeds to attorney", QRect(c2, r[7], w, 40), "edAttorneyFees",
                   "AttorneyFees"),
            Amount("pnBox15a", "15a Section 409A deferrals", QRect(kLeft, r[8], 148, 80), "edBox15a", "Box15a"),
            Amount("pnBox15b", "15b Section 409A income", QRect(152, r[8], 148, 80), "edBox15b", "Box15b"),
        };
        d.boxes.insert(d.boxes.end(), amounts.begin(), amounts.end());
        for (int k : {1, 2}) {
            const int top = r[7 + k];
            const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
            d.boxes.push_back(MakeBox(n("pnPayerState%1"), n("State %1"), QRect(c1, top, 50, 40),
                                      {StateCombo(n("coPayerState%1"), n("State%1"))}));
            d.boxes.push_back(MakeBox(n("pnPayerState%1ID"), n("17 State #%1 ID number"), QRect(350, top, 130, 40),
                                      {Edit(n("dblbPayerState%1ID"), n("PayerState%1Number"), Kind::Label)},
                                      entry::Releasable | entry::Cream));
            d.boxes.push_back(Amount(n("pnState%1IncomeTax"), n("16 State %1 tax withheld"), QRect(480, top, 132, 40),
                                     n("edState%1IncomeTax"), n("State%1IncomeTax"), n("State #%1 withholding|")));
            d.boxes.push_back(Amount(n("pnState%1Income"), n("18 State %1 income"), QRect(612, top, 132, 40),
                                     n("edState%1Income"), n("State%1Income"), n("State #%1 income|")));
        }
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 80), 584, 160);
        d.menus = Menus("Another Client's Returns...", "IRSTAX File...", true);
        d.clientClicks = PayerClicks();
        d.clientClicks.push_back({S("pnPayer"), entry::ClientPage::General});

        d.amountColumns = {S("Rents"), S("Royalties"), S("Other"), S("Fishing"), S("Medical"), S("Nonemployee"),
                           S("Substitute"), S("CropInsurance"), S("ExcessGoldenParachute"), S("AttorneyFees")};
        d.federalColumn = S("Federal");
        d.column1096 = 71;
        // printing: Print Forms command
        d.printFormType = S("1099-MISC"); d.printOffsetRow = 0; d.printInstructionsColumn = S("SuppressInstructionsA");
        // printing: dot-matrix and PCL layouts
        d.rawLayouts = &MiscRawLayouts();
        // printing: Windows-driver tokens and data-only layouts
        d.gdiLayout = &CoreGdiLayouts::Misc();
        // electronic filing: Electronic Reporting command
        d.efile = &CoreEfile::Misc();
        d.records = &entry::RecipientRules();
        d.textImport = CoreTextImport::Misc();
        d.irstaxImport = CoreIrstaxImport::Misc();
        d.rollForward = CoreRollForward::Misc();
        d.returnFiles = CoreReturnFiles::Misc();
        d.controlReport = CoreControlReport::Misc();
        d.registers = CoreRegisters::Misc();
        return d;
    }();
    return desc;
}

const entry::FormDesc& IntDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 2;
        d.className = S("TqlINT");
        d.designCaption = S("1099 INT");
        d.formName = S("1099-INT");
        d.typeOfReturn = S("6");
        d.passwordColumn = S("Password6");
        d.titleLines = {S("Interest Income")};
        d.ombCaption = S("OMB No. 1545-0112");
        d.formLabel = S("1099-INT");
        d.clientSize = QSize(770, 419);
        d.firstBox = S("edInterestIncome");

        const LeftColumn c{26, 126, 166, 222, 278, 318, 358, 40, 56};
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        int r[10];
        for (int k = 0; k < 10; ++k)
            r[k] = 26 + k * h;
        d.boxes = IdentityBoxes(c, false, true, {});

        const std::vector<Box> amounts = {
            MakeBox("pnClientRTN", S("Payer's RTN (optional)"), QRect(c1, r[0], w, h),
                    {Edit("dbtextClientRTN", "RTN", Kind::ClientText)}, entry::Cream),
            Amount("pnInterestIncome", "1 Interest income", QRect(c1, r[1], w, h), "edInterestIncome", "InterestIncome"),
            Amount("pnEarly", "2 Early withdrawal penalty ", QRect(c1, r[2], 2 * w, h), "edEarly", "Early"),
            Amount("pnInterestOnBonds", "3 Interest on U.S. Savings Bonds and Treas. obligations", QRect(c1, r[3], 2 * w, h),
                   "edInterestOnBonds", "InterestOnBonds"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c1, r[4], w, h), "edFederal", "Federal"),
            Amount("pnInvestment", "5 Investment expenses", QRect(c2, r[4], w, h), "edInvestment", "Investment"),
            Amount("pnForeignTax", "6 Foreign tax paid", QRect(c1, r[5], w, h), "edForeignTax", "ForeignTax"),
            MakeBox("pnForeignCountry", S("7 Foreign country or US poss"), QRect(c2, r[5], w, h),
                    {Upper("edForeignCountry", "ForeignCountry")}),
            Amount("pnTaxExempt", "8 Tax-exempt interest", QRect(c1, r[6], w, h), "edTaxExempt", "TaxExempt"),
            Amount("pnPrivateActivity", "9 Private activity bond interest", QRect(c2, r[6], w, h), "edPrivateActivity",
                   "PrivateActivity"),
            Amount("pnMarket", "10 Market discount", QRect(c1, r[7], w, h), "edMarket", "MarketDiscount"),
            Amount("pnBond", "11 Bond premium", QRect(c2, r[7], w, h), "edBond", "BondPremium"),
            MakeBox("pnCUSIP", S("12 Tax-exempt bond CUSIP"), QRect(c1, r[9], w, h), {Upper("edCUSIP", "CUSIP")}),
        };
        d.boxes.insert(d.boxes.end(), amounts.begin(), amounts.end());
        // The shaded corner is no stop of the tab; it stands before the states for the eye only.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c1, r[8], w, h)));
        for (int k : {1, 2}) {
            const int top = r[7 + k];
            const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
            d.boxes.push_back(MakeBox(n("pnPayerState%1"), n("State%1"), QRect(c2, top, 46, h),
                                      {StateCombo(n("coPayerState%1"), n("State%1"))}));
            d.boxes.push_back(MakeBox(n("pnPayerState%1ID"), n("State #%1 ID number"), QRect(490, top, 150, h),
                                      {Edit(n("dblbPayerState%1ID"), n("PayerState%1Number"), Kind::Label)},
                                      entry::Releasable | entry::Cream));
            d.boxes.push_back(Amount(n("pnState%1Tax"), n("State #%1 tax withheld"), QRect(640, top, 126, h),
                                     n("edState%1Tax"), n("State%1Tax")));
        }
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 2 * h), 592, 174);
        d.menus = Menus("Another Client's Returns...", "IRSTAX file...", false);
        d.clientClicks = PayerClicks();
        d.clientClicks.push_back({S("dbtextClientRTN"), entry::ClientPage::RTN});

        d.amountColumns = {S("InterestIncome"), S("InterestOnBonds"), S("TaxExempt"), S("MarketDiscount"),
                           S("BondPremium")};
        d.federalColumn = S("Federal");
        d.column1096 = 59;
        // printing: Print Forms command
        d.printFormType = S("1099-INT"); d.printOffsetRow = 2;
        // printing: dot-matrix and PCL layouts
        d.rawLayouts = &IntRawLayouts();
        // printing: Windows-driver tokens and data-only layouts
        d.gdiLayout = &CoreGdiLayouts::Int();
        // electronic filing: Electronic Reporting command
        d.efile = &CoreEfile::Int();
        d.records = &entry::RecipientRules();
        d.textImport = CoreTextImport::Int();
        d.irstaxImport = CoreIrstaxImport::Int();
        d.rollForward = CoreRollForward::Int();
        d.returnFiles = CoreReturnFiles::Int();
        d.controlReport = CoreControlReport::Int();
        d.registers = CoreRegisters::Int();
        return d;
    }();
    return desc;
}

const entry::FormDesc& DivDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 1;
        d.className = S("TqlDIVI");
        d.designCaption = S("1099 DIV");
        d.formName = S("1099-DIV");
        d.typeOfReturn = S("1");
        d.passwordColumn = S("Password1");
        d.titleLines = {S("Dividends and"), S("Distributions")};
        d.ombCaption = S("OMB No. 1545-0110");
        d.formLabel = S("1099-DIV");
        d.clientSize = QSize(769, 464);
        d.firstBox = S("edOrdinary");

        const LeftColumn c{26, 140, 178, 234, 290, 366, 404, 38, 56};
        const int c1 = 300, c2 = 444, w = 144, h = 38;
        int r[11];
        for (int k = 0; k < 11; ++k)
            r[k] = 26 + k * h;
        d.boxes = IdentityBoxes(
            c, false, true, S("*[[#,&,@][*[?]]*[{#[*?], ,.,;,,;;,:,;[,;],(,),}]]"));

        const std::vector<Box> amounts = {
            Amount("pnOrdinary", "1a Total ordinary dividends", QRect(c1, r[0], w, h), "edOrdinary", "Ordinary"),
            Amount("pnQualifiedDividends", "1b Qualified dividends", QRect(c1, r[1], w, h), "edQualifiedDividends",
                   "QualifiedDividends"),
            Amount("pnCapital", "2a Total capital gain distr.", QRect(c1, r[2], w, h), "edCapital", "Capital"),
            Amount("pnS1250", "2b Unrecap. Sec. 1250 gain", QRect(c2, r[2], w, h), "edS1250", "S1250"),
            Amount("pnS1202", "2c Section 1202 gain", QRect(c1, r[3], w, h), "edS1202", "S1202"),
            Amount("pnCollectibles", "2d Collectibles (28%) gain", QRect(c2, r[3], w, h), "edCollectibles", "Collectibles"),
            Amount("pnNondividend", "3 Nondividend distributions", QRect(c1, r[4], w, h), "edNondividend", "Nondividend"),
            Amount("pnFederal", "4 Federal income tax withheld", QRect(c2, r[4], w, h), "edFederal", "Federal"),
            Amount("pnInvestment", "5 Investment expenses", QRect(c2, r[5], w, h), "edInvestment", "Investment"),
            Amount("pnForeignTax", "6 Foreign tax paid", QRect(c1, r[6], w, h), "edForeignTax", "ForeignTax"),
            MakeBox("pnForeignCountry", S("7 Foreign country or US poss."), QRect(c2, r[6], w, h),
                    {Upper("edForeignCountry", "ForeignCountry")}, entry::Releasable,
                    S("Leave this box blank if a regulated investment company reported the foreign tax in box 6.|")),
            Amount("pnCash", "8 Cash liquidation distr.", QRect(c1, r[7], w, h), "edCash", "Cash"),
            Amount("pnNonCash", "9 Noncash liquidation distr.", QRect(c2, r[7], w, h), "edNonCash", "NonCash"),
            Amount("pnExempt", "10 Exempt-interest dividends", QRect(c1, r[8], w, h), "edExempt", "Exempt"),
            Amount("pnPrivate", "11 Specified private activity...", QRect(c2, r[8], w, h), "edPrivate", "Private"),
        };
        d.boxes.insert(d.boxes.end(), amounts.begin(), amounts.end());
        for (int k : {1, 2}) {
            const int top = r[8 + k];
            const auto n = [k](const char* text) { return QString::fromLatin1(text).arg(k); };
            d.boxes.push_back(MakeBox(n("pnPayerState%1"), n("12 ST #%1"), QRect(c1, top, 50, h),
                                      {StateCombo(n("coPayerState%1"), n("State%1"))}));
            d.boxes.push_back(MakeBox(n("pnPayerState%1ID"), n("13 State #%1 ID number"), QRect(350, top, 120, h),
                                      {Edit(n("dblbPayerState%1ID"), n("PayerState%1Number"), Kind::Label)},
                                      entry::Releasable | entry::Cream));
            d.boxes.push_back(Amount(n("pnState%1Tax"), n("14 State #%1 tax withheld"), QRect(470, top, 118, h),
                                     n("edState%1Tax"), n("State%1Tax")));
        }
        // The areas of the paper form without an entry.
        d.boxes.push_back(Shaded("pnShaded", "", QRect(c1, r[5], w, h)));
        d.boxes.push_back(Shaded("pnShadedRow", "", QRect(kLeft, c.cityTop + c.rowHeight, kLeftWidth, c.rowHeight)));
        d.frame = FramePlaces(c, QRect(c2, r[0], w, 2 * h), 592, 173);
        d.menus = Menus("Another Client's Returns", "IRSTAX File...", false);
        d.clientClicks = PayerClicks();
        for (Place& place : d.frame)
            if (place.control == QLatin1String("lbTelephone"))
                place.caption = S("Telephone: ");

        d.amountColumns = {S("Ordinary"), S("Capital"), S("Nondividend"), S("Cash"), S("NonCash"), S("Exempt")};
        d.federalColumn = S("Federal");
        d.column1096 = 47.25;
        // 1b must not exceed 1a, nor 2b, 2c or 2d exceed 2a: checked before a post and by Verify, in this order.
        d.boxLimits = {{S("QualifiedDividends"), S("Ordinary"), 1062},
                       {S("S1250"), S("Capital"), 1065},
                       {S("S1202"), S("Capital"), 1066},
                       {S("Collectibles"), S("Capital"), 1070}};
        // printing: Print Forms command
        d.printFormType = S("1099-DIV"); d.printOffsetRow = 1;
        // printing: dot-matrix and PCL layouts
        d.rawLayouts = &DivRawLayouts();
        // printing: Windows-driver tokens and data-only layouts
        d.gdiLayout = &CoreGdiLayouts::Div();
        // electronic filing: Electronic Reporting command
        d.efile = &CoreEfile::Div();
        d.records = &entry::RecipientRules();
        d.textImport = CoreTextImport::Div();
        d.irstaxImport = CoreIrstaxImport::Div();
        d.rollForward = CoreRollForward::Div();
        d.returnFiles = CoreReturnFiles::Div();
        d.controlReport = CoreControlReport::Div();
        d.registers = CoreRegisters::Div();
        return d;
    }();
    return desc;
}

void RegisterWindows()
{
    EntryWindowRegistry& registry = EntryWindowRegistry::Instance();
    registry.Register(MiscDesc().row, [] { return new TqlMISC; });
    registry.Register(IntDesc().row, [] { return new TqlINT; });
    registry.Register(DivDesc().row, [] { return new TqlDIVI; });
}

}  // namespace CoreForms
