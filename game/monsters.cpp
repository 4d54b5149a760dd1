// The monsters: walkers, jumpers, flyers and the circler, their contact
// with the player and the damage they take.
#include "game/monster_context.h"

// Stand-in: will give each monster of a new level its flags and start speed.
void initMonsters(Actor*) {}

// Stand-in: will run each monster's routine; for now it keeps the frame time.
void MonsterContext::update(Actor*, float dt) { frameTime = dt; }
