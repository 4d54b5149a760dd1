// The player's object: its actor, the sixteen progress values, the control
// state and the floating damage numbers. The actor itself moves through the
// sprite bank like every other actor; the player acts on it.
#pragma once
#include <cstdint>

class Actor;
class KGraphic;
class SpriteBank;
class Font;
class SoundBank;

// The progress file's helper: an empty object. The player holds one for its
// whole life; the progress file is read and written only while it exists.
class FileHelper {};

namespace MoveCommand {
enum : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
}
// The side the player faces: the values of the Left and Right commands.
namespace Facing {
enum : int32_t { Left = 3, Right = 4 };
}
namespace Stance {
enum : int32_t { Normal = 0, AimUp = 5, Crouch = 6 };
}

struct DamageText {
    float timer = 0.0f;     // game ms left; 0 for a free slot
    char* text = nullptr;   // owned (new char[16], released with delete[]); null in a free slot
    int32_t x = 0;          // world px of the text's top-left corner
    int32_t y = 0;
};

constexpr int kDamageTextCount = 10;
constexpr int kOwnedItemCount = 7;

class Player {
public:
    // Holds a FileHelper; the progress values wait for loadConfig.
    Player();
    // Releases the FileHelper and the texts of the damage texts.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    float frameTime = 0.0f;
    Actor* actor = nullptr;        // not owned; null until a level is built
    FileHelper* files = nullptr;   // owned
    SpriteBank* sprites = nullptr; // not owned
    Font* font = nullptr;          // not owned
    DamageText damageTexts[kDamageTextCount];
    SoundBank* sounds = nullptr;   // not owned

    // The progress values, in the order the progress file keeps them.
    int32_t coins = 0;
    int32_t xpLevel = 0;
    int32_t skillPoints = 0;
    int32_t xp = 0;
    int32_t lives = 0;
    int32_t keys = 0;
    int32_t jumpLevel = 0;
    int32_t strength = 0;
    int32_t armour = 0;
    int32_t owned[kOwnedItemCount] = {0};

    int32_t moveCommand = MoveCommand::None;
    int32_t facing = 0;  // 0 until the first Left or Right command
    int32_t stance = Stance::Normal;

    // Sprite definition ids of the player's animations; -1 until the first
    // level build adds them.
    int32_t idleLeftDef = -1;
    int32_t idleRightDef = -1;
    int32_t walkLeftDef = -1;
    int32_t walkRightDef = -1;
    int32_t climbLeftDef = -1;
    int32_t climbRightDef = -1;
    int32_t hangLeftDef = -1;
    int32_t hangRightDef = -1;

    // Reads the progress file "Pelmox_config" once, at start-up: the values
    // it holds (bounded to what the game can play with), then 4 lives and no
    // key; without a file, or one under 10 characters, a new game's values.
    void loadConfig();
    // Writes the sixteen progress values as the progress file's whole
    // content, safely (see WriteToFile); nothing without the FileHelper.
    void saveConfig();

    // The per-frame control of the player's actor in Playing.
    void update(float frameTime, uint32_t inputBits);
    // The four moves of the control, by the acceleration factor of the
    // actor's move state: climbing or aiming up, climbing down, letting go of
    // a horizontal rope or crouching, walking or hanging left and right.
    void moveUp();
    void moveDown();
    void moveLeft(float speed);
    void moveRight(float speed);
    // A non-zero impulse becomes the vertical velocity; 0 jumps as the move
    // state allows (ground, rope, a stroke in water, the spike bounce).
    void jump(float impulse);
    // Takes damage (0 counts as 0.1), divided by the armour above 0; kills
    // at hp 0.
    void hurt(float damage);
    // One experience point; every 20 raise the level and give a skill point.
    void gainXp();
    // Takes the first free slot for the text (owned from then on); with all
    // ten busy the text is released.
    void addDamageText(char* text, int32_t x, int32_t y);
    // Ages the damage texts by the frame time and raises them a pixel.
    void updateDamageTexts();
    // Draws the live damage texts at their world positions plus the view
    // offset of the sprite bank.
    void drawDamageTexts();
    // The damage texts and the posed figure (firing, aiming up, crouching),
    // at the view offset.
    void drawArm(KGraphic* sheet, int viewX, int viewY);
    // The same, with the figure drawn as if the actor stood at (x, y).
    void drawArmAt(KGraphic* sheet, float x, float y, int viewX, int viewY);

private:
    // Left and Right: the command, the signed speed and the two strips.
    void moveSideways(int32_t command, float speed, int32_t hangDef, int32_t walkDef);
};
