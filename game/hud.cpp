// The heads-up display along the top of the screen: coins, experience,
// keys, lives, the weapon in hand and the level number.
#include "game/game.h"
#include "game/player.h"
#include "game/sheet_pieces.h"
#include "world/font.h"

namespace {

// Draws the panel and its icons first, then the labels, then the numbers and the weapon's icon
// over them. All values are read from the player, the weapon in hand and levelIndex, and nothing
// is changed. Without a font or a player only the panel and icons appear.
constexpr SheetPiece kPanel = pieceOf(sheet::kHudPanel);
constexpr SheetPiece kCoinIcon = pieceOf(sheet::kCoinIcon);
constexpr SheetPiece kXpIcon = pieceOf(sheet::kXpIcon);
constexpr SheetPiece kKeyIcon = pieceOf(sheet::kKeyIcon);
constexpr SheetPiece kLifeIcon = pieceOf(sheet::kLifeIcon);

// By WeaponKind, the pictures of the weapons' pickups; the heavy gun has no
// icon.
constexpr SheetPiece kWeaponIcons[6] = {
    pieceOf(sheet::kGunPickup),    {0, 0, 0, 0},
    pieceOf(sheet::kRocketPickup), pieceOf(sheet::kHomingPickup),
    pieceOf(sheet::kRailPickup),   pieceOf(sheet::kGrenadePickup),
};

// A negative value leaves its place blank.
void drawNumberIfNotNegative(Font* font, int32_t value, int x, int y) {
    if (value >= 0) font->drawNumber(value, x, 1.0f, y);
}

}  // namespace

void Game::drawHud() const {
    if (spriteSheet != nullptr) {
        drawPiece(spriteSheet, kPanel, 192, 0);
        drawPiece(spriteSheet, kCoinIcon, 198, 10);
        drawPiece(spriteSheet, kXpIcon, 326, 14);
        drawPiece(spriteSheet, kKeyIcon, 432, 10);
        drawPiece(spriteSheet, kLifeIcon, 532, 10);
    }
    if (font == nullptr || player == nullptr) return;

    // The label pads the whole total to five digits, while the number under it shows the last two:
    // 1234 coins give 01234 and 34.
    font->drawText(197, 0, "total coins: %.5d", player->coins);
    font->drawText(326, 0, "xp reach: %d-20", player->xp);
    font->drawText(449, 0, "keys:");
    font->drawText(548, 0, "life:");
    font->drawText(622, 0, "weapon:");
    font->drawText(770, 0, "level:");

    drawNumberIfNotNegative(font, player->coins % 100, 232, 14);
    drawNumberIfNotNegative(font, player->xpLevel, 376, 14);
    drawNumberIfNotNegative(font, player->keys, 476, 14);
    drawNumberIfNotNegative(font, player->lives, 561, 14);
    // levelIndex counts from 0, the display from 1.
    drawNumberIfNotNegative(font, levelIndex + 1, 772, 14);

    const int w = static_cast<int>(weapon);
    // The range test guards the index into kWeaponIcons; the heavy gun's entry is an empty piece,
    // so it is skipped.
    if (w >= 0 && w < 6 && weapon != WeaponKind::HeavyGun) {
        drawPiece(spriteSheet, kWeaponIcons[w], 622, 0, 0.5f);
    }
}
