// The centred message: a short text in a box, fully shown for 100 game
// milliseconds and fading out over the last 1000 of its 1100.
#include "game/game.h"
#include "game/sheet_pieces.h"
#include "world/font.h"

void Game::updateMessage() {
    if (messageTimer > 0) {
        messageTimer -= frameTime;
        if (messageTimer < 0) {
            messageTimer = 0;
            message = nullptr;
        }
    }
}

void Game::drawMessage() const {
    if (message == nullptr || font == nullptr) return;
    const float alpha = messageTimer > 1000 ? 1.0f : 1.0f - (1000.0f - messageTimer) / 1000.0f;
    drawPiece(spriteSheet, pieceOf(sheet::kDialogBox), 378, 310, 1.0f, alpha);
    font->drawTextCentered(384, alpha, "%s", message);
}
