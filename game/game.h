// The one top-level object of the game: the kit's objects, the pictures, the
// current level, the sprite bank, the font, the sounds, the player, the
// monsters, and the state of the screens, timers, dialogs and fades.
#pragma once
#include <cstdint>

#include "world/level.h"

class KWindow;
class KGraphic;
class KMusicPlayer;
class KUserInput;
class SoundBank;
class Font;
class SpriteBank;
class Player;
class MonsterContext;
class Actor;
struct Vec2;

// The current screen.
enum class ScreenState : int32_t {
    None = 0,
    Title = 1,
    LevelMap = 2,
    GetReady = 3,
    Playing = 4,
    Paused = 5,
    Dying = 6,
    LevelFinished = 7,
    GameOver = 8,
    Shop = 9,
    Help = 10,
    Credits = 11,
};

// The bits of the per-frame input mask.
namespace InputBit {
enum : uint32_t {
    Down = 0x2,
    Left = 0x4,
    Right = 0x8,
    Up = 0x10,
    Escape = 0x40,
    Enter = 0x80,
    Space = 0x200,
    Pause = 0x800,
    Debug = 0x2000,
    Fire = 0x20000,
};
}

enum class DialogKind : int32_t { None = 0, Question = 1, Notice = 2 };
enum class FadePhase : int32_t { Idle = 0, Running = 1, Done = 2 };
enum class WeaponKind : int32_t { Gun = 0, HeavyGun = 1, Rocket = 2, HomingRocket = 3, Rail = 4, Grenade = 5 };

// A struck jar's tile jumping and settling through the level's cell offsets.
struct TileBump {
    float timer = 0.0f;  // game ms left; 0 is a free slot
    int32_t cell = 0;
    float dx = 0.0f;
    float dy = 0.0f;
};

// One beam of the rail weapon.
struct RailSlot {
    float timer = 0.0f;  // game ms left; 0 is a free slot
    Vec2* start = nullptr;     // owned
    Vec2* end = nullptr;       // owned
    Vec2* velocity = nullptr;  // owned
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;

    // Empties the slot: timer 0, the three points released and cleared.
    void release();
};

// The cell of a warp exit: where the player comes back from a warp room.
struct WarpPoint {
    int32_t property = 0;  // 0 when the last build found no such cell
    int32_t x = 0;         // px, left edge of the cell
    int32_t y = 0;         // px, top edge of the cell
};

constexpr int kBumpCount = 6;
constexpr int kRailCount = 6;
constexpr int kWarpExitCount = 3;

class Game {
public:
    Game();

    KWindow* window = nullptr;
    KGraphic* background = nullptr;
    KGraphic* spriteSheet = nullptr;
    KMusicPlayer* music = nullptr;
    KUserInput* userInput = nullptr;
    // The six pictures every level draws with, in the order of LevelPicture;
    // loaded by the first level build that finds them missing, then lent.
    KGraphic* levelPictures[LevelPicture::Count] = {};
    KGraphic* screenPicture = nullptr;
    SoundBank* sounds = nullptr;
    Level* level = nullptr;
    TileBump bumps[kBumpCount];
    RailSlot rails[kRailCount];
    WarpPoint warpExits[kWarpExitCount];
    bool inWarpRoom = false;
    float doorHintTimer = 0.0f;
    int32_t warpIndex = 0;
    int32_t levelIndex = 0;
    Font* font = nullptr;
    SpriteBank* sprites = nullptr;
    int32_t checkpointX = -1;
    int32_t checkpointY = -1;
    uint32_t lastTick = 0xFFFFFFFFu;
    float frameTime = 0.0f;
    uint32_t inputBits = 0;
    Player* player = nullptr;
    MonsterContext* monsters = nullptr;
    LevelHolder* levelHolder = nullptr;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    int32_t dyingFrames = 0;
    float shakeTimer = 0.0f;
    float getReadyTimer = 0.0f;
    float weaponCooldown = 0.0f;
    float levelFinishedTimer = 0.0f;
    float gameOverTimer = 0.0f;
    float messageTimer = 0.0f;
    float fadeTimer = 0.0f;
    FadePhase fadePhase = FadePhase::Idle;
    bool fadeOut = false;
    const char* message = nullptr;
    WeaponKind weapon = WeaponKind::Gun;
    // The player's position kept while the shop draws its figure elsewhere.
    // The shop now draws the figure at its own place without moving the
    // actor, so nothing is kept or put back; the fields stay in the record.
    float savedPlayerX = 0.0f;
    float savedPlayerY = 0.0f;
    ScreenState state = ScreenState::None;
    int32_t selection = 0;
    int32_t savedSelection = 0;
    float dialogZoom = 0.0f;
    int32_t dialogPhase = 0;
    DialogKind dialogKind = DialogKind::None;
    const char* dialogText = nullptr;
    int32_t titleItem = 0;
    int32_t mapCursor = 0;

    // Key latches: menu, dialog, pause and quit keys act once per press, on
    // release.
    bool enterLatch = false;
    bool spaceLatch = false;
    bool upLatch = false;
    bool downLatch = false;
    bool leftLatch = false;
    bool rightLatch = false;
    bool shopEnterLatch = false;
    bool pauseLatch = false;
    bool escapeLatch = false;

    // Ids of the sprite definitions the game spawns by itself.
    int32_t coinDef = -1;
    int32_t jarDebrisDef = -1;
    int32_t bigCoinDef = -1;
    int32_t bumpEffectDef = -1;
    int32_t extraLifeDef = -1;
    int32_t gunPickupDef = -1;
    int32_t rocketPickupDef = -1;
    int32_t homingPickupDef = -1;
    int32_t railPickupDef = -1;
    int32_t grenadePickupDef = -1;
    int32_t splashDef = -1;
    int32_t puffDef = -1;
    int32_t gunShotDef = -1;
    int32_t rocketShotDef = -1;
    int32_t homingShotDef = -1;
    int32_t sparkDef = -1;
    int32_t grenadeShotDef = -1;
    int32_t explosionDef = -1;

    // Start-up: the kit, the window, the keyboard, the music, the sounds, the
    // progress file, the sprite sheet, the background and the font, then the
    // title. False when it could not go on (no window, no sprite sheet); the
    // kit has printed the reason on the standard error.
    bool init();

    // One frame: the update changes the game, the render only draws it and
    // ends with the kit's present. Render can be called any number of times
    // between two updates, or not at all, without changing the game.
    void update();
    void render() const;
    // The update's two halves: the frame's step (clock, input, fade, screen
    // state machine), then what moves on the screen that the frame shows.
    void stepFrame();
    void animateScreen();

    // --- Screens -------------------------------------------------------
    // The title menu over its scrolling backdrop, with the menu music.
    void showTitle();
    // The level map, cursor on the first level; no level exists meanwhile.
    void showLevelMap();
    // The help page over the title's backdrop.
    void showHelp();
    // Builds the level under the map's cursor and enters the get-ready pause.
    void startLevel();
    // The music of the current level, by levelIndex modulo 5.
    void playWorldMusic();
    // Stops the music and plays the file of the program folder looped;
    // nothing without a music player.
    void changeMusic(const char* file);
    // Replaces the screen picture by a new one loaded from the file (a
    // picture that fails to load is kept and draws nothing).
    void loadScreenPicture(const char* name);
    // Releases the current level; the level holder and the sprite bank stop
    // pointing at it.
    void releaseLevel();

    // --- Frame update, by screen -----------------------------------------
    // Each is one branch of the screen state machine; false when the update
    // ends in it, true when the tail follows.
    bool updateTitle();
    bool updateLevelMap();
    bool updateMenuPage();  // help and credits
    bool updateLevelFinished();
    // The level-finished pause is over: the level map with the cursor on the
    // next level, and the menu music.
    void endLevelFinished();
    // GetReady, Playing, Paused, Dying and GameOver after its countdown.
    // False when the update ends here (no tail).
    bool updatePlayStates();
    void updateDialogInput();
    // The world step of the play states; false when the update ends here.
    bool stepWorld();

    // --- Dialogs, messages and fades ---------------------------------------
    void openDialog(const char* text, DialogKind kind);
    // One frame of the open dialog's zoom and of its pointer's pulse.
    void animateDialog();
    void drawDialog() const;
    void updateMessage();
    void drawMessage() const;
    void startFadeOut();
    // Starts the fade back from black that follows a change of screen.
    void startFadeIn();
    // A fade from black that has run out goes back to idle.
    void settleFade();
    void drawFade() const;

    // --- Lives, warp rooms and level end ----------------------------------
    void loseLife();
    // The end of the game over, when its pause runs out or the player quits
    // during it: four lives again, saved, and the title.
    void endGameOver();
    void warpRoom(int warp);
    void finishLevel();

    // --- The world step's services ----------------------------------------
    void updatePlayerWorld();
    // The power jar's blast from the jar cell's top-left (x, y): a killing
    // damage to every monster within 600 px.
    void powJar(int x, int y);
    void updateActorEffects();
    // Counts every coin still flying to the counter, before a door, the
    // exit or a quit takes the player off the map that holds them.
    void countFlyingCoins();
    void startTileBump(int cell, int x, int y);
    void updateTileBumps();
    void fireWeapon();
    // A big coin, a coin or nothing at a killed monster's position.
    void dropLoot(int x, int y);
    void updateShots();
    // A grenade's blast at (x, y): throws monsters and the player away.
    void pushMonsters(int x, int y);
    // Starts a beam in the first free rail slot; none free, no beam.
    void addRail(int x1, int y1, int x2, int y2, float vx, float vy);
    void updateRails();
    void drawRails() const;

    // --- HUD and health bars ---------------------------------------------
    void drawHud() const;
    void drawHealthBar(Actor* actor) const;
    void drawHealthBars() const;

    // --- Shop -------------------------------------------------------------
    void enterShop();
    void leaveShop();
    void updateShop();
    void drawShop() const;

    // Builds a level from a built-in map text (null: the title's backdrop)
    // and returns it; the caller stores it as `level`.
    Level* buildLevel(const char* mapText);

    // Moves the level's camera so that the actor stays in view: glides in
    // play (smooth), snaps after a build.
    void followCamera(Level* target, Actor* actor, bool smooth);
};

// The full path of a picture's file name in the program folder, logged. The
// text lives in the kit's one path buffer until the next path is asked for.
const char* makePath(const char* name);

// Loads a picture file of the program folder, through makePath, into the
// picture; false when it cannot be loaded. A picture smaller than the size
// the program folder's list gives it is taken, and named in one line.
bool loadPictureFile(KGraphic* picture, const char* name);
// The one line for a loaded picture smaller than the list's size for its
// file: "<file> is W x H, smaller than the W x H the game is laid out for".
// Nothing for a picture of that size or larger, or a file not on the list.
void reportSmallPicture(const KGraphic* picture, const char* name);

// A new picture loaded by loadPictureFile; null (and the picture released)
// when it cannot be loaded.
KGraphic* loadPicture(const char* name);
