// Reading a file whole through its descriptor, and the safe rewrite of the
// progress file in the program folder: its failures, the files that may
// stand in its place, and the temporary files that saves leave behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_store.h"
#include "platform/headless.h"
#include "support/headless_test.h"
#include "support/save_files.h"
#include "world/file_routines.h"

namespace {

namespace fs = std::filesystem;
using savefiles::modeOf;
using savefiles::readBytes;
using savefiles::temporariesBeside;
using savefiles::writeBytes;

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

class FileRoutines : public HeadlessTest {
protected:
    std::string progressPath() const { return pathIn("Pelmox_config"); }

    // Reads the file through readWholeFile and checks the descriptor
    // closed; what it said on the standard error goes to `errors`.
    std::string readWhole(const std::string& path, int flags = O_RDONLY, std::string* errors = nullptr) {
        const int fd = open(path.c_str(), flags);
        EXPECT_GE(fd, 0) << path;
        testing::internal::CaptureStderr();
        char* text = readWholeFile(fd);
        const std::string said = testing::internal::GetCapturedStderr();
        if (errors != nullptr) *errors = said;
        EXPECT_TRUE(isClosed(fd));
        EXPECT_NE(text, nullptr);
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

    // The progress file is as it was and no temporary file lies beside it.
    void expectUntouched(const std::string& old) {
        EXPECT_EQ(readBytes(progressPath()), old);
        EXPECT_TRUE(temporariesBeside(progressPath()).empty()) << temporariesBeside(progressPath())[0];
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

TEST_F(FileRoutines, ReadingStopsAtTheLimitAndSaysSoWhenTheFileGoesOn) {
    struct Case {
        const char* name;
        size_t size;
        bool cut;
    };
    for (const Case& c : {Case{"one chunk under the limit", kReadLimit - 1024, false},
                          Case{"exactly the limit", kReadLimit, false},
                          Case{"one byte more", kReadLimit + 1, true},
                          Case{"three times the limit", 3 * kReadLimit, true}}) {
        SCOPED_TRACE(c.name);
        const std::string content = textOf(c.size);
        writeBytes(pathIn("data"), content);
        std::string errors;
        EXPECT_EQ(readWhole(pathIn("data"), O_RDONLY, &errors), content.substr(0, kReadLimit));
        if (c.cut) {
            EXPECT_EQ(errors, "PELMOX: " + pathIn("data") + " is longer than 65536 bytes; only the first 65536 were read\n");
        } else {
            EXPECT_EQ(errors, "");
        }
    }
}

TEST_F(FileRoutines, AHugeOrEndlessFileCostsNoMoreThanTheLimit) {
    // 100 MB: text at its start, then a hole of zero bytes.
    const std::string start = "12 3 4 5 6 7 8 9 10 11";
    {
        writeBytes(pathIn("huge"), start);
        ASSERT_EQ(truncate(pathIn("huge").c_str(), 100 * 1024 * 1024), 0);
    }
    std::string errors;
    EXPECT_EQ(readWhole(pathIn("huge"), O_RDONLY, &errors), start);
    EXPECT_NE(errors.find("longer than 65536 bytes"), std::string::npos) << errors;

    // A device that never ends: the read stops, with the same one line.
    EXPECT_EQ(readWhole("/dev/zero", O_RDONLY, &errors), "");
    EXPECT_EQ(errors, "PELMOX: /dev/zero is longer than 65536 bytes; only the first 65536 were read\n");
}

TEST_F(FileRoutines, WritesTheTextAsTheWholeFileAndLogsThePath) {
    std::string log;
    ASSERT_TRUE(write("1 2 3", &log));
    EXPECT_EQ(readBytes(progressPath()), "1 2 3");
    EXPECT_EQ(log, "WriteToFile : " + progressPath() + "\n");
    EXPECT_TRUE(temporariesBeside(progressPath()).empty()) << "a temporary file stays behind";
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

TEST_F(FileRoutines, AFailingDiskLeavesTheOldFileAndNoTemporaryFile) {
    const std::string old = "7 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0";
    for (int error : {ENOSPC, EIO, EDQUOT}) {
        SCOPED_TRACE(error);
        writeBytes(progressPath(), old);
        headless::failFileWrites(error);
        EXPECT_FALSE(write("1 2 3"));
        expectUntouched(old);
        EXPECT_EQ(saveFailureToReport(), progressPath() + ": " + std::strerror(error));

        headless::failFileWrites(0);
        EXPECT_TRUE(write("1 2 3")) << "the next save tries again";
        EXPECT_EQ(readBytes(progressPath()), "1 2 3");
    }
}

TEST_F(FileRoutines, AFailureIsToldOnceForARunOfFailingSaves) {
    headless::failFileWrites(ENOSPC);
    EXPECT_FALSE(write("1"));
    EXPECT_FALSE(write("2"));
    EXPECT_EQ(saveFailureToReport(), progressPath() + ": No space left on device");
    EXPECT_FALSE(write("3"));
    EXPECT_EQ(saveFailureToReport(), "") << "the same run of failures";

    headless::failFileWrites(0);
    EXPECT_TRUE(write("4"));
    EXPECT_EQ(saveFailureToReport(), "");
    headless::failFileWrites(EIO);
    EXPECT_FALSE(write("5"));
    EXPECT_EQ(saveFailureToReport(), progressPath() + ": Input/output error") << "a new run after a success";
    EXPECT_EQ(readBytes(progressPath()), "4");
}

TEST_F(FileRoutines, AFolderOrAPipeInThePlaceOfTheProgressFileIsLeftAlone) {
    fs::create_directory(progressPath());
    const std::string inside = (fs::path(progressPath()) / "keep").string();
    writeBytes(inside, "kept");
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_EQ(readBytes(inside), "kept");
    EXPECT_EQ(saveFailureToReport(), progressPath() + ": Is a directory");
    fs::remove_all(progressPath());

    // A save never opens what stands there, so a pipe holds nothing up.
    ASSERT_EQ(mkfifo(progressPath().c_str(), 0600), 0);
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_TRUE(fs::is_fifo(progressPath()));
    EXPECT_EQ(saveFailureToReport(), "") << "the same run of failures";
    EXPECT_TRUE(temporariesBeside(progressPath()).empty());
}

TEST_F(FileRoutines, AMissingProgramFolderReturnsFalse) {
    headless::setProgramFolder(pathIn("no such folder"));
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_FALSE(fs::exists(pathIn("no such folder")));
    // The program folder is set through a free function and not in the fixture object, so it is
    // put back by hand.
    headless::setProgramFolder(folder());
}

// Also as the super-user, who may write anything: a file made read-only
// stays as it is, and a folder that refuses new files keeps the old one.
TEST_F(FileRoutines, AnUnwritableFolderOrFileReturnsFalseAndLeavesTheOldFile) {
    const std::string old = "7 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0";
    for (int mode : {0400, 0444, 0555, 0000}) {
        SCOPED_TRACE(mode);
        writeBytes(progressPath(), old);
        ASSERT_EQ(chmod(progressPath().c_str(), static_cast<mode_t>(mode)), 0);
        EXPECT_FALSE(write("1 2 3"));
        EXPECT_EQ(modeOf(progressPath()), mode) << "the file came back writable";
        chmod(progressPath().c_str(), 0600);
        expectUntouched(old);
    }

    // The folder: its mode bits where they hold back the user, and the
    // failing disk's refusal for the super-user.
    if (geteuid() != 0) {
        chmod(folder().c_str(), 0500);
        EXPECT_FALSE(write("1 2 3"));
        chmod(folder().c_str(), 0700);
        expectUntouched(old);
    }
    headless::failFileWrites(EACCES);
    EXPECT_FALSE(write("1 2 3"));
    expectUntouched(old);
}

TEST_F(FileRoutines, ASaveKeepsTheFilesPermissionBits) {
    for (int mode : {0600, 0640, 0604, 0666, 0200}) {
        SCOPED_TRACE(mode);
        writeBytes(progressPath(), "old");
        ASSERT_EQ(chmod(progressPath().c_str(), static_cast<mode_t>(mode)), 0);
        ASSERT_TRUE(write("1 2 3"));
        EXPECT_EQ(modeOf(progressPath()), mode);
        chmod(progressPath().c_str(), 0600);
        EXPECT_EQ(readBytes(progressPath()), "1 2 3");
    }
}

// A progress file that is a symbolic link stays one: the save replaces the
// file the link names, beside that file.
TEST_F(FileRoutines, ASymbolicLinkIsFollowedToTheFileItNames) {
    const std::string elsewhere = pathIn("elsewhere");
    fs::create_directory(elsewhere);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it holds
        std::string file;  // the file that the save must replace
    };
    const Case cases[] = {
        {"absolute", {{"Pelmox_config", elsewhere + "/real"}}, elsewhere + "/real"},
        {"relative", {{"Pelmox_config", "elsewhere/real"}}, elsewhere + "/real"},
        {"a chain of two", {{"Pelmox_config", "hop"}, {"hop", "elsewhere/real"}}, elsewhere + "/real"},
        {"to a file not made yet", {{"Pelmox_config", "elsewhere/new"}}, elsewhere + "/new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file == elsewhere + "/real") writeBytes(c.file, "old values");
        for (const auto& link : c.links) fs::create_symlink(link.second, pathIn(link.first));

        ASSERT_TRUE(write("1 2 3"));
        EXPECT_TRUE(fs::is_symlink(progressPath())) << "the link became a plain file";
        EXPECT_EQ(readBytes(c.file), "1 2 3");
        EXPECT_TRUE(temporariesBeside(c.file).empty());
        EXPECT_TRUE(temporariesBeside(progressPath()).empty());

        for (const auto& link : c.links) fs::remove(pathIn(link.first));
        fs::remove(c.file);
    }
}

TEST_F(FileRoutines, ALinkThatLoopsOrNamesADeviceIsLeftAlone) {
    fs::create_symlink("Pelmox_config", progressPath());
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_TRUE(fs::is_symlink(progressPath()));
    EXPECT_EQ(saveFailureToReport(), progressPath() + ": " + std::strerror(ELOOP));
    fs::remove(progressPath());

    fs::create_symlink("/dev/null", progressPath());
    EXPECT_FALSE(write("1 2 3"));
    EXPECT_EQ(fs::read_symlink(progressPath()), "/dev/null");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(temporariesBeside("/dev/null").empty());
}

// Temporary files of copies that were killed between the write and the
// rename: the first save removes those whose process has ended, and keeps
// those of a copy that is still running (it may be about to rename it) and
// every other file.
TEST_F(FileRoutines, TheFirstSaveRemovesTheTemporaryFilesOfEndedCopiesOnly) {
    const std::string ended = KFileStore::TemporaryPath(progressPath(), savefiles::endedProcess(), 3);
    const std::string running = KFileStore::TemporaryPath(progressPath(), 1, 7);
    const std::string earlier = progressPath() + ".tmp";  // earlier versions' one name
    const std::vector<std::string> kept = {running, progressPath() + ".notes", progressPath() + ".12.x.tmp",
                                           progressPath() + "..1.tmp", pathIn("other.1.1.tmp"),
                                           progressPath() + ".99999999999.1.tmp"};
    for (const std::string& path : kept) writeBytes(path, "0 0");
    writeBytes(ended, "0 0");
    writeBytes(earlier, textOf(5000));

    ASSERT_TRUE(write("4 5"));
    EXPECT_EQ(readBytes(progressPath()), "4 5");
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_FALSE(fs::exists(earlier));
    for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

}  // namespace
