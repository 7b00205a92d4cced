// The PDF printer: where its jobs go by the values the program writes, what
// combining and a user password do, and that nothing is left behind by an
// aborted job or readable by others.
#include "platform/pdf/PdfPrinter.h"
#include "common/PdfPages.h"
#include "platform/settings/Registry.h"
#include "platform/spool/Printers.h"

#include <QApplication>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTimer>

namespace {

// Extracts the text with pdftotext, passing the user password with -upw when one is given; "-"
// sends the text to standard output. If the tool fails or is missing, the result is empty, so
// contains checks fail instead of the test hanging past the 30 second wait.
QString TextOf(const QString& file, const QString& password = {})
{
    QProcess p;
    QStringList args;
    if (!password.isEmpty())
        args << QStringLiteral("-upw") << password;
    p.start(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PagesOf(const QString& file, const char* password = nullptr)
{
    // Throws std::exception when the file cannot be opened, as the protected-file test relies on.
    return testsupport::PdfPages(file, password);
}

pdf::DriverSettings ToFile(const QString& file)
{
    pdf::DriverSettings s;
    // Without the bypass, outputFile is ignored and the operator is asked for a file instead, as a
    // later test shows.
    s.bypassSaveAs = true;
    s.outputFile = file;
    return s;
}

void PrintPage(pdf::PdfJob& job, const QString& text)
{
    QPainter& p = *job.Painter();
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    // The writer's resolution in device pixels is one inch, so the text lands one inch in from the
    // top and the left.
    p.drawText(QPointF(job.Writer()->resolution(), job.Writer()->resolution()), text);
}

class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings written by a test go to a file in the temporary folder, which is removed with
        // it.
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    }
    void TearDown() override
    {
        // Clears the installed file chooser and save folder so later tests get the default
        // behaviour.
        pdf::InstallFileChooser({});
        pdf::InstallSaveFolder({});
        settings::UseUserRegistryFile(QString());
    }
    QString File(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

TEST(PdfPrinter, IsInThePrinterListBesideThePrintSystemsOwn)
{
    spool::PrinterList real;
    // The PDF printer is listed exactly once beside the print system's printers and is described
    // as direct.
    EXPECT_EQ(real.Names().count(QStringLiteral("ZIROROV")), 1);
    const auto description = real.Describe(QStringLiteral("ZIROROV"));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->name, QStringLiteral("ZIROROV"));
    EXPECT_TRUE(description->isDirect);
}

TEST_F(PdfPrinterTest, ReadsTheValuesTheProgramWrites)
{
    const settings::AppKey key(QString::fromLatin1(pdf::kDriverKey));
    key.WriteString(QString(), QStringLiteral("BypassSaveAs"), QStringLiteral("1"));
    // Values are written as strings: the surrounding blanks of the output file are trimmed on
    // reading, and CombinePDFs is read as the integer 2.
    key.WriteString(QString(), QStringLiteral("OutputFile"), QStringLiteral(" /tmp/x/123456789.pdf "));
    key.WriteString(QString(), QStringLiteral("AddSecurity"), QStringLiteral("1"));
    key.WriteString(QString(), QStringLiteral("UserPassword"), QStringLiteral("001234567"));
    key.WriteString(QString(), QStringLiteral("CombinePDFs"), QStringLiteral("2"));
    key.WriteString(QString(), QStringLiteral("Title"), QStringLiteral("1099-MISC"));
    const pdf::DriverSettings s = pdf::ReadDriverSettings();
    EXPECT_TRUE(s.bypassSaveAs);
    EXPECT_EQ(s.outputFile, QStringLiteral("/tmp/x/123456789.pdf"));
    EXPECT_TRUE(s.addSecurity);
    EXPECT_EQ(s.userPassword, QStringLiteral("001234567"));
    EXPECT_EQ(s.combinePdfs, 2);
    EXPECT_EQ(s.title, QStringLiteral("1099-MISC"));
    // No master password was written, so it reads as empty.
    EXPECT_FALSE(s.masterPassword.size());
}

TEST_F(PdfPrinterTest, AJobWritesItsFileForItsOwnerOnlyWhenItEnds)
{
    pdf::PdfJob job;
    // The program joins the folder and the name with a backslash.
    ASSERT_TRUE(job.Begin(QStringLiteral("1099-MISC (B)"), QPageSize(QPageSize::Letter),
                          ToFile(dir.path() + QStringLiteral("\\out.pdf"))));
    // The backslash the program uses to join the folder and the name is turned into the platform's
    // path separator.
    EXPECT_EQ(job.OutputFile(), File("out.pdf"));
    PrintPage(job, QStringLiteral("FIRST PAGE"));
    ASSERT_TRUE(job.NewPage());
    PrintPage(job, QStringLiteral("SECOND PAGE"));
    // The file does not appear until End, so a reader never sees a half-written PDF.
    EXPECT_FALSE(QFile::exists(File("out.pdf")));
    job.End();
    EXPECT_FALSE(job.Active());
    const QString text = TextOf(File("out.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("FIRST PAGE")));
    EXPECT_TRUE(text.contains(QStringLiteral("SECOND PAGE")));
    // Masking off the current user's bits must leave exactly the owner's read and write bits, so
    // the group and others get no access.
    EXPECT_EQ(QFileInfo(File("out.pdf")).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    // The listing includes hidden files, so any leftover temporary file would show up beside
    // out.pdf.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.pdf")});
}

TEST_F(PdfPrinterTest, AnAbortedJobLeavesTheFileAsItWas)
{
    {
        pdf::PdfJob job;
        ASSERT_TRUE(job.Begin(QStringLiteral("doc"), QPageSize(QPageSize::Letter), ToFile(File("out.pdf"))));
        PrintPage(job, QStringLiteral("KEPT"));
        job.End();
    }
    {
        pdf::PdfJob job;
        ASSERT_TRUE(job.Begin(QStringLiteral("doc"), QPageSize(QPageSize::Letter), ToFile(File("out.pdf"))));
        PrintPage(job, QStringLiteral("DROPPED"));
        job.Abort();
        // This job goes out of scope while still open, and no other.pdf may remain afterwards.
        pdf::PdfJob dropped;   // and one that goes away open
        ASSERT_TRUE(dropped.Begin(QStringLiteral("doc"), QPageSize(QPageSize::Letter), ToFile(File("other.pdf"))));
    }
    EXPECT_TRUE(TextOf(File("out.pdf")).contains(QStringLiteral("KEPT")));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.pdf")});
}

TEST_F(PdfPrinterTest, CombiningAddsPagesOtherwiseAJobReplacesTheFile)
{
    struct Case {
        int combine;
        int pages;
    };
    // CombinePDFs 0 makes the second job replace the file (one page); 1 and 2 both append to it
    // (two pages).
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(c.combine);
        QFile::remove(File("r.pdf"));
        for (const char* text : {"RETURN ONE", "RETURN TWO"}) {
            pdf::DriverSettings s = ToFile(File("r.pdf"));
            s.combinePdfs = c.combine;
            pdf::PdfJob job;
            ASSERT_TRUE(job.Begin(QStringLiteral("doc"), QPageSize(QPageSize::Letter), s));
            PrintPage(job, QLatin1String(text));
            job.End();
        }
        EXPECT_EQ(PagesOf(File("r.pdf")), c.pages);
        EXPECT_EQ(TextOf(File("r.pdf")).contains(QStringLiteral("RETURN ONE")), c.pages == 2);
        EXPECT_TRUE(TextOf(File("r.pdf")).contains(QStringLiteral("RETURN TWO")));
    }
}

TEST_F(PdfPrinterTest, ProtectedFilesOpenOnlyWithTheUserPasswordAndCombineWithIt)
{
    for (const char* text : {"RETURN ONE", "RETURN TWO"}) {
        pdf::DriverSettings s = ToFile(File("p.pdf"));
        s.addSecurity = true;
        s.userPassword = QStringLiteral("001234567");
        // Combining has to open the existing protected file with the same user password for the
        // second job to append its page.
        s.combinePdfs = 1;
        pdf::PdfJob job;
        ASSERT_TRUE(job.Begin(QStringLiteral("doc"), QPageSize(QPageSize::Letter), s));
        PrintPage(job, QLatin1String(text));
        job.End();
    }
    EXPECT_THROW(PagesOf(File("p.pdf")), std::exception);
    // No owner password was given: an empty one must not open it either.
    EXPECT_THROW(PagesOf(File("p.pdf"), ""), std::exception);
    EXPECT_EQ(PagesOf(File("p.pdf"), "001234567"), 2);
    EXPECT_TRUE(TextOf(File("p.pdf"), QStringLiteral("001234567")).contains(QStringLiteral("RETURN TWO")));
    EXPECT_EQ(QFileInfo(File("p.pdf")).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(PdfPrinterTest, WithoutAFileTheOperatorIsAskedAndMayCancel)
{
    QStringList asked;
    std::optional<QString> answer;
    // The chooser records each document name it is asked about, and its answer stands in for the
    // operator: an empty optional means Cancel.
    pdf::InstallFileChooser([&](const QString& document) {
        asked << document;
        return answer;
    });
    pdf::PdfJob job;
    pdf::DriverSettings s;   // the defaults: no bypass, no file
    // A cancelled choice makes Begin fail and leaves the job inactive.
    EXPECT_FALSE(job.Begin(QStringLiteral("1099-MISC 1096"), QPageSize(QPageSize::Letter), s));
    EXPECT_FALSE(job.Active());
    answer = File("chosen.pdf");
    s.outputFile = File("ignored.pdf");   // named, but not to be used without the bypass
    ASSERT_TRUE(job.Begin(QStringLiteral("1099-MISC 1096"), QPageSize(QPageSize::Letter), s));
    PrintPage(job, QStringLiteral("TRANSMITTAL"));
    job.End();
    // Both Begin calls asked, and each time with the document name.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("1099-MISC 1096"), QStringLiteral("1099-MISC 1096")}));
    EXPECT_TRUE(QFile::exists(File("chosen.pdf")));
    EXPECT_FALSE(QFile::exists(File("ignored.pdf")));
}

TEST_F(PdfPrinterTest, AFolderThatIsNotThereBeginsNothing)
{
    pdf::PdfJob job;
    // A missing folder is not created; Begin fails instead.
    EXPECT_FALSE(job.Begin(QStringLiteral("doc"), QPageSize(QPageSize::Letter), ToFile(File("missing/out.pdf"))));
    EXPECT_FALSE(job.Active());
}

TEST_F(PdfPrinterTest, TheSaveDialogProposesTheFileInTheProgramsFolderNotTheStartingFolder)
{
    const QString missing = File("missing");
    struct Case {
        const char* what;
        std::function<QString()> folder;
        QString expected;
    };
    const Case cases[] = {
        {"the program's folder", [this] { return dir.path(); }, QDir(dir.path()).absolutePath()},
        {"no folder named", {}, QDir::homePath()},
        {"a folder that is not there", [missing] { return missing; }, QDir::homePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pdf::InstallSaveFolder(c.folder);
        QString shownFolder;
        QStringList proposed;
        // With no chooser installed and default settings, Begin shows a modal save dialog. The
        // zero-time timer runs inside that dialog's event loop, records what it offers and rejects
        // it, so Begin returns false; the ASSERT only leaves the lambda.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownFolder = dialog->directory().absolutePath();
            proposed = dialog->selectedFiles();
            dialog->reject();
        });
        pdf::PdfJob job;
        EXPECT_FALSE(job.Begin(QStringLiteral("1099-MISC - ACME (B)"), QPageSize(QPageSize::Letter),
                               pdf::DriverSettings{}));
        EXPECT_EQ(shownFolder.toStdString(), c.expected.toStdString());
        // The proposed file is the document name plus ".pdf" inside the expected folder.
        EXPECT_EQ(proposed.join(QLatin1Char('|')).toStdString(),
                  QDir(c.expected).filePath(QStringLiteral("1099-MISC - ACME (B).pdf")).toStdString());
    }
}

}  // namespace
