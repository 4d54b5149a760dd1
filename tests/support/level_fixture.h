// Small levels for the world tests, drawn as text: one string per map row,
// one character per cell. The characters stand for tile ids of the game's
// own property table, so the fixture maps collide as the levels do:
//
//   .  empty (0)              #  solid (40)            S  solid, sunken (150)
//   -  one-way floor (133)    =  soft floor (132)      _  ledge (224)
//   /  slope up right (214)   \  slope up left (244)   ~  water (130)
//   ^  spikes (201)           r  horizontal rope (216) |  vertical rope (253)
//   a  probe ground A (195)   b  probe ground B (205)  i  invisible solid (2)
//   c  coin spawn (10)        p  player start (1)      k  key spawn (60)
//
// The invisible solid is the hidden jar: the fixture adds its render tweak
// (tile 2 at alpha 0.0).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "world/level.h"

namespace fixture {

// The tile id a legend character stands for; -1 for an unknown character.
TileId tileFor(char symbol);

// A level with the game's property table, the empty tile slot set to 0, the
// hidden jar's render tweak and the map parsed from the rows (all rows as
// wide as the first).
std::unique_ptr<Level> buildLevel(const std::vector<std::string>& rows);

// The map text of the rows, as the level parser reads it.
std::string mapText(const std::vector<std::string>& rows);
// The map text of rows of tile ids (all rows as wide as the first).
std::string mapTextOfIds(const std::vector<std::vector<TileId>>& rows);

}  // namespace fixture
