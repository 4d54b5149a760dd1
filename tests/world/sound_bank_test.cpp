// The sound bank: 32 slots loaded in order from the program folder, played
// by sample index.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/system.h"
#include "support/headless_test.h"
#include "support/test_sounds.h"
#include "world/sound_bank.h"

namespace {

// Puts sample files into the test's folder and counts what a bank plays. The bank loads its files
// in its constructor, so writeSamples has to run before a bank is created.
class SoundBankTest : public HeadlessTest {
protected:
    // Writes a short tone under every slot's name but those skipped.
    void writeSamples(const std::string& skipped = "") {
        for (const char* file : soundSlotFiles) {
            if (skipped == file) continue;
            // A tenth of a second of mono tone: 4410 samples at 44100 Hz. A failed assert leaves
            // only this helper, not the test that called it.
            ASSERT_TRUE(writeFixtureOgg(pathIn(file), toneSamples(4410, 1, 44100, 440.0, 0.5), 1, 44100));
        }
    }

    // Earlier calls are cleared first, so the result counts only what this one play request
    // caused: 1 if a sound was started, 0 if the bank stayed silent.
    int playsAfter(SoundBank& bank, int sampleIndex) {
        headless::clearCalls();
        headless::recordCalls(true);
        bank.play(sampleIndex);
        headless::recordCalls(false);
        int plays = 0;
        for (const auto& call : headless::calls()) plays += call.op == "Play";
        return plays;
    }
};

}  // namespace

// The slot members are numbered one above the sample indices, so warn, the last, has index 31.
// Code that plays a sound must go through indexOf, as passing the member itself would play the
// next slot.
TEST_F(SoundBankTest, EverySlotGetsItsSampleIndexInOrder) {
    writeSamples();
    SoundBank bank;
    EXPECT_EQ(bank.count, 32);
    for (int member = SoundSlot::banana; member <= SoundSlot::warn; ++member) {
        EXPECT_EQ(bank.indexOf(member), member - 1);
        EXPECT_NE(bank.samples[member - 1], nullptr) << soundSlotFiles[member - 1];
    }
    EXPECT_STREQ(soundSlotFiles[SoundSlot::scorpionKilled - 1], "scorpion-killed.ogg");
    EXPECT_STREQ(soundSlotFiles[SoundSlot::grizzlyAbeille - 1], "grizzly_abeille.ogg");
}

TEST_F(SoundBankTest, LoadsEachFileOnceInSlotOrderWithOneVoiceAndFullVolume) {
    writeSamples("poc.ogg");
    headless::clearCalls();
    // Recording has to be on before the bank exists, because all loading happens while it is
    // constructed.
    headless::recordCalls(true);
    testing::internal::CaptureStdout();
    SoundBank bank;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no line, not even for the missing file
    headless::recordCalls(false);
    std::vector<std::string> loaded;
    for (const auto& call : headless::calls()) {
        if (call.op != "LoadFile") continue;
        EXPECT_EQ(call.args, (std::vector<double>{100, 0, 1})) << call.picture;
        loaded.push_back(call.picture);
    }
    // The full list is expected although poc.ogg was not written: a load is tried, and recorded,
    // for the missing file too.
    EXPECT_EQ(loaded, std::vector<std::string>(std::begin(soundSlotFiles), std::end(soundSlotFiles)));
}

TEST_F(SoundBankTest, TheVolumeIsSetToFullBeforeEveryPlay) {
    writeSamples();
    SoundBank bank;
    headless::clearCalls();
    headless::recordCalls(true);
    bank.play(bank.indexOf(SoundSlot::rail));
    bank.play(bank.indexOf(SoundSlot::rail));
    headless::recordCalls(false);
    std::vector<std::string> ops;
    for (const auto& call : headless::calls()) {
        ops.push_back(call.op);
        if (call.op == "ApplyVolume") {
            EXPECT_EQ(call.args, std::vector<double>{100});
        }
        EXPECT_EQ(call.picture, "rail.ogg");
    }
    // Comparing the whole list shows that the volume is set again for the second play and that no
    // other recorded call slips in between.
    EXPECT_EQ(ops, (std::vector<std::string>{"ApplyVolume", "Play", "ApplyVolume", "Play"}));
}

// The last slot holds null but still counts and keeps its index 31. Playing it makes no Play call,
// and splash still sounds under its own index.
TEST_F(SoundBankTest, AMissingFileStaysSilentWithoutMovingTheOthers) {
    writeSamples("warn.ogg");
    SoundBank bank;
    EXPECT_EQ(bank.count, 32);
    EXPECT_EQ(bank.samples[31], nullptr);
    EXPECT_EQ(bank.indexOf(SoundSlot::warn), 31);
    EXPECT_EQ(playsAfter(bank, bank.indexOf(SoundSlot::warn)), 0);
    EXPECT_EQ(playsAfter(bank, bank.indexOf(SoundSlot::splash)), 1);
}

// Valid indices are 0 to 31. The first value past each end is tried, and 63 as one further out.
TEST_F(SoundBankTest, PlaysOnlyIndicesItHandedOut) {
    writeSamples();
    SoundBank bank;
    EXPECT_EQ(playsAfter(bank, -1), 0);
    EXPECT_EQ(playsAfter(bank, 32), 0);
    EXPECT_EQ(playsAfter(bank, 63), 0);
    EXPECT_EQ(playsAfter(bank, 0), 1);
}

TEST_F(SoundBankTest, ASoundRestartsAndDifferentSoundsMix) {
    writeSamples();
    SoundBank bank;
    // Room for 256 frames of two channels.
    int16_t mix[2 * 256];
    bank.play(bank.indexOf(SoundSlot::jump1));
    bank.play(bank.indexOf(SoundSlot::jump1));
    headless::mixAudio(mix, 256);
    // Playing the same sound twice gives one voice, as the second play restarts the first. The
    // voices are counted after a mix, and 256 frames are far shorter than the 4410-sample tone, so
    // jump1 is still sounding when splash adds the second voice.
    EXPECT_EQ(headless::activeVoices(), 1);
    bank.play(bank.indexOf(SoundSlot::splash));
    headless::mixAudio(mix, 256);
    EXPECT_EQ(headless::activeVoices(), 2);
}

// Without writeSamples every load fails, yet the bank is built with all 32 slots, each null, and a
// play request simply does nothing.
TEST_F(SoundBankTest, NoFilesAtAllRunsSilent) {
    SoundBank bank;
    EXPECT_EQ(bank.count, 32);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(bank.samples[i], nullptr);
    EXPECT_EQ(playsAfter(bank, 5), 0);
}
