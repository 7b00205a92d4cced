/*
 * Owns the run file of one wage-file writer (a sys::CommitFile) and the lock on an existing file.
 * Open either leaves a new file ready to write, or reads an existing file record by record and
 * lists each employer block in a TfrmAppend dialog; on Append it starts writing over the old final
 * record. Write encodes each QString record into the reusable bytes_ buffer and writes it out.
 * Commit records success, and Close, which the destructor also calls, hands that flag to
 * CloseRunFile and releases the lock. The expected order is Open, then Write and Seek, then
 * Commit, then Close. DeleteEmployer rewrites a file without one block, and the WageList helpers
 * fill the rows of the filers list.
 */
#include "efile/WageFile.h"

#include "efile/AppendUndo.h"
#include "efile/Appfrm.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "dialogs/Wait.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/CommitFile.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <algorithm>

namespace {

using ui::WaitCursor;

const QString kWageFileCaption = QStringLiteral("Electronic Reporting");


// The column is 1-based, so column 8 with width 7 reads bytes 7 to 13 (0-based). The bytes are
// trimmed and converted with toInt, which gives 0 for text that is not a number.
int NumberAt(const QByteArray& record, int column, int width)
{
    return QString::fromLatin1(record.mid(column - 1, width)).trimmed().toInt();
}

// Only the captions and widths of the last two columns come from the kind. Every column after the
// name gets a centred header.
void ShapeList(QTreeWidget& list, const WageFileKind& kind)
{
    list.clear();
    list.setColumnCount(7);
    list.setHeaderLabels({QStringLiteral("Employer's Name"), QStringLiteral("Estab"), QStringLiteral("Year"),
                          QStringLiteral("EIN"), QStringLiteral("Employees"), QLatin1String(kind.sixthColumn),
                          QLatin1String(kind.seventhColumn)});
    for (int c = 1; c < list.columnCount(); ++c)
        list.headerItem()->setTextAlignment(c, Qt::AlignCenter);
    QHeaderView* header = list.header();
    header->setSectionResizeMode(5, QHeaderView::Interactive);
    header->setSectionResizeMode(6, QHeaderView::Interactive);
    header->resizeSection(5, kind.sixthWidth);
    header->resizeSection(6, kind.seventhWidth);
}

}  // namespace

WageFile::WageFile(const WageFileKind& kind) : kind_(kind) {}

WageFile::~WageFile() { Close(); }

bool WageFile::CannotCreate(const QString& fileName)
{
    // The normal cursor is shown for the message and the wait cursor is put back afterwards. Any
    // answer but Retry ends with the silent abort; with Retry, false reaches Open's caller so it
    // can try again.
    QApplication::restoreOverrideCursor();
    const int answer = Vexa::MessageBoxText(QStringLiteral("Cannot create ") + fileName, kWageFileCaption, 3, 0, 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (answer != ui::Retry)
        rtl::Abort();
    return false;
}

bool WageFile::Open(const QString& fileName, bool alwaysNew, bool viewOnly, Scan& scan, const AddRow& addRow,
                    const DeleteRow& deleteRow)
{
    // Releases any earlier run and its lock first, so one WageFile can be opened again. The
    // caller's scan is also reset.
    Close();
    fileName_ = fileName;
    scan = Scan();
    WaitCursor cursor;

    std::unique_ptr<QFile> file;
    if (!OpenRunFile(fileName, alwaysNew, viewOnly, lock_, file_, file))
        return CannotCreate(fileName);
    // With no existing file to read, Open returns true at once and lists nothing.
    if (!file)
        return true;
    const qint64 length = file->size();
    // With 512 positions, for example, any file shorter than 2560 bytes is rejected.
    if (length < kind_.ShortestFile())
        Vexa::RaiseError(fileName + QStringLiteral(" is corrupt"));

    const int step = kind_.Step();
    auto dialog = std::make_unique<TfrmAppend>(Main::Window().DialogParent());
    ShapeList(*dialog->ListView1, kind_);
    {
        TfrmQLWait wait(Main::Window().DialogParent());
        // The progress maximum is the number of whole records, each with its line end (length /
        // step).
        wait.ProgressBar->setMaximum(static_cast<int>(length / step));
        wait.show();
        // The window answers while the file is read; Escape ends the run
        // before a byte of the file changes.
        BulkJob job([&wait](qint64 scanned) { wait.ProgressBar->setValue(int(scanned)); });
        job.Answering(&wait);
        // An employer block is listed with the count of its totals record,
        // or, when it has none, with the number of its state records.
        QString employer;
        // Counts the state records seen since the last employer record. flush lists the block with
        // this count only when it is above zero, then resets it.
        int pending = 0;
        const auto flush = [&] {
            if (pending > 0)
                addRow(*dialog, employer, pending);
            pending = 0;
        };
        int scanned = 0;
        for (;;) {
            const QByteArray record = file->read(step);
            if (record.isEmpty()) {
                if (file->error() != QFileDevice::NoError)
                    Vexa::RaiseError(QStringLiteral("Failed to read ") + fileName);
                break;
            }
            // A totals record lists its block and zeroes pending, so the flush at the next
            // employer or final record does not list that block a second time.
            if (record.startsWith(kind_.employer)) {
                flush();
                ++scan.employers;
                employer = QString::fromLatin1(record.left(kind_.positions));
            } else if (kind_.state && record.startsWith(kind_.state)) {
                ++pending;
            } else if (record.startsWith(kind_.totals)) {
                addRow(*dialog, employer, NumberAt(record, kind_.totalsCountColumn, 7));
                pending = 0;
            } else if (record.startsWith(kind_.final)) {
                // The final record's employee count goes into the scan, and flush lists a last
                // block that had state records but no totals.
                scan.fileEmployees = NumberAt(record, kind_.finalCountColumn, 9);
                flush();
            }
            // Step returns false when the run is ended from the wait window, and the run then
            // aborts silently.
            if (!job.Step(++scanned))
                rtl::Abort();
            // A short read is the final record, which has no CR LF, so nothing follows it.
            if (record.size() < step)
                break;
        }
    }
    dialog->setWindowTitle(fileName);
    dialog->lbARecords->setText(QStringLiteral("Total employers: ") + QString::number(scan.employers));

    QByteArray finalRecord;
    if (!viewOnly) {
        // The run writes over the final record; anything but a whole wage
        // file that ends in it would lose a record of another employer.
        if ((length - kind_.positions) % step != 0)
            Vexa::RaiseFmtError(QStringLiteral("%s cannot be appended to: its length is not that of whole "
                                               "%d-character records"),
                                {fileName, kind_.positions});
        file->seek(length - kind_.positions);
        finalRecord = file->read(kind_.positions);
        if (!finalRecord.startsWith(kind_.final))
            Vexa::RaiseFmtError(QStringLiteral("%s cannot be appended to: its last record is not the final "
                                               "(%s) record"),
                                {fileName, QLatin1String(kind_.final)});
    }

    QApplication::restoreOverrideCursor();
    dialog->SetViewOnly(viewOnly);
    const int result = ui::RunModal(dialog.get());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // DeleteIndex is read before the dialog is destroyed, and the scanned QFile is closed before
    // deleteRow runs. Index 0 means no block was chosen. Every path here ends in the silent abort.
    if (result != TfrmAppend::mrAppend || viewOnly) {
        const int index = dialog->DeleteIndex;
        dialog.reset();
        file.reset();
        if (index > 0)
            deleteRow(index);
        rtl::Abort();
    }
    dialog.reset();

    // The run starts from the old bytes up to the final record, which the run then writes again.
    BeginAppend(*file, fileName, length - kind_.positions, file_);
    appending_ = true;
    return true;
}

bool WageFile::Write(const QString& record, bool lineEnd)
{
    if (!file_)
        return true;
    // The texts were made plain ASCII as they were placed; the record goes
    // out upper-cased, one byte per position, anything else as a blank.
    const int positions = kind_.positions;
    // A record longer than the positions is cut to them; a shorter one is padded below.
    const int n = std::min<int>(int(record.size()), positions);
    const char16_t* in = reinterpret_cast<const char16_t*>(record.constData());
    bytes_.resize(positions);
    char* out = bytes_.data();
    int i = 0;
#ifdef __SSE2__
    // Eight positions at a time while they are printable ASCII, as a record
    // is up to its end; small letters made capitals on the way.
    const __m128i belowBlank = _mm_set1_epi16(0x1F);
    const __m128i delete_ = _mm_set1_epi16(0x7F);
    const __m128i belowSmallA = _mm_set1_epi16(u'a' - 1);
    const __m128i aboveSmallZ = _mm_set1_epi16(u'z' + 1);
    const __m128i toCapital = _mm_set1_epi16(u'a' - u'A');
    // Each pass converts eight UTF-16 units. It stops at the first group that holds any unit
    // outside 0x20–0x7E, and the scalar loop turns such units into blanks. Because every unit in a
    // converted group is at most 0x7E, packing to bytes changes no value, and storel writes
    // exactly eight bytes.
    for (; i + 8 <= n; i += 8) {
        __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi16(units, belowBlank), _mm_cmplt_epi16(units, delete_));
        if (_mm_movemask_epi8(printable) != 0xFFFF)
            break;
        const __m128i small = _mm_and_si128(_mm_cmpgt_epi16(units, belowSmallA), _mm_cmplt_epi16(units, aboveSmallZ));
        units = _mm_sub_epi16(units, _mm_and_si128(small, toCapital));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = in[i];
        // For example, 'q' (0x71) becomes 'Q', while 'é' (0xE9) or a tab becomes a blank.
        out[i] = c >= u'a' && c <= u'z' ? char(c - (u'a' - u'A')) : c >= 0x20 && c < 0x7F ? char(c) : ' ';
    }
    // A 10-character record in 512 positions, for example, gets 502 trailing blanks.
    std::fill(out + n, out + positions, ' ');
    // bytes_ grows to positions + 2 here; the resize at the top of the next Write drops the CR LF
    // again.
    if (lineEnd)
        bytes_.append("\r\n", 2);
    // True only when every byte, line end included, was written.
    return file_->write(bytes_) == bytes_.size();
}

bool WageFile::Seek(qint64 position) { return !file_ || file_->seek(position); }

bool WageFile::Commit()
{
    if (!file_)
        return true;
    // committed_ is set only after a successful commit; Close passes it on, and without it nothing
    // the run wrote is kept.
    if (!CommitRunFile(*file_))
        return false;
    committed_ = true;
    return true;
}

void WageFile::Close()
{
    CloseRunFile(file_, committed_);
    // The flags are reset so a later Open starts as a fresh run.
    committed_ = false;
    appending_ = false;
    lock_.Release();
}

void WageFile::DeleteEmployer(const QString& fileName, int index)
{
    Close();
    WaitCursor cursor;
    QList<QByteArray> lines = ReadRecordLines(fileName);

    int employers = 0, employees = 0;
    for (const QByteArray& line : lines) {
        if (line.startsWith(kind_.employer))
            ++employers;
        else if (line.startsWith(kind_.employee))
            ++employees;
    }
    // A file with no employer or no employee record is left as it is.
    if (employers == 0 || employees == 0)
        rtl::Abort();
    if (employers == 1) {
        QFile::remove(fileName);
        rtl::Abort();
    }

    int found = 0;
    // The search starts at the second line, skipping the first. found counts employer records
    // until it reaches the 1-based index; index 2, for example, stops at the second employer
    // record.
    qsizetype at = 1;
    for (; at < lines.size(); ++at)
        if (lines.at(at).startsWith(kind_.employer) && ++found == index)
            break;
    // Only a file this program did not write lists fewer blocks than it holds.
    if (at >= lines.size())
        rtl::Abort();
    lines.removeAt(at);
    // Removes everything up to the next employer or final record, lowering the employee count once
    // for each employee record removed.
    while (at < lines.size() && !lines.at(at).startsWith(kind_.employer) && !lines.at(at).startsWith(kind_.final)) {
        if (lines.at(at).startsWith(kind_.employee))
            --employees;
        lines.removeAt(at);
    }
    // The last line is taken to be the final record; its 9-digit count is rewritten with what
    // remains.
    PutNumberAt(lines.last(), kind_.finalCountColumn, 9, employees);

    // Written whole or not at all: the file holds other employers' wages.
    WriteRecordLines(fileName, lines, false);
}

// The column is 1-based, and a column past the record's end reads as a blank. The first table row
// whose code matches wins.
QString WageList::CaptionOf(std::span<const Caption> table, const QString& record, int column, const QString& other)
{
    const QChar code = column <= record.size() ? record.at(column - 1) : QLatin1Char(' ');
    for (const Caption& row : table)
        if (code == QLatin1Char(row.code))
            return QString::fromLatin1(row.text);
    return other;
}

bool WageList::IsClientBlock(const QString& ein, const QString& establishment)
{
    // False without the data module, with the client table inactive, or with a blank EIN.
    if (!QLDM || !QLDM->Client.Active() || ein.trimmed().isEmpty())
        return false;
    const auto field = [](const char* name) {
        return QLDM->Client.FieldByName(QLatin1String(name)).AsString().trimmed();
    };
    // Both sides are trimmed, so padding in the fixed-width record does not prevent a match.
    return ein.trimmed() == field("TIN") && establishment.trimmed() == field("W2EstablishmentNumber");
}

void WageList::AddRow(QTreeWidget& list, const QStringList& texts)
{
    // The item is added to the list by its constructor. The name column keeps its default
    // alignment.
    auto* item = new QTreeWidgetItem(&list, texts);
    for (int c = 1; c < list.columnCount(); ++c)
        item->setTextAlignment(c, Qt::AlignCenter);
}
