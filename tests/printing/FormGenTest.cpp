// formgen on the sample forms of tests/data/forms: the image database the
// program reads, the overlays byte for byte, and the templates it refuses.
#include "common/TestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/formimage/FormImageFormat.h"
#include "printing/OverlayScramble.h"

#include <QProcess>

namespace {

// exitCode stays -1 unless the process ended normally, so a crash can never pass as the 0 or 1 the
// tests expect; errors holds formgen's standard error and is printed when an expectation fails.
struct FormGenRun {
    int exitCode = -1;
    QString errors;
};

// Runs the built formgen with the forms folder and the output folder as its only two arguments and
// waits up to a minute for it to finish.
FormGenRun RunFormGen(const QString& forms, const QString& out)
{
    QProcess formgen;
    formgen.start(testsupport::BuildPath(QStringLiteral("formgen")), {forms, out});
    formgen.waitForFinished(60000);
    return {formgen.exitStatus() == QProcess::NormalExit ? formgen.exitCode() : -1,
            QString::fromUtf8(formgen.readAllStandardError())};
}

// The overlay as the printer gets it: unscrambled up to the end mark.
QByteArray Unscrambled(const QByteArray& stored)
{
    QByteArray plain;
    for (const char c : stored) {
        // Stops at the first end mark, so the mark itself and anything after it are not returned.
        if (static_cast<unsigned char>(c) == overlay::kEndMark)
            return plain;
        plain += char(overlay::UnscrambleByte(static_cast<unsigned char>(c)));
    }
    // Without an end mark the whole file comes back unscrambled, so the callers' comparisons still
    // run and show what was written.
    ADD_FAILURE() << "no end mark";
    return plain;
}

// A copy of the sample forms that a test may change.
QString CopyOfSamples(const QTemporaryDir& dir)
{
    // Only plain files are copied, not subfolders; the test then edits this copy, and
    // tests/data/forms stays unchanged for the other tests.
    const QString forms = dir.filePath(QStringLiteral("forms"));
    QDir().mkpath(forms);
    for (const QString& name : QDir(testsupport::DataPath(QStringLiteral("forms"))).entryList(QDir::Files))
        QFile::copy(testsupport::DataPath(QStringLiteral("forms/") + name), forms + QLatin1Char('/') + name);
    return forms;
}

void Replace(const QString& file, const QString& from, const QString& to)
{
    QByteArray text = testsupport::ReadFile(file);
    // The text must be present, so if a sample file changes and the text disappears, the check
    // fails here instead of running formgen on an unedited form. Every occurrence is replaced.
    ASSERT_TRUE(text.contains(from.toUtf8())) << from.toStdString();
    text.replace(from.toUtf8(), to.toUtf8());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
}

// Opens the GDIFORMS.ABS that formgen wrote, read-only, through the Forms table keyed by
// IX_FORMID. SLIPC's EMF field must hold SVG with its {{...}} parameters expanded and only the
// placeholders ~NAME and ~C, in that order. SLIP is a prefix of the ids SLIPB and SLIPC, but it
// must not be found as a key.
TEST(FormGen, WritesTheImagesTheProgramLoads)
{
    QTemporaryDir dir;
    const FormGenRun run = RunFormGen(testsupport::DataPath(QStringLiteral("forms")), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    db::Database database;
    database.SetFileName(dir.filePath(QStringLiteral("GDIFORMS.ABS")));
    database.SetReadOnly(true);
    database.Open();
    db::Table forms(database, QStringLiteral("Forms"), QStringLiteral("IX_FORMID"));
    forms.SetReadOnly(true);
    forms.Open();
    EXPECT_EQ(forms.RecordCount(), 3);
    ASSERT_TRUE(forms.FindKey({QStringLiteral("SLIPC")}));
    const QByteArray svg = forms.FieldByName(QStringLiteral("EMF")).Value().toByteArray();
    EXPECT_TRUE(svg.contains(">Copy C</text>"));
    EXPECT_FALSE(svg.contains("{{"));
    EXPECT_EQ(formimage::Parse(svg, QStringLiteral("SLIPC")).Tokens(),
              (QStringList{QStringLiteral("~NAME"), QStringLiteral("~C")}));
    ASSERT_TRUE(forms.FindKey({QStringLiteral("NOTICE")}));
    EXPECT_TRUE(forms.FieldByName(QStringLiteral("EMF")).Value().toByteArray().contains("Notice to Recipient"));
    EXPECT_FALSE(forms.FindKey({QStringLiteral("SLIP")}));
}

TEST(FormGen, OverlaysDrawTheFormWithoutItsPlaceholders)
{
    QTemporaryDir dir;
    const FormGenRun run = RunFormGen(testsupport::DataPath(QStringLiteral("forms")), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const QByteArray stored = testsupport::ReadFile(dir.filePath(QStringLiteral("SLIPB.OVR")));
    // The stored overlay is scrambled and has exactly one end mark, as its last byte, so
    // Unscrambled reads all of it.
    ASSERT_TRUE(stored.endsWith(char(overlay::kEndMark)));
    EXPECT_EQ(stored.count(char(overlay::kEndMark)), 1);
    // CompareWithGolden returns an empty string when the bytes match the golden PCL.
    EXPECT_EQ(testsupport::CompareWithGolden(Unscrambled(stored), QStringLiteral("printing/SLIPB.pcl")), QString());

    // One form only: the upper half of the page.
    const QByteArray single = Unscrambled(testsupport::ReadFile(dir.filePath(QStringLiteral("SLIP1.OVR"))));
    // The golden file is cut to SLIP1's length. SLIP1 must therefore equal the start of the SLIPB
    // output byte for byte.
    EXPECT_TRUE(single.startsWith(testsupport::ReadFile(testsupport::GoldenPath(QStringLiteral("printing/SLIPB.pcl")))
                                      .left(single.size())));
    EXPECT_EQ(single.count("Copy B"), 1);
    // A copy with its notice below: the notice's texts, not its tokens.
    const QByteArray withNotice = Unscrambled(testsupport::ReadFile(dir.filePath(QStringLiteral("SLIPCN.OVR"))));
    EXPECT_TRUE(withNotice.contains("Copy C"));
    EXPECT_TRUE(withNotice.contains("Notice to Recipient"));
    EXPECT_TRUE(withNotice.contains("Department of the Treasury"));
    EXPECT_FALSE(withNotice.contains('~'));
    EXPECT_TRUE(withNotice.contains("\x1b(s1p17.25v0s3b16602T"));   // 24 hundredths of an inch, bold

    // A sheet of panels: each image at its place, and the four-up page set-up
    // of eight lines to the inch left for the run's data.
    const QByteArray panels = Unscrambled(testsupport::ReadFile(dir.filePath(QStringLiteral("SLIP4UP.OVR"))));
    EXPECT_TRUE(panels.startsWith("\x1b" "E" "\x1b" "&l1x-90u2a0o0e66f6C" "\x1b" "&a0L" "\x1b" "(19U"));
    EXPECT_FALSE(panels.contains("&l8C"));
    // Each panel's copy text appears once, so no image is drawn twice on the sheet.
    EXPECT_EQ(panels.count("Copy B"), 1);
    EXPECT_EQ(panels.count("Copy C"), 1);
    EXPECT_FALSE(panels.contains('~'));
}

// Each case makes one edit in a fresh copy of the samples and runs formgen. It expects exit code
// 1, the given text somewhere in standard error, and no output folder at all, so a refused run
// leaves nothing behind.
TEST(FormGen, RefusesBadFormsAndWritesNothing)
{
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    // In the byte case the literal is split after "\x9f" because otherwise the "e" would be read
    // as one more hex digit of the escape.
    const Case cases[] = {
        {"element outside the format", "notice.svg", "<polygon points=\"20,20 60,20 40,50\" fill=\"#808080\"/>",
         "<circle cx=\"1\" cy=\"1\" r=\"1\"/>", "notice.svg (image NOTICE):3: <circle> is not part"},
        {"parameter without a value", "slip.svg", "{{COPY}}", "{{FOR}}", "slip.svg:8: no value for the parameter \"FOR\""},
        {"byte the overlay cannot keep", "notice.svg", "Department of the Treasury", "Stra\xc3\x9f" "e",
         "SLIPCN.OVR: the byte 223"},
        {"overlay of an unknown image", "forms.json", "\"lower\": \"NOTICE\"", "\"lower\": \"NOTICES\"",
         "unknown image \"NOTICES\""},
        {"template outside the folder", "forms.json", "\"template\": \"notice.svg\"", "\"template\": \"../notice.svg\"",
         "not a plain .svg file name"},
        {"overlay outside the folder", "forms.json", "\"file\": \"SLIP1.OVR\"", "\"file\": \"../SLIP1.OVR\"",
         "not a plain name ending in .OVR"},
        {"image given twice", "forms.json", "\"id\": \"SLIPC\"", "\"id\": \"SLIPB\"", "\"SLIPB\" is given twice"},
        {"sheet of an unknown line spacing", "forms.json", "\"lines\": 8", "\"lines\": 7",
         "SLIP4UP.OVR asks for 7 lines to the inch"},
        {"place without its corner", "forms.json", "\"x\": 4.31", "\"left\": 4.31",
         "a place of the overlay SLIP4UP.OVR needs the numbers \"x\" and \"y\""},
    };
    for (const Case& c : cases) {
        // Names the case in any failure, because the loop body is the same for every case.
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString forms = CopyOfSamples(dir);
        Replace(forms + QLatin1Char('/') + QLatin1String(c.file), QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        // The output folder is a path that does not yet exist, so the exists check shows whether
        // formgen created anything.
        const QString out = dir.filePath(QStringLiteral("out"));
        const FormGenRun run = RunFormGen(forms, out);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
        EXPECT_FALSE(QDir(out).exists());
    }
}

}  // namespace
