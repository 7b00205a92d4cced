/*
 * Builds and previews the recipient master listing. When the shared lookup flag on dm is off, Run
 * first finds every IRS returns table in the current-year database and saves each of their rows
 * into the Recipient lookup, one table at a time. It then asks for order and layout in an options
 * dialog and previews the report on dm.Recipient. The flag stays set after a successful rebuild,
 * so later runs skip the rebuild until something clears it.
 */
#include "framework/clients/RecipientMaster.h"

#include "foundation/QLDMod.h"
#include "foundation/VexaSystem.h"
#include "framework/clients/ClientDelete.h"
#include "framework/reports/RRecipientMaster.h"
#include "framework/reports/uRecipientMasterOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/FormTypes.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <memory>

namespace RecipientMaster {

namespace {

// The table prefix of an IRS form type (the wage forms go to the SSA).
bool IsIrsTablePrefix(const QString& prefix)
{
    // Only form types whose Agency is "1" count, and the prefix must equal TablePrefix exactly, so
    // a prefix longer than the four characters passed in can never match.
    for (const TFormTypeInfo& type : Main::FormTypes)
        if (qstrcmp(type.Agency, "1") == 0 && prefix == QLatin1String(type.TablePrefix))
            return true;
    return false;
}

// Every recipient of every IRS return into the lookup, one transaction per
// table; a table that fails is rolled back and ends the rebuild.
void RebuildLookup(TQLDM& dm, const QStringList& tables)
{
    for (const QString& name : tables) {
        db::Table returns(dm.ABSCYearDataBase, name, QStringLiteral("IX_DEFAULT"));
        returns.Open();
        try {
            // Each table commits on its own, so tables done before a failure stay saved. The built
            // flag is set only after every table succeeds, so a failure leaves it off and the next
            // Run rebuilds from the first table.
            dm.StartTransaction();
            for (returns.First(); !returns.Eof(); returns.Next())
                dm.SaveRecipientLookup(returns, returns.FieldByName(QStringLiteral("Counter")).AsInteger());
            dm.CommitTransaction();
        } catch (...) {
            dm.RollbackTransaction();
            throw;
        }
    }
    dm.SetRecipientLookupBuilt(true);
}

}  // namespace

QStringList IrsReturnsTables(db::Database& database)
{
    QStringList tables;
    // A table name is split after four characters: a ten-character name gives a four-character
    // prefix and a six-character Id. The size check drops a name that is only a prefix.
    for (const QString& name : database.TableNames())
        if (name.size() > 4 && IsIrsTablePrefix(name.left(4)) && ClientDelete::IsClientId(name.mid(4)))
            tables << name;
    return tables;
}

void Run(TQLDM& dm)
{
    // A non-null rptRecipientMaster ends the command before anything else is done.
    if (rptRecipientMaster)
        return;
    if (QLDMod::ShowMainMessage)
        QLDMod::ShowMainMessage(QString(), QString());

    if (!dm.RecipientLookupBuilt) {
        // The hourglass while every client's returns are read, gone however that ends.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor puts the cursor back whether RebuildLookup returns or throws.
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        RebuildLookup(dm, IrsReturnsTables(dm.ABSCYearDataBase));
    }

    if (dm.Recipient.IsEmpty()) {
        if (QLDMod::ShowMainMessage)
            QLDMod::ShowMainMessage(QStringLiteral("Recipient Master"), QStringLiteral("No recipients to report"));
        // With no recipients, the flag is cleared so the next Run reads the returns again.
        dm.SetRecipientLookupBuilt(false);
        return;
    }

    Vexa::TPrinterInfo printer;
    Vexa::GetPrinterInfo(Vexa::AvailablePrinter(Main::ReportPrinterName()), printer);

    // The shared options form is used when it exists; otherwise a temporary one is made and
    // destroyed when Run returns.
    std::unique_ptr<TfmRecipientMasterOptions> temporary;
    TfmRecipientMasterOptions* options = fmRecipientMasterOptions;
    if (!options) {
        temporary = std::make_unique<TfmRecipientMasterOptions>();
        options = temporary.get();
    }
    // Cancelling here leaves the lookup built, so the next Run goes straight to the dialog.
    if (ui::RunModal(options) != QDialog::Accepted)
        return;

    // The chosen order is set on the Recipient table before the report is built on it.
    dm.Recipient.SetIndexName(options->IndexName());
    TrptRecipientMaster report(dm.Recipient);
    report.SetLayout(options->Layout());
    report.SetTruncateTIN(options->cbTruncate->isChecked());
    report.Preview();
}

}  // namespace RecipientMaster
