// Firing: the muzzle by facing and stance, the weapon table, the shop items,
// the triple shots, the refusals, the cadence under the cooldown, and the
// loot of a killed monster.
#include <gtest/gtest.h>

#include <functional>

#include "combat_fixture.h"
#include "game/game.h"
#include "game/player.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "world/random.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// The hero's top-left corner. Both are whole numbers, so the truncation of the spawn point takes
// nothing away in the tables below.
constexpr float kPx = 200.0f;
constexpr float kPy = 100.0f;

// Each test starts with a hero on an open floor. The tests set weapon, facing, stance and bought
// items straight on the game, then call fire() and compare the shots it returns, the sounds, the
// cooldown and the rail slots.
class Weapons : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        build(kOpenFloor);
        hero = placeHero(kPx, kPy);
    }

    // Fires once and returns the shots it made.
    std::vector<Actor*> fire(std::vector<std::string>* played = nullptr) {
        // Counts the shots already flying, because earlier cases of a test leave theirs in the
        // list. New actors are appended, so those past this count belong to this call: with 3
        // before and 6 after, the last three are returned.
        const size_t before = shots().size();
        std::vector<std::string> sounds = soundsOf([&] { game->fireWeapon(); });
        if (played != nullptr) *played = sounds;
        std::vector<Actor*> all = shots();
        return std::vector<Actor*>(all.begin() + static_cast<long>(before), all.end());
    }

    std::vector<Actor*> shots() const {
        std::vector<Actor*> found;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            // A range test on the kind numbers, so it depends on the order of SpriteKind. Spark is
            // taken out by name so that it never counts as a shot; a new shot kind numbered
            // outside the range would be missed by the tests.
            if (a->kind >= SpriteKind::GunShot && a->kind <= SpriteKind::GrenadeShot && a->kind != SpriteKind::Spark) {
                found.push_back(a);
            }
        }
        return found;
    }

    // Item numbers start at 3 and the flags at 0: item 3 is owned[0] and item 9 is owned[6]. A
    // number below 3 would write before the array.
    void own(int item) { game->player->owned[item - 3] = 1; }
    void ownAll() {
        for (int item = 3; item <= 9; ++item) own(item);
    }

    Actor* hero = nullptr;
};

struct FireCase {
    const char* name;
    WeaponKind weapon;
    int facing;
    int stance;
    float spawnX, spawnY;  // from the player's top-left corner
    // The whole vector, with y growing downwards. Its length is the weapon's speed: the grenade
    // thrown right goes along (1, -0.2), and 0.8 / sqrt(1.04) gives 0.78446 and -0.15689. Thrown
    // left it rises slightly more steeply, 0.16649 to 0.78248, still 0.8 long.
    float vx, vy;
    // In degrees, counterclockwise: 360 is right, 90 is up, 180 is left. The straight shots to the
    // right give 360 and not 0, while a thrown grenade keeps 0 in each direction.
    float angle;
    int kind;
    float scale;
    float cooldown;
    const char* sound;
    bool thrown;  // physics, gravity and bounce
};

TEST_F(Weapons, EachWeaponLeavesFromItsMuzzleWithItsSpeedAngleAndCooldown) {
    // The spawn point is the muzzle less an offset for the shot's sprite. The muzzle itself can be
    // read from the rail test: (54, 23) facing right, (4, 23) facing left, (21, -7) aiming up. The
    // gun takes 8 off y, giving 15, and to the left also 12 off x, giving -8; the rocket takes 5
    // and 17, giving 18 and -13. Crouching lowers the muzzle by 20.
    const FireCase cases[] = {
        {"gun right", WeaponKind::Gun, Facing::Right, Stance::Normal, 54, 15, 0.7f, 0, 360, SpriteKind::GunShot, 1.0f,
         180, "rocket.ogg", false},
        {"gun left", WeaponKind::Gun, Facing::Left, Stance::Normal, -8, 15, -0.7f, 0, 180, SpriteKind::GunShot, 1.0f,
         180, "rocket.ogg", false},
        {"gun, no facing yet", WeaponKind::Gun, 0, Stance::Normal, 54, 15, 0.7f, 0, 360, SpriteKind::GunShot, 1.0f,
         180, "rocket.ogg", false},
        {"gun aiming up right", WeaponKind::Gun, Facing::Right, Stance::AimUp, 21, -15, 0, -0.7f, 90,
         SpriteKind::GunShot, 1.0f, 180, "rocket.ogg", false},
        {"gun aiming up left", WeaponKind::Gun, Facing::Left, Stance::AimUp, 25, -15, 0, -0.7f, 90,
         SpriteKind::GunShot, 1.0f, 180, "rocket.ogg", false},
        {"gun crouching", WeaponKind::Gun, Facing::Right, Stance::Crouch, 54, 35, 0.7f, 0, 360, SpriteKind::GunShot,
         1.0f, 180, "rocket.ogg", false},
        {"heavy gun", WeaponKind::HeavyGun, Facing::Right, Stance::Normal, 54, 15, 0.4f, 0, 360, SpriteKind::GunShot,
         2.0f, 300, "rocket.ogg", false},
        {"rocket right", WeaponKind::Rocket, Facing::Right, Stance::Normal, 54, 18, 0.8f, 0, 360,
         SpriteKind::RocketShot, 1.0f, 120, "rocket.ogg", false},
        {"rocket left", WeaponKind::Rocket, Facing::Left, Stance::Normal, -13, 18, -0.8f, 0, 180,
         SpriteKind::RocketShot, 1.0f, 120, "rocket.ogg", false},
        {"homing rocket", WeaponKind::HomingRocket, Facing::Right, Stance::Normal, 54, 18, 0.6f, 0, 360,
         SpriteKind::HomingShot, 1.0f, 200, "rocket.ogg", false},
        {"grenade right", WeaponKind::Grenade, Facing::Right, Stance::Normal, 54, 13, 0.78446454f, -0.15689291f, 0,
         SpriteKind::GrenadeShot, 1.0f, 500, "grenade.ogg", true},
        {"grenade left", WeaponKind::Grenade, Facing::Left, Stance::Normal, -8, 13, -0.78248471f, -0.16648610f, 0,
         SpriteKind::GrenadeShot, 1.0f, 500, "grenade.ogg", true},
        {"grenade aiming up", WeaponKind::Grenade, Facing::Right, Stance::AimUp, 21, -17, 0, -0.8f, 0,
         SpriteKind::GrenadeShot, 1.0f, 500, "grenade.ogg", true},
    };
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->weapon = c.weapon;
        game->player->facing = c.facing;
        game->player->stance = c.stance;
        // Cleared for each case, or the flag left by the previous shot would satisfy the check at
        // the end.
        hero->ownerDrawn = false;
        std::vector<std::string> played;
        // The cases fire back to back with the previous cooldown still set, so this also relies on
        // fireWeapon not testing the cooldown itself. The wait is covered by the held-fire test.
        std::vector<Actor*> made = fire(&played);
        ASSERT_EQ(made.size(), 1u);
        Actor* shot = made[0];
        EXPECT_EQ(shot->kind, c.kind);
        EXPECT_FLOAT_EQ(shot->position->x, kPx + c.spawnX);
        EXPECT_FLOAT_EQ(shot->position->y, kPy + c.spawnY);
        // An absolute tolerance, because EXPECT_FLOAT_EQ allows just a few units in the last
        // place, which leaves next to no room around an expected 0.
        EXPECT_NEAR(shot->velocity->x, c.vx, 1e-5);
        EXPECT_NEAR(shot->velocity->y, c.vy, 1e-5);
        EXPECT_NEAR(shot->angle, c.angle, 1e-3);
        EXPECT_FLOAT_EQ(shot->scale, c.scale);
        EXPECT_EQ(shot->physics, c.thrown);
        EXPECT_EQ(shot->gravity, c.thrown);
        EXPECT_EQ(shot->bounce, c.thrown);
        EXPECT_FLOAT_EQ(game->weaponCooldown, c.cooldown);
        EXPECT_EQ(played, std::vector<std::string>{c.sound});
        EXPECT_TRUE(hero->ownerDrawn);  // the posed figure shows the firing
    }
}

TEST_F(Weapons, TheSpawnPointIsTheMuzzleTruncatedTowardZero) {
    // Fractions that tell the ways of rounding apart. For x, floor and rounding to nearest would
    // both give -69 where truncation gives -68; for y, rounding up would give 116 instead of 115.
    hero->position->x = -60.75f;
    hero->position->y = 100.5f;
    game->player->facing = Facing::Left;
    std::vector<Actor*> made = fire();
    ASSERT_EQ(made.size(), 1u);
    // Muzzle (-56.75 - 12, 123.5 - 8) = (-68.75, 115.5).
    EXPECT_FLOAT_EQ(made[0]->position->x, -68.0f);
    EXPECT_FLOAT_EQ(made[0]->position->y, 115.0f);
}

// Pairs weapons with their own items and with those of others. Item 3 enlarges the gun's shots, 4
// speeds them up and halves the cooldown, 5 triples them; 6 halves the grenade's cooldown; 7 and 8
// triple the rocket and the homing rocket. The heavy gun owns everything and stays as it was. Item
// 9 acts on the rail, which has its own test.
TEST_F(Weapons, ShopItemsChangeOnlyTheirOwnWeapon) {
    struct ItemCase {
        const char* name;
        WeaponKind weapon;
        std::vector<int> items;
        size_t shots;
        float vx;  // of the first shot, facing right
        float scale;
        float cooldown;
    } cases[] = {
        {"gun, nothing bought", WeaponKind::Gun, {}, 1, 0.7f, 1.0f, 180},
        {"gun, bigger shots", WeaponKind::Gun, {3}, 1, 0.7f, 1.8f, 180},
        {"gun, faster", WeaponKind::Gun, {4}, 1, 1.2f, 1.0f, 90},
        {"gun, three shots", WeaponKind::Gun, {5}, 3, 0.7f, 1.0f, 180},
        {"gun, the other weapons' items", WeaponKind::Gun, {6, 7, 8, 9}, 1, 0.7f, 1.0f, 180},
        {"heavy gun, everything", WeaponKind::HeavyGun, {3, 4, 5, 6, 7, 8, 9}, 1, 0.4f, 2.0f, 300},
        {"rocket, three", WeaponKind::Rocket, {7}, 3, 0.8f, 1.0f, 120},
        {"rocket, the gun's items", WeaponKind::Rocket, {3, 4, 5}, 1, 0.8f, 1.0f, 120},
        {"homing, three", WeaponKind::HomingRocket, {8}, 3, 0.6f, 1.0f, 200},
        {"homing, the rocket's item", WeaponKind::HomingRocket, {7}, 1, 0.6f, 1.0f, 200},
        {"grenade, faster", WeaponKind::Grenade, {6}, 1, 0.78446454f, 1.0f, 250},
        {"grenade, everything else", WeaponKind::Grenade, {3, 4, 5, 7, 8, 9}, 1, 0.78446454f, 1.0f, 500},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        // own() can only set flags, so without this the items of earlier cases would pile up.
        for (int32_t& flag : game->player->owned) flag = 0;
        for (int item : c.items) own(item);
        game->weapon = c.weapon;
        std::vector<Actor*> made = fire();
        ASSERT_EQ(made.size(), c.shots);
        // No draws are arranged for the triple shots here: their fan changes y alone, so the x
        // speed is the same whatever the random numbers are.
        EXPECT_NEAR(made[0]->velocity->x, c.vx, 1e-5);
        for (Actor* shot : made) EXPECT_FLOAT_EQ(shot->scale, c.scale);
        EXPECT_FLOAT_EQ(game->weaponCooldown, c.cooldown);
    }
}

TEST_F(Weapons, TheRailStartsABeamFromTheMuzzleAndMakesNoActor) {
    struct RailCase {
        const char* name;
        int facing;
        int stance;
        bool fastRail;
        // The beam starts at the muzzle itself, with no sprite offset, and reaches 200 px along
        // the aim: 54 to 254, 4 to -196, or -7 up to -207.
        float x1, y1, x2, y2;  // from the player's top-left corner
        float vx, vy;
        float cooldown;
    } cases[] = {
        {"right", Facing::Right, Stance::Normal, false, 54, 23, 254, 23, 0.9f, 0, 500},
        {"left", Facing::Left, Stance::Normal, false, 4, 23, -196, 23, -0.9f, 0, 500},
        {"aiming up", Facing::Right, Stance::AimUp, false, 21, -7, 21, -207, 0, -0.9f, 500},
        {"crouching, the red rail", Facing::Right, Stance::Crouch, true, 54, 43, 254, 43, 0.9f, 0, 250},
    };
    game->weapon = WeaponKind::Rail;
    for (const RailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the slots so that the next beam lands in slot 0, which is the one inspected;
        // otherwise the second case would still find the first one's beam there.
        for (RailSlot& rail : game->rails) rail.release();
        // Item 9 halves the cooldown from 500 to 250 and turns the beam from green to red.
        game->player->owned[9 - 3] = c.fastRail ? 1 : 0;
        game->player->facing = c.facing;
        game->player->stance = c.stance;
        std::vector<std::string> played;
        EXPECT_TRUE(fire(&played).empty());
        EXPECT_EQ(played, std::vector<std::string>{"rail.ogg"});
        const RailSlot& rail = game->rails[0];
        ASSERT_NE(rail.start, nullptr);
        EXPECT_FLOAT_EQ(rail.start->x, kPx + c.x1);
        EXPECT_FLOAT_EQ(rail.start->y, kPy + c.y1);
        EXPECT_FLOAT_EQ(rail.end->x, kPx + c.x2);
        EXPECT_FLOAT_EQ(rail.end->y, kPy + c.y2);
        EXPECT_FLOAT_EQ(rail.velocity->x, c.vx);
        EXPECT_FLOAT_EQ(rail.velocity->y, c.vy);
        EXPECT_FLOAT_EQ(game->weaponCooldown, c.cooldown);
        EXPECT_FLOAT_EQ(rail.red, c.fastRail ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(rail.green, c.fastRail ? 0.0f : 1.0f);
        // The second slot is still idle, so one shot took one slot.
        EXPECT_EQ(game->rails[1].timer, 0.0f);
    }
}

TEST_F(Weapons, WithEveryRailBusyTheSoundAndCooldownStillCome) {
    game->weapon = WeaponKind::Rail;
    for (int i = 0; i < kRailCount; ++i) game->addRail(0, 0, 10, 0, 0.0f, 0.0f);
    // Remembers slot 0's start point to prove that a full table refuses the new beam and does not
    // recycle a slot. A beam fired now would start at x 254 (200 + 54), not at 0.
    Vec2* first = game->rails[0].start;
    std::vector<std::string> played;
    fire(&played);
    EXPECT_EQ(played, std::vector<std::string>{"rail.ogg"});
    EXPECT_FLOAT_EQ(game->weaponCooldown, 500.0f);
    EXPECT_EQ(game->rails[0].start, first);
    EXPECT_FLOAT_EQ(game->rails[0].start->x, 0.0f);
}

TEST_F(Weapons, ADeadPlayerOrOneOnAHangingRopeDoesNotFire) {
    struct RefusalCase {
        const char* name;
        bool dead;
        MoveState state;
        bool fires;
    } cases[] = {
        {"dead", true, MoveState::Standing, false},
        {"on a vertical rope", false, MoveState::OnVerticalRope, false},
        {"on a horizontal rope", false, MoveState::OnHorizontalRope, false},
        {"passing a rope", false, MoveState::PassingRope, true},
        {"in the air", false, MoveState::Airborne, true},
        {"swimming", false, MoveState::Swimming, true},
    };
    // Both ways of firing are tried, since the gun makes an actor and the rail fills a slot, and a
    // refusal has to hold for each.
    for (WeaponKind weapon : {WeaponKind::Gun, WeaponKind::Rail}) {
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(c.name);
            for (RailSlot& rail : game->rails) rail.release();
            game->weapon = weapon;
            // The checks below read a cooldown above 0 as the sign of a shot, so what the previous
            // case left must go first. The rails and ownerDrawn are reset for the same reason.
            game->weaponCooldown = 0.0f;
            hero->dead = c.dead;
            hero->profile.state = c.state;
            hero->ownerDrawn = false;
            std::vector<std::string> played;
            // Adds actors and beams into one count: a gun shot gives 1 + 0, a rail shot 0 + 1, a
            // refusal 0. A timer above 0 marks a slot in use.
            const size_t made = fire(&played).size() + (game->rails[0].timer > 0 ? 1 : 0);
            EXPECT_EQ(made, c.fires ? 1u : 0u);
            EXPECT_EQ(played.size(), c.fires ? 1u : 0u);
            EXPECT_EQ(game->weaponCooldown > 0.0f, c.fires);
            EXPECT_EQ(hero->ownerDrawn, c.fires);
        }
    }
}

TEST_F(Weapons, WithoutAPlayerActorNothingHappens) {
    // Just the player's pointer is cleared; the actor itself stays in the sprite list.
    game->player->actor = nullptr;
    EXPECT_TRUE(fire().empty());
    EXPECT_EQ(game->weaponCooldown, 0.0f);
}

// Puts the game's sequence at the first place from which `wanted`, drawing
// what it needs, accepts the numbers that come next.
void arrangeDraws(const std::function<bool()>& wanted) {
    // Tries the starting places 0, 1, 2 and so on: rewinds, skips that many numbers and lets
    // `wanted` look at the next ones. It works because resetGameRand always brings back the same
    // sequence.
    for (int burn = 0; burn < 1000; ++burn) {
        resetGameRand();
        for (int i = 0; i < burn; ++i) gameRand();
        if (!wanted()) continue;
        // `wanted` has used up numbers by now, so the sequence is replayed to the same place.
        // Without it the game would draw the numbers after the ones just accepted.
        resetGameRand();
        for (int i = 0; i < burn; ++i) gameRand();
        return;
    }
    // FAIL leaves this helper and not the test that called it, which goes on with the sequence
    // wherever the search ended.
    FAIL() << "no such draws";
}

// The two draws of a triple shot (the first and the fourth number: each
// shot's sprite clone draws one too) divisible by 3 or not as asked.
void arrangeTripleDraws(bool first, bool last) {
    arrangeDraws([&] {
        const int r0 = gameRand();
        // Steps over the numbers taken by the clones of the first two shots, which lie between the
        // two deciding draws. If making a shot came to draw more or fewer numbers, the positions
        // here would have to follow.
        gameRand();
        gameRand();
        const int r2 = gameRand();
        return (r0 % 3 == 0) == first && (r2 % 3 == 0) == last;
    });
}

TEST_F(Weapons, ATripleShotFansOutByTheTwoDraws) {
    struct TripleCase {
        const char* name;
        bool firstDivisible;
        bool lastDivisible;
        // The value carries over from shot to shot. It starts at 0; a first draw divisible by 3
        // takes off 0.3 before the first shot, the second shot adds 0.3, and the third adds 0.3
        // again if the last draw is divisible. Only the second: 0, 0.3, 0.6. Neither: 0, 0.3, 0.3.
        float spread[3];  // d.y of the three shots facing right
    } cases[] = {
        {"both draws divisible", true, true, {-0.3f, 0.0f, 0.3f}},
        {"only the first", true, false, {-0.3f, 0.0f, 0.0f}},
        {"only the second", false, true, {0.0f, 0.3f, 0.6f}},
        {"neither", false, false, {0.0f, 0.3f, 0.3f}},
    };
    own(5);
    for (const TripleCase& c : cases) {
        SCOPED_TRACE(c.name);
        arrangeTripleDraws(c.firstDivisible, c.lastDivisible);
        std::vector<Actor*> made = fire();
        ASSERT_EQ(made.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(made[i]->position->x, kPx + 54);
            EXPECT_FLOAT_EQ(made[i]->position->y, kPy + 15);
            EXPECT_FLOAT_EQ(made[i]->velocity->x, 0.7f);
            // The widened direction is not brought back to length 1: x keeps the full 0.7, so a
            // shot with spread 0.3 flies at about 0.73.
            EXPECT_FLOAT_EQ(made[i]->velocity->y, 0.7f * c.spread[i]);
        }
    }
}

TEST_F(Weapons, ATripleShotTurnsItsSpriteAlongEachChangedDirection) {
    own(7);
    game->weapon = WeaponKind::Rocket;
    // Gives the spreads -0.3, 0 and 0, so one volley covers a turned sprite, one turned back and
    // one left alone. The first angle is atan(0.3), positive because a negative y points up.
    arrangeTripleDraws(true, false);
    std::vector<Actor*> made = fire();
    ASSERT_EQ(made.size(), 3u);
    // Up by 0.3 (16.7 degrees above the line), back on the line, unchanged.
    EXPECT_NEAR(made[0]->angle, 16.699244f, 1e-3);
    EXPECT_NEAR(made[1]->angle, 360.0f, 1e-3);
    EXPECT_NEAR(made[2]->angle, 360.0f, 1e-3);
}

TEST_F(Weapons, ATripleShotAimedUpFansOutSideways) {
    own(8);
    game->weapon = WeaponKind::HomingRocket;
    game->player->stance = Stance::AimUp;
    // The same spreads as for a level shot, but aimed up they go to x while y keeps the whole
    // speed: at 0.6 the shots drift by -0.18, 0 and 0.18.
    arrangeTripleDraws(true, true);
    std::vector<Actor*> made = fire();
    ASSERT_EQ(made.size(), 3u);
    const float spread[3] = {-0.3f, 0.0f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(made[i]->velocity->x, 0.6f * spread[i]);
        EXPECT_FLOAT_EQ(made[i]->velocity->y, -0.6f);
    }
}

TEST_F(Weapons, HeldFireShootsInTheFrameTheCooldownRunsOut) {
    own(4);  // the faster gun: every 90 game ms
    syncClock();
    headless::setKey(KitKeyRightShift, true);
    std::vector<size_t> counts;
    for (int frame = 0; frame < 11; ++frame) {
        headless::advanceClock(25);  // 20 game ms a frame
        printedBy([&] { frames(1); });
        // Counts the shots still alive, so it equals the number fired only while none of them
        // disappears within the eleven frames.
        counts.push_back(actorsOf(SpriteKind::GunShot).size());
    }
    headless::setKey(KitKeyRightShift, false);
    // 90 is counted down 70, 50, 30, 10, then below 0: the next shot.
    const std::vector<size_t> expected = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
    EXPECT_EQ(counts, expected);
}

// Takes over the set-up of Weapons unchanged and gives the loot tests a suite name of their own.
class Loot : public Weapons {};

// The next draw gives the remainder mod 4.
void arrangeLootDraw(int remainder) {
    arrangeDraws([&] { return gameRand() % 4 == remainder; });
}

TEST_F(Loot, AKilledMonsterLeavesABigCoinACoinOrNothing) {
    struct LootCase {
        int remainder;
        int kind;  // 0: nothing
    } cases[] = {{0, SpriteKind::BigCoin}, {1, SpriteKind::Coin}, {2, 0}, {3, 0}};
    for (const LootCase& c : cases) {
        SCOPED_TRACE(c.remainder);
        // The checks count the coins in the whole list, so those of earlier cases are removed.
        // actorsOf returns a separate vector, which makes it possible to remove actors while
        // looping.
        for (Actor* coin : actorsOf(SpriteKind::Coin)) game->sprites->removeActor(coin);
        for (Actor* coin : actorsOf(SpriteKind::BigCoin)) game->sprites->removeActor(coin);
        arrangeLootDraw(c.remainder);
        game->dropLoot(300, -20);
        // When nothing is expected this looks for small coins, and the branch below looks for big
        // ones as well, so neither kind can slip through.
        const std::vector<Actor*> coins = actorsOf(c.kind == 0 ? SpriteKind::Coin : c.kind);
        if (c.kind == 0) {
            EXPECT_TRUE(coins.empty());
            EXPECT_TRUE(actorsOf(SpriteKind::BigCoin).empty());
            continue;
        }
        ASSERT_EQ(coins.size(), 1u);
        EXPECT_EQ(coins[0]->def->index, c.kind == SpriteKind::Coin ? game->coinDef : game->bigCoinDef);
        EXPECT_FLOAT_EQ(coins[0]->position->x, 300.0f);
        EXPECT_FLOAT_EQ(coins[0]->position->y, -20.0f);
        EXPECT_TRUE(coins[0]->gravity);
        EXPECT_TRUE(coins[0]->physics);
    }
}

TEST_F(Loot, TheCoinJumpsUpAndDriftsByTheNextTwoDraws) {
    // The numbers the coin will be given, then the same sequence again.
    arrangeLootDraw(1);
    std::vector<int> draws;
    // draws[0] is the number that picks the coin, draws[1] sets the jump and draws[2] the drift.
    // Arranging the same remainder again then brings the sequence back to this place.
    for (int i = 0; i < 3; ++i) draws.push_back(gameRand());
    arrangeLootDraw(1);
    game->dropLoot(10, 20);
    std::vector<Actor*> coins = actorsOf(SpriteKind::Coin);
    ASSERT_EQ(coins.size(), 1u);
    // Compared for exact equality, so the arithmetic must stay in double, with the float constants
    // widened, and be rounded to float once at the end. A draw with remainder 37 mod 60 gives
    // -0.57; for the drift below, remainder 3 mod 10 gives -0.02.
    const float vy = static_cast<float>(static_cast<double>(-0.2f) - (draws[1] % 60) / 100.0);
    const float vx = static_cast<float>((draws[2] % 10) / 100.0 - static_cast<double>(0.05f));
    EXPECT_EQ(coins[0]->velocity->y, vy);
    EXPECT_EQ(coins[0]->velocity->x, vx);
    EXPECT_LE(vy, -0.2f);
    // The ends of the ranges: 59 is the largest remainder of the jump, -0.2 - 0.59 = -0.79, and
    // the drift runs from -0.05 to 0.09 - 0.05 = 0.04. The small slack covers float rounding.
    EXPECT_GE(vy, -0.79f - 1e-6f);
    EXPECT_GE(vx, -0.05f - 1e-6f);
    EXPECT_LE(vx, 0.04f + 1e-6f);
}

TEST_F(Loot, NoLootDrawsOnlyOneNumber) {
    for (int remainder : {2, 3}) {
        arrangeLootDraw(remainder);
        // Passes the deciding number, so that `second` is what the sequence gives next. dropLoot
        // must leave it there; drawing speeds for a coin that is not made would shift every later
        // random event.
        gameRand();
        const int second = gameRand();
        arrangeLootDraw(remainder);
        game->dropLoot(0, 0);
        EXPECT_EQ(gameRand(), second) << remainder;
    }
}

}  // namespace
