// Electronic Reporting: the returns of the window's form type for the client
// on line, written as one payer block of the IRS transmittal by the writer of
// the form's type of return. The options dialog says which returns go; the
// form's filing description says which boxes feed which amounts and fills
// the form's own tail.
#include "framework/entry/EntryWindow.h"
#include "framework/entry/EfilePayees.h"
#include "platform/rtl/Text.h"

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
#include "foundation/MainWindowLink.h"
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

// Upper-cases a text where it stands: plain ASCII, nearly every text of a
// return, letter by letter; anything else as a whole, as some letters grow.
void ToUpper(QString& text)
{
    const qsizetype n = text.size();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i].unicode() >= 0x80) {
            text = std::move(text).toUpper();
            return;
        }
    }
    if (n == 0)
        return;
    QChar* out = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = out[i].unicode();
        if (ch >= u'a' && ch <= u'z')
            out[i] = QChar(char16_t(ch - (u'a' - u'A')));
    }
}

// The walk of the returns into the writer. The columns are found once and
// each value is read typed from the walked row into the writer's own field;
// what the options and the state tables answer for a state is kept: each is
// the same for every return of the run.
class PayeeWalk {
    // The columns every payee record takes, whatever the form.
    static constexpr const char* kColumns[] = {"Mag",  "Void",   "Foreign",   "CorrectedG", "CorrectedC",
                                               "NameControl", "TINType", "TIN", "Account", "Name1", "Name2",
                                               "Street", "Apartment", "Street3", "City", "State", "Zip", "ZipExt"};

public:
    PayeeWalk(TMagBase& writer, const db::Table::ForwardWalk& walk, const entry::EfileDesc& efile,
              const entry::EfileClient& client, const TfmSelectDrive& options)
        : writer_(writer), walk_(walk), row_(walk.Row()), tail_(walk, client.row), efile_(efile), client_(client),
          options_(options), original_(options.IsOriginal()), correctionG_(options.IsCorrectionG()),
          correctionC_(options.IsCorrectionC())
    {
        for (const QString& column : efile.stateTaxColumns)
            stateTax_.push_back(Column(column));
        for (const QString& column : efile.localTaxColumns)
            localTax_.push_back(Column(column));
        for (const entry::EfileState& state : efile.states)
            states_.push_back({Column(state.column), state.amount.isEmpty() ? -1 : Column(state.amount)});
        // The options can leave none out: no state need be read for it.
        if (options.ExcludesAny()) {
            for (const QString& column : efile.exclusionColumns)
                exclusions_.push_back(Column(column));
        }
        if (!efile.cfspColumn.isEmpty())
            cfsp_ = Column(efile.cfspColumn);
        for (std::size_t i = 1; i < efile.amountColumns.size(); ++i)
            amounts_[i] = efile.amountColumns[i].isEmpty() ? -1 : Column(efile.amountColumns[i]);
    }

    // What the walk reads of each return.
    static QStringList Columns(const entry::EfileDesc& efile)
    {
        QStringList columns;
        for (const char* column : kColumns)
            columns << S(column);
        return columns << entry::NamedColumns(efile);
    }

    // Whether the options leave the current return in the file.
    bool Selected()
    {
        if (!row_.Boolean(mag_) || row_.Boolean(void_))
            return false;
        // Left out only when all its states are; each is asked only when the one before is.
        if (!exclusions_.empty() && std::all_of(exclusions_.begin(), exclusions_.end(), [this](int column) {
                row_.Text(column, stateText_);
                return Excluded(stateText_);
            }))
            return false;
        const bool correctedG = row_.Boolean(correctedG_);
        const bool correctedC = row_.Boolean(correctedC_);
        return (correctionG_ && correctedG) || (correctionC_ && correctedC) ||
               (original_ && !correctedG && !correctedC);
    }

    // The payee record of the current return.
    void FillPayee()
    {
        TMagBase& writer = writer_;
        writer.StateTaxWithheld = Sum(stateTax_);
        writer.LocalTaxWithheld = Sum(localTax_);

        // The first state that has special data entries gives them.
        specialData_.clear();
        for (const auto& [column, amount] : states_) {
            row_.Text(column, stateText_);
            writer.SpecialDataEntries(stateText_, PayerStateNumber(stateText_), client_.tinType, Money(amount),
                                      specialData_);
            if (!specialData_.isEmpty())
                break;
        }
        if (efile_.fillTail)
            efile_.fillTail(writer, tail_, specialData_);

        writer.CFSFStateCode = cfsp_ >= 0 ? CombinedFedStateCode() : 0;
        writer.PayeeYear = client_.taxYear;
        const bool correctedG = row_.Boolean(correctedG_);
        const bool correctedC = row_.Boolean(correctedC_);
        // A return marked both ways goes into a G file and into a C file; in
        // each it must say the kind of the file, or the C file would carry a G.
        if (correctedG && correctedC)
            writer.CorrectedIndicator = correctionC_ ? QStringLiteral("C") : QStringLiteral("G");
        else
            writer.CorrectedIndicator = correctedG ? QStringLiteral("G")
                                        : correctedC ? QStringLiteral("C")
                                                     : QString();
        Upper(nameControl_, writer.NameControl);
        row_.Text(tinType_, writer.TINType);
        row_.Text(tin_, writer.PayeeTIN);
        Upper(account_, writer.AccountNumber);
        writer.OfficeCode = client_.officeCode;
        for (std::size_t i = 1; i < amounts_.size(); ++i)
            writer.Amounts[i] = Money(amounts_[i]);
        writer.PayeeForeign = row_.Boolean(foreign_);
        Upper(name1_, writer.PayeeName);
        Upper(name2_, writer.PayeeName2);
        // The second street line is not sent.
        Upper(street_, writer.PayeeAddress);
        row_.Text(apartment_, part_);
        writer.PayeeAddress += QLatin1Char(' ');
        writer.PayeeAddress += part_;
        Upper(street3_, writer.PayeeForeignAddress);
        Upper(city_, writer.PayeeCity);
        Upper(payeeState_, writer.PayeeState);
        row_.Text(zip_, writer.PayeeZip);
        row_.Text(zipExt_, part_);
        writer.PayeeZip += part_;
        ToUpper(writer.PayeeZip);
        if (efile_.afterAmounts)
            efile_.afterAmounts(writer, tail_);
    }

private:
    int Column(const QString& column) const { return walk_.Column(column); }
    int Column(const char* column) const { return Column(S(column)); }
    // The column's text upper-cased into `into`: plain ASCII, nearly every
    // text, in one pass over the row's bytes.
    void Upper(int column, QString& into) const
    {
        const QByteArrayView text = row_.Utf8(column);
        const qsizetype n = text.size();
        const char* in = text.data();
        for (qsizetype i = 0; i < n; ++i) {
            if (static_cast<unsigned char>(in[i]) >= 0x80) {
                into = QString::fromUtf8(text).toUpper();
                return;
            }
        }
        into.resize(n);
        if (n == 0)
            return;
        QChar* out = into.data();
        for (qsizetype i = 0; i < n; ++i) {
            const char c = in[i];
            out[i] = QLatin1Char(c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c);
        }
    }
    Currency Money(int column) const { return column >= 0 ? row_.Amount(column) : Currency(); }
    Currency Sum(const std::vector<int>& columns) const
    {
        Currency sum;
        for (int column : columns)
            sum += row_.Amount(column);
        return sum;
    }

    // What the options and the client's state ids answer for a state, kept
    // for the run: a state of two letters, as nearly every one is, found by
    // its letters with no text hashed per row; anything else by its text.
    struct StateAnswers {
        signed char excluded = -1;  // not asked yet
        bool numberKnown = false;
        QString number;
    };
    static int Letter(QChar ch)
    {
        const char16_t c = ch.unicode();
        return c >= u'A' && c <= u'Z' ? c - u'A' : c >= u'a' && c <= u'z' ? 26 + (c - u'a') : -1;
    }
    StateAnswers& Answers(const QString& state)
    {
        if (state.isEmpty())
            return noState_;
        if (state.size() == 2) {
            const int first = Letter(state[0]), second = Letter(state[1]);
            if (first >= 0 && second >= 0) {
                if (byLetters_.empty())
                    byLetters_.resize(52 * 52);
                return byLetters_[std::size_t(first * 52 + second)];
            }
        }
        return otherStates_[state];
    }

    bool Excluded(const QString& state)
    {
        const bool foreign = row_.Boolean(foreign_);
        if (foreign)
            return options_.IsExcluded(state, true);
        StateAnswers& answers = Answers(state);
        if (answers.excluded < 0)
            answers.excluded = options_.IsExcluded(state, false) ? 1 : 0;
        return answers.excluded > 0;
    }

    // The client's own id in the state: what the window shows as the
    // payer's state number.
    const QString& PayerStateNumber(const QString& state)
    {
        StateAnswers& answers = Answers(state);
        if (!answers.numberKnown) {
            const QString code = state.toUpper();
            const QVariant id = QLDM->Csid.Active()
                                    ? QLDM->Csid.Lookup(S("ClientID;State"), {Main::ClientOnLine, code}, S("StateID"))
                                    : QVariant();
            answers.number = id.toString();
            answers.numberKnown = true;
        }
        return answers.number;
    }

    // The combined federal/state code of the return's CF/SF state; 0 for a
    // foreign return, a client outside the program or a state that is not in it.
    int CombinedFedStateCode()
    {
        if (!client_.cfsp || row_.Boolean(foreign_))
            return 0;
        row_.Text(cfsp_, part_);
        const QString state = part_.trimmed();
        if (state.isEmpty())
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
    const db::Table::ForwardWalk& walk_;
    const db::Cursor& row_;
    const entry::EfileRow tail_;  // what the form's own filling reads
    const entry::EfileDesc& efile_;
    const entry::EfileClient& client_;
    const TfmSelectDrive& options_;
    const bool original_, correctionG_, correctionC_;
    const int mag_ = Column("Mag");
    const int void_ = Column("Void");
    const int foreign_ = Column("Foreign");
    const int correctedG_ = Column("CorrectedG");
    const int correctedC_ = Column("CorrectedC");
    const int nameControl_ = Column("NameControl");
    const int tinType_ = Column("TINType");
    const int tin_ = Column("TIN");
    const int account_ = Column("Account");
    const int name1_ = Column("Name1");
    const int name2_ = Column("Name2");
    const int street_ = Column("Street");
    const int apartment_ = Column("Apartment");
    const int street3_ = Column("Street3");
    const int city_ = Column("City");
    const int payeeState_ = Column("State");
    const int zip_ = Column("Zip");
    const int zipExt_ = Column("ZipExt");
    std::vector<int> stateTax_;
    std::vector<int> localTax_;
    std::vector<std::pair<int, int>> states_;  // the state, the amount its entries carry (-1: none)
    std::vector<int> exclusions_;
    int cfsp_ = -1;  // none outside the combined program
    std::array<int, 17> amounts_{};  // -1 where the code has no box
    // Texts kept for the walk, read into in place.
    QString stateText_, part_, specialData_;
    StateAnswers noState_;
    std::vector<StateAnswers> byLetters_;
    QHash<QString, StateAnswers> otherStates_;
    QHash<QString, int> cfspCodes_;
};

}  // namespace

int entry::EfileRow::Column(const char* column) const
{
    for (const auto& [name, index] : columns_)
        if (name == column || qstrcmp(name, column) == 0)
            return index;
    const int index = walk_.Column(QString::fromLatin1(column));
    columns_.emplace_back(column, index);
    return index;
}

void entry::WriteEfilePayees(TMagBase& writer, db::Table& returns, const EfileDesc& efile, const EfileClient& client,
                             const TfmSelectDrive& options, const std::function<void(int walked)>& progress)
{
    // Read forward, only the columns the records take: the cursor's windows
    // would read every column of every row.
    db::Table::ForwardWalk walk(returns, PayeeWalk::Columns(efile));
    PayeeWalk payees(writer, walk, efile, client, options);
    int walked = 0;
    for (; !walk.Eof(); walk.Next()) {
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
    if (desc_.wageEfile) {
        RunWageEfile(*desc_.wageEfile);
        return;
    }
    const entry::EfileDesc* efile = desc_.efile;
    if (!efile || !PrepareFilingRun(true))
        return;
    const TfmSelectDrive& options = TfmSelectDrive::Shared(this);
    Main::EfileFormTitle = desc_.formName;
    QCoreApplication::processEvents();
    std::unique_ptr<TMagBase> writer = MagMedia::CreateWriter(desc_.typeOfReturn);
    if (!writer)
        throw rtl::Exception(S("No filing writer for type of return ") + desc_.typeOfReturn);
    writer->SetFileName(options.DestinationFolder());

    db::Table& returns = txForm();
    const QString written = RunFilingFile(
        [&] {
            writer->Open();
            return StringTable::Fmt(64400, {writer->FileName()});
        },
        [&](const std::function<void(int)>& progress) {
            FillTransmitter(*writer, options);
            db::Table& client = ClientRow();
            FillPayer(*writer, client, *efile);
            const entry::EfileClient clientValues{Text(client, "TaxYear"), Text(client, "TINType"),
                                                  Text(client, "OfficeCode"), writer->CombinedFedState, &client};
            writer->BeginPayer();
            entry::WriteEfilePayees(*writer, returns, *efile, clientValues, options, progress);
            writer->WriteCRecord();
            writer->WriteKRecords();
            writer->FinishFile();
            return writer->FileName();
        },
        [&] {
            writer->CloseFile();
            writer.reset();
        });

    if (!Main::EfileSingleState.isEmpty()) {
        Vexa::InfoMessage(StringTable::Fmt(593, {windowTitle(), written, Main::EfileSingleState}));
        Main::Window().SetExploreFolder(QFileInfo(written).absolutePath());
    } else {
        Vexa::InfoMessage(StringTable::Fmt(554, {windowTitle(), written}));
    }
    EndFilingRun();
}

bool TEntryWindow::PrepareFilingRun(bool separateCorrections)
{
    {
        db::Table& client = ClientRow();
        if (Text(client, "TIN").trimmed().isEmpty())
            Vexa::RaiseFmtError(StringTable::Load(64435), {Text(client, "Name1"), Main::ClientOnLine});
        RequireFilerType();
        if (!PrepareElectronicFiling(separateCorrections,
                                     separateCorrections && Flag(client, "CorrectedReturns")))
            return false;
    }
    if (ShowEfileOptions(Text(ClientRow(), "TaxYear")) != ui::Ok) {
        FocusTINEdit();
        rtl::Abort();
    }
    return true;
}

QString TEntryWindow::RunFilingFile(const std::function<QString()>& open,
                                    const std::function<QString(const std::function<void(int)>&)>& write,
                                    const std::function<void()>& close)
{
    db::Table& returns = txForm();
    QProgressBar* meter = Main::Window().Meter();
    // Taken before the file is opened: a Cancel in the list of filers must
    // leave the window on its return too.
    const db::Bookmark mark = returns.GetBookmark();
    bool controlsDisabled = false;
    bool cursorSet = false;
    // Whatever ends the block, the file is closed and the window is left
    // as it was found: on its return, its controls live, the meter gone.
    const auto cleanUp = [&] {
        close();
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

    QString written;
    try {
        const QString opened = open();
        Main::Window().ShowMessage(kTitle + desc_.formName, opened);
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

        // The window answers while the returns are written; Escape ends the
        // run, and the file is then given back as it was.
        BulkJob job([meter](qint64 walked) {
            if (meter)
                meter->setValue(int(walked));
        });
        written = write([&job](int walked) {
            if (!job.Step(walked))
                rtl::Abort();
        });
    } catch (...) {
        cleanUp();
        EndFilingRun();
        throw;
    }
    cleanUp();
    Main::Window().ShowMessage(kTitle + desc_.formName, StringTable::Fmt(64402, {written}));
    return written;
}

void TEntryWindow::EndFilingRun()
{
    Main::Window().ShowMessage(QString(), QString());
    FocusTINEdit();
}
