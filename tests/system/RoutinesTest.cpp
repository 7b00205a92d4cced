// The user name, small file routines, the key test on a statement of its own
// and the icon choices.
#include "common/Cp1252Cases.h"
#include "foundation/VexaSystem.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/sys/Services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(WindowsUserName, CutTrimmedAndDefaulted)
{
    struct Case {
        QString system;
        QString expected;
    } cases[] = {
        {QStringLiteral("  jsmith  "), QStringLiteral("jsmith")},
        {QStringLiteral("bob") + QChar(0) + QStringLiteral("garbage"), QStringLiteral("bob")},
        {QString(), QStringLiteral("UNKNOWN")},
        {QStringLiteral("   "), QStringLiteral("UNKNOWN")},
        {QString(40, QLatin1Char('A')), QString(32, QLatin1Char('A'))},
        // Cut to 32, then trimmed again.
        {QString(31, QLatin1Char('B')) + QStringLiteral("  tail"), QString(31, QLatin1Char('B'))},
    };
    sys::FixedServices services;
    sys::ScopedServices scoped(&services);
    for (const Case& c : cases) {
        services.userName = c.system;
        EXPECT_EQ(Vexa::WindowsUserName(), c.expected) << c.system.toStdString();
    }
}

TEST(FileRoutines, ForceDirectoryMakesOneLevel)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    QFile file(base + QStringLiteral("/plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(Vexa::ForceDirectory(base));
    EXPECT_TRUE(Vexa::ForceDirectory(base + QStringLiteral("/2014DATA")));
    EXPECT_TRUE(QDir(base + QStringLiteral("/2014DATA")).exists());
    EXPECT_FALSE(Vexa::ForceDirectory(base + QStringLiteral("/a/b")));
    EXPECT_FALSE(QDir(base + QStringLiteral("/a")).exists());
    EXPECT_FALSE(Vexa::ForceDirectory(base + QStringLiteral("/plain.txt")));
    EXPECT_FALSE(Vexa::ForceDirectory(base + QStringLiteral("/plain.txt/sub")));
    EXPECT_FALSE(Vexa::ForceDirectory(QString()));
}

TEST(FileRoutines, ReadFileHead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("head.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("T1234\x93Q\x94", 8) + QByteArray(1, '\0') + "after the NUL");
    file.close();

    struct Case {
        QString fileName;
        int n;
        QString expected;
    } cases[] = {
        {path, 5, QStringLiteral("T1234")},
        {path, 100, QStringLiteral("T1234\u201CQ\u201D")},  // Windows-1252 quotes, cut at the NUL
        {path, 0, QString()},
        {dir.filePath(QStringLiteral("missing")), 10, QString()},
        {dir.path(), 10, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vexa::ReadFileHead(c.fileName, c.n), c.expected) << c.fileName.toStdString() << " " << c.n;
}

TEST(FileRoutines, ReadFileHeadReadsEveryByteOfTheCodePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("head.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testsupport::Cp1252Sample());
    file.close();
    EXPECT_EQ(Vexa::ReadFileHead(path, 100), testsupport::Cp1252SampleText());
}

class KeyExistsTest : public ::testing::Test {
protected:
    KeyExistsTest()
    {
        path = dir.filePath(QStringLiteral("keys.db"));
        db::Database::CreateDatabase(path);
        database.Open(path);
        using enum db::FieldType;
        database.CreateTable({QStringLiteral("T00A"),
                              {{"Id", String, 8}, {"Counter", AutoInc}, {"TIN", String, 9}, {"Name1", String, 40}},
                              {{"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
                               {"IX_TIN", "TIN", db::ixNone},
                               {"IX_NAME1", "Name1;TIN", db::ixCaseInsensitive}}});
        const char* rows[][3] = {{"ACME", "111223333", "Jane Doe"}, {"ACME", "444556666", "John Roe"},
                                 {"BETA", "777889999", "Jane Doe"}};
        int counter = 0;
        for (const auto& r : rows)
            database.ExecSQL(QStringLiteral("INSERT INTO T00A (Id, Counter, TIN, Name1) VALUES (?, ?, ?, ?)"),
                             {QString::fromLatin1(r[0]), ++counter, QString::fromLatin1(r[1]),
                              QString::fromLatin1(r[2])});
    }

    QTemporaryDir dir;
    QString path;
    db::Database database;
};

TEST_F(KeyExistsTest, FindsKeysWithinTheClient)
{
    const QString none;
    struct Case {
        QVariantList key;
        const char* index;
        QString client;
        bool expected;
    } cases[] = {
        {{QStringLiteral("444556666")}, "IX_TIN", none, true},
        {{QStringLiteral("444556666")}, "IX_TIN", QStringLiteral("ACME"), true},
        {{QStringLiteral("444556666")}, "IX_TIN", QStringLiteral("BETA"), false},
        {{QStringLiteral("777889999")}, "ix_tin", QStringLiteral("BETA"), true},
        {{QStringLiteral("44455666")}, "IX_TIN", none, false},
        // A case-insensitive index; fewer values match on the leading fields.
        {{QStringLiteral("jane doe"), QStringLiteral("777889999")}, "IX_NAME1", none, true},
        {{QStringLiteral("JANE DOE"), QStringLiteral("777889999")}, "IX_NAME1", QStringLiteral("ACME"), false},
        {{QStringLiteral("john roe")}, "IX_NAME1", QStringLiteral("ACME"), true},
        {{1}, "IX_DEFAULT", none, true},
        {{99}, "IX_DEFAULT", none, false},
        // The client Id is a value, never part of the statement.
        {{QStringLiteral("444556666")}, "IX_TIN", QStringLiteral("X' OR '1'='1"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vexa::KeyExists(c.key, database, QStringLiteral("t00a"), QString::fromLatin1(c.index), c.client),
                  c.expected)
            << c.index << " " << c.key.value(0).toString().toStdString() << " " << c.client.toStdString();
}

TEST_F(KeyExistsTest, CallersTableDoesNotMove)
{
    db::Table table(database, QStringLiteral("T00A"), QStringLiteral("IX_TIN"));
    table.Open();
    table.Last();
    const qint64 at = table.RecNo();
    EXPECT_TRUE(Vexa::KeyExists({QStringLiteral("Jane Doe")}, table, QStringLiteral("IX_NAME1"), QStringLiteral("BETA")));
    EXPECT_EQ(table.RecNo(), at);
    EXPECT_EQ(table.IndexName(), QStringLiteral("IX_TIN"));
}

TEST_F(KeyExistsTest, UnknownTableOrIndexRaises)
{
    EXPECT_THROW(Vexa::KeyExists({1}, database, QStringLiteral("T00A"), QStringLiteral("IX_NONE"), QString()),
                 db::EngineError);
    EXPECT_THROW(Vexa::KeyExists({1}, database, QStringLiteral("T00B"), QStringLiteral("IX_TIN"), QString()),
                 db::EngineError);
}

TEST(Icons, ChoiceBySizeAndCode)
{
    EXPECT_EQ(Vexa::ResourceIconId(10, 11, 16), 10);
    EXPECT_EQ(Vexa::ResourceIconId(10, 11, 22), 10);
    EXPECT_EQ(Vexa::ResourceIconId(10, 11, 23), 11);
    for (int code = 0; code <= 5; ++code)
        EXPECT_FALSE(Vexa::StockIcon(code).isNull()) << code;
    EXPECT_TRUE(Vexa::StockIcon(6).isNull());
    EXPECT_TRUE(Vexa::StockIcon(-1).isNull());
}

}  // namespace
