// Shots and explosions: their flight, hits on tiles and monsters, blasts.
#include "game/game.h"

// Stand-in: will move the shots and explosions and apply their hits.
void Game::updateShots() {}
