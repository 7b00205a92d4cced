// Statements grouped by TIN: the returns of one recipient make one statement
// in one PDF file, ordered by the caller's key, named through the run's
// recipient-PDF names.
#include "printing/StatementGroups.h"
#include "services/ServicesFixture.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace services_test;

// PagesOf counts page objects in the PDF's raw bytes. The pattern needs a character other than 's'
// after "/Page", so "/Pages" tree nodes are not counted. It returns -1 when the file cannot be
// opened.
int PagesOf(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class StatementGroupsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Five returns are added. TIN 222222222 has two, one of them void. One return has an empty
        // TIN. Another has a TIN with a leading blank and a Name1 that is a relative path.
        Add({{"TIN", "222222222"}, {"Name1", "Zeta"}, {"Account", "Z-1"}});
        Add({{"TIN", "111111111"}, {"Name1", "Alpha"}, {"Account", "A-1"}});
        Add({{"TIN", "222222222"}, {"Name1", "Zeta"}, {"Account", "Z-2"}, {"Void", true}});
        Add({{"TIN", ""}, {"Name1", "Nobody"}});  // no TIN: no statement
        Add({{"TIN", " 33333333"}, {"Name1", "../Mid"}});
        // The cursor is left on the last row, so the tests can check that ByTIN and WritePdfs put
        // it back there.
        returns.Last();
    }

    // Accounts moves the returns cursor to each bookmark, so it is only called after the position
    // checks.
    QStringList Accounts(const StatementGroups::Group& group)
    {
        QStringList accounts;
        for (const db::Bookmark& mark : group.returns) {
            returns.GotoBookmark(mark);
            accounts << returns.FieldByName("Account").AsString();
        }
        return accounts;
    }
};

TEST_F(StatementGroupsTest, ReturnsOfOneTINMakeOneGroupInTheKeysOrder)
{
    struct Case {
        const char* key;  // column read on the first return of each TIN; none: by TIN
        QStringList tins;
    };
    const Case cases[] = {
        {nullptr, {"111111111", "222222222", "33333333"}},
        {"Name1", {"33333333", "111111111", "222222222"}},  // "../Mid", "Alpha", "Zeta"
    };
    for (const Case& c : cases) {
        const auto groups = StatementGroups::ByTIN(
            returns, c.key ? StatementGroups::RowText([&c](const db::Table& t) {
                return t.FieldByName(QLatin1String(c.key)).AsString();
            })
                           : StatementGroups::RowText());
        QStringList tins;
        for (const auto& group : groups)
            tins << group.tin;
        EXPECT_EQ(tins, c.tins);
        EXPECT_EQ(returns.FieldByName("TIN").AsString(), " 33333333") << "the table stays on its row";
    }
    const auto groups = StatementGroups::ByTIN(returns);
    // groups[1] is TIN 222222222 in TIN order. Its returns are listed in entry order, and the void
    // one is included.
    EXPECT_EQ(Accounts(groups[1]), QStringList({"Z-1", "Z-2"})) << "the void return is listed too";
}

TEST_F(StatementGroupsTest, TwoStatementsOfOneTINMakeOnePdf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto groups = StatementGroups::ByTIN(returns);
    StatementGroups::Output output;
    output.folder = folder.path();
    // WritePdfs adds ".pdf" to the name this callback returns.
    output.fileName = [](const db::Table& t) { return "3921-" + t.FieldByName("Name1").AsString(); };
    int drawn = 0;
    const QStringList files = StatementGroups::WritePdfs(
        returns, groups, output, [&](pdf::PdfJob& job, const StatementGroups::Group& group) {
            // A page per return: the test counts them.
            for (std::size_t i = 0; i < group.returns.size(); ++i) {
                // A new page is started only between returns, so each file has as many pages as
                // its group has returns.
                if (i > 0)
                    job.NewPage();
                job.Painter()->drawText(100, 100, group.tin);
                ++drawn;
            }
        });
    // The count is 1 + 2 + 1 for the three TINs. The return without a TIN is never drawn.
    EXPECT_EQ(drawn, 4);
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "3921-Alpha.pdf");
    EXPECT_EQ(QFileInfo(files[1]).fileName(), "3921-Zeta.pdf");
    // "3921-../Mid" would point outside the folder, so the file gets a fixed name instead.
    EXPECT_EQ(QFileInfo(files[2]).fileName(), "UNKNOWN.pdf") << "a name that could leave the folder is refused";
    EXPECT_EQ(PagesOf(files[0]), 1);
    EXPECT_EQ(PagesOf(files[1]), 2) << "both returns of the TIN in one file";
    // No other file is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(returns.FieldByName("TIN").AsString(), " 33333333");
}

TEST_F(StatementGroupsTest, AStepThatSaysStopEndsTheRunBeforeTheNextStatement)
{
    QTemporaryDir folder;
    int steps = 0;
    const QStringList files = StatementGroups::WritePdfs(
        returns, StatementGroups::ByTIN(returns), {folder.path(), {}, {}},
        [](pdf::PdfJob& job, const StatementGroups::Group&) { job.Painter()->drawText(10, 10, "x"); },
        [&steps] { return ++steps < 2; });
    ASSERT_EQ(files.size(), 1);
    // With fileName left empty, the file is named after the TIN.
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "111111111.pdf") << "named after the TIN by default";
}

}  // namespace
