// The tile bumps: a struck jar's tile jumps up and settles back.
#include "game/game.h"

// Stand-in: will start a bump of the cell with its effect sprite.
void Game::startTileBump(int, int, int) {}

// Stand-in: will move the bumped tiles through the level's cell offsets.
void Game::updateTileBumps() {}
