// The actors the player takes or bounces on by touching them: coins, big
// coins, extra lives, keys, weapon pickups and springs; and the flight of a
// collected coin to the coin counter in the screen's top-left corner.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/game.h"
#include "game/player.h"
#include "game/player_world.h"
#include "world/geometry.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

constexpr float kMessageTime = 1100.0f;
constexpr float kBarTime = 3000.0f;
constexpr float kMaxHp = 4.0f;
constexpr float kSpringImpulse = -0.9f;

// The weapon that each pickup puts in hand; nothing gives the heavy gun.
WeaponKind weaponOf(int kind) {
    switch (kind) {
    case SpriteKind::RocketPickup: return WeaponKind::Rocket;
    case SpriteKind::HomingPickup: return WeaponKind::HomingRocket;
    case SpriteKind::RailPickup: return WeaponKind::Rail;
    case SpriteKind::GrenadePickup: return WeaponKind::Grenade;
    default: return WeaponKind::Gun;
    }
}

void play(Game& game, int slot) {
    if (game.sounds != nullptr) game.sounds->play(game.sounds->indexOf(slot));
}

void showMessage(Game& game, const char* text) {
    game.messageTimer = kMessageTime;
    game.message = text;
}

// Where the flight of a collected coin ends while the screen's top-left
// corner lies inside the map, px from that corner: about the coin's size, or
// one frame's flight when that is more.
constexpr float kCounterReach = 24.0f;

// From the coin to the world point at the screen's top-left corner, as the
// view stood at the end of the last frame.
Vec2 towardsCounter(const Game& game, const Actor& coin) {
    return Vec2(-game.sprites->viewX - coin.position->x, -game.sprites->viewY - coin.position->y);
}

// A coin leaves the world: it flies to the counter through the tiles.
void collect(Actor& coin) {
    coin.collected = true;
    coin.gravity = false;
    coin.physics = false;
}

}  // namespace

void touchPickup(Game& game, Actor& self, Actor& other) {
    Player& player = *game.player;
    switch (other.kind) {
    case SpriteKind::Coin:
        if (!other.collected && other.overlaps(&self)) {
            collect(other);
            play(game, SoundSlot::fruit);
        }
        break;
    case SpriteKind::BigCoin:
        if (!other.collected && other.overlaps(&self)) {
            collect(other);
            self.hp += 1.0f;
            if (self.hp > kMaxHp) self.hp = kMaxHp;
            self.barTimer = kBarTime;
            play(game, SoundSlot::banana);
        }
        break;
    case SpriteKind::ExtraLife:
        if (other.overlaps(&self)) {
            other.expired = true;
            player.lives += 1;  // saved with the next save
            showMessage(game, "1 Up Life");
        }
        break;
    case SpriteKind::Key:
        if (other.overlaps(&self)) {
            other.expired = true;
            player.keys += 1;
            play(game, SoundSlot::clef);
            showMessage(game, "You found a KEY");
            player.saveConfig();
        }
        break;
    case SpriteKind::GunPickup:
    case SpriteKind::RocketPickup:
    case SpriteKind::HomingPickup:
    case SpriteKind::RailPickup:
    case SpriteKind::GrenadePickup:
        if (other.overlaps(&self)) {
            other.expired = true;
            game.weapon = weaponOf(other.kind);
            std::printf("amo%d\n", other.kind - SpriteKind::GunPickup);
            play(game, SoundSlot::pickupgun);
        }
        break;
    case SpriteKind::Spring:
        if (other.overlaps(&self)) {
            player.jump(kSpringImpulse);
            if (other.def) {
                other.def->frame = 0;
                other.def->loops = 1;
                other.def->paused = false;
            }
            play(game, SoundSlot::rebon);
        }
        break;
    default:
        break;
    }

    // At 1 px per game ms towards the counter.
    if ((other.kind == SpriteKind::Coin || other.kind == SpriteKind::BigCoin) && other.collected) {
        Vec2 heading = towardsCounter(game, other);
        normalizeVector(heading);
        other.velocity->x = heading.x;
        other.velocity->y = heading.y;
    }
}

bool coinAtCounter(const Game& game, const Actor& coin) {
    if (game.sprites == nullptr) return false;
    const Vec2 heading = towardsCounter(game, coin);
    const float distance = std::sqrt(heading.x * heading.x + heading.y * heading.y);
    return distance <= std::max(kCounterReach, game.frameTime);
}
