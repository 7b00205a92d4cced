/*
 * Lets the operator take a box's controls out of the tab order, or put them back, by
 * right-clicking the box or one of its labels. WatchReleasableBoxes installs one shared
 * TabStopHook on the window, on each box and on each box's direct labels. The hook turns a right
 * press into SetReleaseTabStop, and on the window's first Show it calls RestoreReleasedTabStops
 * once. SetReleaseTabStop fills the shared customize dialog from the box's focusable controls,
 * applies the chosen state to each control, dims or restores the box caption through ShowReleased,
 * and records the control names with TabStopSettings under FormName. RestoreReleasedTabStops reads
 * those names back and releases the matching controls.
 */
#include "framework/entry/fmTxChild.h"

#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/entry/TabStopSettings.h"
#include "framework/entry/TxPanel.h"
#include "framework/entry/uCustomizeTabStops.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kGray(128, 128, 128);

// True when the policy carries the tab bit, so StrongFocus and WheelFocus count as tab stops,
// while ClickFocus and NoFocus do not.
bool IsTabStop(const QWidget* control) { return control->focusPolicy() & Qt::TabFocus; }

void SetTabStop(QWidget* control, bool tabStop)
{
    const int policy = control->focusPolicy();
    // Only the tab bit changes. A StrongFocus control that is released keeps its click bit, so it
    // still takes the focus by mouse.
    control->setFocusPolicy(Qt::FocusPolicy(tabStop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

// A box whose controls are out of the tab order shows its caption dimmed:
// red turns maroon and black turns gray, and back.
void ShowReleased(QWidget* parent, bool released)
{
    auto* box = qobject_cast<TTaxPanel*>(parent);
    if (!box)
        return;
    // Only the RGB values are compared. A caption in any colour other than these four is left as
    // it stands.
    const QRgb colour = box->FontColor().rgb();
    // Worked: released with a red caption gives maroon; restored with a gray caption gives black.
    const QColor& from1 = released ? kRed : kMaroon;
    const QColor& from2 = released ? kBlack : kGray;
    if (colour == from1.rgb())
        box->SetFontColor(released ? kMaroon : kRed);
    else if (colour == from2.rgb())
        box->SetFontColor(released ? kGray : kBlack);
}

// The controls of a box that can hold the focus; its labels and drawings
// take none and are no tab stops.
QList<QWidget*> BoxControls(QWidget* box)
{
    QList<QWidget*> controls;
    // Only direct children count, so a control nested inside a further widget within the box is
    // neither listed nor switched.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->focusPolicy() != Qt::NoFocus)
            controls << child;
    return controls;
}

// Sends the right clicks on the watched boxes and their labels to the
// window, and restores the released tab stops when the window first shows.
class TabStopHook : public QObject {
public:
    // Parented to the window, so it is destroyed with it; the window itself is watched only for
    // its first Show.
    explicit TabStopHook(TTaxChild* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            if (event->type() == QEvent::Show) {
                // The filter is removed before the restore, so the restore runs on the first show
                // only and not on later ones.
                window_->removeEventFilter(this);
                ui::Guard([this] { window_->RestoreReleasedTabStops(); });
            }
            // Every other window event passes on untouched.
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            ui::Guard([this, watched] { window_->SetReleaseTabStop(watched, Qt::RightButton); });
            // Returning true consumes the press, so the box or label never receives the right
            // press itself.
            return true;
        }
        return false;
    }

private:
    TTaxChild* window_;
};

}  // namespace

void TTaxChild::WatchReleasableBoxes(const QList<QWidget*>& boxes)
{
    // The hook is created on the first call; later calls reuse it, so a box watched twice gets the
    // same filter.
    if (!tabStopHook_)
        tabStopHook_ = new TabStopHook(this);
    for (QWidget* box : boxes) {
        box->installEventFilter(tabStopHook_);
        // Labels are watched too; SetReleaseTabStop maps a label back to its parent box.
        for (QLabel* label : box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            label->installEventFilter(tabStopHook_);
    }
}

void TTaxChild::SetReleaseTabStop(QObject* sender, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    auto* widget = qobject_cast<QWidget*>(sender);
    // A label stands for its parent box; any other watched widget is taken as the box itself.
    QWidget* target = qobject_cast<QLabel*>(widget) ? widget->parentWidget() : widget;
    if (!target)
        return;

    const QList<QWidget*> controls = BoxControls(target);
    QString caption;
    if (auto* box = qobject_cast<TTaxPanel*>(target))
        caption = box->Caption().trimmed();
    // A box without a caption is named by the first hint of its controls.
    for (QWidget* control : controls) {
        // The loop stops at the first control whose hint, after RemoveTrailingBar and trimming, is
        // not empty.
        if (!caption.isEmpty())
            break;
        caption = Vexa::RemoveTrailingBar(control->toolTip()).trimmed();
    }
    TfmCustomizeTabStops& dialog = TfmCustomizeTabStops::Shared(this);
    dialog.SetBoxCaption(caption);
    dialog.SetPosition(mapToGlobal(target->pos()));
    QStringList names;
    for (QWidget* control : controls) {
        names << control->objectName();
        // The dialog is told each control's current state in turn, in the same order as the names.
        dialog.SetCurrentState(IsTabStop(control));
    }
    if (ui::RunModal(&dialog) != QDialog::Accepted)
        rtl::Abort();

    const bool tabStop = dialog.IsTabStop();
    for (QWidget* control : controls) {
        SetTabStop(control, tabStop);
        control->update();
        Vexa::MouseToPoint(control, -5, control->height() / 2);
        // The call repeats for each control with the same parent. After the first switch, the
        // colour no longer matches the from-colours, so later calls leave it alone.
        ShowReleased(control->parentWidget(), !tabStop);
    }
    // The names are recorded as released when the controls left the tab order, and as not released
    // otherwise.
    TabStopSettings::SetReleased(FormName, names, !tabStop);
}

void TTaxChild::RestoreReleasedTabStops()
{
    // This takes all descendants, not only direct children.
    const QList<QWidget*> components = findChildren<QWidget*>();
    QStringList componentNames;
    for (const QWidget* component : components)
        if (!component->objectName().isEmpty())
            componentNames << component->objectName();
    const QStringList released = TabStopSettings::ReleasedNames(FormName, componentNames);
    if (released.isEmpty())
        return;
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        QWidget* component = *it;
        // Names match without regard to case; controls that take no focus are skipped.
        if (component->focusPolicy() == Qt::NoFocus || !released.contains(component->objectName(), Qt::CaseInsensitive))
            continue;
        SetTabStop(component, false);
        ShowReleased(component->parentWidget(), true);
    }
}
