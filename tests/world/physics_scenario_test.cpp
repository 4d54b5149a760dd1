// The whole actor step at work: a hero dropped over a small map lands and
// rests on the floor, walks against the wall, walks up the slope, enters the
// water with one splash and swims, and comes up to hang from the rope. The
// walking is driven by setting the velocity, as the player's control would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "platform/graphic.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "support/headless_test.h"
#include "support/level_fixture.h"
#include "support/test_pictures.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// Sunken floors around the slope, as the levels lay them out: the box
// rests 15 px deep in them, where the slope's surface puts it.
const std::vector<std::string> kScenarioMap = {
    "#...................#",  //
    "#...................#",  //
    "#...................#",  //
    "#...................#",  //
    "#.....c.............#",  //
    "#...............rrrr#",  // the rope over the pool
    "#.............c.....#",  //
    "#........../SSSS~~~~#",  // the slope up to the upper floor, the pool
    "SSSSSSSSSSSSSSSSSSSSS",
};

constexpr float kFrameTime = 10.0f;  // game ms of one 80 Hz frame

struct Snapshot {
    float x, y;
    MoveState state, pending;
    bool onGround, blockedLeft, splash;
};

// The map, a bank with the game's master profile, the hero (a 60 x 60
// frame with a 34 x 50 box, as the player's strips) and two coins spawned
// from the map.
struct Scenario {
    explicit Scenario(KGraphic* sheet = nullptr) : level(fixture::buildLevel(kScenarioMap)) {
        holder.level = level.get();
        fillMasterProfile(bank.profile);
        bank.levelHolder = &holder;
        level->addTileKind(26, 80);  // coins
        heroDef = bank.addSpriteDef(sheet, SpriteKind::PlayerSprite, -1, 100, 5, 0, 0, 60, 60, 34,
                                    50, 0, 0, -1, false);
        bank.addSpriteDef(sheet, SpriteKind::Coin, 80, 100, 4, 0, 60, 24, 24, 24, 24, 0, 0, -1,
                          false);
        bank.spawnFromMap(level.get());
        hero = bank.createActor(SpriteKind::PlayerSprite, heroDef, 100, 60, 0.0f, 0.0f);
        hero->physics = hero->gravity = hero->usesRopes = hero->holdsRope = true;
    }

    // The script: hands off, walk left, walk right into the pool, sink,
    // swim up. Then one frame of the world.
    void step() {
        if (frame >= 80 && frame < 140) hero->velocity->x = -0.3f;
        if (frame >= 140 && frame < 400) hero->velocity->x = 0.3f;
        if (frame >= 450 && hero->isSwimming()) hero->velocity->y = -0.5f;
        bank.update(kFrameTime);
        trace.push_back(Snapshot{hero->position->x, hero->position->y, hero->profile.state,
                                 hero->profile.pendingState, hero->hits.onGround,
                                 hero->hits.blockedLeft, hero->splashRequest});
        hero->splashRequest = false;  // taken by the effects step
        ++frame;
    }
    void runTo(int end) {
        while (frame < end) step();
    }

    std::unique_ptr<Level> level;
    LevelHolder holder;
    SpriteBank bank;
    int heroDef = -1;
    Actor* hero = nullptr;
    int frame = 0;
    std::vector<Snapshot> trace;
};

using M = MoveState;

TEST(PhysicsScenario, FloorWallSlopeWaterRope) {
    Scenario s;
    s.runTo(560);
    const std::vector<Snapshot>& t = s.trace;

    // Falls from y 60 and lands in frame 50: the box's bottom at 399, 15 px
    // into the sunken floor.
    for (int f = 1; f < 50; ++f) {
        EXPECT_EQ(t[f].state, M::Airborne) << f;
        EXPECT_GT(t[f].y, t[f - 1].y) << f;
    }
    EXPECT_TRUE(t[50].onGround);
    EXPECT_EQ(t[50].y, 344.0f);
    // Rests: the same place every frame, standing and airborne by turns.
    for (int f = 50; f < 80; ++f) {
        EXPECT_EQ(t[f].y, 344.0f) << f;
        EXPECT_EQ(t[f].x, 100.0f) << f;
        EXPECT_EQ(t[f].state, f % 2 == 1 ? M::Standing : M::Airborne) << f;
    }

    // Walks left against the wall: the box's left edge stays on the wall's
    // right edge (x 48) while the hero keeps pushing.
    for (int f = 125; f < 140; ++f) {
        EXPECT_EQ(t[f].x, 35.0f) << f;
        EXPECT_TRUE(t[f].blockedLeft) << f;
        EXPECT_EQ(t[f].y, 344.0f) << f;
    }

    // Walks up the slope: on it from frame 295 to 310, rising 3 px a frame
    // with the 3 px steps, then onto the upper floor (box bottom at 351).
    EXPECT_EQ(t[294].y, 344.0f);
    EXPECT_EQ(t[295].pending, M::OnSlope);
    for (int f = 296; f <= 310; ++f) {
        EXPECT_EQ(t[f].state, M::OnSlope) << f;
        EXPECT_EQ(t[f].y, t[f - 1].y - 3.0f) << f;
    }
    EXPECT_EQ(t[311].pending, M::Airborne) << "off the slope";
    for (int f = 312; f < 380; ++f) EXPECT_EQ(t[f].y, 296.0f) << f;
    EXPECT_TRUE(t[312].onGround);

    // Enters the water: one splash in all, in frame 384; swims from then on,
    // also lying on the pool's floor.
    int splashes = 0;
    for (const Snapshot& snap : t) splashes += snap.splash ? 1 : 0;
    EXPECT_EQ(splashes, 1);
    EXPECT_TRUE(t[384].splash);
    EXPECT_EQ(t[384].pending, M::Swimming);
    for (int f = 385; f <= 459; ++f) EXPECT_EQ(t[f].state, M::Swimming) << f;
    for (int f = 430; f < 450; ++f) {
        EXPECT_EQ(t[f].y, 344.0f) << "on the pool's floor";
        EXPECT_TRUE(t[f].onGround) << f;
    }

    // Swims up out of the water (the box's bottom above the water's reach
    // in frame 459), rises on to frame 473 and falls back onto the rope in
    // frame 474: held at the rope's top + 20 + 24 - 30, 10 px above where it
    // turned.
    EXPECT_EQ(t[459].pending, M::Airborne);
    EXPECT_EQ(t[460].state, M::Airborne);
    for (int f = 461; f <= 473; ++f) EXPECT_LT(t[f].y, t[f - 1].y) << f;
    EXPECT_EQ(t[474].pending, M::OnHorizontalRope);
    EXPECT_EQ(t[474].y, 254.0f);
    for (int f = 475; f < 560; ++f) {
        EXPECT_EQ(t[f].state, M::OnHorizontalRope) << f;
        EXPECT_EQ(t[f].y, 254.0f) << f;
        EXPECT_EQ(t[f].x, t[474].x) << f;
    }
    EXPECT_GT(s.hero->position->x + 30.0f, 16 * 48.0f) << "the frame's centre under the rope";

    // The coins, without physics, never moved.
    ASSERT_NE(s.bank.firstActor, nullptr);
    EXPECT_EQ(s.bank.firstActor->kind, SpriteKind::Coin);
    EXPECT_EQ(s.bank.firstActor->position->y, 4 * 48.0f + 12.0f);
}

// --- The scenario drawn -------------------------------------------------------------

constexpr uint32_t kClear = 0;

// Tiles coloured by their property; ropes and slopes drawn as shapes. The
// grass on the floors and the slope is the 15 px that actors stand in.
uint32_t tilePixel(const Level& level, int tileId, int x, int y) {
    const int property = level.propertyOf(tileId);
    switch (property) {
        case TileProperty::Solid:
            return x % 48 == 0 || y % 48 == 0 ? packRgba(60, 60, 70) : packRgba(120, 120, 135);
        case TileProperty::SolidSunken:
            return y < 15 ? packRgba(70, 150, 60) : packRgba(120, 85, 50);
        case TileProperty::SlopeUpRight:  // grass 15 px deep, as on the sunken floors
            if (y < 47 - x) return kClear;
            return y < 62 - x ? packRgba(70, 150, 60) : packRgba(120, 85, 50);
        case TileProperty::Water:
            return packRgba(40, 90, 220, 150);
        case TileProperty::HorizontalRope:
            return y >= 16 && y < 21 ? packRgba(200, 170, 90) : kClear;
        default:
            return kClear;
    }
}

KGraphic* tileSet(const Level& level, int firstId, const std::string& name) {
    return makeTestPicture(paintPixels(624, 480,
                                       [&](int x, int y) {
                                           const int id = firstId + (x / 48) * 10 + y / 48;
                                           return tilePixel(level, id, x % 48, y % 48);
                                       }),
                           624, 480, name);
}

const uint32_t kHeroColour = packRgba(240, 120, 30);
const uint32_t kCoinColour = packRgba(250, 220, 40);

// Five hero frames of 60 x 60 (the box's area filled, with a band that
// moves from frame to frame) and four coin frames of 24 x 24 below them.
KGraphic* spriteSheet() {
    return makeTestPicture(paintPixels(300, 84,
                                       [](int x, int y) {
                                           if (y < 60) {
                                               const int fx = x % 60;
                                               if (fx < 13 || fx >= 47 || y < 5 || y >= 55)
                                                   return kClear;
                                               const int band = 10 + (x / 60) * 8;
                                               return y >= band && y < band + 4
                                                          ? packRgba(60, 30, 10)
                                                          : kHeroColour;
                                           }
                                           if (x >= 96) return kClear;
                                           const int cx = x % 24 - 12, cy = y - 72;
                                           return cx * cx + cy * cy < 100 ? kCoinColour : kClear;
                                       }),
                           300, 84, "sprites.png");
}

class PhysicsScenarioFrame : public HeadlessTest {};

TEST_F(PhysicsScenarioFrame, DrawsTheMapAndItsActors) {
    std::unique_ptr<KGraphic> sheet(spriteSheet());
    Scenario s(sheet.get());
    std::unique_ptr<KGraphic> tiles1(tileSet(*s.level, 0, "w1tileset1.png"));
    std::unique_ptr<KGraphic> tiles2(tileSet(*s.level, 130, "w1tileset2.png"));
    s.level->pictures[LevelPicture::Tileset1] = tiles1.get();
    s.level->pictures[LevelPicture::Tileset2] = tiles2.get();
    s.runTo(520);  // hanging from the rope

    // The map is 9 rows high: it is drawn 336 px lower, and so are the actors.
    s.bank.viewX = -s.level->cameraX;
    s.bank.viewY = -(s.level->cameraY - static_cast<float>(s.level->topMargin));
    s.level->drawLayer(LayerCode::AllTiles);
    // The hero's earlier moments, faint: resting, at the wall, on the slope,
    // on the pool's floor.
    const Vec2 now = *s.hero->position;
    s.hero->alpha = 0.35f;
    for (int f : {50, 139, 303, 440}) {
        s.hero->position->x = s.trace[f].x;
        s.hero->position->y = s.trace[f].y;
        s.hero->draw(s.bank.viewX, s.bank.viewY);
    }
    *s.hero->position = now;
    s.hero->alpha = 1.0f;
    s.bank.draw();
    window()->PresentFrame(true, true);
    const std::vector<uint32_t>& frame = headless::lastFrame();

    const int heroX = static_cast<int>(s.hero->position->x);
    const int heroY = static_cast<int>(s.hero->position->y) + s.level->topMargin;
    EXPECT_TRUE(nearColour(rgbaOf(kHeroColour), pixelAt(frame, heroX + 20, heroY + 50)))
        << pixelAt(frame, heroX + 20, heroY + 50);
    EXPECT_TRUE(nearColour(rgbaOf(kCoinColour), pixelAt(frame, 6 * 48 + 24, 336 + 4 * 48 + 24)));
    EXPECT_TRUE(nearColour(Rgba{120, 120, 135, 255}, pixelAt(frame, 20, 336 + 100)))
        << "the wall";
    EXPECT_TRUE(nearColour(Rgba{200, 170, 90, 255}, pixelAt(frame, 17 * 48, 336 + 5 * 48 + 18)))
        << "the rope";

    if (const char* out = std::getenv("PELMOX_SCENARIO_PNG")) {
        EXPECT_TRUE(headless::saveLastFrame(out));
    }
    EXPECT_TRUE(headless::saveLastFrame(pathIn("scenario.png")));
}

}  // namespace
