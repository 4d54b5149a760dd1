// The generated sound effects and music in the program folder: each file
// decodes with the kit's decoder at the expected rate, channels and length,
// with headroom; effects start at once and sit at about one loudness; music
// loops without a step at the loop point.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/headless.h"
#include "platform/sound.h"
#include "support/headless_test.h"
#include "tools/common/program_files.h"
#include "world/sound_bank.h"

namespace {

struct Expected {
    const char* file;
    int channels;
    double minSeconds;
    double maxSeconds;
};

// Effects are mono and short, 0.05 to 3 seconds but for the lengths below;
// music is stereo and loops for 30 to 90 seconds.
constexpr Expected kEffect{nullptr, 1, 0.05, 3.0};
constexpr Expected kMusic{nullptr, 2, 30.0, 90.0};

// The effects of other lengths. The gun's shot restarts up to nine times a
// second and the spring on every frame of contact, so both are very short.
const Expected kEffectLengths[] = {
    {"click.ogg", 1, 0.01, 3.0},     {"explosion.ogg", 1, 0.3, 3.0},    {"jump1.ogg", 1, 0.05, 1.0},
    {"lifeup.ogg", 1, 0.3, 3.0},     {"lost.ogg", 1, 0.5, 4.0},         {"menusound.ogg", 1, 0.01, 0.5},
    {"poc.ogg", 1, 0.02, 3.0},       {"rebon.ogg", 1, 0.05, 0.4},       {"rocket.ogg", 1, 0.06, 0.15},
    {"rocketexplode.ogg", 1, 0.1, 3.0},
};

// Every sound and music file of the program folder's list, effects first.
std::vector<Expected> expectedFiles() {
    std::vector<Expected> all;
    for (const char* file : kSoundFiles) {
        Expected e = kEffect;
        e.file = file;
        for (const Expected& length : kEffectLengths) {
            if (std::strcmp(length.file, file) == 0) e = length;
        }
        all.push_back(e);
    }
    for (const char* file : kMusicFiles) {
        Expected e = kMusic;
        e.file = file;
        all.push_back(e);
    }
    return all;
}

const std::vector<Expected> kSounds = expectedFiles();

constexpr int kRate = 44100;
const double kMinusOneDb = std::pow(10.0, -1.0 / 20.0);

void PrintTo(const Expected& e, std::ostream* os) { *os << e.file; }

bool isMusic(const Expected& e) { return e.channels == 2; }

// A whole file decoded with libvorbisfile, as the kit decodes it.
struct Decoded {
    bool opened = false;
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    int frames() const { return channels ? static_cast<int>(samples.size()) / channels : 0; }
    float at(int frame, int channel) const { return samples[static_cast<size_t>(frame) * channels + channel]; }
};

Decoded decode(const std::string& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    d.opened = true;
    vorbis_info* info = ov_info(&vf, -1);
    d.rate = static_cast<int>(info->rate);
    d.channels = info->channels;
    float** pcm = nullptr;
    int section = 0;
    long n;
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
    ov_clear(&vf);
    return d;
}

double peakOf(const Decoded& d, int fromFrame, int toFrame) {
    double peak = 0.0;
    for (int i = std::max(0, fromFrame); i < std::min(toFrame, d.frames()); ++i)
        for (int c = 0; c < d.channels; ++c) peak = std::max(peak, static_cast<double>(std::fabs(d.at(i, c))));
    return peak;
}

// RMS level in dBFS over windows of `window` frames (the whole sound when
// shorter): of the loudest window.
double loudestWindowDb(const Decoded& d, int window) {
    window = std::min(d.frames(), window);
    std::vector<double> prefix(d.frames() + 1, 0.0);
    for (int i = 0; i < d.frames(); ++i) {
        double s = 0.0;
        for (int c = 0; c < d.channels; ++c) s += d.at(i, c) * d.at(i, c);
        prefix[i + 1] = prefix[i] + s / d.channels;
    }
    double best = 0.0;
    for (int start = 0; start + window <= d.frames(); start += 220)
        best = std::max(best, (prefix[start + window] - prefix[start]) / window);
    return 10.0 * std::log10(std::max(best, 1e-12));
}

class SoundFileTest : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundFileTest, DecodesAtTheRateChannelsAndLengthWithHeadroom) {
    const Expected& e = GetParam();
    Decoded d = decode(e.file);
    ASSERT_TRUE(d.opened) << e.file << " is missing or is not Ogg Vorbis";
    EXPECT_EQ(d.rate, kRate);
    EXPECT_EQ(d.channels, e.channels);
    double seconds = static_cast<double>(d.frames()) / kRate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    double peak = peakOf(d, 0, d.frames());
    EXPECT_LE(peak, kMinusOneDb) << "peaks must stay under -1 dBFS";
    EXPECT_GE(peak, 0.1) << "next to silent";
}

TEST_P(SoundFileTest, EffectsSoundAtOnceAndMusicLoopsWithoutAStep) {
    const Expected& e = GetParam();
    Decoded d = decode(e.file);
    ASSERT_TRUE(d.opened) << e.file;
    ASSERT_GT(d.frames(), 2 * kRate / 100);
    if (!isMusic(e)) {
        // The game plays an effect at the moment of the event: it may not
        // open with silence.
        double peak = peakOf(d, 0, d.frames());
        EXPECT_GE(peakOf(d, 0, kRate / 100), 0.05 * peak) << "quiet for the first 10 ms";
        return;
    }
    // The player goes on from the last sample to the first: that step may
    // be no bigger than the steps the music itself makes just before and
    // after, give or take the encoder's own error at the two ends.
    const int n = d.frames();
    for (int c = 0; c < d.channels; ++c) {
        double neighbours = 0.0;
        for (int i = 1; i < 64; ++i) {
            neighbours = std::max(neighbours, static_cast<double>(std::fabs(d.at(i, c) - d.at(i - 1, c))));
            neighbours = std::max(neighbours, static_cast<double>(std::fabs(d.at(n - i, c) - d.at(n - i - 1, c))));
        }
        double seam = std::fabs(d.at(0, c) - d.at(n - 1, c));
        EXPECT_LE(seam, neighbours + 0.01) << "channel " << c << ": a step at the loop point";
    }
}

std::string caseName(const ::testing::TestParamInfo<Expected>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.size() - 4);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, SoundFileTest, ::testing::ValuesIn(kSounds), caseName);

TEST(SoundFiles, TheShotHitsHardAndStopsAndTheSpringHitsAtOnce) {
    // The shot restarts up to nine times a second and the spring every frame
    // (12.5 ms): their strength must be there from the first milliseconds.
    for (const char* file : {"rocket.ogg", "rebon.ogg"}) {
        Decoded d = decode(file);
        ASSERT_TRUE(d.opened) << file;
        double peak = peakOf(d, 0, d.frames());
        EXPECT_GE(peakOf(d, 0, kRate / 200), 0.5 * peak) << file << ": soft attack";
    }
    Decoded shot = decode("rocket.ogg");
    ASSERT_TRUE(shot.opened);
    EXPECT_LE(peakOf(shot, shot.frames() - kRate / 100, shot.frames()), 0.1 * peakOf(shot, 0, shot.frames()))
        << "the shot rings into its end";
}

TEST(SoundFiles, EffectsAreAboutEquallyLoudAndTheMusicSitsBelowThem) {
    std::vector<double> effects;
    std::vector<double> music;
    for (const Expected& e : kSounds) {
        Decoded d = decode(e.file);
        ASSERT_TRUE(d.opened) << e.file;
        if (isMusic(e)) music.push_back(loudestWindowDb(d, d.frames()));
        else effects.push_back(loudestWindowDb(d, kRate / 5));
    }
    std::vector<double> sorted = effects;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < effects.size(); ++i)
        EXPECT_NEAR(effects[i], median, 6.0) << kSounds[i].file;
    // The music as a whole plays well under an effect's loudest moment.
    for (size_t i = 0; i < music.size(); ++i)
        EXPECT_LT(music[i], median - 3.0) << kSounds[effects.size() + i].file << " is too close to the effects";
}

TEST(SoundFiles, EverySampleTheSoundBankLoadsIsGenerated) {
    for (const char* slotFile : soundSlotFiles) EXPECT_TRUE(decode(slotFile).opened) << slotFile;
}

TEST(SoundFiles, EveryLengthRuleNamesAnEffectOfTheList) {
    for (const Expected& length : kEffectLengths) {
        const bool listed = std::any_of(std::begin(kSoundFiles), std::end(kSoundFiles),
                                        [&](const char* file) { return std::strcmp(file, length.file) == 0; });
        EXPECT_TRUE(listed) << length.file;
    }
}

// The generated files through the kit itself, headless, with the mixer
// pulled by hand: the bank loads every sample and the music player streams
// every track.
class GeneratedSoundsInTheKit : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        headless::setProgramFolder(here);  // the tests run in the program folder
    }

    // Loudest sample of the next `frames` mixed frames, 0..1.
    static double mixedPeak(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        headless::mixAudio(out.data(), frames);
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak / 32768.0;
    }
};

TEST_F(GeneratedSoundsInTheKit, TheBankLoadsEverySampleAndEachOneSounds) {
    SoundBank bank;
    for (int member = SoundSlot::banana; member <= SoundSlot::warn; ++member) {
        const int index = bank.indexOf(member);
        ASSERT_NE(bank.samples[index], nullptr) << soundSlotFiles[member - 1];
        bank.play(index);
        EXPECT_GT(mixedPeak(kRate / 20), 0.05) << soundSlotFiles[member - 1] << " plays silent";
        mixedPeak(4 * kRate);  // let it finish before the next one
    }
}

TEST_F(GeneratedSoundsInTheKit, TheMusicPlayerStreamsEveryTrack) {
    KMusicPlayer player;
    for (const Expected& e : kSounds) {
        if (!isMusic(e)) continue;
        player.Stop();
        player.PlayLooped(e.file);
        EXPECT_EQ(headless::currentMusic(), e.file);
        EXPECT_GT(mixedPeak(kRate), 0.05) << e.file << " plays silent";
    }
    player.Stop();
}

}  // namespace
