// The play states of the frame update: the quit question and its input,
// Escape and pause, and the world step in its fixed order (monsters, the
// sprite bank, timers, tile bumps, rails, the state's own work, camera).
#include "game/game.h"
#include "game/input.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "world/sprite_bank.h"

namespace {

// The player's experience level seen by the previous world step; -1 until
// the first world step of the run.
int32_t lastXpLevel = -1;

constexpr float kLeftButtonX = 442.0f;
constexpr float kRightButtonX = 572.0f;
constexpr float kButtonY = 414.0f;
constexpr int32_t kDyingFrames = 200;

}  // namespace

bool Game::updatePlayStates() {
    if (dialogKind == DialogKind::Question || dialogKind == DialogKind::Notice) {
        updateDialogInput();
        return false;
    }

    const bool escapeHeld = (inputBits & InputBit::Escape) != 0;
    if (keyReleased(escapeLatch, escapeHeld)) {
        pointerX = kLeftButtonX;
        pointerY = kButtonY;
        openDialog("Do you want to quit game ?", DialogKind::Question);
        return false;
    }
    if (escapeHeld) return false;  // the world stands still while Escape is held

    if (state == ScreenState::Playing || state == ScreenState::Paused) {
        if (keyReleased(pauseLatch, (inputBits & InputBit::Pause) != 0)) {
            state = state == ScreenState::Playing ? ScreenState::Paused : ScreenState::Playing;
        }
    }
    if (state == ScreenState::Paused) return false;

    return stepWorld();
}

void Game::updateDialogInput() {
    if (keyReleased(leftLatch, (inputBits & InputBit::Left) != 0)) pointerX = kLeftButtonX;
    if (keyReleased(rightLatch, (inputBits & InputBit::Right) != 0)) pointerX = kRightButtonX;
    if (keyReleased(enterLatch, (inputBits & InputBit::Enter) != 0)) {
        dialogKind = DialogKind::None;
        if (pointerX == kRightButtonX) {  // yes
            countFlyingCoins();  // taken before the quit: they stay taken
            // A quit during the game-over pause still ends that game.
            if (state == ScreenState::GameOver) {
                endGameOver();
            } else {
                showTitle();
            }
        }
    }
}

bool Game::stepWorld() {
    monsters->update(sprites != nullptr ? sprites->firstActor : nullptr, frameTime);
    if (sprites != nullptr) sprites->update(frameTime);

    if (doorHintTimer > 0) {
        doorHintTimer -= frameTime;
        if (doorHintTimer < 0) doorHintTimer = 0;
    }
    updateMessage();
    updateTileBumps();
    updateRails();

    if (player != nullptr) {
        if (lastXpLevel != -1 && lastXpLevel != player->xpLevel) {
            messageTimer = 1100;
            message = "1 more XP";
        }
        lastXpLevel = player->xpLevel;
    }

    switch (state) {
    case ScreenState::Dying:
        dyingFrames += 1;
        if (dyingFrames >= kDyingFrames) {
            loseLife();
            return false;
        }
        updateActorEffects();
        break;
    case ScreenState::GetReady:
        updateActorEffects();
        getReadyTimer -= frameTime;
        if (getReadyTimer < 0) {
            getReadyTimer = 0;
            state = ScreenState::Playing;
        }
        break;
    case ScreenState::Playing:
        if (player != nullptr) player->update(frameTime, inputBits);
        weaponCooldown -= frameTime;
        if (weaponCooldown < 0) weaponCooldown = 0;
        if (weaponCooldown == 0 && (inputBits & InputBit::Fire) != 0) fireWeapon();
        updateShots();
        updatePlayerWorld();
        updateActorEffects();
        break;
    default:
        break;
    }

    followCamera(level, player != nullptr ? player->actor : nullptr, true);
    if (level != nullptr) {
        level->debugOverlay = (inputBits & InputBit::Debug) != 0;
        level->updateCamera(frameTime, false);
    }
    return true;
}
