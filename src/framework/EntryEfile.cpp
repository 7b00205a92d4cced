// Electronic Reporting: the returns of the window's form type for the client
// on line, written as one payer block of the IRS transmittal by the writer of
// the form's type of return. The options dialog says which returns go; the
// form's filing description says which boxes feed which amounts and fills
// the form's own tail.
#include "framework/EntryWindow.h"

#include "efile/MagBase.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

namespace {

QString S(const char* text) { return QString::fromLatin1(text); }

QString Text(const db::Table& table, const char* column) { return table.FieldByName(S(column)).AsString(); }
QString Upper(const db::Table& table, const char* column) { return Text(table, column).toUpper(); }
bool Flag(const db::Table& table, const char* column) { return table.FieldByName(S(column)).AsBoolean(); }
Currency Money(const db::Table& table, const QString& column)
{
    return column.isEmpty() ? Currency() : table.FieldByName(column).AsCurrency();
}

const QString kTitle = S("Electronic Reporting: ");

// What the payee records take from the client on line, read once before the walk.
struct ClientValues {
    QString taxYear;
    QString tinType;
    QString officeCode;
    bool cfsp = false;
};

// The transmitter record: the one row of the Transmitter table and the options dialog.
void FillTransmitter(TMagBase& writer, const TfmSelectDrive& options)
{
    db::Table& transmitter = QLDM->Transmitter;
    if (!transmitter.Active())
        transmitter.Open();
    transmitter.First();
    writer.PaymentYear = options.ReportingYear;
    writer.PriorYear = options.IsPriorYear();
    writer.TransmitterTIN = Text(transmitter, "TIN");
    writer.TCC = Text(transmitter, "TCC");
    writer.TestFile = options.IsTestFile();
    writer.ForeignEntity = Flag(transmitter, "ForeignEntity");
    writer.TransmitterName = Upper(transmitter, "Name1");
    writer.TransmitterName2 = Upper(transmitter, "Name2");
    writer.CompanyName = Upper(transmitter, "CompanyName1");
    writer.CompanyName2 = Upper(transmitter, "CompanyName2");
    writer.CompanyAddress = Upper(transmitter, "CompanyAddress");
    writer.CompanyCity = Upper(transmitter, "CompanyCity");
    writer.CompanyState = Upper(transmitter, "CompanyState");
    writer.CompanyZip = Upper(transmitter, "CompanyZip");
    writer.ContactName = Upper(transmitter, "ContactName");
    writer.ContactPhone = Upper(transmitter, "ContactTelephone");
    writer.ContactEmail = Upper(transmitter, "ContactEmail");
}

// The payer record: the client row (made current by the caller) with its
// corporate name and address when those apply.
void FillPayer(TMagBase& writer, const db::Table& client)
{
    writer.PayerYear = Text(client, "TaxYear");
    writer.PayerTIN = Text(client, "TIN");
    writer.PayerNameControl = Text(client, "NameControl");
    writer.LastFiling = Flag(client, "FinalReturn");
    writer.CombinedFedState = Flag(client, "CFSP");
    writer.PayerForeign = QLDM->PayerForeign();
    writer.PayerName = QLDM->PayerName1().toUpper();
    writer.PayerName2 = QLDM->PayerName2().toUpper();
    writer.TransferAgent = QLDM->PayerTransferAgent();
    writer.PayerAddress = QLDM->PayerStreet1().toUpper();
    writer.PayerForeignAddress = QLDM->PayerStreet3().toUpper();
    writer.PayerCity = QLDM->PayerCity().toUpper();
    writer.PayerState = QLDM->PayerState();
    writer.PayerZip = QLDM->PayerZip() + QLDM->PayerZipExt();
    writer.PayerPhone = Text(client, "TelephoneForQuestions");
}

// Whether the options leave the current return in the file.
bool Selected(const db::Table& returns, const TfmSelectDrive& options)
{
    if (!Flag(returns, "Mag") || Flag(returns, "Void"))
        return false;
    const bool foreign = Flag(returns, "Foreign");
    // Left out only when both its states are; the second is asked only then.
    if (options.IsExcluded(Text(returns, "State1"), foreign) && options.IsExcluded(Text(returns, "State2"), foreign))
        return false;
    const bool correctedG = Flag(returns, "CorrectedG");
    const bool correctedC = Flag(returns, "CorrectedC");
    return (options.IsCorrectionG() && correctedG) || (options.IsCorrectionC() && correctedC) ||
           (options.IsOriginal() && !correctedG && !correctedC);
}

// The combined federal/state code of the return's CF/SF state; 0 for a
// foreign return, a client outside the program or a state that is not in it.
int CombinedFedStateCode(const db::Table& returns, bool clientCfsp)
{
    const QString state = Text(returns, "CFSP").trimmed();
    if (state.isEmpty() || !clientCfsp || Flag(returns, "Foreign"))
        return 0;
    db::Table& cfspps = QLDM->CFSPPS;
    if (!cfspps.Active())
        cfspps.Open();
    cfspps.SetIndexName(S("CFSPPS"));
    if (!cfspps.FindKey({state}))
        return 0;
    return Text(cfspps, "CFSP").trimmed().toInt();
}

// The payee record of the current return.
void FillPayee(TMagBase& writer, const db::Table& returns, const entry::EfileDesc& efile, const ClientValues& client,
               const TfmSelectDrive& options)
{
    Currency stateTax;
    for (const QString& column : efile.stateTaxColumns)
        stateTax += Money(returns, column);
    writer.StateTaxWithheld = stateTax;
    writer.LocalTaxWithheld = Currency();

    // The first state that has special data entries gives them.
    QString specialData;
    writer.SpecialDataEntries(Text(returns, "State1"), Text(returns, "PayerState1Number"), client.tinType,
                              Money(returns, efile.specialDataAmounts[0]), specialData);
    if (specialData.isEmpty())
        writer.SpecialDataEntries(Text(returns, "State2"), Text(returns, "PayerState2Number"), client.tinType,
                                  Money(returns, efile.specialDataAmounts[1]), specialData);
    efile.fillTail(writer, returns, specialData);

    writer.CFSFStateCode = CombinedFedStateCode(returns, client.cfsp);
    writer.PayeeYear = client.taxYear;
    const bool correctedG = Flag(returns, "CorrectedG");
    const bool correctedC = Flag(returns, "CorrectedC");
    // A return marked both ways goes into a G file and into a C file; in
    // each it must say the kind of the file, or the C file would carry a G.
    if (correctedG && correctedC)
        writer.CorrectedIndicator = options.IsCorrectionC() ? S("C") : S("G");
    else
        writer.CorrectedIndicator = correctedG ? S("G") : correctedC ? S("C") : QString();
    writer.NameControl = Upper(returns, "NameControl");
    writer.TINType = Text(returns, "TINType");
    writer.PayeeTIN = Text(returns, "TIN");
    writer.AccountNumber = Upper(returns, "Account");
    writer.OfficeCode = client.officeCode;
    for (std::size_t i = 1; i < efile.amountColumns.size(); ++i)
        writer.Amounts[i] = Money(returns, efile.amountColumns[i]);
    writer.PayeeForeign = Flag(returns, "Foreign");
    writer.PayeeName = Upper(returns, "Name1");
    writer.PayeeName2 = Upper(returns, "Name2");
    // The second street line is not sent.
    writer.PayeeAddress = Upper(returns, "Street") + S(" ") + Text(returns, "Apartment");
    writer.PayeeForeignAddress = Upper(returns, "Street3");
    writer.PayeeCity = Upper(returns, "City");
    writer.PayeeState = Upper(returns, "State");
    writer.PayeeZip = (Text(returns, "Zip") + Text(returns, "ZipExt")).toUpper();
}

}  // namespace

void TEntryWindow::BindEfileCommands()
{
    BindMenu(S("muMainFileMagMedia"), [this] { muMainFileMagMediaClick(); });
}

void TEntryWindow::muMainFileMagMediaClick()
{
    const entry::EfileDesc* efile = desc_.efile;
    if (!efile)
        return;
    {
        db::Table& client = ClientRow();
        if (Text(client, "TIN").trimmed().isEmpty())
            Vexa::RaiseFmtError(StringTable::Load(64435), {Text(client, "Name1"), Main::ClientOnLine});
        if (!PrepareElectronicFiling(true, Flag(client, "CorrectedReturns")))
            return;
    }
    if (ShowEfileOptions(Text(ClientRow(), "TaxYear")) != ui::Ok) {
        FocusTINEdit();
        rtl::Abort();
    }
    const TfmSelectDrive& options = TfmSelectDrive::Shared(this);
    Main::EfileFormTitle = desc_.formName;
    QCoreApplication::processEvents();
    std::unique_ptr<TMagBase> writer = MagMedia::CreateWriter(desc_.typeOfReturn);
    if (!writer)
        throw rtl::Exception(S("No filing writer for type of return ") + desc_.typeOfReturn);
    writer->SetFileName(options.DestinationFolder());

    db::Table& returns = txForm();
    QProgressBar* meter = qlMain ? qlMain->Meter() : nullptr;
    // Taken before the file is opened: a Cancel in the list of filers must
    // leave the window on its return too.
    const db::Bookmark mark = returns.GetBookmark();
    bool controlsDisabled = false;
    bool cursorSet = false;
    // Whatever ends the block, the file is closed and the window is left
    // as it was found: on its return, its controls live, the meter gone.
    const auto cleanUp = [&] {
        writer->CloseFile();
        writer.reset();
        if (controlsDisabled)
            returns.EnableControls();
        if (mark.IsValid() && returns.BookmarkValid(mark))
            returns.GotoBookmark(mark);
        else
            returns.Refresh();
        if (returns.State() == db::dsEdit)
            returns.Cancel();
        if (cursorSet)
            QApplication::restoreOverrideCursor();
        if (meter)
            meter->setVisible(false);
    };
    const auto endRun = [this] {
        if (qlMain)
            qlMain->ShowMessage(QString(), QString());
        FocusTINEdit();
    };

    QString written;
    try {
        writer->Open();
        if (qlMain)
            qlMain->ShowMessage(kTitle + desc_.formName, StringTable::Fmt(64400, {writer->FileName()}));
        QCoreApplication::processEvents();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet = true;
        if (meter) {
            meter->setRange(0, std::max(RecordCount(), 1));
            meter->setValue(0);
            meter->setVisible(true);
        }
        returns.DisableControls();
        controlsDisabled = true;

        FillTransmitter(*writer, options);
        db::Table& client = ClientRow();
        FillPayer(*writer, client);
        const ClientValues clientValues{Text(client, "TaxYear"), Text(client, "TINType"), Text(client, "OfficeCode"),
                                        Flag(client, "CFSP")};
        writer->BeginPayer();

        int walked = 0;
        for (returns.First(); !returns.Eof(); returns.Next()) {
            if (meter)
                meter->setValue(++walked);
            QCoreApplication::processEvents();
            if (!Selected(returns, options))
                continue;
            FillPayee(*writer, returns, *efile, clientValues, options);
            writer->WritePayee();
        }
        writer->WriteCRecord();
        writer->WriteKRecords();
        writer->FinishFile();
        written = writer->FileName();
    } catch (...) {
        cleanUp();
        endRun();
        throw;
    }
    cleanUp();

    if (qlMain)
        qlMain->ShowMessage(kTitle + desc_.formName, StringTable::Fmt(64402, {written}));
    if (!Main::EfileSingleState.isEmpty()) {
        Vexa::InfoMessage(StringTable::Fmt(593, {windowTitle(), written, Main::EfileSingleState}));
        if (qlMain)
            qlMain->SetExploreFolder(QFileInfo(written).absolutePath());
    } else {
        Vexa::InfoMessage(StringTable::Fmt(554, {windowTitle(), written}));
    }
    endRun();
}
