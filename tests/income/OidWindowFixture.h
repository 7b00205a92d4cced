/*
 * Builds a test fixture for the 1099-OID entry window on top of the income window fixture by
 * passing the form's prefix and a factory that makes a TqlOID. Tear-down deletes the import and
 * two-pass dialogs before the base tear-down runs. Text reads one column of the current return as
 * a string, and kColumns lists the boxes and recipient columns that tests compare.
 */
#pragma once
// A 1099-OID window on the client of the IRSTAX import fixture.
#include "income/IncomeWindowFixture.h"

#include "forms/income/FmOID.h"
#include "forms/income/OidFiles.h"
#include "forms/income/OidForms.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/OID_f.h"
#include "framework/entry/EfilePayees.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/entry/ReturnsVerify.h"
#include "framework/entry/TxPanel.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"

#include <QComboBox>
#include <QLineEdit>

namespace oidwindow_test {

using income_test::Money;
using income_test::Values;

// Passed to the base fixture's constructor as its first argument.
inline constexpr const char* kOidPrefix = "T00D";

class OidWindowTest : public income_test::IncomeWindowTest {
protected:
    // The lambda makes a new TqlOID each time the base fixture calls it.
    OidWindowTest() : IncomeWindowTest(kOidPrefix, [] { return new TqlOID; }) {}

    void TearDown() override
    {
        delete fmASCImportDialog;
        delete fmTwoPass;
        IncomeWindowTest::TearDown();
    }

    // Reads the return at the table's current position, so callers must move the cursor first.
    QString Text(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsString(); }

    // The boxes of the form and the recipient's columns a test reads back.
    static inline const QStringList kColumns = {
        "TINType", "TIN", "Name1", "State", "CFSP", "SecondTINNotice", "Original", "Other", "Early", "Federal",
        "MarketDiscount", "AcquisitionPremium", "Description1", "Description2", "Description3", "OriginalUS",
        "Investment", "State1", "State1Tax", "State2", "State2Tax"};
};

}  // namespace oidwindow_test
