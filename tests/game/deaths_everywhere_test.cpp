// Deaths in every kind of place, played on small maps through the main
// loop: a killing blow wherever the player may be and whatever it is doing,
// spikes, a monster, a fall out of the map, and a ride on either moving
// platform. Each costs one life in the game and in the progress file and
// play goes on in a sane place; the last life ends in game over and a new
// game with four lives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "platform/user_input.h"
#include "real_play_fixture.h"
#include "world/actor.h"
#include "world/sprite_kind.h"

namespace {

// Flat ground, open sky.
const std::vector<std::string> kField = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..p...........................",
    "##############################",
    "##############################",
};

// A hill of slopes between sunken floors, as the levels draw them.
const std::vector<std::string> kSlope = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    ".........../######\\...........",
    "........../########\\..........",
    "..p....../##########\\.........",
    "SSSSSSSSSS##########SSSSSSSSSS",
    "##############################",
};

const std::vector<std::string> kVerticalRope = {
    "..........",
    "..........",
    "...|......",
    "...|......",
    "...|......",
    "...|......",
    "...|......",
    "..p|......",
    "##########",
    "##########",
};

// A bar to hang from, reached by walking off a block.
const std::vector<std::string> kHorizontalRope = {
    "..............................",
    "..............................",
    ".p............................",
    "###rrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "###...........................",
    "###...........................",
    "###...........................",
    "##############################",
};

const std::vector<std::string> kPool = {
    "..............................",
    "..............................",
    "..p...........................",
    "######........................",
    "######~~~~~~~~~~~~~~~~~~~~~###",
    "######~~~~~~~~~~~~~~~~~~~~~###",
    "######~~~~~~~~~~~~~~~~~~~~~###",
    "######~~~~~~~~~~~~~~~~~~~~~###",
    "##############################",
};

// The map with one of its rows drawn anew.
std::vector<std::string> withRow(std::vector<std::string> map, int row, const std::string& text) {
    map[row] = text;
    return map;
}

// A spring on the field, a few steps from the start.
const std::vector<std::string> kSpring = withRow(kField, 6, "..p..*........................");

// Spikes along the ground, a caterpillar further on.
const std::vector<std::string> kHazards = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..p.....^^^^^^.........C......",
    "##############################",
    "##############################",
};

const std::vector<std::string> kPit = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..p...........................",
    "########........##############",
    "########........##############",
};

// The bar over a pit open to the bottom of the map.
const std::vector<std::string> kBarOverAPit = withRow(kHorizontalRope, 7, "###.................##########");

// A walled room, open at the bottom but for a strip of ground, with a
// rotating and a sliding platform and a bee.
const std::vector<std::string> kPlatforms = {
    "#............................#",
    "#............................#",
    "#............................#",
    "#............................#",
    "#............................#",
    "#..........................B.#",
    "#......R...........M.........#",
    "#............................#",
    "#............................#",
    "#p...........................#",
    "###...........................",
};

class DeathEverywhere;

struct Death {
    const char* name;
    const std::vector<std::string>* map;
    // Brings the player there, or sets it going there; false when it did
    // not get there.
    std::function<bool(DeathEverywhere&)> bring;
};

class DeathEverywhere : public RealPlayTest {
public:
    // Holds the keys for up to `limit` passes until the condition holds;
    // whether it holds.
    bool drive(const std::vector<int>& keys, int limit, const std::function<bool()>& reached) {
        holding(keys);
        runUntil(reached, limit);
        return reached();
    }
    // Holds the keys; true.
    bool holding(const std::vector<int>& keys) {
        for (int k : keys) hold(k, true);
        return true;
    }
    bool rising() const { return moving() == MoveState::Airborne && hero()->velocity->y < -0.2f; }
    bool falling() const { return moving() == MoveState::Airborne && hero()->velocity->y > 0.2f; }

    // Every death with three lives and with the last one: by a killing
    // blow once the player is there, or by the place itself (the keys held
    // until the player is dead).
    void expectEachCostsOneLife(const std::vector<Death>& deaths, bool byABlow) {
        for (const Death& d : deaths) {
            for (int lives : {3, 1}) {
                const std::string where = std::string(d.name) + " with " + std::to_string(lives) + " lives";
                SCOPED_TRACE(where);
                enterMap(*d.map);
                game->player->lives = lives;
                ASSERT_TRUE(d.bring(*this)) << "not there: " << moveName(moving());
                if (byABlow) {
                    kill();
                } else {
                    const int n = runUntil([&] { return hero()->dead; }, 1500);
                    ASSERT_TRUE(hero()->dead) << "not killed after " << n << " passes";
                }
                expectDeathCycle(lives, where);
            }
        }
    }
};

TEST_F(DeathEverywhere, AKillingBlowInEveryKindOfPlaceCostsOneLifeAndPlayGoesOn) {
    using T = DeathEverywhere;
    expectEachCostsOneLife(
        {
            {"standing", &kField, [](T& t) { t.run(20); return t.moving() == MoveState::Standing; }},
            {"running", &kField,
             [](T& t) { return t.drive({KitKeyRight}, 40, [&] { return t.hero()->velocity->x > 0.2f; }); }},
            {"rising", &kField,
             [](T& t) {
                 t.run(10);
                 return t.drive({KitKeySpace}, 10, [&] { return t.rising(); });
             }},
            {"falling", &kField,
             [](T& t) {
                 t.run(10);
                 t.hold(KitKeySpace, true);
                 t.run(3);
                 t.hold(KitKeySpace, false);
                 return t.drive({}, 100, [&] { return t.falling(); });
             }},
            {"on a slope", &kSlope,
             [](T& t) { return t.drive({KitKeyRight}, 300, [&] { return t.moving() == MoveState::OnSlope; }); }},
            {"climbing a vertical rope", &kVerticalRope,
             [](T& t) {
                 t.hold(KitKeyRight, true);
                 t.run(30);
                 t.hold(KitKeyRight, false);
                 if (t.moving() != MoveState::OnVerticalRope) return false;
                 t.hold(KitKeyUp, true);
                 t.run(15);
                 return t.moving() == MoveState::OnVerticalRope;
             }},
            {"hanging on a horizontal rope", &kHorizontalRope,
             [](T& t) {
                 return t.drive({KitKeyRight}, 100, [&] { return t.moving() == MoveState::OnHorizontalRope; });
             }},
            {"swimming deep", &kPool,
             [](T& t) {
                 t.hold(KitKeyRight, true);
                 t.run(120);
                 t.hold(KitKeyRight, false);
                 return t.drive({}, 300, [&] {
                     return t.moving() == MoveState::Swimming && t.hero()->position->y > 240.0f;
                 });
             }},
            {"at the water's surface", &kPool,
             [](T& t) {
                 t.hold(KitKeyRight, true);
                 t.run(120);
                 t.hold(KitKeyRight, false);
                 t.run(300);
                 return t.moving() == MoveState::Swimming;
             }},
            {"thrown up by a spring", &kSpring,
             [](T& t) { return t.drive({KitKeyRight}, 200, [&] { return t.hero()->velocity->y <= -0.8f; }); }},
        },
        true);
}

TEST_F(DeathEverywhere, SpikesAMonsterAndAFallOutOfTheMapEachCostOneLife) {
    using T = DeathEverywhere;
    expectEachCostsOneLife(
        {
            {"running into spikes with the last hit point", &kHazards,
             [](T& t) {
                 t.hero()->hp = 1.0f;
                 return t.holding({KitKeyRight});
             }},
            {"jumping onto spikes with the last hit point", &kHazards,
             [](T& t) {
                 t.hero()->hp = 1.0f;
                 t.holding({KitKeyRight, KitKeySpace});
                 t.run(3);
                 t.hold(KitKeySpace, false);
                 return true;
             }},
            {"worn down by spikes from full health", &kHazards, [](T& t) { return t.holding({KitKeyRight}); }},
            {"standing in a caterpillar's way", &kHazards,
             [](T& t) {
                 t.hero()->position->x = 20 * 48.0f;
                 return t.holding({});
             }},
            {"running into a caterpillar with the last tenth of a hit point", &kHazards,
             [](T& t) {
                 t.hero()->hp = 0.1f;
                 t.hero()->position->x = 16 * 48.0f;
                 return t.holding({KitKeyRight});
             }},
            {"running into a pit", &kPit, [](T& t) { return t.holding({KitKeyRight}); }},
            {"jumping into a pit", &kPit, [](T& t) { return t.holding({KitKeyRight, KitKeySpace}); }},
            {"letting go of a bar over a pit", &kBarOverAPit,
             [](T& t) {
                 if (!t.drive({KitKeyRight}, 100, [&] { return t.moving() == MoveState::OnHorizontalRope; })) {
                     return false;
                 }
                 t.run(20);
                 t.hold(KitKeyRight, false);
                 t.hold(KitKeyDown, true);
                 return true;
             }},
        },
        false);
}

TEST_F(DeathEverywhere, APlayerKilledRidingEitherPlatformFallsOutAndComesBack) {
    enum How { Blow, BlowInMidHop, Bee };
    const char* const hows[] = {"a killing blow", "a blow in mid-hop", "a bee's touch"};
    for (const int kind : {SpriteKind::RotatingPlatform, SpriteKind::SlidingPlatform}) {
        for (const How how : {Blow, BlowInMidHop, Bee}) {
            const std::string where =
                std::string(kind == SpriteKind::RotatingPlatform ? "rotating" : "sliding") + " platform, " + hows[how];
            SCOPED_TRACE(where);
            enterMap(kPlatforms);
            game->player->lives = 3;
            ASSERT_EQ(countOf(kind), 1);
            const Actor* platform = actorsOf(kind).front();
            // Dropped onto the platform from a little above it.
            Actor* self = hero();
            self->position->x = platform->position->x + 10.0f;
            self->position->y = platform->position->y - 80.0f;
            self->velocity->x = 0.0f;
            self->velocity->y = 0.0f;
            self->profile.state = MoveState::Airborne;
            self->profile.pendingState = MoveState::Airborne;
            run(40);
            ASSERT_EQ(moving(), MoveState::OnPlatform);
            run(30);
            ASSERT_EQ(moving(), MoveState::OnPlatform);
            if (how == Blow) {
                kill();
            } else if (how == BlowInMidHop) {
                tap(KitKeySpace);
                run(1);
                kill();
            } else {
                // A bee kept on the player until it is dead, then sent away.
                ASSERT_EQ(countOf(SpriteKind::BeeSwayX), 1);
                Actor* bee = actorsOf(SpriteKind::BeeSwayX).front();
                for (int i = 0; i < 200 && !self->dead; ++i) {
                    bee->position->x = self->position->x;
                    bee->position->y = self->position->y;
                    run(1);
                }
                ASSERT_TRUE(self->dead);
                bee->position->x = 27 * 48.0f;
                bee->position->y = 48.0f;
            }
            expectDeathCycle(3, where);
        }
    }
}

}  // namespace
