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
// The file is only ever read forward: at its end it is opened afresh. Where
// it stops decoding (damaged data, a gap, nothing to play) the loop ends
// after what it has played, with one line on the standard error.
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
    bool openStream(std::string& error);
    // Closes the stream for good and says why, once; always false.
    bool end(const std::string& reason);

    struct Decoder;
    Decoder* decoder_;
    std::string path_;
    int16_t block_[4096];
    int blockFrames_ = 0;
    int blockPos_ = 0;
    int channels_ = 1;
    double step_ = 1.0;  // source frames per device frame
    bool primed_ = false;
    bool playedSinceOpen_ = false;  // some sound since the file was last opened
    bool ended_ = false;
    float prev_[2] = {0, 0};
    float cur_[2] = {0, 0};
    double phase_ = 0.0;
};

// What can be told of a clip's file without decoding it: it opens as Ogg
// Vorbis (its headers read) and, by its headers, it is neither empty nor
// longer than kLongestClipSeconds. False with the reason otherwise; the
// decode itself may still fail.
bool checkOggFile(const char* path, std::string& error);
