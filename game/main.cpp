// The program's entry: one game, its start-up, the frame loop until the
// window is closed, the wait for the last save and the release after it.
#include "game/game.h"
#include "game/progress_file.h"
#include "platform/graphic.h"
#include "platform/window.h"
#include "world/level.h"

int main() {
    Game* game = new Game();
    if (!game->init()) {
        ShutdownKit();
        return 1;
    }
    do {
        game->update();
        game->render();
    } while (!game->window->QuitRequested());
    finishSaving();

    delete game->background;
    game->background = nullptr;
    delete game->level;
    game->level = nullptr;
    delete game;
    return 0;
}
