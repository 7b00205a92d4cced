#pragma once
// The PDF printer "ZIROROV": a printer in our printer list whose jobs become
// PDF files. Like the driver it stands in for, it takes its instructions for
// the next job from its values under Software\ZIROROV in the user's settings
// tree (written by the program before a job): where the file goes, whether it
// is combined with a file already there, and whether it is protected by a
// user password. Pages are drawn with QPdfWriter; qpdf encrypts and combines.
// Every file it writes is readable by its owner only: recipients' returns are
// in them.
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPdfWriter;
class QTemporaryFile;

namespace pdf {

inline constexpr char kPrinterName[] = "ZIROROV";
// The settings key the program writes the printer's values under.
inline constexpr char kDriverKey[] = "Software\\ZIROROV";

// The printer's values for the next job, as the program wrote them.
struct DriverSettings {
    bool bypassSaveAs = false;   // "1": write OutputFile without asking
    QString outputFile;
    bool addSecurity = false;    // "1": protect the file with UserPassword
    QString userPassword;
    QString masterPassword;      // empty: the user password owns the file as well
    int combinePdfs = 0;         // above 0: a job adds its pages to an existing OutputFile
    QString author, title, subject, creator, producer;
};

// Reads the values from the settings tree (missing values read as defaults).
DriverSettings ReadDriverSettings();

// Asks where a job goes when the values name no file (the save dialog of the
// driver); nullopt when the operator cancels. A test installs its own.
using FileChooser = std::function<std::optional<QString>(const QString& documentName)>;
void InstallFileChooser(FileChooser chooser);   // an empty function restores the dialog
// The folder the dialog opens in, asked each time it opens: the program
// names its PDF folder. Without one the dialog opens in the home folder,
// never in the folder the program happened to be started from.
void InstallSaveFolder(std::function<QString()> folder);

// One print job of the PDF printer. Begin draws the first page; the painter
// and writer are valid until End or Abort. End writes the file: nothing is
// written before, so an aborted job leaves no file and an existing file as
// it was.
class PdfJob {
public:
    PdfJob();
    ~PdfJob();   // an open job is aborted
    PdfJob(const PdfJob&) = delete;
    PdfJob& operator=(const PdfJob&) = delete;

    // Starts a job on paper of that size with the values read now (or the
    // ones given); false when no file was chosen or the scratch file cannot be
    // made beside it: nothing is begun. The pages have no margins. When the
    // values leave the choice of the file to the operator, a file they name
    // is the one the dialog proposes.
    bool Begin(const QString& documentName, const QPageSize& pageSize = QPageSize(QPageSize::Letter),
               const std::optional<DriverSettings>& settings = std::nullopt,
               QPageLayout::Orientation orientation = QPageLayout::Portrait);
    bool Active() const { return painter_ != nullptr; }

    QPainter* Painter() const { return painter_.get(); }
    QPdfWriter* Writer() const { return writer_.get(); }
    // The file the job writes at its end.
    QString OutputFile() const { return settings_.outputFile; }

    bool NewPage();
    // Finishes the document and writes the file; throws std::runtime_error
    // with a readable message when it cannot be written (nothing is left half
    // written in its place).
    void End();
    // Drops the job's pages.
    void Abort();

private:
    DriverSettings settings_;
    std::unique_ptr<QTemporaryFile> scratch_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
};

// Writes `pdfFile` to `target` through qpdf: appended to the pages already in
// `target` when `combine` is set and it exists (opened with `password`), and
// protected when `userPassword` is given. Used by PdfJob::End; throws
// std::runtime_error.
void FinishFile(const QString& pdfFile, const QString& target, bool combine, const QString& userPassword,
                const QString& ownerPassword);

}  // namespace pdf
