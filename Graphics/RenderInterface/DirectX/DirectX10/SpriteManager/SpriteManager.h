// The HUD and world sprites and text of the current level: fonts and images cached by name, drawn into the HUD texture.
#pragma once

#include <string>
#include <unordered_map>

#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"
#include "Core/Vector4.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Font/Font.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Gpu/EffectVariables.h"
#include "Platform/Math/Math.h"

// One loaded image: its view (one reference owned by the record) and its texel size.
struct SpriteTexture {
  gpu::ShaderResourceView* pShaderResourceView = nullptr;
  float fWidth = 0.0f;
  float fHeight = 0.0f;
};

// Keeps no record per object: both passes read the "SpriteHUD" and "SpriteWorld" components of
// the current level's objects afresh every frame, so scripts change an element by writing its
// component. What is read of each is its reader's (Core/Content/ContentNeeds.h), walked in order.
// Fonts and images are loaded once per name when a level has been read (the menus' and the
// archetypes' with every level) and stay until the manager goes. Main thread only.
class SpriteManager {
 public:
  // Both caches empty, no quad.
  SpriteManager() = default;
  // Destroys every font, releases every image and the quad's buffers.
  ~SpriteManager();
  SpriteManager(const SpriteManager&) = delete;
  SpriteManager& operator=(const SpriteManager&) = delete;

  // Start-up: the unit quad every HUD image is drawn on (-1..1 on both axes, texture (0, 0) at
  // (-1, 1)). Creation failures are not examined: a missing quad draws nothing.
  void CreateQuad(gpu::Device* device);
  // A level has been read: loads the font (a text element) or image of every object's
  // "SpriteWorld", or of its "SpriteHUD" when it has no "SpriteWorld", and the same for every
  // object of every menu under root "Menus" (a menu opens over any level, its objects copied in)
  // and every archetype under root "GameObjectArchetypes" (a script makes objects of them in any
  // level). A text without "Font", or naming a font with no file, or an image without
  // "ImageFileName" fails the engine check, whose details name the object, menu object or
  // archetype; a "SpriteHUD" without an int "IsText", or a
  // value of another kind where a sprite component belongs, is refused with one line and loads nothing. A font or image
  // file that cannot be used is named, with who named it, once for each object naming it (and again when the object is
  // made again).
  void LoadLevelResources(DataHandle<Database>& level, gpu::Device* device);
  // Loads "Assets/Fonts/<name>.fnt" once; a name already cached, or refused, is not read again. A
  // file that cannot be opened fails the engine check, whose details name `namedBy` (who asked for
  // it). A font the file or its page image cannot make is not cached, and remembered with why:
  // each element naming it is told so, once, and not drawn.
  void LoadFont(gpu::Device* device, const std::string& name, const std::string& namedBy = {});
  // Loads "Assets/Sprites/<fileName>" once. An image that does not load stores no record and is
  // not tried again: each element naming it is told so, once, and not drawn. A resource that is
  // not a 2-D texture fails the engine check.
  void LoadSprite(gpu::Device* device, const std::string& fileName);

  // Every frame, into the bound HUD texture: world text placed with the camera's view-projection
  // and eye (w = 0), then HUD images and text on a `width` x `height` screen.
  void Draw(gpu::Device* device, const DirectX::XMMATRIX& viewProj, float width, float height, Vector4 eye);
  // Every "SpriteWorld" of the current level as one line of text in the scene. The level and
  // its "CurrentCamera" must exist (engine check), whether or not it has world text. A world
  // image ("IsText" 0) is not drawn, with one line for its object.
  // An element that lacks a key its reader reads, or holds it as another kind (its object's
  // "Transform" included), is not drawn; so is one whose font is not cached. Each such element
  // gets one line naming its object, component and key (or the font and who named it), the first
  // time since its object was last made (both passes). A shown one without its alignment letters
  // fails the engine check, whose details name them.
  void DrawWorld(gpu::Device* device, const DirectX::XMMATRIX& viewProj, const Vector4& eye);
  // Every "SpriteHUD" of the current level, in object order, each by its reader (text or image).
  // The level must exist (engine check).
  void DrawHUD(gpu::Device* device, float width, float height);
  // One HUD image element, when its object holds what the image reader reads.
  void DrawHUDSprite(gpu::Device* device, float width, float height, Database& component);
  // One HUD text element, when its object holds what the text reader reads.
  void DrawHUDText(gpu::Device* device, float width, float height, Database& component);

  // The cached font or image under a name; null when it was never loaded.
  Font* FindFont(const std::string& name) const;
  SpriteTexture* FindSprite(const std::string& fileName) const;
  gpu::Buffer* QuadVertexBuffer() const { return pQuadVB_; }
  gpu::Buffer* QuadIndexBuffer() const { return pQuadIB_; }

 private:
  // The cached font or image that `component` names, for drawing; null when there is none, with
  // one line for its object: why the file could not be used, or that the name was not loaded
  // (an object given another name after its level started, or the HUD half of an object whose
  // world half was loaded).
  Font* FontForDrawing(const std::string& name, const Database& component);
  SpriteTexture* SpriteForDrawing(const std::string& fileName, const Database& component);
  // Loads the font or image of the sprite component of every object of `objects`.
  void LoadEachObject(gpu::Device* device, Database& objects);
  // Loads the font or image of the sprite component of `object` (see LoadLevelResources).
  void LoadObjectResources(gpu::Device* device, Database& object);
  // Loads the font a text element names, `reader` being its reader (the engine check when it names none).
  void LoadTextFont(gpu::Device* device, Database& sprite, const content::Reader& reader);
  // Loads the image an image element names (the engine check when it names none).
  void LoadImage(gpu::Device* device, Database& sprite, const content::Reader& reader);
  // Draws the six indices of `vertices` and `indices` with every pass of `technique`.
  static void DrawQuadWith(gpu::Device* device, const gpu::EffectTechnique& technique, gpu::Buffer* vertices,
                           gpu::Buffer* indices);

  std::unordered_map<std::string, SpriteTexture*> umSprites_;
  std::unordered_map<std::string, Font*> umFonts_;
  gpu::Buffer* pQuadVB_ = nullptr;
  gpu::Buffer* pQuadIB_ = nullptr;
  // Fonts and images that could not be used, by name, with why (`"<file>" gives no line height
  // or page size`): kept so that each element naming one is told, and the file is not read again.
  std::unordered_map<std::string, std::string> refusedFonts_;
  std::unordered_map<std::string, std::string> refusedImages_;
};
