// Reading the uncompressed DDS form: the 128-byte header, then rows of packed pixels read through the header's channel
// masks.
#include "Platform/Gpu/DdsImage.h"

#include <cstdint>
#include <cstring>

namespace gpu {
namespace {

constexpr uint32_t kMagic = 0x20534444;  // "DDS "
constexpr size_t kHeaderBytes = 128;     // magic + 124-byte surface description
constexpr uint32_t kPixelFormatRgb = 0x40, kPixelFormatFourCc = 0x4, kPixelFormatAlpha = 0x1;
constexpr uint32_t kCaps2CubeMap = 0x200, kCaps2Volume = 0x200000;
constexpr uint32_t kMaxSide = 16384;

// Copies four bytes with memcpy, so any offset works; callers must already have checked that
// offset + 4 lies within the buffer.
uint32_t Word(const uint8_t* bytes, size_t offset) {
  uint32_t value;
  std::memcpy(&value, bytes + offset, sizeof(value));
  return value;  // little-endian, as the format is
}

// The shift and width of a contiguous channel mask (width 0 for an empty mask).
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
};

// Shift is the lowest set bit and bits is the run of set bits above it; the final test fails when
// any bit is set past that run. For example, 0x00FF0000 gives shift 16 and bits 8 and passes,
// while 0x0F0F gives shift 0 and bits 4 and then fails because 0x0F0F != 0xF. An empty mask passes
// with width 0.
bool MakeChannel(uint32_t mask, Channel* channel) {
  channel->mask = mask;
  if (mask == 0) return true;
  while (((mask >> channel->shift) & 1u) == 0) ++channel->shift;
  while (channel->shift + channel->bits < 32 && ((mask >> (channel->shift + channel->bits)) & 1u)) ++channel->bits;
  return (mask >> channel->shift) == ((channel->bits == 32 ? 0u : (1u << channel->bits)) - 1u);
}

// Rescales 0..top to 0..255, rounding to nearest, in 64 bits so wide channels cannot overflow. A
// 5-bit value of 16 gives (16*255 + 15) / 31 = 132, and the top value 31 gives 255.
uint8_t Expand(uint32_t pixel, const Channel& channel, uint8_t absent) {
  if (channel.bits == 0) return absent;
  const uint32_t value = (pixel & channel.mask) >> channel.shift;
  const uint32_t top = (channel.bits >= 32 ? 0xFFFFFFFFu : (1u << channel.bits) - 1u);
  return static_cast<uint8_t>((static_cast<uint64_t>(value) * 255u + top / 2) / top);
}

bool Fail(std::string* reason, const char* text) {
  if (reason != nullptr) *reason = text;
  return false;
}

}  // namespace

bool LooksLikeDds(const void* bytes, size_t size) {
  return bytes != nullptr && size >= 4 && Word(static_cast<const uint8_t*>(bytes), 0) == kMagic;
}

bool DecodeDdsMemory(const void* data, size_t size, DecodedImage* out, std::string* reason) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Beyond the magic, the surface description must state its own size (124) and the size of the
  // pixel-format block (32).
  if (!LooksLikeDds(data, size) || size < kHeaderBytes || Word(bytes, 4) != 124 || Word(bytes, 76) != 32)
    return Fail(reason, "not a DDS file");
  // Height comes before width in the header.
  const uint32_t height = Word(bytes, 12), width = Word(bytes, 16);
  const uint32_t formatFlags = Word(bytes, 80), bitCount = Word(bytes, 88);
  if ((formatFlags & kPixelFormatFourCc) != 0)
    return Fail(reason, "a compressed DDS file (only uncompressed ones load)");
  if ((Word(bytes, 112) & (kCaps2CubeMap | kCaps2Volume)) != 0) return Fail(reason, "a cube or volume DDS file");
  if ((formatFlags & kPixelFormatRgb) == 0 || (bitCount != 24 && bitCount != 32))
    return Fail(reason, "a DDS pixel format other than 24- or 32-bit RGB");
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    return Fail(reason, "a DDS size out of range");
  Channel red, green, blue, alpha;
  // The alpha mask is read only when the alpha flag is set; otherwise the empty channel yields the
  // absent value.
  const bool masksOk = MakeChannel(Word(bytes, 92), &red) && MakeChannel(Word(bytes, 96), &green) &&
                       MakeChannel(Word(bytes, 100), &blue) &&
                       MakeChannel((formatFlags & kPixelFormatAlpha) ? Word(bytes, 104) : 0u, &alpha);
  if (!masksOk) return Fail(reason, "DDS channel masks that are not contiguous");
  const size_t pixelBytes = bitCount / 8, rowBytes = static_cast<size_t>(width) * pixelBytes;
  // Comparing against the bytes after the header avoids adding anything to `size`. With both sides
  // at most 16384 and at most 4 bytes per pixel, the product stays at or below 2^30.
  if (size - kHeaderBytes < rowBytes * height) return Fail(reason, "a DDS file shorter than its size says");
  out->width = width;
  out->height = height;
  out->levels.assign(1, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4));
  uint8_t* texel = out->levels[0].data();
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i, texel += 4) {
    uint32_t pixel = 0;
    // Pixels are read back to back with no row padding, and each copy puts 3 or 4 bytes into a
    // zeroed word.
    std::memcpy(&pixel, bytes + kHeaderBytes + i * pixelBytes, pixelBytes);
    texel[0] = Expand(pixel, red, 0);
    texel[1] = Expand(pixel, green, 0);
    texel[2] = Expand(pixel, blue, 0);
    texel[3] = Expand(pixel, alpha, 255);
  }
  return true;
}

}  // namespace gpu
