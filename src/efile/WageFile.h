#pragma once
// The file under the two SSA wage writers (EFW2 and EFW2C): opening a new
// file or scanning an existing one into the filers list, appending on top of
// its final record, writing records with or without their line end, keeping
// or dropping what a run wrote, and the deletion of one employer block.
//
// Both files are sequences of fixed-length records, each followed by CR LF
// except the final one; they differ in the record length, the record types
// and where the counts stand, which WageFileKind says.
//
// Every run writes a file of its own beside the old one, which replaces what
// was there only when the run commits (AppendUndo.h): until then the file is
// byte for byte what it was, whether the run ends in an error, a Cancel or a
// kill. An append starts from the old file's bytes before its final record.
#include "efile/AppendUndo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>

class QTreeWidget;
class TfrmAppend;

struct WageFileKind {
    int positions;           // of a record, without its line end
    const char* submitter;   // "RA"
    const char* employer;    // "RE"
    const char* employee;    // "RW"
    const char* state;       // "RS": counted for an employer block without totals; nullptr: not counted
    const char* totals;      // "RT"
    const char* final;       // "RF"
    int totalsCountColumn;   // the employer's employee count in the totals record, 7 digits
    int finalCountColumn;    // the file's employee count in the final record, 9 digits
    const char* sixthColumn;  // the captions and widths of the list's last two columns
    int sixthWidth;
    const char* seventhColumn;
    int seventhWidth;

    int Step() const { return positions + 2; }
    // An existing file shorter than five records cannot be a wage file.
    qint64 ShortestFile() const { return 5 * qint64(positions); }
};

class WageFile {
public:
    // What the scan of an existing file found.
    struct Scan {
        int employers = 0;
        int fileEmployees = 0;  // the final record's count
    };
    // Adds one row for an employer block to the filers list.
    using AddRow = std::function<void(TfrmAppend& dialog, const QString& employerRecord, int employees)>;
    // Removes the 1-based employer block chosen in the list; 0 for none.
    using DeleteRow = std::function<void(int index)>;

    explicit WageFile(const WageFileKind& kind);
    ~WageFile();
    WageFile(const WageFile&) = delete;
    WageFile& operator=(const WageFile&) = delete;

    // Opens fileName. A missing or empty file, or any file when alwaysNew,
    // is written new. An existing one is scanned and its employers listed;
    // Append positions the file on its final record and returns true, any
    // other answer deletes the employer chosen (through deleteRow) and ends
    // with the silent abort. False when the file cannot be created and the
    // operator asks to try again.
    bool Open(const QString& fileName, bool alwaysNew, bool viewOnly, Scan& scan, const AddRow& addRow,
              const DeleteRow& deleteRow);
    bool IsOpen() const { return file_ != nullptr; }
    // The run writes on top of an existing file.
    bool Appending() const { return appending_; }

    // Writes the record's positions upper-cased in plain ASCII and, when
    // lineEnd, CR LF; false on a short write.
    bool Write(const QString& record, bool lineEnd);
    bool Seek(qint64 position);
    // Keeps what the run wrote; false when it could not be kept.
    bool Commit();
    // Releases the file; nothing of a run that did not commit stays.
    void Close();

    // Rewrites fileName without the index-th employer block and with the
    // final record's count lowered by its employees. The only employer
    // deleted deletes the file; both end with the silent abort, as does a
    // file that holds no employer or employee.
    void DeleteEmployer(const QString& fileName, int index);

private:
    bool CannotCreate(const QString& fileName);
    const WageFileKind& kind_;
    QString fileName_;
    std::unique_ptr<sys::CommitFile> file_;
    bool appending_ = false;
    FileLock lock_;  // on an existing file, from Open to Close
    QByteArray bytes_;  // the record being written, one buffer for the run
    bool committed_ = false;
};

// The rows of the filers list, which both writers fill from their employer records.
namespace WageList {

struct Caption {
    char code;
    const char* text;
};
// The caption of the code in the record's column (1-based; blank past its
// end) in table; other when the table has none.
QString CaptionOf(std::span<const Caption> table, const QString& record, int column, const QString& other);
// The employer record's EIN and establishment number are the client on line's.
bool IsClientBlock(const QString& ein, const QString& establishment);
// A row: the name, then the other columns centred.
void AddRow(QTreeWidget& list, const QStringList& texts);

}  // namespace WageList
