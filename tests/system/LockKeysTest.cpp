// The lock keys' state as the desktop reports it: the X server's keyboard
// indicators when the program runs on an X display, off everywhere else.
#include "platform/sys/Services.h"

#include <gtest/gtest.h>

TEST(LockKeys, OffWithoutAnXDisplay)
{
    // The tests run on the offscreen platform, which has no keyboard to ask.
    sys::Services real;
    EXPECT_FALSE(real.CapsLockOn());
    EXPECT_FALSE(real.NumLockOn());
}
