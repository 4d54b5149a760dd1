// Shots and explosions: their trails, their end of life, their hits on
// tiles, jars and monsters, the homing shot's steering and the grenade's
// blast.
#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/geometry.h"
#include "world/numeric.h"
#include "world/random.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"
#include "world/tile_collision.h"

namespace {

constexpr float kTrailInterval = 50.0f;   // game ms between two puffs
constexpr float kGrenadeLife = 2000.0f;   // game ms
constexpr float kShotLife = 1800.0f;      // gun shots and rockets
constexpr float kSparkLife = 500.0f;
constexpr float kBlastRadius = 80.0f;
constexpr float kBlastSpeed = 0.5f;
constexpr float kGrenadeDamage = 50.0f;

bool isShot(int32_t kind) {
    return kind == SpriteKind::GunShot || kind == SpriteKind::RocketShot || kind == SpriteKind::HomingShot ||
           kind == SpriteKind::GrenadeShot;
}

bool isRocket(int32_t kind) { return kind == SpriteKind::RocketShot || kind == SpriteKind::HomingShot; }

// The jars that a rocket breaks; the power, gold and life jars only stop it.
bool rocketBreaks(const Level& level, TileId tile) {
    const int32_t slots[] = {SpecialTile::JarStd,    SpecialTile::JarFruit1, SpecialTile::JarFruit2,
                             SpecialTile::JarEnigma, SpecialTile::JarBomb,   SpecialTile::JarOrange};
    for (int32_t slot : slots) {
        if (tile == level.specialTiles[slot]) return true;
    }
    return false;
}

}  // namespace

void Game::updateShots() {
    if (sprites == nullptr || level == nullptr) return;
    HitRecord probe;

    auto play = [this](int32_t slot) {
        if (sounds != nullptr) sounds->play(sounds->indexOf(slot));
    };
    auto effect = [this](int32_t kind, int32_t def, float x, float y) {
        return sprites->createActor(kind, def, truncToInt(x), truncToInt(y), 0.0f, 0.0f);
    };
    auto spark = [&](float cx, float cy) { effect(SpriteKind::Spark, sparkDef, cx - 17.0f, cy - 15.0f)->lifeTimer = kSparkLife; };

    for (Actor* s = sprites->firstActor; s != nullptr; s = s->next) {
        // A shot that ended in an earlier frame has had its turn; it only
        // waits for the sweep (which a dying player's frames skip).
        if (!isShot(s->kind) || s->expired) continue;

        const float cx = s->position->x + static_cast<float>(s->frameWidth() / 2);
        const float cy = s->position->y + static_cast<float>(s->frameHeight() / 2);
        if (s->hitBounds) s->expired = true;

        if (s->kind != SpriteKind::GunShot) {
            s->trailTimer += frameTime;
            if (s->trailTimer >= kTrailInterval) {
                effect(SpriteKind::Puff, puffDef, s->position->x, s->position->y);
                s->trailTimer = 0.0f;
            }
        }

        const float age = -s->lifeTimer;
        if ((s->kind == SpriteKind::GrenadeShot && age > kGrenadeLife) || (isRocket(s->kind) && age > kShotLife)) {
            s->expired = true;
            play(SoundSlot::explosion);
            effect(SpriteKind::Explosion, explosionDef, cx - 32.0f, cy - 32.0f);
            if (s->kind == SpriteKind::GrenadeShot) pushMonsters(truncToInt(cx), truncToInt(cy));
            continue;
        }
        if (s->kind == SpriteKind::GunShot && age > kShotLife) s->expired = true;

        // The tile at the centre: solid tiles stop every shot, invisible jars
        // let them through, rockets break the plain and fruit jars.
        if (getTileAtPixel(levelHolder, &probe, truncToInt(cx), truncToInt(cy)) &&
            sprites->profile.matches(ProfileSlot::Solid, probe.property[0]) &&
            probe.tile[0] != level->specialTiles[SpecialTile::JarInv]) {
            s->velocity->x = 0.0f;
            s->velocity->y = 0.0f;
            s->expired = true;
            spark(cx, cy);
            if (isRocket(s->kind)) {
                play(SoundSlot::rocketexplode);
                if (rocketBreaks(*level, probe.tile[0])) {
                    setTileAtPixel(levelHolder, truncToInt(cx), truncToInt(cy), 0);  // an empty cell
                    const float debrisVx[] = {-0.05f, 0.05f, 0.0f};
                    for (float vx : debrisVx) {
                        const float vy = static_cast<float>(static_cast<double>(-0.1f) - (gameRand() % 60) / 100.0);
                        Actor* piece = sprites->createActor(SpriteKind::JarDebris, jarDebrisDef, probe.tileX[0],
                                                            probe.tileY[0] - 30, vx, vy);
                        piece->gravity = true;
                    }
                    play(SoundSlot::breakjarre2);
                }
            }
        }

        // The monsters: the nearest one (by its top-left corner) for the
        // homing shot, and the first one the shot overlaps takes the hit.
        const Vec2 centre(cx, cy);
        Actor* nearest = nullptr;
        float nearestDistance = 0.0f;
        for (Actor* m = sprites->firstActor; m != nullptr; m = m->next) {
            if (!SpriteKind::isMonster(m->kind)) continue;
            const float distance = pointDistance(centre, *m->position);
            if (nearest == nullptr || distance < nearestDistance) {
                nearest = m;
                nearestDistance = distance;
            }
            if (s->expired || !s->overlaps(m)) continue;

            if (s->kind != SpriteKind::GunShot) {
                play(SoundSlot::explosion);
                effect(SpriteKind::Explosion, explosionDef, cx - 32.0f, cy - 32.0f);
                m->velocity->x += s->velocity->x;
                m->velocity->y += s->velocity->y;
            }
            s->velocity->x = 0.0f;
            s->velocity->y = 0.0f;
            s->expired = true;
            spark(cx, cy);

            const float strength = player != nullptr ? static_cast<float>(player->strength) : 0.0f;
            float damage = kGrenadeDamage;
            if (s->kind == SpriteKind::GunShot) damage = strength + 0.5f;
            if (isRocket(s->kind)) damage = strength + 2.0f;
            if (monsters != nullptr && monsters->damageMonster(m, damage)) {
                dropLoot(truncToInt(m->position->x), truncToInt(m->position->y));
                if (player != nullptr) player->gainXp();
            }
        }

        if (s->kind == SpriteKind::HomingShot && nearest != nullptr) {
            // Turns towards the nearest monster's centre, once a frame; the
            // speed tends to 0.8 px per game ms.
            Vec2 u(nearest->position->x + static_cast<float>(nearest->frameWidth() / 2) - cx,
                   nearest->position->y + static_cast<float>(nearest->frameHeight() / 2) - cy);
            normalizeVector(u);
            const double keep = 0.94f;
            const double turn = 0.06f;
            Vec2& v = *s->velocity;
            v.x = static_cast<float>(keep * v.x + turn * (0.8f * u.x));
            v.y = static_cast<float>(keep * v.y + turn * (0.8f * u.y));
            const float x = s->position->x;
            const float y = s->position->y;
            s->angle = 360.0f - angleBetween(x, y, x + v.x, y + v.y);
        }
    }
}

void Game::pushMonsters(int x, int y) {
    if (sprites == nullptr) return;
    const Vec2 blast(static_cast<float>(x), static_cast<float>(y));
    for (Actor* a = sprites->firstActor; a != nullptr; a = a->next) {
        if (!SpriteKind::isMonster(a->kind) && a->kind != SpriteKind::PlayerSprite) continue;
        if (!(pointDistance(blast, *a->position) < kBlastRadius)) continue;
        Vec2 u(blast.x - a->position->x, blast.y - a->position->y);
        normalizeVector(u);
        a->velocity->x -= kBlastSpeed * u.x;
        a->velocity->y -= kBlastSpeed * u.y;
    }
}
