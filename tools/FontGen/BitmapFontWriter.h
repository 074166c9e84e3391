// Rasterising a TrueType font's printable ASCII characters into one page and its ".fnt" text.
#pragma once

#include <string>
#include <vector>

namespace fontgen {

// One packed character, in pixels of the page. Its box holds its ink with two empty texels all
// round (none for a character without ink), and boxes stand at least two texels apart.
struct PackedGlyph {
  int id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int xoffset = 0;
  int yoffset = 0;
  int xadvance = 0;
};

struct KerningPair {
  int first = 0;
  int second = 0;
  int amount = 0;
};

// A rasterised font: the coverage page (one byte a texel) and the descriptor's values.
struct BitmapFont {
  int lineHeight = 0;
  int base = 0;
  int pageWidth = 0;
  int pageHeight = 0;
  std::vector<unsigned char> coverage;
  std::vector<PackedGlyph> glyphs;
  std::vector<KerningPair> kernings;
};

// The first and last character written: the printable ASCII range.
constexpr int kFirstCharacter = 32;
constexpr int kLastCharacter = 126;

// Rasterises the characters of the TrueType file at `ttfPath` `pixelHeight` pixels high (ascent
// to descent) and packs them into a page 256 texels wide. Returns false, with a printed line,
// when the file cannot be read or is not a font.
bool RasteriseFont(const std::string& ttfPath, int pixelHeight, BitmapFont* font);

// The ".fnt" text of `font` whose page is the file `pageFile`.
std::string DescriptorText(const BitmapFont& font, const std::string& pageFile);

// Writes `folder`/`name`.fnt and its page `folder`/`name`.png (white, coverage in alpha).
// Returns false, with a printed line, when a file cannot be written.
bool WriteFontFiles(const BitmapFont& font, const std::string& folder, const std::string& name);

}  // namespace fontgen
