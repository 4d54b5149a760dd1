// The pieces of the player's world interactions, one file each, that
// Game::updatePlayerWorld runs in its fixed order: the door tile under the
// standing player, the jar struck from below, the actors touched, and the
// platforms that carry the player.
#pragma once

class Game;
class Actor;

// Set once the dead player's weapon has been dropped and cleared when the
// dying begins, so that each death drops one pickup. Kept for the whole run;
// a level start clears it too, for a game quit while the player fell.
extern bool weaponDropLatch;

// The switch, exit or door under the standing player's centre. True when it
// took the player out of the level's play (exit, shop, warp room): the
// pass ends there.
bool useDoorUnderPlayer(Game& game, Actor& self);

// The jar whose cell the player's head struck in this frame's step, if the
// struck tile is one: what it holds flies out, it bumps, sounds, and breaks
// or becomes a plain jar.
void strikeJar(Game& game, Actor& self);

// The touch rules of coins, big coins, extra lives, keys, weapon pickups and
// springs, then the flight of a collected coin towards the coin counter.
void touchPickup(Game& game, Actor& self, Actor& other);

// The collected coin's flight has come to the screen's top-left corner, which
// lies inside the map when the view is scrolled: it is at the counter as
// much as one that reached the map's edge.
bool coinAtCounter(const Game& game, const Actor& coin);

// Moves a rotating platform one step and carries the player on it. carried
// tells whether a platform before it in this pass already carried the
// player, and becomes true when this one does.
void runRotatingPlatform(Game& game, Actor& self, Actor& platform, bool& carried);
// Turns a sliding platform at walls and carries the player on it.
void runSlidingPlatform(Game& game, Actor& self, Actor& platform, bool& carried);
