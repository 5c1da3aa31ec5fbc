// Sending a prepared command: completion at once or pending, recording and
// logging a failure, the support query and the sense text.
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>

#include "scsi/AspiBus.h"
#include "tests/scsi/FakeAspiFixture.h"
#include "tests/scsi/LogCapture.h"

namespace {

// Each test gets a fresh bus; tests that send anything call OneDisk() first so the fake has a disk
// at 0/0/0.
class CommandExecutionTest : public FakeAspiTest {
protected:
    // Prepares an INQUIRY of 36 bytes for the disk at 0/0/0.
    void PrepareInquiry()
    {
        // The length is set before PrepareCommand, and CDB byte 4 is INQUIRY's allocation length,
        // so both say 36 bytes.
        bus.m_transferLength = 36;
        SRB_ExecSCSICmd* request = bus.PrepareCommand(0, 0x48, 0, 0, 0x12);
        ASSERT_NE(request, nullptr);
        request->CDBByte[4] = 36;
    }

    CAspiBus bus;
};

// status is what ExecuteCommand returns and leaves in SRB_Status; answered is the send's own
// immediate return, which differs from status only for pending cases.
struct CompletionCase {
    const char* name;
    fake_aspi::Outcome outcome;
    uint8_t status;
    uint32_t answered;  // what the provider returned from the send
    int signalled;      // completions signalled through the event
};

void PrintTo(const CompletionCase& c, std::ostream* out)
{
    *out << c.name;
}

class CompletionTest : public CommandExecutionTest,
                       public ::testing::WithParamInterface<CompletionCase> {};

// When the send answers SS_PENDING, ExecuteCommand must wait on the event and return the status
// the request ends with. On success, bytes 8 on hold "FAKE    DISK" and no status is recorded; on
// failure the sense of CheckCondition(2, 0x04, 0x01) is recorded as 0x04 << 8 | 0x01 = 0x0401.
TEST_P(CompletionTest, ReturnsTheFinalStatusOnceTheRequestHasFinished)
{
    const CompletionCase& c = GetParam();
    OneDisk();
    fake_aspi::SetDefaultOutcome(c.outcome);
    PrepareInquiry();

    EXPECT_EQ(bus.ExecuteCommand(), c.status);
    EXPECT_EQ(bus.m_srb->SRB_Status, c.status);
    EXPECT_EQ(fake_aspi::SignalledCompletions(), c.signalled);
    const auto sent = fake_aspi::ExecRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].answered, c.answered);
    EXPECT_GE(sent[0].event, 0);
    EXPECT_EQ(sent[0].flags, SRB_DIR_IN | SRB_EVENT_NOTIFY);
    if (c.status == SS_COMP) {
        EXPECT_EQ(std::memcmp(bus.m_transferBuffer + 8, "FAKE    DISK", 12), 0);
        EXPECT_EQ(bus.m_lastStatus, 0);
    } else {
        EXPECT_EQ(bus.m_lastStatus, c.status);
        EXPECT_EQ(bus.m_lastSense, 0x0401);
    }
}

// The same check condition as the immediate failure, but finishing 30 ms after the send answers
// pending, so the failure is only known after the wait.
fake_aspi::Outcome PendingFailure()
{
    fake_aspi::Outcome outcome = fake_aspi::CheckCondition(2, 0x04, 0x01);
    outcome.pending = true;
    outcome.delayMs = 30;
    return outcome;
}

// Immediate and pending crossed with success and failure; only the two pending cases signal the
// event, once each.
INSTANTIATE_TEST_SUITE_P(
    Modes, CompletionTest,
    ::testing::Values(
        CompletionCase{"ImmediateSuccess", fake_aspi::Completed(), SS_COMP, SS_COMP, 0},
        CompletionCase{"PendingSuccess", fake_aspi::Pending(30), SS_COMP, SS_PENDING, 1},
        CompletionCase{"ImmediateFailure", fake_aspi::CheckCondition(2, 0x04, 0x01), SS_ERR, SS_ERR,
                       0},
        CompletionCase{"PendingFailure", PendingFailure(), SS_ERR, SS_PENDING, 1}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

// status is both ExecuteCommand's return and m_lastStatus; sense is the additional sense code in
// the high byte and its qualifier in the low one; entry is the exact text the log must hold
// afterwards.
struct FailureLogCase {
    const char* name;
    fake_aspi::Outcome outcome;
    int status;
    uint16_t sense;
    const char* text;
    const char* entry;
};

void PrintTo(const FailureLogCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailureLogTest : public CommandExecutionTest,
                       public ::testing::WithParamInterface<FailureLogCase> {};

TEST_P(FailureLogTest, RecordsStatusAndSenseAndLogsOneEntry)
{
    const FailureLogCase& c = GetParam();
    LogCapture log;
    ASSERT_TRUE(log.Started());
    OneDisk();
    fake_aspi::SetDefaultOutcome(c.outcome);
    PrepareInquiry();

    EXPECT_EQ(bus.ExecuteCommand(), c.status);
    EXPECT_EQ(bus.m_lastStatus, c.status);
    EXPECT_EQ(bus.m_lastSense, c.sense);
    EXPECT_EQ(bus.GetSenseCode(), c.sense);
    EXPECT_STREQ(bus.GetSenseText(), c.text);
    EXPECT_EQ(log.Entries(), c.entry);
}

// The log prints the sense in lower-case hex without leading zeros: 0x3A00 as "3a00", 0x0401 as
// "401". For ASC 0x40 the qualifier 0x81 becomes "component 129". An aborted status with no sense
// still logs one entry, with key 0 and code 0.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureLogTest,
    ::testing::Values(
        FailureLogCase{"MediumNotPresent", fake_aspi::CheckCondition(2, 0x3A, 0x00), 4, 0x3A00,
                       "Medium not present",
                       "\nAspi error: 4\nSense key: 2, Ext sense key 3a00, extended message: "
                       "Medium not present\n"},
        FailureLogCase{"BecomingReadyHasNoLeadingZero", fake_aspi::CheckCondition(2, 0x04, 0x01), 4,
                       0x0401, "Logical unit is in process of becoming ready",
                       "\nAspi error: 4\nSense key: 2, Ext sense key 401, extended message: "
                       "Logical unit is in process of becoming ready\n"},
        FailureLogCase{"NumberedFamily", fake_aspi::CheckCondition(4, 0x40, 0x81), 4, 0x4081,
                       "Diagnostic failure on component 129",
                       "\nAspi error: 4\nSense key: 4, Ext sense key 4081, extended message: "
                       "Diagnostic failure on component 129\n"},
        FailureLogCase{"StatusWithoutSense", fake_aspi::Failure(SS_ABORTED, 0, 0, 0), 2, 0,
                       "No additional sense information",
                       "\nAspi error: 2\nSense key: 0, Ext sense key 0, extended message: "
                       "No additional sense information\n"}),
    [](const ::testing::TestParamInfo<FailureLogCase>& info) { return info.param.name; });

// The scripted failure is taken by the first INQUIRY; the second gets the default outcome, and its
// success must zero the recorded status and sense while adding nothing to the log.
TEST_F(CommandExecutionTest, SuccessAfterAFailureClearsTheRecordAndLogsNothing)
{
    LogCapture log;
    OneDisk();
    fake_aspi::AddScript({.opcode = 0x12, .outcome = fake_aspi::CheckCondition(2, 0x3A, 0)});
    PrepareInquiry();
    ASSERT_EQ(bus.ExecuteCommand(), SS_ERR);
    const std::string afterFailure = log.Entries();

    PrepareInquiry();
    EXPECT_EQ(bus.ExecuteCommand(), SS_COMP);
    EXPECT_EQ(bus.m_lastStatus, 0);
    EXPECT_EQ(bus.m_lastSense, 0);
    EXPECT_EQ(bus.GetSenseCode(), 0);
    EXPECT_STREQ(bus.GetSenseText(), "No additional sense information");
    EXPECT_EQ(log.Entries(), afterFailure);
}

// Before any PrepareCommand there is no request block, so the text is "Unknown error" and the code
// 0.
TEST_F(CommandExecutionTest, SenseTextWithoutARequestBlockIsUnknownError)
{
    EXPECT_STREQ(bus.GetSenseText(), "Unknown error");
    EXPECT_EQ(bus.GetSenseCode(), 0);
}

// ExecuteCommand with no prepared request returns 255 and the provider sees no send at all.
TEST_F(CommandExecutionTest, NothingIsSentWithoutAPreparedRequest)
{
    OneDisk();
    EXPECT_EQ(bus.ExecuteCommand(), 255);
    EXPECT_TRUE(fake_aspi::ExecRequests().empty());
}

// The completion event is made once, not around every command: a long read
// sends thousands of commands.
TEST_F(CommandExecutionTest, CommandsShareOneCompletionEvent)
{
    // Two pending sends and one that completes at once all carry the same event descriptor, so the
    // event is made at most once and kept even when no wait is needed.
    OneDisk();
    fake_aspi::SetDefaultOutcome(fake_aspi::Pending(1));
    for (int i = 0; i < 2; ++i) {
        PrepareInquiry();
        ASSERT_EQ(bus.ExecuteCommand(), SS_COMP);
    }
    fake_aspi::SetDefaultOutcome(fake_aspi::Completed());
    PrepareInquiry();
    ASSERT_EQ(bus.ExecuteCommand(), SS_COMP);

    const auto sent = fake_aspi::ExecRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_GE(sent[0].event, 0);
    EXPECT_EQ(sent[1].event, sent[0].event);
    EXPECT_EQ(sent[2].event, sent[0].event);
}

// The event a pending command signalled is cleared again: a pending command
// after it waits for its own completion, not the earlier one's.
TEST_F(CommandExecutionTest, APendingCommandAfterAPendingOneWaitsForItsOwn)
{
    // The first pending send signals the event at once. If the event were not reset, the second
    // send's wait would end on that old signal before its 100 ms delay passed; the inquiry data in
    // the buffer shows the wait lasted until its own completion.
    OneDisk();
    fake_aspi::AddScript({.opcode = 0x12, .outcome = fake_aspi::Pending(0)});
    PrepareInquiry();
    ASSERT_EQ(bus.ExecuteCommand(), SS_COMP);

    fake_aspi::AddScript({.opcode = 0x12, .outcome = fake_aspi::Pending(100)});
    PrepareInquiry();
    EXPECT_EQ(bus.ExecuteCommand(), SS_COMP);
    EXPECT_EQ(fake_aspi::SignalledCompletions(), 2);
    EXPECT_EQ(std::memcmp(bus.m_transferBuffer + 8, "FAKE    DISK", 12), 0);
}

TEST_F(CommandExecutionTest, AnEventThatCannotBeCreatedSendsNothing)
{
    OneDisk();
    PrepareInquiry();

    // Allow no descriptor above those in use, so the event cannot be opened.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup(0) returns the lowest free descriptor; with a soft limit equal to it, no new descriptor
    // can be opened: if 0 to 4 are in use, dup gives 5 and a limit of 5 allows only 0 to 4.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    // The status is captured and the limit restored before any check, so a failing expectation
    // cannot leave the process short of descriptors.
    const uint8_t status = bus.ExecuteCommand();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    // When the event cannot be made, ExecuteCommand returns 255, records -1 as the last status and
    // sends nothing.
    EXPECT_EQ(status, 255);
    EXPECT_EQ(bus.m_lastStatus, -1);
    EXPECT_TRUE(fake_aspi::ExecRequests().empty());
}

struct SupportCase {
    uint8_t status;
    uint8_t count;
    int adapters;
    int lastStatus;
};

class SupportInfoTest : public CommandExecutionTest,
                        public ::testing::WithParamInterface<SupportCase> {};

// m_lastStatus starts at 99 to show it is always overwritten. Traced cases: status 1 or 232 gives
// the count (2, 0, 3) and a status of 0; status 231 gives no adapters and records 231; status 0
// with count 4 gives no adapters and records 0.
TEST_P(SupportInfoTest, AcceptsOnlyCompletedOrNoAdapters)
{
    const SupportCase& c = GetParam();
    fake_aspi::SetSupportInfo(c.status, c.count);
    bus.m_lastStatus = 99;
    EXPECT_EQ(bus.GetHostAdapterCount(), c.adapters);
    EXPECT_EQ(bus.m_lastStatus, c.lastStatus);
}

INSTANTIATE_TEST_SUITE_P(Statuses, SupportInfoTest,
                         ::testing::Values(SupportCase{1, 2, 2, 0}, SupportCase{232, 0, 0, 0},
                                           SupportCase{232, 3, 3, 0}, SupportCase{231, 2, 0, 231},
                                           SupportCase{0, 4, 0, 0}));

}  // namespace
