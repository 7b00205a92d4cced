#include "platform/pdf/PdfPrinter.h"

#include "platform/settings/Registry.h"
#include "platform/sys/ScratchFile.h"

#include <QDir>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTimer>
#include <filesystem>
// qpdf 11 asks which of its old pointer types we use: none.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

namespace pdf {

namespace {

FileChooser installedChooser;
std::function<QString()> installedSaveFolder;

std::optional<QString> AskForFile(const QString& documentName, const QString& proposed)
{
    if (installedChooser)
        return installedChooser(documentName);
    QString folder = installedSaveFolder ? installedSaveFolder() : QString();
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // Over the dialog that started the print: a box of its own would open
    // behind that modal dialog, out of the operator's sight and reach.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QFileDialog dialog(owner, QStringLiteral("Save PDF File As"),
                       proposed.isEmpty() ? QDir(folder).filePath(documentName + QStringLiteral(".pdf")) : proposed,
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The box comes up in the middle of a run, without a click of its own: a
    // window manager that keeps such windows from taking the focus maps it
    // under the print dialog unless it is raised once it shows.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

// A scratch file beside the target, created readable by its owner only, so a
// finished file is moved into place whole and never passes through a
// readable state. What a killed run leaves of it goes at the next start.
std::unique_ptr<QTemporaryFile> ScratchBeside(const QString& target)
{
    const QFileInfo info(target);
    auto scratch = std::make_unique<sys::ScratchFile>(info.absolutePath(), info.fileName());
    if (!scratch->open())
        return nullptr;
    return scratch;
}

// Moves the finished scratch file over the target (replacing it at once).
void MoveInto(QTemporaryFile& scratch, const QString& target)
{
    scratch.close();
    std::error_code error;
    std::filesystem::rename(scratch.fileName().toStdString(), target.toStdString(), error);
    if (error)
        throw std::runtime_error(QStringLiteral("Unable to write %1: %2")
                                     .arg(target, QString::fromStdString(error.message()))
                                     .toStdString());
    scratch.setAutoRemove(false);
}

}  // namespace

DriverSettings ReadDriverSettings()
{
    const settings::AppKey key(QString::fromLatin1(kDriverKey));
    auto text = [&](const char* name) { return key.ReadString(QString(), QLatin1String(name)); };
    DriverSettings s;
    s.bypassSaveAs = text("BypassSaveAs").trimmed() == QLatin1String("1");
    s.outputFile = text("OutputFile").trimmed();
    s.addSecurity = text("AddSecurity").trimmed() == QLatin1String("1");
    s.userPassword = text("UserPassword");
    s.masterPassword = text("MasterPassword");
    s.combinePdfs = key.ReadInteger(QString(), QStringLiteral("CombinePDFs"), 0);
    s.author = text("Author");
    s.title = text("Title");
    s.subject = text("Subject");
    s.creator = text("Creator");
    s.producer = text("Producer");
    return s;
}

void InstallFileChooser(FileChooser chooser) { installedChooser = std::move(chooser); }

void InstallSaveFolder(std::function<QString()> folder) { installedSaveFolder = std::move(folder); }

PdfJob::PdfJob() = default;

PdfJob::~PdfJob() { Abort(); }

bool PdfJob::Begin(const QString& documentName, const QPageSize& pageSize,
                   const std::optional<DriverSettings>& settings, QPageLayout::Orientation orientation)
{
    Abort();
    settings_ = settings ? *settings : ReadDriverSettings();
    if (!settings_.bypassSaveAs || settings_.outputFile.isEmpty()) {
        const std::optional<QString> chosen = AskForFile(documentName, settings_.outputFile);
        if (!chosen || chosen->trimmed().isEmpty())
            return false;
        settings_.outputFile = chosen->trimmed();
    }
    // The program joins folder and name with a backslash, as it always has;
    // no name it writes may hold one.
    settings_.outputFile = QDir::cleanPath(QString(settings_.outputFile).replace(QLatin1Char('\\'), QLatin1Char('/')));
    scratch_ = ScratchBeside(settings_.outputFile);
    if (!scratch_)
        return false;
    writer_ = std::make_unique<QPdfWriter>(scratch_.get());
    writer_->setPageLayout(QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0)));
    writer_->setTitle(settings_.title.isEmpty() ? documentName : settings_.title);
    writer_->setCreator(settings_.creator);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        Abort();
        return false;
    }
    return true;
}

bool PdfJob::NewPage() { return writer_ && writer_->newPage(); }

void PdfJob::End()
{
    if (!painter_)
        return;
    painter_->end();
    painter_.reset();
    writer_.reset();
    std::unique_ptr<QTemporaryFile> scratch = std::move(scratch_);
    const bool combine = settings_.combinePdfs > 0 && QFileInfo::exists(settings_.outputFile);
    const QString password = settings_.addSecurity ? settings_.userPassword : QString();
    if (combine || settings_.addSecurity) {
        scratch->close();
        FinishFile(scratch->fileName(), settings_.outputFile, combine, password, settings_.masterPassword);
        return;
    }
    MoveInto(*scratch, settings_.outputFile);
}

void PdfJob::Abort()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    writer_.reset();
    scratch_.reset();
}

void FinishFile(const QString& pdfFile, const QString& target, bool combine, const QString& userPassword,
                const QString& ownerPassword)
{
    try {
        QPDF fresh;
        fresh.processFile(QFile::encodeName(pdfFile).constData());
        QPDF existing;
        QPDF* out = &fresh;
        if (combine && QFileInfo::exists(target)) {
            const QByteArray password = userPassword.toUtf8();
            existing.processFile(QFile::encodeName(target).constData(),
                                 password.isEmpty() ? nullptr : password.constData());
            QPDFPageDocumentHelper pages(existing);
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(fresh).getAllPages())
                pages.addPage(page, false);
            out = &existing;
        }
        std::unique_ptr<QTemporaryFile> result = ScratchBeside(target);
        if (!result)
            throw std::runtime_error(QStringLiteral("Unable to create a file beside %1").arg(target).toStdString());
        result->close();
        QPDFWriter writer(*out, QFile::encodeName(result->fileName()).constData());
        if (!userPassword.isEmpty()) {
            // Without an owner password of its own anyone could open the file
            // as its owner with an empty one: the user password owns it too.
            const std::string user = userPassword.toStdString();
            const std::string owner = ownerPassword.isEmpty() ? user : ownerPassword.toStdString();
            writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, true, true, true, true, true,
                                             qpdf_r3p_full, true);
        }
        writer.write();
        MoveInto(*result, target);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            QStringLiteral("Unable to write %1: %2").arg(target, QString::fromUtf8(e.what())).toStdString());
    }
}

}  // namespace pdf
