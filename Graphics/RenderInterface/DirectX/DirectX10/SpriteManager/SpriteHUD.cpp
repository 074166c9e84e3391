// The HUD pass: images on the unit quad and lines of bitmap-font text laid out in pixels from the top-left corner.
#include <string>

#include "Core/Content/ContentLines.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteComponents.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteManager.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;

using D3D10::EffectRegistry;

namespace {

// Where a line of `lineWidth` pixels starts so that its alignment letter holds at the anchor
// ScreenPositionX (-1 left edge, 1 right edge). A letter that asks for no anchor (`anchored`
// false) starts at 0.
float TextStartX(Database& component, bool anchored, char letter, float width, float lineWidth) {
  if (!anchored) return 0.0f;
  const float anchor = (scene::ReadFloat(component, KeyId(KEY_ScreenPositionX)) + 1.0f) * 0.5f * width;
  if (sprites::IsLetter(letter, 'C')) return anchor - lineWidth * 0.5f;
  if (sprites::IsLetter(letter, 'R')) return anchor - lineWidth;
  return anchor;
}

// The top of a line `fs` pixels high hung from the anchor ScreenPositionY (-1 top, 1 bottom).
float TextStartY(Database& component, bool anchored, char letter, float height, float fs) {
  if (!anchored) return 0.0f;
  const float anchor = (scene::ReadFloat(component, KeyId(KEY_ScreenPositionY)) + 1.0f) * 0.5f * height;
  if (sprites::IsLetter(letter, 'C')) return anchor - fs * 0.5f;
  if (sprites::IsLetter(letter, 'B')) return anchor - fs;
  return anchor;
}

// Scaling by (scaleU, scaleV, 1), then translation by (translateU, translateV, 0).
XMMATRIX TextureTransform(Database& transform) {
  return XMMatrixScaling(scene::ReadFloat(transform, KeyId(KEY_scaleU)), scene::ReadFloat(transform, KeyId(KEY_scaleV)),
                         1.0f) *
         XMMatrixTranslation(scene::ReadFloat(transform, KeyId(KEY_translateU)),
                             scene::ReadFloat(transform, KeyId(KEY_translateV)), 0.0f);
}

}  // namespace

void SpriteManager::DrawHUD(gpu::Device* device, float width, float height) {
  const DataHandle<Database> dhCurLevel = sprites::CurrentLevel();
  if (!dhCurLevel.IsValid() || EffectRegistry::SpriteFX == nullptr) return;
  Database::EntryList objects;
  sprites::GetObjectEntries(*dhCurLevel, objects);
  device->SetInputLayout(InputLayouts::PosTex);
  for (const auto& [name, entry] : objects) {
    const DataHandle<Database> object = GetEntryHandle<Database>(entry);
    if (!object.IsValid()) continue;
    Database* component = content::OwnComponent(*object, content::kHudTextReader);
    if (component == nullptr) continue;
    if (sprites::IsTextReader(sprites::ReaderOf(*object, KEY_SpriteHUD)))
      DrawHUDText(device, width, height, *component);
    else
      DrawHUDSprite(device, width, height, *component);
  }
}

void SpriteManager::DrawHUDSprite(gpu::Device* device, float width, float height, Database& component) {
  D3D10::SpriteEffect& fx = *EffectRegistry::SpriteFX;
  Database& object = content::OwnerOf(component);
  content::PartsRead read = 0;
  if (!content::Readable(object, content::kHudImageReader, &read)) return;
  const std::string& fileName = *component.GetHandle<std::string>(KeyId(KEY_ImageFileName));
  const float widthPercentage = scene::ReadFloat(component, KeyId(KEY_Width));
  Database* transform = content::WasRead(content::kHudImageReader, read, content::kHudScrollPart)
                            ? content::FindPart(object, KEY_TextureTransform)
                            : nullptr;

  // Without a transform of its own the image keeps whatever transform the last one set.
  const gpu::EffectTechnique* technique = &fx.SpriteHUDTech;
  if (transform != nullptr) {
    const XMMATRIX m = TextureTransform(*transform);
    fx.TexTransform.SetMatrix(&m.r[0].f[0]);
    technique = &fx.SpriteHUDScrollTech;
  }
  SpriteTexture* sprite = SpriteForDrawing(fileName, component);
  if (sprite == nullptr) return;
  fx.FontTexture.SetResource(sprite->pShaderResourceView);
  fx.SpriteWidth.SetFloat(sprite->fWidth);
  fx.SpriteHeight.SetFloat(sprite->fHeight);
  fx.WidthPercentage.SetFloat(widthPercentage);
  fx.ScreenWidth.SetFloat(width);
  fx.ScreenHeight.SetFloat(height);

  if (!content::Meets(object, content::kHudShown)) return;
  const XMFLOAT4 color = sprites::ReadColor(component);
  fx.Color.SetFloatVector(&color.x);
  char horizontal = 0, vertical = 0;
  if (!sprites::ReadAlignment(component, content::kHudImageReader, &horizontal, &vertical)) return;

  // The quad's centre sits one half side (1) inside the anchor on the aligned edge.
  float x = scene::ReadFloat(component, KeyId(KEY_ScreenPositionX));
  float y = scene::ReadFloat(component, KeyId(KEY_ScreenPositionY));
  if (sprites::IsLetter(horizontal, 'L')) x += 1.0f;
  if (sprites::IsLetter(horizontal, 'R')) x -= 1.0f;
  if (sprites::IsLetter(vertical, 'B')) y += 1.0f;
  if (sprites::IsLetter(vertical, 'T')) y -= 1.0f;
  const float position[4] = {x, y, 0.0f, 1.0f};
  fx.Position.SetFloatVector(position);
  DrawQuadWith(device, *technique, pQuadVB_, pQuadIB_);
}

void SpriteManager::DrawHUDText(gpu::Device* device, float width, float height, Database& component) {
  D3D10::SpriteEffect& fx = *EffectRegistry::SpriteFX;
  Database& object = content::OwnerOf(component);
  content::PartsRead read = 0;
  if (!content::Readable(object, content::kHudTextReader, &read)) return;
  const std::string& fontName = *component.GetHandle<std::string>(KeyId(KEY_Font));
  const std::string& message = *component.GetHandle<std::string>(KeyId(KEY_Message));
  const float pixelScale = scene::ReadFloat(component, KeyId(KEY_PixelScale));
  // One line is this many pixels high: a fraction of the screen's smaller side.
  const float fs = pixelScale * (height <= width ? height : width);

  Font* font = FontForDrawing(fontName, component);
  if (font == nullptr) return;
  fx.FontTexture.SetResource(font->pTexture_);
  fx.ScreenWidth.SetFloat(width);
  fx.ScreenHeight.SetFloat(height);
  fx.FontScale.SetFloat(fs);

  if (!content::Meets(object, content::kHudShown)) return;
  const XMFLOAT4 color = sprites::ReadColor(component);
  fx.Color.SetFloatVector(&color.x);
  char horizontal = 0, vertical = 0;
  if (!sprites::ReadAlignment(component, content::kHudTextReader, &horizontal, &vertical)) return;

  // The measured width is the advance sum: kerning and offsets move glyphs, not the line box.
  float lineWidth = 0.0f;
  for (char c : message) lineWidth += font->GlyphOf(c).xadvance * fs;
  using content::kHudTextReader;
  float x = TextStartX(component, content::WasRead(kHudTextReader, read, content::kHudAnchorXPart), horizontal, width,
                       lineWidth);
  const float y =
      TextStartY(component, content::WasRead(kHudTextReader, read, content::kHudAnchorYPart), vertical, height, fs);

  const char* previous = nullptr;
  for (const char& c : message) {
    const FontGlyph& glyph = font->GlyphOf(c);
    if (previous != nullptr) x += font->Kerning(*previous, c) * fs;
    // A character the font does not list has no quad and no metrics: nothing to draw.
    if (glyph.pVertexBuffer_ != nullptr) {
      const float position[4] = {x + glyph.xoffset * fs, y + glyph.yoffset * fs, -1.0f, 1.0f};
      fx.Position.SetFloatVector(position);
      DrawQuadWith(device, fx.TextHUDTech, glyph.pVertexBuffer_, glyph.pIndexBuffer_);
    }
    x += glyph.xadvance * fs;
    previous = &c;
  }
}
