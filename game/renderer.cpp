// The frame renderer: the view reset and the background, then the current
// screen (title, level map, help and credits, shop, or the level with its
// layers, actors, HUD, overlays and banners), then the fade and the present.
// Nothing here changes the game: what moves on the screens by itself is
// advanced by the update (screen_animations.cpp).
#include "game/game.h"
#include "game/menu_pulse.h"
#include "game/player.h"
#include "game/sheet_pieces.h"
#include "platform/graphic.h"
#include "platform/window.h"
#include "world/font.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"

namespace {

constexpr SheetPiece kTitleItems[3] = {pieceOf(sheet::kMenuPlay), pieceOf(sheet::kMenuHelp),
                                       pieceOf(sheet::kMenuQuit)};
constexpr int kTitleItemX = 457;
constexpr int kTitleItemY[3] = {421, 459, 497};

constexpr SheetPiece kCoinIcon = pieceOf(sheet::kCoinIcon);
constexpr SheetPiece kXpIcon = pieceOf(sheet::kXpIcon);
constexpr SheetPiece kPointer = pieceOf(sheet::kPointer);
constexpr SheetPiece kLevelNode = pieceOf(sheet::kLevelNode);
constexpr SheetPiece kLevelFinishedBanner = pieceOf(sheet::kLevelFinished);
constexpr SheetPiece kDoorHint = pieceOf(sheet::kDoorHint);
constexpr SheetPiece kPauseBanner = pieceOf(sheet::kPause);
constexpr SheetPiece kGameOverBanner = pieceOf(sheet::kGameOver);

// The map picture's corner: a 640 x 480 area centred on the screen.
constexpr int kMapX = 192;
constexpr int kMapY = 144;

struct MapOffset {
    int x, y;
};
// Each level's node, from the map picture's corner.
constexpr MapOffset kNodeOffsets[10] = {
    {73, 35},   {65, 85},   {117, 127}, {290, 80},  {410, 190},
    {200, 230}, {189, 269}, {80, 420},  {360, 280}, {510, 370},
};

void drawWhole(KGraphic* picture, int x, int y) {
    if (picture != nullptr) picture->DrawRegion(0, 0, 1024, 768, x, y, false, false);
}

void drawTitleScreen(const Game& g) {
    if (g.level != nullptr) {
        g.level->drawLayer(LayerCode::BackParallax);
        g.level->drawParallax(0);
    }
    drawWhole(g.screenPicture, 0, 0);
    if (g.spriteSheet == nullptr) return;
    for (int item = 0; item < 3; ++item) {
        const float zoom = item == g.titleItem ? titlePulse.zoom : 1.0f;
        drawPiece(g.spriteSheet, kTitleItems[item], kTitleItemX, kTitleItemY[item], zoom);
    }
}

void drawLevelMap(const Game& g) {
    drawWhole(g.screenPicture, kMapX, kMapY);

    if (g.spriteSheet != nullptr) {
        drawPiece(g.spriteSheet, kCoinIcon, 232, 662);
        drawPiece(g.spriteSheet, kXpIcon, 222, 702);
        if (g.font != nullptr && g.player != nullptr) {
            if (g.player->coins >= 0) g.font->drawNumber(g.player->coins, 272, 1.0f, 666);
            if (g.player->xpLevel >= 0) g.font->drawNumber(g.player->xpLevel, 272, 1.0f, 702);
        }
    }

    if (g.spriteSheet == nullptr) return;

    // The path under the nodes: nine segments in level order, each between
    // two nodes' path points (30 px right of and 15 px below their corners).
    for (int i = 1; i < 10; ++i) {
        g.spriteSheet->SetSegmentWidth(8.0f);
        g.spriteSheet->DrawSegment(kMapX + 30 + kNodeOffsets[i - 1].x, kMapY + 15 + kNodeOffsets[i - 1].y,
                                   kMapX + 30 + kNodeOffsets[i].x, kMapY + 15 + kNodeOffsets[i].y, 0.85f,
                                   0.6f, 0.1f, 1.0f, 1.0f);
    }
    for (int i = 0; i < 10; ++i) {
        const int x = kMapX + kNodeOffsets[i].x;
        const int y = kMapY + kNodeOffsets[i].y;
        if (i == g.mapCursor) {
            drawPiece(g.spriteSheet, kLevelNode, x, y, mapPulse.zoom);
            drawPiece(g.spriteSheet, kPointer, x + 21, y + 10);
        } else {
            drawPiece(g.spriteSheet, kLevelNode, x, y);
        }
    }
}

void drawLevelScreen(const Game& g) {
    if (g.level != nullptr) {
        g.level->drawLayer(g.inWarpRoom ? LayerCode::AllTiles : LayerCode::BackAndOpaqueTiles);
    }
    if (g.sprites != nullptr) g.sprites->draw();
    g.drawHealthBars();

    if (g.player != nullptr && g.level != nullptr) {
        if (g.state == ScreenState::LevelFinished) {
            // The player's actor is hidden from the pause's second frame.
            drawPiece(g.spriteSheet, kLevelFinishedBanner, 404, 363);
        } else {
            const int viewX = truncToInt(-g.level->cameraX);
            const int viewY = truncToInt(-(g.level->cameraY - static_cast<float>(g.level->topMargin)));
            g.player->drawArm(g.spriteSheet, viewX, viewY);
            g.drawHealthBar(g.player->actor);
        }
    }

    if (g.level != nullptr) {
        g.level->drawLayer(LayerCode::FrontTiles);
        g.level->drawParallax(0);
    }
    g.drawRails();
    g.drawHud();
    g.drawMessage();
    if (g.dialogKind == DialogKind::Question || g.dialogKind == DialogKind::Notice) g.drawDialog();

    if (g.doorHintTimer > 0 && g.spriteSheet != nullptr) {
        const float alpha = g.doorHintTimer > 1000 ? 1.0f : g.doorHintTimer / 1000.0f;
        drawPiece(g.spriteSheet, kDoorHint, 441, 708, 1.0f, alpha);
    }
    if (g.state == ScreenState::Paused && g.dialogKind == DialogKind::None) {
        drawPiece(g.spriteSheet, kPauseBanner, 454, 365);
    } else if (g.state == ScreenState::GameOver) {
        drawPiece(g.spriteSheet, kGameOverBanner, 404, 365);
    }
}

}  // namespace

void Game::render() const {
    if (window != nullptr) window->SetViewTransform(0.0f, 0.0f, 0.0f, 1.0f, true);
    if (background != nullptr) background->DrawRegion(0, 0, 1024, 768, 0, 0, false, false);

    switch (state) {
    case ScreenState::Title:
        drawTitleScreen(*this);
        break;
    case ScreenState::LevelMap:
        drawLevelMap(*this);
        break;
    case ScreenState::Help:
    case ScreenState::Credits:
        drawWhole(screenPicture, 0, 0);
        break;
    case ScreenState::Shop:
        drawShop();
        if (dialogKind == DialogKind::Question || dialogKind == DialogKind::Notice) drawDialog();
        break;
    default:
        drawLevelScreen(*this);
        break;
    }

    drawFade();
    if (window != nullptr) window->PresentFrame(true, true);
}
