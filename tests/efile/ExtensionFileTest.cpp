// The extension-of-time request file: its fixed-length lines and the file
// written from them.
#include "common/TestSupport.h"
#include "efile/uExtensionOfTime.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace extension_file_test {

using uExtensionOfTime::ExtensionLine;
using uExtensionOfTime::TFiler;

const QString kTCC = QStringLiteral("21A4B");

// A domestic filer with a nine-digit TIN, an empty second name and a ZIP extension, so its ZIP and
// extension fill columns 177 to 185 together.
TFiler Acme()
{
    return {"123456789", "Acme Tool & Die Co", "", "100 Main St", "Springfield", "IL", "62701", "1234", false};
}
// A foreign filer with no TIN, state or ZIP. The cases expect nine blanks in columns 6 to 14 and
// an X in column 187.
TFiler BetaForeignWithoutTIN()
{
    return {"", "Beta Exports Ltd", "c/o Agent", "1 King Road", "Toronto", "", "", "", true};
}
// Its name has 45 characters, five more than the 40 columns 15 to 54. With no extension, its ZIP
// is followed by four blanks.
TFiler GammaLongName()
{
    return {"310987654", "Gamma Widget Manufacturing Company of Ohio In", "Attn: Payroll", "77 Elm Street Suite 400",
            "Columbus", "OH", "43004", "", false};
}

// Accented letters, a tab and a curly apostrophe. The cases expect plain upper-case letters for
// the accents, with Œ becoming the two letters OE, and a blank for the tab and for the apostrophe.
TFiler AccentedNames()
{
    return {"222333444", QStringLiteral("Peña Façades & Œuvres"), QStringLiteral("Zoë\tMüller"),
            QStringLiteral("1 Rue de l’Église"), QStringLiteral("Montréal"), "", "", "", true};
}

// Columns from..to (1-based) of a line.
QString Columns(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1); }

// Three filers by two types give six lines. At 200 bytes each the file must be 1200 bytes, and
// CompareWithGolden must return an empty string against the stored file.
TEST(ExtensionFile, ThreeClientsByTwoTypesMatchTheExpectedFile)
{
    QStringList lines;
    for (const TFiler& filer : {Acme(), BetaForeignWithoutTIN(), GammaLongName()})
        for (const int type : {2, 3})
            lines << ExtensionLine(kTCC, filer, type, true);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("IRS8809"));
    uExtensionOfTime::WriteExtensionFile(name, lines);
    const QByteArray written = testsupport::ReadFile(name);
    EXPECT_EQ(written.size(), 6 * 200);
    EXPECT_EQ(testsupport::CompareWithGolden(written, QStringLiteral("efile/IRS8809_3x2")), QString());
}

// The file is on disk before it takes its name, and the name once its folder is.
TEST(ExtensionFile, TheFileAndThenItsFolderAreSynced)
{
    // FixedServices takes the writer's sync calls, and ScopedServices keeps it installed until the
    // end of the test. The expected indices 0 and 1 put the file's sync before its folder's.
    sys::FixedServices services;
    sys::ScopedServices installed(&services);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("IRS8809"));
    uExtensionOfTime::WriteExtensionFile(name, {ExtensionLine(kTCC, Acme(), 2, false)});
    EXPECT_EQ(services.SyncedAt(name), 0);
    EXPECT_EQ(services.SyncedAt(dir.path()), 1);
}

TEST(ExtensionFile, AccentedNamesGoOutAsPlainAscii)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("IRS8809"));
    uExtensionOfTime::WriteExtensionFile(name, {ExtensionLine(kTCC, AccentedNames(), 2, false)});
    const QByteArray written = testsupport::ReadFile(name);
    ASSERT_EQ(written.size(), 200);
    // Only the first 198 bytes must be printable, because the last two are the CR LF checked at
    // the end.
    for (const char c : written.left(198))
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(static_cast<unsigned char>(c));
    // Offset 14 is column 15, the start of the name. The plain name is 22 bytes, one more than the
    // 21 characters given, because Œ becomes OE.
    EXPECT_EQ(written.mid(14, 22), "PENA FACADES & OEUVRES");
    EXPECT_TRUE(written.endsWith("\r\n"));
}

TEST(ExtensionFile, ColumnsOfALine)
{
    // Each case builds one line. from and to are 1-based inclusive columns, and what labels a
    // failing check.
    struct Case {
        const char* what;
        TFiler filer;
        int type;
        bool recipientCopies;
        int from, to;
        QString expected;
    };
    const Case cases[] = {
        {"TCC", Acme(), 1, false, 1, 5, "21A4B"},
        {"TIN", Acme(), 1, false, 6, 14, "123456789"},
        {"name upper-cased and padded", Acme(), 1, false, 15, 54, "ACME TOOL & DIE CO" + QString(22, ' ')},
        {"empty second name", Acme(), 1, false, 55, 94, QString(40, ' ')},
        {"ZIP and its extension", Acme(), 1, false, 177, 185, "627011234"},
        {"type W-2", Acme(), 1, false, 186, 186, "1"},
        {"type 5498-ESA", Acme(), 7, false, 186, 186, "7"},
        {"domestic, all copies", Acme(), 1, false, 187, 188, "  "},
        {"recipient copies only", Acme(), 1, true, 188, 188, "X"},
        {"foreign client without TIN: blanks", BetaForeignWithoutTIN(), 2, false, 6, 14, QString(9, ' ')},
        {"foreign mark", BetaForeignWithoutTIN(), 2, false, 187, 187, "X"},
        {"name of 45 cut to 40", GammaLongName(), 2, false, 15, 54, "GAMMA WIDGET MANUFACTURING COMPANY OF OH"},
        {"ZIP without extension", GammaLongName(), 2, false, 177, 185, "43004    "},
        {"filler", GammaLongName(), 2, true, 189, 198, QString(10, ' ')},
        {"accented name in plain letters", AccentedNames(), 2, false, 15, 54,
         "PENA FACADES & OEUVRES" + QString(18, ' ')},
        {"a tab is a blank", AccentedNames(), 2, false, 55, 94, "ZOE MULLER" + QString(30, ' ')},
        {"a curly quote is a blank", AccentedNames(), 2, false, 95, 134, "1 RUE DE L EGLISE" + QString(23, ' ')},
    };
    // Every line must be exactly kLineLength long, whatever was cut or padded, as well as matching
    // the columns each case names.
    for (const Case& c : cases) {
        const QString line = ExtensionLine(kTCC, c.filer, c.type, c.recipientCopies);
        EXPECT_EQ(line.size(), uExtensionOfTime::kLineLength) << c.what;
        EXPECT_EQ(Columns(line, c.from, c.to), c.expected) << c.what;
    }
}

TEST(ExtensionFile, AFailedWriteLeavesThePreviousFileAndSaysWhichFile)
{
    ui::ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("IRS8809"));
    uExtensionOfTime::WriteExtensionFile(name, {ExtensionLine(kTCC, Acme(), 2, false)});
    const QByteArray before = testsupport::ReadFile(name);

    // The prompt from the failing write is expected once, answered with OK, and its text must
    // equal the file's path. AllAnswered below checks that it was shown.
    prompter.Answer(ui::Ok, name);
    {
        // A full disk: the new lines do not fit.
        testsupport::FileSizeLimit full(100);
        // The 100-byte limit holds only inside this block. The new 200-byte line cannot fit under
        // it, so the writer must throw EAbort.
        EXPECT_THROW(uExtensionOfTime::WriteExtensionFile(name, {ExtensionLine(kTCC, GammaLongName(), 3, false)}),
                     rtl::EAbort);
    }
    EXPECT_TRUE(prompter.AllAnswered());
    // After the failure the file still holds exactly the bytes of the first write, with nothing of
    // the new line.
    EXPECT_EQ(testsupport::ReadFile(name), before);
}

}  // namespace extension_file_test
