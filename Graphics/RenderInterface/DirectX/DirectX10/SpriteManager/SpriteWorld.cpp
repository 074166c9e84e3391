// The world pass: lines of bitmap-font text standing in the scene at their objects, billboarded or turned.
#include <string>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteComponents.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/TextFrame.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;

using D3D10::EffectRegistry;

namespace {

// The text's frame before alignment: anchored at the object's position plus the component's
// offset (in world axes), facing the eye or, `turned`, turned by the relative rotations and the
// object's own.
TextFrame FrameOf(Database& component, Database& transform, Database& camera, const Vector4& eye, bool turned) {
  const Vector4 anchor(
      scene::ReadFloat(transform, KeyId(KEY_PositionX)) + scene::ReadFloat(component, KeyId(KEY_RelativePositionX)),
      scene::ReadFloat(transform, KeyId(KEY_PositionY)) + scene::ReadFloat(component, KeyId(KEY_RelativePositionY)),
      scene::ReadFloat(transform, KeyId(KEY_PositionZ)) + scene::ReadFloat(component, KeyId(KEY_RelativePositionZ)),
      0.0f);
  if (!turned) {
    const Vector4 up(scene::ReadFloat(camera, KeyId(KEY_UpX)), scene::ReadFloat(camera, KeyId(KEY_UpY)),
                     scene::ReadFloat(camera, KeyId(KEY_UpZ)), 0.0f);
    return BillboardFrame(anchor, up, eye);
  }
  return RotatedFrame(anchor, scene::ReadFloat(component, KeyId(KEY_RelativeRotationX)),
                      scene::ReadFloat(component, KeyId(KEY_RelativeRotationY)),
                      scene::ReadFloat(component, KeyId(KEY_RelativeRotationZ)),
                      *transform.GetHandle<XMMATRIX>(KeyId(KEY_Rotation)));
}

// Moves the anchor so that the alignment letters hold there for a line `lineWidth` long and
// `scale` high: 'L' and 'T' (and any other letter) leave it.
void Align(TextFrame* frame, char horizontal, char vertical, float lineWidth, float scale) {
  if (sprites::IsLetter(horizontal, 'C')) frame->P = frame->P - frame->R * (lineWidth * 0.5f);
  if (sprites::IsLetter(horizontal, 'R')) frame->P = frame->P - frame->R * lineWidth;
  if (sprites::IsLetter(vertical, 'B')) frame->P = frame->P + frame->U * scale;
  if (sprites::IsLetter(vertical, 'C')) frame->P = frame->P + frame->U * (scale * 0.5f);
}

}  // namespace

void SpriteManager::DrawWorld(gpu::Device* device, const XMMATRIX& viewProj, const Vector4& eye) {
  const DataHandle<Database> dhCurLevel = sprites::CurrentLevel();
  if (!dhCurLevel.IsValid()) return;
  // Checked every frame, also in levels without world text.
  const DataHandle<Database> dhCamera = levels::FindChild(dhCurLevel, KeyId(KEY_CurrentCamera));
  HP_FAIL_IF_TEXT(!dhCamera.IsValid(), "!dhCamera.IsValid()", "A camera is needed for world text calculations");
  if (!dhCamera.IsValid() || EffectRegistry::SpriteFX == nullptr) return;
  Database::EntryList objects;
  sprites::GetObjectEntries(*dhCurLevel, objects);
  device->SetInputLayout(InputLayouts::PosTex);
  D3D10::SpriteEffect& fx = *EffectRegistry::SpriteFX;

  for (const auto& [name, entry] : objects) {
    const DataHandle<Database> object = GetEntryHandle<Database>(entry);
    if (!object.IsValid()) continue;
    Database* component = content::OwnComponent(*object, content::kWorldTextReader);
    if (component == nullptr) continue;
    const content::Reader& reader = sprites::ReaderOf(*object, KEY_SpriteWorld);
    content::PartsRead read = 0;
    if (!content::Readable(*object, reader, &read)) continue;
    if (!sprites::IsTextReader(reader)) {
      // Level files may hold one (its image is loaded with the level), but only text stands in
      // the scene: it has no font or message to draw with.
      content::RefuseOnce(PrintArea::SpriteManager, *object,
                          "its \"SpriteWorld\" is an image, which is not drawn; only world text is");
      continue;
    }

    if (!content::Meets(*object, content::kWorldShown)) continue;
    const XMFLOAT4 color = sprites::ReadColor(*component);
    Database* transform = content::FindPart(*object, KEY_Transform);
    const std::string& fontName = *component->GetHandle<std::string>(KeyId(KEY_Font));
    const std::string& message = *component->GetHandle<std::string>(KeyId(KEY_Message));
    TextFrame frame =
        FrameOf(*component, *transform, *dhCamera, eye, content::WasRead(reader, read, content::kTurnedPart));
    char horizontal = 0, vertical = 0;
    if (!sprites::ReadAlignment(*component, reader, &horizontal, &vertical)) continue;
    Font* font = FontForDrawing(fontName, *component);
    if (font == nullptr) continue;
    // One line is `scale` world units high.
    const float scale = scene::ReadFloat(*component, KeyId(KEY_PixelScale));

    float lineWidth = 0.0f;
    for (char c : message) lineWidth += font->GlyphOf(c).xadvance * scale;
    Align(&frame, horizontal, vertical, lineWidth, scale);
    fx.FontTexture.SetResource(font->pTexture_);
    fx.Color.SetFloatVector(&color.x);

    const XMMATRIX text = TextMatrix(frame, scale);
    Vector4 pen;
    const char* previous = nullptr;
    for (const char& c : message) {
      const FontGlyph& glyph = font->GlyphOf(c);
      if (previous != nullptr) pen += frame.R * (font->Kerning(*previous, c) * scale);
      // A character the font does not list has no quad and no metrics: nothing to draw.
      if (glyph.pVertexBuffer_ != nullptr) {
        const Vector4 o = pen + (frame.R * glyph.xoffset) * scale - (frame.U * glyph.yoffset) * scale;
        const XMMATRIX wvp = text * XMMatrixTranslation(o.x, o.y, o.z) * viewProj;
        fx.WVP.SetMatrix(&wvp.r[0].f[0]);
        DrawQuadWith(device, fx.TextWorldTech, glyph.pVertexBuffer_, glyph.pIndexBuffer_);
      }
      previous = &c;
      pen += (frame.R * glyph.xadvance) * scale;
    }
  }
}
