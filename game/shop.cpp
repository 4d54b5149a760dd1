// The shop: its screen, its items, the purchase question and the preview.
#include "game/game.h"
#include "game/input.h"
#include "platform/graphic.h"

void Game::enterShop() {
    delete background;
    background = MakePicture();
    background->LoadImageFile(makePath("shop.png"), true, true);
    pointerX = 0;
    pointerY = 0;
    selection = 0;
    dialogKind = DialogKind::None;
    state = ScreenState::Shop;
}

void Game::leaveShop() {
    delete background;
    background = loadPicture("w1bg.png");
    getReadyTimer = 400;
    state = ScreenState::GetReady;
}

// Stand-in: will move through the items and buy them; for now Space
// released leaves the shop.
void Game::updateShop() {
    if (dialogKind == DialogKind::None && keyReleased(spaceLatch, (inputBits & InputBit::Space) != 0)) leaveShop();
}

// Stand-in: will draw the items, prices, upgrades and the preview.
void Game::drawShop() {}
