// The tile under the standing player's centre: the switch, the level's exit,
// the shop door, the warp doors and the key doors, with the door hint and
// the Up key.
#include "game/game.h"
#include "game/player.h"
#include "game/player_world.h"
#include "world/actor.h"
#include "world/level.h"
#include "world/numeric.h"
#include "world/tile_collision.h"

namespace {

enum class DoorEffect { OpenBlock, FinishLevel, EnterShop, WarpRoom };

// One row of the door table, tested in this order.
struct DoorRule {
    int slot;  // ProfileSlot of the tile property
    bool hint;
    bool needsUp;
    bool needsKey;
    DoorEffect effect;
    int value;  // the warp room, or the SpecialTile slot of the opened block's door
};

const DoorRule kDoorRules[] = {
    {ProfileSlot::TileSwitch, false, false, false, DoorEffect::OpenBlock, SpecialTile::OpenBottomRight1},
    {ProfileSlot::LevelExit, true, true, false, DoorEffect::FinishLevel, 0},
    {ProfileSlot::ShopDoor, true, true, false, DoorEffect::EnterShop, 0},
    {ProfileSlot::WarpDoor1, true, true, false, DoorEffect::WarpRoom, 1},
    {ProfileSlot::WarpDoor2, true, true, false, DoorEffect::WarpRoom, 2},
    {ProfileSlot::WarpDoor3, true, true, false, DoorEffect::WarpRoom, 3},
    {ProfileSlot::KeyDoor1, true, true, true, DoorEffect::OpenBlock, SpecialTile::OpenBottomRight1},
    {ProfileSlot::KeyDoor2, true, true, true, DoorEffect::OpenBlock, SpecialTile::OpenBottomRight2},
    {ProfileSlot::KeyDoor3, true, true, true, DoorEffect::OpenBlock, SpecialTile::OpenBottomRight3},
    {ProfileSlot::KeyDoor4, false, false, true, DoorEffect::OpenBlock, SpecialTile::OpenBottomRight4},
    {ProfileSlot::KeyDoor5, false, false, true, DoorEffect::OpenBlock, SpecialTile::OpenBottomRight4},
    {ProfileSlot::KeyDoor6, false, false, true, DoorEffect::OpenBlock, SpecialTile::OpenBottomRight4},
};

constexpr float kDoorHintTime = 1500.0f;

// The 2 x 2 block whose bottom-right cell holds the player's centre becomes
// an open door; cells off the map are skipped.
void openBlock(Game& game, int cx, int cy, int doorSlot) {
    if (game.level == nullptr) return;
    const TileId* special = game.level->specialTiles;
    setTileAtPixel(game.levelHolder, cx - kTileSize, cy - kTileSize, special[SpecialTile::OpenTopLeft]);
    setTileAtPixel(game.levelHolder, cx, cy - kTileSize, special[SpecialTile::OpenTopRight]);
    setTileAtPixel(game.levelHolder, cx - kTileSize, cy, special[SpecialTile::OpenBottomLeft]);
    setTileAtPixel(game.levelHolder, cx, cy, special[doorSlot]);
}

}  // namespace

bool useDoorUnderPlayer(Game& game, Actor& self) {
    const int cx = truncToInt(self.position->x + static_cast<float>(self.frameWidth() / 2));
    const int cy = truncToInt(self.position->y + static_cast<float>(self.frameHeight() / 2));
    HitRecord probe;
    if (!getTileAtPixel(game.levelHolder, &probe, cx, cy)) return false;
    const int property = probe.property[0];

    for (const DoorRule& rule : kDoorRules) {
        if (!self.profile.matches(rule.slot, property)) continue;
        if (rule.hint) game.doorHintTimer = kDoorHintTime;
        if (rule.needsUp && (game.inputBits & InputBit::Up) == 0) return false;
        if (rule.needsKey && game.player->keys <= 0) return false;
        switch (rule.effect) {
        case DoorEffect::FinishLevel:
            game.finishLevel();
            return true;
        case DoorEffect::EnterShop:
            game.enterShop();
            return true;
        case DoorEffect::WarpRoom:
            game.warpRoom(rule.value);
            return true;
        case DoorEffect::OpenBlock:
            if (rule.needsKey) {
                game.player->keys -= 1;
                game.player->saveConfig();
            }
            openBlock(game, cx, cy, rule.value);
            return false;
        }
    }
    return false;
}
