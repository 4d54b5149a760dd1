// The kit's sound samples and streamed music, mixed into one SDL audio
// device (44.1 kHz stereo). Without an audio device everything runs silent.
#pragma once

class KSoundClip {
public:
    KSoundClip();
    ~KSoundClip();

    // Checks the Ogg Vorbis file and decodes it whole into memory on a
    // worker thread; the first Play waits for that decode if it has not
    // finished. Volume 0 to 100 is a linear gain. With one voice, playing
    // the clip while it still sounds restarts it. False when the file is
    // missing, is not Ogg Vorbis, or is by its headers empty or longer than
    // ten minutes; a file whose sound then turns out not to decode plays
    // nothing (and the kit says so on the standard error).
    bool LoadFile(const char* path, int volume, bool loop, int voices);

    // Sets the volume (0 to 100) of later plays.
    void ApplyVolume(int volume);

    // Starts the clip from its beginning.
    void Play();

private:
    struct Impl;
    Impl* impl_;
};

class KMusicPlayer {
public:
    KMusicPlayer();
    ~KMusicPlayer();

    // Stops the music.
    void Stop();

    // Plays the Ogg Vorbis file at path from its start, looping without a gap
    // until Stop or the next PlayLooped. The path is copied at once. A file
    // that cannot be opened plays nothing.
    void PlayLooped(const char* path);

private:
    struct Impl;
    Impl* impl_;
};
