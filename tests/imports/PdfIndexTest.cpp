// The index of an encrypted per-recipient PDF run: the comma file and the
// HTML page, byte for byte, with names and addresses that need escaping.
#include "common/Cp1252Cases.h"
#include "common/TestSupport.h"
#include "coreforms/CoreFormsFixture.h"
#include "framework/reports/PdfIndex.h"
#include "shell/Main.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pdfindex_test {

// A folder whose name holds a space; every PDF path in IndexLines lies in it.
const QString kFolder = QStringLiteral("/home/prep/PDF 2014/");
// The filer's name holds a comma.
const QString kFiler = QStringLiteral("ACME, INC.");

// Three recipients: markup characters in a name and an address, letters
// beyond ASCII, and one without an address.
QStringList IndexLines()
{
    const QString form = QStringLiteral("1099-MISC");
    // The header comes first, then one line per recipient.
    return {PdfIndex::kHeader,
            PdfIndex::Line(kFolder + QStringLiteral("ALPHA.pdf"), QStringLiteral("SMITH & <SONS> \"TRUST\""),
                           QStringLiteral("A-1"), QStringLiteral("o\"neil&co@example.com"), form, kFiler),
            PdfIndex::Line(kFolder + QStringLiteral("JOS\u00c9.pdf"), QStringLiteral("JOS\u00c9 PE\u00d1A"), QString(),
                           QStringLiteral("jose@example.com"), form, kFiler),
            PdfIndex::Line(kFolder + QStringLiteral("PLAIN.pdf"), QStringLiteral("DOE, JANE"), QStringLiteral("77"),
                           QString(), form, kFiler)};
}

// A fixed creation time goes into the page, so its bytes can match the golden file.
const QDateTime kCreated(QDate(2015, 1, 15), QTime(10, 30, 0));

TEST(PdfIndexFiles, MatchTheExpectedFiles)
{
    const QStringList lines = IndexLines();
    // An empty result means the bytes equal the golden file. Any other text is what the failure
    // prints.
    EXPECT_EQ(testsupport::CompareWithGolden(PdfIndex::CsvFile(lines), QStringLiteral("dialogs/ACME01_1099-MISC.csv")),
              QString());
    EXPECT_EQ(testsupport::CompareWithGolden(
                  PdfIndex::HtmlPage(lines, QStringLiteral("1099-MISC"), QStringLiteral("ACME01"), kCreated),
                  QStringLiteral("dialogs/ACME01_1099-MISC.html")),
              QString());
}

// The comma file is Windows-1252: each character of the code page as its byte.
TEST(PdfIndexFiles, CommaFileIsWindows1252)
{
    // One line of every code-page character must come out as the sample bytes followed by a
    // carriage return and line feed.
    EXPECT_EQ(PdfIndex::CsvFile({testsupport::Cp1252SampleText()}), testsupport::Cp1252Sample() + "\r\n");
}

TEST(PdfIndexFiles, NothingFromTheReturnsBecomesMarkup)
{
    // Tags, quotes and an apostrophe become entities. U+00D1 becomes &#209;, and a character
    // beyond the 16-bit range becomes one reference to its code point, 128512. Plain text passes
    // as it is.
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
        {"O'NEIL & CO", "O&#39;NEIL &amp; CO"},
        {"\xc3\x91", "&#209;"},
        {"\xf0\x9f\x98\x80", "&#128512;"},
        {"PLAIN 123", "PLAIN 123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PdfIndex::HtmlText(QString::fromUtf8(c.text)), QString::fromLatin1(c.html)) << c.text;

    // A file name that would close the link's attribute stays inside it.
    const QByteArray page = PdfIndex::HtmlPage(
        {PdfIndex::kHeader, PdfIndex::Line(QStringLiteral("/tmp/a\" onclick=\"x.pdf"), QStringLiteral("R"), QString(),
                                           QStringLiteral("x\"@y.com?cc=all@z.com"), QStringLiteral("F"), QString())},
        QStringLiteral("1099-MISC"), QStringLiteral("ACME01"), kCreated);
    EXPECT_FALSE(page.contains("\" onclick")) << page.constData();
    // The mailto address is percent-encoded: the quote as %22, "?" as %3F and "=" as %3D.
    EXPECT_TRUE(page.contains("href=\"mailto:x%22@y.com%3Fcc%3Dall@z.com\"")) << page.constData();
}

// The window's command: the lines the run gathered, written beside the PDF files.
class PdfIndexCommand : public coreforms_test::CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        // The clock is fixed at kCreated so the page the command writes matches the golden page.
        services.now = kCreated;
        window.reset(coreforms_test::Forms().front().create());
        main = std::make_unique<TqlMain>();
    }

    // The main object goes before the window, then the base fixture is torn down.
    void TearDown() override
    {
        main.reset();
        window.reset();
        CoreFormsTest::TearDown();
    }

    std::unique_ptr<TEntryWindow> window;
    std::unique_ptr<TqlMain> main;
    QTemporaryDir out;
};

TEST_F(PdfIndexCommand, WritesBothFilesAndEmptiesTheList)
{
    main->ScratchList = IndexLines();
    // The folder given ends in a slash and a space, yet the files are expected directly inside
    // out.
    window->WritePDFIndexFiles(true, true, QStringLiteral("1099-MISC"), QStringLiteral("ACME01"), out.path() + "/ ");
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(out.filePath(QStringLiteral("ACME01_1099-MISC.csv"))),
                                             QStringLiteral("dialogs/ACME01_1099-MISC.csv")),
              QString());
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(out.filePath(QStringLiteral("ACME01_1099-MISC.html"))),
                                             QStringLiteral("dialogs/ACME01_1099-MISC.html")),
              QString());
    // After writing both files the gathered lines are cleared.
    EXPECT_TRUE(main->ScratchList.isEmpty());
}

TEST_F(PdfIndexCommand, WritesNothingOutsideAnEncryptedPdfRun)
{
    // Each case breaks one condition of an encrypted PDF run: not the PDF printer, no passwords,
    // or a blank folder.
    const struct {
        const char* why;
        bool pdf, encrypted;
        QString folder;
    } cases[] = {
        {"another printer", false, true, out.path()},
        {"no passwords", true, false, out.path()},
        {"no folder", true, true, QStringLiteral("  ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        main->ScratchList = IndexLines();
        window->WritePDFIndexFiles(c.pdf, c.encrypted, QStringLiteral("1099-MISC"), QStringLiteral("ACME01"), c.folder);
        // Nothing is written into out.
        EXPECT_TRUE(QDir(out.path()).isEmpty());
        EXPECT_TRUE(main->ScratchList.isEmpty()) << "the next run starts a list of its own";
    }
}

}  // namespace pdfindex_test
