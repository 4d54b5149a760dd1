// The rail weapon's beams: their flight, their hits and their drawing.
#include "game/game.h"

// Stand-in: will move, age and fire every live beam.
void Game::updateRails() {}

// Stand-in: will draw every live beam.
void Game::drawRails() {}
