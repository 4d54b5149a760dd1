// The small health bars over the player and over the monsters hit in the
// last three seconds.
#include "game/game.h"
#include "game/sheet_pieces.h"
#include "platform/graphic.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// Draws a framed, coloured bar above an actor. drawHealthBars walks the sprite bank's list and
// hands on the monsters, and drawHealthBar places, fades and fills one bar. Both only read
// barTimer and hp.
constexpr SheetPiece kBarFrame = pieceOf(sheet::kHealthFrame);

}  // namespace

void Game::drawHealthBar(Actor* actor) const {
    if (spriteSheet == nullptr || actor == nullptr || actor->dead || !(actor->barTimer > 0)) return;
    // Opaque until the last second, then fading: 250 ms left gives alpha 0.25.
    const float alpha = actor->barTimer > 1000 ? 1.0f : actor->barTimer / 1000.0f;

    const float viewX = sprites != nullptr ? sprites->viewX : 0.0f;
    const float viewY = sprites != nullptr ? sprites->viewY : 0.0f;
    const int32_t fw = actor->frameWidth();
    // Centres a 60 px bar on the frame: a 40 px frame gives -10, an 80 px one +10.
    const int32_t d = -((60 - fw) / 2);
    const int32_t barX = truncToInt(static_cast<float>(d) + actor->position->x + viewX);
    const int32_t barY = truncToInt(actor->position->y + viewY - 15.0f);
    drawPiece(spriteSheet, kBarFrame, barX, barY, 1.0f, alpha);

    const float maxHp = actor->kind == SpriteKind::PlayerSprite ? 4.0f : 3.0f;
    const float ratio = actor->hp / maxHp;
    if (!(ratio > 0)) return;
    float r = 1, g = 0, b = 0;
    // The colour follows absolute hp, not the ratio: green from 3, yellow from 2, red below, so a
    // player at 3 of 4 is still green.
    if (actor->hp >= 3) {
        r = 0;
        g = 1;
    } else if (actor->hp >= 2) {
        g = 1;
    }
    spriteSheet->FillBox(static_cast<float>(barX + 1), static_cast<float>(barY + 1),
                         static_cast<float>(barX) + 59.0f * ratio, static_cast<float>(barY + 4), r, g, b, alpha);
}

void Game::drawHealthBars() const {
    if (sprites == nullptr) return;
    for (Actor* a = sprites->firstActor; a != nullptr; a = a->next) {
        if (spriteSheet != nullptr && SpriteKind::isMonster(a->kind) && a->barTimer > 0) drawHealthBar(a);
    }
}
