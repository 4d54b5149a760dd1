// The machine's floor for a frame on screen: the kit's window opened as the
// game opens it, 80 frames a second, each frame only cleared and presented.
// scripts/measure-frames --floor runs it beside the game's own figures.
#include "platform/system.h"
#include "platform/window.h"

int main() {
    KSystem::InitProgramFolder("PELMOX");
    KWindow* window = MakeWindow(0, 1024, 768);
    if (window == nullptr || !window->OpenWindow(1024, 768, -1, false, "PELMOX")) {
        return 1;
    }
    window->SetFrameRateCap(80);
    window->SetBackdropColour(0, 0, 0, 0);
    while (!window->QuitRequested()) {
        window->SetViewTransform(0, 0, 0, 1, true);
        window->PresentFrame(true, true);
    }
    ShutdownKit();
    return 0;
}
