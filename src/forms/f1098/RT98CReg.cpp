/*
 * Builds the 1098-C register on the core register, points the detail's account label at Box3 and
 * sets the header's apartment caption. The constructor publishes the register in rptT98CRegister,
 * and FormDestroy, which the destructor runs, clears it after the base teardown. A table ordered
 * by IX_VIN gets its own sort line.
 */
#include "forms/f1098/RT98CReg.h"

#include "forms/f1098/T98CReports.h"
#include "reports/RRegister.h"
#include "platform/db/Table.h"

TrptT98CRegister::TrptT98CRegister(db::Table& returns, db::Table& client)
    : TrptCoreRegister(returns, client, T98CReports::RegisterLayout())
{
    report::Report& r = Report;
    // The donee keeps no account: the vehicle stands in its column.
    Label(r.Detail(), QStringLiteral("AccountNo")).text = r.Field(QStringLiteral("Box3"));
    Label(r.ColumnHeader(), QStringLiteral("lbApt")).text = report::Report::Text(QStringLiteral(" Apt. "));
    rptT98CRegister = this;
}

TrptT98CRegister::~TrptT98CRegister() { FormDestroy(); }

void TrptT98CRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptT98CRegister = nullptr;
}

void TrptT98CRegister::lbSubTitlePrint(QString& value)
{
    TrptCoreRegister::lbSubTitlePrint(value);
    // Only the IX_VIN order replaces the sort line the base class wrote; every other order keeps
    // it.
    if (table_.IndexName() == QLatin1String("IX_VIN"))
        value = QLatin1String(T98CReports::kVINSortLine);
}

const entry::RegisterDesc* T98CReports::Register() { return entry::RegisterOf<TrptT98CRegister, rptT98CRegister>(); }
