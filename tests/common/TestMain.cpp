// The one main of every test executable: Qt on the offscreen platform, the
// user's settings in a folder of the run's own, and a prompter and modal
// runner that never block: a box or dialog that no test scripted is answered
// at once and fails the test that showed it. Started with --ql-child=NAME it
// is a second program of a test instead (see ChildProcess.h).
#include "common/ChildProcess.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Fails the test during which an unscripted box or dialog came up.
class UnscriptedDialogs : public ::testing::EmptyTestEventListener {
public:
    UnscriptedDialogs(ui::ScriptedPrompter& prompter, ui::ScriptedModalRunner& runner)
        : prompter_(prompter), runner_(runner)
    {
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const QString& text : prompter_.unexpected)
            ADD_FAILURE() << "a box no test answered: " << text.toStdString();
        for (const QString& name : runner_.unexpected)
            ADD_FAILURE() << "a dialog no test scripted: " << name.toStdString();
        prompter_.unexpected.clear();
        prompter_.shown.clear();
        runner_.unexpected.clear();
        runner_.ran.clear();
    }

private:
    ui::ScriptedPrompter& prompter_;
    ui::ScriptedModalRunner& runner_;
};

}  // namespace

int main(int argc, char** argv)
{
    // QL_TEST_PLATFORM=xcb shows the windows of a test on a (virtual) screen, to look at them.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("QL_TEST_PLATFORM")
                                   ? QByteArray("offscreen")
                                   : qgetenv("QL_TEST_PLATFORM"));
    // A child shares its parent's settings folder (inherited in the
    // environment): many children are killed, and a folder of their own
    // would be left behind in the temp folder each time.
    std::optional<QTemporaryDir> config;
    if (!testsupport::IsChildRun(argc, argv)) {
        config.emplace();
        qputenv("QUILLANT_CONFIG_DIR", config->path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    ui::ScriptedPrompter unscriptedBoxes;
    ui::ScriptedModalRunner unscriptedDialogs;
    if (const auto exitCode = testsupport::RunChildRoutine(argc, argv))
        return *exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new UnscriptedDialogs(unscriptedBoxes, unscriptedDialogs));
    return RUN_ALL_TESTS();
}
