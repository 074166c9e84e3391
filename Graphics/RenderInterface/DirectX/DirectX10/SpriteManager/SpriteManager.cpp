// The sprite manager's life: the unit quad, the caches' look-ups and clean-up, and the frame's two passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteManager.h"

#include <cstdint>

#include "Core/Content/ContentLines.h"
#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ImmutableBuffer.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"

namespace {

// Corners run top-left, bottom-left, bottom-right, top-right at z = 0, and texture v grows as y
// falls, so an image's top row lands on y = 1 and its bottom row on y = -1.
const PosTexVertex kUnitQuad[4] = {
    {{-1.0f, 1.0f, 0.0f}, {0.0f, 0.0f}},
    {{-1.0f, -1.0f, 0.0f}, {0.0f, 1.0f}},
    {{1.0f, -1.0f, 0.0f}, {1.0f, 1.0f}},
    {{1.0f, 1.0f, 0.0f}, {1.0f, 0.0f}},
};
// Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2; the six 16-bit
// indices match the R16_Uint format and the count of 6 used in DrawQuadWith.
const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Tells the object of `component`, once since it was last made, that the font or image its `key`
// names cannot be drawn with, `why`: `<area>: <why> (named by <who>); <not done>`.
void TellUnusable(PrintArea area, const std::string& why, const Database& component, KnownKey key,
                  const char* notDone) {
  // The line is printed against the component's owning object, so PrintOnce's once-only rule is
  // kept per object, and the object's name is what identifies who named the file.
  const Database& object = content::OwnerOf(component);
  content::PrintOnce(
      area, object,
      why + content::NamedBy(content::WhoNames(object, component.GetName().c_str(), key)) + "; " + notDone);
}

}  // namespace

// Fonts are owned outright; each image record owns one view reference, which is released before
// the record itself is deleted.
SpriteManager::~SpriteManager() {
  for (auto& [name, font] : umFonts_) delete font;
  for (auto& [name, sprite] : umSprites_) {
    D3D10::SafeRelease(sprite->pShaderResourceView);
    delete sprite;
  }
  D3D10::SafeRelease(pQuadVB_);
  D3D10::SafeRelease(pQuadIB_);
}

void SpriteManager::CreateQuad(gpu::Device* device) {
  // Releasing any earlier pair first lets CreateQuad be called again without leaking the previous
  // buffers.
  D3D10::SafeRelease(pQuadVB_);
  D3D10::SafeRelease(pQuadIB_);
  pQuadVB_ = D3D10::CreateImmutableBuffer(device, kUnitQuad, sizeof(kUnitQuad), gpu::BindVertexBuffer);
  pQuadIB_ = D3D10::CreateImmutableBuffer(device, kQuadIndices, sizeof(kQuadIndices), gpu::BindIndexBuffer);
}

void SpriteManager::Draw(gpu::Device* device, const DirectX::XMMATRIX& viewProj, float width, float height,
                         Vector4 eye) {
  // The world pass runs first, so HUD images and text are drawn after the world text into the same
  // target.
  DrawWorld(device, viewProj, eye);
  DrawHUD(device, width, height);
}

Font* SpriteManager::FindFont(const std::string& name) const {
  auto found = umFonts_.find(name);
  // Refused names are kept only in refusedFonts_, so they come back null here just like names that
  // were never loaded.
  return found != umFonts_.end() ? found->second : nullptr;
}

SpriteTexture* SpriteManager::FindSprite(const std::string& fileName) const {
  auto found = umSprites_.find(fileName);
  return found != umSprites_.end() ? found->second : nullptr;
}

Font* SpriteManager::FontForDrawing(const std::string& name, const Database& component) {
  Font* font = FindFont(name);
  if (font != nullptr) return font;
  // A refused font reports the reason its Font gave, under the Font area; a name never loaded gets
  // a built reason under SpriteManager, e.g. font "Title" gives `font "Title" was not loaded with
  // its level`.
  const auto refused = refusedFonts_.find(name);
  if (refused != refusedFonts_.end())
    TellUnusable(PrintArea::Font, refused->second, component, KEY_Font, "its text is not drawn");
  else
    TellUnusable(PrintArea::SpriteManager, "font \"" + name + "\" was not loaded with its level", component, KEY_Font,
                 "not drawn");
  return nullptr;
}

SpriteTexture* SpriteManager::SpriteForDrawing(const std::string& fileName, const Database& component) {
  SpriteTexture* sprite = FindSprite(fileName);
  if (sprite != nullptr) return sprite;
  const auto refused = refusedImages_.find(fileName);
  // Unlike fonts, both image cases print under the SpriteManager area, and only the reason text
  // differs.
  TellUnusable(
      PrintArea::SpriteManager,
      refused != refusedImages_.end() ? refused->second : "image \"" + fileName + "\" was not loaded with its level",
      component, KEY_ImageFileName, "not drawn");
  return nullptr;
}

void SpriteManager::DrawQuadWith(gpu::Device* device, const gpu::EffectTechnique& technique, gpu::Buffer* vertices,
                                 gpu::Buffer* indices) {
  // Every buffer drawn here, whether the unit quad or a glyph's quad, is read with PosTexVertex's
  // stride from offset 0.
  const uint32_t stride = sizeof(PosTexVertex);
  const uint32_t offset = 0;
  const uint32_t passes = technique.GetDesc().passes;
  // The quad is drawn once per pass, so a two-pass technique draws the six indices twice, binding
  // the buffers again after each pass is applied.
  for (uint32_t p = 0; p < passes; ++p) {
    technique.GetPassByIndex(p).Apply();
    device->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
    device->SetIndexBuffer(indices, gpu::Format::R16_Uint, 0);
    // Six indices from start 0 with base vertex 0 make exactly one quad of two triangles.
    device->DrawIndexed(6, 0, 0);
  }
}
