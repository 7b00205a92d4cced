#pragma once
// A stand-in for the main window that keeps what the other layers asked of
// it: the balloon messages, the message pane's texts, colours and clears, the
// messages of long runs, the return counts and Explore folders, and each step
// of a meter of its own. The meter is a real progress bar inside a widget
// that is never shown, so a run can show and hide it as it does the main
// window's without a window appearing. ScopedMainWindow installs it for the
// length of a test.
#include "foundation/MainWindowLink.h"

#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <ostream>
#include <vector>

namespace testsupport {

struct RecordedMessage {
    QString title;
    QString text;
    bool operator==(const RecordedMessage&) const = default;
};

struct RecordedProgress {
    QString title;
    QString text;
    int threshold = 0;
    int count = 0;
    bool operator==(const RecordedProgress&) const = default;
};

// The meter as one setValue left it.
struct MeterStep {
    int value = 0;
    int maximum = 0;
    bool shown = false;   // not hidden by the run
    bool operator==(const MeterStep&) const = default;
};

class MainWindowRecorder : public TMainWindowLink {
public:
    MainWindowRecorder() : holder_(std::make_unique<QWidget>()), meter_(new QProgressBar(holder_.get()))
    {
        meter_->setObjectName(QStringLiteral("Meter"));
        meter_->hide();
        // A progress bar tells only of its value: the maximum and whether it
        // was shown are read as each value is set.
        QObject::connect(meter_, &QProgressBar::valueChanged, meter_, [this](int value) {
            meterSteps.push_back({value, meter_->maximum(), !meter_->isHidden()});
        });
    }

    void ShowMessage(const QString& title, const QString& text) override { messages.push_back({title, text}); }
    void SetMessageText(const QString& text) override { messageTexts << text; }
    void ClearMessage() override { ++clears; }
    void SetMessageColor(int colour) override { messageColours.push_back(colour); }
    void ProgressMessage(const QString& title, const QString& text, int threshold, int count) override
    {
        progressMessages.push_back({title, text, threshold, count});
    }
    QProgressBar* Meter() const override { return meter_; }
    void SetReturnCount(int count) override { returnCounts.push_back(count); }
    void SetExploreFolder(const QString& folder) override { exploreFolders << folder; }

    // The balloons put up, without the calls that only hide the balloon.
    std::vector<RecordedMessage> Balloons() const
    {
        std::vector<RecordedMessage> shown;
        for (const RecordedMessage& m : messages)
            if (!m.title.isEmpty() || !m.text.isEmpty())
                shown.push_back(m);
        return shown;
    }
    // Whether the meter is shown now (a run hides it when it ends).
    bool MeterShown() const { return !meter_->isHidden(); }

    // Forgets what was recorded so far (the meter keeps its state).
    void Clear()
    {
        messages.clear();
        messageTexts.clear();
        messageColours.clear();
        clears = 0;
        progressMessages.clear();
        meterSteps.clear();
        returnCounts.clear();
        exploreFolders.clear();
    }

    std::vector<RecordedMessage> messages;
    QStringList messageTexts;
    std::vector<int> messageColours;
    int clears = 0;
    std::vector<RecordedProgress> progressMessages;
    std::vector<MeterStep> meterSteps;
    std::vector<int> returnCounts;
    QStringList exploreFolders;

private:
    std::unique_ptr<QWidget> holder_;
    QProgressBar* meter_;
};

// Installs a link for its own lifetime and puts back the one installed before.
class ScopedMainWindow {
public:
    explicit ScopedMainWindow(TMainWindowLink& link) : previous_(Main::HasWindow() ? &Main::Window() : nullptr)
    {
        Main::InstallWindow(&link);
    }
    ~ScopedMainWindow() { Main::InstallWindow(previous_); }
    ScopedMainWindow(const ScopedMainWindow&) = delete;
    ScopedMainWindow& operator=(const ScopedMainWindow&) = delete;

private:
    TMainWindowLink* previous_;
};

inline void PrintTo(const RecordedMessage& m, std::ostream* os)
{
    *os << "{\"" << m.title.toStdString() << "\", \"" << m.text.toStdString() << "\"}";
}

inline void PrintTo(const MeterStep& s, std::ostream* os)
{
    *os << "{" << s.value << "/" << s.maximum << (s.shown ? ", shown}" : ", hidden}");
}

}  // namespace testsupport
