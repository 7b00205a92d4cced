// The one main of every test executable: Qt on the offscreen platform and a
// prompter that never blocks. Started with --ql-child=NAME it is a second
// program of a test instead (see ChildProcess.h).
#include "common/ChildProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const auto exitCode = testsupport::RunChildRoutine(argc, argv))
        return *exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
