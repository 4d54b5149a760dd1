#include "game/player.h"

Player::Player() {}
