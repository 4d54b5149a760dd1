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

#include "game/player.h"
#include "game_fixture.h"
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
        // A new player for each load, so no value can be left over from an earlier one.
        Player fresh;
        const std::string out = outputOf([&] { fresh.loadConfig(); });
        if (log != nullptr) *log = out;
        return valuesOf(fresh);
    }
    void save(Player& p) {
        outputOf([&] { p.saveConfig(); });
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

TEST_F(ProgressFile, AHugeFileIsReadWithoutTrouble) {
    // Blanks of any amount lie between numbers; here 100 000 of them.
    writeFile("42 " + std::string(100000, ' ') + "3 1 0 4 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(load(), (Values{42, 3, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ProgressFile, AFolderInThePlaceOfTheFileGivesANewGame) {
    // The name exists but cannot be read as text, so the load must fall back to the starting
    // values.
    fs::create_directory(filePath());
    EXPECT_EQ(load(), kNewGame);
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

    // The new text is in the temporary file, flushed, but the game died
    // before the rename: the next start reads the old progress whole.
    ASSERT_TRUE(writeTemporaryFile(filePath(), "0 0 0 0 4 0 0 0 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(load(), (Values{500, 3, 1, 7, 4, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0}));

    // A crash while the temporary file was being written leaves it cut.
    std::ofstream(temporaryFileFor(filePath()), std::ios::trunc) << "0 0";
    EXPECT_EQ(fileText(), before);
    // The cut temporary file is still there, and the next save must replace it and then rename it
    // away.
    p.coins = 450;
    save(p);
    EXPECT_EQ(load()[0], 450);
    EXPECT_FALSE(fs::exists(temporaryFileFor(filePath())));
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
    // A folder under the temporary name keeps the save from opening its file for writing.
    fs::create_directory(temporaryFileFor(filePath()));  // the save cannot go through
    p.coins = 21;
    save(p);
    // The old 20 is still read, since the blocked save never touched the real file.
    EXPECT_EQ(load()[0], 20);

    // The folder is empty, so a plain remove clears the way for the second try.
    fs::remove(temporaryFileFor(filePath()));
    save(p);
    EXPECT_EQ(load()[0], 21);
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
