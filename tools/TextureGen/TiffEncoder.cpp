// Laying out the TIFF header, its one directory and the pixel strip by hand (little-endian).
#include "tools/TextureGen/TiffEncoder.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace texgen {
namespace {

enum FieldType : uint16_t { kShort = 3, kLong = 4 };

class Bytes {
 public:
  void U16(uint32_t v) {
    bytes_.push_back(static_cast<char>(v & 0xFF));
    bytes_.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  // One directory entry; a single SHORT or LONG value sits in the entry itself (SHORTs left-justified).
  void Entry(uint16_t tag, FieldType type, uint32_t count, uint32_t value) {
    U16(tag);
    U16(type);
    U32(count);
    if (type == kShort && count == 1) {
      U16(value);
      U16(0);
    } else {
      U32(value);
    }
  }
  std::vector<char>& data() { return bytes_; }

 private:
  std::vector<char> bytes_;
};

}  // namespace

bool WriteTiff(const std::string& path, const Image& image) {
  if (image.channels != 3 || image.width <= 0 || image.height <= 0) return false;
  constexpr uint32_t kEntries = 9;
  constexpr uint32_t kDirectoryAt = 8;
  constexpr uint32_t kBitsAt = kDirectoryAt + 2 + kEntries * 12 + 4;  // three SHORTs after the directory
  constexpr uint32_t kPixelsAt = kBitsAt + 6;
  const uint32_t pixelBytes = static_cast<uint32_t>(image.pixels.size());

  Bytes out;
  out.data() = {'I', 'I'};
  out.U16(42);
  out.U32(kDirectoryAt);
  out.U16(kEntries);                                              // entries in increasing tag order, as readers expect
  out.Entry(256, kLong, 1, static_cast<uint32_t>(image.width));   // ImageWidth
  out.Entry(257, kLong, 1, static_cast<uint32_t>(image.height));  // ImageLength
  out.Entry(258, kShort, 3, kBitsAt);                             // BitsPerSample 8, 8, 8
  out.Entry(259, kShort, 1, 1);                                   // Compression: none
  out.Entry(262, kShort, 1, 2);                                   // PhotometricInterpretation: RGB
  out.Entry(273, kLong, 1, kPixelsAt);                            // StripOffsets
  out.Entry(277, kShort, 1, 3);                                   // SamplesPerPixel
  out.Entry(278, kLong, 1, static_cast<uint32_t>(image.height));  // RowsPerStrip: one strip
  out.Entry(279, kLong, 1, pixelBytes);                           // StripByteCounts
  out.U32(0);                                                     // no further directory
  for (int i = 0; i < 3; ++i) out.U16(8);
  out.data().insert(out.data().end(), image.pixels.begin(), image.pixels.end());

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data().data(), static_cast<std::streamsize>(out.data().size()));
  file.close();
  return static_cast<bool>(file);
}

}  // namespace texgen
