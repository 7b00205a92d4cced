/*
 * Runs the 1098-C entry window. It keeps a date-range dialog tied to Box1 and Box4b for the
 * control report, colours box 7's panel from T98CRecordRules::Box7Warning, and sets the box 6c
 * description's tooltip as the pointer moves over it. The panel is redrawn on every data change,
 * every toggle of the check box and every focus change, and once at construction.
 */
#include "forms/f1098/FmT98C.h"
#include "platform/rtl/Text.h"

#include "controls/EventHook.h"

#include "forms/f1098/T98CForms.h"
#include "forms/f1098/T98CRecordRules.h"
#include "forms/f1098/uT98CDateRange.h"
#include "framework/entry/TxPanel.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "controls/Drawing.h"

#include <QCheckBox>

TqlT98C* qlT98C = nullptr;

namespace {

}  // namespace

TqlT98C::TqlT98C(QWidget* parent) : TEntryWindow(T98Forms::T98CDesc(), parent)
{
    setObjectName(QStringLiteral("qlT98C"));
    qlT98C = this;

    // The control report's ranges stay as chosen while the window is open.
    dateRange_ = new TfmT98cDateRange(this);
    dateRange_->SetContributionField(S("Box1"));
    dateRange_->SetSaleField(S("Box4b"));

    // The handler already set is kept and called first, so the chained handler adds the box 7
    // redraw without losing it.
    const auto dataChange = DataSource->OnDataChange;
    DataSource->OnDataChange = [this, dataChange](ui::DataSource& source, db::Field* field) {
        if (dataChange)
            dataChange(source, field);
        ShowBox7Warning();
    };
    // Box 7's check box greys its panel while it holds the focus; a ticked
    // box keeps the yellow warning through the focus coming and going.
    if (QWidget* box7 = Control(S("chBox7"))) {
        // Focus in greys the panel only when box 7 is unticked; focus out hands the colour back to
        // ShowBox7Warning.
        const auto fill = [this](bool in) {
            return [this, in](QEvent*) {
                if (in && !txForm().FieldByName(S("Box7")).AsBoolean())
                    if (TTaxPanel* panel = Panel(S("pnBox7")))
                        panel->SetColor(Drawing::BtnFace());
                if (!in)
                    ShowBox7Warning();
                return false;
            };
        };
        new EventHook(box7, QEvent::FocusIn, fill(true));
        new EventHook(box7, QEvent::FocusOut, fill(false));
        if (auto* check = qobject_cast<QCheckBox*>(box7))
            connect(check, &QCheckBox::toggled, this, [this] { ShowBox7Warning(); });
    }
    if (QWidget* description = Control(S("edBox6cDesc"))) {
        // Without mouse tracking, Qt sends MouseMove only while a button is held.
        description->setMouseTracking(true);
        new EventHook(description, QEvent::MouseMove, [this](QEvent*) {
            edBox6cDescMouseMove();
            return false;
        });
    }
    ShowBox7Warning();
}

TqlT98C::~TqlT98C()
{
    if (qlT98C == this)
        qlT98C = nullptr;
}

// Returns with no change when the panel is missing or the table is closed. With a warning text,
// the panel turns yellow and the text becomes its tooltip. With none, it turns white, or stays
// grey while the check box has focus, and its tooltip is cleared.
void TqlT98C::ShowBox7Warning()
{
    TTaxPanel* panel = Panel(S("pnBox7"));
    if (!panel || !txForm().Active())
        return;
    QWidget* check = Control(S("chBox7"));
    const bool ticked = txForm().FieldByName(S("Box7")).AsBoolean();
    const std::optional<QString> warning = T98CRecordRules::Box7Warning(ticked);
    // The check box holding the focus keeps its grey until it leaves.
    if (!warning && check && check->hasFocus())
        panel->SetColor(Drawing::BtnFace());
    else
        panel->SetColor(warning ? QColor(Qt::yellow) : QColor(Qt::white));
    panel->setToolTip(warning.value_or(QString()));
}

// Recomputes the hint from the field's current text on every move.
void TqlT98C::edBox6cDescMouseMove()
{
    if (QWidget* description = Control(S("edBox6cDesc")))
        description->setToolTip(T98CRecordRules::DescriptionHint(txForm().FieldByName(S("Box6cDesc")).AsString()));
}
