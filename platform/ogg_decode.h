// Ogg Vorbis files decoded with libvorbisfile into the device format: whole
// for sound clips, piece by piece and looping for the music.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Clips longer than this are refused.
constexpr int kLongestClipSeconds = 600;

// Decodes the whole file into interleaved 44.1 kHz stereo. On failure
// `error` says why.
bool decodeOggFile(const char* path, std::vector<int16_t>& stereo, std::string& error);

// A file played in a loop: the frame after its last is its first again.
class OggLoop {
public:
    OggLoop();
    ~OggLoop();
    OggLoop(const OggLoop&) = delete;
    OggLoop& operator=(const OggLoop&) = delete;

    bool open(const char* path, std::string& error);

    // Fills `frames` device frames; fewer only when the file cannot be read
    // any more (then the loop has ended).
    int read(int16_t* stereo, int frames);

private:
    bool nextSourceFrame(float& left, float& right);
    bool refill();

    struct Decoder;
    Decoder* decoder_;
    int16_t block_[4096];
    int blockFrames_ = 0;
    int blockPos_ = 0;
    int channels_ = 1;
    double step_ = 1.0;  // source frames per device frame
    bool primed_ = false;
    bool wrappedEmpty_ = false;  // went back to the start and read nothing since
    float prev_[2] = {0, 0};
    float cur_[2] = {0, 0};
    double phase_ = 0.0;
};
