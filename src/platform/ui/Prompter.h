#pragma once
// Every message box, confirmation, information box, error box and input box of
// the program goes through the prompter in force. The program shows Qt
// dialogs; a test installs a ScriptedPrompter that answers and records.
#include "platform/sys/Services.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

// Button identifiers as the program compares them (the Windows values).
enum Button : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class Icon { None, Stop, Information, Warning, Question };

// The sound before a prompt: the system's plain beep, its error sound or its question beep.
using BeepKind = sys::Sound;

enum class PromptKind { MessageBox, Confirmation, Information, Error, Input };

struct Prompt {
    PromptKind kind = PromptKind::MessageBox;
    QString text;
    QString caption;
    std::vector<int> buttons;     // in the order shown
    int defaultButton = 0;        // one of buttons, 0 for the first
    Icon icon = Icon::None;
    bool topMost = false;         // stays above every other window
    QPoint position{-1, -1};      // (-1, -1): centred on the screen
    // An area of the screen the prompt must leave in view (what it asks the
    // operator to look at); the prompt moves beside it. Empty: none.
    QRect keepClear;
    // Input boxes only.
    QString defaultValue;
    bool password = false;
};

// Where a prompt of that place and size stands so that it leaves keepClear in
// view: where it is when it covers none of it, else beside it (left, right,
// below, above, the first that lies whole on the screen).
QPoint PlaceClearOf(const QRect& prompt, const QRect& keepClear, const QRect& screen);

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a message, confirmation, information or error prompt and returns the button pressed.
    virtual int Show(const Prompt& prompt) = 0;
    // Shows an input box; nullopt when cancelled.
    virtual std::optional<QString> Input(const Prompt& prompt) = 0;
    virtual void Beep(BeepKind kind) = 0;
};

// The prompter in force: the Qt one unless a test installed another.
Prompter& CurrentPrompter();
// Installs another prompter (nullptr restores the Qt one). The caller keeps ownership.
void InstallPrompter(Prompter* prompter);

// Shorthand used by the program.
int ShowPrompt(const Prompt& prompt);
std::optional<QString> InputPrompt(const Prompt& prompt);
void Beep(BeepKind kind = BeepKind::Default);

// The real prompter: QMessageBox and QInputDialog.
class QtPrompter : public Prompter {
public:
    int Show(const Prompt& prompt) override;
    std::optional<QString> Input(const Prompt& prompt) override;
    void Beep(BeepKind kind) override;
};

// A prompter for tests: answers from a queue and records what was shown.
// An unanswered prompt fails the test through the handler (by default it
// records the prompt, answers with the default button and marks `unexpected`).
class ScriptedPrompter : public Prompter {
public:
    struct Reply {
        int button = Ok;
        std::optional<QString> input;   // for input boxes; nullopt = cancelled
        QString expectTextContains;     // when set, the prompt's text must contain it
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    ScriptedPrompter& Answer(int button, QString expectTextContains = {});
    ScriptedPrompter& AnswerInput(std::optional<QString> value, QString expectTextContains = {});

    int Show(const Prompt& prompt) override;
    std::optional<QString> Input(const Prompt& prompt) override;
    void Beep(BeepKind kind) override { beeps.push_back(kind); }

    std::vector<Prompt> shown;
    std::vector<BeepKind> beeps;
    std::vector<QString> unexpected;    // prompts that found no answer or the wrong text
    bool AllAnswered() const { return answers_.empty(); }

private:
    std::optional<Reply> NextAnswer(const Prompt& prompt);
    std::deque<Reply> answers_;
    Prompter* previous_ = nullptr;
};

}  // namespace ui
