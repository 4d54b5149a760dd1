// Things done at awkward moments, played through the main loop: a death
// while paused, with the quit question open, in the get-ready pause, in a
// fade or on a door; a quit while dying or in the game-over pause; the end
// of a level with shots in flight and keys held; coins still flying to the
// counter when a door ends the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "platform/user_input.h"
#include "real_play_fixture.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

class AwkwardMoments : public RealPlayTest {
public:
    // Escape, then Right to the "yes" button, then Return.
    void quitWithYes() {
        tap(KitKeyEscape);
        ASSERT_EQ(game->dialogKind, DialogKind::Question);
        run(60);  // the dialog zooms in
        tap(KitKeyRight);
        tap(KitKeyReturn);
    }
    // From the title through the level map into the first level, by keys,
    // up to the get-ready pause.
    void playFromTheTitle() {
        if (game->state != ScreenState::Title) outputOf([&] { game->showTitle(); });
        game->titleItem = 0;
        tap(KitKeyReturn);
        runUntil([&] { return game->state == ScreenState::LevelMap; }, 100);
        ASSERT_EQ(game->state, ScreenState::LevelMap);
        run(40);
        tap(KitKeyReturn);
        runUntil([&] { return game->state == ScreenState::GetReady; }, 100);
        ASSERT_EQ(game->state, ScreenState::GetReady);
    }
    // The world stands still for the passes: the dead player does not fall
    // while the game is paused or the quit question is open.
    void expectFrozenFor(int passes) {
        const float y = hero()->position->y;
        run(passes);
        EXPECT_EQ(hero()->position->y, y);
    }
};

TEST_F(AwkwardMoments, ADeathWhilePausedWithTheQuitQuestionOpenInGetReadyOrOnADoorFollowsThrough) {
    enum Moment { Paused, QuestionAnsweredNo, GetReadyPause, FadeIntoTheLevel, OnADoor };
    struct Case {
        const char* name;
        Moment moment;
        int doorSlot;  // the door stood on with Up held, for OnADoor
    };
    const Case cases[] = {
        {"paused", Paused, -1},
        {"question answered no", QuestionAnsweredNo, -1},
        {"get-ready pause", GetReadyPause, -1},
        {"fade into the level", FadeIntoTheLevel, -1},
        {"standing on the exit with Up held", OnADoor, ProfileSlot::LevelExit},
        {"standing on the shop door with Up held", OnADoor, ProfileSlot::ShopDoor},
        {"standing on a warp door with Up held", OnADoor, ProfileSlot::WarpDoor2},
    };
    for (const Case& c : cases) {
        for (int lives : {3, 1}) {
            const std::string where = std::string(c.name) + ", " + std::to_string(lives) + " lives";
            SCOPED_TRACE(where);
            if (c.moment == FadeIntoTheLevel) {
                playFromTheTitle();
                ASSERT_NE(game->fadePhase, FadePhase::Idle);
            } else {
                enterLevel(0);
            }
            game->player->lives = lives;
            if (c.moment == GetReadyPause) {
                outputOf([&] { game->warpRoom(1); });
                run(5);
                ASSERT_EQ(game->state, ScreenState::GetReady);
            }
            if (c.moment == OnADoor) {
                const std::vector<Cell> doors = cellsOf(c.doorSlot);
                ASSERT_FALSE(doors.empty());
                standOn(doors[0]);
                run(10);
                ASSERT_EQ(game->state, ScreenState::Playing);
                hold(KitKeyUp, true);
            }
            kill();
            if (c.moment == OnADoor) {
                run(5);
                EXPECT_EQ(game->state, ScreenState::Playing) << "a dead player used the door";
                hold(KitKeyUp, false);
            }
            if (c.moment == Paused) {
                run(3);
                tap(KitKeyP);
                ASSERT_EQ(game->state, ScreenState::Paused);
                expectFrozenFor(300);
                EXPECT_EQ(game->state, ScreenState::Paused);
                tap(KitKeyP);
                EXPECT_EQ(game->state, ScreenState::Playing);
            }
            if (c.moment == QuestionAnsweredNo) {
                run(3);
                tap(KitKeyEscape);
                ASSERT_EQ(game->dialogKind, DialogKind::Question);
                expectFrozenFor(300);
                tap(KitKeyReturn);  // the pointer starts on "no"
                EXPECT_EQ(game->dialogKind, DialogKind::None);
                EXPECT_EQ(game->state, ScreenState::Playing);
            }
            expectDeathCycle(lives, where);
            if (game->state == ScreenState::Playing) {
                EXPECT_EQ(game->levelIndex, 0);
            }
        }
    }
}

TEST_F(AwkwardMoments, QuittingWhileDyingThenPlayingAgainStartsClean) {
    enum When { FallingDead, OnTheDyingScreen, OnTheLastDyingScreen };
    const char* const names[] = {"falling dead", "on the dying screen", "on the dying screen of the last life"};
    for (const When when : {FallingDead, OnTheDyingScreen, OnTheLastDyingScreen}) {
        const std::string w = names[when];
        SCOPED_TRACE(w);
        playFromTheTitle();
        runUntil([&] { return game->state == ScreenState::Playing; }, 100);
        const int lives = when == OnTheLastDyingScreen ? 1 : 3;
        game->player->lives = lives;
        game->player->keys = 2;
        game->weapon = WeaponKind::HomingRocket;
        kill();
        run(2);
        if (when == FallingDead) {
            ASSERT_EQ(game->state, ScreenState::Playing);
        } else {
            runUntil([&] { return game->state == ScreenState::Dying; }, 1000);
            ASSERT_EQ(game->state, ScreenState::Dying);
            run(50);
        }
        quitWithYes();
        ASSERT_EQ(game->state, ScreenState::Title);
        run(30);
        playFromTheTitle();
        runUntil([&] { return game->state != ScreenState::GetReady; }, 100);
        ASSERT_EQ(game->state, ScreenState::Playing);
        EXPECT_EQ(game->player->lives, lives) << "no life was lost";
        EXPECT_EQ(game->player->keys, 2);
        EXPECT_EQ(game->weapon, WeaponKind::Gun) << "the weapon fell where the player died";
        EXPECT_FALSE(hero()->dead);
        EXPECT_EQ(hero()->hp, 4.0f);
        expectSaneAndSettled(w);
        // The next death goes through as usual and drops the weapon in hand.
        game->weapon = WeaponKind::Rail;
        const int railsBefore = countOf(SpriteKind::RailPickup);
        kill();
        run(5);
        EXPECT_EQ(countOf(SpriteKind::RailPickup), railsBefore + 1);
        expectDeathCycle(lives, w + ", the next death");
    }
}

TEST_F(AwkwardMoments, QuittingDuringTheGameOverPauseStillGivesANewGameFourLives) {
    enterLevel(0);
    game->player->lives = 1;
    kill();
    runUntil([&] { return game->state == ScreenState::GameOver; }, 1000);
    ASSERT_EQ(game->state, ScreenState::GameOver);
    run(20);
    quitWithYes();
    ASSERT_EQ(game->state, ScreenState::Title);
    playFromTheTitle();
    EXPECT_EQ(game->player->lives, 4) << "a new game after a game over";
    EXPECT_EQ(savedLives(), 4);
    runUntil([&] { return game->state == ScreenState::Playing; }, 100);
    kill();
    expectDeathCycle(4, "the first death of the new game");
}

TEST_F(AwkwardMoments, KeysHeldThroughTheGameOverPauseThenANewGame) {
    enterLevel(2);
    game->player->lives = 1;
    game->weapon = WeaponKind::Grenade;
    kill();
    runUntil([&] { return game->state == ScreenState::GameOver; }, 1000);
    ASSERT_EQ(game->state, ScreenState::GameOver);
    for (int k : {KitKeyLeft, KitKeySpace, KitKeyUp, KitKeyP, KitKeyLeftShift}) hold(k, true);
    runUntil([&] { return game->state != ScreenState::GameOver; }, 400);
    ASSERT_EQ(game->state, ScreenState::Title);
    releaseAll();
    run(5);
    EXPECT_EQ(game->player->lives, 4);
    EXPECT_EQ(savedLives(), 4);
    playFromTheTitle();
    runUntil([&] { return game->state != ScreenState::GetReady; }, 100);
    ASSERT_EQ(game->state, ScreenState::Playing);
    EXPECT_EQ(game->levelIndex, 0);
    EXPECT_EQ(game->player->lives, 4);
    EXPECT_EQ(hero()->hp, 4.0f);
    EXPECT_EQ(game->weapon, WeaponKind::Gun);
    expectSaneAndSettled("a new game after game over");
    kill();
    expectDeathCycle(4, "the first death of the new game");
}

TEST_F(AwkwardMoments, FinishingALevelWithShotsInFlightAndKeysHeldThenTheNextLevel) {
    for (WeaponKind weapon : {WeaponKind::Gun, WeaponKind::Rocket, WeaponKind::HomingRocket, WeaponKind::Rail,
                              WeaponKind::Grenade}) {
        SCOPED_TRACE(static_cast<int>(weapon));
        enterLevel(0);
        game->player->lives = 3;
        game->player->keys = 1;
        game->weapon = weapon;
        const std::vector<int> before = savedProgress();
        const std::vector<Cell> exits = cellsOf(ProfileSlot::LevelExit);
        ASSERT_FALSE(exits.empty());
        standOn(exits[0]);
        run(10);
        hold(KitKeyLeftShift, true);  // fires
        run(2);
        hold(KitKeyUp, true);
        runUntil([&] { return game->state == ScreenState::LevelFinished; }, 30);
        ASSERT_EQ(game->state, ScreenState::LevelFinished);
        // Every key held through the pause.
        for (int k : {KitKeyLeft, KitKeySpace, KitKeyDown, KitKeyP, KitKeyReturn}) hold(k, true);
        runUntil([&] { return game->state != ScreenState::LevelFinished; }, 400);
        ASSERT_EQ(game->state, ScreenState::LevelMap);
        EXPECT_EQ(game->mapCursor, 1);
        releaseAll();
        run(40);
        // Return held through the pause and let go on the map may already
        // have started the fade to the next level, as a Return held across
        // a fade does.
        if (game->state == ScreenState::LevelMap && !game->fadeOut) tap(KitKeyReturn);
        runUntil([&] { return game->state == ScreenState::GetReady; }, 100);
        ASSERT_EQ(game->state, ScreenState::GetReady);
        EXPECT_EQ(game->levelIndex, 1);
        runUntil([&] { return game->state != ScreenState::GetReady; }, 100);
        ASSERT_EQ(game->state, ScreenState::Playing);
        for (int kind :
             {SpriteKind::GunShot, SpriteKind::RocketShot, SpriteKind::HomingShot, SpriteKind::GrenadeShot}) {
            EXPECT_EQ(countOf(kind), 0) << "shots of kind " << kind << " left over";
        }
        for (const RailSlot& rail : game->rails) EXPECT_EQ(rail.timer, 0.0f);
        EXPECT_EQ(game->player->lives, 3);
        EXPECT_EQ(game->player->keys, 1);
        EXPECT_EQ(game->weapon, weapon);
        EXPECT_EQ(savedProgress(), before);
        expectSaneAndSettled("the next level");
    }
}

// A coin on the way to a door, the player a few cells before it.
std::vector<std::string> coinBefore(char door) {
    std::string row = "..............................p.....c.......................";
    row[37] = door;
    return {std::string(60, '.'), std::string(60, '.'), std::string(60, '.'), std::string(60, '.'),
            std::string(60, '.'), row, std::string(60, '#'), std::string(60, '#')};
}

TEST_F(AwkwardMoments, ACoinTakenJustBeforeADoorIsCounted) {
    for (const char door : {'E', 'X'}) {
        const bool exit = door == 'E';
        SCOPED_TRACE(exit ? "the level exit" : "a warp door");
        enterMap(coinBefore(door));
        game->player->coins = 10;
        // Up is held all the way: the door takes the player as soon as it
        // stands on it.
        hold(KitKeyRight, true);
        hold(KitKeyUp, true);
        bool taken = false;
        runUntil([&] {
            for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
                taken |= a->kind == SpriteKind::Coin && a->collected;
            }
            return game->state != ScreenState::Playing;
        }, 300);
        ASSERT_TRUE(taken);
        ASSERT_EQ(game->state, exit ? ScreenState::LevelFinished : ScreenState::GetReady);
        releaseAll();
        runUntil([&] { return game->state == ScreenState::LevelMap || game->state == ScreenState::Playing; }, 500);
        run(200);
        EXPECT_EQ(game->player->coins, 11) << "the coin taken on the way";
        const std::vector<int> file = savedProgress();
        EXPECT_TRUE(!file.empty() && file[0] == 11) << "the progress file";
    }
}

TEST_F(AwkwardMoments, TheCoinsOfTheFirstWarpRoomTakenOnTheWayOutAreCounted) {
    // Level 0, room 1: two coins on the floor, the second two cells before
    // the switch that opens the way out.
    enterLevel(0);
    throughWarpRoom(1);
    game->player->coins = 10;
    const std::vector<Cell> switches = cellsOf(ProfileSlot::TileSwitch);
    ASSERT_EQ(switches.size(), 1u);
    hold(KitKeyRight, true);
    runUntil([&] {
        const int centre = static_cast<int>(hero()->position->x) + hero()->frameWidth() / 2;
        return centre / kTileSize == switches[0].column;
    }, 400);
    hold(KitKeyRight, false);
    run(3);
    hold(KitKeyUp, true);
    runUntil([&] { return !game->inWarpRoom; }, 30);
    hold(KitKeyUp, false);
    ASSERT_FALSE(game->inWarpRoom);
    run(300);
    EXPECT_EQ(game->player->coins, 12) << "the two coins on the floor of the room";
}

}  // namespace
