// Every rectangle that the game draws from the sprite sheet lies inside one
// frame of a piece that the sheet's table lays out for the picture generator
// to paint (the asset tests check that the generated sheet holds art in each
// of them). Checked on the kit-call log of every screen, of every pose of
// the player and every weapon icon, and of every frame of every sprite
// definition as its actors animate.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/content_tables.h"
#include "game/game.h"
#include "game/player.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "screen_tour.h"
#include "tools/common/sheet_layout.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

using headless::KitCall;

bool insidePaintedFrame(const KitCall& c) {
    const double x1 = c.args[0], y1 = c.args[1], x2 = c.args[2], y2 = c.args[3];
    for (const SheetRect& piece : sheet::kPieces) {
        if (piece.art == SheetArt::Unpainted || y1 < piece.y || y2 > piece.bottom()) continue;
        for (int f = 0; f < piece.frames; ++f) {
            if (x1 >= piece.frameX(f) && x2 <= piece.frameX(f + 1)) return true;
        }
    }
    return false;
}

// The sheet's draws of the log that lie on no painted frame, one line each;
// `drawn` counts every draw from the sheet.
std::string strayRectangles(const std::vector<KitCall>& calls, int& drawn) {
    std::ostringstream stray;
    for (const KitCall& c : calls) {
        const bool piece = c.op == "DrawRegion" || c.op == "DrawRegionTransformed";
        if (!piece || c.picture != "sprites.png") continue;
        ++drawn;
        if (!insidePaintedFrame(c)) {
            stray << "(" << c.args[0] << ", " << c.args[1] << ") to (" << c.args[2] << ", " << c.args[3] << ")\n";
        }
    }
    return stray.str();
}

template <typename Action>
std::vector<KitCall> recorded(Action action) {
    headless::clearCalls();
    headless::recordCalls(true);
    action();
    headless::recordCalls(false);
    return headless::calls();
}

class SheetPieces : public ScreenTour, public testing::WithParamInterface<Screen> {};

TEST_P(SheetPieces, EveryScreenDrawsOnlyPaintedPieces) {
    openScreen(GetParam());
    int drawn = 0;
    EXPECT_EQ(strayRectangles(renderCalls(), drawn), "");
    // The help and credits pages are whole pictures of their own.
    const bool pageOnly = GetParam() == Screen::Help || GetParam() == Screen::Credits;
    if (!pageOnly) {
        EXPECT_GT(drawn, 0) << "the screen draws nothing from the sheet";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SheetPieces, testing::ValuesIn(kEveryScreen),
                         [](const testing::TestParamInfo<Screen>& info) { return nameOf(info.param); });

class SheetPiecesInPlay : public ScreenTour {};

TEST_F(SheetPiecesInPlay, EveryPoseAndEveryWeaponIcon) {
    outputOf([&] { startPlaying(0); });
    std::vector<KitCall> all;
    auto keep = [&](const std::vector<KitCall>& calls) { all.insert(all.end(), calls.begin(), calls.end()); };
    // Facing left, then right: aiming up, crouching, firing.
    for (int side : {KitKeyLeft, KitKeyRight}) {
        press(side);
        for (int pose : {KitKeyUp, KitKeyDown, KitKeyLeftShift}) {
            headless::setKey(pose, true);
            keep(recorded([&] { outputOf([&] { frames(3); }); }));
            headless::setKey(pose, false);
            frames(1);
        }
    }
    for (WeaponKind weapon : {WeaponKind::Gun, WeaponKind::HeavyGun, WeaponKind::Rocket, WeaponKind::HomingRocket,
                              WeaponKind::Rail, WeaponKind::Grenade}) {
        game->weapon = weapon;
        keep(renderCalls());
    }
    int drawn = 0;
    EXPECT_EQ(strayRectangles(all, drawn), "");
    EXPECT_GT(drawn, 0);
}

// Each definition's actor, standing in view, runs through its strip: the
// frames it draws are those of its piece. The right-facing ghost's strip is
// the one the table leaves unpainted: no ghost ever turns to use it.
TEST_F(SheetPiecesInPlay, EveryFrameOfEverySpriteDefinition) {
    outputOf([&] { startPlaying(0); });
    SpriteBank& bank = *game->sprites;
    ASSERT_EQ(bank.defCount(), kSpriteDefRowCount);
    const Actor& hero = *game->player->actor;
    for (int id = 0; id < kSpriteDefRowCount; ++id) {
        if (spriteDefTable[id].strip.art == SheetArt::Unpainted) {
            EXPECT_EQ(spriteDefTable[id].kind, SpriteKind::Ghost) << "definition " << id;
            continue;
        }
        // A kind that the world step leaves alone, so that every actor stays
        // where it is put and only animates.
        Actor* actor = bank.createActor(SpriteKind::Puff, id, static_cast<int>(hero.position->x) - 300 + 10 * id,
                                        static_cast<int>(hero.position->y) - 150, 0.0f, 0.0f);
        actor->def->paused = false;
        actor->def->loops = -1;
        actor->def->dieAtEnd = 0;
    }
    // 1.5 s of game time: longer than the longest strip (13 frames of 100 ms).
    const std::vector<KitCall> calls = recorded([&] { outputOf([&] { frames(150); }); });
    int drawn = 0;
    EXPECT_EQ(strayRectangles(calls, drawn), "");
    EXPECT_GT(drawn, 150 * 60);
}

}  // namespace
