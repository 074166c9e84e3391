// The uncompressed DDS writer: a 128-byte header naming the channel masks, then BGRA rows from the top.
#include "tools/TextureGen/DdsWriter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace texgen {
namespace {

void PutWord(std::vector<uint8_t>& out, size_t offset, uint32_t value) {
  // Least significant byte first, so 0x00FF0000 is stored as the bytes 00 00 FF 00.
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool WriteDds(const std::string& path, const Image& image) {
  // Widened to size_t before multiplying, so the product is not computed in int.
  const size_t texels = static_cast<size_t>(image.width) * image.height;
  // The 4 magic bytes plus the 124-byte header make 128; every field not set below, such as the
  // mip count, stays zero.
  std::vector<uint8_t> file(128 + texels * 4, 0);
  PutWord(file, 0, 0x20534444);  // "DDS "
  PutWord(file, 4, 124);
  PutWord(file, 8, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
  PutWord(file, 12, static_cast<uint32_t>(image.height));
  PutWord(file, 16, static_cast<uint32_t>(image.width));
  // The pitch is bytes per row, at four bytes per texel.
  PutWord(file, 20, static_cast<uint32_t>(image.width) * 4);
  // The pixel-format block: its size, flags and bit count, then the red, green, blue and alpha
  // masks.
  PutWord(file, 76, 32);
  PutWord(file, 80, 0x40 | 0x1);  // RGB with alpha
  PutWord(file, 88, 32);
  PutWord(file, 92, 0x00FF0000);
  PutWord(file, 96, 0x0000FF00);
  PutWord(file, 100, 0x000000FF);
  PutWord(file, 104, 0xFF000000);
  PutWord(file, 108, 0x1000);  // a texture
  for (size_t i = 0; i < texels; ++i) {
    const uint8_t* p = image.pixels.data() + i * image.channels;
    // One- and two-channel images copy their first byte into all three colour channels; a second
    // byte is ignored.
    const uint8_t r = p[0], g = image.channels >= 3 ? p[1] : p[0], b = image.channels >= 3 ? p[2] : p[0];
    // Alpha is opaque unless the image has four channels.
    const uint8_t a = image.channels == 4 ? p[3] : 255;
    uint8_t* q = file.data() + 128 + i * 4;
    // Bytes go out as blue, green, red, alpha, matching the masks above, which put red at bits
    // 16–23.
    q[0] = b;
    q[1] = g;
    q[2] = r;
    q[3] = a;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // Checking good() after the single write covers both a failed open and a failed write.
  if (!out.good()) std::printf("TextureGen: cannot write \"%s\"\n", path.c_str());
  return out.good();
}

}  // namespace texgen
