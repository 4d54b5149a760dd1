// The weapons: firing the weapon in hand and the loot of killed monsters.
#include "game/game.h"
#include "game/player.h"
#include "world/actor.h"
#include "world/geometry.h"
#include "world/numeric.h"
#include "world/random.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

constexpr int32_t kNoItem = -1;

// One weapon of the table, in WeaponKind order. Items are ShopItem numbers
// (3 to 9); kNoItem where no item changes anything.
struct WeaponRow {
    int32_t sound;             // SoundSlot
    int32_t shotKind;          // SpriteKind; 0 for the rail, which makes no actor
    int32_t Game::* shotDef;   // null for the rail
    float speed;
    float cooldown;
    float scale;
    float offsetY;             // added to the muzzle before the shots are made
    float offsetXLeft;         // added to the muzzle when facing left
    int32_t tripleItem;        // three shots with this item
    int32_t fastItem;          // this item gives fastSpeed and fastCooldown
    float fastSpeed;
    float fastCooldown;
    int32_t bigItem;           // this item gives bigScale
    float bigScale;
};

const WeaponRow kWeapons[] = {
    // Gun
    {SoundSlot::rocket, SpriteKind::GunShot, &Game::gunShotDef, 0.7f, 180.0f, 1.0f, -8.0f, -12.0f, 5, 4, 1.2f,
     90.0f, 3, 1.8f},
    // HeavyGun
    {SoundSlot::rocket, SpriteKind::GunShot, &Game::gunShotDef, 0.4f, 300.0f, 2.0f, -8.0f, -12.0f, kNoItem, kNoItem,
     0.4f, 300.0f, kNoItem, 2.0f},
    // Rocket
    {SoundSlot::rocket, SpriteKind::RocketShot, &Game::rocketShotDef, 0.8f, 120.0f, 1.0f, -5.0f, -17.0f, 7, kNoItem,
     0.8f, 120.0f, kNoItem, 1.0f},
    // HomingRocket
    {SoundSlot::rocket, SpriteKind::HomingShot, &Game::homingShotDef, 0.6f, 200.0f, 1.0f, -5.0f, -17.0f, 8,
     kNoItem, 0.6f, 200.0f, kNoItem, 1.0f},
    // Rail: the beam's speed; no muzzle offset
    {SoundSlot::rail, 0, nullptr, 0.9f, 500.0f, 1.0f, 0.0f, 0.0f, kNoItem, 9, 0.9f, 250.0f, kNoItem, 1.0f},
    // Grenade
    {SoundSlot::grenade, SpriteKind::GrenadeShot, &Game::grenadeShotDef, 0.8f, 500.0f, 1.0f, -10.0f, -12.0f,
     kNoItem, 6, 0.8f, 250.0f, kNoItem, 1.0f},
};

constexpr int kWeaponCount = static_cast<int>(sizeof kWeapons / sizeof kWeapons[0]);

// The shop item (3 to 9) has been bought.
bool owns(const Player& player, int32_t item) {
    if (item < 3 || item >= 3 + kOwnedItemCount) return false;
    return player.owned[item - 3] != 0;
}

// The drawing angle of a shot flying from (x, y) along (dx, dy).
float flightAngle(float x, float y, float dx, float dy) { return 360.0f - angleBetween(x, y, x + dx, y + dy); }

}  // namespace

void Game::fireWeapon() {
    if (player == nullptr || player->actor == nullptr) return;
    Actor* a = player->actor;
    const MoveState moving = a->profile.state;
    if (a->dead || moving == MoveState::OnVerticalRope || moving == MoveState::OnHorizontalRope) return;

    const int index = static_cast<int>(weapon);
    if (index < 0 || index >= kWeaponCount) return;
    const WeaponRow& row = kWeapons[index];

    a->ownerDrawn = true;

    // Muzzle and target from the facing and the stance; any facing but Left
    // fires to the right.
    const bool left = player->facing == Facing::Left;
    const float px = a->position->x;
    const float py = a->position->y;
    float mx = left ? px + 4.0f : px + 54.0f;
    float my = py + 23.0f;
    float tx;
    float ty;
    if (player->stance == Stance::AimUp) {
        mx = left ? mx + 33.0f : mx - 33.0f;
        my -= 30.0f;
        tx = mx;
        ty = my - 200.0f;
    } else {
        if (player->stance == Stance::Crouch) my += 20.0f;
        tx = left ? mx - 200.0f : mx + 200.0f;
        ty = my;
    }
    Vec2 d(tx - mx, ty - my);
    normalizeVector(d);
    float angle = 360.0f - angleBetween(mx, my, tx, ty);

    const bool fast = owns(*player, row.fastItem);
    if (sounds != nullptr) sounds->play(sounds->indexOf(row.sound));
    weaponCooldown = fast ? row.fastCooldown : row.cooldown;
    const float speed = fast ? row.fastSpeed : row.speed;

    if (weapon == WeaponKind::Rail) {
        float vx = 0.0f;
        float vy = 0.0f;
        if (player->stance == Stance::AimUp) {
            vy = -speed;
        } else {
            vx = left ? -speed : speed;
        }
        addRail(truncToInt(mx), truncToInt(my), truncToInt(tx), truncToInt(ty), vx, vy);
        return;
    }

    const bool grenade = weapon == WeaponKind::Grenade;
    my += row.offsetY;
    if (left) mx += row.offsetXLeft;
    if (grenade) {
        // Thrown towards a point 50 px above the target, from the offset muzzle.
        angle = 0.0f;
        d = Vec2(tx - mx, (ty - 50.0f) - my);
        normalizeVector(d);
    }

    if (sprites == nullptr) return;
    const int spawnX = truncToInt(mx);
    const int spawnY = truncToInt(my);
    const float scale = owns(*player, row.bigItem) ? row.bigScale : row.scale;
    const int shots = owns(*player, row.tripleItem) ? 3 : 1;
    // The triple shot fans out across the line of fire.
    float& spread = player->stance == Stance::AimUp ? d.x : d.y;
    for (int i = 0; i < shots; ++i) {
        if (shots == 3) {
            bool changed = true;
            if (i == 0) {
                changed = gameRand() % 3 == 0;
                if (changed) spread -= 0.3f;
            } else if (i == 1) {
                spread += 0.3f;
            } else {
                changed = gameRand() % 3 == 0;
                if (changed) spread += 0.3f;
            }
            if (changed) angle = flightAngle(mx, my, d.x, d.y);
        }
        Actor* shot = sprites->createActor(row.shotKind, this->*row.shotDef, spawnX, spawnY, speed * d.x, speed * d.y);
        shot->angle = angle;
        shot->scale = scale;
        shot->gravity = grenade;
        shot->physics = grenade;
        shot->bounce = grenade;
    }
}

void Game::dropLoot(int x, int y) {
    const int r = gameRand() % 4;
    if (r != 0 && r != 1) return;
    const int32_t kind = r == 0 ? SpriteKind::BigCoin : SpriteKind::Coin;
    const int32_t def = r == 0 ? bigCoinDef : coinDef;
    // The coin jumps up and drifts a little sideways; vy is drawn first.
    const float vy = static_cast<float>(static_cast<double>(-0.2f) - (gameRand() % 60) / 100.0);
    const float vx = static_cast<float>((gameRand() % 10) / 100.0 - static_cast<double>(0.05f));
    if (sprites == nullptr) return;
    Actor* coin = sprites->createActor(kind, def, x, y, vx, vy);
    coin->gravity = true;
    coin->physics = true;
}
