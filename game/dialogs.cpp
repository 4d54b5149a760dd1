// The modal dialog: a question with two buttons or a notice with one,
// zooming in over a dark veil, with the pulsing pointer.
#include "game/game.h"
#include "game/sheet_pieces.h"
#include "platform/graphic.h"
#include "world/font.h"
#include "world/numeric.h"

namespace {

constexpr SheetPiece kBox = pieceOf(sheet::kDialogBox);
constexpr SheetPiece kLeftButton = pieceOf(sheet::kButtonNo);
constexpr SheetPiece kRightButton = pieceOf(sheet::kButtonYes);
constexpr SheetPiece kNoticeButton = pieceOf(sheet::kButtonOk);
constexpr SheetPiece kPointer = pieceOf(sheet::kPointer);

// The phases run in the order growing, shrinking, steady. At 0.006 per game millisecond the zoom
// needs about 217 ms to reach 1.3 and another 50 ms to fall back to 1.0.
constexpr int32_t kGrowing = 0;
constexpr int32_t kShrinking = 1;
constexpr int32_t kSteady = 2;

// The single-precision values of 0.006 and 0.005, multiplied in double.
constexpr double kZoomRate = 0.006000000052154064;
constexpr double kPulseRate = 0.004999999888241291;

// The pointer's zoom, kept for the whole run: from program start it first
// grows from nothing, then pulses between 1.0 and 2.0.
float pointerPulse = 0.0f;
bool pointerPulseRising = false;

}  // namespace

void Game::openDialog(const char* text, DialogKind kind) {
    // Has to come before the reset below, which would otherwise lose the menu's selection.
    savedSelection = selection;
    selection = 0;
    dialogZoom = 0;
    dialogPhase = kGrowing;
    // Only the pointer is kept, so the text must outlive the dialog. A null text means that no
    // dialog is open, and both functions below then return at once.
    dialogText = text;
    dialogKind = kind;
}

void Game::animateDialog() {
    if (dialogText == nullptr) return;

    if (dialogPhase == kGrowing) {
        dialogZoom = static_cast<float>(dialogZoom + frameTime * kZoomRate);
        if (dialogZoom > 1.3f) {
            dialogZoom = 1.3f;
            dialogPhase = kShrinking;
        }
    } else if (dialogPhase == kShrinking) {
        dialogZoom = static_cast<float>(dialogZoom - frameTime * kZoomRate);
        if (dialogZoom < 1.0f) {
            dialogZoom = 1.0f;
            dialogPhase = kSteady;
        }
    }
    // The pulse starts at 0 and falling, so the first step takes it just below 0 and the test
    // below turns it upwards. From then on each sweep between 1.0 and 2.0 lasts about 200 game ms,
    // overshooting by at most one step.
    pointerPulse = static_cast<float>(pointerPulse + (pointerPulseRising ? 1 : -1) * frameTime * kPulseRate);
    if (pointerPulse < 1.0f && !pointerPulseRising) {
        pointerPulseRising = true;
    } else if (pointerPulse > 2.0f && pointerPulseRising) {
        pointerPulseRising = false;
    }
}

void Game::drawDialog() const {
    if (dialogText == nullptr) return;
    // The zoom overshoots to 1.3, but opacity stops at 1, which keeps the veil at 0.75 or less.
    const float alpha = dialogZoom < 1.0f ? dialogZoom : 1.0f;

    if (spriteSheet != nullptr) spriteSheet->FillBox(0, 0, 1024, 768, 0, 0, 0, 0.75f * alpha);
    drawPiece(spriteSheet, kBox, 378, 310, dialogZoom, alpha);

    // The text and buttons wait for the zoom to settle at 1.0, so they never appear at a passing
    // size.
    if (dialogPhase == kSteady) {
        if (font != nullptr) font->drawTextCentered(360, 1.0f, "%s", dialogText);
        if (dialogKind == DialogKind::Question) {
            drawPiece(spriteSheet, kLeftButton, 395, 415, dialogZoom, alpha);
            drawPiece(spriteSheet, kRightButton, 518, 415, dialogZoom, alpha);
        } else if (dialogKind == DialogKind::Notice) {
            drawPiece(spriteSheet, kNoticeButton, 458, 415, dialogZoom, alpha);
        }
    }

    // Drawn last to lie on top, and outside the steady test so that it shows during the zoom too.
    drawPiece(spriteSheet, kPointer, truncToInt(pointerX), truncToInt(pointerY), pointerPulse, 0.6f);
}
