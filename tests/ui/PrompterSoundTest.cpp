// The real prompter's beeps reach the system's sounds kind by kind, so that
// an error sounds unlike the beep of a confirmation or a message box.
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

TEST(PrompterSound, EachKindIsItsOwnSound)
{
    sys::FixedServices services;
    sys::ScopedServices scope(&services);
    ui::InstallPrompter(nullptr);   // the real prompter
    ui::Beep(ui::BeepKind::Error);
    ui::Beep(ui::BeepKind::Question);
    ui::Beep();
    EXPECT_EQ(services.sounds, (std::vector<sys::Sound>{sys::Sound::Error, sys::Sound::Question, sys::Sound::Default}));
}
