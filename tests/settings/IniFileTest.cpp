#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using settings::IniFile;

TEST(IniFile, ReadsWindowsIniWithPathsAndCaseInsensitiveNames)
{
    IniFile ini;
    ini.Parse("; comment\r\n[databases]\r\nRE2014=C:\\QL\\2014DATA\\RE2014.abs\r\nDA2013 = /data/da.abs \r\n\r\n[Other]\r\nX=1\r\n");
    EXPECT_EQ(ini.ReadString("DATABASES", "re2014"), "C:\\QL\\2014DATA\\RE2014.abs");
    EXPECT_EQ(ini.ReadString("databases", "DA2013"), "/data/da.abs");
    EXPECT_EQ(ini.ReadString("databases", "missing", "def"), "def");
    EXPECT_TRUE(ini.ReadBool("Other", "X", false));
    EXPECT_EQ(ini.Sections(), QStringList({"databases", "Other"}));
}

TEST(IniFile, MalformedNumbersTakeTheDefault)
{
    IniFile ini;
    ini.Parse("[S]\nA=abc\nB=12\nC=\nD=2.5\n");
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
    ini.WriteString("new\\section", "K", "v\r\nx");
    ASSERT_TRUE(ini.Flush());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("; kept\r\n[databases]\r\nRE2014=a\r\nDA2013=c\r\n[new\\section]\r\nK=v  x\r\n"));
    IniFile again(path);
    EXPECT_EQ(again.ReadString("new\\section", "k"), "v  x");
}

TEST(Registry, AppKeyKeepsSectionsBelowTheProductKey)
{
    QTemporaryDir dir;
    settings::UseUserRegistryFile(dir.filePath("registry.ini"));
    settings::AppKey app;
    app.WriteBool("Desktop", "EnterIsTab", false);
    app.WriteString("Import\\RE2014", "TextDirectory", "/x/SCHEMA/2014/");
    settings::AppKey pdf(QStringLiteral("Software\\ZIROROV"));
    pdf.WriteInteger("", "Mode", 3);
    ASSERT_TRUE(app.Flush());

    settings::UseUserRegistryFile(dir.filePath("registry.ini"));
    EXPECT_FALSE(app.ReadBool("desktop", "EnterIsTab", true));
    EXPECT_EQ(app.ReadString("Import\\RE2014", "TextDirectory"), "/x/SCHEMA/2014/");
    EXPECT_EQ(settings::UserRegistry().ReadInteger("Software\\ZIROROV", "Mode", 0), 3);
    EXPECT_EQ(app.ReadString("Desktop", "Missing", "d"), "d");
    settings::UseUserRegistryFile({});
}
