// Headless mode: the whole kit without a display or an audio device, for
// tests. A test turns it on in-process before it makes the window; the game
// itself never does (it reads no environment variable or argument).
//
// In headless mode OpenWindow makes a 1024 x 768 software canvas with SDL's
// software renderer (the same drawing code as on screen), the clock is driven
// by the test, the keyboard follows a script, and no audio device is opened
// (the mixer can be pulled by hand).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Turns headless mode on (SDL's dummy video and audio drivers). Call before
// anything else of the kit; safe to call again.
void enable();
bool enabled();

// Resets the clock, keyboard script, close request, frame counter and the
// kit-call log, so that each test starts alike. Pictures stay loaded.
void reset();

// The folder that PathInProgramFolder joins names to (by default the folder
// of the running executable, as in the game).
void setProgramFolder(const std::string& folder);

// --- Clock -----------------------------------------------------------------
// Automatic stepping: every PresentFrame advances the clock by 12 then 13 ms
// alternately (80 frames a second). On by default in headless mode.
void setAutoClock(bool on);
// Sets the clock's reading (also near the 32-bit wrap).
void setClock(uint32_t milliseconds);
void advanceClock(uint32_t milliseconds);
// While the window is inactive, PresentFrame would wait in the background;
// headless, it counts `milliseconds` of background time that the clock does
// not show, then carries on.
void setWindowActive(bool active, uint32_t backgroundMilliseconds = 0);
// Background time counted since reset() (the clock leaves it out).
uint64_t backgroundMilliseconds();

// --- Keyboard --------------------------------------------------------------
struct KeyEvent {
    uint64_t frame;  // applied at the present that ends this frame number
    int key;         // a kit key code (KitKey)
    bool down;
};
// Key events applied at each present, by frame number (frames count the
// presents since reset(), from 0).
void scriptKeys(const std::vector<KeyEvent>& events);
// Holds or releases a kit key at once.
void setKey(int kitKeyCode, bool down);
// Holds or releases any SDL scancode at once (F12, Print Screen, ...).
void setScancode(int sdlScancode, bool down);
// Number of presents since reset().
uint64_t frameCount();

// Asks the window to close, as the user would.
void requestClose();

// --- Frames ----------------------------------------------------------------
// The last presented frame, 1024 x 768 RGBA (0xAABBGGRR in memory order
// R, G, B, A). Empty before the first present.
const std::vector<uint32_t>& lastFrame();
// The canvas as it is now, before the present.
std::vector<uint32_t> canvas();
// Saves the last presented frame as a PNG. False on failure.
bool saveLastFrame(const std::string& path);
// Saves any RGBA buffer as a PNG (tests and tools use it).
bool savePng(const std::string& path, const uint32_t* rgba, int width, int height);

// --- Kit-call log ------------------------------------------------------------
struct KitCall {
    std::string op;        // "DrawRegion", "DrawRegionTransformed", "FillBox",
                           // "SetSegmentWidth", "DrawSegment", "SetViewTransform",
                           // "PresentFrame", "PlayLooped", "Stop", "Play", ...
    std::string picture;   // file name of the picture or clip, "" when none
    std::vector<double> args;  // the arguments in order, bools as 0 or 1
};
// Recording is off until turned on; each call appends to the log.
void recordCalls(bool on);
const std::vector<KitCall>& calls();
void clearCalls();

// --- Audio -----------------------------------------------------------------
// Mixes the next `frames` stereo frames (interleaved 16-bit, 44.1 kHz) of the
// sound clips and the music, as the audio device would.
void mixAudio(int16_t* out, int frames);
// Clips sounding now.
int activeVoices();
// The path of the music playing now, "" when none.
std::string currentMusic();

}  // namespace headless
