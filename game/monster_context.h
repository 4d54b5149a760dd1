// What every monster routine receives: the frame time, the level, the master
// collision profile, the player, the sounds and the monsters' definitions.
#pragma once
#include <cstdint>

class Actor;
struct LevelHolder;
struct CollisionProfile;
class Player;
class SoundBank;

constexpr int kMonsterDefCount = 30;

class MonsterContext {
public:
    float frameTime = 0.0f;
    LevelHolder* levelHolder = nullptr;  // not owned
    CollisionProfile* profile = nullptr; // not owned: the bank's master profile
    Player* player = nullptr;            // not owned; null until a level is built
    SoundBank* sounds = nullptr;         // not owned
    // Definition ids in 15 pairs (moving left, moving right), one pair per
    // monster kind in the order 11 to 20, 22, 21, 24, 25, 23.
    int32_t monsterDefs[kMonsterDefCount] = {0};

    // Stores the frame time and runs each monster's routine, in list order.
    void update(Actor* firstActor, float frameTime);

    // The four behaviours, by kind.
    void updateWalker(Actor* monster, int32_t leftDef, int32_t rightDef, float speed);
    void updateJumper(Actor* monster, int32_t leftDef, int32_t rightDef, float speed);
    void updateFlyer(Actor* monster);
    void updateCircler(Actor* monster);
    // The flyers' and the circler's contact with the player: damping first,
    // then the stomp cooldown, the hurt and the stomp.
    void checkContact(Actor* monster);
    // The contact test that all three variants share after any damping: the
    // stomp cooldown, then the hurt or the stomp. A stomp bounces the player
    // at playerBounce and the monster at monsterBounce when bounceMonster is
    // set; with beesHurt a bee's touch hurts even from above.
    void touchPlayer(Actor* monster, float playerBounce, bool bounceMonster,
                     float monsterBounce, bool beesHurt);

    // The one way a monster takes damage: the floating number, the health
    // bar, and at hp 0 the kill (hop, fall, death sound). True when this call
    // killed it; a dead monster takes nothing and gives false.
    bool damageMonster(Actor* monster, float damage);
};

// Nudges the velocity by 0.008 towards the targets; a target of 0 leaves its
// component alone, and a component already beyond its target stays.
void steerTowards(Actor* actor, float targetX, float targetY);

// Gives the monsters of a freshly built level their flags and start speed.
void initMonsters(Actor* firstActor);
