// Headless mode: the whole kit without a display or an audio device, for
// tests. A test turns it on in-process before it makes the window; the game
// itself never does (it reads no argument, and of the environment only the
// kit's two variables for developers, PELMOX_RENDERER and PELMOX_FRAME_LOG).
//
// In headless mode OpenWindow makes a 1024 x 768 software canvas with SDL's
// software renderer (the same drawing code as on screen), the clock is driven
// by the test, the keyboard follows a script, and no audio device is opened
// (the mixer can be pulled by hand).
//
// What a headless PresentFrame does, in this order: logs the call; keeps the
// canvas as the last frame; applies the scripted key events of the frame
// that it ends; turns a requested close into QuitRequested; writes a
// screenshot when left Shift is held and F12 or Print Screen went down since
// the previous present; counts the pending background time; steps the
// automatic clock; adds one to the frame count. It never waits. The canvas
// is not cleared by the present: SetViewTransform(..., true) clears it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Turns headless mode on (SDL's dummy video and audio drivers). Call before
// anything else of the kit; safe to call again.
void enable();
bool enabled();

// Resets the clock (0, automatic steps on, the next step 12 ms), the
// background time, the keyboard (no key held, no script), the close request
// and QuitRequested, the frame counter, the last frame, the kit-call log
// (emptied, recording off), the screenshot numbering (next file
// "screenshot1.tga") and the view transform, silences every clip and the
// music, and waits for the saves and puts the file settings back (saves
// waited for, not held, the disk working, failures forgotten), so that each
// test starts alike. Pictures stay loaded, the window stays open and the
// program folder stays as set.
void reset();

// The folder that PathInProgramFolder joins names to (trailing '/' dropped);
// "" goes back to the folder of the running executable, as in the game.
void setProgramFolder(const std::string& folder);

// --- Clock -----------------------------------------------------------------
// Automatic stepping: every PresentFrame advances the clock by 12 then 13 ms
// alternately (80 frames a second). On by default in headless mode.
void setAutoClock(bool on);
// The first present after reset() reads 12, the second 25, the third 37.
// Sets the clock's reading (also near the 32-bit wrap); ActiveMilliseconds
// returns it until the next step.
void setClock(uint32_t milliseconds);
// Adds to the reading, wrapping at 2^32.
void advanceClock(uint32_t milliseconds);
// While the window is inactive, PresentFrame would wait in the background;
// headless, the next present counts `milliseconds` of background time that
// the clock does not show, and the window is active again after it (as the
// real present returns only once the window is back). The clock still takes
// its automatic step at that present. setWindowActive(true) before the
// present cancels the wait.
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
// presents since reset(), from 0): the present that ends frame n (the
// (n + 1)th present) applies the events of frame n in their given order,
// so IsKeyDown shows them from then on (to the game's update of frame
// n + 1). Replaces any earlier script; events for frames already past apply
// at the next present.
void scriptKeys(const std::vector<KeyEvent>& events);
// Holds or releases a kit key at once (IsKeyDown answers it before any
// present).
void setKey(int kitKeyCode, bool down);
// Holds or releases any SDL scancode at once (F12, Print Screen, ...).
void setScancode(int sdlScancode, bool down);
// Number of presents since reset().
uint64_t frameCount();

// Asks the window to close, as the user would: QuitRequested answers true
// from the next present on.
void requestClose();

// --- Frames ----------------------------------------------------------------
// The last presented frame, 1024 x 768 RGBA (0xAABBGGRR in memory order
// R, G, B, A), row by row from the top; alpha is always 255, as on screen.
// Empty before the first present after reset().
const std::vector<uint32_t>& lastFrame();
// The canvas as it is now, before the present (alpha 255 too).
std::vector<uint32_t> canvas();
// Saves the last presented frame as a PNG. False on failure.
bool saveLastFrame(const std::string& path);
// Saves any RGBA buffer as a PNG (tests and tools use it).
bool savePng(const std::string& path, const uint32_t* rgba, int width, int height);

// Pictures decoded from their files since the process started (loads, and
// files read again for a new renderer); a load that reuses the pixels of a
// picture released in the same frame does not count.
uint64_t pictureDecodes();

// --- Kit-call log ------------------------------------------------------------
struct KitCall {
    std::string op;        // "DrawRegion", "DrawRegionTransformed", "FillBox",
                           // "SetSegmentWidth", "DrawSegment", "SetViewTransform",
                           // "PresentFrame", "PlayLooped", "Stop", "Play", ...
    std::string picture;   // file name of the picture or clip, "" when none
    std::vector<double> args;  // the arguments in order, bools as 0 or 1
};
// Recording is off until turned on; each call appends to the log as the
// game makes it, also calls that draw nothing (bad values, a picture that
// failed to load, no window). Logged, with their arguments in order:
// DrawRegion (8), DrawRegionTransformed (13), FillBox (8), SetSegmentWidth
// (1), DrawSegment (9) and LoadImageFile (highQuality, withAlpha) with the
// picture's file name ("" for a picture never loaded); Play (none),
// ApplyVolume (1) and LoadFile (volume, loop, voices) with the clip's file
// name; PlayLooped (none) with the music's file name; Stop (none);
// SetViewTransform (5), PresentFrame (2), OpenWindow (width, height, depth,
// windowed), SetFrameRateCap (1) and SetBackdropColour (4) with "".
// Destinations are logged as passed, before the 16-bit cut.
void recordCalls(bool on);
const std::vector<KitCall>& calls();
void clearCalls();

// --- Files -------------------------------------------------------------------
// Saves go to the kit's writer thread (KSaveWriter). Headless, each save is
// waited for by default, so that a test reads the file right after the game
// saved; with this on, saves run behind the caller as on screen
// (KSaveWriter::WaitForSaves waits for them).
void writeSavesInBackground(bool on);
// While held, the writer thread writes nothing: the texts handed to it wait
// (the newest for each file) and no save is waited for by the caller, as
// with a disk that takes its time. A wait for the saves (the program's end)
// waits for the release; the end of the process writes them anyway.
void holdFileWrites(bool held);
// Every write of a file's new content fails with this errno value (0: the
// disk works again), as on a full or failing disk and for the super-user
// too: the temporary file is made, the write fails, the temporary file is
// removed and the file is left as it was.
void failFileWrites(int errnoValue);

// --- Audio -----------------------------------------------------------------
// Mixes the next `frames` stereo frames (interleaved 16-bit, 44.1 kHz) of the
// sound clips and the music, as the audio device would.
void mixAudio(int16_t* out, int frames);
// Voices sounding now (one per clip by default).
int activeVoices();
// The path of the music playing now as given to PlayLooped, "" when none
// (also after a PlayLooped whose file could not be opened).
std::string currentMusic();

}  // namespace headless
