// Pictures for tests: made straight from pixels (no file), or written as a
// small PNG file to load through KGraphic::LoadImageFile.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KGraphic;

// Pixels of a width x height picture, each from colour(x, y) (see packRgba).
std::vector<uint32_t> paintPixels(int width, int height,
                                  const std::function<uint32_t(int x, int y)>& colour);

// A loaded picture holding these pixels, named `name` in the kit-call log,
// as if LoadImageFile had read it. The caller deletes it.
KGraphic* makeTestPicture(const std::vector<uint32_t>& pixels, int width, int height,
                          const std::string& name = "test.png");

// Writes the pixels as a PNG file; false (and a test failure) when it cannot.
bool writeFixturePng(const std::string& path, const std::vector<uint32_t>& pixels, int width,
                     int height);
