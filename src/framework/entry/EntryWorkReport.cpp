// The reports fed from a work table built for each run (the state and local
// wage reports): the options, the table built from the returns in the
// window's order, the report previewed or printed, the table dropped.
#include "framework/entry/EntryWindow.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/reports/WorkTableReport.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/sys/Services.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// A new name for each run; a name that is taken is drawn again.
QString NewTableName(const entry::WorkTableReportDesc& desc)
{
    qint64 top = 1;
    for (int i = 0; i < desc.nameDigits; ++i)
        top *= 10;
    db::Database& memory = db::Database::Memory();
    QString name;
    do
        name = Vexa::PadLeftZeros(desc.nameDigits, QString::number(sys::RandomInt(0, top - 1))) + desc.nameSuffix;
    while (memory.TableExists(name));
    return name;
}

void DropTable(const QString& name)
{
    try {
        if (db::Database::Memory().TableExists(name))
            db::Database::Memory().DropTable(name);
    } catch (const std::exception&) {
        // Nothing here may hide how the run ended; the next run takes another name.
    }
}

}  // namespace

void TEntryWindow::BindWorkReportCommands()
{
    if (const entry::WorkTableReportDesc* work = desc_.workTableReport)
        BindMenu(work->menu, [this, work] { RunWorkTableReport(*work); });
}

void TEntryWindow::RunWorkTableReport(const entry::WorkTableReportDesc& desc)
{
    // One run at a time: the preview keeps the window's events going.
    if (desc.running && desc.running())
        return;
    SelectReportPrinter();
    const bool printNow = AskNamedReportOptions(desc.caption);
    bool option = false;
    if (desc.askOption) {
        const std::optional<bool> answer = desc.askOption();
        if (!answer)
            rtl::Abort();
        option = *answer;
    }

    const QString name = NewTableName(desc);
    try {
        db::Database::Memory().CreateTable({name, desc.fields, desc.indexes});
    } catch (const std::exception& e) {
        Vexa::RaiseError(QStringLiteral("Error creating memory table ") + name + QStringLiteral("\r\n\r\n") +
                         QString::fromUtf8(e.what()));
    }
    const auto drop = qScopeGuard([&] { DropTable(name); });

    db::Table& returns = txForm();
    qint64 count = 0;
    {
        Main::Window().SetMessageText(QStringLiteral("Preparing report..."));
        QApplication::processEvents();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const db::Bookmark mark = returns.GetBookmark();
        returns.DisableControls();
        const auto back = qScopeGuard([&] {
            returns.EnableControls();
            QApplication::restoreOverrideCursor();
            if (mark.IsValid() && returns.BookmarkValid(mark))
                returns.GotoBookmark(mark);
            else
                returns.Refresh();
            Main::Window().ClearMessage();
        });
        db::Table rows(db::Database::Memory(), name);
        rows.Open();
        for (returns.First(); !returns.Eof(); returns.Next())
            desc.addRows(returns, rows);
        count = rows.RecordCount();
        rows.Close();
    }
    if (count == 0) {
        Vexa::MessageBoxText(desc.noRows, desc.caption, 1, 0, 2);
        return;
    }

    db::Table& work = QLDM->WorkTable;
    work.Close();
    work.SetIndexName(desc.index);
    work.SetTableName(name);
    work.Open();
    const auto closeWork = qScopeGuard([&] { work.Close(); });
    std::unique_ptr<TrptWorkTable> report = desc.create(work, ClientRow(), option);
    if (printNow)
        report->Print();
    else
        report->Preview();
}
