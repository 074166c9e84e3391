// Test support: small PNG images written for the sprite tests.
#include "SpriteTestImages.h"

#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace graphics_test {

bool WriteImage(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& texel) {
  const std::filesystem::path file(path);
  // The folders are created only when the path has a parent part; a bare file name is written into
  // the current folder.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t value = texel ? texel(x, y) : PackRgba(255, 255, 255, 255);
      // Byte c of the packed value becomes channel c, so PackRgba(200, 10, 20, 255) is stored as
      // the bytes 200, 10, 20, 255.
      for (int c = 0; c < 4; ++c) pixels[(static_cast<size_t>(y) * width + x) * 4 + c] = uint8_t(value >> (8 * c));
    }
  }
  // Rows are tightly packed at width * 4 bytes; a zero return from stbi_write_png becomes false.
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace graphics_test
