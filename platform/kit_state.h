// The kit's one state record, shared by its files: the window and renderer,
// the frame-rate cap, the clock, the keyboard, the program folder and the
// headless mode. Made once on the heap and never destroyed.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/active_clock.h"
#include "platform/canvas_fit.h"
#include "platform/canvas_scale.h"
#include "platform/frame_pacer.h"
#include "platform/headless.h"
#include "platform/render_path.h"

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

    // Video. In headless mode and on the software path the renderer draws
    // straight into the canvas `surface`; on the accelerated path it draws
    // into the `canvas` texture. The present fits the canvas to the window.
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;
    SDL_Surface* surface = nullptr;
    RenderPath renderPath = RenderPath::Software;
    bool screenPending = false;  // a window without its renderer yet
    bool probing = false;        // the renderer probe runs
    std::string probeFailure;
    uint32_t textureFormat = 0;       // SDL format of the pictures' textures; 0: RGBA32
    unsigned rendererGeneration = 0;  // bumped for every new renderer
    KWindow* windowObject = nullptr;

    // The canvas's place in the window: fitted again when the window's
    // output size changes, when the bars are cleared once and the whole
    // window shown; the whole window is shown again after an exposure.
    SDL_Surface* windowSurface = nullptr;  // software path, as last seen
    int outputW = 0, outputH = 0;
    CanvasFit fit{0, 0, kCanvasWidth, kCanvasHeight, true};
    bool layoutStale = true;
    bool clearBars = false;
    bool showWhole = false;
    LinearScaler scaler;  // the software path's linear scaling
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

    uint64_t pictureDecodes = 0;  // PNG files decoded, for the tests

    HeadlessState h;
};

KitState& kit();

// True when pictures can be drawn (a window or headless canvas is open).
// The first call after a window opened on screen makes its renderer and
// canvas.
bool canvasOpen();

// A new renderer's start: textures made for the one before are given up,
// and the canvas is cleared to black.
void startCanvas();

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
