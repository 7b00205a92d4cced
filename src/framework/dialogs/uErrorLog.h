#pragma once
// The Warning Log: the problems a long command (an import, a roll-forward, a
// verification) found, one line each, shown together once the command ends,
// with their count and a closing block, and printed on request.
#include <QMainWindow>
#include <QStringList>
#include <memory>

class QAction;
class QPlainTextEdit;
class QStatusBar;

namespace report {
class Report;
}

class TfmErrorLog : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmErrorLog(QWidget* owner = nullptr);

    // Empties the log and closes the window: run before a command that may log.
    void ClearLog();
    // Text may be empty: an empty line.
    void AddLogLine(const QString& text);
    // The lines of the log text; the caller shows the window when there are any.
    int LogLineCount() const;
    // Queued for the closing block of the next show.
    void AddFooterLine(const QString& text);
    // The log text, line by line.
    QStringList LogLines() const;

    void Print1Click();

    QPlainTextEdit* REdit;
    QStatusBar* StatusBar1;
    QAction* Print1;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QStringList footer_;
};

// The Warning Log made by client management at start-up; cleared when that window goes.
inline TfmErrorLog* fmErrorLog = nullptr;

namespace uErrorLog {

// The log as a report of one line per log line, titled as the window.
std::shared_ptr<report::Report> LogReport(const QString& title, const QStringList& lines);

}  // namespace uErrorLog
