/*
 * Sets up the 1099-G window tests. GWindowTest hands the shared income fixture the "T00F" prefix
 * and a factory for a TqlG window. It frees the two import dialogs before the base fixture's
 * teardown, and it keeps a list of the return's columns for the test classes built on it.
 */
#pragma once
// A 1099-G window on the client of the IRSTAX import fixture, and returns
// written straight into its table.
#include "income/IncomeWindowFixture.h"
#include "platform/rtl/Text.h"

#include "common/TestSupport.h"
#include "corereports/ControlReportFixture.h"
#include "forms/income/FmG.h"
#include "forms/income/GForms.h"
#include "forms/income/GRecordRules.h"
#include "forms/income/GReports.h"
#include "forms/income/RG.h"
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
#include "reports/RRegister.h"
#include "framework/reports/RegisterListing.h"
#include "controls/Drawing.h"
#include "foundation/G_f.h"
#include "foundation/MainSettings.h"
#include "platform/db/Sql.h"
#include "platform/report/Sinks.h"
#include "platform/ui/PictureMask.h"

#include <QFileDialog>
#include <QLineEdit>

namespace gwindow_test {

namespace {

using income_test::Money;
using income_test::Values;

constexpr const char* kPrefix = "T00F";

}  // namespace

// ---- the window --------------------------------------------------------------------------------

class GWindowTest : public income_test::IncomeWindowTest {
protected:
    // The base fixture gets a factory rather than a ready window, so the base decides when the
    // TqlG is built.
    GWindowTest() : IncomeWindowTest(kPrefix, [] { return new TqlG; }) {}

    void TearDown() override
    {
        // Both dialogs are deleted before the base teardown, so the base fixture's own cleanup
        // runs last.
        delete fmASCImportDialog;
        delete fmTwoPass;
        IncomeWindowTest::TearDown();
    }

    // The columns run in this order: the recipient's TIN, name and address fields, boxes 1 to 9,
    // the filer's box, and the two state lines with their tax.
    static inline const QStringList kColumns = {
        "TINType", "TIN", "Name1", "Foreign", "Street3", "State", "CFSP", "Box1", "Box2", "Box3", "Box4", "Box5",
        "Box6", "Box7", "Box8", "Box9", "BlankBox", "State1", "State1Tax", "State2", "State2Tax"};
};

}  // namespace gwindow_test
