/*
 * Starts gtest with a global environment built from PresenterImages() and labelled for these
 * tests, then runs them.
 */
#include <gtest/gtest.h>

#include "tests/presenter/PresenterImages.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(
        new image_devices::Environment(PresenterImages(), "presenter tests"));
    return RUN_ALL_TESTS();
}
