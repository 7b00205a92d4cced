// The register listing and its three exception reports: the form's register
// over the window's returns table, previewed or printed, then freed. The
// exception reports are the register filtered and retitled; the menu item
// that ran the command tells which.
#include "framework/entry/EntryWindow.h"
#include "reports/RRegister.h"
#include "framework/reports/RegisterListing.h"
#include "platform/rtl/Text.h"

#include "foundation/Vexa.h"
#include "platform/db/Table.h"

namespace {

const QString kTINMatchingNotApplicable =
    S("Pursuant to IRS Publication 2108A, TIN Matching\r\ndoes not apply to recipients of Form %s");

// sender is the menu item's name. askOptions asks the report's options and returns whether to
// print at once instead of previewing. set switches the register into one of the exception
// reports.
struct Variant {
    const char* sender;
    bool (TTaxChild::*askOptions)();
    void (TrptRegister::*set)(bool);  // nullptr: the register itself
};

const Variant kVariants[] = {
    {"muMainFileRegisterListing", &TTaxChild::AskRegisterListingOptions, nullptr},
    {"muMainFileMissingTINReport", &TTaxChild::AskMissingTINRegisterOptions, &TrptRegister::SetMissingTINRegister},
    {"muMainFileTINErrorReport", &TTaxChild::AskTINMatchingErrorRegisterOptions,
     &TrptRegister::SetTINMatchingErrorRegister},
    {"muMainFileCFSPExceptionReport", &TTaxChild::AskCFSPExceptionRegisterOptions,
     &TrptRegister::SetCFSPExceptionRegister},
};

// An unknown sender falls back to the first entry, the plain register listing.
const Variant& VariantOf(const QString& sender)
{
    for (const Variant& variant : kVariants)
        if (sender == QLatin1String(variant.sender))
            return variant;
    return kVariants[0];
}

}  // namespace

void TEntryWindow::BindRegisterCommands()
{
    BindMenu(S("muMainFileRegisterListing"), [this] { muMainFileRegisterListingClick(); });
    BindMenu(S("muMainFileMissingTINReport"), [this] { muMainFileMissingTINReportClick(); });
    BindMenu(S("muMainFileTINErrorReport"), [this] { muMainFileTINErrorReportClick(); });
    BindMenu(S("muMainFileCFSPExceptionReport"), [this] { muMainFileCFSPExceptionReportClick(); });
}

void TEntryWindow::muMainFileMissingTINReportClick() { muMainFileRegisterListingClick(S("muMainFileMissingTINReport")); }

void TEntryWindow::muMainFileTINErrorReportClick()
{
    // When TIN matching does not apply, the error is raised with the form's name placed in the
    // message.
    if (!TINMatchingApplies)
        Vexa::RaiseFmtError(kTINMatchingNotApplicable, {desc_.formName});
    muMainFileRegisterListingClick(S("muMainFileTINErrorReport"));
}

void TEntryWindow::muMainFileCFSPExceptionReportClick()
{
    muMainFileRegisterListingClick(S("muMainFileCFSPExceptionReport"));
}

// Nothing happens without a register description, or while a register is already running. Options
// are asked first. Pending edits are then posted, and a return still left in edit state is
// cancelled, so the register reads only saved returns.
void TEntryWindow::muMainFileRegisterListingClick(const QString& sender)
{
    const entry::RegisterDesc* registers = desc_.registers;
    if (!registers || registers->running())
        return;
    const Variant& variant = VariantOf(sender);
    SelectReportPrinter();
    const bool printNow = (this->*variant.askOptions)();

    db::Table& returns = txForm();
    if (returns.State() == db::dsEdit || returns.State() == db::dsInsert)
        returns.Post();
    if (returns.State() == db::dsEdit)
        returns.Cancel();

    // The register is owned here. The last callback given to RunReport resets it, which frees the
    // register.
    std::unique_ptr<TrptRegister> reg = registers->create(returns, ClientRow());
    if (variant.set)
        (reg.get()->*variant.set)(true);
    RunReport(
        printNow, [&] { reg->Print(); }, [&] { reg->Preview(); }, [&] { reg.reset(); });
}
