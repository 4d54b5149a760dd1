// The floating damage numbers: ten slots of the player, each a text that
// rises a pixel a frame from a hit monster's corner and goes after 2000 game
// milliseconds.
#include "game/player.h"
#include "world/font.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"

namespace {
constexpr float kDamageTextLife = 2000.0f;  // game ms
}

void Player::addDamageText(char* text, int32_t x, int32_t y) {
    if (text == nullptr) return;  // nothing to show
    for (DamageText& slot : damageTexts) {
        if (slot.timer == 0.0f) {
            delete[] slot.text;  // a free slot holds none; never lose one
            slot.timer = kDamageTextLife;
            slot.x = x;
            slot.y = y;
            slot.text = text;
            return;
        }
    }
    delete[] text;  // all ten busy: the number is not shown
}

void Player::updateDamageTexts() {
    for (DamageText& slot : damageTexts) {
        if (!(slot.timer > 0.0f)) continue;
        slot.timer -= frameTime;
        if (slot.timer <= 0.0f) {
            slot.timer = 0.0f;
            slot.x = 0;
            slot.y = 0;
            delete[] slot.text;
            slot.text = nullptr;
            // The slots after this one wait for the next frame.
            return;
        }
        slot.y = truncToInt(slot.y - 0.05);  // a pixel up while above 0
    }
}

void Player::drawDamageTexts() {
    if (font == nullptr || sprites == nullptr) return;
    for (const DamageText& slot : damageTexts) {
        if (!(slot.timer > 0.0f) || slot.text == nullptr) continue;
        font->drawText(truncToInt(slot.x + sprites->viewX), truncToInt(slot.y + sprites->viewY), "%s",
                       slot.text);
    }
}
