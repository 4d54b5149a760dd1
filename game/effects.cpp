// The actor effects of the world step: health-bar timers, dust puffs and
// splashes, the coins counted on arrival at the counter (with an extra life
// at every hundred, or all at once when a door, the exit or a quit ends the
// map they fly over), and the fading bump effects and shot sparks.
#include "game/game.h"
#include "game/player.h"
#include "game/player_world.h"
#include "world/numeric.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

constexpr float kMessageTime = 1100.0f;
// The puff is placed behind a player running left, that is to its right.
constexpr float kPuffBehindLeft = 35.0f;
constexpr float kPuffAboveFeet = 10.0f;
constexpr int kSplashAboveRow = 10;
constexpr float kBumpEffectLife = 300.0f;
constexpr float kSparkLife = 500.0f;

void play(Game& game, int slot) {
    if (game.sounds != nullptr) game.sounds->play(game.sounds->indexOf(slot));
}

// A coin worth `value` reaches the counter; a life when the count passes a
// hundred (the remainder before it is `lifeFrom` or more), then the save.
void countCoin(Game& game, Actor& coin, int value, int lifeFrom) {
    Player& player = *game.player;
    coin.expired = true;
    if (player.coins % 100 >= lifeFrom) {
        player.lives += 1;
        play(game, SoundSlot::lifeup);
        game.messageTimer = kMessageTime;
        game.message = "1 Up Life";
    }
    player.coins += value;
    player.saveConfig();
}

// A coin or big coin the player took, on its way to the counter.
bool flyingCoin(const Game& game, const Actor& a) {
    const bool coin = a.kind == SpriteKind::Coin || a.kind == SpriteKind::BigCoin;
    return coin && a.collected && !a.expired && game.player != nullptr;
}

void countFlyingCoin(Game& game, Actor& coin) {
    if (coin.kind == SpriteKind::Coin) countCoin(game, coin, 1, 99);
    if (coin.kind == SpriteKind::BigCoin) countCoin(game, coin, 5, 95);
}

}  // namespace

void Game::countFlyingCoins() {
    if (sprites == nullptr) return;
    for (Actor* a = sprites->firstActor; a != nullptr; a = a->next) {
        if (flyingCoin(*this, *a)) countFlyingCoin(*this, *a);
    }
}

void Game::updateActorEffects() {
    if (sprites == nullptr) return;
    for (Actor* a = sprites->firstActor; a != nullptr; a = a->next) {
        a->barTimer -= frameTime;
        if (a->barTimer < 0) a->barTimer = 0;

        if (a->puffRequest) {
            a->puffRequest = false;
            const bool facingLeft = player != nullptr && player->facing == Facing::Left;
            const float x = a->position->x + (facingLeft ? kPuffBehindLeft : 0.0f);
            const float y = a->position->y + static_cast<float>(a->frameHeight()) - kPuffAboveFeet;
            sprites->createActor(SpriteKind::Puff, puffDef, truncToInt(x), truncToInt(y), 0.0f, 0.0f);
        }

        if (a->splashRequest) {
            a->splashRequest = false;
            const int feet = truncToInt(a->position->y + static_cast<float>(a->frameHeight()));
            const int y = feet / kTileSize * kTileSize - kSplashAboveRow;
            sprites->createActor(SpriteKind::Splash, splashDef, truncToInt(a->position->x), y, 0.0f, 0.0f);
            play(*this, SoundSlot::splash);
        }

        if (flyingCoin(*this, *a) && (a->hitBounds || coinAtCounter(*this, *a))) countFlyingCoin(*this, *a);

        if (a->kind == SpriteKind::BumpEffect) a->alpha = 1.0f - (kBumpEffectLife - a->lifeTimer) / kBumpEffectLife;
        if (a->kind == SpriteKind::Spark) a->alpha = 1.0f - (kSparkLife - a->lifeTimer) / kSparkLife;
    }
}
