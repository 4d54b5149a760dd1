/*
 * Packs a map's size and tile ids into one string of three-digit hexadecimal groups and unpacks it
 * again. The first three groups are theme, width and height, so cell i sits in group 3 + i.
 * Decoding compares the length before it reads the cells, because its digit reader relies on that
 * for its bounds.
 */
#include "tools/mapc/map_text.h"

#include <cstdio>

namespace mapc {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The mask keeps a value to three digits, which fill the buffer together with the closing zero:
// 172 gives 0AC, and 4096 would wrap to 000.
void appendValue(std::string& text, int value) {
    char group[4];
    std::snprintf(group, sizeof group, "%03X", static_cast<unsigned>(value) & 0xFFFu);
    text += group;
}

}  // namespace

std::string encodeMapText(int width, int height, const std::vector<int>& cells) {
    std::string text;
    text.reserve(9 + 3 * cells.size());
    appendValue(text, 0);
    appendValue(text, width);
    appendValue(text, height);
    for (int cell : cells) appendValue(text, cell);
    return text;
}

// *width and *height are set before the full length is compared, so they can change even on
// failure.
bool decodeMapText(const std::string& text, int* width, int* height, std::vector<int>* cells, std::string* error) {
    auto value = [&](size_t group, int* out) {
        int v = 0;
        for (size_t i = 3 * group; i < 3 * group + 3; ++i) {
            int digit = hexDigit(text[i]);
            if (digit < 0) {
                *error = "character " + std::to_string(i) + " is not a hexadecimal digit";
                return false;
            }
            v = v * 16 + digit;
        }
        *out = v;
        return true;
    };
    if (text.size() < 9) {
        *error = "a map text is at least 9 characters long";
        return false;
    }
    // The theme's digits are checked, but its value is not passed on.
    int theme = 0;
    if (!value(0, &theme) || !value(1, width) || !value(2, height)) return false;
    size_t expected = 9 + 3 * static_cast<size_t>(*width) * static_cast<size_t>(*height);
    if (text.size() != expected) {
        *error = "the text is " + std::to_string(text.size()) + " characters long; a " + std::to_string(*width) +
                 " x " + std::to_string(*height) + " map needs " + std::to_string(expected);
        return false;
    }
    cells->assign(static_cast<size_t>(*width) * *height, 0);
    // A width of zero leaves no cells, so the divisions by *width below never meet it.
    for (size_t i = 0; i < cells->size(); ++i) {
        int tile = 0;
        if (!value(3 + i, &tile)) return false;
        if (tile > 259) {
            *error = "cell " + std::to_string(i % *width) + "," + std::to_string(i / *width) + " holds " +
                     std::to_string(tile) + ", above 259";
            return false;
        }
        (*cells)[i] = tile;
    }
    return true;
}

}  // namespace mapc
