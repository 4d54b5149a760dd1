/*
 * Plays the game in fixed clock steps and judges the outcome with GoogleTest assertions. Game time
 * moves on in loopPass, reached through run and runUntil, so the check of the player's actor
 * follows each pass. A play first enters a map or a level, because helpers such as standOn and
 * moving use the player and the level without a null test. Keys stay down from one pass to the
 * next until released, which is why the settling and death checks begin by letting them go.
 */
#include "real_play_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/monster_context.h"
#include "game/player.h"
#include "platform/user_input.h"
#include "support/level_fixture.h"
#include "world/actor.h"
#include "world/level.h"
#include "world/random.h"
#include "world/sprite_bank.h"
#include "world/tile_collision.h"

namespace {

// The frame is drawn one pass in this many between the changes of screen.
constexpr int kDrawEvery = 40;

// The cases here win over the shared legend, which is asked only about characters not listed: 'B'
// gives 32 whatever fixture::tileFor would make of it.
TileId tileOf(char c) {
    switch (c) {
    case '*': return Tile::Spring;
    case 'R': return Tile::RotatingPlatform;  // the lowest point of its circle
    case 'M': return Tile::SlidingPlatform;
    case 'C': return Tile::Caterpillar;
    case 'B': return 32;                      // bee
    case 'X': return 246;                     // warp door 1
    case 'E': return Tile::LevelExit;
    case '$': return Tile::ShopDoor;
    default: return fixture::tileFor(c);
    }
}

}  // namespace

const char* screenName(ScreenState s) {
    switch (s) {
    case ScreenState::None: return "None";
    case ScreenState::Title: return "Title";
    case ScreenState::LevelMap: return "LevelMap";
    case ScreenState::GetReady: return "GetReady";
    case ScreenState::Playing: return "Playing";
    case ScreenState::Paused: return "Paused";
    case ScreenState::Dying: return "Dying";
    case ScreenState::LevelFinished: return "LevelFinished";
    case ScreenState::GameOver: return "GameOver";
    case ScreenState::Shop: return "Shop";
    case ScreenState::Help: return "Help";
    case ScreenState::Credits: return "Credits";
    }
    // Reached only by a value that matches no case, so a failure message still gets some text.
    return "?";
}

const char* moveName(MoveState s) {
    switch (s) {
    case MoveState::NoState: return "NoState";
    case MoveState::Standing: return "Standing";
    case MoveState::OnSlope: return "OnSlope";
    case MoveState::Swimming: return "Swimming";
    case MoveState::Airborne: return "Airborne";
    case MoveState::OnHorizontalRope: return "OnHorizontalRope";
    case MoveState::PassingRope: return "PassingRope";
    case MoveState::OnVerticalRope: return "OnVerticalRope";
    case MoveState::OnSpikes: return "OnSpikes";
    case MoveState::OnPlatform: return "OnPlatform";
    }
    return "?";
}

// GoogleTest looks for PrintTo when it prints a value in a failed assertion, so EXPECT_EQ on two
// states shows their names.
void PrintTo(ScreenState state, std::ostream* out) { *out << screenName(state); }
void PrintTo(MoveState state, std::ostream* out) { *out << moveName(state); }

bool longPlay() {
    // The environment is read once, at the first call; setting the variable later in the run
    // changes nothing.
    static const bool on = std::getenv("PELMOX_LONG_PLAY") != nullptr;
    return on;
}

bool shortSweeps() {
#if defined(__SANITIZE_ADDRESS__)
    return !longPlay();
#else
    return false;
#endif
}

void RealPlayTest::SetUp() {
    WorldTest::SetUp();
    syncClock();  // the passes step the clock themselves, drawn or not
}

void RealPlayTest::loopPass() {
    // The first pass steps 12 ms and the next 13, so two passes make 25 ms and forty make 500. The
    // turn is kept in a member, so it carries on across separate calls of run.
    headless::advanceClock(longStep_ ? 13 : 12);
    longStep_ = !longStep_;
    game->update();
    ++passes_;
    // Compared after update(), so a new screen or dialog is drawn in the very pass that brought
    // it. Such an extra drawing leaves passes_ alone, and the regular ones stay on multiples of
    // 40.
    if (longPlay() || passes_ % kDrawEvery == 0 || game->state != drawnState_ || game->dialogKind != drawnDialog_) {
        game->render();
        drawnState_ = game->state;
        drawnDialog_ = game->dialogKind;
    }
    checkFrame();
}

void RealPlayTest::run(int count) {
    outputOf([&] {
        for (int i = 0; i < count; ++i) loopPass();
    });
}

int RealPlayTest::runUntil(const std::function<bool()>& done, int limit) {
    int n = 0;
    outputOf([&] {
        // The condition is tested before each pass: one that holds already costs no pass and gives
        // 0. A result equal to the limit may mean success on the last pass or none at all, so
        // callers check the state afterwards.
        for (; n < limit && !done(); ++n) loopPass();
    });
    return n;
}

void RealPlayTest::checkFrame() {
    Actor* a = hero();
    if (a == nullptr || game->level == nullptr || game->sprites == nullptr) return;
    // Every comparison with a NaN except != is false, so a range check written as "too small or
    // too large" would let one through; isfinite catches NaN and both infinities.
    if (!std::isfinite(a->position->x) || !std::isfinite(a->position->y) || !std::isfinite(a->velocity->x) ||
        !std::isfinite(a->velocity->y)) {
        ADD_FAILURE() << "player position or speed not finite in " << screenName(game->state);
    }
    bool listed = false;
    // The bank's linked list is searched by address and the walk ends at the first match.
    for (Actor* o = game->sprites->firstActor; o != nullptr && !listed; o = o->next) listed = o == a;
    if (!listed) ADD_FAILURE() << "the player's actor is not in the sprite bank";
}

MoveState RealPlayTest::moving() const { return hero()->profile.state; }

int RealPlayTest::countOf(int kind) const { return static_cast<int>(actorsOf(kind).size()); }

void RealPlayTest::enterMap(const std::vector<std::string>& rows) {
    std::vector<std::vector<int>> ids;
    for (const std::string& row : rows) {
        std::vector<int> line;
        for (char c : row) line.push_back(tileOf(c));
        ids.push_back(line);
    }
    play(ids);
    // Into the get-ready pause, as the level map starts a level.
    initMonsters(game->sprites->firstActor);
    game->getReadyTimer = 400;
    game->state = ScreenState::GetReady;
    // Checked before the passes, since checkFrame returns quietly when there is no player. A
    // failed ASSERT leaves only this helper; the calling test goes on unless it looks for fatal
    // failures itself.
    ASSERT_NE(hero(), nullptr);
    runUntil([&] { return game->state == ScreenState::Playing; }, 100);
    ASSERT_EQ(game->state, ScreenState::Playing);
}

void RealPlayTest::enterLevel(int index) {
    // Has to come before startLevel(), so that draws made while the level is being set up also
    // belong to the fresh sequence.
    resetGameRand();
    outputOf([&] {
        game->mapCursor = index;
        game->startLevel();
    });
    runUntil([&] { return game->state == ScreenState::Playing; }, 100);
    ASSERT_EQ(game->state, ScreenState::Playing);
}

void RealPlayTest::throughWarpRoom(int room) {
    outputOf([&] { game->warpRoom(room); });
    // No pass has run since warpRoom(), so the call itself must have entered the pause. The wait
    // below ends on any other state, and the last assertion then shows which one it was.
    ASSERT_EQ(game->state, ScreenState::GetReady);
    runUntil([&] { return game->state != ScreenState::GetReady; }, 100);
    ASSERT_EQ(game->state, ScreenState::Playing);
}

void RealPlayTest::hold(int key, bool down) { headless::setKey(key, down); }

void RealPlayTest::releaseAll() {
    // A key held in a test but absent from this list stays down. No pass is run here, so the game
    // can notice the release only at its next update.
    for (int k : {KitKeyLeft, KitKeyRight, KitKeyUp, KitKeyDown, KitKeySpace, KitKeyReturn, KitKeyEscape, KitKeyP,
                  KitKeyLeftShift}) {
        headless::setKey(k, false);
    }
}

void RealPlayTest::tap(int key) {
    hold(key, true);
    run(1);
    hold(key, false);
    // This pass lets the game see the key up, so two taps in a row are two presses and not one
    // long one.
    run(1);
}

int RealPlayTest::savedLives() const {
    const std::vector<int> v = savedProgress();
    return v.size() >= 5 ? v[4] : -1;
}

std::vector<RealPlayTest::Cell> RealPlayTest::cellsOf(int slot) const {
    std::vector<Cell> found;
    const Level* level = game->level;
    for (int row = 0; row < level->height; ++row) {
        for (int column = 0; column < level->width; ++column) {
            const int property = level->propertyOf(level->tileAt(column, row));
            // Cells with property -1 are passed over before the slot is asked. The result runs row
            // by row from the top, each row from left to right.
            if (property != -1 && game->sprites->profile.matches(slot, property)) found.push_back({column, row});
        }
    }
    return found;
}

void RealPlayTest::standOn(Cell c) {
    hangAt(c.column, c.row);
    hero()->profile.pendingState = MoveState::Airborne;
    game->followCamera(game->level, hero(), false);
}

void RealPlayTest::kill() {
    outputOf([&] { game->player->hurt(1000.0f); });
}

bool RealPlayTest::solidAt(int px, int py) const {
    HitRecord probe;
    // The probe is read only after a successful lookup; a pixel without a tile counts as free.
    if (!getTileAtPixel(game->levelHolder, &probe, px, py)) return false;
    const int property = probe.property[0];
    // A sunken floor is walked on 15 px below its cell's top.
    return hero()->profile.matches(ProfileSlot::Solid, property) ||
           (hero()->profile.matches(ProfileSlot::SolidSunken, property) && py % kTileSize >= 16);
}

void RealPlayTest::expectSaneAndSettled(const std::string& where, int idle) {
    SCOPED_TRACE(where);
    Actor* a = hero();
    ASSERT_NE(a, nullptr);
    releaseAll();
    run(idle);
    ASSERT_EQ(game->state, ScreenState::Playing);
    EXPECT_FALSE(a->dead);
    EXPECT_FALSE(a->gone);
    const float left = a->position->x + a->boxOffsetX();
    const float top = a->position->y + a->boxOffsetY();
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(left + a->boxWidth(), static_cast<float>(game->level->width * kTileSize));
    EXPECT_GE(top, 0.0f);
    EXPECT_LE(top + a->boxHeight(), static_cast<float>(game->level->height * kTileSize));
    // Nine points are probed, the outer ones 3 px inside the box, so merely touching a wall is no
    // failure. A box 20 px wide is probed at 3, 10 and 17.
    for (int dx : {3, a->boxWidth() / 2, a->boxWidth() - 3}) {
        for (int dy : {3, a->boxHeight() / 2, a->boxHeight() - 3}) {
            EXPECT_FALSE(solidAt(static_cast<int>(left) + dx, static_cast<int>(top) + dy))
                << "box point " << dx << "," << dy << " in a solid tile at " << a->position->x << ","
                << a->position->y;
        }
    }
    // On flat ground standing alternates with a pass in the air: look at a
    // few passes together.
    bool resting = false;
    // Since y grows downwards, the lowest place is the largest y.
    float lowest = a->position->y, highest = a->position->y;
    for (int i = 0; i < 20; ++i) {
        run(1);
        const MoveState s = a->profile.state;
        // One resting pass among the twenty is enough.
        resting |= s == MoveState::Standing || s == MoveState::OnSlope || s == MoveState::OnPlatform ||
                   s == MoveState::Swimming || s == MoveState::OnHorizontalRope || s == MoveState::OnVerticalRope;
        lowest = std::max(lowest, a->position->y);
        highest = std::min(highest, a->position->y);
    }
    EXPECT_TRUE(resting) << moveName(a->profile.state);
    if (a->profile.state != MoveState::Swimming) {
        EXPECT_LE(lowest - highest, 2.0f) << "still moving";
    }
}

void RealPlayTest::expectDeathCycle(int livesBefore, const std::string& where, int fallLimit) {
    SCOPED_TRACE(where);
    releaseAll();
    const int toDying = runUntil([&] { return game->state == ScreenState::Dying; }, fallLimit);
    ASSERT_EQ(game->state, ScreenState::Dying)
        << "after " << toDying << " passes; player at "
        << hero()->position->x << "," << hero()->position->y << " speed " << hero()->velocity->y << " dead "
        << hero()->dead << " gone " << hero()->gone << " state " << moveName(moving());
    const int dying = runUntil([&] { return game->state != ScreenState::Dying; }, 400);
    // If the dying screen never ended, the count would be 400 and pass here; the state assertions
    // that follow catch that case.
    EXPECT_GE(dying, 190);
    if (livesBefore <= 1) {
        ASSERT_EQ(game->state, ScreenState::GameOver);
        // The count stays at 1 on the game-over screen and is back at 4 once the title appears.
        EXPECT_EQ(game->player->lives, 1);
        runUntil([&] { return game->state != ScreenState::GameOver; }, 500);
        ASSERT_EQ(game->state, ScreenState::Title);
        EXPECT_EQ(game->player->lives, 4);
        EXPECT_EQ(savedLives(), 4);
        return;
    }
    ASSERT_EQ(game->state, ScreenState::GetReady);
    EXPECT_EQ(game->player->lives, livesBefore - 1);
    EXPECT_EQ(savedLives(), livesBefore - 1);
    runUntil([&] { return game->state != ScreenState::GetReady; }, 100);
    ASSERT_EQ(game->state, ScreenState::Playing);
    expectSaneAndSettled(where);
    // By now about 220 passes have been played since the respawn, enough to show a second death at
    // the same spot.
    EXPECT_EQ(game->player->lives, livesBefore - 1) << "a life lost again after the respawn";
}
