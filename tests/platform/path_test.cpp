// The program folder and the kit's one shared, bounded path buffer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/system.h"
#include "support/headless_test.h"

namespace {

// The inherited SetUp gives each test a fresh temporary program folder, so folder() is the prefix
// the expected paths are built from.
class Paths : public HeadlessTest {};

TEST_F(Paths, JoinsTheFolderAndTheNameIntoOneSharedBuffer) {
    const char* first = KSystem::PathInProgramFolder("sprites.png");
    EXPECT_EQ(folder() + "/sprites.png", first);
    const char* second = KSystem::PathInProgramFolder("menu.ogg");
    // Both sides are plain char pointers, so this compares addresses; the lines around it compare
    // text, because one side is a std::string.
    EXPECT_EQ(first, second);                        // the same buffer
    EXPECT_EQ(folder() + "/menu.ogg", first);        // overwritten
    EXPECT_EQ(folder() + "/", KSystem::PathInProgramFolder(""));
    EXPECT_EQ(folder() + "/", KSystem::PathInProgramFolder(nullptr));
}

TEST_F(Paths, TooLongANameIsCutNeverOverflowed) {
    // The first length makes folder, slash and name exactly kPathCapacity - 1 characters, the
    // longest path that still leaves room for the terminator. The other two must be cut.
    for (size_t length : {size_t(KSystem::kPathCapacity - folder().size() - 2),
                          size_t(KSystem::kPathCapacity), size_t(100000)}) {
        const std::string name(length, 'x');
        const std::string path = KSystem::PathInProgramFolder(name.c_str());
        const std::string whole = folder() + "/" + name;
        EXPECT_EQ(std::min(whole.size(), size_t(KSystem::kPathCapacity - 1)), path.size()) << length;
        EXPECT_EQ(0u, whole.compare(0, path.size(), path)) << length;
    }
}

TEST_F(Paths, FolderSettingsForTests) {
    // Trailing slashes are dropped before joining, and the root folder must not give a doubled
    // slash.
    headless::setProgramFolder("/some/folder///");
    EXPECT_STREQ("/some/folder/a", KSystem::PathInProgramFolder("a"));
    headless::setProgramFolder("/");
    EXPECT_STREQ("/a", KSystem::PathInProgramFolder("a"));
}

TEST_F(Paths, ByDefaultTheFolderOfTheRunningProgram) {
    headless::setProgramFolder("");
    // readlink writes no terminator; the extra zeroed byte ends the string even when PATH_MAX
    // bytes are read.
    char exe[PATH_MAX + 1] = {0};
    ASSERT_GT(readlink("/proc/self/exe", exe, PATH_MAX), 0);
    std::string folderOfExe(exe);
    // Cuts from the last slash on, so "/a/b/prog" becomes "/a/b".
    folderOfExe.erase(folderOfExe.rfind('/'));
    KSystem::InitProgramFolder("PELMOX");
    EXPECT_EQ(folderOfExe + "/Pelmox_config", KSystem::PathInProgramFolder("Pelmox_config"));
}

}  // namespace
