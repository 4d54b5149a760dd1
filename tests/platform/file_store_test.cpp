// The kit's files: opening for reading whatever stands at a path without
// hanging, and the replacement of a file that every reader finds whole,
// with two copies of the game saving at once and killed at any moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_store.h"
#include "platform/save_writer.h"
#include "support/headless_test.h"
#include "support/save_files.h"

namespace {

namespace fs = std::filesystem;
using savefiles::readBytes;
using savefiles::temporariesBeside;
using savefiles::writeBytes;

class FileStore : public HeadlessTest {
protected:
    std::string target() const { return pathIn("Pelmox_config"); }
};

TEST_F(FileStore, OpensOnlyRegularFilesAndNeverWaits) {
    writeBytes(pathIn("real"), "1 2 3");
    fs::create_directory(pathIn("folder"));
    ASSERT_EQ(mkfifo(pathIn("pipe").c_str(), 0600), 0);  // no writer: a plain open would wait
    fs::create_symlink(pathIn("real"), pathIn("link"));
    fs::create_symlink("/dev/zero", pathIn("endless"));
    fs::create_symlink(pathIn("pipe"), pathIn("to the pipe"));
    struct Case {
        const char* name;
        int error;  // 0: opens
    };
    const Case cases[] = {
        {"real", 0},
        {"link", 0},
        {"missing", ENOENT},
        {"folder", EISDIR},
        {"pipe", KFileStore::kNotRegularFile},
        {"to the pipe", KFileStore::kNotRegularFile},
        {"endless", KFileStore::kNotRegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int error = 12345;
        const int fd = KFileStore::OpenForReading(pathIn(c.name).c_str(), &error);
        if (c.error == 0) {
            ASSERT_GE(fd, 0);
            char bytes[16] = {0};
            EXPECT_EQ(KFileStore::ReadSome(fd, bytes, sizeof bytes), 5);
            EXPECT_STREQ(bytes, "1 2 3");
            EXPECT_EQ(KFileStore::NameOf(fd), pathIn("real"));
            KFileStore::Close(fd);
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(error, c.error);
        }
    }
    EXPECT_EQ(KFileStore::DescribeError(KFileStore::kNotRegularFile), "not a regular file");
    EXPECT_EQ(KFileStore::DescribeError(ENOENT), "No such file or directory");
}

TEST_F(FileStore, ReplacesTheFileWholeAndLeavesNothingBeside) {
    ASSERT_TRUE(KFileStore::ReplaceFile(target().c_str(), "new", 3));
    EXPECT_EQ(readBytes(target()), "new");
    const std::string bytes("with\0zero", 9);  // every byte, as given
    ASSERT_TRUE(KFileStore::ReplaceFile(target().c_str(), bytes.data(), bytes.size()));
    EXPECT_EQ(readBytes(target()), bytes);
    EXPECT_TRUE(temporariesBeside(target()).empty());

    int error = 0;
    EXPECT_FALSE(KFileStore::ReplaceFile(pathIn("no folder/file").c_str(), "x", 1, &error));
    EXPECT_EQ(error, ENOENT);
}

// Two texts per writer, a long and a short one, so that a cut text or one
// text over another shows.
const char* const kTexts[] = {
    "123456 7 8 19 4 3 3 3 3 1 1 1 1 1 1 1",
    "1 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0",
    "999999 99 99 19 4 9 3 3 3 1 0 1 0 1 0 1",
    "2 2 2 2 4 2 2 2 2 0 0 0 0 0 0 0",
};

bool isOneOfTheTexts(const char* bytes, long size) {
    for (const char* text : kTexts) {
        if (size == static_cast<long>(strlen(text)) && memcmp(bytes, text, static_cast<size_t>(size)) == 0) return true;
    }
    return false;
}

// Reads the file over and over until told to stop, counting the reads that
// found something other than one of the texts whole (no file at all
// included). Allocates nothing while it runs, so that the main thread can
// fork beside it.
class Reader {
public:
    explicit Reader(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}
    ~Reader() { stop(); }
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int reads() const { return reads_; }
    int bad() const { return bad_; }
    std::string firstBad() const { return std::string(firstBad_, static_cast<size_t>(firstBadSize_)); }

private:
    void run() {
        char bytes[256];
        while (!stopping_) {
            long size = -1;
            const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                size = 0;
                long n;
                while ((n = read(fd, bytes + size, sizeof bytes - static_cast<size_t>(size))) > 0) size += n;
                close(fd);
            }
            ++reads_;
            if (size < 0 || !isOneOfTheTexts(bytes, size)) {
                if (bad_++ == 0) {
                    firstBadSize_ = size < 0 ? 0 : size;
                    memcpy(firstBad_, bytes, static_cast<size_t>(firstBadSize_));
                }
            }
        }
    }

    std::string path_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> reads_{0};
    std::atomic<int> bad_{0};
    char firstBad_[256] = {0};
    long firstBadSize_ = 0;
    std::thread thread_;
};

// A copy of the game that saves for ever, alternating its two texts, until
// it is killed. Only the replacement itself runs in the child.
pid_t startSavingCopy(const std::string& path, int copy) {
    const pid_t child = fork();
    if (child == 0) {
        for (unsigned i = 0;; ++i) {
            const char* text = kTexts[copy * 2 + i % 2];
            KFileStore::ReplaceFile(path.c_str(), text, strlen(text));
        }
    }
    return child;
}

// What must hold: a reader never finds the file empty, cut or missing, and
// after each round the file holds one of the texts whole; the temporary
// files of the killed copies go at the next start's first save. It does
// not prove anything about a power cut (the flushes are not observable
// here), only about copies that are killed and readers that read.
TEST_F(FileStore, TwoCopiesSavingAndKilledAtRandomNeverLeaveAnEmptyOrCutFile) {
    ASSERT_TRUE(KFileStore::ReplaceFile(target().c_str(), kTexts[0], strlen(kTexts[0])));
    Reader reader(target());
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const pid_t first = startSavingCopy(target(), 0);
        const pid_t second = startSavingCopy(target(), 1);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        // Kill moments spread over 0 to 3 ms, the two copies apart.
        usleep(static_cast<useconds_t>(round * 7919 % 3000));
        kill(first, SIGKILL);
        usleep(static_cast<useconds_t>(round * 104729 % 1500));
        kill(second, SIGKILL);
        int status = 0;
        waitpid(first, &status, 0);
        waitpid(second, &status, 0);
        const std::string now = readBytes(target());
        EXPECT_TRUE(isOneOfTheTexts(now.data(), static_cast<long>(now.size()))) << "\"" << now << "\"";
    }
    reader.stop();
    EXPECT_GT(reader.reads(), 0);
    EXPECT_EQ(reader.bad(), 0) << "of " << reader.reads() << " reads; the first found \"" << reader.firstBad()
                               << "\"";

    // A new start: its first save sweeps what the killed copies left.
    KSaveWriter::Save(target().c_str(), kTexts[1]);
    KSaveWriter::WaitForSaves();
    EXPECT_EQ(readBytes(target()), kTexts[1]);
    EXPECT_TRUE(temporariesBeside(target()).empty()) << temporariesBeside(target()).size() << " left";
}

TEST_F(FileStore, TwoThreadsSavingAtOnceNeverLeaveAnEmptyOrCutFile) {
    ASSERT_TRUE(KFileStore::ReplaceFile(target().c_str(), kTexts[0], strlen(kTexts[0])));
    Reader reader(target());
    std::atomic<int> failures{0};
    auto saver = [&](int copy) {
        for (int i = 0; i < 300; ++i) {
            const char* text = kTexts[copy * 2 + i % 2];
            if (!KFileStore::ReplaceFile(target().c_str(), text, strlen(text))) ++failures;
        }
    };
    std::thread first(saver, 0);
    std::thread second(saver, 1);
    first.join();
    second.join();
    reader.stop();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(reader.bad(), 0) << "the first bad read found \"" << reader.firstBad() << "\"";
    const std::string last = readBytes(target());  // the last text of one of them
    EXPECT_TRUE(last == kTexts[1] || last == kTexts[3]) << last;
    EXPECT_TRUE(temporariesBeside(target()).empty());
}

}  // namespace
