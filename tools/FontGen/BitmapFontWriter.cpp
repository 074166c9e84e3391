// Rasterising with stb_truetype, shelf packing into one page and writing the page and descriptor.
#include "tools/FontGen/BitmapFontWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_TRUETYPE_STATIC
#include <stb/stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace fontgen {
namespace {

constexpr int kPageWidth = 256;
// Empty texels inside each glyph's box around its ink: room for the outline the HUD draws there.
constexpr int kMargin = 2;
// Empty texels between boxes. Text drawn smaller than the page samples its smaller mip levels, where
// every texel covers two, four, ... of the page's: with margins and gap together, inks stay apart
// down to the level a quarter of the page's size.
constexpr int kGap = 2;

int NextPowerOfTwo(int value) {
  int power = 1;
  while (power < value) power *= 2;
  return power;
}

bool ReadBytes(const std::string& path, std::vector<unsigned char>* bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !bytes->empty();
}

// Places every glyph on shelves left to right, top to bottom; returns the height used.
int PackShelves(std::vector<PackedGlyph>& glyphs) {
  int penX = kGap;
  int penY = kGap;
  int shelfHeight = 0;
  for (PackedGlyph& glyph : glyphs) {
    if (penX + glyph.width + kGap > kPageWidth) {
      penX = kGap;
      penY += shelfHeight + kGap;
      shelfHeight = 0;
    }
    glyph.x = penX;
    glyph.y = penY;
    penX += glyph.width + kGap;
    shelfHeight = std::max(shelfHeight, glyph.height);
  }
  return penY + shelfHeight + kGap;
}

void CollectKernings(const stbtt_fontinfo& info, float scale, BitmapFont* font) {
  for (int first = kFirstCharacter; first <= kLastCharacter; ++first) {
    for (int second = kFirstCharacter; second <= kLastCharacter; ++second) {
      const int amount = static_cast<int>(std::lround(stbtt_GetCodepointKernAdvance(&info, first, second) * scale));
      if (amount != 0) font->kernings.push_back({first, second, amount});
    }
  }
}

}  // namespace

bool RasteriseFont(const std::string& ttfPath, int pixelHeight, BitmapFont* font) {
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info;
  if (!ReadBytes(ttfPath, &ttf) || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    std::printf("FontGen: \"%s\" cannot be read as a TrueType font\n", ttfPath.c_str());
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  *font = BitmapFont();
  font->lineHeight = static_cast<int>(std::lround((ascent - descent + lineGap) * scale));
  font->base = static_cast<int>(std::lround(ascent * scale));

  for (int c = kFirstCharacter; c <= kLastCharacter; ++c) {
    int advance = 0, leftBearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointHMetrics(&info, c, &advance, &leftBearing);
    stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
    PackedGlyph glyph;
    glyph.id = c;
    // A character without ink (the space) gets no box, and so no margin.
    const int margin = x1 > x0 && y1 > y0 ? kMargin : 0;
    glyph.width = x1 - x0 + 2 * margin;
    glyph.height = y1 - y0 + 2 * margin;
    glyph.xoffset = x0 - margin;
    // y0 is measured up from the baseline (negative above it); the descriptor measures from the line's top.
    glyph.yoffset = font->base + y0 - margin;
    glyph.xadvance = static_cast<int>(std::lround(advance * scale));
    font->glyphs.push_back(glyph);
  }
  font->pageWidth = kPageWidth;
  font->pageHeight = NextPowerOfTwo(PackShelves(font->glyphs));
  font->coverage.assign(static_cast<size_t>(font->pageWidth) * font->pageHeight, 0);
  for (const PackedGlyph& glyph : font->glyphs) {
    if (glyph.width == 0 || glyph.height == 0) continue;
    const size_t inkX = static_cast<size_t>(glyph.x) + kMargin, inkY = static_cast<size_t>(glyph.y) + kMargin;
    unsigned char* corner = &font->coverage[inkY * font->pageWidth + inkX];
    stbtt_MakeCodepointBitmap(&info, corner, glyph.width - 2 * kMargin, glyph.height - 2 * kMargin, font->pageWidth,
                              scale, scale, glyph.id);
  }
  CollectKernings(info, scale, font);
  return true;
}

std::string DescriptorText(const BitmapFont& font, const std::string& pageFile) {
  std::ostringstream text;
  text << "common lineHeight=" << font.lineHeight << " base=" << font.base << " scaleW=" << font.pageWidth
       << " scaleH=" << font.pageHeight << " pages=1 packed=0\n";
  text << "page id=0 file=" << pageFile << "\n";
  text << "chars count=" << font.glyphs.size() << "\n";
  for (const PackedGlyph& g : font.glyphs) {
    text << "char id=" << g.id << "   x=" << g.x << "     y=" << g.y << "     width=" << g.width
         << "     height=" << g.height << "     xoffset=" << g.xoffset << "     yoffset=" << g.yoffset
         << "    xadvance=" << g.xadvance << "     page=0  chnl=15\n";
  }
  if (!font.kernings.empty()) {
    text << "kernings count=" << font.kernings.size() << "\n";
    for (const KerningPair& k : font.kernings)
      text << "kerning first=" << k.first << "  second=" << k.second << "  amount=" << k.amount << "\n";
  }
  return text.str();
}

bool WriteFontFiles(const BitmapFont& font, const std::string& folder, const std::string& name) {
  const std::string pageFile = name + ".png";
  std::vector<unsigned char> rgba(font.coverage.size() * 4, 255);
  for (size_t i = 0; i < font.coverage.size(); ++i) rgba[i * 4 + 3] = font.coverage[i];
  const std::string pagePath = folder + "/" + pageFile;
  if (stbi_write_png(pagePath.c_str(), font.pageWidth, font.pageHeight, 4, rgba.data(), font.pageWidth * 4) == 0) {
    std::printf("FontGen: cannot write \"%s\"\n", pagePath.c_str());
    return false;
  }
  const std::string descriptorPath = folder + "/" + name + ".fnt";
  std::ofstream descriptor(descriptorPath, std::ios::binary);
  descriptor << DescriptorText(font, pageFile);
  descriptor.close();
  if (!descriptor) {
    std::printf("FontGen: cannot write \"%s\"\n", descriptorPath.c_str());
    return false;
  }
  return true;
}

}  // namespace fontgen
