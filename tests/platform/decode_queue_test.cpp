// The kit's background workers, when the system gives no thread for them:
// the work handed in still runs, on the caller's thread, instead of the
// program ending on an exception or a wait for a worker that never comes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <string>

#include "platform/decode_queue.h"

namespace {

// The process's address space now, in bytes (0 when it cannot be told).
long addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, 7, "VmSize:") == 0) return std::atol(line.c_str() + 7) * 1024;
    }
    return 0;
}

// In a process of its own: the address space capped a little above what it
// uses, so that no thread's stack can be had, then one job handed in.
void handInWithoutThreads() {
    const long inUse = addressSpaceInUse();
    if (inUse == 0) _exit(2);
    const rlim_t cap = static_cast<rlim_t>(inUse) + 2 * 1024 * 1024;
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    static bool ran = false;
    runInBackground([] { ran = true; });
    _exit(ran ? 0 : 1);
}

TEST(DecodeQueue, WithoutAnyThreadTheJobRunsOnTheCallersThread) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers need far more address space than the cap leaves";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(handInWithoutThreads(), testing::ExitedWithCode(0), "");
}

// A fork waits for the work in hand, so that the copy has it done, and the
// copy, which has no worker threads, runs what it hands in on workers of
// its own instead of waiting for ever for the parent's. The alarm turns a
// hang into a failure.
TEST(DecodeQueue, AForkedCopyHasTheWorkDoneAndWorkersOfItsOwn) {
    static std::atomic<bool> before{false};
    runInBackground([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        before = true;
    });
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        if (!before) _exit(1);
        static std::atomic<bool> after{false};
        runInBackground([] { after = true; });
        while (!after) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the copy hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy did not have the work handed in before the fork done";
}

}  // namespace
