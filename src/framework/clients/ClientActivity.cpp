#include "framework/clients/ClientActivity.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/clients/ClientDelete.h"
#include "framework/importexport/ExportWriter.h"
#include "framework/reports/RActiveForms.h"
#include "dialogs/TopMostDialogs.h"
#include "framework/importexport/uExportOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "foundation/FormTypes.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>
#include <memory>

namespace ClientActivity {

namespace {

const QString kCaption = QStringLiteral("Client Activity Report");
const QString kFilters = QStringLiteral("Comma separated text (*.csv);;Text file (*.txt)");
// The message pane's colour while the run works: navy (0x00BBGGRR).
constexpr int kNavy = 0x800000;

using enum db::FieldType;
constexpr db::FieldDef kActivityFields[] = {
    {"Counter", AutoInc}, {"Id", String, 8},       {"Name", String, 40},  {"TaxpayerID", String, 11},
    {"Form", String, 10}, {"CCount", Integer},     {"PCount", Integer},
};
constexpr db::IndexDef kActivityIndexes[] = {{"IX_PRIMARY", "Counter", db::ixPrimary | db::ixUnique}};

void Pane(const QString& text, int colour = 0)
{
    if (QLDMod::MainMessagePane)
        QLDMod::MainMessagePane(text, colour);
}

QString EngineText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// What one run holds; whatever way the run ends, it is all given back.
struct TActivityRun {
    TActivityRun(TQLDM& dm, TActivityFlags& flags)
        : dm(dm), flags(flags), savedIndex(dm.Client.IndexName()), tbPYear(dm.ABSPYearDataBase),
          tbCYear(dm.ABSCYearDataBase)
    {
    }
    ~TActivityRun()
    {
        if (busy)
            QApplication::restoreOverrideCursor();
        flags.ActivityRunning = false;
        flags.ActivityCancel = false;
        try {
            dm.Client.SetIndexName(savedIndex);
            Pane(QString());
            dm.WorkTable.Close();
            tbPYear.Close();
            tbCYear.Close();
            clients.reset();
            activity.reset();
            if (!tableName.isEmpty())
                db::Database::Memory().DropTable(tableName);
            report.reset();
            if (dm.ABSPYearDataBase.Connected())
                dm.ABSPYearDataBase.Close();
        } catch (const std::exception&) {
            // Nothing here may hide the error that ended the run.
        }
    }
    void SetBusy(Qt::CursorShape shape)
    {
        if (busy)
            QApplication::changeOverrideCursor(shape);
        else
            QApplication::setOverrideCursor(shape);
        busy = true;
    }
    void ClearBusy()
    {
        if (busy)
            QApplication::restoreOverrideCursor();
        busy = false;
    }

    TQLDM& dm;
    TActivityFlags& flags;
    QString savedIndex;
    QString tableName;
    bool busy = false;
    db::Table tbPYear;
    db::Table tbCYear;
    std::unique_ptr<db::Table> activity;
    std::unique_ptr<db::Table> clients;
    std::unique_ptr<TrptActiveForms> report;
};

// Counts every form type of every client of the list into the activity
// table; false when the program's exit stopped the run.
bool CountClients(TActivityRun& run, bool excludeVoids)
{
    db::Table& clients = *run.clients;
    db::Table& activity = *run.activity;
    for (clients.First(); !clients.Eof(); clients.Next()) {
        const QString id = clients.FieldByName(QStringLiteral("Id")).AsString().trimmed();
        Pane(QStringLiteral("Working on Client ID: ") + id, kNavy);
        if (run.flags.ActivityCancel) {
            Pane(QString());
            Vexa::RaiseError(QStringLiteral("Activity report has been terminated"));
        }
        bool first = true;
        for (const TFormTypeInfo& type : Main::FormTypes) {
            if (!*type.TablePrefix)
                continue;
            if (run.flags.Terminating)
                return false;
            QCoreApplication::processEvents();
            if (!ClientDelete::IsClientId(id))
                continue;
            const QString table = QLatin1String(type.TablePrefix) + id;
            const int prior = CountReturns(run.tbPYear, table, excludeVoids);
            const int current = CountReturns(run.tbCYear, table, excludeVoids);
            if (prior <= 0 && current <= 0)
                continue;
            activity.Append();
            activity.FieldByName(QStringLiteral("Id")).SetAsString(id);
            if (first) {
                activity.FieldByName(QStringLiteral("Name")).SetAsString(
                    clients.FieldByName(QStringLiteral("Name1")).AsString());
                activity.FieldByName(QStringLiteral("TaxpayerID")).SetAsString(
                    Vexa::FormatTIN(clients.FieldByName(QStringLiteral("TINType")).AsString(),
                                    clients.FieldByName(QStringLiteral("TIN")).AsString(), Main::SuppressDashes));
            }
            activity.FieldByName(QStringLiteral("Form")).SetAsString(QLatin1String(type.Title));
            activity.FieldByName(QStringLiteral("CCount")).SetAsInteger(current);
            activity.FieldByName(QStringLiteral("PCount")).SetAsInteger(prior);
            activity.Post();
            first = false;
        }
    }
    return true;
}

// The save dialog and the file; nothing is written when the operator cancels.
void SaveResults(TActivityRun& run, bool excludeVoids, QWidget* managementWindow)
{
    if (Vexa::MessageBoxText(QStringLiteral("Do you want to save the results to a text file?"), kCaption, 4, 0, 4) !=
        ui::Yes)
        return;
    TTopMostSaveDialog dialog;
    dialog.Title = QStringLiteral("Save Output As");
    dialog.Filter = kFilters;
    dialog.InitialDir = Main::ExportFolder;
    dialog.FileName = QLatin1String(Main::kYearTag) + QStringLiteral(" Client Activity") +
                      (excludeVoids ? QStringLiteral(" VOIDS Excluded") : QString());
    if (!dialog.Execute(managementWindow))
        return;
    const QString fileName = uExportOptions::WithExtension(dialog.FileName, dialog.FilterIndex);
    WriteActivityFile(run.dm.WorkTable, fileName);
    Vexa::MessageBoxText(ExportWriter::kOutputWritten + fileName, ExportWriter::kExportComplete, 1, 0, 2);
    Main::Window().SetExploreFolder(QFileInfo(fileName).absolutePath());
}

}  // namespace

int CountReturns(db::Table& cursor, const QString& tableName, bool excludeVoids)
{
    try {
        cursor.Close();
        cursor.SetTableName(tableName);
        cursor.Open();
        if (excludeVoids) {
            cursor.SetFilter(QStringLiteral("Void=False"));
            cursor.SetFiltered(true);
        }
        const int count = int(cursor.RecordCount());
        cursor.Close();
        return count;
    } catch (const std::exception&) {
        // Missing, being made or dropped by another session: no returns.
        cursor.Close();
        return 0;
    }
}

void WriteActivityFile(db::Table& activity, const QString& fileName)
{
    ExportWriter::TExportFile file(fileName);
    const auto writeLine = [&file](const QStringList& items) {
        QStringList upper;
        for (const QString& item : items)
            upper << item.toUpper();
        file.WriteLine(upper);
    };
    writeLine({QStringLiteral("CLIENT ID"), QStringLiteral("CLIENT'S NAME"), QStringLiteral("TAXPAYER ID"),
               QStringLiteral("TAX FORM"), Vexa::RightStr(QLatin1String(Main::kYearTag), 4),
               Vexa::RightStr(QLatin1String(Main::kPriorYearTag), 4), QStringLiteral("TOTAL")});
    QString name, taxpayerId;
    for (activity.First(); !activity.Eof(); activity.Next()) {
        // A client's later rows carry the name and TIN of its first row.
        const QString rowName = activity.FieldByName(QStringLiteral("Name")).AsString();
        if (!rowName.isEmpty()) {
            name = rowName;
            taxpayerId = activity.FieldByName(QStringLiteral("TaxpayerID")).AsString();
        }
        const int current = activity.FieldByName(QStringLiteral("CCount")).AsInteger();
        const int prior = activity.FieldByName(QStringLiteral("PCount")).AsInteger();
        writeLine({activity.FieldByName(QStringLiteral("Id")).AsString(), name, taxpayerId,
                   activity.FieldByName(QStringLiteral("Form")).AsString(), QString::number(current),
                   QString::number(prior), QString::number(current + prior)});
    }
    file.Close();
}

void Run(TQLDM& dm, db::Table& clientList, TActivityFlags& flags, QWidget* managementWindow)
{
    if (rptActiveForms)
        return;
    if (flags.ActivityRunning) {
        ui::Beep();
        if (Vexa::ConfirmAbortUnfinished(QStringLiteral("Activity report")) == ui::Yes)
            flags.ActivityCancel = true;
        return;
    }
    const int voids =
        Vexa::MessageBoxText(QStringLiteral("Do you want to exclude void returns?"), kCaption, 5, 0, 4);
    if (voids == ui::Cancel)
        return;
    const bool excludeVoids = voids == ui::Yes;

    TActivityRun run(dm, flags);
    run.SetBusy(Qt::WaitCursor);
    flags.ActivityCancel = false;
    flags.ActivityRunning = true;
    // Without last year's file its counts are simply 0.
    dm.RollForwardTableBeforeOpen(run.tbPYear);

    const QString name =
        Vexa::PadLeftZeros(8, QString::number(sys::RandomInt(0, 99999999))) + QLatin1Char('C');
    try {
        db::Database::Memory().CreateTable(
            db::MakeTableDef(name.toStdString(), kActivityFields, kActivityIndexes));
    } catch (const std::exception& e) {
        Vexa::RaiseError(QStringLiteral("Error creating memory table ") + name + QStringLiteral("\r\n\r\n") +
                         EngineText(e));
    }
    run.tableName = name;
    try {
        run.activity = std::make_unique<db::Table>(db::Database::Memory(), name, QStringLiteral("IX_PRIMARY"));
        run.activity->Open();
        run.clients = std::make_unique<db::Table>(clientList.GetDatabase(), clientList.TableName(),
                                                  clientList.IndexName());
        run.clients->Open();
    } catch (const std::exception& e) {
        Vexa::RaiseError(QStringLiteral("Error creating temporary client table \r\n\r\n") + EngineText(e));
    }

    run.SetBusy(Qt::BusyCursor);
    if (!CountClients(run, excludeVoids))
        return;
    flags.ActivityRunning = false;
    dm.Client.SetIndexName(run.clients->IndexName());
    Pane(QString());
    run.ClearBusy();

    if (run.activity->RecordCount() == 0) {
        if (managementWindow)
            managementWindow->hide();
        Vexa::MessageBoxText(QStringLiteral("No current or prior year activity was encountered."),
                             QStringLiteral("Activity Report"), 1, 0, 2);
        if (managementWindow)
            managementWindow->show();
        return;
    }

    dm.WorkTable.Close();
    dm.WorkTable.SetTableName(name);
    dm.WorkTable.SetIndexName(QStringLiteral("IX_PRIMARY"));
    dm.WorkTable.Open();
    Vexa::TPrinterInfo printer;
    Vexa::GetPrinterInfo(Vexa::AvailablePrinter(Main::ReportPrinterName()), printer);
    run.report = std::make_unique<TrptActiveForms>(dm);
    run.report->SetVoidMode(voids);
    run.report->Preview();

    if (dm.WorkTable.RecordCount() == 0)
        return;
    SaveResults(run, excludeVoids, managementWindow);
}

}  // namespace ClientActivity
