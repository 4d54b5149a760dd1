// Drawing the tile and parallax layers, and the camera step.
#include "platform/graphic.h"
#include "world/font.h"
#include "world/level.h"
#include "world/numeric.h"

namespace {

constexpr int kScreenRows = 18;
constexpr int kScreenColumns = 23;
constexpr int kParallaxWidth = 1024;

struct ParallaxLayer {
    int picture;
    int top;
    int bottom;
};

// Layer 0 reads from 40 rows above its picture, so its picture lands 40 px
// lower on the screen than the others.
constexpr ParallaxLayer kParallaxLayers[3] = {
    {LevelPicture::Parallax1, -40, 768},
    {LevelPicture::Parallax2, 0, 768},
    {LevelPicture::TopStrip, 0, 100},
};

}  // namespace

void Level::drawParallax(int32_t layer) {
    // Rejects any other index before it reaches the three-entry tables.
    if (layer < 0 || layer > 2) return;
    const ParallaxLayer& info = kParallaxLayers[layer];
    // At parallaxX 1500 o is 476: columns 476 to 1024 are drawn at x 0, and columns 0 to 476
    // follow at x 548.
    int32_t o = truncToInt(parallaxX[layer]) % kParallaxWidth;
    KGraphic* picture = pictures[info.picture];
    if (picture == nullptr) return;
    // The picture's columns o..1024 at the left of the screen, then 0..o
    // after them, so the 1024-px picture wraps around.
    picture->DrawRegion(static_cast<float>(o), static_cast<float>(info.top), kParallaxWidth,
                        static_cast<float>(info.bottom), 0, 0, false, false);
    picture->DrawRegion(0, static_cast<float>(info.top), static_cast<float>(o),
                        static_cast<float>(info.bottom), kParallaxWidth - o, 0, false, false);
}

// A tweak recorded for the tile id itself wins over one recorded for its kind. Without either the
// tile is opaque.
float Level::tileAlpha(TileId tile, int32_t property) const {
    if (const RenderTweak* tweak = findRenderTweak(-1, tile)) return tweak->alpha;
    if (property == -1) return 1.0f;
    for (const TileKind& kind : tileKinds) {
        // The first kind with this property decides, even when it has no tweak; later kinds with
        // the same property are not consulted.
        if (kind.property == property) {
            const RenderTweak* tweak = findRenderTweak(kind.kind, -1);
            return tweak != nullptr ? tweak->alpha : 1.0f;
        }
    }
    return 1.0f;
}

// The parallax codes return early. BackAndOpaqueTiles draws its two backdrops first and then goes
// on to the tiles, so the tiles cover them; the remaining codes go straight to the tiles.
void Level::drawLayer(int32_t code) {
    switch (code) {
    case LayerCode::BackParallax:
        drawParallax(1);
        drawParallax(2);
        return;
    case LayerCode::FrontParallax:
    case LayerCode::FrontLayer:
        drawParallax(0);
        return;
    case LayerCode::BackAndOpaqueTiles:
        drawParallax(1);
        drawParallax(2);
        break;
    default:
        break;
    }

    // The camera position is split into a first cell and a remainder in pixels. With 48-px tiles,
    // cameraX 100 gives column 2 and shift 4, so the first column is drawn at x -4.
    const int32_t startCol = truncToInt(cameraX / kTileSize);
    const int32_t startRow = truncToInt(cameraY / kTileSize);
    const int32_t shiftX = truncToInt(cameraX) % kTileSize;
    const int32_t shiftY = truncToInt(cameraY) % kTileSize;

    for (int32_t r = 0; r < kScreenRows; ++r) {
        const int32_t row = startRow + r;
        // Cells off the map are skipped, so what was drawn before stays visible there.
        if (row < 0 || row >= height) continue;
        for (int32_t c = 0; c < kScreenColumns; ++c) {
            const int32_t col = startCol + c;
            if (col < 0 || col >= width) continue;
            const int32_t x = kTileSize * c - shiftX;
            const int32_t y = kTileSize * r - shiftY;
            const int32_t cell = row * width + col;

            // A cell index past the end of cells counts as tile 0.
            TileId tile = cell < static_cast<int32_t>(cells.size()) ? cells[cell] : 0;
            if (tile < 0 || tile >= kTileIdCount) continue;
            // A jar that holds something looks like the plain jar.
            for (int slot : {SpecialTile::JarFruit1, SpecialTile::JarFruit2, SpecialTile::JarBomb,
                             SpecialTile::JarEnigma, SpecialTile::JarLife, SpecialTile::JarOrange}) {
                // Only the local copy changes; the cell keeps its own id, so the jar's content is
                // not lost by drawing it.
                if (tile == specialTiles[slot]) {
                    tile = specialTiles[SpecialTile::JarStd];
                    break;
                }
            }
            // The id just taken from specialTiles has not been checked yet, so the range test is
            // repeated before the property lookup.
            if (tile < 0 || tile >= kTileIdCount) continue;
            const int32_t property = propertyOf(tile);
            const float alpha = tileAlpha(tile, property);

            // A tile at alpha 0.5 is skipped in the opaque pass and drawn in the FrontTiles pass;
            // one at exactly 1.0 goes the other way.
            if (code == LayerCode::BackAndOpaqueTiles && !(alpha >= 1.0f)) continue;
            if (code == LayerCode::FrontTiles && alpha == 1.0f) continue;

            // Ids 0 to 129 index the first tileset; from 130 on they restart at 0 in the second,
            // so tile 135 is index 5 there.
            if (tile < 130) {
                drawTile(tileset1(), tile, cell, alpha, x, y);
            } else {
                drawTile(tileset2(), tile - 130, cell, alpha, x, y);
            }

            if (debugOverlay) {
                if (font != nullptr) {
                    if (tile != 0) font->drawText(x, y, "%d", tile);
                    if (property != 0) font->drawText(x, y + 13, "%d", property);
                }
                // Cell -1 keeps the cell's offset from moving the property picture.
                if (propertyPicture() != nullptr) drawTile(propertyPicture(), property, -1, 1.0f, x, y);
            }
        }
    }
}

void Level::drawTile(KGraphic* picture, int32_t index, int32_t cell, float alpha, int32_t x, int32_t y) {
    if (picture == nullptr || alpha == 0.0f) return;
    // The sheet is numbered down its columns, ten tiles each: index 23 is column 2, row 3.
    const float sx = static_cast<float>(kTileSize * (index / 10));
    const float sy = static_cast<float>(kTileSize * (index % 10));
    if (cell != -1 && cell >= 0 && cell < static_cast<int32_t>(cellOffsets.size())) {
        const CellOffset& offset = cellOffsets[cell];
        // The sum is truncated, not the offset alone: dx 2.7 at x 10 draws at 12.
        if (offset.dx != 0.0f) x = truncToInt(offset.dx + x);
        if (offset.dy != 0.0f) y = truncToInt(offset.dy + y);
    }
    picture->DrawRegionTransformed(sx, sy, sx + kTileSize, sy + kTileSize, x, y + topMargin, 0.0f, 1.0f,
                                   alpha, false, false, 0.0f, 0.0f);
}

void Level::updateCamera(float dt, bool noClamp) {
    // The position moves with the velocity from before the decay below, which is a fixed 4 % per
    // call whatever dt is.
    cameraX += dt * cameraVx;
    cameraY += dt * cameraVy;
    cameraVx *= 0.96f;
    cameraVy *= 0.96f;

    if (!noClamp) {
        // The furthest position at which a 1024 by 768 view still ends at the map's edge; negative
        // when the map is smaller than the view.
        const int32_t maxX = width * kTileSize - 1024;
        const int32_t maxY = height * kTileSize - 768;
        if (cameraX < 0) {
            cameraX = 0;
            // Only velocity pointing out of the map is cancelled, so the camera can move back at
            // once.
            if (cameraVx < 0) cameraVx = 0;
        } else if (cameraX > maxX) {
            cameraX = static_cast<float>(maxX);
            // A map narrower than the view stays at 0: at 960 px wide maxX is -64, and the camera
            // would otherwise be set there.
            if (maxX < 0) cameraX = 0;
            if (cameraVx > 0) cameraVx = 0;
        }
        if (cameraY < 0) {
            cameraY = 0;
            if (cameraVy < 0) cameraVy = 0;
        } else if (cameraY > maxY) {
            cameraY = static_cast<float>(maxY);
            if (maxY < 0) cameraY = 0;
            if (cameraVy > 0) cameraVy = 0;
        }
    }

    // Computed after the clamp, so the layers stop when the camera does. At cameraX 1000 the
    // offsets are 1500, 200 and 100: layer 0 outruns the tiles, the other two lag behind.
    parallaxX[0] = static_cast<float>(static_cast<double>(cameraX) * 1.5);
    parallaxX[1] = static_cast<float>(static_cast<double>(cameraX) / 5.0);
    parallaxX[2] = static_cast<float>(static_cast<double>(cameraX) / 10.0);
}
