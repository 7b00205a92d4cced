#pragma once
// What the long client commands (the text import and the roll-forward) tell
// the operator while they run: the Warning Log they fill and the progress
// window they step. The management window hands in its own; tests record.
#include <QString>

class TClientFeedback {
public:
    virtual ~TClientFeedback() = default;

    // Empties the Warning Log and gives it its caption.
    virtual void StartLog(const QString& caption) = 0;
    virtual void AddLogLine(const QString& text) = 0;
    // Shows the progress window with that caption and number of steps.
    virtual void StartProgress(const QString& caption, int steps) = 0;
    // One record begins: lets pending window messages run; false when the
    // operator asked to stop.
    virtual bool Step(int done, const QString& workingOn) = 0;
    virtual void Counters(int excluded, int imported) = 0;
    // The run's change is being committed: a Cancel confirmed from here on
    // can no longer undo it, and the operator is told so.
    virtual void Committing() {}
    // The commit succeeded: the change is kept whatever the operator does now.
    virtual void Committed() {}
    // The run is over (also after a cancel or an error): totals, the log.
    virtual void Finish() = 0;
};
