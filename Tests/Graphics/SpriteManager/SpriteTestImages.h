// Test support: small PNG images written for the sprite tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace graphics_test {

// Writes a `width` x `height` RGBA PNG whose texel (x, y), rows from the top, is `texel`;
// opaque white without one. Folders are made as needed. False when the file cannot be written.
bool WriteImage(const std::string& path, int width, int height,
                const std::function<uint32_t(int x, int y)>& texel = nullptr);

// Packs a colour as the writer takes it: red in the lowest byte.
constexpr uint32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

}  // namespace graphics_test
