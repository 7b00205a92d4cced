/*
 * The Warning Log window collects lines in a read-only text view while a command runs. When shown,
 * it beeps, comes forward centred at five sixths of the screen, reports the count in the status
 * bar and appends the queued footer and an end line. Closing clears the text and the footer, so
 * each command starts with an empty log. Printing turns the lines into a report through LogReport,
 * whose data source walks them one row per line.
 */
#include "framework/dialogs/uErrorLog.h"

#include "reports/RPreview.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/db/EngineError.h"
#include "platform/report/Report.h"
#include "platform/spool/Printers.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTextCursor>

namespace {

// The lines of a log as the rows of its report; a log has no fields.
class LogLines : public report::DataSource {
public:
    explicit LogLines(QStringList lines) : lines_(std::move(lines)) {}
    void First() override { row_ = 0; }
    void Next() override { ++row_; }
    bool Eof() override { return row_ >= lines_.size(); }
    qint64 RecordCount() override { return lines_.size(); }
    db::Field& FieldByName(const QString& name) override
    {
        // Any field lookup by the report fails with an engine error; the report's label reads Line
        // instead.
        throw db::EngineError(db::kGeneralError, QStringLiteral("Field '%1' not found").arg(name));
    }
    // value gives an empty string once row_ is past the last line.
    QString Line() const { return lines_.value(row_); }

private:
    QStringList lines_;
    qsizetype row_ = 0;
};

}  // namespace

TfmErrorLog::TfmErrorLog(QWidget* owner) : QMainWindow(owner, Qt::Window)
{
    setObjectName(QStringLiteral("fmErrorLog"));
    setWindowTitle(QStringLiteral("Warning Log"));
    REdit = new QPlainTextEdit(this);
    REdit->setObjectName(QStringLiteral("REdit"));
    REdit->setReadOnly(true);
    REdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    REdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(REdit);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    Print1 = menuBar()->addAction(QStringLiteral("&Print Warning Log"));
    Print1->setObjectName(QStringLiteral("Print1"));
    connect(Print1, &QAction::triggered, this, [this] { ui::Guard([this] { Print1Click(); }); });
}

void TfmErrorLog::ClearLog()
{
    REdit->clear();
    REdit->moveCursor(QTextCursor::End);
    // Closing also runs closeEvent, which drops any queued footer lines.
    close();
}

void TfmErrorLog::AddLogLine(const QString& text)
{
    // A cursor of its own on the document, so appending does not move the view's caret or
    // selection.
    QTextCursor caret(REdit->document());
    caret.movePosition(QTextCursor::End);
    // Every line ends in a break, which LogLineCount and LogLines rely on.
    caret.insertText(text + QLatin1Char('\n'));
}

int TfmErrorLog::LogLineCount() const
{
    // Every line ends in a line break, so the block after the last is empty.
    return REdit->document()->blockCount() - 1;
}

void TfmErrorLog::AddFooterLine(const QString& text) { footer_ << text; }

QStringList TfmErrorLog::LogLines() const
{
    QStringList lines = REdit->toPlainText().split(QLatin1Char('\n'));
    // Drops the empty piece after the final break: "a\nb\n" splits into a, b and an empty string,
    // leaving a and b; an empty log gives no lines.
    lines.removeLast();
    return lines;
}

void TfmErrorLog::Print1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    // The chosen printer is applied before the print dialog runs, and the dialog may change it.
    spool::ApplySelection(printer);
    TTopMostPrintDialog PrintDialog1;
    if (!PrintDialog1.Execute(&printer, this))
        return;
    RPreview::PrintReport(*uErrorLog::LogReport(windowTitle(), LogLines()), printer);
}

void TfmErrorLog::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Shows sent by the window system, such as a restore, skip the rest, so the footer and end
    // line are added only on the program's own show.
    if (e->spontaneous())
        return;
    ui::Beep();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int width = screen.width() * 5 / 6;
    const int height = screen.height() * 5 / 6;
    // On a 1920 by 1080 screen this gives a 1600 by 900 window at 160, 90.
    setGeometry((screen.width() - width) / 2, (screen.height() - height) / 2, width, height);
    // Counted before the closing block is added, so the total counts warnings only.
    StatusBar1->showMessage(QStringLiteral(" TOTAL WARNINGS: ") + QString::number(LogLineCount()));
    AddLogLine(QString());
    if (!footer_.isEmpty()) {
        for (const QString& line : std::as_const(footer_))
            AddLogLine(line);
        AddLogLine(QString());
    }
    AddLogLine(QStringLiteral("End of ") + windowTitle());
    // Footer lines are used once.
    footer_.clear();
}

void TfmErrorLog::closeEvent(QCloseEvent* e)
{
    // Clears the text so the next command starts with an empty log.
    if (LogLineCount() > 0)
        REdit->clear();
    footer_.clear();
    QMainWindow::closeEvent(e);
}

void TfmErrorLog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

namespace uErrorLog {

std::shared_ptr<report::Report> LogReport(const QString& title, const QStringList& lines)
{
    auto r = std::make_shared<report::Report>();
    r->title = title;
    auto source = std::make_unique<LogLines>(lines);
    // Kept before the move, since the unique_ptr is empty afterwards; the label reads through this
    // pointer while the report holds the source.
    const LogLines* rows = source.get();
    r->SetDataSource(std::move(source));
    report::Band& detail = r->Detail();
    detail.height = 0.18;
    // The label spans the page width less both margins.
    const double width = r->pageSize.size(QPageSize::Inch).width() - r->margins.left() - r->margins.right();
    detail.AddLabel({0, 0, width, detail.height}, [rows] { return rows->Line(); });
    return r;
}

}  // namespace uErrorLog
