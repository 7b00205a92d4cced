// The EFW2 writer's run: naming, opening and scanning, appending, employer
// deletion, the order of the records, their framing, counts and totals.
#include "efile/MagW2Base.h"

#include "efile/Appfrm.h"
#include "efile/WageFile.h"
#include "foundation/Vexa.h"
#include "foundation/MainSettings.h"

#include <QTreeWidget>

namespace {

const WageFileKind kEfw2{TMagW2Base::kRecordLength, "RA", "RE", "RW", "RS", "RT", "RF", 3, 8,
                         "Jurisdiction", 91, "Employer Kind", 101};

// The states whose file ends its final record with CR LF like every other record.
bool FinalRecordHasLineEnd(const QString& state)
{
    static const QStringList states = {QStringLiteral("AR"), QStringLiteral("CO"), QStringLiteral("CT"),
                                       QStringLiteral("DE"), QStringLiteral("IN"), QStringLiteral("NJ")};
    return states.contains(state);
}

constexpr WageList::Caption kJurisdictions[] = {
    {'V', "Virgin Islands"}, {'G', "Guam"}, {'S', "American Samoa"}, {'N', "N. Mariana Isl."},
    {'P', "Puerto Rico"},    {' ', "Domestic"},
};
constexpr WageList::Caption kEmployerKinds[] = {
    {'A', "943"}, {'H', "Household"}, {'M', "Military"}, {'Q', "MQGE"}, {'X', "CT-1"}, {'R', "941"}, {'F', "944"},
};

}  // namespace

TMagW2Base::TMagW2Base() : file_(std::make_unique<WageFile>(kEfw2)) {}

TMagW2Base::~TMagW2Base()
{
    // An aborted run never got to CloseFile; nothing it wrote may stay.
    CloseFile();
}

void TMagW2Base::SetFileName(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    FileName_ = base + QStringLiteral("W2REPORT");
    if (!StateCode.isEmpty())
        FileName_ += QLatin1Char('_') + Main::ClientOnLine + QLatin1Char('_') + StateCode + QStringLiteral(".TXT");
}

void TMagW2Base::Open()
{
    // There is no diskette drive here, so there is no free space to check
    // before the file is opened.
    while (!OpenFile()) {
    }
}

bool TMagW2Base::OpenFile()
{
    EmployerCount = 0;
    WageFile::Scan scan;
    const auto addRow = [this](TfrmAppend& dialog, const QString& re, int employees) {
        appendDialog_ = &dialog;
        AddAppendListRow(*dialog.ListView1, re, employees);
        appendDialog_ = nullptr;
    };
    const auto deleteRow = [this](int index) { DeleteEmployer(index); };
    // A single-state file is always written new: the options dialog has
    // deleted an old one before the run.
    if (!file_->Open(FileName_, !StateCode.isEmpty(), ReadOnlyView, scan, addRow, deleteRow))
        return false;
    EmployerCount = scan.employers;
    if (file_->Appending()) {
        FileRWCount = scan.fileEmployees;
        RAWritten = true;
    }
    return true;
}

void TMagW2Base::CloseFile() { file_->Close(); }

void TMagW2Base::AddAppendListRow(QTreeWidget& list, const QString& reRecord, int employees)
{
    const QString ein = Vexa::MidStr(reRecord, 8, 9);
    const QString establishment = Vexa::MidStr(reRecord, 27, 4);
    QString prefix;
    if (!ReadOnlyView && WageList::IsClientBlock(ein, establishment)) {
        prefix = QStringLiteral("==> ");
        if (appendDialog_)
            appendDialog_->MarkFilerOnFile();
    }
    const QString unknown = QStringLiteral("?");
    WageList::AddRow(list, {prefix + Vexa::MidStr(reRecord, 40, 50).trimmed(), establishment,
                            Vexa::MidStr(reRecord, 3, 4), ein, QString::number(employees),
                            WageList::CaptionOf(kJurisdictions, reRecord, 220, unknown),
                            WageList::CaptionOf(kEmployerKinds, reRecord, 219, unknown)});
}

void TMagW2Base::DeleteEmployer(int index)
{
    if (index == 0)
        return;
    file_->DeleteEmployer(FileName_, index);
    // The list again, so that the operator can delete further employers.
    OpenFile();
}

// ---- writing ------------------------------------------------------------------------

void TMagW2Base::WriteRecord()
{
    if (!file_->IsOpen() || Record.isEmpty())
        return;
    const bool final = Record.startsWith(QLatin1String("RF"), Qt::CaseInsensitive);
    const bool lineEnd = final ? FinalRecordHasLineEnd(StateCode) : StateCode != QLatin1String("AL");
    if (!file_->Write(Record, lineEnd))
        Vexa::RaiseError((final ? QStringLiteral("Failed to write file total record to ")
                                : QStringLiteral("Failed to write to ")) +
                         FileName_);
}

void TMagW2Base::ClearEmployerTotals()
{
    RWCount = 0;
    ROCount = 0;
    RTTotals.fill(Currency());
    RUTotals.fill(Currency());
}

void TMagW2Base::ClearFileCount() { FileRWCount = 0; }

void TMagW2Base::ClearRecord() { Record.clear(); }

void TMagW2Base::EndOfFileHook() { BlankRecord(); }

void TMagW2Base::WriteRA()
{
    if (RAWritten)
        return;
    ClearFileCount();
    BuildRA();
    WriteRecord();
    BlankRecord();
    RAWritten = true;
}

void TMagW2Base::WriteRE()
{
    ClearEmployerTotals();
    BuildRE();
    WriteRecord();
    BlankRecord();
}

namespace {

// The records carry whole cents, and the totals records must be the sums of
// what the records before them say: each amount is cut to its whole cents as
// it comes in, so that records, fields summed into one and totals all agree.
template <size_t N>
void ToWrittenCents(std::array<Currency, N>& amounts)
{
    for (Currency& amount : amounts)
        amount = amount.TruncatedToCents();
}

}  // namespace

void TMagW2Base::WriteRW()
{
    ToWrittenCents(RWAmounts);
    BuildRW();
    WriteRecord();
    BlankRecord();
    ++RWCount;
    for (size_t i = 1; i < RTTotals.size(); ++i)
        RTTotals[i] += RWAmounts[i];
    ++FileRWCount;
}

void TMagW2Base::WriteRO()
{
    ToWrittenCents(ROAmounts);
    BuildRO();
    WriteRecord();
    BlankRecord();
    ++ROCount;
    for (size_t i = 1; i < RUTotals.size(); ++i)
        RUTotals[i] += ROAmounts[i];
}

void TMagW2Base::WriteRS()
{
    for (Currency* amount : {&SQUITotalWages, &SQUITaxableWages, &StateTaxableWages, &StateIncomeTaxWithheld,
                             &LocalTaxableWages, &LocalIncomeTaxWithheld, &FLIWithheld})
        *amount = amount->TruncatedToCents();
    BuildRS();
    WriteRecord();
    BlankRecord();
}

void TMagW2Base::WriteRU()
{
    BuildRU();
    WriteRecord();
    BlankRecord();
}

void TMagW2Base::WriteRV()
{
    BuildRV();
    // A state totals record with nothing after its type is not written.
    if (Record.trimmed().size() > 2)
        WriteRecord();
    BlankRecord();
}

void TMagW2Base::FinishEmployer()
{
    BuildRT();
    WriteRecord();
    BlankRecord();
    if (ROCount > 0)
        WriteRU();
    WriteRV();
}

void TMagW2Base::FinishStateFile()
{
    EndOfFileHook();
    // The Maryland and Pennsylvania employer records carry the state account
    // of the state records, known only now. The RE follows the RA in a
    // single-state file, which is always new.
    if (StateCode == QLatin1String("MD") || StateCode == QLatin1String("PA")) {
        if (!file_->Seek(kRecordLength + 2))
            Vexa::RaiseError(QStringLiteral("Failed to write to ") + FileName_);
        BuildRE();
        WriteRecord();
    }
}

void TMagW2Base::FinishFile()
{
    FinishEmployer();
    BuildRF();
    WriteRecord();
    FinishStateFile();
    BlankRecord();
    if (RAWritten) {
        RAWritten = false;
        if (!file_->Seek(0))
            Vexa::RaiseError(QStringLiteral("Failed to write to ") + FileName_);
        WriteRA();
    }
    if (!file_->Commit())
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + FileName_);
}
