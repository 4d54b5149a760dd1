// The monsters: the pass that runs each one's routine by kind, the start
// speeds of a new level, the steering nudge, the contact with the player and
// the damage they take. The walkers and jumpers live in monster_walkers.cpp,
// the bees and the ghost in monster_flyers.cpp.
#include <cstdio>

#include "game/monster_context.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/numeric.h"
#include "world/random.h"
#include "world/sound_bank.h"
#include "world/sprite_kind.h"

namespace {

constexpr float kSteerStep = 0.008f;
constexpr float kStompCooldown = 1000.0f;
constexpr float kBarTime = 3000.0f;
constexpr float kDeathHop = -2.0f / 3.0f;

// The pair of definitions and the speed of each kind that moves on the
// ground. Of the walkers, the four scorpions share the first scorpion's
// pair and the three big walkers the first big walker's.
struct GroundRule {
    int32_t kind;
    int pair;  // the pair's first slot in monsterDefs
    float speed;
};
constexpr GroundRule kWalkers[] = {
    {SpriteKind::Caterpillar, 0, 0.04f}, {SpriteKind::Scorpion1, 2, 0.12f},
    {SpriteKind::Scorpion2, 2, 0.14f},   {SpriteKind::Scorpion3, 2, 0.16f},
    {SpriteKind::Scorpion4, 2, 0.12f},   {SpriteKind::BigWalker1, 10, 0.06f},
    {SpriteKind::BigWalker2, 10, 0.08f},
    // One step below the float nearest 0.1.
    {SpriteKind::BigWalker3, 10, 0.099999994f},
};
// Both pigs use the first pig's pair.
constexpr GroundRule kJumpers[] = {
    {SpriteKind::Pig1, 24, 0.02f},
    {SpriteKind::Pig2, 24, 0.06f},
};

template <size_t N>
const GroundRule* ruleOf(const GroundRule (&rules)[N], int32_t kind) {
    for (const GroundRule& rule : rules) {
        if (rule.kind == kind) return &rule;
    }
    return nullptr;
}

bool movesOnTheGround(int32_t kind) {
    return (kind >= SpriteKind::Caterpillar && kind <= SpriteKind::BigWalker3) ||
           kind == SpriteKind::Pig1 || kind == SpriteKind::Pig2;
}

bool fliesFree(int32_t kind) { return kind >= SpriteKind::BeeSwayX && kind <= SpriteKind::Ghost; }

bool isBee(int32_t kind) { return kind >= SpriteKind::BeeSwayX && kind <= SpriteKind::BeeCircle; }

// The sound slot of a kind's death cry; 0 for none.
int32_t deathSoundOf(int32_t kind) {
    switch (kind) {
    case SpriteKind::Caterpillar:
        return SoundSlot::grizzlyChenille;
    case SpriteKind::Scorpion1:
    case SpriteKind::Scorpion2:
    case SpriteKind::Scorpion3:
    case SpriteKind::Scorpion4:
    case SpriteKind::BigWalker1:
    case SpriteKind::BigWalker2:
    case SpriteKind::BigWalker3:
        return SoundSlot::scorpionKilled;
    case SpriteKind::BeeSwayX:
    case SpriteKind::BeeSwayY:
    case SpriteKind::BeeChaser:
    case SpriteKind::BeeCircle:
        return SoundSlot::grizzlyAbeille;
    case SpriteKind::Ghost:
        return SoundSlot::grizzlyFantome;
    case SpriteKind::Pig1:
    case SpriteKind::Pig2:
        return SoundSlot::grizzlyCochon;
    default:
        return 0;
    }
}

}  // namespace

void initMonsters(Actor* firstActor) {
    for (Actor* actor = firstActor; actor != nullptr; actor = actor->next) {
        if (movesOnTheGround(actor->kind)) {
            actor->physics = true;
            actor->gravity = true;
            // -0.5 to 0.49 in steps of 0.01.
            actor->velocity->x = static_cast<float>(gameRand() % 100 - 50) / 100.0f;
        } else if (fliesFree(actor->kind)) {
            actor->physics = false;
            actor->gravity = false;
        }
    }
}

void MonsterContext::update(Actor* firstActor, float dt) {
    frameTime = dt;
    for (Actor* actor = firstActor; actor != nullptr; actor = actor->next) {
        if (const GroundRule* rule = ruleOf(kWalkers, actor->kind)) {
            updateWalker(actor, monsterDefs[rule->pair], monsterDefs[rule->pair + 1], rule->speed);
        } else if (const GroundRule* pig = ruleOf(kJumpers, actor->kind)) {
            updateJumper(actor, monsterDefs[pig->pair], monsterDefs[pig->pair + 1], pig->speed);
        } else if (actor->kind == SpriteKind::Ghost) {
            updateCircler(actor);
        } else if (isBee(actor->kind)) {
            updateFlyer(actor);
        }
    }
}

void steerTowards(Actor* actor, float targetX, float targetY) {
    if (actor == nullptr) return;
    Vec2& v = *actor->velocity;
    if (targetX > 0.0f && v.x < targetX) v.x += kSteerStep;
    if (targetX < 0.0f && v.x > targetX) v.x -= kSteerStep;
    if (targetY > 0.0f && v.y < targetY) v.y += kSteerStep;
    if (targetY < 0.0f && v.y > targetY) v.y -= kSteerStep;
}

void MonsterContext::touchPlayer(Actor* monster, float playerBounce, bool bounceMonster,
                                 float monsterBounce, bool beesHurt) {
    if (player == nullptr || player->actor == nullptr) return;
    Actor* hero = player->actor;
    // Every monster's test counts the one cooldown down.
    hero->stompCooldown -= frameTime;
    if (hero->stompCooldown < 0.0f) hero->stompCooldown = 0.0f;
    if (hero->stompCooldown != 0.0f || monster->dead || hero->dead || !hero->overlaps(monster)) {
        return;
    }
    if (hero->velocity->y <= 0.0f || (beesHurt && isBee(monster->kind))) {
        printf("monster kill player\n");
        player->hurt(0.0f);
        return;
    }
    printf("player kill monster\n");
    hero->stompCooldown = kStompCooldown;
    hero->velocity->y = playerBounce;
    if (bounceMonster) monster->velocity->y = monsterBounce;
    if (damageMonster(monster, static_cast<float>(player->strength) + 1.0f)) player->gainXp();
}

bool MonsterContext::damageMonster(Actor* monster, float damage) {
    if (monster == nullptr || monster->dead) return false;
    if (player != nullptr) {
        // The player's damage text takes the buffer over.
        char* text = new char[16];
        snprintf(text, 16, "-%d", truncToInt(damage * 10.0f));
        printf("attackstr=%s\n", text);
        player->addDamageText(text, truncToInt(monster->position->x),
                              truncToInt(monster->position->y));
    }
    monster->barTimer = kBarTime;
    monster->hp -= damage * 0.5f;
    if (monster->hp > 0.0f) return false;

    monster->hp = 0.0f;
    monster->velocity->y = kDeathHop;
    monster->dead = true;
    monster->gravity = true;
    const int32_t cry = deathSoundOf(monster->kind);
    if (cry != 0 && sounds != nullptr) sounds->play(sounds->indexOf(cry));
    return true;
}
