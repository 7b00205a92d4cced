#include "efile/ReconcileDialog.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/ui/NumericEdit.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace ReconcileDialog {

namespace {

constexpr int64_t kMaximumCents = 99999999999;   // 999,999,999.99
constexpr int kAmountLength = 15;
constexpr int kCountDigits = 5;
constexpr int kTextDigits = 9;

// A figure the operator cannot change reads as such: no focus, and the
// window's colour behind it instead of an edit's.
void MakeDisplayOnly(ui::NumericEdit* edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

}  // namespace

ui::NumericEdit* AmountEdit(QWidget* parent, const char* name, bool editable)
{
    auto* edit = new ui::NumericEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
    edit->SetMaxTyped(kAmountLength);
    // The limits hold what the operator types: a payment, a credit or a penalty,
    // never below zero, which the state records could not carry. The figures
    // the dialog is given or works out are shown as they are.
    if (editable) {
        edit->SetMaximum(Currency::FromCents(kMaximumCents));
        edit->SetMinimum(Currency());
    } else {
        MakeDisplayOnly(edit);
    }
    return edit;
}

ui::NumericEdit* CountEdit(QWidget* parent, const char* name)
{
    auto* edit = new ui::NumericEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDisplayFormat(QStringLiteral(",0;(,0)"));
    edit->SetDecimals(0);
    edit->SetMaxTyped(kCountDigits);
    edit->SetMaximum(Currency::FromDollars(99999));
    MakeDisplayOnly(edit);
    return edit;
}

QLabel* AddRow(QGridLayout* grid, int row, const QString& caption, QWidget* control)
{
    auto* label = new QLabel(caption, control->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    return label;
}

void InstallKeyAndPointer(QDialog* dialog)
{
    Vexa::InstallEnterAndAutoTab(dialog, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });
    QObject::connect(qApp, &QApplication::focusChanged, dialog, [dialog](QWidget*, QWidget* now) {
        if (now && dialog->isAncestorOf(now) && qobject_cast<QLineEdit*>(now))
            Vexa::MouseToEdit(now);
    });
}

void BringToFront(QDialog* dialog)
{
    if (const QScreen* screen = dialog->screen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    dialog->raise();
    dialog->activateWindow();
}

void ShowBalloon(const QString& title, const QString& text)
{
    if (QLDMod::ShowMainMessage)
        QLDMod::ShowMainMessage(title, text);
}

QString WholeDollarsText(Currency amount)
{
    const int64_t dollars = (amount + Currency::FromCents(50)).TruncatedDollars();
    return Vexa::PadLeftZeros(kTextDigits, QString::number(dollars)) + QStringLiteral("00");
}

}  // namespace ReconcileDialog
