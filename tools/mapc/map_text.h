// The game's map text: theme, width and height, then every cell row by row
// from the top, each value three upper-case hexadecimal digits.
#pragma once
#include <string>
#include <vector>

namespace mapc {

// The text of a map of theme 0.
std::string encodeMapText(int width, int height, const std::vector<int>& cells);

// Reads a map text strictly: hexadecimal digits only, a length of exactly
// 9 + 3 x width x height, every cell 0 to 259. The error says what is wrong
// and where.
bool decodeMapText(const std::string& text, int* width, int* height, std::vector<int>* cells, std::string* error);

}  // namespace mapc
