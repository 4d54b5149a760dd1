// The weapon pictures shared by the sprite sheet and the shop: 48 x 48 cells
// of a disc with the weapon on it. The HUD shows them at half size, so the
// disc fills its cell and every line is twice as firm as it needs to be at
// full size.
#pragma once

#include <cstdint>

#include "image.h"

enum class WeaponArt { Gun, Rocket, Homing, Rail, Grenade };

// The disc of a 48 x 48 cell, rimmed in color.
void token(Image& img, uint32_t color);
// The weapon alone, drawn over a 48 x 48 cell.
void drawWeapon(Image& img, WeaponArt weapon);
// The pickup: the weapon on its disc.
Image pickup(WeaponArt weapon);
// A grenade of radius r turned by angle (its fuse cap goes round the ball).
void grenadeBall(Image& img, float cx, float cy, float r, float angle, float line = 1.2f);
