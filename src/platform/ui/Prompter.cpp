/*
 * Sends every prompt and beep through one prompter: the one a test installed, or else a QtPrompter
 * built on first use. ShowPrompt and InputPrompt call BeforeModal before the prompter. QtPrompter
 * maps the program's button ids to QMessageBox standard buttons, then maps the clicked button back
 * by comparing it with each button it added. ScriptedPrompter installs itself when constructed and
 * puts back the previous prompter when destroyed. It answers from its queue of Reply items and
 * records every prompt and beep.
 */
#include "platform/ui/Prompter.h"

#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <algorithm>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace ui {

namespace {
// Not owned. nullptr means the Qt prompter is in force.
Prompter* installedPrompter = nullptr;

QtPrompter& RealPrompter()
{
    static QtPrompter real;
    return real;
}

QMessageBox::StandardButton ToStandard(int button)
{
    switch (button) {
    case Ok: return QMessageBox::Ok;
    case Cancel: return QMessageBox::Cancel;
    case Abort: return QMessageBox::Abort;
    case Retry: return QMessageBox::Retry;
    case Ignore: return QMessageBox::Ignore;
    case Yes: return QMessageBox::Yes;
    case No: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon ToQtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

Prompter& CurrentPrompter() { return installedPrompter ? *installedPrompter : RealPrompter(); }

void InstallPrompter(Prompter* prompter) { installedPrompter = prompter; }

int ShowPrompt(const Prompt& prompt)
{
    BeforeModal();
    return CurrentPrompter().Show(prompt);
}

std::optional<QString> InputPrompt(const Prompt& prompt)
{
    BeforeModal();
    return CurrentPrompter().Input(prompt);
}

void Beep(BeepKind kind) { CurrentPrompter().Beep(kind); }

// Example: prompt (100,100) sized 200x100 and keepClear (150,120) sized 100x50 overlap. The left
// spot has x 150-4-200 = -54, which is off a screen starting at 0. The right spot has x 249+1+4 =
// 254 (right() is the last pixel column) and is returned if it fits.
QPoint PlaceClearOf(const QRect& prompt, const QRect& keepClear, const QRect& screen)
{
    if (keepClear.isEmpty() || !prompt.intersects(keepClear))
        return prompt.topLeft();
    constexpr int kGap = 4;
    const QPoint beside[] = {
        {keepClear.left() - kGap - prompt.width(), prompt.top()},
        {keepClear.right() + 1 + kGap, prompt.top()},
        {prompt.left(), keepClear.bottom() + 1 + kGap},
        {prompt.left(), keepClear.top() - kGap - prompt.height()},
    };
    // If no spot lies whole on the screen, the prompt stays where it was, covering keepClear.
    for (const QPoint& place : beside)
        if (screen.contains(QRect(place, prompt.size())))
            return place;
    return prompt.topLeft();
}

int QtPrompter::Show(const Prompt& prompt)
{
    QMessageBox box(ToQtIcon(prompt.icon), prompt.caption, prompt.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // With no buttons given, a single OK is shown and returned.
    std::vector<int> buttons = prompt.buttons.empty() ? std::vector<int>{Ok} : prompt.buttons;
    for (int b : buttons) {
        QPushButton* pb = box.addButton(ToStandard(b));
        if (b == prompt.defaultButton)
            box.setDefaultButton(pb);
    }
    // defaultButton 0 makes the first listed button the default.
    if (prompt.defaultButton == 0)
        box.setDefaultButton(qobject_cast<QPushButton*>(box.button(ToStandard(buttons.front()))));
    if (prompt.topMost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (prompt.position != QPoint(-1, -1)) {
        QPoint place = prompt.position;
        if (!prompt.keepClear.isEmpty()) {
            // The box is sized first so that PlaceClearOf works with its real size rather than a
            // guess.
            box.adjustSize();
            // The screen under the requested position, else the primary one. With neither, the
            // position is used unchanged.
            const QScreen* screen = QGuiApplication::screenAt(prompt.position);
            if (!screen)
                screen = QGuiApplication::primaryScreen();
            if (screen)
                place = PlaceClearOf(QRect(place, box.size()), prompt.keepClear, screen->availableGeometry());
        }
        box.move(place);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int b : buttons) {
        if (box.button(ToStandard(b)) == clicked)
            return b;
    }
    // Closed with Escape or the window's close box.
    for (int b : {Cancel, No, Abort, Ok}) {
        if (std::find(buttons.begin(), buttons.end(), b) != buttons.end())
            return b;
    }
    return buttons.front();
}

std::optional<QString> QtPrompter::Input(const Prompt& prompt)
{
    bool ok = false;
    const QString value = QInputDialog::getText(QApplication::activeWindow(), prompt.caption, prompt.text,
                                                prompt.password ? QLineEdit::Password : QLineEdit::Normal,
                                                prompt.defaultValue, &ok);
    // Cancelling gives nullopt, while accepting an empty field gives an empty string.
    if (!ok)
        return std::nullopt;
    return value;
}

void QtPrompter::Beep(BeepKind kind) { sys::PlaySound(kind); }

// Restoring previous_ in the destructor lets scripted prompters nest, as long as they are
// destroyed in reverse order.
ScriptedPrompter::ScriptedPrompter() : previous_(installedPrompter) { InstallPrompter(this); }

ScriptedPrompter::~ScriptedPrompter() { InstallPrompter(previous_); }

ScriptedPrompter& ScriptedPrompter::Answer(int button, QString expectTextContains)
{
    answers_.push_back({button, std::nullopt, std::move(expectTextContains)});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::AnswerInput(std::optional<QString> value, QString expectTextContains)
{
    // An input answer carries Ok as its button.
    answers_.push_back({Ok, std::move(value), std::move(expectTextContains)});
    return *this;
}

std::optional<ScriptedPrompter::Reply> ScriptedPrompter::NextAnswer(const Prompt& prompt)
{
    // Every prompt is recorded, whether or not an answer is waiting.
    shown.push_back(prompt);
    if (answers_.empty()) {
        unexpected.push_back(prompt.text);
        return std::nullopt;
    }
    Reply a = answers_.front();
    answers_.pop_front();
    // A text mismatch still uses up the answer and returns it. It only adds the prompt's text to
    // unexpected.
    if (!a.expectTextContains.isEmpty() && !prompt.text.contains(a.expectTextContains))
        unexpected.push_back(prompt.text);
    return a;
}

int ScriptedPrompter::Show(const Prompt& prompt)
{
    const auto a = NextAnswer(prompt);
    if (a)
        return a->button;
    // With no answer queued, the reply is the default button, else the first button, else Ok.
    if (prompt.defaultButton != 0)
        return prompt.defaultButton;
    return prompt.buttons.empty() ? Ok : prompt.buttons.front();
}

std::optional<QString> ScriptedPrompter::Input(const Prompt& prompt)
{
    const auto a = NextAnswer(prompt);
    // An unanswered input box acts as cancelled.
    if (!a)
        return std::nullopt;
    return a->input;
}

}  // namespace ui
