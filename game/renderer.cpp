// The frame renderer.
#include "game/game.h"
#include "platform/graphic.h"
#include "platform/window.h"

// Stand-in: will draw every screen; for now the background and the present.
void Game::render() {
    if (window != nullptr) window->SetViewTransform(0.0f, 0.0f, 0.0f, 1.0f, true);
    if (background != nullptr) background->DrawRegion(0, 0, 1024, 768, 0, 0, false, false);
    if (window != nullptr) window->PresentFrame(true, true);
}
