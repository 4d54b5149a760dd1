// Headless mode: the kit without a display or an audio device, driven by
// the tests.
#include "platform/headless.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/audio_mixer.h"
#include "platform/kit_state.h"
#include "platform/png_io.h"
#include "platform/save_writer.h"

namespace {

// Both keys count in the same way: presentHeadlessFrame() checks each one against its own state at
// the previous present.
constexpr int kScreenshotKeys[] = {SDL_SCANCODE_F12, SDL_SCANCODE_PRINTSCREEN};

void applyScriptedKeys(KitState& k) {
    HeadlessState& h = k.h;
    // Relies on the script being sorted by frame: scriptNext only moves forward and the loop stops
    // at the first event still to come. Because the test is <=, events whose frame has already
    // passed are caught up here too.
    while (h.scriptNext < h.script.size() && h.script[h.scriptNext].frame <= h.frames) {
        const headless::KeyEvent& e = h.script[h.scriptNext++];
        const int scancode = scancodeOfKitKey(e.key);
        if (scancode >= 0) {
            k.keys[scancode] = e.down;
        }
    }
}

}  // namespace

void presentHeadlessFrame() {
    KitState& k = kit();
    HeadlessState& h = k.h;
    if (k.renderer) {
        // SDL batches drawing commands, so without the flush the surface could still lack the last
        // draws of this frame.
        SDL_RenderFlush(k.renderer);
        const size_t count = static_cast<size_t>(kCanvasWidth) * kCanvasHeight;
        h.lastFrame.resize(count);
        const auto* rows = static_cast<const uint8_t*>(k.surface->pixels);
        for (int y = 0; y < kCanvasHeight; ++y) {
            // Copied row by row because the surface's pitch may be larger than the 4096 bytes of a
            // canvas row, while lastFrame has no padding.
            SDL_memcpy(&h.lastFrame[static_cast<size_t>(y) * kCanvasWidth],
                       rows + y * k.surface->pitch, kCanvasWidth * 4);
        }
        // The alpha is put right by lastFrame() when a caller asks for the picture, so a present
        // costs just the copy.
        h.lastFrameOpaque = false;
    }
    // Comes before the screenshot test and the copy to keysAtLastPresent, so a scripted F12 press
    // takes its screenshot in the same present.
    applyScriptedKeys(k);
    if (h.closePending) {
        h.closePending = false;
        k.quitRequested = true;
    }
    if (k.keys[SDL_SCANCODE_LSHIFT]) {
        for (int key : kScreenshotKeys) {
            // Only the change from up to down counts: F12 held over three presents writes one
            // file.
            if (k.keys[key] && !k.keysAtLastPresent[key]) {
                saveScreenshot();
            }
        }
    }
    k.keysAtLastPresent = k.keys;
    if (h.backgroundPending) {
        h.backgroundPending = false;
        h.backgroundMs += h.pendingBackgroundMs;
    }
    if (h.autoClock) {
        // A step of 12.5 ms does not fit whole milliseconds; alternating makes 25 ms for two
        // presents, so 80 presents add exactly 1000 ms.
        h.clockMs += h.nextStepLong ? 13u : 12u;
        h.nextStepLong = !h.nextStepLong;
    }
    // Counted last, so that the steps above still see the number of the frame that is ending, 0 at
    // the first present.
    ++h.frames;
}

namespace headless {

// SDL reads the driver hints when it starts video and audio, so they have no effect on a subsystem
// that is already running.
void enable() {
    kit().headless = true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

bool enabled() {
    return kit().headless;
}

void reset() {
    KitState& k = kit();
    k.h.autoClock = true;
    k.h.clockMs = 0;
    k.h.nextStepLong = false;
    k.h.backgroundPending = false;
    k.h.pendingBackgroundMs = 0;
    k.h.backgroundMs = 0;
    k.h.script.clear();
    k.h.scriptNext = 0;
    k.h.frames = 0;
    k.h.closePending = false;
    k.h.lastFrame.clear();
    k.h.lastFrameOpaque = true;
    k.h.recording = false;
    k.h.calls.clear();
    k.quitRequested = false;
    k.keys.fill(false);
    // Cleared together with keys, so a key pressed after the reset counts as newly pressed even if
    // it was held before.
    k.keysAtLastPresent.fill(false);
    k.screenshotCount = 0;
    k.viewX = k.viewY = 0.0f;
    k.viewZoom = 1.0f;
    stopMusic(nullptr);
    silenceAllVoices();
    resetSaveWriter();
}

void setProgramFolder(const std::string& folder) {
    std::string f = folder;
    // "a/b//" becomes "a/b", while a lone "/" stays, since it names the root.
    while (f.size() > 1 && f.back() == '/') {
        f.pop_back();
    }
    kit().folderOverride = f;
}

void setAutoClock(bool on) {
    kit().h.autoClock = on;
}

void setClock(uint32_t milliseconds) {
    kit().h.clockMs = milliseconds;
}

void advanceClock(uint32_t milliseconds) {
    kit().h.clockMs += milliseconds;  // unsigned: wraps like a tick count
}

void setWindowActive(bool active, uint32_t backgroundMilliseconds) {
    HeadlessState& h = kit().h;
    h.backgroundPending = !active;
    // A second call before the present replaces the amount; it does not add to it.
    h.pendingBackgroundMs = active ? 0 : backgroundMilliseconds;
}

uint64_t backgroundMilliseconds() {
    return kit().h.backgroundMs;
}

void scriptKeys(const std::vector<KeyEvent>& events) {
    HeadlessState& h = kit().h;
    h.script = events;
    // Stable, so events of the same frame keep their given order: a press and then a release, both
    // for frame 5, leave the key up.
    std::stable_sort(h.script.begin(), h.script.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    h.scriptNext = 0;
}

void setKey(int kitKeyCode, bool down) {
    const int scancode = scancodeOfKitKey(kitKeyCode);
    if (scancode >= 0) {
        kit().keys[scancode] = down;
    }
}

void setScancode(int sdlScancode, bool down) {
    if (sdlScancode >= 0 && sdlScancode < kScancodeCount) {
        kit().keys[sdlScancode] = down;
    }
}

uint64_t frameCount() {
    return kit().h.frames;
}

void requestClose() {
    kit().h.closePending = true;
}

// Gives a reference to the shared buffer, which the next present overwrites and reset() empties;
// copy it to compare two frames.
const std::vector<uint32_t>& lastFrame() {
    HeadlessState& h = kit().h;
    if (!h.lastFrameOpaque) {
        for (uint32_t& p : h.lastFrame) {
            p |= 0xff000000u;
        }
        h.lastFrameOpaque = true;
    }
    return h.lastFrame;
}

std::vector<uint32_t> canvas() {
    return readCanvas();
}

bool saveLastFrame(const std::string& path) {
    const std::vector<uint32_t>& frame = lastFrame();
    if (frame.empty()) {
        return false;
    }
    return savePng(path, frame.data(), kCanvasWidth, kCanvasHeight);
}

bool savePng(const std::string& path, const uint32_t* rgba, int width, int height) {
    std::string error;
    if (!writePng(path.c_str(), rgba, width, height, error)) {
        std::fprintf(stderr, "PELMOX: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

uint64_t pictureDecodes() {
    return kit().pictureDecodes;
}

void recordCalls(bool on) {
    kit().h.recording = on;
}

const std::vector<KitCall>& calls() {
    return kit().h.calls;
}

void clearCalls() {
    kit().h.calls.clear();
}

// A null buffer or a count of zero or less mixes nothing and leaves the buffer as it was.
void mixAudio(int16_t* out, int frames) {
    if (out && frames > 0) {
        mixInto(out, frames);
    }
}

int activeVoices() {
    return activeVoiceCount();
}

std::string currentMusic() {
    return musicPath();
}

}  // namespace headless
