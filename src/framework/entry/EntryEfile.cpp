// Electronic Reporting: the returns of the window's form type for the client
// on line, written as one payer block of the IRS transmittal by the writer of
// the form's type of return. The options dialog says which returns go; the
// form's filing description says which boxes feed which amounts and fills
// the form's own tail.
#include "framework/entry/EntryWindow.h"
#include "framework/entry/EfilePayees.h"

#include "efile/MagBase.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <algorithm>
#include <array>
#include <vector>

namespace {

QString S(const char* text) { return QString::fromLatin1(text); }

QString Text(const db::Table& table, const char* column) { return table.FieldByName(S(column)).AsString(); }
QString Upper(const db::Table& table, const char* column) { return Text(table, column).toUpper(); }
bool Flag(const db::Table& table, const char* column) { return table.FieldByName(S(column)).AsBoolean(); }

const QString kTitle = S("Electronic Reporting: ");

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
void FillPayer(TMagBase& writer, const db::Table& client, const entry::EfileDesc& efile)
{
    writer.PayerYear = Text(client, "TaxYear");
    writer.PayerTIN = Text(client, "TIN");
    writer.PayerNameControl = Text(client, "NameControl");
    writer.LastFiling = Flag(client, "FinalReturn");
    writer.CombinedFedState = Flag(client, "CFSP") && !efile.cfspColumn.isEmpty();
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

// The walk of the returns into the writer. The fields are found once, and
// what the options and the state tables answer for a state is kept: each
// is the same for every return of the run.
class PayeeWalk {
public:
    PayeeWalk(TMagBase& writer, const db::Table& returns, const entry::EfileDesc& efile,
              const entry::EfileClient& client, const TfmSelectDrive& options)
        : writer_(writer), returns_(returns), efile_(efile), client_(client), options_(options)
    {
        for (const QString& column : efile.stateTaxColumns)
            stateTax_.push_back(&Field(column));
        for (const QString& column : efile.localTaxColumns)
            localTax_.push_back(&Field(column));
        for (const entry::EfileState& state : efile.states)
            states_.push_back({&Field(state.column), state.amount.isEmpty() ? nullptr : &Field(state.amount)});
        for (const QString& column : efile.exclusionColumns)
            exclusions_.push_back(&Field(column));
        if (!efile.cfspColumn.isEmpty())
            cfsp_ = &Field(efile.cfspColumn);
        for (std::size_t i = 1; i < efile.amountColumns.size(); ++i)
            amounts_[i] = efile.amountColumns[i].isEmpty() ? nullptr : &Field(efile.amountColumns[i]);
    }

    // Whether the options leave the current return in the file.
    bool Selected()
    {
        if (!mag_.AsBoolean() || void_.AsBoolean())
            return false;
        // Left out only when all its states are; each is asked only when the one before is.
        if (!exclusions_.empty() && std::all_of(exclusions_.begin(), exclusions_.end(),
                                                [this](const db::Field* state) { return Excluded(state->AsString()); }))
            return false;
        const bool correctedG = correctedG_.AsBoolean();
        const bool correctedC = correctedC_.AsBoolean();
        return (options_.IsCorrectionG() && correctedG) || (options_.IsCorrectionC() && correctedC) ||
               (options_.IsOriginal() && !correctedG && !correctedC);
    }

    // The payee record of the current return.
    void FillPayee()
    {
        TMagBase& writer = writer_;
        writer.StateTaxWithheld = Sum(stateTax_);
        writer.LocalTaxWithheld = Sum(localTax_);

        // The first state that has special data entries gives them.
        QString specialData;
        for (const auto& [column, amount] : states_) {
            const QString state = column->AsString();
            writer.SpecialDataEntries(state, PayerStateNumber(state), client_.tinType, Money(amount), specialData);
            if (!specialData.isEmpty())
                break;
        }
        if (efile_.fillTail)
            efile_.fillTail(writer, returns_, specialData);

        writer.CFSFStateCode = cfsp_ ? CombinedFedStateCode() : 0;
        writer.PayeeYear = client_.taxYear;
        const bool correctedG = correctedG_.AsBoolean();
        const bool correctedC = correctedC_.AsBoolean();
        // A return marked both ways goes into a G file and into a C file; in
        // each it must say the kind of the file, or the C file would carry a G.
        if (correctedG && correctedC)
            writer.CorrectedIndicator = options_.IsCorrectionC() ? S("C") : S("G");
        else
            writer.CorrectedIndicator = correctedG ? S("G") : correctedC ? S("C") : QString();
        writer.NameControl = nameControl_.AsString().toUpper();
        writer.TINType = tinType_.AsString();
        writer.PayeeTIN = tin_.AsString();
        writer.AccountNumber = account_.AsString().toUpper();
        writer.OfficeCode = client_.officeCode;
        for (std::size_t i = 1; i < amounts_.size(); ++i)
            writer.Amounts[i] = Money(amounts_[i]);
        writer.PayeeForeign = foreign_.AsBoolean();
        writer.PayeeName = name1_.AsString().toUpper();
        writer.PayeeName2 = name2_.AsString().toUpper();
        // The second street line is not sent.
        writer.PayeeAddress = street_.AsString().toUpper() + S(" ") + apartment_.AsString();
        writer.PayeeForeignAddress = street3_.AsString().toUpper();
        writer.PayeeCity = city_.AsString().toUpper();
        writer.PayeeState = state_.AsString().toUpper();
        writer.PayeeZip = (zip_.AsString() + zipExt_.AsString()).toUpper();
        if (efile_.afterAmounts)
            efile_.afterAmounts(writer, returns_);
    }

private:
    const db::Field& Field(const QString& column) const { return returns_.FieldByName(column); }
    const db::Field& Field(const char* column) const { return Field(S(column)); }
    static Currency Money(const db::Field* field) { return field ? field->AsCurrency() : Currency(); }
    static Currency Sum(const std::vector<const db::Field*>& fields)
    {
        Currency sum;
        for (const db::Field* field : fields)
            sum += field->AsCurrency();
        return sum;
    }

    bool Excluded(const QString& state)
    {
        const bool foreign = foreign_.AsBoolean();
        if (foreign)
            return options_.IsExcluded(state, true);
        const auto known = excluded_.constFind(state);
        if (known != excluded_.constEnd())
            return *known;
        return *excluded_.insert(state, options_.IsExcluded(state, false));
    }

    // The client's own id in the state: what the window shows as the
    // payer's state number.
    QString PayerStateNumber(const QString& state)
    {
        const QString code = state.toUpper();
        const auto known = stateNumbers_.constFind(code);
        if (known != stateNumbers_.constEnd())
            return *known;
        const QVariant id = QLDM->Csid.Active() ? QLDM->Csid.Lookup(S("ClientID;State"), {Main::ClientOnLine, code},
                                                                    S("StateID"))
                                                : QVariant();
        return *stateNumbers_.insert(code, id.toString());
    }

    // The combined federal/state code of the return's CF/SF state; 0 for a
    // foreign return, a client outside the program or a state that is not in it.
    int CombinedFedStateCode()
    {
        const QString state = cfsp_->AsString().trimmed();
        if (state.isEmpty() || !client_.cfsp || foreign_.AsBoolean())
            return 0;
        const auto known = cfspCodes_.constFind(state);
        if (known != cfspCodes_.constEnd())
            return *known;
        db::Table& cfspps = QLDM->CFSPPS;
        if (!cfspps.Active())
            cfspps.Open();
        cfspps.SetIndexName(S("CFSPPS"));
        const int code = cfspps.FindKey({state}) ? Text(cfspps, "CFSP").trimmed().toInt() : 0;
        return *cfspCodes_.insert(state, code);
    }

    TMagBase& writer_;
    const db::Table& returns_;
    const entry::EfileDesc& efile_;
    const entry::EfileClient& client_;
    const TfmSelectDrive& options_;
    const db::Field& mag_ = Field("Mag");
    const db::Field& void_ = Field("Void");
    const db::Field& foreign_ = Field("Foreign");
    const db::Field& correctedG_ = Field("CorrectedG");
    const db::Field& correctedC_ = Field("CorrectedC");
    const db::Field& nameControl_ = Field("NameControl");
    const db::Field& tinType_ = Field("TINType");
    const db::Field& tin_ = Field("TIN");
    const db::Field& account_ = Field("Account");
    const db::Field& name1_ = Field("Name1");
    const db::Field& name2_ = Field("Name2");
    const db::Field& street_ = Field("Street");
    const db::Field& apartment_ = Field("Apartment");
    const db::Field& street3_ = Field("Street3");
    const db::Field& city_ = Field("City");
    const db::Field& state_ = Field("State");
    const db::Field& zip_ = Field("Zip");
    const db::Field& zipExt_ = Field("ZipExt");
    std::vector<const db::Field*> stateTax_;
    std::vector<const db::Field*> localTax_;
    std::vector<std::pair<const db::Field*, const db::Field*>> states_;  // the state, the amount its entries carry
    std::vector<const db::Field*> exclusions_;
    const db::Field* cfsp_ = nullptr;  // none outside the combined program
    std::array<const db::Field*, 17> amounts_{};
    QHash<QString, bool> excluded_;
    QHash<QString, QString> stateNumbers_;
    QHash<QString, int> cfspCodes_;
};

}  // namespace

void entry::WriteEfilePayees(TMagBase& writer, db::Table& returns, const EfileDesc& efile, const EfileClient& client,
                             const TfmSelectDrive& options, const std::function<void(int walked)>& progress)
{
    PayeeWalk payees(writer, returns, efile, client, options);
    // Read forward, a column only when it is asked for: the cursor's windows
    // would read every column of every row.
    int walked = 0;
    for (db::Table::ForwardWalk walk(returns); !walk.Eof(); walk.Next()) {
        if ((++walked & 0xFF) == 0 && progress)
            progress(walked);
        if (!payees.Selected())
            continue;
        payees.FillPayee();
        writer.WritePayee();
    }
    if (progress)
        progress(walked);
}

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
        FillPayer(*writer, client, *efile);
        const entry::EfileClient clientValues{Text(client, "TaxYear"), Text(client, "TINType"),
                                              Text(client, "OfficeCode"), writer->CombinedFedState};
        writer->BeginPayer();

        // The window answers while the payees are written; Escape ends the
        // run, and the file is then given back as it was.
        BulkJob job([meter](qint64 walked) {
            if (meter)
                meter->setValue(int(walked));
        });
        entry::WriteEfilePayees(*writer, returns, *efile, clientValues, options, [&job](int walked) {
            if (!job.Step(walked))
                rtl::Abort();
        });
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
