// The title, level map and help screens.
#include "game/game.h"

// Stand-in: will build the title's backdrop, load its overlay and play the
// menu music.
void Game::showTitle() { state = ScreenState::Title; }
