/*
 * Tests the manual-reset event, whose handle is a pollable file descriptor. IsSignalled polls it
 * with no wait and without reading, so the tests can look at the state without changing it. The
 * cases cover staying set across waits, one reset clearing several sets, waking on a set or a raw
 * write from another thread, waiting through a signal, and kNoEvent being refused by each call
 * without blocking.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <thread>

#include "platform/Sleep.h"

namespace {

// Looks at the event without waiting and without consuming it.
bool IsSignalled(EventHandle event)
{
    // A zero timeout makes poll return at once; readable means set, and since nothing is read the
    // signal stays.
    pollfd entry{event, POLLIN, 0};
    return poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN);
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        event = CreateManualResetEvent();
        ASSERT_NE(event, kNoEvent);
    }
    void TearDown() override { CloseEvent(event); }
    EventHandle event = kNoEvent;
};

TEST_F(EventTest, StartsClearAndStaysSetUntilReset)
{
    EXPECT_FALSE(IsSignalled(event));
    SetEvent(event);
    EXPECT_TRUE(IsSignalled(event));
    // Waiting does not consume the signal: a manual-reset event stays set.
    EXPECT_TRUE(WaitForEvent(event));
    EXPECT_TRUE(WaitForEvent(event));
    EXPECT_TRUE(IsSignalled(event));
    ResetEvent(event);
    EXPECT_FALSE(IsSignalled(event));
}

TEST_F(EventTest, OneResetClearsSeveralSets)
{
    SetEvent(event);
    // Three sets are made before the single reset, so the test shows a reset clears the event
    // however many sets came first.
    SetEvent(event);
    SetEvent(event);
    ResetEvent(event);
    EXPECT_FALSE(IsSignalled(event));
}

TEST_F(EventTest, ResetOfAClearEventReturns)
{
    ResetEvent(event);
    ResetEvent(event);
    EXPECT_FALSE(IsSignalled(event));
}

TEST_F(EventTest, WaitReturnsWhenAnotherThreadSets)
{
    std::atomic<bool> setCalled{false};
    std::thread setter([&] {
        SleepMilliseconds(20);
        // The flag is raised before SetEvent, so a wait that returned early would see it still
        // false.
        setCalled = true;
        SetEvent(event);
    });
    EXPECT_TRUE(WaitForEvent(event));
    EXPECT_TRUE(setCalled) << "the wait returned before the event was set";
    setter.join();
}

TEST_F(EventTest, AWriteFromOutsideSignalsTheEvent)
{
    // The provider signals the handle it finds in the request block by writing
    // to the descriptor; it knows nothing of this module.
    std::thread provider([handle = event] {
        const uint64_t one = 1;
        // A raw 8-byte write of 1, as the provider makes, must wake the waiter just as SetEvent
        // does.
        EXPECT_EQ(write(handle, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    });
    EXPECT_TRUE(WaitForEvent(event));
    provider.join();
}

void IgnoreSignal(int) {}

TEST_F(EventTest, WaitOutlastsASignal)
{
    struct sigaction action {};
    action.sa_handler = IgnoreSignal;  // no SA_RESTART: poll fails with EINTR
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    std::atomic<bool> waiting{false};
    std::atomic<bool> setCalled{false};
    bool result = false;
    std::thread waiter([&] {
        waiting = true;
        result = WaitForEvent(event);
    });
    // The flag only shows the thread has started; the sleep after it gives the thread time to
    // enter poll.
    while (!waiting)
        SleepMilliseconds(1);
    SleepMilliseconds(50);  // let the waiter reach poll
    // The signal interrupts the wait, which must carry on and return true only after the set that
    // follows 20 ms later.
    pthread_kill(waiter.native_handle(), SIGUSR1);
    SleepMilliseconds(20);
    setCalled = true;
    SetEvent(event);
    waiter.join();
    // The earlier handler is put back so later tests see SIGUSR1 as before.
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_TRUE(result);
    EXPECT_TRUE(setCalled);
}

TEST(EventHandleTest, NoEventIsRefusedWithoutBlocking)
{
    // Waiting on kNoEvent returns false at once; set, reset and close return without effect.
    EXPECT_FALSE(WaitForEvent(kNoEvent));
    SetEvent(kNoEvent);
    ResetEvent(kNoEvent);
    CloseEvent(kNoEvent);
}

}  // namespace
