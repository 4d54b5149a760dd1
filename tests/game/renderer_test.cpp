// The frame renderer, checked through the kit-call log: the order of a
// frame, the title and level map screens, the pulses, the banners and the
// door hint.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/menu_pulse.h"
#include "game/player.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "support/test_pictures.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

using headless::KitCall;

// Adds nothing to the fixture and only gives these tests a common suite name. The tests on it
// bring the game into a state, take the log of a render through renderCalls() and compare picture
// names, arguments and positions in that log.
class Renderer : public GameTest {};

// The DrawRegionTransformed calls on the sprite sheet of this source
// rectangle.
std::vector<KitCall> piecesOf(const std::vector<KitCall>& calls, double x1, double y1, double x2, double y2) {
    // Matches keep the order of the log, so when a piece is drawn several times the i-th result is
    // the i-th one drawn. The level map test relies on this to pair nodes with levels.
    std::vector<KitCall> found;
    for (const KitCall& c : calls) {
        // The size test has to come before the arguments are read. Nine arguments reach up to
        // index 8, which is kAlpha, so a caller can read kDx, kDy, kZoom and kAlpha of a returned
        // call without another check. The coordinates are compared exactly, which works because
        // the callers pass whole pixels.
        if (c.op == "DrawRegionTransformed" && c.picture == "sprites.png" && c.args.size() >= 9 &&
            c.args[0] == x1 && c.args[1] == y1 && c.args[2] == x2 && c.args[3] == y2) {
            found.push_back(c);
        }
    }
    return found;
}

// The index of the first such call; -1 when there is none.
int indexOfPiece(const std::vector<KitCall>& calls, double x1, double y1, double x2, double y2) {
    // Uses the same match as piecesOf but gives the position in the log, so that two steps of a
    // frame can be compared with "less than". A missing piece gives -1, which is less than any
    // real position, so a caller has to check for -1 before it trusts such a comparison.
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        const KitCall& c = calls[i];
        if (c.op == "DrawRegionTransformed" && c.picture == "sprites.png" && c.args.size() >= 9 &&
            c.args[0] == x1 && c.args[1] == y1 && c.args[2] == x2 && c.args[3] == y2) {
            return i;
        }
    }
    return -1;
}

// Args of DrawRegionTransformed: x1 y1 x2 y2 dx dy angle zoom alpha ...
constexpr int kDx = 4, kDy = 5, kZoom = 7, kAlpha = 8;

// One call of advance(): the pulse before it, the game ms passed in, and the pulse expected after
// it.
struct PulseCase {
    float zoom;
    bool rising;
    float frameTime;
    float zoomAfter;
    bool risingAfter;
};

TEST(MenuPulseRule, SwingsBetweenOneAndOnePointTwo) {
    // The pulse moves 0.0005 per game ms, so 16 ms give a step of 0.008. From 1.195 rising, the
    // step would reach 1.203; the zoom is held at 1.2 and the direction turns in the same call.
    // From 1.005 falling, it would reach 0.997 and is held at 1.0, now rising. A frame of 0 ms
    // changes neither field.
    const PulseCase cases[] = {
        {1.0f, true, 16, 1.008f, true},
        {1.195f, true, 16, 1.2f, false},
        {1.2f, false, 16, 1.192f, false},
        {1.005f, false, 16, 1.0f, true},
        {1.1f, true, 0, 1.1f, true},
    };
    for (const PulseCase& c : cases) {
        MenuPulse pulse{c.zoom, c.rising};
        pulse.advance(c.frameTime);
        EXPECT_FLOAT_EQ(pulse.zoom, c.zoomAfter) << "from " << c.zoom;
        EXPECT_EQ(pulse.rising, c.risingAfter) << "from " << c.zoom;
    }
    // 400 game ms each way.
    MenuPulse pulse;
    // 40 steps of 10 ms make 400 ms, and 400 * 0.0005 = 0.2, the whole way from 1.0 to 1.2. That
    // holds only if a default pulse starts at 1.0 and rising. The tolerance covers the rounding of
    // 40 float additions.
    for (int i = 0; i < 40; ++i) pulse.advance(10);
    EXPECT_NEAR(pulse.zoom, 1.2f, 1e-4);
}

TEST_F(Renderer, FrameStartsWithTheViewResetAndEndsWithFadeAndPresent) {
    frames(1);
    // A running fade makes the renderer lay its veil over the picture, which the check of the last
    // call but one looks for.
    game->startFadeOut();
    const std::vector<KitCall> calls = renderCalls();
    // Stops the test here on a short log: front() and back() need a call to refer to, and size() -
    // 2 is unsigned and would wrap round to a huge index.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().op, "SetViewTransform");
    EXPECT_EQ(calls.front().args, (std::vector<double>{0, 0, 0, 1, 1}));
    EXPECT_EQ(calls.back().op, "PresentFrame");
    EXPECT_EQ(calls[calls.size() - 2].op, "FillBox");  // the fade's veil
}

TEST_F(Renderer, TitleDrawsBackdropOverlayAndThePulsingItem) {
    frames(3);
    // Selects the middle item directly, so that there is an unselected item on both sides of the
    // one that pulses.
    game->titleItem = 1;
    const std::vector<KitCall> calls = renderCalls();
    const int back = findCall(calls, "DrawRegion", "w1paralax2.png");
    const int strip = findCall(calls, "DrawRegion", "w1toper.png");
    const int front = findCall(calls, "DrawRegion", "w1paralax1.png");
    const int overlay = findCall(calls, "DrawRegion", "pres_layer.png");
    // Only the first index needs this check. The comparisons below form a chain, so once the
    // backdrop is at 0 or later, a missing strip, front layer or overlay would be -1 and break the
    // chain.
    ASSERT_GE(back, 0);
    EXPECT_LT(back, strip);
    EXPECT_LT(strip, front);
    EXPECT_LT(front, overlay);

    // The three item pictures are 110 by 25 pixels and lie 26 pixels apart on the sheet; on the
    // screen they share one x and stand 38 pixels apart.
    const double items[3][4] = {{269, 870, 379, 895}, {269, 896, 379, 921}, {269, 922, 379, 947}};
    const double y[3] = {421, 459, 497};
    for (int i = 0; i < 3; ++i) {
        const std::vector<KitCall> item = piecesOf(calls, items[i][0], items[i][1], items[i][2], items[i][3]);
        ASSERT_EQ(item.size(), 1u) << i;
        EXPECT_EQ(item[0].args[kDx], 457);
        EXPECT_EQ(item[0].args[kDy], y[i]);
        if (i == 1) {
            EXPECT_GT(item[0].args[kZoom], 1.0);
            // The zoom is a float widened to double, and 1.2f is slightly more than 1.2, so the
            // upper limit needs the small allowance when the pulse is at its top.
            EXPECT_LE(item[0].args[kZoom], 1.2 + 1e-6);
        } else {
            EXPECT_EQ(item[0].args[kZoom], 1.0);
        }
    }
}

TEST_F(Renderer, TitlePulseGoesOnWhereItStopped) {
    frames(1);
    // Renders once and reads the zoom of the first title item, which is the selected one in a new
    // game. The value -1.0 stands for an item that was not drawn.
    const auto zoomNow = [&] {
        const auto item = piecesOf(renderCalls(), 269, 870, 379, 895);
        return item.empty() ? -1.0 : item[0].args[kZoom];
    };
    const double first = zoomNow();
    game->showHelp();
    frames(20);  // the pulse stands still off the title
    game->showTitle();
    frames(1);
    const double second = zoomNow();
    // The pulse is kept for the whole run, so the screens drawn by the
    // tests before this one leave it rising or falling: one frame's step on
    // from where it stopped, either way.
    EXPECT_GT(std::abs(second - first), 0.0);
    // At 0.0005 per game ms, a change below 0.02 means less than 40 ms of movement. The twenty
    // frames spent on the help page therefore cannot have counted towards the pulse.
    EXPECT_LT(std::abs(second - first), 0.02);
}

TEST_F(Renderer, LevelMapPathNodesAndCursor) {
    frames(2);
    game->showLevelMap();
    // Set after showLevelMap(), which puts the cursor back on the first level. Index 3 is the
    // point 512, 239 in the table below, and the expected places of the pulsing node and the
    // pointer follow from it.
    game->mapCursor = 3;
    game->player->coins = 1234;
    frames(1);  // a frame of the level map moves its pulse
    const std::vector<KitCall> calls = renderCalls();

    EXPECT_GE(findCall(calls, "DrawRegion", "map.png"), 0);
    const int mapPicture = findCall(calls, "DrawRegion", "map.png");
    EXPECT_EQ(calls[mapPicture].args[4], 192);
    EXPECT_EQ(calls[mapPicture].args[5], 144);

    // Nine 8-px segments in level order, under the nodes.
    const double points[10][2] = {{295, 194}, {287, 244}, {339, 286}, {512, 239}, {632, 349},
                                  {422, 389}, {411, 428}, {302, 579}, {582, 439}, {732, 529}};
    std::vector<KitCall> segments;
    for (const KitCall& c : calls) {
        if (c.op == "DrawSegment") segments.push_back(c);
    }
    ASSERT_EQ(segments.size(), 9u);
    // Segment i joins the points of levels i and i + 1, so ten levels give nine segments and i + 1
    // stops at 9, the last row of the table.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(segments[i].args[0], points[i][0]) << i;
        EXPECT_EQ(segments[i].args[1], points[i][1]) << i;
        EXPECT_EQ(segments[i].args[2], points[i + 1][0]) << i;
        EXPECT_EQ(segments[i].args[3], points[i + 1][1]) << i;
        // These values are not exact in binary and come through a float, so they are compared with
        // a tolerance; 1.0 and the whole coordinates are exact.
        EXPECT_NEAR(segments[i].args[4], 0.85, 1e-6);
        EXPECT_NEAR(segments[i].args[5], 0.6, 1e-6);
        EXPECT_NEAR(segments[i].args[6], 0.1, 1e-6);
        EXPECT_EQ(segments[i].args[8], 1.0);
    }
    const int width = findCall(calls, "SetSegmentWidth", "sprites.png");
    ASSERT_GE(width, 0);
    EXPECT_EQ(calls[width].args[0], 8.0);

    const std::vector<KitCall> nodes = piecesOf(calls, 700, 0, 761, 31);
    ASSERT_EQ(nodes.size(), 10u);
    // Used as the start of a search further down: a sheet piece found beyond this index shows that
    // pieces are still being drawn after the path is complete.
    const int lastSegment = findLastCall(calls, "DrawSegment", "sprites.png");
    for (int i = 0; i < 10; ++i) {
        // A node is 61 by 31 pixels, and 30 and 15 are half of that rounded down, so the node is
        // centred on its point. Node 3 goes to 512 - 30 = 482 and 239 - 15 = 224.
        EXPECT_EQ(nodes[i].args[kDx], points[i][0] - 30);
        EXPECT_EQ(nodes[i].args[kDy], points[i][1] - 15);
        if (i == 3) {
            EXPECT_GT(nodes[i].args[kZoom], 1.0);
        } else {
            EXPECT_EQ(nodes[i].args[kZoom], 1.0) << i;
        }
    }
    EXPECT_GT(findCall(calls, "DrawRegionTransformed", "sprites.png", lastSegment), lastSegment);

    const std::vector<KitCall> pointer = piecesOf(calls, 361, 44, 384, 65);
    ASSERT_EQ(pointer.size(), 1u);
    // The pointer stands 9 pixels left of and 5 above the point of level 3: 512 - 9 = 503 and 239
    // - 5 = 234. It keeps zoom 1.0 while the node under it pulses.
    EXPECT_EQ(pointer[0].args[kDx], 503);
    EXPECT_EQ(pointer[0].args[kDy], 234);
    EXPECT_EQ(pointer[0].args[kZoom], 1.0);

    const std::vector<KitCall> coin = piecesOf(calls, 0, 0, 22, 30);
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_EQ(coin[0].args[kDx], 232);
    EXPECT_EQ(coin[0].args[kDy], 662);
}

TEST_F(Renderer, LevelFrameOrderInAndOutOfAWarpRoom) {
    startPlaying(0);
    for (bool warp : {false, true}) {
        SCOPED_TRACE(warp ? "warp room" : "level");
        // Only the flag changes and the loaded level stays the same, so a difference between the
        // two logs comes from the renderer's own choice and not from other map data.
        game->inWarpRoom = warp;
        const std::vector<KitCall> calls = renderCalls();
        const int back = findCall(calls, "DrawRegion", "w1paralax2.png");
        const int strip = findCall(calls, "DrawRegion", "w1toper.png");
        const int firstTile = findCall(calls, "DrawRegionTransformed", "w1tileset1.png");
        const int firstActor = findCall(calls, "DrawRegionTransformed", "sprites.png");
        const int front = findCall(calls, "DrawRegion", "w1paralax1.png");
        const int hud = indexOfPiece(calls, 380, 798, 1020, 810);
        // These three are asserted because they anchor the comparisons below, where -1 would pass
        // as "earlier". The front layer needs no check of its own, since it has to come after an
        // actor that was found.
        ASSERT_GE(hud, 0);
        ASSERT_GE(firstTile, 0);
        ASSERT_GE(firstActor, 0);
        // A warp room leaves out the far backdrop and the strip only. The front layer is still
        // expected there, as the comparisons after this branch run in both passes.
        if (warp) {
            EXPECT_EQ(back, -1);
            EXPECT_EQ(strip, -1);
        } else {
            ASSERT_GE(back, 0);
            EXPECT_LT(back, strip);
            EXPECT_LT(strip, firstTile);
        }
        EXPECT_LT(firstTile, firstActor);
        EXPECT_LT(firstActor, front);
        EXPECT_LT(front, hud);
        EXPECT_EQ(calls.back().op, "PresentFrame");
    }
}

TEST_F(Renderer, EveryLayerAndOverlayOfALevelFrameInItsPlace) {
    // Gives the background step a picture to draw, so that it leaves a call in the log. The file
    // is written before startPlaying() so that it exists by the time the level comes up.
    writeFixturePng(pathIn("w1bg.png"), std::vector<uint32_t>(64 * 48, packRgba(20, 30, 90)), 64, 48);
    startPlaying(0);
    addFont();
    // A hurt monster drawn from its own sheet rectangle, a hurt player, a
    // rail, a message, the quit question, the door hint, the game-over
    // banner and a fade: all in one frame.
    const int def = game->sprites->addSpriteDef(game->spriteSheet, SpriteKind::Caterpillar, 0, 1, 1, 1, 2, 48, 48,
                                                20, 20, 0, 0, 0, false);
    // Placed on the player, so that it is in view wherever the level starts. Its definition puts a
    // 48 by 48 frame at 1, 2 on the sheet, which is the rectangle 1, 2, 49, 50 looked up below.
    Actor* monster = game->sprites->createActor(SpriteKind::Caterpillar, def,
                                                static_cast<int>(game->player->actor->position->x), 
                                                static_cast<int>(game->player->actor->position->y), 0, 0);
    monster->barTimer = 2000;
    monster->hp = 2;
    // Gives the player a bar from the same sheet piece as the monster's, so the two can be told
    // apart only by their order in the log.
    game->player->actor->barTimer = 2000;
    game->addRail(100, 100, 400, 100, 0, 0);
    game->message = "Check point";
    game->messageTimer = 1100;
    game->openDialog("Do you want to quit game ?", DialogKind::Question);
    game->doorHintTimer = 1500;
    // Set directly, because going through the game's own routine for a lost life could disturb the
    // overlays prepared above.
    game->state = ScreenState::GameOver;
    game->startFadeOut();

    for (bool warp : {false, true}) {
        SCOPED_TRACE(warp ? "warp room" : "level");
        game->inWarpRoom = warp;
        const std::vector<KitCall> calls = renderCalls();
        // The first bar in the log is taken as the monster's and the first box as the message's.
        // The loop below looks for the later uses of the same two pieces.
        const int monsterBar = indexOfPiece(calls, 380, 792, 440, 797);
        const int messageBox = indexOfPiece(calls, 0, 793, 267, 941);
        int playerBar = -1, dialogBox = -1, veil = -1, fade = -1;
        for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
            const KitCall& c = calls[i];
            // Later matches overwrite earlier ones, so this ends on the last bar after the
            // monster's, and the next line ends on the last box after the message's.
            if (c.op == "DrawRegionTransformed" && c.args[0] == 380 && c.args[1] == 792 && i > monsterBar) playerBar = i;
            if (c.op == "DrawRegionTransformed" && c.args[0] == 0 && c.args[1] == 793 && i > messageBox) dialogBox = i;
            // The dialog's veil and the fade are both full-width boxes. The veil is the first one
            // after the message, kept by the test for veil < 0; the fade is the last one in the
            // log. If only one of them were drawn, both indices would be equal and the strict
            // order below would fail.
            if (c.op == "FillBox" && c.args[2] == 1024 && i > messageBox && veil < 0) veil = i;
            if (c.op == "FillBox" && c.args[2] == 1024) fade = i;
        }
        // The expected order of the frame, from the first call to the last. The name in a row is
        // used only in failure messages.
        const std::vector<std::pair<const char*, int>> order = {
            {"view reset", findCall(calls, "SetViewTransform", "")},
            {"background", findCall(calls, "DrawRegion", "w1bg.png")},
            {"tiles", findCall(calls, "DrawRegionTransformed", "w1tileset1.png")},
            {"monster", indexOfPiece(calls, 1, 2, 49, 50)},
            {"monster's bar", monsterBar},
            {"player's bar", playerBar},
            {"front parallax", findLastCall(calls, "DrawRegion", "w1paralax1.png")},
            {"rail", findCall(calls, "DrawSegment", "sprites.png")},
            {"HUD", indexOfPiece(calls, 380, 798, 1020, 810)},
            {"message", messageBox},
            {"dialog veil", veil},
            {"dialog box", dialogBox},
            {"door hint", indexOfPiece(calls, 883, 31, 1024, 56)},
            {"game-over banner", indexOfPiece(calls, 0, 31, 215, 68)},
            {"fade", fade},
            {"present", findCall(calls, "PresentFrame", "")},
        };
        // Finding a step and comparing it with its neighbour are separate checks, because a
        // missing step has index -1 and would otherwise count as coming early. Comparing
        // neighbours is enough to prove the whole order.
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_GE(order[i].second, 0) << order[i].first;
            if (i > 0) {
                EXPECT_LT(order[i - 1].second, order[i].second) << order[i - 1].first << " before " << order[i].first;
            }
        }
        EXPECT_EQ(order.front().second, 0);
        EXPECT_EQ(order.back().second, static_cast<int>(calls.size()) - 1);
        // Kept out of the table because a warp room does not draw it. In a level it has to fall
        // between row 1, the background, and row 2, the tiles.
        const int back = findCall(calls, "DrawRegion", "w1paralax2.png");
        if (warp) {
            EXPECT_EQ(back, -1);
        } else {
            EXPECT_GT(back, order[1].second);
            EXPECT_LT(back, order[2].second);
        }
    }
}

struct NullCase {
    ScreenState state;
    const char* missing;
};

TEST_F(Renderer, AMissingObjectSkipsOnlyItsStepsAndTheFrameIsPresented) {
    startPlaying(0);
    const ScreenState states[] = {ScreenState::Title,   ScreenState::LevelMap,      ScreenState::Help,
                                  ScreenState::Playing, ScreenState::LevelFinished, ScreenState::Paused,
                                  ScreenState::GameOver};
    const char* const missing[] = {"background", "sprite sheet", "font", "level", "sprites", "player"};
    addFont();
    game->startFadeOut();
    // Seven states with six missing objects give 42 renders of one game. The state is only
    // assigned, so the objects loaded for play stay in place in the title and map states too.
    for (ScreenState state : states) {
        for (const char* what : missing) {
            SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(state) << " without the " << what);
            // The pointers are only borrowed from the game for one render. They are put back
            // before the first assertion, because a failed ASSERT leaves the test at once and the
            // game would then go into its teardown with a null member.
            KGraphic* background = game->background;
            KGraphic* sheet = game->spriteSheet;
            Font* font = game->font;
            Level* level = game->level;
            SpriteBank* sprites = game->sprites;
            Player* player = game->player;
            // As a std::string, so that == compares the text and not the addresses of two
            // literals.
            const std::string name = what;
            if (name == "background") game->background = nullptr;
            if (name == "sprite sheet") game->spriteSheet = nullptr;
            if (name == "font") game->font = nullptr;
            if (name == "level") game->level = nullptr;
            if (name == "sprites") game->sprites = nullptr;
            if (name == "player") game->player = nullptr;
            game->state = state;
            const std::vector<KitCall> calls = renderCalls();
            game->background = background;
            game->spriteSheet = sheet;
            game->font = font;
            game->level = level;
            game->sprites = sprites;
            game->player = player;
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.front().op, "SetViewTransform");
            EXPECT_EQ(calls.back().op, "PresentFrame");
            if (name == "sprite sheet") {
                // The actors keep their own sheet; the game's pieces and veils are gone.
                EXPECT_EQ(indexOfPiece(calls, 380, 798, 1020, 810), -1);
                EXPECT_EQ(findCall(calls, "FillBox", "sprites.png"), -1);
            }
            if (name == "background") {
                EXPECT_EQ(findCall(calls, "DrawRegion", "w1bg.png"), -1);
            }
        }
    }
}

TEST_F(Renderer, LevelFinishedHidesThePlayerFromTheSecondFrame) {
    startPlaying(0);
    Actor* actor = game->player->actor;
    ASSERT_NE(actor, nullptr);
    // The player's frame as its actor draws it now.
    const auto frameOf = [&](double (&r)[4]) {
        const SpriteDef& d = *actor->def;
        r[0] = d.sheetX + d.frame * d.frameWidth;
        r[1] = d.sheetY;
        r[2] = r[0] + d.frameWidth;
        r[3] = d.sheetY + d.frameHeight;
    };
    game->finishLevel();  // in the update of the pause's first frame
    const std::vector<KitCall> first = renderCalls();
    const std::vector<KitCall> banner = piecesOf(first, 380, 819, 595, 860);
    ASSERT_EQ(banner.size(), 1u);
    // The banner is 215 by 41 pixels and centred on the 1024 by 768 screen: (1024 - 215) / 2 =
    // 404.5 and (768 - 41) / 2 = 363.5, both rounded down.
    EXPECT_EQ(banner[0].args[kDx], 404);
    EXPECT_EQ(banner[0].args[kDy], 363);
    // The player's actor under the banner in the first frame, gone in the
    // second.
    double r[4];
    frameOf(r);
    const int drawn = indexOfPiece(first, r[0], r[1], r[2], r[3]);
    ASSERT_GE(drawn, 0);
    EXPECT_LT(drawn, indexOfPiece(first, 380, 819, 595, 860));
    EXPECT_FALSE(actor->ownerDrawn) << "drawing hides nothing";
    // The flag that hides the actor is set by the update and not by the render, so the finished
    // level's first frame still shows the player.
    game->update();
    EXPECT_TRUE(actor->ownerDrawn);
    // Taken anew, since the update may have changed the frame; with the old rectangle, a player
    // still drawn in another frame would go unnoticed.
    frameOf(r);
    EXPECT_EQ(indexOfPiece(renderCalls(), r[0], r[1], r[2], r[3]), -1);
}

TEST_F(Renderer, DoorHintFadesOverItsLastSecond) {
    startPlaying(0);
    // The alpha is the timer divided by 1000 and held at 1, so 500 gives 0.5, while 1000.5 is
    // still fully opaque. At 0 the hint is not drawn at all, which the -1 in the second table
    // stands for.
    const float timers[] = {1500, 1000.5f, 500, 0};
    const double alphas[] = {1.0, 1.0, 0.5, -1};
    for (int i = 0; i < 4; ++i) {
        game->doorHintTimer = timers[i];
        const std::vector<KitCall> hint = piecesOf(renderCalls(), 883, 31, 1024, 56);
        if (alphas[i] < 0) {
            EXPECT_TRUE(hint.empty());
            continue;
        }
        ASSERT_EQ(hint.size(), 1u);
        EXPECT_EQ(hint[0].args[kDx], 441);
        EXPECT_EQ(hint[0].args[kDy], 708);
        EXPECT_NEAR(hint[0].args[kAlpha], alphas[i], 1e-6);
    }
}

TEST_F(Renderer, PauseBannerHidesUnderTheQuitQuestion) {
    startPlaying(0);
    game->state = ScreenState::Paused;
    EXPECT_EQ(piecesOf(renderCalls(), 380, 861, 495, 898).size(), 1u);
    game->openDialog("Do you want to quit game ?", DialogKind::Question);
    EXPECT_TRUE(piecesOf(renderCalls(), 380, 861, 495, 898).empty());
    // Clears the question without answering it, so the state stays Paused and the banner has to
    // come back by itself.
    game->dialogKind = DialogKind::None;
    const std::vector<KitCall> banner = piecesOf(renderCalls(), 380, 861, 495, 898);
    ASSERT_EQ(banner.size(), 1u);
    // Centred like the other banners: 115 by 37 pixels give (1024 - 115) / 2 = 454.5 and (768 -
    // 37) / 2 = 365.5, rounded down. The game-over banner below has the same height, so it shares
    // the y of 365.
    EXPECT_EQ(banner[0].args[kDx], 454);
    EXPECT_EQ(banner[0].args[kDy], 365);

    game->state = ScreenState::GameOver;
    const std::vector<KitCall> over = piecesOf(renderCalls(), 0, 31, 215, 68);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].args[kDx], 404);
    EXPECT_EQ(over[0].args[kDy], 365);
}

TEST_F(Renderer, ShopDrawsNoHud) {
    startPlaying(0);
    game->enterShop();
    const std::vector<KitCall> calls = renderCalls();
    // The HUD bar and the front layer both belong to a level frame. The shop is entered from a
    // running level, so either of them could still be drawn if the renderer went by the loaded
    // level instead of the state.
    EXPECT_TRUE(piecesOf(calls, 380, 798, 1020, 810).empty());
    EXPECT_EQ(findCall(calls, "DrawRegion", "w1paralax1.png"), -1);
}

TEST_F(Renderer, HelpAndCreditsDrawTheirPageWhole) {
    frames(1);
    game->showHelp();
    const std::vector<KitCall> calls = renderCalls();
    const int page = findCall(calls, "DrawRegion", "help.png");
    ASSERT_GE(page, 0);
    // Comparing the whole list also fixes the number of arguments. The first four are the source
    // rectangle, the full 1024 by 768 picture.
    EXPECT_EQ(calls[page].args, (std::vector<double>{0, 0, 1024, 768, 0, 0, 0, 0}));
}

}  // namespace
