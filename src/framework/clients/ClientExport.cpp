/*
 * Sets up and runs the client export. TagClientFields gives each column of the client list a tag.
 * Run passes the columns tagged 1 to the dialog as available and those tagged 2 as selected,
 * applies the saved lists, and hands over ExportClients as the procedure to call. ExportClients
 * writes from the list's first row to its end with the controls disabled, and Reposition then
 * returns to the saved bookmark and re-enables the controls, on success and on failure alike.
 */
#include "framework/clients/ClientExport.h"

#include "framework/importexport/ExportWriter.h"
#include "framework/importexport/uExportOptions.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QWidget>

namespace ClientExport {

namespace {

// Columns offered to the operator but not selected at first; TagClientFields matches these names
// case-insensitively.
const QStringList kOffered = {
    QStringLiteral("Id"),          QStringLiteral("TaxYear"),         QStringLiteral("Foreign"),
    QStringLiteral("NameControl"), QStringLiteral("RTN"),             QStringLiteral("OfficeCode"),
    QStringLiteral("Telephone"),   QStringLiteral("Contact"),         QStringLiteral("Fax"),
    QStringLiteral("T98TotalShares"), QStringLiteral("T98Amortization"), QStringLiteral("T98MortgageInterest"),
    QStringLiteral("T98RealEstateTaxes"),
};
// Columns selected at first.
const QStringList kExportedByDefault = {
    QStringLiteral("Name1"), QStringLiteral("Name2"), QStringLiteral("Street1"), QStringLiteral("Street2"),
    QStringLiteral("Street3"), QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip"),
    QStringLiteral("ZipExt"), QStringLiteral("TaxPayerID"),
};

// Back on the row the operator left, with the grid following the list again.
void Reposition(db::Table& list, const db::Bookmark& position)
{
    // The guard re-enables the controls as the function leaves, so the DisableControls in
    // ExportClients is undone even if GotoBookmark throws.
    struct EnableAtEnd {
        db::Table& list;
        ~EnableAtEnd() { list.EnableControls(); }
    } enableAtEnd{list};
    // A bookmark that is empty, or no longer valid after the Refresh, is skipped, and the list
    // stays on the row where the export ended.
    if (position.IsValid() && list.BookmarkValid(position))
        list.GotoBookmark(position);
}

}  // namespace

void TagClientFields(db::Table& client)
{
    for (int i = 0; i < client.FieldCount(); ++i) {
        db::Field& field = client.Fields(i);
        const QString& name = field.FieldName();
        // A name in both lists gets 1, because the offered test comes first.
        field.SetTag(kOffered.contains(name, Qt::CaseInsensitive)              ? 1
                     : kExportedByDefault.contains(name, Qt::CaseInsensitive) ? 2
                                                                                : 0);
    }
}

void Run(db::Table& clientList, QWidget* managementWindow)
{
    auto* options = new TfmExportOptions(managementWindow);
    if (managementWindow)
        options->setWindowIcon(managementWindow->windowIcon());
    options->SetExportTitle(QStringLiteral("Client (Filer)"));
    options->SetFileName(QLatin1String(Main::kYearTag) + QStringLiteral(" Client Master"));
    options->IncludeVoids->setEnabled(false);
    // The lambda holds clientList by reference, so it is valid only while that table lives; this
    // holds here, since the dialog runs modally inside Run.
    options->SetExportProc([&clientList](TfmExportOptions& dialog, const QString& fileName, const QStringList& fields,
                                         bool includeHeader) {
        ExportClients(clientList, dialog, fileName, fields, includeHeader);
    });
    for (int i = 0; i < clientList.FieldCount(); ++i) {
        const db::Field& field = clientList.Fields(i);
        if (field.Tag() == 1)
            options->AddAvailableField(field.FieldName());
        else if (field.Tag() == 2)
            options->AddSelectedField(field.FieldName());
    }
    // Called before ApplySavedLists, so what it records comes from the tagged columns, not from
    // the operator's saved lists.
    options->SaveDefaults();
    uExportOptions::ApplySavedLists(*options, kKind);
    ui::RunModalAndFree(options);
}

void ExportClients(db::Table& clientList, TfmExportOptions& options, const QString& fileName,
                   const QStringList& fields, bool includeHeader)
{
    // A closed list exports nothing: the lists are not saved and no file is made.
    if (!clientList.Active())
        return;
    uExportOptions::SaveLists(options, kKind);
    const std::vector<const db::Field*> columns = ExportWriter::ChosenFields(clientList, fields);
    ExportWriter::TExportFile file(fileName);
    // The bookmark is taken before Refresh so the operator's row can be found again after the
    // reread.
    const db::Bookmark position = clientList.GetBookmark();
    clientList.Refresh();
    clientList.DisableControls();
    try {
        if (includeHeader)
            file.WriteLine(fields);
        for (clientList.First(); !clientList.Eof(); clientList.Next())
            file.WriteLine(ExportWriter::RecordItems(columns));
        // Close is inside the try, so a failure while closing the file also goes through
        // Reposition before it propagates.
        file.Close();
    } catch (...) {
        Reposition(clientList, position);
        throw;
    }
    Reposition(clientList, position);
}

}  // namespace ClientExport
