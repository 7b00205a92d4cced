/*
 * Checks the INI reader and writer and the settings registry built on it. It covers CRLF or LF
 * line ends, comments, and section and key names matched without regard to case. It covers typed
 * reads that fall back to their defaults. It covers rewriting a file so that only the changed
 * values differ and every other byte stays as it was. IniFile either parses text given to Parse or
 * loads a path, and writes reach the disk only on Flush.
 */
#include "common/TestSupport.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using settings::IniFile;

TEST(IniFile, ReadsWindowsIniWithPathsAndCaseInsensitiveNames)
{
    IniFile ini;
    // The blanks around '=' and after the value are dropped on reading. Backslashes in values are
    // taken literally.
    ini.Parse("; comment\r\n[databases]\r\nRE2014=C:\\QL\\2014DATA\\RE2014.abs\r\nDA2013 = /data/da.abs \r\n\r\n[Other]\r\nX=1\r\n");
    EXPECT_EQ(ini.ReadString("DATABASES", "re2014"), "C:\\QL\\2014DATA\\RE2014.abs");
    EXPECT_EQ(ini.ReadString("databases", "DA2013"), "/data/da.abs");
    EXPECT_EQ(ini.ReadString("databases", "missing", "def"), "def");
    EXPECT_TRUE(ini.ReadBool("Other", "X", false));
    // Sections keep their file order and the case they were written with.
    EXPECT_EQ(ini.Sections(), QStringList({"databases", "Other"}));
}

TEST(IniFile, MalformedNumbersTakeTheDefault)
{
    IniFile ini;
    ini.Parse("[S]\nA=abc\nB=12\nC=\nD=2.5\n");
    // A non-number and an empty value both give the default. ReadBool on "abc" also returns
    // whichever default it is given.
    EXPECT_EQ(ini.ReadInteger("S", "A", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "B", 7), 12);
    EXPECT_EQ(ini.ReadInteger("S", "C", 7), 7);
    EXPECT_TRUE(ini.ReadBool("S", "A", true));
    EXPECT_FALSE(ini.ReadBool("S", "A", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "D", 0), 2.5);
}

TEST(IniFile, RewriteKeepsCommentsOrderAndChangesOnlyTheValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VUD.INI");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; kept\r\n[databases]\r\nRE2014=a\r\nDA2013=b\r\n");
    }
    IniFile ini(path);
    ini.WriteString("databases", "DA2013", "c");
    // The backslash stays in the section name. The line break in the value becomes two blanks ("v
    // x"), so a value can never split a line.
    ini.WriteString("new\\section", "K", "v\r\nx");
    ASSERT_TRUE(ini.Flush());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // DA2013 is rewritten in place, and the new section is added at the end with CRLF line ends.
    EXPECT_EQ(f.readAll(), QByteArray("; kept\r\n[databases]\r\nRE2014=a\r\nDA2013=c\r\n[new\\section]\r\nK=v  x\r\n"));
    IniFile again(path);
    EXPECT_EQ(again.ReadString("new\\section", "k"), "v  x");
}

TEST(Registry, AppKeyKeepsSectionsBelowTheProductKey)
{
    QTemporaryDir dir;
    // The user registry is kept in an INI file inside the temporary folder.
    settings::UseUserRegistryFile(dir.filePath("registry.ini"));
    settings::AppKey app;
    app.WriteBool("Desktop", "EnterIsTab", false);
    app.WriteString("Import\\RE2014", "TextDirectory", "/x/SCHEMA/2014/");
    settings::AppKey pdf(QStringLiteral("Software\\ZIROROV"));
    pdf.WriteInteger("", "Mode", 3);
    // Only app is flushed, yet the value written through pdf is read back below, so both keys
    // share the one user registry file.
    ASSERT_TRUE(app.Flush());

    // Pointing at the same file again reloads it, so the reads below see what Flush wrote.
    settings::UseUserRegistryFile(dir.filePath("registry.ini"));
    EXPECT_FALSE(app.ReadBool("desktop", "EnterIsTab", true));
    EXPECT_EQ(app.ReadString("Import\\RE2014", "TextDirectory"), "/x/SCHEMA/2014/");
    EXPECT_EQ(settings::UserRegistry().ReadInteger("Software\\ZIROROV", "Mode", 0), 3);
    EXPECT_EQ(app.ReadString("Desktop", "Missing", "d"), "d");
    // The empty path sets the registry back, so later tests do not use the temporary file.
    settings::UseUserRegistryFile({});
}

// What a file read and written again keeps: each case reads a file, reads
// one value of section S, writes one value into it, and compares the file
// written back.
TEST(IniFile, RoundTripKeepsEveryLineTheProgramDidNotChange)
{
    struct Case {
        const char* what;
        QByteArray file;
        const char* readKey;
        QString read;         // the value of readKey
        const char* writeKey;
        QString write;        // written under writeKey
        QByteArray written;   // the file after the write
    };
    const QByteArray zoe = "Zo\xC3\xAB";  // "Zoë" in UTF-8
    // A line rewritten or added always ends in CRLF, even in an LF file: "A=3\r\n" in the third
    // case, and in the last case a line end is put after "A=1" before B. Encoding is chosen per
    // line, so A stays Latin-1 while B is written as UTF-8. A written value that starts and ends
    // with a quote is wrapped in a further pair, which reading strips off again.
    const Case cases[] = {
        {"a U+FFFD leaves the other lines UTF-8", "[S]\r\nA=\xEF\xBF\xBD\r\nB=/home/" + zoe + "\r\n", "B",
         QStringLiteral("/home/Zo\u00EB"), "C", QStringLiteral("K\u00F6ln"),
         "[S]\r\nA=\xEF\xBF\xBD\r\nB=/home/" + zoe + "\r\nC=K\xC3\xB6ln\r\n"},
        {"a line that is not UTF-8 is read as Latin-1 and kept as it stood",
         "[S]\r\nA=/home/Zo\xEB\r\nB=/home/" + zoe + "\r\n", "A", QStringLiteral("/home/Zo\u00EB"), "B",
         QStringLiteral("/srv/Zo\u00EB"), "[S]\r\nA=/home/Zo\xEB\r\nB=/srv/" + zoe + "\r\n"},
        {"stray bytes in a comment and another section", "; caf\xE9\n[S]\nA=1\n[T\xFF]\nB=\xFE\n", "A", "1", "A",
         "3", "; caf\xE9\n[S]\nA=3\r\n[T\xFF]\nB=\xFE\n"},
        {"blanks around a value are dropped on reading and kept in the file", "[S]\r\nA =  x y  \r\nB=1\r\n", "A",
         "x y", "B", "2", "[S]\r\nA =  x y  \r\nB=2\r\n"},
        {"a value written with blanks around it is quoted", "[S]\r\nA=1\r\n", "A", "1", "B", "  two words ",
         "[S]\r\nA=1\r\nB=\"  two words \"\r\n"},
        {"a value in quotes is read without them", "[S]\r\nA=\" x \"\r\n", "A", " x ", "B", "\"q\"",
         "[S]\r\nA=\" x \"\r\nB=\"\"q\"\"\r\n"},
        {"writing the value read changes nothing", "[S]\nA = /home/Zo\xEB \n", "A", QStringLiteral("/home/Zo\u00EB"),
         "A", QStringLiteral("/home/Zo\u00EB"), "[S]\nA = /home/Zo\xEB \n"},
        {"a last line without its line end", "\xEF\xBB\xBF[S]\r\nA=1", "A", "1", "B", "2",
         "\xEF\xBB\xBF[S]\r\nA=1\r\nB=2\r\n"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();

        IniFile ini(path);
        EXPECT_EQ(ini.ReadString("S", c.readKey), c.read);
        ini.WriteString("S", c.writeKey, c.write);
        ASSERT_TRUE(ini.Flush());
        EXPECT_EQ(testsupport::ReadFile(path), c.written);
        // What was written reads back as it was written.
        EXPECT_EQ(IniFile(path).ReadString("S", c.writeKey), c.write);
    }
}
