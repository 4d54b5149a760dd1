// The player's object: made once with the game, it holds the progress
// values, takes damage and counts experience.
#include "game/player.h"

#include "world/actor.h"
#include "world/sound_bank.h"

Player::Player() : files(new FileHelper()) {}

Player::~Player() {
    delete files;
    for (DamageText& slot : damageTexts) {
        delete[] slot.text;
        slot.text = nullptr;
    }
}

void Player::hurt(float damage) {
    if (damage == 0.0f) damage = 0.1f;  // a monster's touch
    if (armour > 0) damage /= static_cast<float>(armour);
    if (actor == nullptr) return;

    actor->barTimer = 3000.0f;
    actor->hp -= damage;
    if (actor->hp <= 0.0f) {
        actor->hp = 0.0f;
        actor->dead = true;
        jump(0.0f);  // a last hop, or the spike bounce
        if (sounds != nullptr) sounds->play(sounds->indexOf(SoundSlot::lost));
    }
}

void Player::gainXp() {
    xp += 1;
    if (xp >= 20) {  // a count already past 20 levels up too, never stalls
        xpLevel += 1;
        skillPoints += 1;
        xp = 0;
    }
    saveConfig();
}
