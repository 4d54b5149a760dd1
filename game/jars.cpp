// The jars that the player's head strikes from below: what flies out of
// them, the checkpoint of the gold jar, the blast of the power jar, their
// bump and sound, and what the cell holds afterwards.
#include <cmath>
#include <cstdio>

#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "game/player_world.h"
#include "world/level.h"
#include "world/numeric.h"
#include "world/random.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

enum class JarContent { Nothing, Coin, BigCoin, Checkpoint, ExtraLife, Blast };
// What the cell holds after the strike.
enum class JarAfter { PlainJar, Unchanged, Broken };

struct JarRule {
    int slot;  // SpecialTile slot of the jar's tile
    const char* line;
    JarContent content;
    JarAfter after;
};

// Tested in this order.
const JarRule kJarRules[] = {
    {SpecialTile::JarBomb, "jarre bomb\n", JarContent::Nothing, JarAfter::PlainJar},
    {SpecialTile::JarEnigma, "jarre enigma\n", JarContent::Nothing, JarAfter::PlainJar},
    {SpecialTile::JarFruit1, "jarre fruit1\n", JarContent::Coin, JarAfter::PlainJar},
    {SpecialTile::JarFruit2, "jarre fruit2\n", JarContent::BigCoin, JarAfter::PlainJar},
    {SpecialTile::JarGold, "jarre gold\n", JarContent::Checkpoint, JarAfter::Broken},
    {SpecialTile::JarInv, "jarre inv\n", JarContent::Nothing, JarAfter::PlainJar},
    {SpecialTile::JarLife, "jarre life\n", JarContent::ExtraLife, JarAfter::Broken},
    {SpecialTile::JarOrange, "jarre orange\n", JarContent::Nothing, JarAfter::PlainJar},
    {SpecialTile::JarPow, "jarre pow\n", JarContent::Blast, JarAfter::PlainJar},
    {SpecialTile::JarStd, "jarre std\n", JarContent::Nothing, JarAfter::Unchanged},
};

// What leaves a jar starts this far above the cell's top.
constexpr int kLaunchRise = 30;
constexpr float kShakeTime = 1000.0f;
constexpr float kMessageTime = 1100.0f;
constexpr float kBlastRadius = 600.0f;
constexpr float kBlastDamage = 1000.0f;
const float kDebrisDrift[3] = {-0.05f, 0.05f, 0.0f};

// base - (gameRand() % 60) / 100, in double and stored as a float: the upward
// launch of whatever leaves a jar.
float launchUp(float base) {
    return static_cast<float>(static_cast<double>(base) - (gameRand() % 60) / 100.0);
}

// (gameRand() % 10) / 100 - 0.05: the sideways drift, -0.05 to 0.04.
float launchSideways() {
    return static_cast<float>((gameRand() % 10) / 100.0 - static_cast<double>(0.05f));
}

void launch(Game& game, int kind, int def, int x, int y, float baseUp) {
    const float vy = launchUp(baseUp);
    const float vx = launchSideways();
    Actor* flying = game.sprites->createActor(kind, def, x, y - kLaunchRise, vx, vy);
    flying->gravity = true;
    flying->physics = true;
}

void play(Game& game, int slot) {
    if (game.sounds != nullptr) game.sounds->play(game.sounds->indexOf(slot));
}

}  // namespace

void strikeJar(Game& game, Actor& self) {
    Level* level = game.level;
    if (level == nullptr || level->width <= 0) return;
    const int cell = self.ceilingCell;
    if (cell < 0 || static_cast<size_t>(cell) >= level->cells.size()) return;
    const TileId tile = level->cells[cell];
    if (!self.profile.matches(ProfileSlot::Solid, level->propertyOf(tile))) return;

    const JarRule* jar = nullptr;
    for (const JarRule& rule : kJarRules) {
        if (tile == level->specialTiles[rule.slot]) {
            jar = &rule;
            break;
        }
    }
    if (jar == nullptr) return;  // an ordinary solid tile

    const int x = cell % level->width * kTileSize;
    const int y = cell / level->width * kTileSize;
    std::printf("%s", jar->line);
    switch (jar->content) {
    case JarContent::Coin:
        launch(game, SpriteKind::Coin, game.coinDef, x, y, -0.2f);
        break;
    case JarContent::BigCoin:
        launch(game, SpriteKind::BigCoin, game.bigCoinDef, x, y, -0.2f);
        break;
    case JarContent::Checkpoint:
        game.messageTimer = kMessageTime;
        game.checkpointX = x;
        game.checkpointY = y;
        game.message = "Check point";
        break;
    case JarContent::ExtraLife:
        launch(game, SpriteKind::ExtraLife, game.extraLifeDef, x, y, -0.1f);
        break;
    case JarContent::Blast:
        game.shakeTimer = kShakeTime;
        game.powJar(x, y);
        break;
    case JarContent::Nothing:
        break;
    }

    game.startTileBump(cell, x, y);

    if (jar->after == JarAfter::Broken) {
        level->cells[cell] = level->specialTiles[SpecialTile::EmptyTile];
        // The pieces have gravity but no physics: they fall through the
        // tiles and out of the map.
        for (float drift : kDebrisDrift) {
            const float vy = launchUp(-0.1f);
            Actor* piece =
                game.sprites->createActor(SpriteKind::JarDebris, game.jarDebrisDef, x, y - kLaunchRise, drift, vy);
            piece->gravity = true;
        }
        play(game, SoundSlot::breakjarre2);
    } else {
        play(game, SoundSlot::breakjarre);
    }
    if (jar->after == JarAfter::PlainJar) level->cells[cell] = level->specialTiles[SpecialTile::JarStd];
}

void Game::powJar(int x, int y) {
    if (sprites == nullptr) return;
    for (Actor* actor = sprites->firstActor; actor != nullptr; actor = actor->next) {
        if (!SpriteKind::isMonster(actor->kind)) continue;
        const float dx = static_cast<float>(x) - actor->position->x;
        const float dy = static_cast<float>(y) - actor->position->y;
        if (std::sqrt(dx * dx + dy * dy) >= kBlastRadius) continue;
        if (monsters == nullptr || !monsters->damageMonster(actor, kBlastDamage)) continue;
        dropLoot(truncToInt(actor->position->x), truncToInt(actor->position->y));
        if (player != nullptr) player->gainXp();
    }
}
