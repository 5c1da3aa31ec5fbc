/*
 * Blocks the calling thread for at least the given number of milliseconds.
 */
#include "platform/Sleep.h"

#include <chrono>
#include <thread>

void SleepMilliseconds(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
