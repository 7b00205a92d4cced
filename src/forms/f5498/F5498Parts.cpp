/*
 * Builds the 5498 family's window description by taking the shared information-return parts from
 * FormParts and editing copies of them: dropping panes, menu items and Locate columns, renaming
 * captions and Order By items, and re-placing the account row. ContributionForm puts these pieces
 * together into one FormDesc, driven by a single Recipient and Trustee. The two last helpers work
 * on live widgets once the window exists: one sets the payer block's font before a refresh, the
 * other hooks focus events to restyle a check box's caption.
 */
#include "forms/f5498/F5498Parts.h"

#include "controls/EventHook.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/RecordRules.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

namespace F5498Parts {

using FormParts::S;

namespace {

// Yields the first box of the panel, or null when none has it; IdentityBoxes dereferences the
// result at once, so each panel it looks up must be among FormParts' boxes.
entry::Box* Find(std::vector<entry::Box>& boxes, const char* panel)
{
    const auto it = std::find_if(boxes.begin(), boxes.end(),
                                 [panel](const entry::Box& box) { return box.panel == QLatin1String(panel); });
    return it == boxes.end() ? nullptr : &*it;
}

// Drops every box of that panel; a panel that is absent leaves the list unchanged.
void Remove(std::vector<entry::Box>& boxes, const char* panel)
{
    std::erase_if(boxes, [panel](const entry::Box& box) { return box.panel == QLatin1String(panel); });
}

}  // namespace

std::vector<entry::Box> IdentityBoxes(const Recipient& recipient, bool emailBox)
{
    std::vector<entry::Box> boxes = FormParts::IdentityBoxes(kColumn, false, emailBox, {});
    Remove(boxes, "pnSecondTINNotice");
    Find(boxes, "pnTIN")->caption = recipient.idCaption;
    Find(boxes, "pnRecipientName")->caption = recipient.nameCaption;
    if (emailBox)
        Find(boxes, "pnEmail")->caption = S("Email");
    // The account row without the second TIN notice: the delivery point
    // takes the rest of the row.
    const int top = kColumn.accountTop;
    const int h = kColumn.rowHeight;
    const int right = FormParts::kLeft + FormParts::kLeftWidth;
    // With the CF/SF box the delivery point starts at x 210 and runs to the column's right edge.
    // Without it, Foreign moves left to 124 (60 wide) and the delivery point starts at 184, so the
    // row still ends at kLeft + kLeftWidth.
    if (recipient.cfsp) {
        Find(boxes, "pnDP")->place = QRect(210, top, right - 210, h);
    } else {
        // The CF/SF box is removed here, so the later lookups of pnForeign and pnDP never find it.
        Remove(boxes, "pnCFSP");
        Find(boxes, "pnForeign")->place = QRect(124, top, 60, h);
        Find(boxes, "pnDP")->place = QRect(184, top, right - 184, h);
    }
    return boxes;
}

std::vector<entry::Place> FramePlaces(const Trustee& trustee, QRect omb, int titleLines)
{
    // The shared places are erased and edited by value before they are returned, so other forms'
    // layouts keep their B-notices pane and captions.
    std::vector<entry::Place> places = FormParts::TitledPlaces(kColumn, omb, titleLines, trustee.blockCaption);
    // The family sends no B-notices: no pane offers them.
    std::erase_if(places, [](const entry::Place& place) { return place.control == QLatin1String("pnBNotices"); });
    for (entry::Place& place : places) {
        if (place.control == QLatin1String("memoClientInformation"))
            place.hint = trustee.blockHint;
        else if (place.control == QLatin1String("pnPayerFederalId"))
            place.caption = trustee.idCaption;
    }
    return places;
}

std::vector<entry::MenuItem> Menus(const Recipient& recipient)
{
    std::vector<entry::MenuItem> items;
    // Each item is a copy, so renaming the Order By name item changes only this form's list.
    for (entry::MenuItem item : FormParts::Menus("Another Client's Returns...", "IRSTAX File...", false)) {
        // Without the combined federal/state program the CFSP Exception Report is left out
        // entirely.
        if (!recipient.cfsp && item.name == QLatin1String("muMainFileCFSPExceptionReport"))
            continue;
        if (item.name == QLatin1String("muMainOrderByRecipientName")) {
            item.name = recipient.nameItem;
            item.caption = recipient.nameMenu;
        }
        items.push_back(item);
    }
    return items;
}

entry::FrameDesc Frame(const Recipient& recipient)
{
    entry::FrameDesc f = FormParts::RecipientFrame(25, recipient.locateAccountWidth);
    for (entry::OrderByItem& item : f.orderBy)
        if (item.item == QLatin1String("muMainOrderByRecipientName"))
            item.item = recipient.nameItem;
    for (entry::Column& column : f.locate)
        if (column.field == QLatin1String("Name1"))
            column.title = recipient.locateTitle;
    // Drops the CFSP column by field name; with the program the Locate grid keeps it, titled as
    // FormParts sets it.
    if (!recipient.cfsp)
        std::erase_if(f.locate, [](const entry::Column& column) { return column.field == QLatin1String("CFSP"); });
    // The drop-downs of this family: the state's list shows its code five
    // characters wide, and the CF/SF list its two-digit program code.
    entry::LookupTable states = FormParts::StatesLookup();
    states.columns.front().width = 5;
    entry::LookupTable cfsp = FormParts::CfspLookup();
    cfsp.columns.back().width = 2;
    // The drop-downs are replaced, not added to: the states list comes first and the CF/SF list
    // follows only with the program.
    f.lookups = {states};
    if (recipient.cfsp)
        f.lookups.push_back(cfsp);
    // The trustee's block names no state ids; its telephone line shows when the client prints it.
    f.stateIds.clear();
    f.payer.telephoneFlag = S("PrintTelephone");
    return f;
}

void ContributionForm(entry::FormDesc& d, const Recipient& recipient, const Trustee& trustee, QRect omb,
                      int titleLines)
{
    d.firstBox = S("edBox1");
    d.records = &entry::RecipientRules();
    d.frameData = Frame(recipient);
    d.frameData.payer.memoPoints = {0, 0, 0, 10, 10, 8};
    // false: the e-mail is a label beside its edit, not a box of its own.
    d.boxes = IdentityBoxes(recipient, false);
    d.frame = FramePlaces(trustee, omb, titleLines);
    d.menus = Menus(recipient);
    d.clientClicks = {{S("memoClientInformation"), entry::ClientPage::General},
                      {S("lbTelephone"), entry::ClientPage::General}};
}

void PayerBlockAtDesignSize(TEntryWindow& window)
{
    // A null line is skipped. Both lines are set to 8 points before RefreshPayerPanel, so the
    // refresh starts from the design size.
    for (QWidget* line : {static_cast<QWidget*>(window.memoClientInformation), static_cast<QWidget*>(window.lbTelephone)})
        if (line) {
            QFont font = line->font();
            font.setPointSize(8);
            line->setFont(font);
        }
    window.RefreshPayerPanel();
}

void HighlightCaptionWhileFocused(QWidget* check, QLabel* label)
{
    // With either widget missing, no hook is installed.
    if (!check || !label)
        return;
    // The label's palette and font are captured now, so FocusOut restores the look the label had
    // when this was called, not whatever it had at FocusIn.
    const QPalette look = label->palette();
    const QFont font = label->font();
    new EventHook(check, QEvent::FocusIn, [label](QEvent*) {
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
        QFont underlined = label->font();
        underlined.setUnderline(true);
        label->setFont(underlined);
        return false;
    });
    new EventHook(check, QEvent::FocusOut, [label, look, font](QEvent*) {
        label->setPalette(look);
        label->setFont(font);
        return false;
    });
}

}  // namespace F5498Parts
