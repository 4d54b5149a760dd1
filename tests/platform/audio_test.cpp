// Sound clips and music through the kit's mixer, pulled by hand in
// headless mode: one voice per clip, clips together, volume, conversion of
// other formats, music that loops without a gap, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/ogg_decode.h"
#include "platform/sound.h"
#include "support/headless_test.h"
#include "support/test_sounds.h"

namespace {

// Writes tones as Ogg files, decodes them for a reference, plays them through clips and music
// players, and compares what the mixer gives with that reference, in many tests sample for sample.
// Clips and music share one mixer, and the tests pull its frames by hand, so each pull goes on
// where the last one ended. A voice that is to be heard alone must therefore start after the
// earlier ones have run out. Further tests cover bad input, release, reset and the log of sound
// calls.
constexpr int kClipFrames = 4410;  // 0.1 s

// Samples are 16-bit stereo, left and right interleaved, so a frame is two samples: a clip of 4410
// frames gives a vector of 8820. Lengths passed to the helpers count frames, except for the start
// index of silent(), which counts samples.
class Audio : public HeadlessTest {
protected:
    // An Ogg Vorbis file of a tone in the test folder; its path.
    std::string toneFile(const std::string& name, int frames, double frequency, double amplitude,
                         int channels = 2, int rate = 44100) {
        const std::string path = pathIn(name);
        writeFixtureOgg(path, toneSamples(frames, channels, rate, frequency, amplitude), channels,
                        rate);
        return path;
    }

    // What the file decodes to in the device format.
    static std::vector<int16_t> decoded(const std::string& path) {
        std::vector<int16_t> stereo;
        std::string error;
        // A failed decode marks the test as failed but still returns the vector, perhaps short.
        // Tests that depend on the length assert it themselves.
        EXPECT_TRUE(decodeOggFile(path.c_str(), stereo, error)) << error;
        return stereo;
    }

    // The next `frames` frames of the mixer, pulled in uneven pieces as an
    // audio device might.
    static std::vector<int16_t> mix(int frames) {
        // The buffer starts with a value other than zero, so samples the mixer leaves unwritten
        // cannot pass for silence.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
        for (int done = 0; done < frames;) {
            // The last piece is whatever remains: 4410 frames are pulled as five pieces of 777 and
            // one of 525.
            const int n = std::min(777, frames - done);
            headless::mixAudio(out.data() + done * 2, n);
            done += n;
        }
        return out;
    }

    static std::unique_ptr<KSoundClip> clip(const std::string& path) {
        std::unique_ptr<KSoundClip> c(new KSoundClip);
        // A failed load is reported here, yet the caller still gets a clip object and never a null
        // pointer.
        EXPECT_TRUE(c->LoadFile(path.c_str(), 100, false, 1)) << path;
        return c;
    }

    static bool silent(const std::vector<int16_t>& samples, size_t from = 0) {
        // With a start at or past the end there is nothing to look at and the answer is true, so
        // the caller has to pull more frames than the sound is long for the check to mean
        // something.
        for (size_t i = from; i < samples.size(); ++i) {
            if (samples[i] != 0) return false;
        }
        return true;
    }

    // `frames` frames of `stereo` from `fromFrame` on, its end followed by
    // its start.
    static std::vector<int16_t> looped(const std::vector<int16_t>& stereo, size_t fromFrame,
                                       size_t frames) {
        std::vector<int16_t> out;
        const size_t total = stereo.size() / 2;
        for (size_t i = 0; i < frames; ++i) {
            // The remainder brings the index back to the start: with 3001 frames, frame 3000 is
            // followed by frame 0. The sound must hold at least one frame, or this divides by
            // zero.
            const size_t f = (fromFrame + i) % total;
            out.push_back(stereo[f * 2]);
            out.push_back(stereo[f * 2 + 1]);
        }
        return out;
    }
};

TEST_F(Audio, FilesThatCannotBeDecodedGiveFalseAndStaySilent) {
    const std::string text = pathIn("text.ogg");
    FILE* f = std::fopen(text.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    // The first four bytes are the mark that opens an Ogg page, so a test of that mark alone would
    // accept this file.
    std::fputs("OggS but not really", f);
    std::fclose(f);
    const std::string empty = pathIn("empty.ogg");
    std::fclose(std::fopen(empty.c_str(), "wb"));
    for (const std::string& path : {pathIn("missing.ogg"), text, empty, std::string()}) {
        KSoundClip c;
        EXPECT_FALSE(c.LoadFile(path.c_str(), 100, false, 1)) << path;
        // Volume and play are called on the clip whose load has just failed: both must be harmless
        // and start no voice.
        c.ApplyVolume(100);
        c.Play();
        EXPECT_EQ(0, headless::activeVoices()) << path;
        EXPECT_TRUE(silent(mix(1000))) << path;
    }
    KSoundClip never;
    EXPECT_FALSE(never.LoadFile(nullptr, 100, false, 1));
}

TEST_F(Audio, AClipPlaysFromItsStartToItsEnd) {
    const std::string path = toneFile("jump1.ogg", kClipFrames, 440, 0.3);
    const auto ref = decoded(path);
    // Stops the test on a wrong length, because the comparison below takes exactly this many
    // samples from the mixed output.
    ASSERT_EQ(size_t(kClipFrames) * 2, ref.size());
    auto c = clip(path);
    // Loading alone must not start a voice; only Play does.
    EXPECT_EQ(0, headless::activeVoices());
    c->Play();
    EXPECT_EQ(1, headless::activeVoices());
    // The 500 extra frames show what follows the end of the clip: 1000 samples that must be zero.
    const auto out = mix(kClipFrames + 500);
    EXPECT_EQ(ref, std::vector<int16_t>(out.begin(), out.begin() + ref.size()));
    EXPECT_TRUE(silent(out, ref.size()));
    EXPECT_EQ(0, headless::activeVoices());
}

// The clips decode side by side while the loading goes on; each plays its
// own file, also one loaded again with another file or let go before its
// decode was done.
TEST_F(Audio, ClipsDecodedSideBySidePlayTheirOwnFiles) {
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i) {
        // Length and pitch both differ from file to file, from 4410 frames at 220 Hz to 11410
        // frames at 990 Hz, so a clip that plays another's file cannot match its reference.
        paths.push_back(toneFile("clip" + std::to_string(i) + ".ogg", kClipFrames + 1000 * i,
                                 220.0 + 110 * i, 0.2));
    }
    std::vector<std::unique_ptr<KSoundClip>> clips;
    for (const std::string& path : paths) {
        clips.push_back(clip(path));
    }
    clips[2].reset();  // let go while it may still be decoding
    // The clip is loaded a second time with file 6, perhaps while file 3 is still decoding. The
    // later load must win, whichever decode ends first.
    ASSERT_TRUE(clips[3]->LoadFile(paths[6].c_str(), 100, false, 1));
    // Index 2 is left out because its pointer is null after the reset above.
    for (int i : {0, 1, 3, 4, 5, 6, 7}) {
        const auto ref = decoded(paths[i == 3 ? 6 : i]);
        clips[static_cast<size_t>(i)]->Play();
        // Pulling 100 frames past the end lets this voice finish before the next clip starts;
        // otherwise the two would be summed and the next comparison would fail.
        const auto out = mix(static_cast<int>(ref.size() / 2) + 100);
        EXPECT_EQ(ref, std::vector<int16_t>(out.begin(), out.begin() + ref.size())) << "clip " << i;
        EXPECT_TRUE(silent(out, ref.size())) << "clip " << i;
    }
}

TEST_F(Audio, PlayingAClipAgainRestartsItsOneVoice) {
    const std::string path = toneFile("jump1.ogg", kClipFrames, 440, 0.3);
    const auto ref = decoded(path);
    auto c = clip(path);
    c->Play();
    // Takes the voice 1000 frames into the clip, so that a restart differs from simply playing on.
    mix(1000);
    c->Play();
    EXPECT_EQ(1, headless::activeVoices());
    const auto out = mix(kClipFrames);
    EXPECT_EQ(ref, out);  // from the start again, not layered over the rest
}

TEST_F(Audio, DifferentClipsSoundTogether) {
    const std::string pathA = toneFile("jump1.ogg", kClipFrames, 440, 0.3);
    const std::string pathB = toneFile("splash.ogg", kClipFrames / 2, 660, 0.25);
    const auto refA = decoded(pathA), refB = decoded(pathB);
    auto a = clip(pathA), b = clip(pathB);
    a->Play();
    b->Play();
    EXPECT_EQ(2, headless::activeVoices());
    const auto out = mix(kClipFrames);
    for (size_t i = 0; i < out.size(); ++i) {
        // The second clip has half the frames, so from sample 4410 on only the first is heard. The
        // amplitudes add up to 0.55 of full scale, which leaves the plain sum without clamping.
        const int expected = refA[i] + (i < refB.size() ? refB[i] : 0);
        ASSERT_EQ(expected, out[i]) << "sample " << i;
    }
    // Exactly the longer clip's length was pulled, so a voice must be released with its last frame
    // and not at a later pull.
    EXPECT_EQ(0, headless::activeVoices());
}

TEST_F(Audio, VolumeIsALinearGainForLaterPlays) {
    const std::string path = toneFile("coin.ogg", kClipFrames, 440, 0.5);
    const auto ref = decoded(path);
    auto c = clip(path);
    // The last two values lie outside the range from 0 to 100 and must act as its ends: 150 plays
    // like 100, and -5 like 0.
    for (int volume : {100, 50, 25, 0, 150, -5}) {
        c->ApplyVolume(volume);
        c->Play();
        const auto out = mix(kClipFrames);
        const double gain = volume < 0 ? 0.0 : (volume > 100 ? 1.0 : volume / 100.0);
        for (size_t i = 0; i < out.size(); ++i) {
            // One step of tolerance leaves the rounding open: a sample of 101 at volume 50 is
            // 50.5, and both 50 and 51 pass.
            ASSERT_NEAR(ref[i] * gain, out[i], 1.0) << "volume " << volume << ", sample " << i;
        }
    }
}

TEST_F(Audio, LoudClipsTogetherSaturateInsteadOfWrapping) {
    // Both files hold the same tone, so their peaks coincide and add up to about 1.8 of full
    // scale. Two samples of 29490 make 58980, which must come out as 32767; wrapped to 16 bits it
    // would be -6556.
    const std::string pathA = toneFile("a.ogg", kClipFrames, 300, 0.9);
    const std::string pathB = toneFile("b.ogg", kClipFrames, 300, 0.9);
    const auto refA = decoded(pathA), refB = decoded(pathB);
    auto a = clip(pathA), b = clip(pathB);
    a->Play();
    b->Play();
    const auto out = mix(kClipFrames);
    int saturated = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const int sum = refA[i] + refB[i];
        const int expected = sum > 32767 ? 32767 : (sum < -32768 ? -32768 : sum);
        ASSERT_EQ(expected, out[i]) << "sample " << i;
        saturated += sum != expected;
    }
    // Makes sure the limit was really reached; with quieter tones the loop above would pass
    // without testing it.
    EXPECT_GT(saturated, 100);
}

TEST_F(Audio, OtherRatesAndChannelCountsAreConvertedAtLoad) {
    const std::string path = toneFile("mono.ogg", 2205, 220, 0.4, 1, 22050);
    const auto stereo = decoded(path);
    // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at 44.1 kHz. Two frames either way
    // are allowed for the ends of the conversion.
    EXPECT_NEAR(4410.0, stereo.size() / 2.0, 2.0);  // twice the frames at 44.1 kHz
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        // A mono source must give the same value on left and right.
        ASSERT_EQ(stereo[i], stereo[i + 1]) << "frame " << i / 2;
    }
    auto c = clip(path);
    c->Play();
    const auto out = mix(static_cast<int>(stereo.size() / 2));
    EXPECT_EQ(stereo, out);
}

TEST_F(Audio, MusicLoopsWithoutAGap) {
    const int frames = 3001;
    const std::string path = toneFile("world1.ogg", frames, 441, 0.4);
    const auto ref = decoded(path);
    ASSERT_EQ(size_t(frames) * 2, ref.size());
    KMusicPlayer music;
    music.PlayLooped(path.c_str());
    EXPECT_EQ(path, headless::currentMusic());
    // Two and a half rounds are 7502 frames, with seams at frames 3001 and 6002. Neither is a
    // multiple of 777, so both fall inside a pulled piece. A frame lost or added at a seam would
    // shift all that follows it.
    const auto out = mix(frames * 5 / 2);
    const auto expected = looped(ref, 0, frames * 5 / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(expected[i], out[i]) << "frame " << i / 2 << " (loop " << i / 2 / frames << ")";
    }
}

TEST_F(Audio, MusicResampledFromOtherRatesLoopsToo) {
    const std::string path = toneFile("world2.ogg", 1500, 200, 0.4, 1, 22050);
    KMusicPlayer music;
    music.PlayLooped(path.c_str());
    // 1500 frames at half the device rate become about 3000, so this covers about three rounds and
    // two seams.
    const auto out = mix(3000 * 3);
    // No stretch of silence anywhere, the seams included.
    int quietRun = 0, longestQuietRun = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        // Near its zero crossings this tone changes by roughly 370 a frame, so it stays below 200
        // for only a frame or two at a time. A run of ten means a gap. Looking at the left channel
        // is enough, as the right is checked to be equal.
        quietRun = std::abs(out[i]) < 200 ? quietRun + 1 : 0;
        longestQuietRun = std::max(longestQuietRun, quietRun);
        ASSERT_EQ(out[i], out[i + 1]);
    }
    EXPECT_LT(longestQuietRun, 10);
}

TEST_F(Audio, MusicAndClipsMixTogether) {
    const std::string clipPath = toneFile("fruit.ogg", kClipFrames, 880, 0.2);
    // At 6000 frames the music outlasts the clip's 4410, so no seam falls into the comparison, and
    // the amplitudes sum to 0.5, below the clamping limit.
    const std::string musicPath = toneFile("menu.ogg", 6000, 220, 0.3);
    const auto refClip = decoded(clipPath), refMusic = decoded(musicPath);
    auto c = clip(clipPath);
    KMusicPlayer music;
    music.PlayLooped(musicPath.c_str());
    c->Play();
    const auto out = mix(kClipFrames);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(refClip[i] + refMusic[i], out[i]) << "sample " << i;
    }
}

TEST_F(Audio, StopAndFailedPlaysLeaveSilence) {
    const std::string path = toneFile("menu.ogg", 3000, 220, 0.3);
    KMusicPlayer music;
    char caller[256];
    std::snprintf(caller, sizeof caller, "%s", path.c_str());
    music.PlayLooped(caller);
    std::memset(caller, 'x', sizeof caller - 1);  // the caller's buffer changes at once
    // The name is still the original one, so the player does not depend on the caller's buffer
    // after the call returns.
    EXPECT_EQ(path, headless::currentMusic());
    EXPECT_FALSE(silent(mix(500)));

    music.Stop();
    EXPECT_EQ("", headless::currentMusic());
    EXPECT_TRUE(silent(mix(500)));
    music.Stop();  // twice is fine

    music.PlayLooped(path.c_str());
    music.PlayLooped(pathIn("missing.ogg").c_str());  // replaces it with nothing
    EXPECT_EQ("", headless::currentMusic());
    EXPECT_TRUE(silent(mix(500)));
    music.PlayLooped(nullptr);
    EXPECT_TRUE(silent(mix(500)));
}

TEST_F(Audio, ReleasedClipsAndPlayersGoSilent) {
    const std::string path = toneFile("lost.ogg", kClipFrames, 440, 0.3);
    KSoundClip* c = new KSoundClip;
    ASSERT_TRUE(c->LoadFile(path.c_str(), 100, false, 1));
    c->Play();
    // Only 100 of 4410 frames are played, so the voice is still sounding when its clip is deleted.
    // Deletion must end the voice, or the mixer would go on reading samples that are gone.
    mix(100);
    delete c;
    EXPECT_EQ(0, headless::activeVoices());
    KMusicPlayer* music = new KMusicPlayer;
    music->PlayLooped(path.c_str());
    delete music;
    EXPECT_EQ("", headless::currentMusic());
    EXPECT_TRUE(silent(mix(kClipFrames)));
}

TEST_F(Audio, ResetSilencesEverything) {
    const std::string path = toneFile("lost.ogg", kClipFrames, 440, 0.3);
    auto c = clip(path);
    KMusicPlayer music;
    c->Play();
    music.PlayLooped(path.c_str());
    // The clip and the player are still alive here and are destroyed only after the reset, so
    // their destructors must also work once the mixer has been emptied.
    headless::reset();
    EXPECT_EQ(0, headless::activeVoices());
    EXPECT_EQ("", headless::currentMusic());
    EXPECT_TRUE(silent(mix(1000)));
}

TEST_F(Audio, SoundCallsAreLogged) {
    const std::string path = toneFile("clef.ogg", 1000, 440, 0.3);
    // Recording starts after the fixture file is written and stops before the objects are
    // destroyed, so the log holds just the five calls made in between.
    headless::recordCalls(true);
    KSoundClip c;
    c.LoadFile(path.c_str(), 100, false, 1);
    c.ApplyVolume(100);
    c.Play();
    KMusicPlayer music;
    music.Stop();
    music.PlayLooped(path.c_str());
    headless::recordCalls(false);
    const auto& calls = headless::calls();
    ASSERT_EQ(5u, calls.size());
    EXPECT_EQ("LoadFile", calls[0].op);
    // The log keeps the file name without its folder.
    EXPECT_EQ("clef.ogg", calls[0].picture);
    // Arguments are logged as numbers, in call order after the path: the volume, false as 0, and
    // the final 1.
    EXPECT_EQ((std::vector<double>{100, 0, 1}), calls[0].args);
    EXPECT_EQ("ApplyVolume", calls[1].op);
    EXPECT_EQ((std::vector<double>{100}), calls[1].args);
    EXPECT_EQ("Play", calls[2].op);
    EXPECT_EQ("clef.ogg", calls[2].picture);
    EXPECT_EQ("Stop", calls[3].op);
    EXPECT_EQ("PlayLooped", calls[4].op);
    EXPECT_EQ("clef.ogg", calls[4].picture);
}

// Lines of the standard error that hold `text`.
int linesWith(const std::string& log, const std::string& text) {
    int n = 0;
    // Counts occurrences, so a line that held the text twice would count as two. The texts
    // searched for here begin a message and contain the file's path.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

TEST_F(Audio, DamagedMusicEndsWhereItStopsDecodingAndSaysSoOnce) {
    // A file cut and patched together from pieces of others: read forward
    // it holds no sound; sought back to its start, the system's Ogg library
    // reads out of bounds (the sanitizers stop the test there).
    const std::string path = std::string(PELMOX_TEST_DATA) + "/damaged-music.ogg";
    KMusicPlayer music;
    testing::internal::CaptureStderr();
    music.PlayLooped(path.c_str());
    // Three seconds take 171 pulls, yet the message may appear only once. The capture spans both
    // the start and the mixing, so it counts whichever of them reports the damage.
    const auto out = mix(44100 * 3);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ("", headless::currentMusic());
    EXPECT_EQ(1, linesWith(log, "PELMOX: music " + path)) << log;
    EXPECT_TRUE(silent(mix(1000)));
}

TEST_F(Audio, MusicDamagedOnTheWayPlaysItsStartOnceThenStops) {
    const int frames = 44100 * 4;
    const std::string path = toneFile("world4.ogg", frames, 330, 0.4);
    const auto ref = decoded(path);
    // A byte of a page three quarters into the file is changed: that page
    // no longer passes its check.
    std::vector<char> bytes;
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, f);
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<char>(c));
        std::fclose(f);
    }
    ASSERT_GT(bytes.size(), 12000u);
    // XOR with a value other than zero is sure to change the byte. In a file of 20000 bytes it
    // would be the one at index 15000.
    bytes[bytes.size() * 3 / 4] ^= 0x55;
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    KMusicPlayer music;
    testing::internal::CaptureStderr();
    music.PlayLooped(path.c_str());
    // Twice the file's length is pulled, so music that wrongly began again after the damage would
    // be heard.
    const auto out = mix(frames * 2);
    const std::string log = testing::internal::GetCapturedStderr();
    // Counts the leading samples that equal the undamaged decode; the first difference marks where
    // the damage takes effect.
    size_t same = 0;
    while (same < ref.size() && out[same] == ref[same]) ++same;
    EXPECT_GT(same, ref.size() / 4) << "the start plays as it decodes";
    EXPECT_LT(same, ref.size()) << "the damaged page is not played";
    // Up to 4096 frames after the first difference may still hold sound; from there to the end of
    // the output there must be none.
    EXPECT_TRUE(silent(out, same + 2 * 4096)) << "after the damage, the music has stopped";
    EXPECT_EQ("", headless::currentMusic());
    EXPECT_EQ(1, linesWith(log, "PELMOX: music " + path)) << log;
}

TEST_F(Audio, ADamagedFileAsAClipFailsWithALineAndStaysSilent) {
    const std::string path = std::string(PELMOX_TEST_DATA) + "/damaged-music.ogg";
    KSoundClip c;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(c.LoadFile(path.c_str(), 100, false, 1));
    // The capture ends before Play, so the message has to come from the load itself, by the time
    // it returns false.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, linesWith(log, "PELMOX: cannot load sound " + path)) << log;
    c.Play();
    EXPECT_EQ(0, headless::activeVoices());
    EXPECT_TRUE(silent(mix(1000)));
}

}  // namespace
