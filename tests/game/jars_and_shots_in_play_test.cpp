// Jars struck and shot in the real levels, through the real frames, and
// shots fired with no monster left and into pits.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "world/actor.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// A cell that holds a jar, with the special-tile slot that says which kind it is.
struct JarCell {
    int column;
    int row;
    int slot;
};

const int kJarSlots[] = {SpecialTile::JarInv,   SpecialTile::JarPow,    SpecialTile::JarStd,
                         SpecialTile::JarGold,  SpecialTile::JarFruit1, SpecialTile::JarFruit2,
                         SpecialTile::JarLife,  SpecialTile::JarEnigma, SpecialTile::JarBomb,
                         SpecialTile::JarOrange};

const char* slotName(int slot) {
    switch (slot) {
    case SpecialTile::JarInv: return "invisible";
    case SpecialTile::JarPow: return "power";
    case SpecialTile::JarStd: return "plain";
    case SpecialTile::JarGold: return "gold";
    case SpecialTile::JarFruit1: return "fruit";
    case SpecialTile::JarFruit2: return "big fruit";
    case SpecialTile::JarLife: return "life";
    case SpecialTile::JarEnigma: return "enigma";
    case SpecialTile::JarBomb: return "bomb";
    case SpecialTile::JarOrange: return "orange";
    default: return "?";
    }
}

// The search goes on one character after each hit, so overlapping hits would be counted too.
int countOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// Helpers to read and change the map of the running level, to count actors and to keep the player
// alive and in place. They go through game->level and game->sprites on every call, so they stay
// valid when a test starts the next level.
class JarsAndShotsInPlay : public GameTest {
protected:
    Level& level() { return *game->level; }
    // Returns a reference into the map, so the tests can put a jar back by assigning to it. It
    // checks no bounds; solidAt() and emptyAt() do that before they call it.
    TileId& cellAt(int column, int row) { return level().cells[static_cast<size_t>(row) * level().width + column]; }
    bool solidAt(int column, int row) {
        // Outside the map counts as solid here and as not empty in emptyAt(), so both checks turn
        // down a place that would need cells beyond the edge.
        if (column < 0 || row < 0 || column >= level().width || row >= level().height) return true;
        return game->sprites->profile.matches(ProfileSlot::Solid, level().propertyOf(cellAt(column, row)));
    }
    bool emptyAt(int column, int row) {
        if (column < 0 || row < 0 || column >= level().width || row >= level().height) return false;
        return level().propertyOf(cellAt(column, row)) == -1 || cellAt(column, row) == 0;
    }

    std::vector<JarCell> jars() {
        std::vector<JarCell> found;
        for (int row = 0; row < level().height; ++row) {
            for (int column = 0; column < level().width; ++column) {
                for (int slot : kJarSlots) {
                    // The tile ids come from the level's own table, since the same kind of jar can
                    // have another id in another level. The list is a copy, so later changes to
                    // the cells do not disturb a loop over it.
                    if (cellAt(column, row) == level().specialTiles[slot]) found.push_back({column, row, slot});
                }
            }
        }
        return found;
    }

    int count(int kind) {
        int n = 0;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) n += a->kind == kind ? 1 : 0;
        return n;
    }
    // Runs one frame and adds up, by kind, the actors it made.
    void frameCounting(std::map<int, int>& made) {
        // Actors are told apart by address: what is in the list after the pass and was not there
        // before is new. An actor made and removed within the same pass is not seen.
        std::set<Actor*> before;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) before.insert(a);
        quickFrame();
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            if (before.count(a) == 0) made[a->kind] += 1;
        }
    }
    int bankSize() {
        int n = 0;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) ++n;
        return n;
    }
    // Twenty xp make a level, so level 2 with 7 xp gives 47. The total keeps rising evenly when a
    // gain crosses into the next level.
    int xpTotal() { return game->player->xpLevel * 20 + game->player->xp; }

    void removeMonsters() {
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            // The monsters are only marked here; the pass below lets the bank drop them, so the
            // list is not changed while it is walked.
            if (SpriteKind::isMonster(a->kind)) a->expired = true;
        }
        quickFrame();
    }

    void expectFinite(const std::string& where) {
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            // The fatal check ends this helper and not the calling test, which goes on with its
            // next step.
            ASSERT_TRUE(std::isfinite(a->position->x) && std::isfinite(a->position->y) &&
                        std::isfinite(a->velocity->x) && std::isfinite(a->velocity->y) && std::isfinite(a->angle))
                << where << ": kind " << a->kind;
        }
    }

    void keepAlive() {
        // Has to run before each pass, as the harm done in a single pass could otherwise end the
        // life and change the screen.
        game->player->actor->hp = 4.0f;
        game->player->lives = 4;
    }

    // Holds the player still in the cell, facing right, for one frame.
    void holdAt(int column, int row) {
        putPlayerInCell(column, row);
        game->player->facing = Facing::Right;
        keepAlive();
        quickFrame();
    }
};

// Every jar of every level, struck from below with the head: each gives
// its contents once, the cell changes once, and a second strike gives nothing.
TEST_F(JarsAndShotsInPlay, EveryJarOfEveryLevelStruckFromBelowGivesItsContentsOnce) {
    std::map<int, int> struck;
    for (int index = 0; index < 10; ++index) {
        startPlaying(index);
        ASSERT_EQ(game->state, ScreenState::Playing);
        removeMonsters();
        for (const JarCell& jar : jars()) {
            // The player starts two rows below the jar. The box is 50 px high with its feet at 47
            // in that cell, so its top is already 3 px into the row above; both cells have to be
            // free.
            if (solidAt(jar.column, jar.row + 1) || solidAt(jar.column, jar.row + 2) ||
                jar.row + 2 >= level().height) {
                continue;
            }
            const std::string where = "level " + std::to_string(index) + " " + slotName(jar.slot) + " jar at (" +
                                      std::to_string(jar.column) + ", " + std::to_string(jar.row) + ")";
            // The second strike follows on the changed cell, without a new level in between, so it
            // tests what the first one left behind.
            for (int strike = 0; strike < 2; ++strike) {
                std::map<int, int> made;
                const TileId before = cellAt(jar.column, jar.row);
                std::string out = outputOf([&] {
                    putPlayerInCell(jar.column, jar.row + 2);
                    // Set after the placing, which clears the velocity.
                    game->player->actor->velocity->y = -1.2f;
                    for (int i = 0; i < 40; ++i) {
                        keepAlive();
                        // Sideways speed is cleared before each pass to keep the player in the
                        // jar's column.
                        game->player->actor->velocity->x = 0.0f;
                        frameCounting(made);
                        // A positive speed means falling: the head has struck or the jump is over,
                        // and further passes would add nothing to this strike.
                        if (game->player->actor->velocity->y > 0.0f) break;
                    }
                });
                // The game prints a line with "jarre " when a jar is struck, so the captured
                // output tells whether the head got there.
                const int lines = countOf(out, "jarre ");
                if (strike == 0 && lines == 0) break;  // the head never got there (a wall in the way)
                struck[jar.slot] += strike == 0 ? 1 : 0;
                const TileId after = cellAt(jar.column, jar.row);
                SCOPED_TRACE(where + ", strike " + std::to_string(strike + 1));
                EXPECT_LE(lines, 1);
                const int newCoins = made[SpriteKind::Coin];
                const int newBig = made[SpriteKind::BigCoin];
                const int newLifes = made[SpriteKind::ExtraLife];
                const int newDebris = made[SpriteKind::JarDebris];
                const int slotNow = strike == 0 ? jar.slot : -1;
                const bool wasStd = before == level().specialTiles[SpecialTile::JarStd];
                // The first strike leaves a plain jar or an empty cell. A plain jar may still
                // report the strike, so the line count is only limited to one, but no actor may
                // appear and the cell must stay as it was.
                if (strike == 1) {
                    // A plain jar or an empty cell: nothing more.
                    EXPECT_TRUE(wasStd || before == level().specialTiles[SpecialTile::EmptyTile]);
                    EXPECT_EQ(newCoins + newBig + newLifes + newDebris, 0);
                    EXPECT_EQ(after, before);
                    continue;
                }
                EXPECT_EQ(newCoins, slotNow == SpecialTile::JarFruit1 ? 1 : 0);
                EXPECT_EQ(newBig, slotNow == SpecialTile::JarFruit2 ? 1 : 0);
                EXPECT_EQ(newLifes, slotNow == SpecialTile::JarLife ? 1 : 0);
                // Gold and life jars break into three pieces and leave an empty cell; the other
                // kinds turn into a plain jar, and a plain one stays as it is.
                const bool breaks = slotNow == SpecialTile::JarGold || slotNow == SpecialTile::JarLife;
                EXPECT_EQ(newDebris, breaks ? 3 : 0);
                if (breaks) {
                    EXPECT_EQ(after, level().specialTiles[SpecialTile::EmptyTile]);
                } else {
                    EXPECT_EQ(after, level().specialTiles[SpecialTile::JarStd]);
                }
                if (slotNow == SpecialTile::JarGold) {
                    // The checkpoint is in pixels, at the top left corner of the jar's cell.
                    EXPECT_EQ(game->checkpointX, jar.column * kTileSize);
                    EXPECT_EQ(game->checkpointY, jar.row * kTileSize);
                }
                expectFinite(where);
            }
        }
    }
    for (int slot : kJarSlots) {
        // The counts are for information only: a kind that no level offers within reach shows 0
        // and does not fail the test.
        std::printf("[ info ] %s jars struck from below: %d\n", slotName(slot), struck[slot]);
    }
}

// Every kind of jar shot with every weapon from three cells away: the
// rockets break the plain, fruit, enigma, bomb and orange jars into an empty
// cell with three pieces and no contents; nothing else changes the cell.
TEST_F(JarsAndShotsInPlay, EveryJarKindShotWithEveryWeapon) {
    const WeaponKind weapons[] = {WeaponKind::Gun, WeaponKind::Rocket, WeaponKind::HomingRocket,
                                  WeaponKind::Grenade, WeaponKind::Rail};
    std::set<std::pair<int, int>> covered;
    for (int index = 0; index < 10; ++index) {
        startPlaying(index);
        removeMonsters();
        std::map<int, int> perSlot;
        for (const JarCell& jar : jars()) {
            // Two jars of a kind in each level are enough, since each one takes more than 160
            // passes for every weapon.
            if (perSlot[jar.slot] >= 2) continue;
            bool clear = true;
            // The shot needs a clear way over the three cells left of the jar. The row above is
            // checked too, because the player's box reaches 3 px into it.
            for (int c = jar.column - 3; c < jar.column; ++c) clear = clear && emptyAt(c, jar.row) && emptyAt(c, jar.row - 1);
            if (!clear) continue;
            perSlot[jar.slot] += 1;
            const TileId original = cellAt(jar.column, jar.row);
            for (WeaponKind weapon : weapons) {
                // A rocket may have emptied the cell for the weapon before, so the jar is put back
                // first.
                cellAt(jar.column, jar.row) = original;
                game->weapon = weapon;
                // A cooldown left from the weapon before would hold this shot back.
                game->weaponCooldown = 0;
                std::map<int, int> made;
                const std::string where = "level " + std::to_string(index) + " " + slotName(jar.slot) +
                                          " jar, weapon " + std::to_string(static_cast<int>(weapon));
                SCOPED_TRACE(where);
                std::string out = outputOf([&] {
                    // The key is down for the single pass in holdAt() and up afterwards. That pass
                    // is not counted in `made`, which starts with the next one.
                    headless::setKey(KitKeyRightShift, true);
                    holdAt(jar.column - 3, jar.row);
                    headless::setKey(KitKeyRightShift, false);
                    // 160 passes are about two seconds of clock for the shot to fly and burst. The
                    // player is put back before each one, so neither falling nor a push moves the
                    // place of the shot.
                    for (int i = 0; i < 160; ++i) {
                        putPlayerInCell(jar.column - 3, jar.row);
                        game->player->facing = Facing::Right;
                        keepAlive();
                        frameCounting(made);
                    }
                });
                // A shot must not count as a strike from below, so none of the game's jar lines
                // may appear.
                EXPECT_EQ(countOf(out, "jarre "), 0);
                const bool rocket = weapon == WeaponKind::Rocket || weapon == WeaponKind::HomingRocket;
                const bool breakable = jar.slot == SpecialTile::JarStd || jar.slot == SpecialTile::JarFruit1 ||
                                       jar.slot == SpecialTile::JarFruit2 || jar.slot == SpecialTile::JarEnigma ||
                                       jar.slot == SpecialTile::JarBomb || jar.slot == SpecialTile::JarOrange;
                const TileId after = cellAt(jar.column, jar.row);
                // Gold, life, power and invisible jars withstand the rockets, and all kinds
                // withstand the gun, the grenade and the rail: there the cell must keep its tile.
                if (rocket && breakable) {
                    EXPECT_EQ(after, level().specialTiles[SpecialTile::EmptyTile]);
                    EXPECT_EQ(made[SpriteKind::JarDebris], 3);
                } else {
                    EXPECT_EQ(after, original);
                }
                EXPECT_EQ(made[SpriteKind::Coin] + made[SpriteKind::BigCoin] + made[SpriteKind::ExtraLife], 0);
                expectFinite(where);
                covered.insert({jar.slot, static_cast<int>(weapon)});
            }
            // The last weapon may have changed the cell too; the jar is put back so that it stands
            // as before while the next ones are shot at.
            cellAt(jar.column, jar.row) = original;
        }
        // Nothing is left flying for ever.
        for (int i = 0; i < 400; ++i) {
            keepAlive();
            quickFrame();
        }
        EXPECT_EQ(count(SpriteKind::RocketShot) + count(SpriteKind::HomingShot) + count(SpriteKind::GunShot) +
                      count(SpriteKind::GrenadeShot),
                  0)
            << "level " << index;
    }
    std::printf("[ info ] jar kind and weapon pairs shot: %zu\n", covered.size());
}

// The power jar with a crowd of monsters round it: each monster in reach
// dies once and gives its experience once.
TEST_F(JarsAndShotsInPlay, PowerJarWithACrowdOfMonstersCountsEachKillOnce) {
    int tried = 0;
    for (int index : {3, 8, 9}) {
        startPlaying(index);
        std::vector<JarCell> powers;
        for (const JarCell& jar : jars()) {
            // The same two free cells as for a strike from below are needed to bring the head to
            // the jar.
            if (jar.slot == SpecialTile::JarPow && !solidAt(jar.column, jar.row + 1) && !solidAt(jar.column, jar.row + 2)) {
                powers.push_back(jar);
            }
        }
        if (powers.empty()) continue;
        const JarCell jar = powers[0];
        // Copies of the level's own monsters round the jar.
        std::vector<std::pair<int, int>> kinds;
        // One entry for each monster, with its kind and sprite definition, so the copies below
        // keep the level's own mix of monsters.
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            if (SpriteKind::isMonster(a->kind)) kinds.push_back({a->kind, a->defIndex});
        }
        ASSERT_FALSE(kinds.empty());
        for (int i = 0; i < 60; ++i) {
            const auto& k = kinds[i % kinds.size()];
            // The 60 copies stand in a grid of 10 by 6, 40 px apart: i = 0 is at (-200, -120) from
            // the jar and i = 59 at (160, 80). The farthest is about 233 px away, well inside the
            // reach of 600.
            const int x = jar.column * kTileSize + (i % 10 - 5) * 40;
            const int y = jar.row * kTileSize + (i / 10 - 3) * 40;
            game->sprites->createActor(k.first, k.second, x, y, 0.0f, 0.0f);
        }
        // Counted from the whole list, because monsters of the level near the jar are in the blast
        // as well as the copies.
        int inReach = 0;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            if (!SpriteKind::isMonster(a->kind) || a->dead) continue;
            const float dx = jar.column * kTileSize - a->position->x;
            const float dy = jar.row * kTileSize - a->position->y;
            inReach += std::sqrt(dx * dx + dy * dy) < 600.0f ? 1 : 0;
        }
        const int xp = xpTotal();
        std::string out = outputOf([&] {
            putPlayerInCell(jar.column, jar.row + 2);
            game->player->actor->velocity->y = -1.2f;
            for (int i = 0; i < 40; ++i) {
                keepAlive();
                quickFrame();
            }
        });
        // Without the line the head never reached the jar, so the level says nothing about the
        // blast and is passed over.
        if (countOf(out, "jarre pow") == 0) continue;
        ++tried;
        EXPECT_EQ(countOf(out, "jarre pow"), 1) << "level " << index;
        // Monsters still hit the player afterwards; the blast's kills are counted once.
        EXPECT_GE(xpTotal() - xp, inReach - 2) << "level " << index;
        EXPECT_LE(xpTotal() - xp, inReach + 2) << "level " << index;
        EXPECT_EQ(cellAt(jar.column, jar.row), level().specialTiles[SpecialTile::JarStd]);
        expectFinite("power jar");
        // The dead fall out of the map and leave the bank.
        for (int i = 0; i < 3000; ++i) {
            keepAlive();
            quickFrame();
        }
        int deadLeft = 0;
        for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            deadLeft += SpriteKind::isMonster(a->kind) && a->dead ? 1 : 0;
        }
        EXPECT_EQ(deadLeft, 0) << "level " << index;
    }
    // Levels without a reachable power jar are skipped above, so this keeps the test from passing
    // with no blast at all.
    EXPECT_GT(tried, 0);
}

// Grenades thrown into a pit open to the bottom of the map, and rockets and
// homing rockets fired with no monster left: all of them end and leave the bank.
TEST_F(JarsAndShotsInPlay, GrenadesIntoPitsAndHomingWithNoMonsterLeaveTheBank) {
    for (int index = 0; index < 10; ++index) {
        startPlaying(index);
        removeMonsters();
        // The level is not started again between the weapons, so each one goes on from where the
        // walk with the last one ended.
        for (WeaponKind weapon : {WeaponKind::Grenade, WeaponKind::HomingRocket, WeaponKind::Rocket}) {
            game->weapon = weapon;
            // Fire held for two seconds while walking right over the whole map.
            headless::setKey(KitKeyRightShift, true);
            headless::setKey(KitKeyRight, true);
            // At 12.5 ms a pass this is a little under two seconds. The values are checked after
            // each pass, so a homing shot without a target that got a broken speed or angle is
            // caught in the pass where it happens.
            for (int i = 0; i < 150; ++i) {
                keepAlive();
                quickFrame();
                expectFinite("level " + std::to_string(index));
            }
            headless::setKey(KitKeyRightShift, false);
            headless::setKey(KitKeyRight, false);
            // With both keys up no new shots are made, and the ones in flight have nearly four
            // seconds to hit something or leave the map.
            for (int i = 0; i < 300; ++i) {
                keepAlive();
                quickFrame();
            }
            // Shots are counted for the three weapons together, so one left over from an earlier
            // weapon fails here too. The state is printed because a change of screen would also
            // stop the shots from moving.
            EXPECT_EQ(count(SpriteKind::RocketShot) + count(SpriteKind::HomingShot) + count(SpriteKind::GrenadeShot),
                      0)
                << "level " << index << " weapon " << static_cast<int>(weapon) << " state "
                << static_cast<int>(game->state);
        }
    }
}

}  // namespace
