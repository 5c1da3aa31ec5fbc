// A step's outcome as a test asserts it: done, or a failure that shows the
// step's own message.
#pragma once

#include <gtest/gtest.h>

#include "disk/Outcome.h"

inline testing::AssertionResult IsDone(const akai::Outcome& outcome)
{
    if (outcome.IsDone())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "failed: " << outcome.Message();
}
