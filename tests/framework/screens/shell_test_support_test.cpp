// SPDX-License-Identifier: Zlib
// Running a body in a child process, which every whole run relies on: its
// exit status comes back, and a child that hangs is ended and reported with
// the time it used rather than blocking the test program.
#include "framework/screens/shell_test_support.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(RunInChild, GivesTheChildsExitStatus) {
    EXPECT_EQ(shelltest::RunInChild([] { _exit(42); }), 42);
    EXPECT_EQ(shelltest::RunInChild([] {}), 99);  // returning without ending the process
}

TEST(RunInChild, SpinningChildIsStoppedByItsProcessorTimeAndReported) {
    int status = 0;
    EXPECT_NONFATAL_FAILURE(status = shelltest::RunInChild(
                                [] {
                                    volatile unsigned long spins = 0;
                                    for (;;) spins = spins + 1;
                                },
                                1, 60),
                            "processor-time limit");
    EXPECT_EQ(status, 128 + SIGXCPU);
}

TEST(RunInChild, BlockedChildIsKilledAfterItsRealTimeAndReported) {
    int status = 0;
    EXPECT_NONFATAL_FAILURE(status = shelltest::RunInChild([] { pause(); }, 60, 1),
                            "s of real time and was killed");
    EXPECT_EQ(status, 128 + SIGKILL);
}

TEST(RunInChild, ChildEndedByAnotherSignalIsReportedWithItsTimes) {
    int status = 0;
    EXPECT_NONFATAL_FAILURE(status = shelltest::RunInChild([] { raise(SIGTERM); }),
                            "s processor time");
    EXPECT_EQ(status, 128 + SIGTERM);
}

}  // namespace
