// The placement rules every built-in map keeps: exact text and size, the
// player starts, exits, doors and switches on a floor with scenery where
// their opening writes, warp doors matched with their exits, keys with key
// doors, no shop where the shop cannot return, safe closed warp rooms, and
// spawn cells only where the build may empty them, none of them (nor a
// jar) in a pool.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "map_fixtures.h"

namespace {

using MapModel::BuiltMap;
using MapModel::CellClass;

class MapRules : public ::testing::TestWithParam<BuiltMap> {
protected:
    void SetUp() override {
        map = GetParam();
        level = MapModel::parseBuiltMap(map);
        world = &MapModel::worldOf(map, true);
    }

    // Every failure names the map, the cell and the rule.
    void fail(int column, int row, const std::string& rule) {
        ADD_FAILURE() << map.name << " cell (" << column << ", " << row << "): " << rule;
    }
    template <typename Visit>
    void forEachCell(Visit visit) {
        for (int row = 0; row < world->height; ++row)
            for (int column = 0; column < world->width; ++column) visit(column, row, world->tileAt(column, row),
                                                                       world->propertyAt(column, row));
    }
    // A floor a door can stand on: a high (Solid) surface, since every door
    // picture is drawn to stand on the cell's top edge and would hover over
    // a sunken floor; never a jar, which may break.
    bool highFloor(int column, int row) {
        return world->inside(column, row) && world->at(column, row) == CellClass::Block &&
               !MapModel::isJarTile(world->tileAt(column, row));
    }

    BuiltMap map;
    std::unique_ptr<Level> level;
    const MapModel::MapWorld* world = nullptr;
};

TEST_P(MapRules, TextLengthThemeAndSize) {
    size_t length = std::strlen(map.text);
    EXPECT_EQ(length, 9u + 3u * map.width * map.height) << map.name;
    EXPECT_EQ(std::string(map.text, 3), "000") << map.name << ": theme 0";
    EXPECT_EQ(level->theme, 0) << map.name;
    EXPECT_EQ(level->width, map.width) << map.name;
    EXPECT_EQ(level->height, map.height) << map.name;
    EXPECT_EQ(level->valueCount, 3 + map.width * map.height) << map.name;
}

TEST_P(MapRules, EveryValueAtMost259) {
    size_t length = std::strlen(map.text);
    for (size_t start = 9; start + 3 <= length; start += 3) {
        std::string group(map.text + start, 3);
        bool capitalHex = group.find_first_not_of("0123456789ABCDEF") == std::string::npos;
        int value = capitalHex ? std::stoi(group, nullptr, 16) : -1;
        int cell = static_cast<int>(start - 9) / 3;
        if (!capitalHex || value > 259)
            fail(cell % map.width, cell / map.width, "holds \"" + group + "\", not a tile id 0..259 in capital hex");
    }
}

TEST_P(MapRules, PlayerStarts) {
    std::vector<std::pair<int, int>> starts;  // (property, cell)
    forEachCell([&](int c, int r, int, int property) {
        if (property == 60 || property == 81) starts.push_back({property, r * map.width + c});
    });
    std::string kinds;
    for (const auto& s : starts) kinds += s.first == 60 ? "R" : "L";
    if (map.isLevel && map.index == 5) {
        EXPECT_EQ(kinds, "L") << map.name << ": a single start facing left (tile 12)";
    } else if (map.isLevel && map.index == 8) {
        EXPECT_EQ(kinds, "RLL") << map.name << ": a start facing right first in reading order, then two tile-12 figures";
    } else {
        EXPECT_EQ(starts.size(), 1u) << map.name << ": exactly one player start";
    }
}

TEST_P(MapRules, ExitForms) {
    int exits = 0;
    forEachCell([&](int c, int r, int, int p) {
        if (p == TileProperty::LevelExit || p == TileProperty::KeyDoor4 || p == TileProperty::KeyDoor5 ||
            p == TileProperty::KeyDoor6) {
            ++exits;
            if (!map.isLevel) fail(c, r, "a level exit or exit key door in a warp room");
        }
    });
    if (map.isLevel) {
        EXPECT_GE(exits, 1) << map.name << ": no level exit";
    }
}

TEST_P(MapRules, DoorsStandOnAFloorWithSceneryWhereTheyOpen) {
    forEachCell([&](int c, int r, int, int p) {
        if (!MapModel::isDoorProperty(p)) return;
        if (c < 1 || r < 1) fail(c, r, "a door, exit, shop or switch needs a column and a row before it");
        if (!highFloor(c, r + 1))
            fail(c, r, "a door, gate, exit, shop or switch stands on a Solid floor (not sunken, a bridge or a jar): "
                       "cell (" + std::to_string(c) + ", " + std::to_string(r + 1) + ") holds tile " +
                       std::to_string(world->tileAt(c, r + 1)));
        if (world->at(c, r - 1) == CellClass::Block || world->at(c, r - 1) == CellClass::Sunken)
            fail(c, r, "a door needs the cell above it clear to be reached");
        bool opens = p == TileProperty::TileSwitch || p == TileProperty::KeyDoor1 || p == TileProperty::KeyDoor2 ||
                     p == TileProperty::KeyDoor3 || p == TileProperty::KeyDoor4 || p == TileProperty::KeyDoor5 ||
                     p == TileProperty::KeyDoor6;
        if (!opens) return;
        const int around[3][2] = {{c - 1, r - 1}, {c, r - 1}, {c - 1, r}};
        for (const auto& cell : around) {
            int tile = world->tileAt(cell[0], cell[1]);
            if (world->propertyAt(cell[0], cell[1]) != 0 || MapModel::isWeaponTile(tile))
                fail(c, r, "the opening overwrites cell (" + std::to_string(cell[0]) + ", " + std::to_string(cell[1]) +
                               "), which holds tile " + std::to_string(tile) + " instead of scenery");
        }
    });
}

TEST_P(MapRules, DoorPicturesAreWhole) {
    // A 2 x 2 door shows its picture in the three cells up and left of the
    // door cell: the open arch over an open door or the exit, the closed gate
    // over a key door (the switch may be a bare floor plate).
    forEachCell([&](int c, int r, int tile, int) {
        bool open = tile == 246 || tile == 256 || tile == 247 || tile == 259;
        bool locked = tile == 147 || tile == 157 || tile == 167 || tile == 177 || tile == 187 || tile == 197;
        if (!open && !locked) return;
        const int want[3] = {open ? 248 : 237, open ? 258 : 238, open ? 249 : 239};
        const int around[3][2] = {{c - 1, r - 1}, {c, r - 1}, {c - 1, r}};
        for (int i = 0; i < 3; ++i)
            if (world->tileAt(around[i][0], around[i][1]) != want[i])
                fail(c, r, std::string(open ? "an open door" : "a key door") + " misses its picture in cell (" +
                               std::to_string(around[i][0]) + ", " + std::to_string(around[i][1]) + "): tile " +
                               std::to_string(world->tileAt(around[i][0], around[i][1])) + " instead of " +
                               std::to_string(want[i]));
    });
}

TEST_P(MapRules, WarpDoorsMatchTheirExits) {
    std::set<int> doors;
    int exitCount[4] = {0, 0, 0, 0};
    forEachCell([&](int c, int r, int tile, int p) {
        int room = 0;
        if (p == TileProperty::WarpDoor1 || p == TileProperty::KeyDoor1 || p == TileProperty::TileSwitch) room = 1;
        if (p == TileProperty::WarpDoor2 || p == TileProperty::KeyDoor2) room = 2;
        if (p == TileProperty::WarpDoor3 || p == TileProperty::KeyDoor3) room = 3;
        if (room > 0) doors.insert(room);
        if (map.isLevel && map.index == 8 && (tile == 6 || tile == 246 || tile == 147 || tile == 219 || tile == 7))
            fail(c, r, "level 8 has no way into warp room 1");
        int exit = p == TileProperty::WarpExit1 ? 1 : p == TileProperty::WarpExit2 ? 2 : p == TileProperty::WarpExit3 ? 3 : 0;
        if (exit == 0) return;
        ++exitCount[exit];
        if (!map.isLevel) fail(c, r, "a warp exit in a warp room");
        CellClass above = world->at(c, r - 1), here = world->at(c, r);
        bool floor = world->at(c, r + 1) != CellClass::Air && world->at(c, r + 1) != CellClass::Water &&
                     world->at(c, r + 1) != CellClass::Spikes;
        if (!floor || here != CellClass::Air || above == CellClass::Block)
            fail(c, r, "warp exit " + std::to_string(exit) + " is not a stand cell: a floor below, room above");
    });
    if (!map.isLevel) {
        EXPECT_TRUE(doors.count(1)) << map.name << ": no switch to lead back";
        return;
    }
    for (int room = 1; room <= 3; ++room) {
        if (doors.count(room) && exitCount[room] != 1)
            ADD_FAILURE() << map.name << ": doors lead to warp room " << room << ", so exactly one warp exit "
                          << room << " is needed, found " << exitCount[room];
        if (!doors.count(room) && exitCount[room] > 0)
            ADD_FAILURE() << map.name << ": warp exit " << room << " without a door to warp room " << room;
    }
}

TEST_P(MapRules, KeysMatchKeyDoors) {
    int keys = 0, keyDoors = 0;
    forEachCell([&](int c, int r, int, int p) {
        if (p == 64) ++keys;
        bool keyDoor = p == TileProperty::KeyDoor1 || p == TileProperty::KeyDoor2 || p == TileProperty::KeyDoor3 ||
                       p == TileProperty::KeyDoor4 || p == TileProperty::KeyDoor5 || p == TileProperty::KeyDoor6;
        if (keyDoor) {
            ++keyDoors;
            if (!map.isLevel) fail(c, r, "a key door in a warp room");
        }
    });
    if (map.isLevel) {
        EXPECT_EQ(keys, keyDoors) << map.name << ": keys and key doors";
    }
}

TEST_P(MapRules, NoShopWhereItCannotReturn) {
    if (map.isLevel && map.index != 4) return;
    forEachCell([&](int c, int r, int, int p) {
        if (p == TileProperty::ShopDoor) fail(c, r, "no shop door in level 4 or a warp room");
    });
}

TEST_P(MapRules, WarpRoomsAreClosedAndSafe) {
    if (map.isLevel) return;
    forEachCell([&](int c, int r, int tile, int p) {
        bool border = c == 0 || r == 0 || c == map.width - 1 || r == map.height - 1;
        if (border && world->at(c, r) != CellClass::Block) fail(c, r, "a warp room's border is solid all round");
        if (tile == 21) fail(c, r, "a gold jar in a warp room would set a checkpoint in the room");
        if (p == TileProperty::Spikes) fail(c, r, "spikes in a warp room");
        if (MapModel::isMonsterProperty(p)) fail(c, r, "a monster in a warp room");
    });
    EXPECT_EQ(level->propertyOf(246), TileProperty::WarpDoor1) << "the opened switch leaves warp door 1";
}

TEST_P(MapRules, SpawnCellsLeaveNoHoles) {
    forEachCell([&](int c, int r, int tile, int p) {
        if (!MapModel::isSpawnProperty(p) && !MapModel::isWeaponTile(tile)) return;
        CellClass left = world->at(c - 1, r), right = world->at(c + 1, r);
        if (left == CellClass::Block && right == CellClass::Block)
            fail(c, r, "a spawn or weapon tile between walls leaves a hole when the build empties it");
        bool floorLine = world->at(c - 1, r) != CellClass::Air && world->at(c + 1, r) != CellClass::Air &&
                         world->at(c, r - 1) == CellClass::Air && world->at(c, r + 1) == CellClass::Air &&
                         (left == CellClass::Block || left == CellClass::Sunken || left == CellClass::OneWay) &&
                         (right == CellClass::Block || right == CellClass::Sunken || right == CellClass::OneWay);
        if (floorLine) fail(c, r, "a spawn or weapon tile in a floor row leaves a hole when the build empties it");
    });
}

TEST_P(MapRules, NoHoleInAPool) {
    // The build empties every spawn and weapon cell, and a jar's pot shows
    // the background round it: none of them may stand in a pool or at its
    // surface, where the cell would lack the water's tint. Over the surface
    // (water below only) is the air a swimmer leaps into.
    forEachCell([&](int c, int r, int tile, int) {
        const char* side = MapModel::poolHoleSide(*world, c, r);
        if (side == nullptr) return;
        std::string what = MapModel::isJarTile(tile) ? "a jar" : "a spawn or weapon cell";
        fail(c, r, what + " with water " + side + " of it lies in a pool and leaves a hole in the water; put it "
                                                    "over the surface, on the bank or in an air pocket");
    });
}

// How high above its cell's top each actor a map spawns can show: its frame
// centred on the cell (a weapon pickup stands 20 px down in it) and, for
// the flyers and the rotating platform, the rise of their path.
struct ActorExtent {
    int tile;
    const char* what;
    float frameHeight;
    float rise;  // px its path climbs above where it spawns
};
constexpr ActorExtent kActorExtents[] = {
    {10, "a coin", 24, 0},           {20, "a big coin", 27, 0},        {60, "a key", 32, 0},
    {70, "an extra life", 20, 0},    {31, "a spring", 72, 0},          {90, "a sliding platform", 20, 0},
    {80, "a rotating platform", 20, 2 * 229},                          {22, "a caterpillar", 40, 0},
    {62, "a scorpion", 36, 0},       {63, "a scorpion", 36, 0},        {64, "a scorpion", 36, 0},
    {65, "a scorpion", 36, 0},       {52, "a big walker", 57, 0},      {53, "a big walker", 57, 0},
    {54, "a big walker", 57, 0},     {42, "a pig", 44, 0},             {43, "a pig", 44, 0},
    {32, "a swaying bee", 40, 0},    {33, "a bobbing bee", 40, 205},   {34, "a circling bee", 40, 200},
    {35, "a chasing bee", 40, 0},    {72, "a ghost", 92, 150},
};

TEST_P(MapRules, NothingToSeeOrTakeUnderTheHud) {
    // In a map of 16 rows or more the camera shows row 0 at the top of the
    // screen, where the panel and the foliage along the top hide about the
    // first 45 px: no jar, item, pickup or monster may show only there.
    constexpr float kHudBand = 45.0f;
    if (map.height < 16) return;
    forEachCell([&](int c, int r, int tile, int) {
        float top = 0.0f, rise = 0.0f;
        std::string what;
        if (MapModel::isJarTile(tile)) {
            top = 48.0f * r;
            what = "a jar";
        } else if (MapModel::isWeaponTile(tile)) {
            top = 48.0f * r + 20.0f;
            what = "a weapon pickup";
        } else {
            for (const ActorExtent& e : kActorExtents) {
                if (e.tile != tile) continue;
                top = 48.0f * r + 24.0f - e.frameHeight / 2.0f;
                rise = e.rise;
                what = e.what;
            }
            if (what.empty()) return;
        }
        if (top - rise < kHudBand)
            fail(c, r, what + " shows " + std::to_string(static_cast<int>(kHudBand - (top - rise))) +
                           " px under the panel at the top of the screen");
    });
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapRules, ::testing::ValuesIn(MapModel::builtInMaps()), MapModel::mapName);

// The pool rule on small maps: where a coin, a pig, a weapon or a jar
// leaves a hole in the water, and where it may stand by a pool.
TEST(MapPoolHoles, InThePoolAtItsSurfaceAndBesideIt) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int column, row;
        const char* side;  // null: no hole
    };
    const Case cases[] = {
        {"a coin in the water", {"#.....#", "#~~~~~#", "#~~o~~#", "#######"}, 3, 2, "left"},
        {"a pig in the surface row", {"#.....#", "#~~p~~#", "#~~~~~#", "#######"}, 3, 1, "left"},
        {"a coin in a notch of the pool's wall", {"#.....##", "#~~~~~##", "#~~~~~o#", "########"}, 6, 2, "left"},
        {"the middle of a row of coins across the water", {"#.....#", "#~ooo~#", "#~~~~~#", "#######"}, 3, 1,
         "left"},
        {"a coin under the water in a shaft", {"#.#", "#~#", "#o#", "###"}, 1, 2, "above"},
        {"a coin under a coin under the water", {"#.#", "#~#", "#o#", "#o#", "###"}, 1, 3, "above"},
        {"a coin at the end of the water", {".....", "~~~o#", "~~~~#", "#####"}, 3, 1, "left"},
        {"a weapon in the water", {"#....#", "#~~~~#", "#~G~~#", "######"}, 2, 2, "left"},
        {"a fruit jar in the water", {"#.....#", "#~~~~~#", "#~~f~~#", "#~~~~~#", "#######"}, 3, 2, "left"},
        {"a coin over the surface", {"#..o..#", "#~~~~~#", "#~~~~~#", "#######"}, 3, 0, nullptr},
        {"a pig over the surface", {"#.p...#", "#~~~~~#", "#######"}, 2, 0, nullptr},
        {"a fruit jar over the surface", {"#.....#", "#..f..#", "#~~~~~#", "#######"}, 3, 1, nullptr},
        {"a key on the bank", {"......", "k.....", "#~~~~#", "######"}, 0, 1, nullptr},
        {"a coin in an air pocket over the water",
         {"#.....####", "#~~~~~MMM#", "#~~~~~MoM#", "#~~~~~~~~#", "#~~~~~~~~#", "##########"}, 7, 2, nullptr},
    };
    for (const Case& c : cases) {
        MapModel::MapWorld world = MapModel::worldFromRows(c.rows);
        const char* side = MapModel::poolHoleSide(world, c.column, c.row);
        EXPECT_EQ(std::string(side ? side : "none"), std::string(c.side ? c.side : "none")) << c.what;
    }
}

}  // namespace
