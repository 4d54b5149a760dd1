// The frame update: the frame time in game milliseconds, the input mask,
// the fade step and the screen state machine with its menu screens. The
// play states and their world step are in world_step.cpp.
#include "game/game.h"
#include "game/input.h"
#include "game/player.h"
#include "game/progress_file.h"
#include "platform/system.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"

namespace {

constexpr uint32_t kNoTick = 0xFFFFFFFFu;

// The longest frame the world is stepped by, in game milliseconds: two
// frames of the present's 12.5 kit ms. Every actor moves its whole step at
// once and meets the tiles only after it, so a frame that stalled (a busy
// machine, a wake from sleep, a clock read a little back) would throw the
// player through floors, into walls and across pits. A longer frame counts
// as this one: through a stall the game runs slow, timers included.
constexpr float kLongestFrame = 20.0f;

// Kit milliseconds from one clock reading to the next, across the 32-bit
// wrap, in game milliseconds (0.8 of a kit millisecond), at most
// kLongestFrame.
float gameMilliseconds(uint32_t previous, uint32_t now) {
    const float elapsed = static_cast<float>(static_cast<double>(now - previous));
    const float game = static_cast<float>(static_cast<double>(elapsed) * 0.800000011920928955078125);
    return game < kLongestFrame ? game : kLongestFrame;
}

}  // namespace

void Game::update() {
    stepFrame();
    animateScreen();
}

void Game::stepFrame() {
    const uint32_t now = KSystem::ActiveMilliseconds();
    if (lastTick == kNoTick) {
        lastTick = now;
        return;
    }
    frameTime = gameMilliseconds(lastTick, now);
    lastTick = now;

    inputBits = readInput(userInput);

    if (fadePhase == FadePhase::Idle) {
        fadeTimer = 0;
    } else {
        fadeTimer -= frameTime;
        if (fadeTimer <= 0) {
            fadePhase = FadePhase::Done;
            fadeTimer = 0;
        }
    }

    bool tail = true;
    switch (state) {
    case ScreenState::None:
        break;
    case ScreenState::Title:
        tail = updateTitle();
        break;
    case ScreenState::LevelMap:
        tail = updateLevelMap();
        break;
    case ScreenState::Help:
    case ScreenState::Credits:
        tail = updateMenuPage();
        break;
    case ScreenState::LevelFinished:
        tail = updateLevelFinished();
        break;
    case ScreenState::Shop:
        updateShop();
        break;
    case ScreenState::GameOver:
        gameOverTimer -= frameTime;
        if (gameOverTimer <= 0) {
            endGameOver();
            return;
        }
        tail = updatePlayStates();
        break;
    case ScreenState::GetReady:
    case ScreenState::Playing:
    case ScreenState::Paused:
    case ScreenState::Dying:
        tail = updatePlayStates();
        break;
    }
    if (!tail) return;

    if (level != nullptr && sprites != nullptr) {
        sprites->viewX = -level->cameraX;
        sprites->viewY = -(level->cameraY - static_cast<float>(level->topMargin));
    }
}

namespace {

void playMenuSound(SoundBank* sounds) {
    if (sounds != nullptr) sounds->play(sounds->indexOf(SoundSlot::menusound));
}

}  // namespace

bool Game::updateTitle() {
    if (level != nullptr) {
        // The backdrop scrolls half a pixel an update, whatever the frame time.
        level->updateCamera(frameTime, true);
        level->cameraVx = 0;
        level->cameraVy = 0;
        level->cameraX += 0.5f;
    }
    if (keyReleased(downLatch, (inputBits & InputBit::Down) != 0)) {
        titleItem += 1;
        if (titleItem > 2) titleItem -= 3;
        playMenuSound(sounds);
    }
    if (keyReleased(upLatch, (inputBits & InputBit::Up) != 0)) {
        titleItem -= 1;
        if (titleItem < 0) titleItem += 3;
        playMenuSound(sounds);
    }
    if (keyReleased(enterLatch, (inputBits & InputBit::Enter) != 0)) startFadeOut();

    if (fadeOut && fadePhase == FadePhase::Done) {
        startFadeIn();
        switch (titleItem) {
        case 0:
            showLevelMap();
            return false;
        case 1:
            showHelp();
            return false;
        case 2:
            // Quit: at once, with status 0, once the last save is on the
            // disk; the kit's shutdown runs at exit.
            finishSaving();
            KSystem::ExitProcess(0);
        default:
            break;
        }
    }
    return true;
}

bool Game::updateLevelMap() {
    if (keyReleased(enterLatch, (inputBits & InputBit::Enter) != 0)) startFadeOut();
    if (fadeOut && fadePhase == FadePhase::Done) {
        startFadeIn();
        startLevel();
        return false;
    }
    if (keyReleased(leftLatch, (inputBits & InputBit::Left) != 0) && mapCursor > 0) {
        mapCursor -= 1;
        playMenuSound(sounds);
    }
    if (keyReleased(rightLatch, (inputBits & InputBit::Right) != 0) && mapCursor < 9) {
        mapCursor += 1;
        playMenuSound(sounds);
    }
    return true;
}

bool Game::updateMenuPage() {
    if (keyReleased(enterLatch, (inputBits & InputBit::Enter) != 0)) {
        showTitle();
        return false;
    }
    return true;
}

bool Game::updateLevelFinished() {
    // The first frame of the pause shows the player under the banner; from
    // the second on, its actor is hidden.
    if (player != nullptr && level != nullptr && player->actor != nullptr) player->actor->ownerDrawn = true;
    // Only the actors move: no monsters, camera, timers or effects.
    if (sprites != nullptr) sprites->update(frameTime);
    levelFinishedTimer -= frameTime;
    if (levelFinishedTimer <= 0) {
        endLevelFinished();
        return false;
    }
    return true;
}

void Game::endLevelFinished() {
    const int32_t next = levelIndex + 1;
    showLevelMap();
    mapCursor = next > 9 ? 9 : (next < 0 ? 0 : next);
    changeMusic("menu.ogg");
}
