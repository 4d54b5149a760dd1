#include "game/player.h"

Player::Player() {}

// Stand-in: will read "Pelmox_config" from the program folder.
void Player::loadConfig() { lives = 4; }
