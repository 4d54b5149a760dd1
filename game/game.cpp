// The game object and start-up.
#include "game/game.h"

#include <cstdio>
#include <cstring>

#include "game/monster_context.h"
#include "game/player.h"
#include "platform/graphic.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/user_input.h"
#include "platform/window.h"
#include "tools/common/program_files.h"
#include "world/font.h"
#include "world/sound_bank.h"

Game::Game() {
    // Made here and not in init, which already calls loadConfig on the player.
    player = new Player();
    monsters = new MonsterContext();
}

const char* makePath(const char* name) {
    std::printf("makePath %s\n", name);
    // The buffer holds 255 characters and the terminator; snprintf cuts a longer name.
    char copy[256] = {0};
    std::snprintf(copy, sizeof copy, "%s", name);
    const char* path = KSystem::PathInProgramFolder(copy);
    std::printf("makePath %s\n", path);
    return path;
}

// Only prints a message: a small picture is still used, and a name that kPictureFiles does not
// list passes silently.
void reportSmallPicture(const KGraphic* picture, const char* name) {
    if (picture == nullptr || !picture->Loaded()) return;
    for (const PictureFileSpec& file : kPictureFiles) {
        if (std::strcmp(file.name, name) != 0) continue;
        if (picture->Width() < file.width || picture->Height() < file.height) {
            std::printf("%s is %d x %d, smaller than the %d x %d the game is laid out for\n", name,
                        picture->Width(), picture->Height(), file.width, file.height);
        }
        return;
    }
}

bool loadPictureFile(KGraphic* picture, const char* name) {
    if (!picture->LoadImageFile(makePath(name), true, true)) return false;
    reportSmallPicture(picture, name);
    return true;
}

// The caller owns the picture returned. On failure the half-made object is deleted here and null
// comes back.
KGraphic* loadPicture(const char* name) {
    KGraphic* picture = MakePicture();
    if (!loadPictureFile(picture, name)) {
        delete picture;
        return nullptr;
    }
    return picture;
}

bool Game::init() {
    KSystem::InitProgramFolder("PELMOX");

    // The kit names the reason on the standard error when it cannot open
    // the window or load a picture; start-up then stops here.
    window = MakeWindow(0, 1024, 768);
    if (window == nullptr || !window->OpenWindow(1024, 768, -1, false, "PELMOX")) return false;
    // A cap of 80 gives 1000 / 80 = 12.5 kit ms a frame, or 10 game ms at the 0.8 rate of
    // frame_update.cpp, whose longest step of 20 is two such frames.
    window->SetFrameRateCap(80);
    window->SetBackdropColour(0, 0, 0, 0);

    userInput = new KUserInput();
    userInput->AttachWindow(window);
    music = new KMusicPlayer();
    sounds = new SoundBank();

    weaponCooldown = 0;
    messageTimer = 0;
    shakeTimer = 0;
    doorHintTimer = 0;
    levelIndex = 0;
    weapon = WeaponKind::Gun;
    message = nullptr;

    player->loadConfig();

    spriteSheet = loadPicture("sprites.png");
    // The sprite sheet is the one picture start-up cannot do without. The background may stay
    // null, and init goes on.
    if (spriteSheet == nullptr) return false;

    delete background;
    background = loadPicture("w1bg.png");

    if (font == nullptr) {
        font = new Font();
        if (!font->loadGlyphs(makePath("fonte.png"))) {
            // A failed font leaves the pointer null, which drawDialog and drawDamageTexts test
            // before they draw text.
            delete font;
            font = nullptr;
        } else {
            reportSmallPicture(font->glyphs, "fonte.png");
            font->loadDigits(makePath("numbers.png"));
            reportSmallPicture(font->digits, "numbers.png");
        }
    }

    frameTime = 0;
    // This is the kNoTick mark of frame_update.cpp: the first stepFrame only stores the clock and
    // returns, so the time spent loading is not counted as a frame.
    lastTick = 0xFFFFFFFFu;
    showTitle();
    return true;
}
