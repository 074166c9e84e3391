// A bitmap font read from "Assets/Fonts/<name>.fnt": one page texture and 256 glyphs.
#pragma once

#include <string>

#include "Graphics/RenderInterface/DirectX/DirectX10/Font/FontGlyph.h"
#include "Platform/Gpu/Device.h"

class Font {
 public:
  using Glyph = FontGlyph;
  static constexpr int kGlyphCount = 256;

  // Reads "Assets/Fonts/" + name + ".fnt" and loads its page texture from beside it. A file
  // that cannot be opened fails the engine check, whose details name `namedBy` (who asked for
  // the font, such as a level object); if the check returns, the font stays empty. A file
  // without a line height or page size (no font file at all), or a page image that is missing
  // or does not decode, leaves the font empty (no glyphs, no texture) and not Usable, with why in
  // Refusal: whoever names the font says so, for each element naming it. A line of the file that
  // does not read, or a character code out of range, gets one line naming the file and `namedBy`.
  Font(const char* name, gpu::Device* device, const std::string& namedBy = {});
  // Releases the page texture and every glyph's buffers.
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph of a text byte; bytes above 127 index the upper half of the table.
  const Glyph& GlyphOf(char c) const { return cntGlyphs_[static_cast<unsigned char>(c)]; }
  // What to add to the pen between `previous` and `current` (line heights).
  float Kerning(char previous, char current) const {
    return GlyphOf(current).cntKerning_[static_cast<unsigned char>(previous)];
  }
  // True when the font was read and its page texture made: it can draw text.
  bool Usable() const { return pTexture_ != nullptr; }
  // Why the font is not Usable, naming its file (`"Assets/Fonts/X.fnt" gives no line height or
  // page size`); empty for a usable font.
  const std::string& Refusal() const { return refusal_; }

  gpu::ShaderResourceView* pTexture_ = nullptr;
  Glyph cntGlyphs_[kGlyphCount];
  // From the "common" line, in pixels; scaleW and scaleH are the page texture's size.
  float lineHeight = 0.0f;
  float base = 0.0f;
  float scaleW = 0.0f;
  float scaleH = 0.0f;
  // As read; only page 0 is loaded.
  int pages = 0;

 private:
  bool ReadFile(const std::string& name, gpu::Device* device, const std::string& namedBy);
  void SetGlyph(gpu::Device* device, int id, const float metrics[8]);
  void ReleaseGlyphs();

  std::string refusal_;
};
