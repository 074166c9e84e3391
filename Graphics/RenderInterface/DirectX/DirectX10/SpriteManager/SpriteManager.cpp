// The sprite manager's life: the unit quad, the caches' look-ups and clean-up, and the frame's two passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteManager.h"

#include <cstdint>

#include "Core/Content/ContentLines.h"
#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ImmutableBuffer.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"

namespace {

const PosTexVertex kUnitQuad[4] = {
    {{-1.0f, 1.0f, 0.0f}, {0.0f, 0.0f}},
    {{-1.0f, -1.0f, 0.0f}, {0.0f, 1.0f}},
    {{1.0f, -1.0f, 0.0f}, {1.0f, 1.0f}},
    {{1.0f, 1.0f, 0.0f}, {1.0f, 0.0f}},
};
const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The line for an element whose font or image was not cached, printed once for its object.
void RefuseUncached(const Database& component, const char* what, const std::string& name) {
  content::RefuseOnce(PrintArea::SpriteManager, content::OwnerOf(component),
                      "its \"" + component.GetName() + "\" names " + what + " \"" + name +
                          "\", which was not loaded with its level; not drawn");
}

}  // namespace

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
  D3D10::SafeRelease(pQuadVB_);
  D3D10::SafeRelease(pQuadIB_);
  pQuadVB_ = D3D10::CreateImmutableBuffer(device, kUnitQuad, sizeof(kUnitQuad), gpu::BindVertexBuffer);
  pQuadIB_ = D3D10::CreateImmutableBuffer(device, kQuadIndices, sizeof(kQuadIndices), gpu::BindIndexBuffer);
}

void SpriteManager::Draw(gpu::Device* device, const DirectX::XMMATRIX& viewProj, float width, float height,
                         Vector4 eye) {
  DrawWorld(device, viewProj, eye);
  DrawHUD(device, width, height);
}

Font* SpriteManager::FindFont(const std::string& name) const {
  auto found = umFonts_.find(name);
  return found != umFonts_.end() ? found->second : nullptr;
}

SpriteTexture* SpriteManager::FindSprite(const std::string& fileName) const {
  auto found = umSprites_.find(fileName);
  return found != umSprites_.end() ? found->second : nullptr;
}

Font* SpriteManager::FontForDrawing(const std::string& name, const Database& component) {
  Font* font = FindFont(name);
  // A refused font was reported when it was loaded.
  if (font == nullptr && refusedFonts_.count(name) == 0) RefuseUncached(component, "font", name);
  return font;
}

SpriteTexture* SpriteManager::SpriteForDrawing(const std::string& fileName, const Database& component) {
  SpriteTexture* sprite = FindSprite(fileName);
  if (sprite == nullptr) RefuseUncached(component, "image", fileName);
  return sprite;
}

void SpriteManager::DrawQuadWith(gpu::Device* device, const gpu::EffectTechnique& technique, gpu::Buffer* vertices,
                                 gpu::Buffer* indices) {
  const uint32_t stride = sizeof(PosTexVertex);
  const uint32_t offset = 0;
  const uint32_t passes = technique.GetDesc().passes;
  for (uint32_t p = 0; p < passes; ++p) {
    technique.GetPassByIndex(p).Apply();
    device->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
    device->SetIndexBuffer(indices, gpu::Format::R16_Uint, 0);
    device->DrawIndexed(6, 0, 0);
  }
}
