// The tile bumps: a struck jar's tile jumps 30 px up and settles back along
// a quarter sine within 250 game ms, drawn through the level's per-cell
// offsets, with a short-lived effect sprite over it.
#include <cmath>

#include "game/game.h"
#include "world/level.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

constexpr float kBumpTime = 250.0f;
constexpr float kBumpHeight = 30.0f;
// This value, not pi / 2.
constexpr float kQuarterTurn = 1.57079f;
constexpr float kEffectLife = 300.0f;
constexpr int kEffectDx = 4;
constexpr int kEffectDy = 20;

// The level's draw offset of the cell, when it has one.
void setCellOffset(Level* level, int cell, float dx, float dy) {
    if (level == nullptr || cell < 0 || static_cast<size_t>(cell) >= level->cellOffsets.size()) return;
    level->cellOffsets[cell] = CellOffset{dx, dy};
}

}  // namespace

void Game::startTileBump(int cell, int x, int y) {
    for (const TileBump& bump : bumps) {
        if (bump.timer != 0.0f && bump.cell == cell) return;  // still bumping
    }
    for (TileBump& bump : bumps) {
        if (bump.timer != 0.0f) continue;
        bump.timer = kBumpTime;
        bump.cell = cell;
        bump.dx = 0.0f;
        bump.dy = 0.0f;
        if (sprites != nullptr) {
            Actor* effect = sprites->createActor(SpriteKind::BumpEffect, bumpEffectDef, x + kEffectDx, y + kEffectDy,
                                                 0.0f, 0.0f);
            effect->lifeTimer = kEffectLife;
        }
        return;
    }
}

void Game::updateTileBumps() {
    for (TileBump& bump : bumps) {
        if (!(bump.timer > 0.0f)) continue;
        bump.timer -= frameTime;
        if (bump.timer <= 0.0f) {
            bump.timer = 0.0f;
            bump.dx = 0.0f;
            bump.dy = 0.0f;
            setCellOffset(level, bump.cell, 0.0f, 0.0f);
            return;  // the later bumps go on in the next frame
        }
        bump.dy = kBumpHeight * std::sin(kQuarterTurn * (kBumpTime - bump.timer) / kBumpTime - kQuarterTurn);
        setCellOffset(level, bump.cell, bump.dx, bump.dy);
    }
}
