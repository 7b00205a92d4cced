/*
 * Supplies the W-2's descriptions for the year-end roll-forward and for its print-and-mail, backup
 * and export files. RollForward lists the columns copied as they stand and the amounts carried
 * over, and names those left behind. For values that follow the W-2's own rules it points to
 * RolledForward. ReturnFiles builds its column lists, taking the backup list from the W-2 table's
 * own definition. Both build their description on the first call and return a pointer to it.
 */
#include "forms/wage/W2Carry.h"

#include "forms/wage/W2Rules.h"
#include "foundation/W2_f.h"
#include "forms/wage/W2ExportColumns.h"
#include "forms/wage/WageRow.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"

namespace W2Carry {

namespace {

// Splits on commas with no trimming, so the lists below must contain no spaces.
QStringList Columns(const char* commaList) { return QString::fromLatin1(commaList).split(QLatin1Char(',')); }

using WageRow::Text;

}  // namespace

entry::Values RolledForward(const db::Table& prior, bool newYear)
{
    entry::Values values;
    // AppliedFor carries over only when the prior TIN is blank and the flag was set; a W-2 that
    // now has an SSN starts with it cleared.
    values.emplace_back(QStringLiteral("AppliedFor"),
                        Text(prior, QStringLiteral("TIN")).trimmed().isEmpty() &&
                            prior.FieldByName(QStringLiteral("AppliedFor")).AsBoolean());
    for (int line = 1; line <= 3; ++line) {
        const QString column = QStringLiteral("B14Line%1").arg(line);
        const QString text = Text(prior, column);
        // In a continuing year every box-14 line is kept. In a new year a line is kept only when
        // W2Rules counts it as deferred compensation; the rest are left out of values.
        if (!newYear || W2Rules::IsDeferredCompLocal(text))
            values.emplace_back(column, text);
    }
    if (!newYear)
        for (int slot = 1; slot <= 4; ++slot) {
            const QString code = Text(prior, QStringLiteral("B12Code%1").arg(slot)).trimmed();
            // The code as the list holds it; a code no longer in use leaves the slot empty.
            const qsizetype at = W2Rules::Box12Codes().indexOf(code);
            // A blank code also skips the slot, and a skipped slot's amount is not carried either.
            if (code.isEmpty() || at < 0)
                continue;
            values.emplace_back(QStringLiteral("B12Code%1").arg(slot), W2Rules::Box12Codes().at(at));
            values.emplace_back(QStringLiteral("B12Amt%1").arg(slot),
                                QVariant::fromValue(prior.FieldByName(QStringLiteral("B12Amt%1").arg(slot)).AsCurrency()));
        }
    return values;
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc = [] {
        entry::RollForwardDesc d;
        d.always = Columns("Control,FirstName,MiddleInitial,LastName,Suffix,ForeignState,ForeignPostalCode,CountryCode,"
                           "StatutoryEmployee,State1,Local1,Local1Type,State2,Local2,Local2Type,NSF,PaymentEntity");
        d.amounts = Columns("Wages,Federal,SSWages,SSTax,MDWages,MDTax,SSTips,AllTips,DepCare,Nonqual,NonqualNot457,"
                            "RetirementPlan,ThirdPartySickPay,State1Wages,State1Tax,Local1Wages,Local1Tax,State2Wages,"
                            "State2Tax,Local2Wages,Local2Tax");
        // A W-2 starts the year unprinted; its AppliedFor follows its SSN.
        d.notCopied = Columns("Printed,CorrectedG,CorrectedC");
        d.own = &RolledForward;
        return d;
    }();
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc = [] {
        entry::ReturnFilesDesc d;
        // The export lists come from W2Reports; the print-and-mail columns are fixed here.
        d.exportChosen = W2Reports::ExportChosen();
        d.exportOffered = W2Reports::ExportOffered();
        d.printAndMailColumns = Columns(
            "Control,TaxpayerID,FirstName,MiddleInitial,LastName,Suffix,EmployeeFullName,Street,Street2,City,State,Zip,"
            "ZipExt,Foreign,ForeignStatePostalCC,ForeignCountry,Wages,Federal,SSWages,SSTax,MDWages,MDTax,SSTips,"
            "AllTips,DepCare,NQPlans,B12Code1,B12Amt1,B12Code2,B12Amt2,B12Code3,B12Amt3,B12Code4,B12Amt4,"
            "StatutoryEmployee,RetirementPlan,ThirdPartySickPay,B14Line1,B14Line2,B14Line3,State1ToPrint,"
            "PayerState1Number,State1Wages,State1Tax,Local1Wages,Local1Tax,Local1,State2ToPrint,PayerState2Number,"
            "State2Wages,State2Tax,Local2Wages,Local2Tax,Local2");
        // Every stored column but the entry number, in the table's order.
        for (const db::FieldDef& field : W2_f::Definition(QString()).fields) {
            // The name is copied from its data and size, and then upper-cased for the backup list.
            const QString name = QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
            if (name != QLatin1String("Counter"))
                d.backupColumns << name.toUpper();
        }
        return d;
    }();
    return &desc;
}

}  // namespace W2Carry
