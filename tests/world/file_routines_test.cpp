// Reading a file whole through its descriptor, and the safe rewrite of the
// progress file in the program folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless.h"
#include "support/headless_test.h"
#include "world/file_routines.h"

namespace {

namespace fs = std::filesystem;

// ASSERT_TRUE returns from this helper only, so after a failed write the calling test is marked
// failed but still runs on.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// A missing file also reads as "", because nothing is streamed from a file that did not open.
// Tests that must tell missing from empty therefore ask the file system.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// size bytes of printable text that differ from place to place.
std::string textOf(size_t size) {
    std::string text(size, ' ');
    // Each run of 26 letters is shifted by one against the run before: position 0 gives 'a',
    // position 26 gives 183 % 26 = 1, 'b', and position 1024 gives 'f'. A chunk that is repeated,
    // dropped or put in the wrong place thus changes the text. No byte is zero.
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return text;
}

// F_GETFD fails with EBADF only when the number names no open descriptor. Ask before anything else
// is opened, since the system hands freed numbers out again.
bool isClosed(int fd) {
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// The helpers wrap the two routines under test. The member write hides the system call of that
// name, so tests that mean the call must spell it ::write.
class FileRoutines : public HeadlessTest {
protected:
    std::string progressPath() const { return pathIn("Pelmox_config"); }

    // Reads the file through readWholeFile and checks the descriptor closed.
    std::string readWhole(const std::string& path, int flags = O_RDONLY) {
        const int fd = open(path.c_str(), flags);
        EXPECT_GE(fd, 0) << path;
        // readWholeFile takes over the descriptor and closes it, while the returned text belongs
        // to the caller and is released with free.
        char* text = readWholeFile(fd);
        EXPECT_TRUE(isClosed(fd));
        EXPECT_NE(text, nullptr);
        // The string ends at the first zero byte. A null result becomes "" here, so the comparison
        // in the test can still run after the failure is recorded.
        std::string result = text != nullptr ? text : "";
        free(text);
        return result;
    }

    // Runs the write with the standard output captured.
    bool write(const char* text, std::string* log = nullptr) {
        testing::internal::CaptureStdout();
        const bool ok = WriteToFile(text);
        // Text still waiting in the C buffer has to reach the capture before it is read, or the
        // log could come out short.
        fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        if (log != nullptr) *log = out;
        return ok;
    }
};

TEST_F(FileRoutines, ReadsFilesOfEverySizeWhole) {
    // Around the 1024-byte chunks: empty, one, a chunk less one, exactly one
    // chunk (a second read finds the end), one more, and three chunks less.
    for (size_t size : {0u, 1u, 1023u, 1024u, 1025u, 2048u, 3000u}) {
        SCOPED_TRACE(size);
        const std::string content = textOf(size);
        writeBytes(pathIn("data"), content);
        EXPECT_EQ(readWhole(pathIn("data")), content);
    }
}

// Within a chunk, what follows the zero is lost, and reading resumes with the next chunk. A zero
// at 1500 of 3000 bytes keeps 0 to 1499 and 2048 to 2999, 2452 bytes in all. A zero at 1023 costs
// only itself.
TEST_F(FileRoutines, AZeroByteCutsOnlyTheRestOfItsChunk) {
    struct Case {
        size_t zeroAt;
        size_t size;
    };
    for (const Case& c : {Case{100, 3000}, Case{1500, 3000}, Case{0, 1024}, Case{1023, 2000}}) {
        SCOPED_TRACE(c.zeroAt);
        std::string content = textOf(c.size);
        content[c.zeroAt] = '\0';
        writeBytes(pathIn("data"), content);

        const size_t chunkStart = c.zeroAt / 1024 * 1024;
        // The last chunk may be short, and substr throws when its start lies past the size. A
        // start equal to the size, as in the case {0, 1024}, gives an empty rest.
        const size_t chunkEnd = std::min(chunkStart + 1024, c.size);
        const std::string expected = content.substr(0, c.zeroAt) + content.substr(chunkEnd);
        EXPECT_EQ(readWhole(pathIn("data")), expected);
    }
}

// Opening for writing only succeeds, but each read on that descriptor fails. The result must still
// be an allocated empty text, as readWhole rejects null.
TEST_F(FileRoutines, ADescriptorThatCannotBeReadGivesAnEmptyTextAndIsClosed) {
    writeBytes(pathIn("data"), "something");
    EXPECT_EQ(readWhole(pathIn("data"), O_WRONLY), "");
}

// A pipe has no length to ask for and cannot be rewound, so the text has to be gathered by reading
// up to the end.
TEST_F(FileRoutines, ReadsAPipeThatDeliversShortPieces) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string first = textOf(700);
    const std::string second = "and the rest";
    // Both pieces, 712 bytes together, are written before anyone reads. That works because they
    // fit in the pipe's buffer; a full pipe would block the test here.
    ASSERT_EQ(::write(ends[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    ASSERT_EQ(::write(ends[1], second.data(), second.size()), static_cast<ssize_t>(second.size()));
    // The reader sees the end only once the write end is closed. Left open, the last read would
    // wait forever.
    close(ends[1]);
    char* text = readWholeFile(ends[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), first + second);
    EXPECT_TRUE(isClosed(ends[0]));
    free(text);
}

TEST_F(FileRoutines, WritesTheTextAsTheWholeFileAndLogsThePath) {
    std::string log;
    ASSERT_TRUE(write("1 2 3", &log));
    EXPECT_EQ(readBytes(progressPath()), "1 2 3");
    EXPECT_EQ(log, "WriteToFile : " + progressPath() + "\n");
    EXPECT_FALSE(fs::exists(temporaryFileFor(progressPath()))) << "the temporary file stays behind";
}

TEST_F(FileRoutines, AShorterTextLeavesNothingOfTheLongerOne) {
    // The old text has 35 bytes and the new one 5, so overwriting in place without cutting the
    // file would leave 30 old bytes behind.
    writeBytes(progressPath(), "1000 20 3 4 4 0 1 2 3 1 1 1 1 1 1 1");
    ASSERT_TRUE(write("12345"));
    EXPECT_EQ(readBytes(progressPath()), "12345");
}

TEST_F(FileRoutines, AnEmptyTextCreatesOrEmptiesTheFile) {
    ASSERT_TRUE(write(""));
    EXPECT_TRUE(fs::exists(progressPath()));
    EXPECT_EQ(fs::file_size(progressPath()), 0u);

    writeBytes(progressPath(), "old text");
    ASSERT_TRUE(write(""));
    EXPECT_EQ(fs::file_size(progressPath()), 0u);
}

TEST_F(FileRoutines, AWriteThatCannotMakeItsTemporaryFileLeavesTheOldFile) {
    const std::string old = "7 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0";
    writeBytes(progressPath(), old);
    // A folder cannot be opened for writing as a file, so the save fails at its first step, before
    // the progress file is touched.
    fs::create_directory(temporaryFileFor(progressPath()));  // the name is taken
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_EQ(readBytes(progressPath()), old);
}

TEST_F(FileRoutines, AFolderInThePlaceOfTheProgressFileIsLeftAlone) {
    // A file cannot be renamed over a folder. The save has to fail, leave the folder's contents as
    // they are and remove its own temporary file.
    fs::create_directory(progressPath());
    const std::string inside = (fs::path(progressPath()) / "keep").string();
    writeBytes(inside, "kept");
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_EQ(readBytes(inside), "kept");
    EXPECT_FALSE(fs::exists(temporaryFileFor(progressPath()))) << "the temporary file stays behind";
}

TEST_F(FileRoutines, AMissingProgramFolderReturnsFalse) {
    headless::setProgramFolder(pathIn("no such folder"));
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_FALSE(fs::exists(pathIn("no such folder")));
    // The program folder is set through a free function and not in the fixture object, so it is
    // put back by hand.
    headless::setProgramFolder(folder());
}

TEST_F(FileRoutines, AnUnwritableFolderOrFileReturnsFalseAndLeavesTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold back the super-user";
    const std::string old = "7 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0";
    writeBytes(progressPath(), old);

    // Without write permission on the folder no new name can be created in it, so the temporary
    // file cannot be made, although the progress file itself is still writable.
    chmod(folder().c_str(), 0500);
    EXPECT_FALSE(write("1 2 3"));
    chmod(folder().c_str(), 0700);
    EXPECT_EQ(readBytes(progressPath()), old);

    // A rename needs permission on the folder, not on the file it replaces. A read-only progress
    // file would be replaced without complaint unless the routine checks it separately.
    chmod(progressPath().c_str(), 0400);
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_EQ(readBytes(progressPath()), old);
    chmod(progressPath().c_str(), 0600);
}

TEST_F(FileRoutines, AWriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    const std::string old = "50 1 1 3 4 0 0 0 0 0 0 0 0 0 0 0";
    writeBytes(progressPath(), old);
    // What a crash after writing the new text but before the rename leaves.
    ASSERT_TRUE(writeTemporaryFile(progressPath(), "9"));
    EXPECT_EQ(readBytes(progressPath()), old);

    // The next save goes through and takes the stale temporary file with it.
    ASSERT_TRUE(write("1 2 3"));
    EXPECT_EQ(readBytes(progressPath()), "1 2 3");
    EXPECT_FALSE(fs::exists(temporaryFileFor(progressPath())));
}

TEST_F(FileRoutines, ATemporaryFileLeftHalfWrittenIsReplaced) {
    // The leftover is longer than the new text. Reusing it without cutting it to zero first would
    // carry 4997 stale bytes into the progress file.
    writeBytes(temporaryFileFor(progressPath()), textOf(5000));
    ASSERT_TRUE(write("4 5"));
    EXPECT_EQ(readBytes(progressPath()), "4 5");
    EXPECT_FALSE(fs::exists(temporaryFileFor(progressPath())));
}

}  // namespace
