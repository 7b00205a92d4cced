#pragma once
// The agencies' forms printed on the PDF printer into files of the test: a
// data module with its transmitter row, the form images the build made, a
// scripted modal runner, and readers of what the PDF shows.
#include "datamodule/DataModuleFixture.h"
#include "common/TestSupport.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "printing/PrintCanvas.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <array>
#include <memory>

namespace agencyform_test {

inline QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What pdftotext -layout shows, pages separated by form feeds.
inline QString PdfText(const QString& file)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

inline int PdfPages(const QString& file)
{
    static const QRegularExpression kPages(QStringLiteral("Pages:\\s+(\\d+)"));
    return kPages.match(RunTool(QStringLiteral("pdfinfo"), {file})).captured(1).toInt();
}

inline bool HavePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

class AgencyFormTest : public dm_test::DataModuleTest {
protected:
    static inline const QString kPdfPrinter = QString::fromLatin1(pdf::kPrinterName);

    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        // The images the build made from data/forms.
        const QString folder = Main::FormsFolder;
        QDir().mkpath(folder);
        QFile::remove(folder + QStringLiteral("/GDIFORMS.ABS"));
        ASSERT_TRUE(QFile::copy(testsupport::BuildPath(QStringLiteral("FORMS/2014/GDIFORMS.ABS")),
                                folder + QStringLiteral("/GDIFORMS.ABS")));
        printers.printers = {{QStringLiteral("LASER")}, {kPdfPrinter}};
        printers.defaultName = QStringLiteral("LASER");
        spool::InstallPrinters(&printers);
        spool::ResetSelection();
        savedPrinters = Main::ReportPrinters;
        savedLetter = Main::ConfigLGD;
        savedRealTime = Main::RealTimeMode;
        Main::ConfigLGD = QStringLiteral("G");
        Main::ReportPrinters.fill(QStringLiteral("LASER"));
        Main::ReportPrinters[3] = kPdfPrinter;   // GDIForm
        pdf::InstallFileChooser([this](const QString& document) -> std::optional<QString> {
            documents << document;
            const QString file = outputFolder.isEmpty() ? dir.filePath(QStringLiteral("job%1.pdf").arg(documents.size()))
                                                        : outputFolder + QStringLiteral("/job.pdf");
            files << file;
            return file;
        });
    }

    void TearDown() override
    {
        Printer().Abort();
        pdf::InstallFileChooser(nullptr);
        spool::ResetSelection();
        spool::InstallPrinters(nullptr);
        Main::ReportPrinters = savedPrinters;
        Main::ConfigLGD = savedLetter;
        Main::RealTimeMode = savedRealTime;
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        EXPECT_TRUE(runner.AllRun());
        dm.reset();
        DataModuleTest::TearDown();
    }

    // Sets fields of the transmitter row and posts it.
    void SetTransmitter(const std::vector<std::pair<const char*, QString>>& values)
    {
        dm_test::EditFirstRow(dm->Transmitter, values);
    }

    std::unique_ptr<TQLDM> dm;
    spool::FixedPrinters printers;
    ui::ScriptedModalRunner runner;
    QStringList documents;   // the document names the PDF printer was asked to save
    QStringList files;       // and the files it wrote them to
    QString outputFolder;    // when set, the PDF printer writes there
    std::array<QString, 6> savedPrinters;
    QString savedLetter;
    bool savedRealTime = true;
};

}  // namespace agencyform_test
