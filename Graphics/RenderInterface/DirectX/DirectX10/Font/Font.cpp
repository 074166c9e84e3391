// Reading a font file line by line with fixed patterns and building one quad per listed glyph.
#include "Graphics/RenderInterface/DirectX/DirectX10/Font/Font.h"

#include <cstdint>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ImmutableBuffer.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/PatternScanner.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Gpu/TextureLoader.h"

namespace {

const char* const kFontFolder = "Assets/Fonts/";

const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// One line saying where and why reading stopped, and who named the font; what was read before it stays.
void ReportStop(const std::string& path, PatternScanner& scanner, const std::string& namedBy) {
  Print(PrintArea::Font, "\"%s\" line %d does not read (%s)%s; reading stops there\n", path.c_str(),
        scanner.LineAt(scanner.Position()), scanner.Error().c_str(), content::NamedBy(namedBy).c_str());
}

bool IsCharacterCode(int id) { return id >= 0 && id < Font::kGlyphCount; }

}  // namespace

Font::Font(const char* name, gpu::Device* device, const std::string& namedBy) {
  HP_FAIL_IF(device == NULL, "Font needs a device");
  if (device == nullptr) return;
  if (ReadFile(name != nullptr ? name : "", device, namedBy)) return;
  ReleaseGlyphs();
  D3D10::SafeRelease(pTexture_);
}

Font::~Font() {
  ReleaseGlyphs();
  D3D10::SafeRelease(pTexture_);
}

void Font::ReleaseGlyphs() {
  for (Glyph& glyph : cntGlyphs_) {
    D3D10::SafeRelease(glyph.pVertexBuffer_);
    D3D10::SafeRelease(glyph.pIndexBuffer_);
  }
}

// Returns false when the font was refused or the engine check returned.
bool Font::ReadFile(const std::string& name, gpu::Device* device, const std::string& namedBy) {
  const std::string path = kFontFolder + name + ".fnt";
  std::string text;
  if (!ReadTextFile(path, &text)) {
    // The fixed text first, then the path and who named the font, so a level's typo is found.
    const std::string details = "Failed to open font file " + name + ": " + path + content::NamedBy(namedBy);
    ReportAssertion("!pFile", details.c_str(), __FILE__, __LINE__);
    refusal_ = "\"" + path + "\" could not be opened";
    return false;
  }
  PatternScanner scanner(text);
  std::string pageFile;
  int charCount = 0;
  const bool headerRead = scanner.Scan("common lineHeight=%f base=%f scaleW=%f scaleH=%f pages=%i packed=0\n",
                                       {&lineHeight, &base, &scaleW, &scaleH, &pages}) &&
                          scanner.Scan("page id=0 file=%s\n", {&pageFile}) &&
                          scanner.Scan("chars count=%i\n", {&charCount});
  // Every metric is divided by the line height and every texture coordinate by the page size.
  // Font files are level content: one that cannot be used is refused, and its text not drawn.
  if (!(lineHeight > 0.0f) || !(scaleW > 0.0f) || !(scaleH > 0.0f)) {
    refusal_ = "\"" + path + "\" gives no line height or page size";
    return false;
  }
  const std::string pagePath = kFontFolder + pageFile;
  std::string why;
  pTexture_ = gpu::CreateShaderResourceViewFromFile(*device, pagePath, &why);
  if (pTexture_ == nullptr) {
    refusal_ = "page image \"" + pagePath + "\" of \"" + path + "\" " + why;
    return false;
  }
  if (!headerRead) {
    ReportStop(path, scanner, namedBy);
    return true;
  }

  for (int i = 0; i < charCount; ++i) {
    int id = 0;
    float raw[8] = {};
    float channel = 0.0f;
    if (!scanner.Scan("char id=%i x=%f y=%f width=%f height=%f xoffset=%f yoffset=%f xadvance=%f page=%f chnl=%f\n",
                      {&id, &raw[0], &raw[1], &raw[2], &raw[3], &raw[4], &raw[5], &raw[6], &raw[7], &channel})) {
      ReportStop(path, scanner, namedBy);
      return true;
    }
    if (IsCharacterCode(id))
      SetGlyph(device, id, raw);
    else
      Print(PrintArea::Font, "\"%s\" char id %d is not a character code 0-255%s; skipped\n", path.c_str(), id,
            content::NamedBy(namedBy).c_str());
  }
  if (scanner.AtEnd()) return true;

  int kerningCount = 0;
  if (!scanner.Scan("kernings count=%i\n", {&kerningCount})) {
    ReportStop(path, scanner, namedBy);
    return true;
  }
  for (int i = 0; i < kerningCount; ++i) {
    int first = 0;
    int second = 0;
    float amount = 0.0f;
    if (!scanner.Scan("kerning first=%i second=%i amount=%f\n", {&first, &second, &amount})) {
      ReportStop(path, scanner, namedBy);
      return true;
    }
    // The row of the following character holds the amount for each preceding one.
    if (IsCharacterCode(first) && IsCharacterCode(second))
      cntGlyphs_[second].cntKerning_[first] = amount / lineHeight;
    else
      Print(PrintArea::Font, "\"%s\" kerning %d %d is not between character codes 0-255%s; skipped\n", path.c_str(),
            first, second, content::NamedBy(namedBy).c_str());
  }
  return true;
}

// `raw` holds x, y, width, height, xoffset, yoffset, xadvance and page in pixels as read.
void Font::SetGlyph(gpu::Device* device, int id, const float raw[8]) {
  Glyph& glyph = cntGlyphs_[id];
  const float scale = 1.0f / lineHeight;
  glyph.x = raw[0] * scale;
  glyph.y = raw[1] * scale;
  glyph.width = raw[2] * scale;
  glyph.height = raw[3] * scale;
  glyph.xoffset = raw[4] * scale;
  glyph.yoffset = raw[5] * scale;
  glyph.xadvance = raw[6] * scale;
  glyph.page = raw[7];

  const float w = glyph.width;
  const float h = glyph.height;
  const float left = raw[0] / scaleW;
  const float right = (raw[0] + raw[2]) / scaleW;
  const float top = raw[1] / scaleH;
  const float bottom = (raw[1] + raw[3]) / scaleH;
  const PosTexVertex vertices[4] = {
      {{0, 0, 0}, {left, top}}, {{0, h, 0}, {left, bottom}}, {{w, h, 0}, {right, bottom}}, {{w, 0, 0}, {right, top}}};
  // A repeated id replaces the glyph; its earlier quad goes with it.
  D3D10::SafeRelease(glyph.pVertexBuffer_);
  D3D10::SafeRelease(glyph.pIndexBuffer_);
  glyph.pVertexBuffer_ = D3D10::CreateImmutableBuffer(device, vertices, sizeof(vertices), gpu::BindVertexBuffer);
  glyph.pIndexBuffer_ = D3D10::CreateImmutableBuffer(device, kQuadIndices, sizeof(kQuadIndices), gpu::BindIndexBuffer);
}
