// The progress file: the sixteen values written as one line and read back
// at start-up, with lives and keys always starting afresh, and every kind
// of damaged or edited file loading into a playable game.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "game/player.h"
#include "game/progress_file.h"
#include "game_fixture.h"
#include "platform/file_store.h"
#include "platform/headless.h"
#include "support/save_files.h"
#include "world/file_routines.h"

namespace {

namespace fs = std::filesystem;

using Values = ProgressValues;

// Checks the progress file from both sides: players with chosen values are saved and the text
// compared, and prepared texts are loaded into a new player and its sixteen values compared.
// Saving writes the values as they are, while loading does the repair: it limits them, fills in
// missing ones and resets lives and keys. Later tests cover a save that is interrupted or blocked,
// where the old progress must stay readable. The order of the sixteen values is shared by the
// file, the helpers and the expected arrays.
Values valuesOf(const Player& p) { return progressValuesOf(p); }

// The pointer table follows the order of the file: nine single fields, then the seven owned flags.
// It must agree with progressValuesOf, or values would land in the wrong fields.
void setValues(Player& p, const Values& v) {
    int32_t* fields[16] = {&p.coins,    &p.xpLevel,  &p.skillPoints, &p.xp,       &p.lives,    &p.keys,
                           &p.jumpLevel, &p.strength, &p.armour,      &p.owned[0], &p.owned[1], &p.owned[2],
                           &p.owned[3], &p.owned[4], &p.owned[5],    &p.owned[6]};
    for (int i = 0; i < 16; ++i) *fields[i] = v[i];
}

// The start of a picture file, zero bytes and all.
constexpr char kNoise[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe";

// Index 4 holds the lives, the one value that does not start at 0.
constexpr Values kNewGame = {0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

class ProgressFile : public HeadlessTest {
protected:
    std::string filePath() const { return pathIn("Pelmox_config"); }

    void writeFile(const std::string& bytes) {
        // Binary mode keeps line ends and zero bytes exactly as a case gives them, and truncation
        // removes the previous case's text.
        std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string fileText() const {
        std::ifstream in(filePath(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // A new player that loads the file, its log lines swallowed.
    Values load(std::string* log = nullptr) {
        Player fresh;
        const std::string out = outputOf([&] { fresh.loadConfig(); });
        if (log != nullptr) *log = out;
        return valuesOf(fresh);
    }
    // Saves, and returns what the save said on the standard error.
    std::string save(Player& p) {
        testing::internal::CaptureStderr();
        outputOf([&] { p.saveConfig(); });
        return testing::internal::GetCapturedStderr();
    }
    // Loads in a new process that is stopped after ten seconds, so that a
    // load that hangs fails instead of holding up the suite: the new
    // process ends with 0 when it loaded a new game.
    void expectLoadsANewGameAtOnce() {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                alarm(10);
                std::exit(load() == kNewGame ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
};

TEST_F(ProgressFile, EverySavedValueComesBackButLivesAndKeys) {
    Player p;
    // Lives 3 and keys 2 do reach the file; it is the load that turns them into 4 and 0.
    setValues(p, {1234, 7, 2, 19, 3, 2, 1, 2, 3, 1, 0, 1, 0, 1, 0, 1});
    save(p);
    EXPECT_EQ(fileText(), "1234 7 2 19 3 2 1 2 3 1 0 1 0 1 0 1") << "one line, single blanks, no line end";
    EXPECT_EQ(load(), (Values{1234, 7, 2, 19, 4, 0, 1, 2, 3, 1, 0, 1, 0, 1, 0, 1}));
}

TEST_F(ProgressFile, AllZeroValuesMakeA31CharacterFile) {
    Player p;
    setValues(p, {});
    save(p);
    // Sixteen digits and fifteen blanks make 31. The lives are written as 0 too, yet load as 4.
    EXPECT_EQ(fileText().size(), 31u);
    EXPECT_EQ(load(), kNewGame);
}

TEST_F(ProgressFile, NoFileGivesANewGameAndLoadingWritesNothing) {
    std::string log;
    EXPECT_EQ(load(&log), kNewGame);
    // Without a file only the name is logged; the line with the text is absent.
    EXPECT_EQ(log, "loadConfig : Pelmox_config\n");
    EXPECT_FALSE(fs::exists(filePath()));
}

TEST_F(ProgressFile, LogsTheBareNameAndTheText) {
    writeFile("5 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0");
    std::string log;
    load(&log);
    EXPECT_EQ(log, "loadConfig : Pelmox_config\nloadConfig datas : 5 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST_F(ProgressFile, DamagedOrEditedFilesLoadIntoAPlayableGame) {
    struct Case {
        const char* name;
        std::string text;
        Values expected;
    };
    // The text ends at the first zero byte and needs at least ten characters; reading stops at the
    // first non-number, and values not reached stay 0. Then the limits apply: experience up to 19,
    // upgrades up to 3, negative counts to 0, large counts to 999999999. In "1-2" the 1 is one
    // value and -2 the next, which becomes 0. Texts with zero bytes pass their length, 22, because
    // a string built from the bare literal would stop at the first one.
    const Case cases[] = {
        {"nine characters are too short", "1 2 3 4 5", kNewGame},
        {"ten characters are read", "1 2 3 4 56", {1, 2, 3, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"empty", "", kNewGame},
        {"only garbage", "garbage, not numbers at all", kNewGame},
        {"numbers before the first non-number",
         "60 1 2 3 x 9 9 9 9 9 9 9 9 9 9 9",
         {60, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"lives 3 and keys 2 start afresh",
         "10 1 0 5 3 2 0 0 0 0 0 0 0 0 0 0",
         {10, 1, 0, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"numbers beyond the sixteenth are not read",
         "1 2 3 4 5 6 1 2 3 1 1 1 1 1 1 1 77 88 99",
         {1, 2, 3, 4, 4, 0, 1, 2, 3, 1, 1, 1, 1, 1, 1, 1}},
        {"any white space, signs and a number glued to the next",
         "\n\t+70   2\r\n1-2 4 0 1 1 1 0 0 0 0 0 0 0",
         {70, 2, 1, 0, 4, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"negative counts become 0",
         "-50 -3 -7 -1 -4 -2 -1 -2 -3 0 0 0 0 0 0 0",
         {0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"upgrades above their limit and too much experience",
         "0 0 0 25 4 0 7 1000 4 0 0 0 0 0 0 0",
         {0, 0, 0, 19, 4, 0, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0}},
        {"numbers beyond the int range",
         "99999999999999999999 2147483648 2147483647 0 4 0 -99999999999999999999 0 0 0 0 0 0 0 0 0",
         {999999999, 999999999, 999999999, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"any flag that is not 0 counts as bought and is kept",
         "0 0 0 0 4 0 0 0 0 5 -1 0 0 0 0 1",
         {0, 0, 0, 0, 4, 0, 0, 0, 0, 5, -1, 0, 0, 0, 0, 1}},
        {"a zero byte ends the text", std::string("300 4 1 0 4 0\0 9 9 9 9", 22),
         {300, 4, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a zero byte early makes it too short", std::string("3\0 0 0 4 0 0 0 0 0 0 0", 22), kNewGame},
        {"binary noise", std::string(kNoise, sizeof kNoise - 1), kNewGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.text);
        EXPECT_EQ(load(), c.expected);
    }
}

TEST_F(ProgressFile, AHugeFileIsReadUpToTheReadLimit) {
    // Blanks of any amount lie between numbers, but no more than 64 KiB of
    // the file are read: the numbers past that are not seen.
    writeFile("42 " + std::string(100000, ' ') + "3 1 0 4 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(load(), (Values{42, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The sixteen values, then 100 MB of zero bytes: read, and the echo of
    // the text is the values alone.
    writeFile("42 3 1 0 4 0 0 0 0 0 0 0 0 0 0 0");
    ASSERT_EQ(truncate(filePath().c_str(), 100 * 1024 * 1024), 0);
    std::string log;
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(&log), (Values{42, 3, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "PELMOX: " + filePath() + " is longer than 65536 bytes; only the first 65536 were read\n");
    EXPECT_EQ(log, "loadConfig : Pelmox_config\nloadConfig datas : 42 3 1 0 4 0 0 0 0 0 0 0 0 0 0 0\n");
}

// What is not a file holds nothing up: a pipe that nobody writes to, a link
// to a device that never ends, a link that points at itself.
// What is not a file holds nothing up: a pipe that nobody writes to, a link
// to a device that never ends, a link that points at itself. (The loads run
// in new processes of this program, in this test's folder.)
TEST_F(ProgressFile, APipeOrADeviceInThePlaceOfTheFileGivesANewGameAtOnce) {
    const savefiles::FolderOfTheFirstProcess first(folder());
    headless::setProgramFolder(first.folder());
    const std::string path = first.folder() + "/Pelmox_config";
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& at) { mkfifo(at.c_str(), 0600); }, "not a regular file"},
        {"a link to an endless device", [](const std::string& at) { symlink("/dev/zero", at.c_str()); },
         "not a regular file"},
        {"a link to itself", [](const std::string& at) { symlink(at.c_str(), at.c_str()); },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first.inNewProcess()) {
            unlink(path.c_str());
            c.make(path);
        }
        expectLoadsANewGameAtOnce();
        testing::internal::CaptureStderr();
        load();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "PELMOX: cannot read the progress file " + path + ": " + c.reason + "\n");
    }
}

TEST_F(ProgressFile, AProgressFileThatIsALinkIsReadAndSavedThroughIt) {
    fs::create_directory(pathIn("saves"));
    const std::string real = pathIn("saves/mine");
    savefiles::writeBytes(real, "77 1 0 0 4 0 0 0 0 0 0 0 0 0 0 0");
    fs::create_symlink("saves/mine", filePath());
    EXPECT_EQ(load()[0], 77);

    Player p;
    setValues(p, {78, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    save(p);
    EXPECT_TRUE(fs::is_symlink(filePath())) << "the link became a plain file";
    EXPECT_EQ(savefiles::readBytes(real), "78 1 0 0 4 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(load()[0], 78);
}

TEST_F(ProgressFile, AFolderInThePlaceOfTheFileGivesANewGame) {
    fs::create_directory(filePath());
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(), kNewGame);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "PELMOX: cannot read the progress file " + filePath() + ": Is a directory\n");
}

TEST_F(ProgressFile, AShorterSaveLeavesNoTraceOfTheLongerOne) {
    Player p;
    setValues(p, {123456, 12, 40, 19, 4, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1});
    save(p);
    p.coins = 6;
    p.xpLevel = 0;
    p.skillPoints = 0;
    save(p);
    // The new line is seven characters shorter, so writing over the old one in place would leave
    // its last seven characters at the end.
    EXPECT_EQ(fileText(), "6 0 0 19 4 3 3 3 3 1 1 1 1 1 1 1");
}

TEST_F(ProgressFile, ACrashBetweenWriteAndRenameLeavesTheOldProgress) {
    Player p;
    setValues(p, {500, 3, 1, 7, 4, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0});
    save(p);
    const std::string before = fileText();

    // A copy of the game that died after writing its new text, whole, and
    // another that died halfway through it: the next start reads the old
    // progress whole.
    const std::string whole = KFileStore::TemporaryPath(filePath(), savefiles::endedProcess(), 1);
    const std::string half = KFileStore::TemporaryPath(filePath(), savefiles::endedProcess(), 2);
    savefiles::writeBytes(whole, "0 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0");
    savefiles::writeBytes(half, "0 0");
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(load(), (Values{500, 3, 1, 7, 4, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0}));

    // The next start's first save goes through and takes them away.
    headless::reset();
    p.coins = 450;
    save(p);
    EXPECT_EQ(load()[0], 450);
    EXPECT_TRUE(savefiles::temporariesBeside(filePath()).empty());
}

TEST_F(ProgressFile, WithoutItsFileHelperThePlayerNeitherReadsNorWrites) {
    writeFile("900 5 5 5 4 0 3 3 3 1 1 1 1 1 1 1");
    Player p;
    delete p.files;
    // Cleared at once, so that load and save find no helper instead of a pointer to freed memory.
    p.files = nullptr;
    outputOf([&] { p.loadConfig(); });
    EXPECT_EQ(valuesOf(p), kNewGame);
    p.coins = 1;
    outputOf([&] { p.saveConfig(); });
    // The coin set above must not reach the file.
    EXPECT_EQ(fileText(), "900 5 5 5 4 0 3 3 3 1 1 1 1 1 1 1");
}

TEST_F(ProgressFile, AFailedSaveChangesNothingAndTheNextOneTriesAgain) {
    Player p;
    setValues(p, {20, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    save(p);
    headless::failFileWrites(ENOSPC);  // the disk is full
    p.coins = 21;
    save(p);
    EXPECT_EQ(load()[0], 20);

    headless::failFileWrites(0);
    save(p);
    EXPECT_EQ(load()[0], 21);
}

// Everything played after a failed save is lost at the quit, so the first
// failure says so, with the file and the reason; the saves that fail after
// it say nothing more until one goes through.
TEST_F(ProgressFile, AFailedSaveIsToldOnceForEachRunOfFailures) {
    const std::string line = "PELMOX: cannot save the progress file " + filePath() + ": No space left on device\n";
    Player p;
    EXPECT_EQ(save(p), "");
    headless::failFileWrites(ENOSPC);
    EXPECT_EQ(save(p), line);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(save(p), "") << "every frame tells it again";
    headless::failFileWrites(0);
    EXPECT_EQ(save(p), "");
    headless::failFileWrites(ENOSPC);
    EXPECT_EQ(save(p), line) << "a new run of failures is not told";
}

// Also for the super-user, whom the system lets write anything: a progress
// file made read-only stays as it is and keeps its mode.
TEST_F(ProgressFile, AReadOnlyProgressFileIsLeftAsItIs) {
    writeFile("300 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0");
    ASSERT_EQ(chmod(filePath().c_str(), 0444), 0);
    Player p;
    p.coins = 301;
    EXPECT_EQ(save(p), "PELMOX: cannot save the progress file " + filePath() + ": Permission denied\n");
    EXPECT_EQ(savefiles::modeOf(filePath()), 0444) << "the file came back writable";
    EXPECT_EQ(fileText(), "300 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0");
    chmod(filePath().c_str(), 0644);
}

// On screen the save runs behind the frame: here the disk is held, the save
// returns and writes nothing yet; the end of the program waits for it, and
// tells the failure of the last save, which no later save could tell.
TEST_F(ProgressFile, TheSaveRunsBehindTheFrameAndTheEndWaitsForIt) {
    headless::writeSavesInBackground(true);
    headless::holdFileWrites(true);
    Player p;
    p.coins = 5;
    save(p);
    p.coins = 6;
    save(p);
    EXPECT_FALSE(fs::exists(filePath())) << "the save held the frame until the disk was done";
    headless::holdFileWrites(false);
    finishSaving();
    EXPECT_EQ(load()[0], 6);

    headless::failFileWrites(EIO);
    headless::holdFileWrites(true);
    p.coins = 7;
    EXPECT_EQ(save(p), "") << "the save has not failed yet when it returns";
    headless::holdFileWrites(false);
    testing::internal::CaptureStderr();
    finishSaving();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "PELMOX: cannot save the progress file " + filePath() + ": Input/output error\n");
    EXPECT_EQ(load()[0], 6);
}

TEST_F(ProgressFile, ExtremeValuesStillFitTheLine) {
    Player p;
    setValues(p, {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN,
                  INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
    save(p);
    // The smallest int takes 11 characters with its sign: 16 times 11 plus 15 blanks is 191. A
    // buffer sized for ordinary values would cut this line.
    EXPECT_EQ(fileText().size(), 191u);
    EXPECT_EQ(fileText().substr(0, 12), "-2147483648 ");
}

}  // namespace
