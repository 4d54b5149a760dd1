// The player's control: keys to moves, jumps by move state, the kicks and
// bounces, ropes, poses, animations, damage and experience; and the movement
// envelope that the maps are planned with, measured on the real sprite bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "support/level_fixture.h"
#include "support/test_sounds.h"
#include "world/actor.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"

namespace {

constexpr float kDt = 10.0f;  // one frame at 80 frames a second, in game ms

// Flat Solid ground in row 8, the start in row 7.
const std::vector<std::string> kField = {
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "..p.....................................",
    "########################################",
    "########################################",
};

// A vertical rope in column 3, rows 3 to 7, beside the start.
const std::vector<std::string> kVerticalRope = {
    "..........",
    "..........",
    "..........",
    "...|......",
    "...|......",
    "...|......",
    "...|......",
    "..p|......",
    "##########",
    "##########",
};

// A horizontal rope under the start, high above the ground.
const std::vector<std::string> kHorizontalRope = {
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "....p...................................",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "........................................",
    "........................................",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "........................................",
    "########################################",
};

// Deep water from row 4 down (its top edge at y 192), the start above it.
const std::vector<std::string> kPool = {
    "........................................",
    "........................................",
    "....p...................................",
    "........................................",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "########################################",
};

// Spikes in the stand row over Solid ground, the start above them.
const std::vector<std::string> kSpikes = {
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "....p.....",
    "..........",
    "^^^^^^^^^^",
    "##########",
};

class PlayerControl : public GameTest {
protected:
    // Builds a fixture map as the level map does and makes it current.
    void build(const std::vector<std::string>& rows) {
        const std::string text = fixture::mapText(rows);
        game->releaseLevel();
        game->level = game->buildLevel(text.c_str());
        game->state = ScreenState::Playing;
        player = game->player;
        hero = player->actor;
        ASSERT_NE(hero, nullptr);
    }
    // One frame of play in the world step's order: the sprite bank moves
    // every actor, then the control reads the result.
    void step(uint32_t bits) {
        game->sprites->update(kDt);
        player->update(kDt, bits);
    }
    void steps(int count, uint32_t bits) {
        for (int i = 0; i < count; ++i) step(bits);
    }
    // The control alone, on a move state set by hand.
    void control(MoveState state, MoveState pending, uint32_t bits) {
        hero->profile.state = state;
        hero->profile.pendingState = pending;
        player->update(kDt, bits);
    }
    float& vx() { return hero->velocity->x; }
    float& vy() { return hero->velocity->y; }
    float bottom() const { return hero->position->y + 55.0f; }  // the box's bottom edge

    // Loads the two sounds of the control into a new sound bank.
    void loadControlSounds() {
        const std::vector<int16_t> tone = toneSamples(2205, 1, 44100, 440.0, 0.3);
        ASSERT_TRUE(writeFixtureOgg(pathIn("jump1.ogg"), tone, 1, 44100));
        ASSERT_TRUE(writeFixtureOgg(pathIn("lost.ogg"), tone, 1, 44100));
        delete game->sounds;
        game->sounds = new SoundBank();
        player->sounds = game->sounds;
    }
    // The kit's Play calls of one clip since the log was cleared.
    static int plays(const std::string& clip) {
        int count = 0;
        for (const headless::KitCall& call : headless::calls()) {
            if (call.op == "Play" && call.picture == clip) ++count;
        }
        return count;
    }

    Player* player = nullptr;
    Actor* hero = nullptr;
};

// --- The movement envelope on the real sprite bank (80 fps, 10 gms a frame) ---

struct JumpCase {
    int jumpLevel;
    bool held;        // Space held through the jump, or only in its first frame
    float apex;       // px that the frame rises above where it stood
    int apexFrame;    // frames from the take-off to the highest point
};

TEST_F(PlayerControl, JumpApexMatchesTheEnvelope) {
    // The held jumps are those of the level design guide. A tap is one frame
    // of Space: that frame already adds the lift once (-0.715), so the apex
    // is 63.3 px where the guide's model, without any lift, has 60.9.
    const JumpCase cases[] = {
        {0, true, 101.6f, 33}, {1, true, 137.8f, 37}, {2, true, 177.1f, 42},
        {3, true, 218.9f, 46}, {0, false, 63.3f, 19},
    };
    build(kField);
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "jump level " << c.jumpLevel << (c.held ? " held" : " tapped"));
        player->jumpLevel = c.jumpLevel;
        steps(80, 0);
        ASSERT_EQ(hero->position->y, 48 * 8 - 55.0f);  // standing on row 8
        const float rest = hero->position->y;
        // Space waits for a standing frame with vy 0 (every other frame on
        // flat ground).
        int frame = 0;
        while (vy() == 0.0f && frame < 3) {
            step(InputBit::Space);
            ++frame;
        }
        ASSERT_LT(vy(), 0.0f);
        float top = rest;
        int apexFrame = 0;
        for (int i = 1; i < 150; ++i) {
            step(c.held ? uint32_t{InputBit::Space} : 0u);
            if (hero->position->y < top) {
                top = hero->position->y;
                apexFrame = i;
            }
        }
        EXPECT_NEAR(rest - top, c.apex, 0.1f);
        EXPECT_EQ(apexFrame, c.apexFrame);
    }
}

TEST_F(PlayerControl, RunSpeedOnFlatSolidIs0245) {
    build(kField);
    steps(60, 0);
    steps(200, InputBit::Right);
    const float from = hero->position->x;
    steps(100, InputBit::Right);
    const float speed = (hero->position->x - from) / (100 * kDt);
    EXPECT_NEAR(speed, 0.245f, 0.0005f);
    EXPECT_EQ(hero->position->y, 48 * 8 - 55.0f);  // never left the ground
}

TEST_F(PlayerControl, VerticalRopeClimbKickAndJump) {
    build(kVerticalRope);
    steps(60, 0);
    steps(30, InputBit::Right);  // walks into the rope and is held there
    ASSERT_EQ(hero->profile.state, MoveState::OnVerticalRope);
    EXPECT_EQ(hero->position->x, 2 * 48 + 44.0f);  // centred, facing right
    steps(20, 0);

    // A jump from the rope rises 88.8 px to its first apex.
    const float hold = hero->position->y;
    float top = hold;
    step(InputBit::Space);
    for (int i = 0; i < 60 && vy() < 0.0f; ++i) {
        step(InputBit::Space);
        top = std::min(top, hero->position->y);
    }
    EXPECT_NEAR(hold - top, 88.8f, 0.1f);
    steps(100, 0);
    ASSERT_EQ(hero->profile.state, MoveState::OnVerticalRope);  // caught again

    // Climbing: 1.8 px a frame.
    const float before = hero->position->y;
    steps(10, InputBit::Up);
    EXPECT_NEAR(before - hero->position->y, 18.0f, 0.01f);

    // Past the top (row 3) the kick lifts the frame 69 px more.
    float kickedAt = 0.0f;
    for (int i = 0; i < 200 && kickedAt == 0.0f; ++i) {
        step(InputBit::Up);
        if (hero->profile.state == MoveState::Airborne && vy() == -0.75f) kickedAt = hero->position->y;
    }
    ASSERT_NE(kickedAt, 0.0f);
    EXPECT_EQ(player->stance, Stance::AimUp);  // Up off the rope aims up
    top = kickedAt;
    for (int i = 0; i < 40; ++i) {
        step(0);
        top = std::min(top, hero->position->y);
    }
    EXPECT_NEAR(kickedAt - top, 69.0f, 0.1f);
    EXPECT_NEAR(top + 55.0f, 48 * 3 - 66.0f, 1.0f);  // the box's bottom
}

TEST_F(PlayerControl, SpaceHeldAfterClimbingDoesNotFly) {
    // Space alone keeps the last command; a kept Up would repeat the kick off
    // the rope's top in every frame and carry the player up without end. The
    // climb ends on the rope's top cell, or on a horizontal rope hung over it.
    std::vector<std::string> ropeUnderABar = kVerticalRope;
    ropeUnderABar[3] = "rrrrrrrrrr";  // a horizontal rope over the rope's top
    struct Case {
        const char* name;
        const std::vector<std::string>* map;
        int climbFrames;  // Up held: partway up, or up to the bar
    };
    const Case cases[] = {{"free rope top", &kVerticalRope, 20}, {"rope under a bar", &ropeUnderABar, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(*c.map);
        steps(60, 0);
        steps(30, InputBit::Right);
        steps(c.climbFrames, InputBit::Up);
        ASSERT_TRUE(hero->profile.state == MoveState::OnVerticalRope ||
                    hero->profile.state == MoveState::OnHorizontalRope);
        ASSERT_EQ(player->moveCommand, MoveCommand::Up);
        float highest = bottom();
        for (int i = 0; i < 400; ++i) {
            step(InputBit::Space);
            highest = std::min(highest, bottom());
        }
        // Jumps from the rope, the two kicks of the first one included, keep
        // the box's bottom below two tiles over the rope's top cell (row 3;
        // it reaches about 60 and 69 there).
        EXPECT_GT(highest, 48 * 3 - 96.0f);
    }
}

TEST_F(PlayerControl, HorizontalRopeHangMoveJumpAndLetGo) {
    build(kHorizontalRope);
    steps(60, 0);
    ASSERT_EQ(hero->profile.state, MoveState::OnHorizontalRope);
    EXPECT_EQ(hero->position->y, 5 * 48 + 14.0f);
    EXPECT_TRUE(hero->def->paused);  // hangs still

    steps(100, InputBit::Right);
    const float from = hero->position->x;
    steps(10, InputBit::Right);
    EXPECT_NEAR((hero->position->x - from) / 10, 1.5f, 0.001f);
    EXPECT_EQ(hero->defIndex, player->hangRightDef);

    // Jumps: 83.1 px with Space held; a one-frame tap 51.6 (the guide's
    // model, without the tap frame's lift, has 49.8).
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "tapped");
        steps(30, 0);
        const float hold = hero->position->y;
        float top = hold;
        step(InputBit::Space);
        for (int i = 0; i < 60 && vy() < 0.0f; ++i) {
            step(held ? uint32_t{InputBit::Space} : 0u);
            top = std::min(top, hero->position->y);
        }
        EXPECT_NEAR(hold - top, held ? 83.1f : 51.6f, 0.1f);
        steps(80, 0);
        ASSERT_EQ(hero->profile.state, MoveState::OnHorizontalRope);  // caught again
        ASSERT_EQ(hero->position->y, 5 * 48 + 14.0f);
    }

    // Down lets go: the player falls through this rope onto the next one.
    // (A grip the control gives back in the frame after the first Down
    // catches a one-frame tap; a held key passes.)
    step(InputBit::Down);
    EXPECT_FALSE(hero->holdsRope);
    steps(2, InputBit::Down);
    EXPECT_EQ(hero->profile.state, MoveState::PassingRope);
    steps(60, 0);
    EXPECT_EQ(hero->profile.state, MoveState::OnHorizontalRope);
    EXPECT_EQ(hero->position->y, 8 * 48 + 14.0f);
}

TEST_F(PlayerControl, WaterSinkRiseSwimAndExit) {
    build(kPool);
    steps(100, 0);
    ASSERT_EQ(hero->profile.state, MoveState::Swimming);
    float from = hero->position->y;
    steps(10, 0);
    EXPECT_NEAR((hero->position->y - from) / 10, 1.154f, 0.002f);  // sinks

    steps(200, InputBit::Right);
    from = hero->position->x;
    steps(10, InputBit::Right);
    EXPECT_NEAR((hero->position->x - from) / 10, 0.9615f, 0.002f);  // swims sideways

    steps(60, InputBit::Space);
    from = hero->position->y;
    steps(10, InputBit::Space);
    EXPECT_NEAR((from - hero->position->y) / 10, 1.827f, 0.002f);  // rises with Space held

    // Out of the water the kick lifts the box's bottom about 30 px above
    // the water's top edge (by where the stroke leaves the water).
    float highest = bottom();
    for (int i = 0; i < 300; ++i) {
        step(InputBit::Space);
        highest = std::min(highest, bottom());
    }
    EXPECT_NEAR(48 * 4 - highest, 30.0f, 1.0f);
}

TEST_F(PlayerControl, SpikesCostOneAndBounce) {
    build(kSpikes);
    int frame = 0;
    while (vy() >= 0.0f && frame < 200) {
        step(0);
        ++frame;
    }
    ASSERT_LT(frame, 200);
    EXPECT_EQ(hero->hp, 3.0f);
    EXPECT_EQ(vy(), -1.0f);
    EXPECT_EQ(hero->barTimer, 3000.0f);

    // With Space held the bounce goes 191 px up. The guide's model has 181:
    // the state stays on spikes for the step after the bounce, and Space
    // there sets -1.0 once more.
    build(kSpikes);
    frame = 0;
    while (vy() >= 0.0f && frame < 200) {
        step(InputBit::Space);
        ++frame;
    }
    const float bounce = hero->position->y;
    float top = bounce;
    for (int i = 0; i < 100; ++i) {
        step(InputBit::Space);
        top = std::min(top, hero->position->y);
    }
    EXPECT_NEAR(bounce - top, 191.0f, 0.1f);
    EXPECT_EQ(hero->hp, 2.0f);  // and landed on them again
}

// --- The rules of one frame, on move states set by hand -----------------------

TEST_F(PlayerControl, UpWinsOverDownAndLeftOverRight) {
    build(kField);
    control(MoveState::Standing, MoveState::Standing,
            InputBit::Up | InputBit::Down | InputBit::Left | InputBit::Right);
    EXPECT_EQ(player->moveCommand, MoveCommand::Left);
    EXPECT_EQ(player->facing, Facing::Left);
    EXPECT_FLOAT_EQ(vx(), -0.032f);  // accelGround 0.0032 x 10
    // Left set the normal stance after Up's aim-up, and cleared its flag.
    EXPECT_EQ(player->stance, Stance::Normal);
    EXPECT_FALSE(hero->ownerDrawn);

    vx() = 0.0f;
    control(MoveState::Standing, MoveState::Standing, InputBit::Up | InputBit::Down);
    EXPECT_EQ(player->stance, Stance::AimUp);
    EXPECT_TRUE(hero->ownerDrawn);
    EXPECT_EQ(player->moveCommand, MoveCommand::None);
    control(MoveState::Standing, MoveState::Standing, InputBit::Down);
    EXPECT_EQ(player->stance, Stance::Crouch);
    EXPECT_TRUE(hero->ownerDrawn);
}

TEST_F(PlayerControl, AccelerationByMoveState) {
    struct Case {
        MoveState state;
        bool physics;
        float factor;
    };
    const Case cases[] = {
        {MoveState::Standing, true, 0.0032f},      {MoveState::OnSlope, true, 0.0032f},
        {MoveState::OnPlatform, true, 0.0032f},    {MoveState::OnHorizontalRope, true, 0.003f},
        {MoveState::Airborne, true, 0.001f},       {MoveState::PassingRope, true, 0.001f},
        {MoveState::OnSpikes, true, 0.001f},       {MoveState::Swimming, true, 0.0025f},
        {MoveState::NoState, true, 1.0f},          {MoveState::Standing, false, 1.0f},
    };
    build(kField);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        hero->physics = c.physics;
        vx() = 0.0f;
        vy() = -0.1f;  // not on the ground: no idle switch, no puff
        control(c.state, c.state, InputBit::Right);
        EXPECT_FLOAT_EQ(vx(), c.factor * kDt);
    }
}

TEST_F(PlayerControl, JumpByMoveState) {
    struct Case {
        MoveState state;
        float vyBefore;
        int jumpLevel;
        float impulse;
        float vyAfter;
    };
    const Case cases[] = {
        {MoveState::Standing, 0.0f, 0, 0.0f, -0.7f},
        {MoveState::Standing, 0.0f, 1, 0.0f, -0.84285712f},
        {MoveState::OnSlope, 0.0f, 2, 0.0f, -0.98571426f},
        {MoveState::OnPlatform, 0.0f, 3, 0.0f, -1.1285714f},
        {MoveState::OnVerticalRope, 0.0f, 0, 0.0f, -0.75f},
        {MoveState::OnHorizontalRope, 0.0f, 1, 0.0f, -0.89285713f},
        {MoveState::OnVerticalRope, 0.0f, 2, 0.0f, -1.0357143f},
        {MoveState::OnHorizontalRope, 0.0f, 3, 0.0f, -1.1785715f},
        {MoveState::Standing, 0.2f, 0, 0.0f, 0.2f},       // moving: no jump
        {MoveState::Swimming, 0.1f, 0, 0.0f, 0.0375f},    // one stroke
        {MoveState::Airborne, -0.3f, 0, 0.0f, -0.3f},
        {MoveState::OnSpikes, 0.5f, 3, 0.0f, -1.0f},
        {MoveState::Airborne, 0.4f, 0, -0.9f, -0.9f},     // a spring's impulse
    };
    build(kField);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " level " << c.jumpLevel);
        hero->profile.state = c.state;
        player->jumpLevel = c.jumpLevel;
        vy() = c.vyBefore;
        player->jump(c.impulse);
        EXPECT_EQ(vy(), c.vyAfter);
    }
}

TEST_F(PlayerControl, SpaceJumpsWithSoundOnlyFromTheGround) {
    build(kField);
    loadControlSounds();
    headless::clearCalls();
    headless::recordCalls(true);

    vy() = 0.0f;
    control(MoveState::Standing, MoveState::Airborne, InputBit::Space);
    EXPECT_FLOAT_EQ(vy(), -0.715f);  // the jump and its first lift
    EXPECT_EQ(plays("jump1.ogg"), 1);

    vy() = 0.0f;
    control(MoveState::OnHorizontalRope, MoveState::OnHorizontalRope, InputBit::Space);
    EXPECT_FLOAT_EQ(vy(), -0.765f);
    vy() = 0.2f;
    control(MoveState::Swimming, MoveState::Swimming, InputBit::Space);
    EXPECT_FLOAT_EQ(vy(), 0.1375f);  // a stroke; not rising, so no lift
    vy() = -0.3f;
    control(MoveState::Airborne, MoveState::Airborne, InputBit::Space);
    EXPECT_FLOAT_EQ(vy(), -0.315f);  // only the lift
    vy() = 0.3f;
    control(MoveState::Airborne, MoveState::Airborne, InputBit::Space);
    EXPECT_FLOAT_EQ(vy(), 0.3f);
    EXPECT_EQ(plays("jump1.ogg"), 1);
    headless::recordCalls(false);
}

TEST_F(PlayerControl, DustPuffWhenStartingOrTurningAtRestVertically) {
    struct Case {
        int32_t command;  // before the frame
        float vy;
        uint32_t key;
        bool puff;
    };
    const Case cases[] = {
        {MoveCommand::None, 0.0f, InputBit::Right, true},   // starts walking
        {MoveCommand::Right, 0.0f, InputBit::Right, false}, // already walking
        {MoveCommand::Right, 0.0f, InputBit::Left, true},   // turns
        {MoveCommand::Right, 0.4f, InputBit::Left, false},  // turns while falling
        {MoveCommand::None, -0.2f, InputBit::Left, false},  // starts while rising
    };
    build(kField);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.vy << " " << c.key);
        hero->puffRequest = false;
        player->moveCommand = c.command;
        vy() = c.vy;
        control(MoveState::Standing, MoveState::Standing, c.key);
        EXPECT_EQ(hero->puffRequest, c.puff);
    }
}

TEST_F(PlayerControl, SpikesByArmourAndState) {
    struct Case {
        int armour;
        float vy;
        bool dead;
        float hp;      // after the frame, from 4
        float vyAfter;
    };
    const Case cases[] = {
        {0, 0.0f, false, 3.0f, -1.0f},
        {1, 0.3f, false, 3.0f, -1.0f},
        {2, 0.3f, false, 3.5f, -1.0f},
        {3, 0.3f, false, 4.0f - 1.0f / 3.0f, -1.0f},
        {0, -0.2f, false, 4.0f, -0.2f},  // rising: the spikes do nothing more
        {0, 0.3f, true, 4.0f, 0.3f},     // dead: logged, nothing else
    };
    build(kField);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "armour " << c.armour << " vy " << c.vy);
        player->armour = c.armour;
        hero->hp = 4.0f;
        hero->dead = c.dead;
        vy() = c.vy;
        testing::internal::CaptureStdout();
        control(MoveState::OnSpikes, MoveState::Airborne, 0);
        std::fflush(stdout);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("SPIKES\n"), std::string::npos);
        EXPECT_FLOAT_EQ(hero->hp, c.hp);
        EXPECT_EQ(vy(), c.vyAfter);
    }
}

TEST_F(PlayerControl, WaterExitKickOnlyUpwardsOrLevel) {
    const float cases[][2] = {{-0.1f, -0.35f}, {0.0f, -0.25f}, {0.1f, 0.1f}};
    build(kField);
    for (const auto& c : cases) {
        vy() = c[0];
        control(MoveState::Swimming, MoveState::Airborne, 0);
        EXPECT_FLOAT_EQ(vy(), c[1]) << "vy " << c[0];
    }
    vy() = -0.1f;
    control(MoveState::Swimming, MoveState::Swimming, 0);  // still in the water
    EXPECT_FLOAT_EQ(vy(), -0.1f);
}

TEST_F(PlayerControl, ClimbingPastTheRopeTop) {
    build(kField);
    player->moveCommand = MoveCommand::Up;
    // Up still held in the first frame off the rope: the climb of that frame
    // takes the kick back.
    vy() = 0.0f;
    control(MoveState::OnVerticalRope, MoveState::Airborne, InputBit::Up);
    EXPECT_EQ(vy(), 0.0f);
    EXPECT_EQ(player->moveCommand, MoveCommand::Up);
    // Next frame the kick stands and Up turns into the aim-up pose.
    control(MoveState::Airborne, MoveState::Airborne, InputBit::Up);
    EXPECT_EQ(vy(), -0.75f);
    EXPECT_EQ(player->stance, Stance::AimUp);
    EXPECT_EQ(player->moveCommand, MoveCommand::None);

    // Up released in the first frame: its kick stands at once.
    player->moveCommand = MoveCommand::Up;
    vy() = 0.0f;
    control(MoveState::OnVerticalRope, MoveState::Airborne, 0);
    EXPECT_EQ(vy(), -0.75f);
    EXPECT_EQ(player->moveCommand, MoveCommand::None);
}

TEST_F(PlayerControl, SpaceAloneAfterClimbingKeepsTheClimbUntilOffTheRope) {
    // Space alone keeps the last command, the climb too, for as long as the
    // player is on a rope (the climb may end on a horizontal rope hung over
    // the vertical one): the jump off it is kicked in the frame that leaves
    // the rope and in the first frame in the air, as a climb past the top
    // is; after that the climb is over and no kick follows.
    struct Frame {
        bool onRope;      // the state is the rope's, else Airborne
        bool leaving;     // pending Airborne, else the rope's state
        float vyBefore, vyAfter;
        int32_t command;  // after the frame
        bool kicked;      // "sortie de corde V" logged
    };
    const Frame frames[] = {
        {true, false, 0.0f, -0.765f, MoveCommand::Up, false},
        {true, true, -0.612f, -0.765f, MoveCommand::Up, true},
        {false, true, -0.5851f, -0.765f, MoveCommand::None, true},
        {false, true, -0.5851f, -0.6001f, MoveCommand::None, false},
    };
    build(kField);
    for (MoveState rope : {MoveState::OnVerticalRope, MoveState::OnHorizontalRope}) {
        player->facing = Facing::Right;
        player->moveCommand = MoveCommand::Up;  // climbed in the last frame
        for (size_t i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
            const Frame& f = frames[i];
            SCOPED_TRACE(testing::Message() << "rope state " << static_cast<int>(rope) << " frame " << i);
            vy() = f.vyBefore;
            testing::internal::CaptureStdout();
            control(f.onRope ? rope : MoveState::Airborne, f.leaving ? MoveState::Airborne : rope,
                    InputBit::Space);
            std::fflush(stdout);
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_FLOAT_EQ(vy(), f.vyAfter);
            EXPECT_EQ(player->moveCommand, f.command);
            EXPECT_EQ(log.find("sortie de corde V\n") != std::string::npos, f.kicked);
            if (i == 0) {
                // The jump's walking strip, not the still hanging one: the
                // kept climb skips the idle animations of this frame.
                EXPECT_EQ(hero->defIndex, player->walkRightDef);
                EXPECT_FALSE(hero->def->paused);
            }
        }
    }
}

TEST_F(PlayerControl, ColumnSnapOnAVerticalRope) {
    struct Case {
        float x;
        int32_t facing;
        float snapped;
    };
    const Case cases[] = {
        {100.0f, Facing::Right, 140.0f}, {100.0f, Facing::Left, 148.0f}, {100.0f, 0, 140.0f},
        {-10.0f, Facing::Right, -4.0f},  {-10.0f, Facing::Left, 4.0f},   {143.7f, Facing::Right, 140.0f},
    };
    build(kField);
    for (const Case& c : cases) {
        hero->position->x = c.x;
        player->facing = c.facing;
        control(MoveState::OnVerticalRope, MoveState::OnVerticalRope, 0);
        EXPECT_EQ(hero->position->x, c.snapped) << "x " << c.x << " facing " << c.facing;
    }
    hero->position->x = 100.0f;
    control(MoveState::OnVerticalRope, MoveState::Airborne, 0);  // leaving it
    EXPECT_EQ(hero->position->x, 100.0f);
}

TEST_F(PlayerControl, SidewaysKeysDoNothingOnAVerticalRope) {
    build(kField);
    player->facing = Facing::Right;
    player->moveCommand = MoveCommand::None;
    hero->position->x = 140.0f;
    vx() = 0.0f;
    for (uint32_t key : {InputBit::Left, InputBit::Right}) {
        control(MoveState::OnVerticalRope, MoveState::OnVerticalRope, key);
        EXPECT_EQ(vx(), 0.0f);
        EXPECT_EQ(player->facing, Facing::Right);
        EXPECT_EQ(player->moveCommand, MoveCommand::None);
        EXPECT_EQ(hero->position->x, 140.0f);
        EXPECT_EQ(hero->defIndex, player->climbRightDef);
        EXPECT_TRUE(hero->def->paused);  // hangs still on the rope
    }
    // Climbing runs the strip again and moves 1.8 px a frame.
    const float y = hero->position->y;
    control(MoveState::OnVerticalRope, MoveState::OnVerticalRope, InputBit::Down);
    EXPECT_FALSE(hero->def->paused);
    EXPECT_FLOAT_EQ(hero->position->y, y + 1.8f);
    EXPECT_EQ(player->moveCommand, MoveCommand::Down);
}

TEST_F(PlayerControl, AnimationShown) {
    build(kField);
    player->facing = Facing::Left;
    vy() = 0.0f;
    control(MoveState::Standing, MoveState::Standing, 0);
    EXPECT_EQ(hero->defIndex, player->idleLeftDef);
    control(MoveState::Standing, MoveState::Standing, InputBit::Right);
    EXPECT_EQ(hero->defIndex, player->walkRightDef);
    EXPECT_EQ(player->facing, Facing::Right);
    // Space alone while standing: the walking strip from the jump, then the
    // standing one, since the state is still Standing in this frame.
    vy() = 0.0f;
    control(MoveState::Standing, MoveState::Standing, InputBit::Space);
    EXPECT_LT(vy(), 0.0f);
    EXPECT_EQ(player->moveCommand, MoveCommand::Right);  // kept by Space alone
    EXPECT_EQ(hero->defIndex, player->walkRightDef);
    vy() = 0.0f;
    control(MoveState::Standing, MoveState::Standing, 0);
    control(MoveState::Standing, MoveState::Standing, InputBit::Space);
    EXPECT_EQ(hero->defIndex, player->idleRightDef);
    vy() = 0.0f;
    control(MoveState::OnHorizontalRope, MoveState::OnHorizontalRope, 0);
    EXPECT_EQ(hero->defIndex, player->hangRightDef);
    EXPECT_TRUE(hero->def->paused);
    control(MoveState::OnHorizontalRope, MoveState::OnHorizontalRope, InputBit::Left);
    EXPECT_EQ(hero->defIndex, player->hangLeftDef);
    EXPECT_FALSE(hero->def->paused);
}

TEST_F(PlayerControl, DeadPlayerIsNotControlled) {
    build(kField);
    hero->dead = true;
    vx() = 0.0f;
    vy() = 0.0f;
    control(MoveState::Standing, MoveState::Standing, InputBit::Left | InputBit::Space);
    EXPECT_EQ(vx(), 0.0f);
    EXPECT_EQ(vy(), 0.0f);
    EXPECT_EQ(player->frameTime, kDt);
}

TEST_F(PlayerControl, NothingWithoutAnActor) {
    build(kField);
    player->actor = nullptr;
    player->frameTime = 3.0f;
    player->update(kDt, InputBit::Left | InputBit::Space | InputBit::Up);
    player->jump(0.0f);
    player->hurt(1.0f);
    EXPECT_EQ(player->frameTime, 3.0f);
    EXPECT_EQ(hero->hp, 4.0f);
    player->actor = hero;
}

TEST_F(PlayerControl, HurtByArmourAndDeath) {
    struct Case {
        int armour;
        float damage;
        float hp;  // from 4
    };
    const Case cases[] = {
        {0, 1.0f, 3.0f}, {1, 1.0f, 3.0f}, {2, 1.0f, 3.5f}, {3, 1.5f, 3.5f}, {0, 0.0f, 3.9f}, {2, 0.0f, 3.95f},
    };
    build(kField);
    for (const Case& c : cases) {
        player->armour = c.armour;
        hero->hp = 4.0f;
        hero->barTimer = 0.0f;
        player->hurt(c.damage);
        EXPECT_FLOAT_EQ(hero->hp, c.hp) << "armour " << c.armour << " damage " << c.damage;
        EXPECT_EQ(hero->barTimer, 3000.0f);
    }

    // A monster's touch (0.1 a frame) kills in the 41st frame, with a last
    // hop from the ground and the death sound.
    loadControlSounds();
    headless::clearCalls();
    headless::recordCalls(true);
    player->armour = 0;
    hero->hp = 4.0f;
    hero->profile.state = MoveState::Standing;
    vy() = 0.0f;
    for (int i = 0; i < 40; ++i) player->hurt(0.0f);
    EXPECT_FALSE(hero->dead);
    EXPECT_GT(hero->hp, 0.0f);
    EXPECT_EQ(plays("lost.ogg"), 0);
    player->hurt(0.0f);
    EXPECT_TRUE(hero->dead);
    EXPECT_EQ(hero->hp, 0.0f);
    EXPECT_EQ(vy(), -0.7f);
    EXPECT_EQ(plays("lost.ogg"), 1);
    headless::recordCalls(false);
}

TEST_F(PlayerControl, TwentiethExperiencePointRaisesTheLevelAndEveryPointIsSaved) {
    Player* p = game->player;
    p->xp = 0;
    p->xpLevel = 2;
    p->skillPoints = 1;
    // The experience level, the skill points and the points, places 2 to 4
    // of the progress file, as written after each point.
    auto saved = [this]() {
        int values[4] = {-1, -1, -1, -1};
        if (FILE* file = std::fopen(pathIn("Pelmox_config").c_str(), "r")) {
            if (std::fscanf(file, "%d %d %d %d", &values[0], &values[1], &values[2], &values[3]) != 4) values[0] = -1;
            std::fclose(file);
        }
        return std::vector<int>{values[1], values[2], values[3]};
    };
    for (int i = 1; i <= 19; ++i) {
        p->gainXp();
        EXPECT_EQ(saved(), (std::vector<int>{2, 1, i}));
    }
    p->gainXp();
    EXPECT_EQ(p->xp, 0);
    EXPECT_EQ(p->xpLevel, 3);
    EXPECT_EQ(p->skillPoints, 2);
    EXPECT_EQ(saved(), (std::vector<int>{3, 2, 0}));
}

// --- The posed figure ---------------------------------------------------------

struct PieceCall {
    float x1, y1, x2, y2;
    int dx, dy;
    float angle;
};

struct PoseCase {
    int32_t stance;
    int32_t facing;
    std::vector<PieceCall> pieces;  // body, arm, gun; a crouch has no arm
};

TEST_F(PlayerControl, PosedFigurePieces) {
    // The frame's top-left corner on the screen is (100, 200).
    const PoseCase cases[] = {
        {Stance::Normal, Facing::Left,
         {{382, 474, 442, 534, 86, 200, 0}, {504, 508, 519, 523, 116, 207, 0}, {504, 474, 545, 490, 91, 216, 0}}},
        {Stance::Normal, Facing::Right,
         {{443, 474, 503, 534, 114, 200, 0}, {550, 508, 565, 523, 128, 207, 0}, {504, 491, 545, 507, 126, 216, 0}}},
        {Stance::AimUp, Facing::Left,
         {{382, 474, 442, 534, 86, 200, 0}, {534, 508, 549, 523, 119, 207, 0}, {504, 474, 545, 490, 112, 197, -90}}},
        {Stance::AimUp, Facing::Right,
         {{443, 474, 503, 534, 114, 200, 0}, {580, 508, 595, 523, 126, 207, 0}, {504, 491, 545, 507, 108, 198, 90}}},
        {Stance::Crouch, Facing::Left, {{730, 474, 790, 507, 100, 220, 0}, {504, 474, 545, 490, 81, 236, 0}}},
        {Stance::Crouch, Facing::Right, {{669, 474, 729, 507, 100, 220, 0}, {504, 491, 545, 507, 137, 236, 0}}},
        {Stance::Crouch, 0, {{669, 474, 729, 507, 100, 220, 0}, {504, 491, 545, 507, 137, 236, 0}}},
    };
    build(kField);
    hero->position->x = 150.7f;
    hero->position->y = 260.2f;
    hero->ownerDrawn = true;
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stance " << c.stance << " facing " << c.facing);
        player->stance = c.stance;
        player->facing = c.facing;
        headless::clearCalls();
        headless::recordCalls(true);
        player->drawArm(game->spriteSheet, -50, -60);
        headless::recordCalls(false);
        const std::vector<headless::KitCall>& calls = headless::calls();
        ASSERT_EQ(calls.size(), c.pieces.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            const PieceCall& want = c.pieces[i];
            EXPECT_EQ(calls[i].op, "DrawRegionTransformed");
            EXPECT_EQ(calls[i].picture, "sprites.png");
            const std::vector<double> args = {want.x1, want.y1, want.x2, want.y2, double(want.dx),
                                              double(want.dy), want.angle, 1.0, 1.0, 0, 0, 0.0, 0.0};
            EXPECT_EQ(calls[i].args, args) << "piece " << i;
        }
    }
}

TEST_F(PlayerControl, NoFigureUnlessPosed) {
    build(kField);
    headless::clearCalls();
    headless::recordCalls(true);
    hero->ownerDrawn = false;
    player->drawArm(game->spriteSheet, 0, 0);
    hero->ownerDrawn = true;
    player->drawArm(nullptr, 0, 0);
    headless::recordCalls(false);
    EXPECT_TRUE(headless::calls().empty());
}

}  // namespace
