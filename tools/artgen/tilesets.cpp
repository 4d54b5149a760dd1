// "w1tileset1.png" and "w1tileset2.png": 130 cells each, in columns of ten.
#include "pictures.h"
#include "tiles.h"

namespace {

Image tileset(int firstId) {
    Image img(624, 480);
    for (int index = 0; index < 130; ++index) {
        int id = firstId + index;
        if (id == TilePalette::kEmpty) continue;  // fully transparent
        Image cell = drawTerrainTile(id);
        // Ids run down a column before moving right: id 182 is index 52 of the second sheet, so
        // its cell starts at x 240, y 96. Thirteen such columns fill the 624 px width.
        int x = 48 * (index / 10), y = 48 * (index % 10);
        for (int yy = 0; yy < 48; ++yy)
            for (int xx = 0; xx < 48; ++xx) img.at(x + xx, y + yy) = cell.at(xx, yy);
    }
    return img;
}

}  // namespace

Image drawTileset1() { return tileset(0); }
Image drawTileset2() { return tileset(130); }
