// The warp rooms: into one of the level's three rooms and back out at the
// matching warp exit, with the player's health carried both ways.
#include "game/game.h"
#include "game/level_maps.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "platform/graphic.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

Actor* findPlayerActor(SpriteBank* sprites) {
    if (sprites == nullptr) return nullptr;
    for (Actor* a = sprites->firstActor; a != nullptr; a = a->next) {
        if (a->def != nullptr && a->def->kind == SpriteKind::PlayerSprite) return a;
    }
    return nullptr;
}

}  // namespace

void Game::warpRoom(int warp) {
    const float hp = player->actor != nullptr ? player->actor->hp : 4.0f;
    const int32_t levelNumber = levelIndex < 0 ? 0 : (levelIndex > 9 ? 9 : levelIndex);
    countFlyingCoins();  // the rebuild below removes them

    if (!inWarpRoom) {
        const int room = warp < 1 ? 1 : (warp > 3 ? 3 : warp);
        warpIndex = room;
        inWarpRoom = true;
        releaseLevel();
        level = buildLevel(warpRoomTable[3 * levelNumber + (room - 1)]);
        changeMusic("warp.ogg");
        delete background;
        background = loadPicture("w1bg2.png");
    } else {
        inWarpRoom = false;
        releaseLevel();
        level = buildLevel(levelMaps[levelNumber]);
        // A level without an exit for this room keeps the player at its
        // start, where the build put it, rather than at a place left over
        // from another map.
        const WarpPoint& exit = warpExits[warpIndex >= 1 && warpIndex <= 3 ? warpIndex - 1 : 0];
        Actor* actor = findPlayerActor(sprites);
        if (actor != nullptr && exit.property != 0) {
            actor->position->x = static_cast<float>(exit.x);
            actor->position->y = static_cast<float>(exit.y);
            followCamera(level, actor, false);
        }
        playWorldMusic();
    }

    if (player->actor != nullptr) player->actor->hp = hp;
    initMonsters(sprites != nullptr ? sprites->firstActor : nullptr);
    getReadyTimer = 400;
    state = ScreenState::GetReady;
}
