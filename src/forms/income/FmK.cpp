#include "forms/income/FmK.h"
#include "platform/rtl/Text.h"

#include "controls/EventHook.h"
#include "forms/income/KForms.h"
#include "forms/income/KRecordRules.h"
#include "foundation/StringTable.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"
#include "platform/ui/DataSource.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScopeGuard>

TqlK* qlK = nullptr;

namespace {

const QColor kMaroon(128, 0, 0);

}  // namespace

// Follows every move and every change of the returns: the total is the shown return's.
class TqlK::CheckSumLink : public ui::DataLink {
public:
    explicit CheckSumLink(TqlK& window) : window_(window) {}
    void ActiveChanged() override { window_.ShowCheckSum(); }
    void EditingChanged() override { window_.ShowCheckSum(); }
    void DataSetChanged() override { window_.ShowCheckSum(); }
    void RecordChanged(db::Field*) override { window_.ShowCheckSum(); }

private:
    TqlK& window_;
};

TqlK::TqlK(QWidget* parent) : TEntryWindow(IncomeForms::KDesc(), parent)
{
    setObjectName(QStringLiteral("qlK"));
    qlK = this;
    if (TTaxPanel* pane = Panel(S("pnCheckSum"))) {
        pane->SetAlignment(Qt::AlignRight);
        pane->SetVerticalAlignment(TTaxPanel::vaCenter);
        pane->SetHorzTextOffset(6);
        QFont font = pane->CaptionFont();
        font.setPointSize(10);
        font.setBold(true);
        pane->SetCaptionFont(font);
    }
    checkSumLink_ = std::make_unique<CheckSumLink>(*this);
    checkSumLink_->SetSource(DataSource);
    for (const char* name : {"edMCC", "pnBox2"})
        if (QWidget* control = Control(S(name)))
            new EventHook(control, QEvent::MouseButtonDblClick, [this](QEvent*) {
                edMCCDblClick();
                return true;
            });
    // The payer's block was drawn while the engine built the window, before this class existed.
    FormPayerPanel();
    ShowCheckSum();
}

TqlK::~TqlK()
{
    checkSumLink_.reset();
    if (qlK == this)
        qlK = nullptr;
}

void TqlK::ShowCheckSum()
{
    TTaxPanel* pane = Panel(S("pnCheckSum"));
    db::Table& table = txForm();
    if (!pane || !table.Active())
        return;
    // An empty table shows no total, even while its first return is typed in.
    Currency total;
    bool outOfBalance = false;
    if (table.RecordCount() > 0) {
        total = table.FieldByName(S("CheckSum")).AsCurrency();
        outOfBalance = KRecordRules::OutOfBalance(table.FieldByName(S("Gross")).AsCurrency(), total);
    }
    pane->SetCaption(table.RecordCount() > 0 ? rtl::Format(S("%m"), {QVariant::fromValue(total)}) : S("0.00"));
    pane->SetFontColor(outOfBalance ? QColor(Qt::red) : QColor(Qt::black));
}

void TqlK::edMCCDblClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    Main::Window().OpenURL(S("https://") + StringTable::Load(128));
}

void TqlK::FormPayerPanel()
{
    const KRecordRules::FilerType filer = KRecordRules::FilerTypeOf(ClientRow());
    if (lbPayerFederalId) {
        lbPayerFederalId->setText(lbPayerFederalId->text() + KRecordRules::FilerSuffix(filer));
        // The TIN and its suffix stand whole in the box: smaller type where they would not fit.
        QFont font = lbPayerFederalId->font();
        font.setPointSize(10);
        while (font.pointSize() > 7 &&
               QFontMetrics(font).horizontalAdvance(lbPayerFederalId->text()) > lbPayerFederalId->width())
            font.setPointSize(font.pointSize() - 1);
        lbPayerFederalId->setFont(font);
    }
    // The filer that is the PSE gives its own name and telephone: the return has none to give.
    const bool ownPse = filer.pse;
    for (const char* name : {"pnPSEName", "edPSEName", "pnPSEPhone", "edPSEPhone"})
        if (QWidget* control = Control(S(name)))
            control->setEnabled(!ownPse);
    const QColor color = ownPse ? kMaroon : QColor(Qt::red);
    if (TTaxPanel* name = Panel(S("pnPSEName"))) {
        name->SetCaption(ownPse ? S("PSE Name [ THE FILER IS THE PSE ]") : S("PSE Name"));
        name->SetFontColor(color);
    }
    if (TTaxPanel* phone = Panel(S("pnPSEPhone"))) {
        phone->SetCaption(ownPse ? S("PSE Telephone [ FILER ]") : S("PSE Telephone"));
        phone->SetFontColor(color);
    }
}
