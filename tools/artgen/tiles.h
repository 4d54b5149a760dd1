// The tile pictures, one 48 x 48 cell per tile id, split by kind of piece.
#pragma once

#include "common/tile_palette.h"
#include "image.h"
#include "shapes.h"

// Each returns the cell of a tile id, or passes ids it does not draw on to
// the next: terrain, then platforms, then objects; unknown ids are empty.
Image drawTerrainTile(int id);
Image drawPlatformTile(int id);
Image drawObjectTile(int id);
Image drawSceneryTile(int id);
// The brick texture, shared by the stone tiles and the back walls.
Color stoneAt(float x, float y, int variant);
