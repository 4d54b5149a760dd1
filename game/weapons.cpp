// The weapons: firing the weapon in hand and the loot of killed monsters.
#include "game/game.h"

// Stand-in: will fire the weapon in hand and set its cooldown; fires nothing.
void Game::fireWeapon() {}
