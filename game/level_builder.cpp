// Building a level from a built-in map text: the Level with its tables and
// pictures, and for a playable map the sprite bank, the spawned actors, the
// weapon pickups, the warp exits and the player with the camera on it.
#include <cstdio>

#include "game/content_tables.h"
#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "platform/graphic.h"
#include "tools/common/program_files.h"
#include "world/actor.h"
#include "world/geometry.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

// The picture of each LevelPicture slot, in slot order.
constexpr int kLevelPictureFiles[LevelPicture::Count] = {
    PictureFile::PropertyTable, PictureFile::Tileset1,    PictureFile::Tileset2,
    PictureFile::FrontParallax, PictureFile::FarParallax, PictureFile::TopStrip,
};

// The Game's id fields, in the order of their holder slots.
int32_t Game::* const kGameDefFields[] = {
    &Game::coinDef,        &Game::jarDebrisDef,   &Game::bigCoinDef,      &Game::bumpEffectDef,
    &Game::extraLifeDef,   &Game::gunPickupDef,   &Game::rocketPickupDef, &Game::homingPickupDef,
    &Game::railPickupDef,  &Game::grenadePickupDef, &Game::splashDef,     &Game::puffDef,
    &Game::gunShotDef,     &Game::rocketShotDef,  &Game::homingShotDef,   &Game::sparkDef,
    &Game::grenadeShotDef, &Game::explosionDef,
};

// Indexed by holderSlot for rows whose holder is Player, so the order here must match the slot
// numbers in spriteDefTable.
int32_t Player::* const kPlayerDefFields[] = {
    &Player::idleLeftDef,  &Player::idleRightDef,  &Player::walkLeftDef, &Player::walkRightDef,
    &Player::climbLeftDef, &Player::climbRightDef, &Player::hangLeftDef, &Player::hangRightDef,
};

// A weapon tile of the map and the pickup that replaces it.
struct WeaponTile {
    // Index into the level's specialTiles, not a tile value.
    int32_t slot;
    int32_t kind;
    // A pointer to the id field rather than the id itself, because the field is filled only when
    // the sprite bank is first set up.
    int32_t Game::* def;
};

const WeaponTile kWeaponTiles[] = {
    {SpecialTile::GunTile, SpriteKind::GunPickup, &Game::gunPickupDef},
    {SpecialTile::RocketTile, SpriteKind::RocketPickup, &Game::rocketPickupDef},
    {SpecialTile::HomingTile, SpriteKind::HomingPickup, &Game::homingPickupDef},
    {SpecialTile::RailTile, SpriteKind::RailPickup, &Game::railPickupDef},
    {SpecialTile::GrenadeTile, SpriteKind::GrenadePickup, &Game::grenadePickupDef},
};

// The spawn property of a definition row: the property of the first tile
// kind of the row's kind number, -1 for none.
int32_t spawnProperty(const Level& level, int32_t propertyKind) {
    // Kind 0 means no spawn property, so it never reaches the search, even if a tile kind had the
    // number 0.
    if (propertyKind == 0) return -1;
    for (const TileKind& kind : level.tileKinds) {
        if (kind.kind == propertyKind) return kind.property;
    }
    return -1;
}

}  // namespace

// Works in stages that depend on each other: tables, map, pictures, then actors and the player.
// The player must exist even for the backdrop, and monsters too for a playable map. The previous
// level is not released here, and the new one is reachable through levelHolder before the caller
// stores it in `level`.
Level* Game::buildLevel(const char* mapText) {
    doorHintTimer = 0;
    player->moveCommand = MoveCommand::None;

    delete background;
    // The background is reloaded on each build, unlike the level pictures; a failed load leaves it
    // null.
    background = loadPicture(levelIndex == 4 ? "w1bg2.png" : "w1bg.png");

    Level* built = new Level();
    built->parsePropertyTable();
    // Must precede the render tweaks, whose last row reads the JarInv tile from this table.
    for (int32_t slot = 0; slot < SpecialTile::Count; ++slot) built->specialTiles[slot] = specialTileValues[slot];

    for (const TileKind& kind : tileKindTable) built->addTileKind(kind.kind, kind.property);
    for (const TileKind& kind : built->tileKinds) std::printf("property (prop:%d,val:%d)\n", kind.kind, kind.property);

    for (int i = 0; i < kRenderTweakCount; ++i) {
        RenderTweak tweak = renderTweakTable[i];
        // The last row's tile comes from the level's special tiles instead of the tweak table.
        if (i == kRenderTweakCount - 1) tweak.tile = built->specialTiles[SpecialTile::JarInv];
        built->addRenderTweak(tweak.kind, tweak.tile, tweak.alpha);
    }

    built->parseMap(mapText);

    // Level index 4 has no parallax: its build leaves the last three slots as
    // they are.
    const int32_t pictureSlots = levelIndex == 4 ? LevelPicture::Parallax1 : LevelPicture::Count;
    for (int32_t slot = 0; slot < pictureSlots; ++slot) {
        const char* file = kPictureFiles[kLevelPictureFiles[slot]].name;
        // A slot is loaded once and reused by later builds; one whose load failed is still null
        // and is tried again.
        if (levelPictures[slot] == nullptr) levelPictures[slot] = loadPicture(file);
    }
    // Every slot is copied, loaded or not, so the level can hold null pictures. The pointers are
    // shared with the Game, which keeps them for the next level.
    for (int32_t slot = 0; slot < LevelPicture::Count; ++slot) built->pictures[slot] = levelPictures[slot];
    built->font = font;

    // The backdrop stops here: the holder, the sprite bank, the player's actor, the bumps and the
    // rails stay untouched.
    if (mapText == nullptr) return built;

    // The holder is made once and then only repointed, so the monsters and the sprite bank, which
    // keep its address, see the new level without being told.
    if (levelHolder == nullptr) levelHolder = new LevelHolder();
    levelHolder->level = built;
    monsters->levelHolder = levelHolder;
    monsters->sounds = sounds;

    // A bank from an earlier build keeps its definitions, so the ids stored in the Game, the
    // player and the monsters stay valid; only the actors go.
    if (sprites != nullptr) {
        // The player must never keep an actor that is released here.
        player->actor = nullptr;
        sprites->removeAllActors();
    } else {
        sprites = new SpriteBank();

        CollisionProfile filled;
        fillMasterProfile(filled);
        filled.copyTo(&sprites->profile);
        sprites->levelHolder = levelHolder;

        for (const SpriteDefRow& row : spriteDefTable) {
            // Stays null for a row held by Nobody: its definition is added, but its id is not
            // stored.
            int32_t* holder = nullptr;
            switch (row.holder) {
            case DefHolder::Game: holder = &(this->*kGameDefFields[row.holderSlot]); break;
            case DefHolder::Player: holder = &(player->*kPlayerDefFields[row.holderSlot]); break;
            case DefHolder::Monsters: holder = &monsters->monsterDefs[row.holderSlot]; break;
            case DefHolder::Nobody: break;
            }
            // -1 marks an unfilled field. The first player row for a slot wins and later ones add
            // no definition, whereas for the Game and the monsters the last row's id replaces the
            // earlier one.
            if (row.holder == DefHolder::Player && *holder != -1) continue;
            const SheetRect& strip = row.strip;
            // The spawn property is worked out from this level's tile kinds and stays with the
            // definition for later levels, so tileKinds must be filled by now.
            int32_t id = sprites->addSpriteDef(spriteSheet, row.kind, spawnProperty(*built, row.propertyKind),
                                               row.frameDelay, strip.frames, strip.x, strip.y, strip.w, strip.h,
                                               row.boxWidth, row.boxHeight, row.extraX, row.extraY, row.loops,
                                               row.dieAtEnd);
            if (holder != nullptr) *holder = id;
        }
    }

    // Points into the sprite bank, so the bank has to outlive this use.
    monsters->profile = &sprites->profile;
    // Needs the definitions above, and must run before the loops below that search for springs,
    // platforms, monsters and the player.
    sprites->spawnFromMap(built);

    // Second pass: weapon tiles become pickups, warp exits are recorded.
    for (WarpPoint& exit : warpExits) exit.property = 0;
    const int32_t warpExitCodes[kWarpExitCount] = {sprites->profile.codes[ProfileSlot::WarpExit1],
                                                   sprites->profile.codes[ProfileSlot::WarpExit2],
                                                   sprites->profile.codes[ProfileSlot::WarpExit3]};
    for (int32_t row = 0; row < built->height; ++row) {
        for (int32_t col = 0; col < built->width; ++col) {
            // Cells are stored row by row: with a width of 100, row 2 and column 5 give cell 205.
            const size_t cell = static_cast<size_t>(row) * built->width + col;
            const int32_t x = col * kTileSize;
            const int32_t y = row * kTileSize;
            const TileId tile = built->cells[cell];
            // Tile and property are read before a weapon tile is replaced, so the warp test below
            // still sees the original cell.
            const int32_t property = built->propertyOf(tile);
            for (const WeaponTile& weapon : kWeaponTiles) {
                if (tile != built->specialTiles[weapon.slot]) continue;
                Actor* pickup = sprites->createActor(weapon.kind, this->*weapon.def, x, y, 0.0f, 0.0f);
                built->cells[cell] = SpecialTile::EmptyTile;
                // Without gravity the pickup does not drop from its place, 20 px below the cell's
                // top.
                pickup->gravity = false;
                pickup->position->y += 20.0f;
                break;
            }
            for (int i = 0; i < kWarpExitCount; ++i) {
                // A later match overwrites an earlier one, so with duplicates the lowest cell
                // wins, and the rightmost within its row.
                if (codeMatches(warpExitCodes[i], property)) warpExits[i] = WarpPoint{property, x, y};
            }
        }
    }

    for (Actor* actor = sprites->firstActor; actor != nullptr; actor = actor->next) {
        if (actor->kind == SpriteKind::Spring && actor->def != nullptr) {
            // The pause and the frame are set on the definition, not on the actor.
            actor->def->paused = true;
            actor->def->frame = 0;
        } else if (actor->kind == SpriteKind::SlidingPlatform) {
            actor->profile.dampGround = 1.0f;
            actor->profile.dampAir = 1.0f;
            actor->profile.dampWater = 1.0f;
            actor->profile.dampRope = 1.0f;
            actor->physics = true;
            actor->velocity->x = 0.05f;
        } else if (SpriteKind::isMonster(actor->kind)) {
            // Matches the 3.0 that drawHealthBar takes as a monster's full bar.
            actor->hp = 3.0f;
        }
    }

    Actor* hero = nullptr;
    for (Actor* actor = sprites->firstActor; actor != nullptr; actor = actor->next) {
        // Takes the first actor whose definition is the player's; further ones in the list are
        // ignored. With none, player->actor is not set here.
        if (actor->def != nullptr && actor->def->kind == SpriteKind::PlayerSprite) {
            hero = actor;
            break;
        }
    }
    if (hero != nullptr) {
        // Full health is 4, the player's scale in drawHealthBar. In a warp room hp stays as
        // spawning left it.
        if (!inWarpRoom) hero->hp = 4.0f;
        // Shows the player's bar for three seconds, the last of them fading.
        hero->barTimer = 3000.0f;
        player->actor = hero;
        player->sprites = sprites;
        player->font = font;
        player->sounds = sounds;
        hero->physics = true;
        hero->gravity = true;
        hero->usesRopes = true;
        // Takes `built` because `level` is not yet set to it; smooth is false so the view starts
        // on the player.
        followCamera(built, hero, false);
    }

    monsters->player = player;
    // A running bump holds a cell number of the old map, so all slots are freed before the new
    // level is played.
    for (TileBump& bump : bumps) bump.timer = 0.0f;
    for (RailSlot& rail : rails) rail.release();
    return built;
}

// Can be called on a free slot or twice in a row: deleting null does nothing, and the cleared
// pointers prevent a second delete of the same point. buildLevel relies on this when it releases
// every slot, used or not.
void RailSlot::release() {
    timer = 0.0f;
    delete start;
    delete end;
    delete velocity;
    start = nullptr;
    end = nullptr;
    velocity = nullptr;
}
