// The EFW2C writer's run: naming, opening and scanning, appending, employer
// deletion, the order of the records, their framing and counts.
#include "efile/MagW2c.h"

#include "efile/Appfrm.h"
#include "efile/WageFile.h"
#include "foundation/Vexa.h"

#include <QTreeWidget>

namespace {

// State records are not counted in the list: an employer block is listed by its totals.
const WageFileKind kEfw2c{TMagW2C::kRecordLength, "RCA", "RCE", "RCW", nullptr, "RCT", "RCF", 4, 4,
                          "Type", 95, "Employer Kind", 99};

constexpr WageList::Caption kTypes[] = {
    {'A', "943"}, {'H', "Household"}, {'M', "Military"}, {'Q', "MQGE"}, {'X', "CT-1"}, {'R', "941"}, {'F', "944"},
};
constexpr WageList::Caption kW2cEmployerKinds[] = {
    {'F', "Federal"}, {'S', "State/Local"}, {'T', "Tax Exempt"}, {'Y', "State Exempt"},
};

}  // namespace

TMagW2C::TMagW2C() : file_(std::make_unique<WageFile>(kEfw2c)) {}

TMagW2C::~TMagW2C()
{
    // An aborted run never got to CloseFile; nothing it wrote may stay.
    CloseFile();
}

void TMagW2C::SetFileName(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    FileName_ = base + QStringLiteral("W2REPORT");
}

void TMagW2C::Open()
{
    // There is no diskette drive here, so there is no free space to check
    // before the file is opened.
    while (!OpenFile()) {
    }
}

bool TMagW2C::OpenFile()
{
    EmployerCount = 0;
    WageFile::Scan scan;
    const auto addRow = [this](TfrmAppend& dialog, const QString& rce, int employees) {
        appendDialog_ = &dialog;
        AddAppendListRow(*dialog.ListView1, rce, employees);
        appendDialog_ = nullptr;
    };
    const auto deleteRow = [this](int index) { DeleteEmployer(index); };
    if (!file_->Open(FileName_, false, ReadOnlyView, scan, addRow, deleteRow))
        return false;
    EmployerCount = scan.employers;
    if (file_->Appending()) {
        FileRCWCount = scan.fileEmployees;
        RCAWritten = true;
    }
    return true;
}

void TMagW2C::CloseFile() { file_->Close(); }

void TMagW2C::AddAppendListRow(QTreeWidget& list, const QString& rceRecord, int employees)
{
    const QString ein = Vexa::MidStr(rceRecord, 17, 9);
    const QString establishment = Vexa::MidStr(rceRecord, 40, 4);
    QString prefix;
    if (!ReadOnlyView && WageList::IsClientBlock(ein, establishment)) {
        prefix = QStringLiteral("==> ");
        if (appendDialog_)
            appendDialog_->MarkFilerOnFile();
    }
    WageList::AddRow(list, {prefix + Vexa::MidStr(rceRecord, 44, 50).trimmed(), establishment,
                            Vexa::MidStr(rceRecord, 4, 4), ein, QString::number(employees),
                            WageList::CaptionOf(kTypes, rceRecord, 223, QStringLiteral("?")),
                            WageList::CaptionOf(kW2cEmployerKinds, rceRecord, 227, QString())});
}

void TMagW2C::DeleteEmployer(int index)
{
    if (index == 0)
        return;
    file_->DeleteEmployer(FileName_, index);
    // The list again, so that the operator can delete further employers.
    OpenFile();
}

// ---- writing ------------------------------------------------------------------------

void TMagW2C::WriteRecord()
{
    if (!file_->IsOpen() || Record.isEmpty())
        return;
    // The final record is the only one without a line end.
    const bool final = Record.startsWith(QLatin1String("RCF"), Qt::CaseInsensitive);
    if (!file_->Write(Record, !final))
        Vexa::RaiseError((final ? QStringLiteral("Failed to write file total record to ")
                                : QStringLiteral("Failed to write to ")) +
                         FileName_);
}

void TMagW2C::ClearEmployerTotals()
{
    RCWCount = 0;
    RCOCount = 0;
    RCTTotals.fill(CurrencyPair());
    RCUTotals.fill(CurrencyPair());
}

void TMagW2C::ClearFileCount() { FileRCWCount = 0; }

void TMagW2C::WriteRCA()
{
    if (RCAWritten)
        return;
    ClearFileCount();
    BlankRecord();
    BuildRCA();
    WriteRecord();
    BlankRecord();
    RCAWritten = true;
}

void TMagW2C::WriteRCE()
{
    ClearEmployerTotals();
    BlankRecord();
    BuildRCE();
    WriteRecord();
    BlankRecord();
}

namespace {

// The records carry whole cents, and the totals records must be the sums of
// what the records before them say: each amount is cut to its whole cents as
// it comes in, so that records, pairs summed into one and totals all agree.
template <size_t N>
void ToWrittenCents(std::array<CurrencyPair, N>& pairs)
{
    for (CurrencyPair& pair : pairs) {
        pair.Orig = pair.Orig.TruncatedToCents();
        pair.Correct = pair.Correct.TruncatedToCents();
    }
}

}  // namespace

void TMagW2C::WriteRCW()
{
    ToWrittenCents(RCWAmounts);
    BuildRCW();
    WriteRecord();
    BlankRecord();
    ++RCWCount;
    ++FileRCWCount;
}

void TMagW2C::WriteRCO()
{
    ToWrittenCents(RCOAmounts);
    BuildRCO();
    WriteRecord();
    BlankRecord();
    ++RCOCount;
}

void TMagW2C::WriteRCS()
{
    BuildRCS();
    WriteRecord();
    BlankRecord();
}

void TMagW2C::WriteRCT()
{
    BuildRCT();
    WriteRecord();
    BlankRecord();
    if (RCOCount > 0)
        WriteRCU();
}

void TMagW2C::WriteRCU()
{
    BuildRCU();
    WriteRecord();
    BlankRecord();
}

void TMagW2C::FinishFile()
{
    WriteRCT();
    BuildRCF();
    WriteRecord();
    BlankRecord();
    if (RCAWritten) {
        RCAWritten = false;
        if (!file_->Seek(0))
            Vexa::RaiseError(QStringLiteral("Failed to write to ") + FileName_);
        WriteRCA();
    }
    if (!file_->Commit())
        Vexa::RaiseError(QStringLiteral("Failed to write to ") + FileName_);
}
