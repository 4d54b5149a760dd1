// The screen fade to black and back that the menus run when they change
// screen. The update counts the fade down and ends it; this draws its veil.
#include "game/game.h"
#include "platform/graphic.h"

void Game::startFadeOut() {
    if (fadePhase == FadePhase::Idle || !fadeOut) {
        fadeTimer = 300;
        fadePhase = FadePhase::Running;
        fadeOut = true;
    }
}

void Game::startFadeIn() {
    fadeTimer = 300;
    fadePhase = FadePhase::Running;
    fadeOut = false;
}

void Game::settleFade() {
    if (!fadeOut && fadePhase == FadePhase::Done) {
        fadePhase = FadePhase::Idle;
        fadeTimer = 0;
    }
}

void Game::drawFade() const {
    // A fade from black that has run out shows nothing (the update settles
    // it back to idle).
    if (fadePhase == FadePhase::Idle || (!fadeOut && fadePhase == FadePhase::Done)) return;
    if (spriteSheet == nullptr) return;
    const float progress = (300.0f - fadeTimer) / 300.0f;
    const float alpha = fadeOut ? progress : 1.0f - progress;
    spriteSheet->FillBox(0, 0, 1024, 768, 0, 0, 0, alpha);
}
