// One character of a bitmap font: its metrics in line heights, its kerning row and its quad.
#pragma once

#include "Platform/Gpu/Device.h"

// Metrics are divided by the font's line height, so one line of text is 1.0 high. A character
// the font file does not list keeps every field zero and no quad.
struct FontGlyph {
  // Top-left corner in the page texture.
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  // From the pen position to the quad's top-left corner.
  float xoffset = 0.0f;
  float yoffset = 0.0f;
  // How far the pen moves after this character.
  float xadvance = 0.0f;
  // The page as read (not divided).
  float page = 0.0f;
  // cntKerning_[c]: what to add to the pen when this character follows character c.
  float cntKerning_[256] = {};
  // The glyph's textured quad (four PosTex vertices, six 16-bit indices), owned by the font.
  gpu::Buffer* pVertexBuffer_ = nullptr;
  gpu::Buffer* pIndexBuffer_ = nullptr;
};
