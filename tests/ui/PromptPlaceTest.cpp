// A prompt that asks the operator to look at part of the screen leaves that
// part in view: it stands beside it, whole on the screen.
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace {

TEST(PromptPlace, AsidesTheAreaItMustLeaveInView)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect boxes(500, 200, 450, 400);  // the amount boxes on the screen
    const struct {
        const char* what;
        QRect prompt;
        QRect keepClear;
        QPoint place;
    } cases[] = {
        {"nothing to keep clear", QRect(300, 250, 350, 150), QRect(), QPoint(300, 250)},
        {"clear of it already", QRect(100, 250, 350, 150), boxes, QPoint(100, 250)},
        {"over it: to its left", QRect(300, 250, 350, 150), boxes, QPoint(500 - 4 - 350, 250)},
        {"no room left: to its right", QRect(300, 250, 350, 150), QRect(200, 200, 450, 400), QPoint(654, 250)},
        {"no room beside: below", QRect(300, 250, 350, 150), QRect(100, 200, 1000, 400), QPoint(300, 604)},
        {"no room below: above", QRect(300, 500, 350, 150), QRect(100, 300, 1000, 650), QPoint(300, 146)},
        {"no room anywhere: stays", QRect(300, 250, 350, 150), QRect(10, 100, 1260, 900), QPoint(300, 250)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::PlaceClearOf(c.prompt, c.keepClear, screen), c.place) << c.what;
}

}  // namespace
