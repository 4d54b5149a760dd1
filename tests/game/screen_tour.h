// Every screen of the game, each opened in a fresh game through the game's
// own routines (and keys where a key is the way there), with the overlays
// that screen can show: the HUD with its texts, a message, the door hint, a
// hurt monster's bar, the dialogs growing or steady. The tests that need
// every screen (what is drawn from the sprite sheet, a render that changes
// nothing) run over this list. The screens are set up, not played to: these
// are tests of drawing, not of play.
#pragma once
#include <ostream>

#include "game_fixture.h"

enum class Screen {
    Title,
    TitleFadingOut,
    LevelMapFadeInEnding,
    LevelMap,
    Help,
    Credits,
    GetReady,
    Playing,
    PlayingPosed,
    Paused,
    Dying,
    LevelFinishedFirstFrame,
    LevelFinished,
    GameOver,
    Shop,
    ShopQuestionGrowing,
    QuitQuestion,
    Notice,
};

extern const Screen kEveryScreen[18];
const char* nameOf(Screen screen);
std::ostream& operator<<(std::ostream& out, Screen screen);

class ScreenTour : public GameTest {
protected:
    // Opens the screen in the fixture's fresh game and leaves it after a
    // whole pass (update and render); the screens named ...Ending and
    // ...FirstFrame are left right after the update that brought them there,
    // before their frame is drawn.
    void openScreen(Screen screen);

private:
    void openShop();
};
