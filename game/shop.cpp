// The shop: a screen inside a level, reached through a shop door. The
// pointer moves over the ten items, Return asks "Buy this item ?" and buys,
// Space goes back to the level through the get-ready pause. Every purchase
// is saved at once.
#include <cmath>
#include <cstdio>

#include "game/game.h"
#include "game/input.h"
#include "game/player.h"
#include "game/sheet_pieces.h"
#include "game/shop_item.h"
#include "platform/graphic.h"
#include "world/actor.h"
#include "world/font.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"

namespace {

constexpr SheetPiece kBoughtBadge = pieceOf(sheet::kBadgeBought);
constexpr SheetPiece kTooDearBadge = pieceOf(sheet::kBadgeTooDear);
constexpr SheetPiece kOrnament = pieceOf(sheet::kOrnament);
constexpr SheetPiece kPointer = pieceOf(sheet::kPointer);

struct Offer {
    bool paidWithSkillPoints;  // an upgrade; else an item bought once with coins
    int32_t price;
    int badgeX;
    int badgeY;
};

constexpr Offer kOffers[ShopItem::Count] = {
    {true, 2, 332, 299},    {true, 3, 333, 329},    {true, 3, 333, 359},    {false, 50, 679, 283},
    {false, 100, 679, 313}, {false, 200, 679, 342}, {false, 300, 679, 371}, {false, 400, 679, 400},
    {false, 450, 679, 429}, {false, 500, 680, 458},
};

// The keys the shop answers to.
constexpr uint32_t kShopKeys =
    InputBit::Space | InputBit::Up | InputBit::Down | InputBit::Left | InputBit::Right | InputBit::Enter;

// The shop's drawing, kept for the whole run and carried from visit to
// visit: the ornament's swing and the pointer's pulse (from program start it
// first grows from nothing, then pulses between 1.0 and 2.0).
float shopSwingPhase = 0.0f;
float shopSwingAngle = 0.0f;
float shopPointerPulse = 0.0f;
bool shopPointerPulseRising = false;

// Keys that were already held when the shop opened (Up, from the door):
// they count only once they have been let go.
uint32_t keysHeldOnEntry = 0;

// The single-precision values of 0.01, 6.28 and 0.005, multiplied in double.
constexpr double kSwingRate = static_cast<double>(0.01f);
constexpr float kFullTurn = 6.28f;
constexpr double kPulseRate = static_cast<double>(0.005f);

bool isItem(int32_t item) { return item >= 0 && item < ShopItem::Count; }

// The upgrades' levels, by item 0, 1 and 2.
constexpr int32_t Player::*kUpgradeLevels[3] = {&Player::jumpLevel, &Player::strength, &Player::armour};

// Bought: an upgrade at its limit, or an item whose flag is set.
bool isBought(const Player& player, int32_t item) {
    if (kOffers[item].paidWithSkillPoints) return player.*kUpgradeLevels[item] >= kUpgradeLimit;
    return player.owned[item - ShopItem::FirstOwned] != 0;
}

bool canAfford(const Player& player, int32_t item) {
    const int32_t purse = kOffers[item].paidWithSkillPoints ? player.skillPoints : player.coins;
    return purse >= kOffers[item].price;
}

// Takes the price and gives the item; false when it cannot be bought (an
// upgrade at its limit, an item already bought, too few points or coins).
bool buy(Player& player, int32_t item) {
    if (!isItem(item) || isBought(player, item) || !canAfford(player, item)) return false;
    if (kOffers[item].paidWithSkillPoints) {
        player.*kUpgradeLevels[item] += 1;
        player.skillPoints -= kOffers[item].price;
    } else {
        player.owned[item - ShopItem::FirstOwned] = 1;
        player.coins -= kOffers[item].price;
    }
    return true;
}

// An upgrade above its limit (an edited progress file) is shown, and
// counts, as the limit; nothing is saved for it.
void capUpgrades(Player* player) {
    if (player == nullptr) return;
    for (int32_t Player::*level : kUpgradeLevels) {
        if (player->*level > kUpgradeLimit) player->*level = kUpgradeLimit;
    }
}

// The pointer beside the chosen item, or on the open dialog's button.
void placePointer(Game& g) {
    if (g.dialogKind == DialogKind::Question) {
        g.pointerX = g.selection == 0 ? 441.0f : 562.0f;
        g.pointerY = 414.0f;
    } else if (g.dialogKind == DialogKind::Notice) {
        g.pointerX = 502.0f;
        g.pointerY = 414.0f;
    } else if (g.selection >= 0 && g.selection <= 2) {
        g.pointerX = 342.0f;
        g.pointerY = static_cast<float>(302 + 29 * g.selection);
    } else if (g.selection >= 3 && g.selection <= 9) {
        g.pointerX = 688.0f;
        g.pointerY = static_cast<float>(287 + 29 * (g.selection - 3));
    }
}

// One frame of the ornament's swing and the pointer's pulse. The sine is
// added once a frame, so how far the ornament swings depends on the frame
// rate.
void advanceAnimation(float frameTime) {
    shopSwingAngle = static_cast<float>(shopSwingAngle + std::sin(static_cast<double>(shopSwingPhase)));
    shopSwingPhase = static_cast<float>(shopSwingPhase + frameTime * kSwingRate);
    if (shopSwingPhase >= kFullTurn) shopSwingPhase -= kFullTurn;

    const double step = frameTime * kPulseRate;
    shopPointerPulse = static_cast<float>(shopPointerPulseRising ? shopPointerPulse + step : shopPointerPulse - step);
    if (shopPointerPulse < 1.0f && !shopPointerPulseRising) {
        shopPointerPulseRising = true;
    } else if (shopPointerPulse > 2.0f && shopPointerPulseRising) {
        shopPointerPulseRising = false;
    }
}

}  // namespace

void Game::enterShop() {
    delete background;
    background = MakePicture();
    loadPictureFile(background, "shop.png");
    pointerX = 0;
    pointerY = 0;
    selection = ShopItem::Jump;
    dialogKind = DialogKind::None;
    state = ScreenState::Shop;

    // The shop's keys start afresh: a key still held from the level (Up on
    // the door) or a latch left set elsewhere does not move the pointer.
    keysHeldOnEntry = inputBits & kShopKeys;
    spaceLatch = upLatch = downLatch = leftLatch = rightLatch = shopEnterLatch = false;
    capUpgrades(player);
    placePointer(*this);
}

void Game::leaveShop() {
    delete background;
    background = loadPicture("w1bg.png");
    getReadyTimer = 400;
    state = ScreenState::GetReady;
}

void Game::updateShop() {
    advanceAnimation(frameTime);
    keysHeldOnEntry &= inputBits;
    const uint32_t held = inputBits & ~keysHeldOnEntry;

    if (dialogKind == DialogKind::None) {
        if (keyReleased(spaceLatch, (held & InputBit::Space) != 0)) {
            leaveShop();
            return;
        }
        if (keyReleased(upLatch, (held & InputBit::Up) != 0)) {
            selection -= 1;
            if (selection < 0) selection = ShopItem::Count - 1;
        }
        if (keyReleased(downLatch, (held & InputBit::Down) != 0)) {
            selection += 1;
            if (selection > ShopItem::Count - 1) selection = 0;
        }
    }
    // Left and Right move between the two columns of items, or to the
    // dialog's other button.
    if (keyReleased(leftLatch, (held & InputBit::Left) != 0)) {
        if (dialogKind != DialogKind::None) {
            selection = (selection + 1) % 2;
        } else if (selection >= 3 && selection <= 5) {
            selection -= 3;
        }
    }
    if (keyReleased(rightLatch, (held & InputBit::Right) != 0)) {
        if (dialogKind != DialogKind::None) {
            selection = (selection + 1) % 2;
        } else if (selection >= 0 && selection <= 2) {
            selection += 3;
        }
    }

    if ((held & InputBit::Enter) != 0) {
        shopEnterLatch = true;
    } else if (shopEnterLatch) {
        shopEnterLatch = false;
        if (dialogKind == DialogKind::None) {
            openDialog("Buy this item ?", DialogKind::Question);
        } else if (dialogKind == DialogKind::Notice || selection == 0) {
            // The notice's one button, or the question's left one (no).
            dialogKind = DialogKind::None;
            selection = savedSelection;
        } else {
            selection = savedSelection;
            printf("buy item %d\n", selection);
            if (player != nullptr && buy(*player, selection)) {
                dialogKind = DialogKind::None;
                player->saveConfig();
            } else {
                openDialog("Sorry you cannot buy this item", DialogKind::Notice);
            }
        }
    }
    placePointer(*this);
}

void Game::drawShop() const {
    // The player's figure, drawn as in play at screen (472, 494): as if the
    // actor stood at the world point that the view puts there. The actor
    // itself stays where it is.
    if (player != nullptr && level != nullptr && sprites != nullptr && player->actor != nullptr) {
        const float viewTop = level->cameraY - static_cast<float>(level->topMargin);
        const float x = level->cameraX + 472.0f;
        const float y = viewTop + 494.0f;
        player->drawArmAt(spriteSheet, x, y, truncToInt(-level->cameraX), truncToInt(-viewTop));
        player->actor->drawAt(x, y, sprites->viewX, sprites->viewY);
    }

    if (font != nullptr && player != nullptr) {
        struct Number {
            int32_t value;
            int x, y;
            float zoom;
        };
        const Number numbers[] = {
            {player->skillPoints, 412, 189, 1.0f}, {player->coins, 622, 189, 1.0f},
            {player->jumpLevel, 332, 412, 0.5f},   {kUpgradeLimit, 362, 412, 0.5f},
            {player->strength, 332, 441, 0.5f},    {kUpgradeLimit, 362, 441, 0.5f},
            {player->armour, 332, 474, 0.5f},      {kUpgradeLimit, 362, 474, 0.5f},
        };
        for (const Number& n : numbers) {
            if (n.value >= 0) font->drawNumber(n.value, n.x, n.zoom, n.y);
        }
    }

    if (player != nullptr) {
        for (int32_t item = 0; item < ShopItem::Count; ++item) {
            const Offer& offer = kOffers[item];
            if (isBought(*player, item)) {
                drawPiece(spriteSheet, kBoughtBadge, offer.badgeX, offer.badgeY);
            } else if (!canAfford(*player, item)) {
                drawPiece(spriteSheet, kTooDearBadge, offer.badgeX, offer.badgeY);
            }
        }
    }

    if (spriteSheet != nullptr) {
        spriteSheet->DrawRegionTransformed(kOrnament.x1, kOrnament.y1, kOrnament.x2, kOrnament.y2, 493, 673,
                                           shopSwingAngle, 1.0f, 0.5f, false, false, 0.0f, 0.0f);
    }
    drawPiece(spriteSheet, kPointer, truncToInt(pointerX), truncToInt(pointerY), shopPointerPulse, 0.6f);
}
