// The player's control: moves, jumps, ropes, swimming, hurt, and the posed
// figure drawn while firing, aiming up or crouching.
#include "game/player.h"

// Stand-in: will turn the input mask into the player's moves; for now it
// keeps the frame time.
void Player::update(float dt, uint32_t) { frameTime = dt; }

// Stand-in: will draw the damage texts and the posed figure; draws nothing.
void Player::drawArm(KGraphic*, int, int) {}
