// The kit's mixer: the voices of the sound clips and the one music stream,
// summed into the SDL audio device (44.1 kHz stereo 16-bit). The audio
// callback and the game's thread meet under one lock. In headless mode, or
// when no device opens, nothing pulls the mixer and all runs silent; tests
// pull it by hand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class OggLoop;

// Opens the audio device once (not in headless mode). Silent on failure.
void ensureAudioDevice();

// Starts a voice of `owner` over `samples` (device format) from its start.
// An owner with all its `voices` sounding restarts the oldest one.
void playClip(const void* owner, const std::vector<int16_t>* samples, int volume, bool loop,
              int voices);
// Silences every voice of `owner` (before its samples change or go).
void stopClip(const void* owner);
int activeVoiceCount();
// Silences every voice.
void silenceAllVoices();

// Replaces the music with `loop` (may be null: no music), owned by the mixer
// from now on; `owner` is the player that started it.
void startMusic(const void* owner, OggLoop* loop, const std::string& path);
// Stops the music when `owner` started it (any music when owner is null).
void stopMusic(const void* owner);
std::string musicPath();

// Mixes the next `frames` frames into `out` (interleaved stereo).
void mixInto(int16_t* out, int frames);

// Closes the device and drops every voice and the music.
void shutdownAudio();
