/*
 * Brings the fixture's game to any one of the listed screens and supplies the list and the names
 * that tests need to loop over them and report on them. openScreen() takes the steps for one
 * screen: it starts a level or stays on the title, sets the fields that matter, presses keys and
 * runs frames. The cases build on the state of a newly made game, so it is meant to be called once
 * per game. A new screen needs an entry in the enum, in kEveryScreen, in nameOf() and in the
 * switch of openScreen().
 */
#include "screen_tour.h"

#include "game/game.h"
#include "game/player.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "world/actor.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

// The size has to grow with the enum. With too few entries the rest of the array would be zero,
// which is Screen::Title, and the title would silently be visited again; too many do not compile.
const Screen kEveryScreen[18] = {
    Screen::Title,         Screen::TitleFadingOut, Screen::LevelMapFadeInEnding,
    Screen::LevelMap,      Screen::Help,           Screen::Credits,
    Screen::GetReady,      Screen::Playing,        Screen::PlayingPosed,
    Screen::Paused,        Screen::Dying,          Screen::LevelFinishedFirstFrame,
    Screen::LevelFinished, Screen::GameOver,       Screen::Shop,
    Screen::ShopQuestionGrowing, Screen::QuitQuestion, Screen::Notice,
};

const char* nameOf(Screen screen) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a screen without a name. The "?" is reached only by a value outside the enum.
    switch (screen) {
    case Screen::Title: return "Title";
    case Screen::TitleFadingOut: return "TitleFadingOut";
    case Screen::LevelMapFadeInEnding: return "LevelMapFadeInEnding";
    case Screen::LevelMap: return "LevelMap";
    case Screen::Help: return "Help";
    case Screen::Credits: return "Credits";
    case Screen::GetReady: return "GetReady";
    case Screen::Playing: return "Playing";
    case Screen::PlayingPosed: return "PlayingPosed";
    case Screen::Paused: return "Paused";
    case Screen::Dying: return "Dying";
    case Screen::LevelFinishedFirstFrame: return "LevelFinishedFirstFrame";
    case Screen::LevelFinished: return "LevelFinished";
    case Screen::GameOver: return "GameOver";
    case Screen::Shop: return "Shop";
    case Screen::ShopQuestionGrowing: return "ShopQuestionGrowing";
    case Screen::QuitQuestion: return "QuitQuestion";
    case Screen::Notice: return "Notice";
    }
    return "?";
}

// Lets GoogleTest and SCOPED_TRACE print a screen by name instead of as a number or bytes.
std::ostream& operator<<(std::ostream& out, Screen screen) { return out << nameOf(screen); }

// Shared by the three shop cases. The shop is entered from a running level, which gives it a
// player with coins.
void ScreenTour::openShop() {
    startPlaying(0);
    game->enterShop();
    frames(2);
}

void ScreenTour::openScreen(Screen screen) {
    addFont();
    outputOf([&] {
        switch (screen) {
        case Screen::Title:
            frames(3);
            break;
        case Screen::TitleFadingOut:
            frames(3);
            // Return only starts the fade; three frames later the title is still showing, under a
            // partly dark veil.
            press(KitKeyReturn);
            frames(3);
            break;
        case Screen::LevelMapFadeInEnding:
            // Return on the title's first item: the fade to black, the level
            // map, and its fade back from black up to the update in which it
            // runs out.
            frames(3);
            press(KitKeyReturn);
            finishFade();
            // The loop leaves between update and render, so the frame in which the fade has just
            // ended is still to be drawn by the caller. The limit of 100 passes keeps a fade that
            // never ends from hanging the test.
            for (int i = 0; i < 100; ++i) {
                game->update();
                if (game->fadePhase != FadePhase::Running) break;
                game->render();
            }
            break;
        case Screen::LevelMap:
            frames(1);
            game->showLevelMap();
            // Has to follow showLevelMap(), which resets the cursor to 0.
            game->mapCursor = 3;
            frames(3);
            break;
        case Screen::Help:
            frames(1);
            game->showHelp();
            frames(2);
            break;
        case Screen::Credits:
            startPlaying(0);
            // Index 9 is the tenth and last level, and finishing it leads to the credits instead
            // of the map.
            game->levelIndex = 9;
            game->finishLevel();
            frames(2);
            break;
        case Screen::GetReady:
            frames(1);
            // startLevel() takes its level from the map cursor.
            game->mapCursor = 0;
            game->startLevel();
            frames(2);
            break;
        case Screen::Playing: {
            startPlaying(0);
            // Every overlay of play at once: a message, the door hint, a
            // hurt monster's bar and the player's, over the HUD.
            game->message = "1 Up Life";
            game->messageTimer = 1100;
            game->doorHintTimer = 1500;
            game->player->actor->barTimer = 3000;
            // Only the first monster in the list gets a bar; the loop stops there.
            for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
                if (!SpriteKind::isMonster(a->kind)) continue;
                a->barTimer = 3000;
                a->hp = 2.0f;
                break;
            }
            frames(3);
            break;
        }
        case Screen::PlayingPosed:
            startPlaying(0);
            // Held down and not released, because the pose lasts only while the key is down.
            headless::setKey(KitKeyUp, true);  // aims up: the posed figure
            frames(3);
            break;
        case Screen::Paused:
            startPlaying(0);
            press(KitKeyP);
            frames(2);
            break;
        case Screen::Dying:
            startPlaying(0);
            game->player->hurt(100.0f);
            game->state = ScreenState::Dying;
            // Well short of the 200 updates after which dying ends, so the two frames stay on this
            // screen.
            game->dyingFrames = 10;
            frames(2);
            break;
        case Screen::LevelFinishedFirstFrame:
            // As in the update in which the player reaches the exit.
            startPlaying(0);
            game->update();
            game->finishLevel();
            break;
        case Screen::LevelFinished:
            startPlaying(0);
            game->finishLevel();
            frames(2);
            break;
        case Screen::GameOver:
            startPlaying(0);
            // With one life left, loseLife() ends the game instead of restarting the level.
            game->player->lives = 1;
            game->loseLife();
            frames(2);
            break;
        case Screen::Shop:
            openShop();
            break;
        case Screen::ShopQuestionGrowing:
            openShop();
            press(KitKeyReturn);
            // Two frames after Return the question is still growing.
            frames(2);
            break;
        case Screen::QuitQuestion:
            startPlaying(0);
            press(KitKeyEscape);
            frames(40);  // grown and settled: the text and the buttons show
            break;
        case Screen::Notice:
            openShop();
            game->player->coins = 0;
            game->selection = 9;  // the dearest item
            // Return opens the question, Right moves to the other answer and the second Return
            // confirms it. With no coins the purchase is refused, and the notice comes up in place
            // of the question.
            press(KitKeyReturn);
            press(KitKeyRight);
            press(KitKeyReturn);
            frames(40);
            break;
        }
    });
}
