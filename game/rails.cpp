// The rail weapon's beams: their flight, their hits and their drawing.
#include <cstdio>

#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "platform/graphic.h"
#include "world/actor.h"
#include "world/geometry.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

constexpr float kRailLife = 1000.0f;   // game ms
constexpr float kRailAlpha = 0.6f;     // the beam's opacity until it fades
constexpr float kRailWidth = 8.0f;
constexpr int32_t kRedRailItem = 9;    // ShopItem of the faster red rail

// The beam's colour and opacity for the time it has left: red with the red
// rail bought, else green; 0.6 for the first 400 ms, then fading out.
void colourRail(RailSlot& rail, const Player* player) {
    const bool red = player != nullptr && player->owned[kRedRailItem - 3] != 0;
    rail.red = red ? 1.0f : 0.0f;
    rail.green = red ? 0.0f : 1.0f;
    rail.blue = 0.0f;
    const float alpha = 1.0f - (kRailLife - rail.timer) / kRailLife;
    rail.alpha = alpha > kRailAlpha ? kRailAlpha : alpha;
}

}  // namespace

void Game::addRail(int x1, int y1, int x2, int y2, float vx, float vy) {
    std::printf("addRail\n");
    for (RailSlot& rail : rails) {
        if (rail.timer != 0.0f) continue;
        rail.release();  // a free slot holds no points, but never leak any
        rail.timer = kRailLife;
        rail.start = new Vec2(static_cast<float>(x1), static_cast<float>(y1));
        rail.end = new Vec2(static_cast<float>(x2), static_cast<float>(y2));
        rail.velocity = new Vec2(vx, vy);
        colourRail(rail, player);
        return;
    }
}

void Game::updateRails() {
    if (level == nullptr) return;
    for (RailSlot& rail : rails) {
        if (rail.timer > 0.0f) {
            rail.timer -= frameTime;
            if (rail.timer <= 0.0f) rail.timer = 0.0f;
        }
        if (rail.timer == 0.0f || rail.start == nullptr || rail.end == nullptr || rail.velocity == nullptr) {
            rail.release();
            continue;
        }

        rail.start->x += rail.velocity->x * frameTime;
        rail.start->y += rail.velocity->y * frameTime;
        rail.end->x += rail.velocity->x * frameTime;
        rail.end->y += rail.velocity->y * frameTime;

        // Every monster whose box an edge of the beam crosses takes a hit in
        // every frame of the crossing.
        if (sprites != nullptr) {
            const float damage = static_cast<float>(player != nullptr ? player->strength : 0) + 1.0f;
            for (Actor* m = sprites->firstActor; m != nullptr; m = m->next) {
                if (!SpriteKind::isMonster(m->kind)) continue;
                if (!segmentHitsRect(rail.start->x, rail.start->y, rail.end->x, rail.end->y,
                                     m->position->x + static_cast<float>(m->boxOffsetX()),
                                     m->position->y + static_cast<float>(m->boxOffsetY()), m->boxWidth(),
                                     m->boxHeight())) {
                    continue;
                }
                if (monsters != nullptr && monsters->damageMonster(m, damage)) {
                    dropLoot(truncToInt(m->position->x), truncToInt(m->position->y));
                    if (player != nullptr) player->gainXp();
                }
            }
        }

        if (spriteSheet != nullptr) spriteSheet->SetSegmentWidth(kRailWidth);
        colourRail(rail, player);
    }
}

void Game::drawRails() const {
    if (level == nullptr || spriteSheet == nullptr) return;
    const float viewX = level->cameraX;
    const float viewY = level->cameraY - static_cast<float>(level->topMargin);
    for (const RailSlot& rail : rails) {
        if (!(rail.timer > 0.0f) || rail.start == nullptr || rail.end == nullptr) continue;
        spriteSheet->DrawSegment(truncToInt(rail.start->x - viewX), truncToInt(rail.start->y - viewY),
                                 truncToInt(rail.end->x - viewX), truncToInt(rail.end->y - viewY), rail.red,
                                 rail.green, rail.blue, rail.alpha, rail.alpha);
    }
}
