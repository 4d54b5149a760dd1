// The look shared by the full-screen pages: headings, body text and the
// navy board with its gold rim that holds them.
#pragma once

#include <cstdint>
#include <string>

#include "image.h"
#include "palette.h"
#include "text.h"

// Big outlined lettering with a drop shadow, a gradient from top to bottom.
TextLook heading(uint32_t top, uint32_t bottom, float line = 3.0f);
// Page text: a light fill with a dark outline.
TextLook body(uint32_t color = pal::kWhite);
// A translucent board with a gold rim and a soft shadow.
void board(Image& img, float x0, float y0, float x1, float y1, float alpha = 0.82f);
// Text with its ink's left edge at x and its baseline at y.
void text(Image& img, const std::string& s, float size, int x, int baseline, const TextLook& lk,
          FontStyle style = FontStyle::Bold);
