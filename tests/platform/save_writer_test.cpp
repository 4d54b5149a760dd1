// The kit's writer of saves: the caller goes on while the disk is slow,
// only the newest text of a file is written, and the end of the process
// waits for what was handed over.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/headless.h"
#include "platform/save_writer.h"
#include "platform/system.h"
#include "support/headless_test.h"
#include "support/save_files.h"

namespace {

namespace fs = std::filesystem;
using savefiles::readBytes;
using savefiles::temporariesBeside;

class SaveWriter : public HeadlessTest {
protected:
    std::string target() const { return pathIn("Pelmox_config"); }
};

TEST_F(SaveWriter, HeadlessTheCallerWaitsForEachSaveByDefault) {
    KSaveWriter::Save(target().c_str(), "1 2 3");
    EXPECT_EQ(readBytes(target()), "1 2 3");
    EXPECT_FALSE(KSaveWriter::LastSaveFailed());
}

// With the disk held, a save returns at once and writes nothing yet: the
// frame that saves does not wait for the disk.
TEST_F(SaveWriter, TheCallerGoesOnAndOnlyTheNewestTextOfEachFileIsWritten) {
    headless::writeSavesInBackground(true);
    headless::holdFileWrites(true);
    const std::string other = pathIn("other");
    KSaveWriter::Save(target().c_str(), "first");
    KSaveWriter::Save(other.c_str(), "other");
    KSaveWriter::Save(target().c_str(), "second");
    KSaveWriter::Save(target().c_str(), "third");
    EXPECT_FALSE(fs::exists(target())) << "the save waited for the disk";
    EXPECT_FALSE(fs::exists(other));

    headless::holdFileWrites(false);
    KSaveWriter::WaitForSaves();
    EXPECT_EQ(readBytes(target()), "third");
    EXPECT_EQ(readBytes(other), "other") << "a waiting text of another file was dropped";
    EXPECT_TRUE(temporariesBeside(target()).empty());
}

TEST_F(SaveWriter, AFailureIsKeptUntilASaveGoesThroughAndTakenOnce) {
    headless::failFileWrites(ENOSPC);
    KSaveWriter::Save(target().c_str(), "1");
    EXPECT_TRUE(KSaveWriter::LastSaveFailed());
    std::string path;
    int error = 0;
    ASSERT_TRUE(KSaveWriter::TakeFailureToReport(&path, &error));
    EXPECT_EQ(path, target());
    EXPECT_EQ(error, ENOSPC);
    EXPECT_FALSE(KSaveWriter::TakeFailureToReport(&path, &error));

    headless::failFileWrites(0);
    KSaveWriter::Save(target().c_str(), "2");
    EXPECT_FALSE(KSaveWriter::LastSaveFailed());
    EXPECT_FALSE(KSaveWriter::TakeFailureToReport(&path, &error));
    EXPECT_EQ(readBytes(target()), "2");
}

// The process that saves runs apart (a death test in a new process of
// this program), in the folder that this test looks at afterwards. The
// disk is held and let go only a little later, from another thread, so a
// process end that did not wait would end before the file is written.
void saveHeldThenEnd(const std::string& path, bool throughTheKit) {
    headless::writeSavesInBackground(true);
    headless::holdFileWrites(true);
    KSaveWriter::Save(path.c_str(), "the last save");
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        headless::holdFileWrites(false);
    }).detach();
    if (throughTheKit) KSystem::ExitProcess(0);
    std::exit(0);
}

TEST_F(SaveWriter, TheEndOfTheProcessWaitsForTheLastSave) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const savefiles::FolderOfTheFirstProcess first(folder());
    const std::string path = first.folder() + "/Pelmox_config";
    for (bool throughTheKit : {true, false}) {
        SCOPED_TRACE(throughTheKit ? "KSystem::ExitProcess" : "exit");
        if (!first.inNewProcess()) fs::remove(path);
        EXPECT_EXIT(saveHeldThenEnd(path, throughTheKit), testing::ExitedWithCode(0), "");
        EXPECT_EQ(readBytes(path), "the last save");
    }
}

// Waits for a forked copy, which ends with 0 when its own checks held.
void expectTheCopyEndedWell(pid_t child) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the copy hung or crashed";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

// A forked copy of a program whose writer thread is running has no such
// thread: its saves must still be written, not wait for ever for a thread
// that is not there (the tests that copy a game in the middle of play rely
// on it). The alarm turns a hang into a failure.
TEST_F(SaveWriter, AForkedCopySavesWithAWriterOfItsOwn) {
    KSaveWriter::Save(target().c_str(), "the parent's save");
    const std::string copy = pathIn("copy");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        KSaveWriter::Save(copy.c_str(), "the copy's save");
        KSaveWriter::WaitForSaves();
        _exit(readBytes(copy) == "the copy's save" ? 0 : 1);
    }
    expectTheCopyEndedWell(child);
    EXPECT_EQ(readBytes(target()), "the parent's save");
    KSaveWriter::Save(target().c_str(), "the parent's next save");
    EXPECT_EQ(readBytes(target()), "the parent's next save");
}

// A copy made while a text still waits for the disk keeps that text: its
// wait for the saves, and its end, write it rather than wait for ever for
// the parent's thread. The parent's disk stays held meanwhile, so what the
// file holds afterwards was written by the copy.
TEST_F(SaveWriter, AForkedCopyWritesTheTextsThatWaitedAtTheFork) {
    headless::writeSavesInBackground(true);
    headless::holdFileWrites(true);
    for (bool throughTheWait : {true, false}) {
        SCOPED_TRACE(throughTheWait ? "the wait for the saves" : "the end of the process");
        const std::string path = pathIn(throughTheWait ? "waited" : "at-exit");
        KSaveWriter::Save(path.c_str(), "the text that waited");
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            headless::holdFileWrites(false);
            if (!throughTheWait) std::exit(0);
            KSaveWriter::WaitForSaves();
            _exit(readBytes(path) == "the text that waited" ? 0 : 1);
        }
        expectTheCopyEndedWell(child);
        EXPECT_EQ(readBytes(path), "the text that waited");
    }
    headless::holdFileWrites(false);
    KSaveWriter::WaitForSaves();
}

}  // namespace
