// What the run command builds prints: given the folder the run command built
// the program in (QL_RUN_BUILD), one Copy B of a 1099-MISC is printed to PDF
// with the form images the program finds beside its executable there. CI runs
// it after building that folder; elsewhere it is skipped.
#include "printruns/GdiRunFixture.h"

#include "foundation/MainSettings.h"

#include <QFileInfo>

namespace gdirun_test {
namespace {

class RunBuild : public GdiRunTest {};

TEST_F(RunBuild, PrintsCopyBWithTheFormsBesideTheProgram)
{
    const QString runBuild = qEnvironmentVariable("QL_RUN_BUILD");
    if (runBuild.isEmpty())
        GTEST_SKIP() << "QL_RUN_BUILD names no folder built by the run command";
    ASSERT_TRUE(QFileInfo(runBuild + QStringLiteral("/quillant")).isExecutable()) << runBuild.toStdString();
    // The forms folder the program looks for beside its executable.
    const QString forms = Main::FindFormsFolder(runBuild);
    const QString images = forms + QStringLiteral("/GDIFORMS.ABS");
    ASSERT_TRUE(QFileInfo::exists(images)) << images.toStdString();
    // The PCL overlays of the laser path are made by the same build step.
    EXPECT_TRUE(QFileInfo::exists(forms + QStringLiteral("/MISB.OVR")));

    QDir().mkpath(Main::FormsFolder);
    QFile::remove(Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS"));
    ASSERT_TRUE(QFile::copy(images, Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS")));
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"TIN", "123454321"},
                                           {"Name1", "ALICE ADAMS"},
                                           {"City", "SPRINGFIELD"},
                                           {"Zip", "62701"},
                                           {"Nonemployee", "65000"}});
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    for (const char* shown : {"65000.00", "ALICE", "36-1234567"})
        EXPECT_NE(FindWord(words, QString::fromLatin1(shown)), nullptr) << shown;
    Keep(files.front(), QStringLiteral("run-build-1099-MISC-B.pdf"));
}

}  // namespace
}  // namespace gdirun_test
