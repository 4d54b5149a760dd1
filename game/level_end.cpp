// The end of a level through its exit: the level-finished pause, or the
// credits after the tenth level.
#include "game/game.h"

void Game::finishLevel() {
    countFlyingCoins();  // the world stops here: they would never arrive
    if (levelIndex == 9) {
        loadScreenPicture("credit.png");
        state = ScreenState::Credits;
        return;
    }
    checkpointX = -1;
    checkpointY = -1;
    inWarpRoom = false;
    changeMusic("level_finish.ogg");
    levelFinishedTimer = 3500;
    state = ScreenState::LevelFinished;
}
