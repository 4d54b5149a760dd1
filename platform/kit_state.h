// The kit's one state record, shared by its files: the window and renderer,
// the frame-rate cap, the clock, the keyboard, the program folder and the
// headless mode. Made once on the heap and never destroyed.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/active_clock.h"
#include "platform/frame_pacer.h"
#include "platform/headless.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
class KWindow;

constexpr int kCanvasWidth = 1024;
constexpr int kCanvasHeight = 768;
constexpr int kScancodeCount = 512;  // SDL_NUM_SCANCODES

struct HeadlessState {
    bool autoClock = true;
    uint32_t clockMs = 0;
    bool nextStepLong = false;  // the next automatic step is 13 ms
    bool backgroundPending = false;
    uint32_t pendingBackgroundMs = 0;
    uint64_t backgroundMs = 0;
    std::vector<headless::KeyEvent> script;  // sorted by frame
    size_t scriptNext = 0;
    uint64_t frames = 0;
    bool closePending = false;
    std::vector<uint32_t> lastFrame;
    bool lastFrameOpaque = true;  // alpha of lastFrame already set to 255
    bool recording = false;
    std::vector<headless::KitCall> calls;
};

struct KitState {
    bool headless = false;

    // Video. In headless mode the renderer draws straight into `surface`;
    // on screen it draws into the `canvas` texture that the present scales.
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;
    SDL_Surface* surface = nullptr;
    unsigned rendererGeneration = 0;  // bumped for every new renderer
    bool canvasWholeScale = true;
    KWindow* windowObject = nullptr;
    bool shutdownRegistered = false;

    float backdrop[4] = {0, 0, 0, 0};
    float viewX = 0, viewY = 0, viewZoom = 1;

    FramePacer pacer;
    bool quitRequested = false;
    bool focused = true;
    bool minimised = false;

    ActiveClock clock;

    std::array<bool, kScancodeCount> keys{};
    std::array<bool, kScancodeCount> keysAtLastPresent{};
    int screenshotCount = 0;

    std::string folderOverride;  // empty: the executable's folder
    std::string executableFolder;
    bool executableFolderKnown = false;

    HeadlessState h;
};

KitState& kit();

// True when pictures can be drawn (a window or headless canvas is open).
bool canvasOpen();

// The canvas as it is now, 1024 x 768 RGBA, alpha forced to 255. Empty
// when no canvas is open.
std::vector<uint32_t> readCanvas();

// The folder that PathInProgramFolder joins names to.
const std::string& programFolder();

// Registers ShutdownKit with atexit, once.
void registerShutdown();

// Window events of a present: close, focus, screenshots, keyboard state.
void handleWindowEvents();
// Blocks while the window is in the background; the clock leaves the time out.
void waitWhileInBackground();

// The SDL scancode of a kit key code, -1 for codes the kit does not know.
int scancodeOfKitKey(int kitKeyCode);

// The headless present: keeps the frame, applies the keyboard script and
// the close request, steps the clock.
void presentHeadlessFrame();

// Writes the canvas as "screenshot%d.tga" in the program folder.
void saveScreenshot();
