// Text in pictures, rendered from a real font with FreeType: coverage masks of
// strings, and painting them with a fill gradient, an outline and a shadow.
#pragma once

#include <string>
#include <vector>

#include "image.h"

// Coverage of a rendered string; (0, 0) is the mask's top-left corner, the
// pen started at x = originX on the baseline row `baseline`.
struct TextMask {
    int width = 0, height = 0;
    int originX = 0, baseline = 0;
    int advance = 0;  // pen advance of the whole string, px
    std::vector<float> cover;
    float at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : cover[static_cast<size_t>(y) * width + x];
    }
    // Tight ink box within the mask.
    int inkLeft() const;
    int inkRight() const;  // exclusive
    int inkTop() const;
    int inkBottom() const;  // exclusive
};

enum class FontStyle { Regular, Bold, Condensed, CondensedBold, SerifBold };

// Sets the folder of the font files once, at start-up.
void setFontFolder(const std::string& folder);
// Renders text at the pixel size, stretched horizontally by xScale.
// Exits the program with a message when the font cannot be loaded.
TextMask renderText(const std::string& text, FontStyle style, float pixelSize, float xScale = 1.0f);

struct TextLook {
    Color top{1, 1, 1, 1};     // fill at the top of the ink
    Color bottom{1, 1, 1, 1};  // fill at the bottom
    Color line{0, 0, 0, 0};    // outline (alpha 0: none)
    float lineWidth = 0;
    Color shadow{0, 0, 0, 0};  // drop shadow (alpha 0: none)
    int shadowX = 0, shadowY = 0;
};

// Paints the mask with its pen origin at (x, baselineY).
void paintText(Image& img, const TextMask& m, int x, int baselineY, const TextLook& look);
// Convenience: renders and paints text centred on cx (ink centre), the ink's
// vertical centre at cy. Returns the mask used.
TextMask paintTextCentered(Image& img, const std::string& text, FontStyle style, float size, float cx, float cy,
                           const TextLook& look, float xScale = 1.0f);
// Paints text with its ink's left edge at x and its baseline at y.
TextMask paintTextAt(Image& img, const std::string& text, FontStyle style, float size, int x, int baselineY,
                     const TextLook& look, float xScale = 1.0f);
