/*
 * Builds the shared widgets of the print-option dialogs and keeps their small state on the widgets
 * themselves. Labels and check boxes get object names, and the two group builders fill a caller's
 * struct of label pointers through LabelColumn. Blinking state is a direct child QTimer found by
 * its object name, which carries the label's steady palette as a property, so ShowBlinking,
 * IsBlinking and StopBlinking share it without any fields of their own. The other helpers read or
 * set check boxes in the order the caller lists them.
 */
#include "printing/PrintDlgParts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTimer>

namespace PrintDlgParts {

namespace {

// Length of one on or off phase of the flashing.
constexpr int kBlinkMilliseconds = 500;
const char* const kBlinkTimer = "BlinkTimer";
const char* const kSteadyPalette = "steadyPalette";

// Each row pairs the address of the caller's label pointer with an object name and a caption. The
// label is created empty, written back through that address, and given a minimum width of 160
// pixels.
QGroupBox* LabelColumn(QWidget* parent, const QString& title,
                       std::initializer_list<std::pair<QLabel**, std::pair<const char*, const char*>>> rows)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(group);
    for (const auto& [label, nameAndCaption] : rows) {
        *label = Label(group, nameAndCaption.first, QString());
        (*label)->setMinimumWidth(160);
        layout->addRow(QString::fromLatin1(nameAndCaption.second), *label);
    }
    return group;
}

}  // namespace

QLabel* Label(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QGroupBox* TargetPrinterGroup(QWidget* parent, PrinterLabels& labels)
{
    QGroupBox* group = LabelColumn(parent, QStringLiteral(" Target Printer "),
                                   {{&labels.printer, {"lbPrinter", "Printer:"}},
                                    {&labels.server, {"lbServer", "Server:"}},
                                    {&labels.location, {"lbLocation", "Location:"}},
                                    {&labels.port, {"lbPort", "Port:"}}});
    group->setObjectName(QStringLiteral("gbTargetPrinter"));
    return group;
}

QGroupBox* ClientGroup(QWidget* parent, ClientLabels& labels)
{
    QGroupBox* group = LabelColumn(parent, QStringLiteral(" Client Information "),
                                   {{&labels.id, {"lbClientID", "Client ID:"}},
                                    {&labels.name, {"lbClientName", "Name:"}},
                                    {&labels.contact, {"lbContact", "Contact:"}},
                                    {&labels.telephone, {"lbTelephone", "Telephone:"}}});
    group->setObjectName(QStringLiteral("gbClientInfo"));
    return group;
}

void ShowBlinking(QLabel* label, bool red)
{
    // Only a direct child counts, so a timer belonging to a child widget never matches.
    auto* timer = label->findChild<QTimer*>(QLatin1String(kBlinkTimer), Qt::FindDirectChildrenOnly);
    if (!timer) {
        // Red is applied only when the timer is first made, so the red argument of later calls has
        // no effect. The steady palette saved below already includes it.
        if (red) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, Qt::red);
            label->setPalette(p);
        }
        timer = new QTimer(label);
        timer->setObjectName(QLatin1String(kBlinkTimer));
        timer->setInterval(kBlinkMilliseconds);
        // The steady palette is kept twice: in the lambda, for the restore when the label is
        // hidden, and as a property, for StopBlinking.
        const QPalette steady = label->palette();
        timer->setProperty(kSteadyPalette, QVariant::fromValue(steady));
        QObject::connect(timer, &QTimer::timeout, label, [label, timer, steady] {
            // A hidden label stops its own timer on the next tick and gets its steady colour back,
            // which is why IsBlinking also checks visibility.
            if (label->isHidden()) {
                timer->stop();
                label->setPalette(steady);
                return;
            }
            QPalette p = label->palette();
            // The phase is read from the text colour's alpha: transparent means off, so the steady
            // colour returns; any other colour turns transparent.
            const bool off = p.color(QPalette::WindowText).alpha() == 0;
            p.setColor(QPalette::WindowText, off ? steady.color(QPalette::WindowText) : QColor(Qt::transparent));
            label->setPalette(p);
        });
    }
    label->show();
    // Starting an active timer again restarts its interval.
    timer->start();
}

bool IsBlinking(const QLabel* label)
{
    const auto* timer = label->findChild<QTimer*>(QLatin1String(kBlinkTimer), Qt::FindDirectChildrenOnly);
    return timer && timer->isActive() && !label->isHidden();
}

void StopBlinking(QLabel* label)
{
    auto* timer = label->findChild<QTimer*>(QLatin1String(kBlinkTimer), Qt::FindDirectChildrenOnly);
    // With no timer, or a stopped one, the palette is left untouched.
    if (!timer || !timer->isActive())
        return;
    timer->stop();
    label->setPalette(timer->property(kSteadyPalette).value<QPalette>());
}

void HintFromCaption(QLabel* label) { label->setToolTip(label->text() + QLatin1Char('|')); }

// isEnabledTo with the parent answers whether the control would be enabled if its parent were,
// whatever the parent's own state.
bool OwnEnabled(const QWidget* control) { return control->isEnabledTo(control->parentWidget()); }

// Handles the pending events once and returns; it does not wait for new ones.
void ProcessMessages() { QCoreApplication::processEvents(); }

void CentreOnScreen(QWidget* window)
{
    window->raise();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres within the primary screen's geometry: a 400-pixel-wide window on a 1920-pixel
        // screen moves to x = 760. Without a primary screen the window is only raised.
        window->move(qRound((area.width() - window->width()) / 2.0), qRound((area.height() - window->height()) / 2.0));
    }
}

int CheckedCount(std::initializer_list<const QCheckBox*> boxes)
{
    int count = 0;
    for (const QCheckBox* box : boxes)
        count += box->isChecked() ? 1 : 0;
    return count;
}

QCheckBox* FirstChecked(std::initializer_list<QCheckBox*> boxes)
{
    for (QCheckBox* box : boxes)
        if (box->isChecked())
            return box;
    return nullptr;
}

void Uncheck(std::initializer_list<QCheckBox*> boxes)
{
    for (QCheckBox* box : boxes)
        box->setChecked(false);
}

void EnableCopiesWithNames(QCheckBox* copyA, QCheckBox* summary, std::initializer_list<QCheckBox*> copies)
{
    copyA->setEnabled(true);
    summary->setEnabled(true);
    for (QCheckBox* box : copies)
        box->setEnabled(!box->toolTip().trimmed().isEmpty());
}

bool TruncateTIN(const QCheckBox* copyA, const QCheckBox* fedCopyA, const QCheckBox* suppressTIN)
{
    // With both copy A boxes checked, the suppression box is ignored.
    if (copyA->isChecked() && fedCopyA->isChecked())
        return false;
    return suppressTIN->isChecked();
}

void SetCaptionColour(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    control->setPalette(p);
}

}  // namespace PrintDlgParts
