// The HUD and world sprites and text of the current level: fonts and images cached by name, drawn into the HUD texture.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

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
// component. Fonts and images are loaded once per name when a level has been read (the menus'
// with every level) and stay until the manager goes. Main thread only.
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
  // A level has been read: loads the font ("IsText" nonzero) or image of every object's
  // "SpriteWorld", or of its "SpriteHUD" when it has no "SpriteWorld", and the same for every
  // object of every menu under root "Menus" (a menu opens over any level, its objects copied in).
  // A text without "Font" or an image without "ImageFileName" fails the engine check, whose
  // details name the object; a "SpriteHUD" without an int "IsText", or a value of another kind
  // where a sprite component belongs, is refused with one line and loads nothing.
  void LoadLevelResources(DataHandle<Database>& level, gpu::Device* device);
  // Loads "Assets/Fonts/<name>.fnt" once; a name already cached is not read again. A file that
  // cannot be opened fails the engine check, whose details name `namedBy` (who asked for it). A
  // font the file or its page image cannot make is refused with one line (Font) and not cached:
  // its text is not drawn, with no further line, and the name is not read again.
  void LoadFont(gpu::Device* device, const std::string& name, const std::string& namedBy = {});
  // Loads "Assets/Sprites/<fileName>" once. An image that does not load is reported with one
  // line naming the file and stores no record; a resource that is not a 2-D texture fails the
  // engine check.
  void LoadSprite(gpu::Device* device, const std::string& fileName);

  // Every frame, into the bound HUD texture: world text placed with the camera's view-projection
  // and eye (w = 0), then HUD images and text on a `width` x `height` screen.
  void Draw(gpu::Device* device, const DirectX::XMMATRIX& viewProj, float width, float height, Vector4 eye);
  // Every "SpriteWorld" of the current level as one line of text in the scene. The level and
  // its "CurrentCamera" must exist (engine check), whether or not it has world text. A world
  // image ("IsText" 0) is not drawn, with one line for its object.
  // An element that lacks a key the passes read, or holds it as another kind (its object's
  // "Transform" included), is not drawn; so is one whose font or image is not cached. Each such
  // element gets one line naming its object, component and key, the first time since its object
  // was last made (both passes). One without its alignment letters fails the engine check, whose
  // details name them.
  void DrawWorld(gpu::Device* device, const DirectX::XMMATRIX& viewProj, const Vector4& eye);
  // Every "SpriteHUD" of the current level, in object order. The level must exist (engine check).
  void DrawHUD(gpu::Device* device, float width, float height);
  // One HUD image element.
  void DrawHUDSprite(gpu::Device* device, float width, float height, Database& component);
  // One HUD text element.
  void DrawHUDText(gpu::Device* device, float width, float height, Database& component);

  // The cached font or image under a name; null when it was never loaded.
  Font* FindFont(const std::string& name) const;
  SpriteTexture* FindSprite(const std::string& fileName) const;
  gpu::Buffer* QuadVertexBuffer() const { return pQuadVB_; }
  gpu::Buffer* QuadIndexBuffer() const { return pQuadIB_; }

 private:
  // The cached font or image that `component` names, for drawing; null when it is not cached (an
  // object made after its level started, or the HUD half of an object whose world half was
  // loaded), with one line for its object, and none for a font refused when it was loaded.
  Font* FontForDrawing(const std::string& name, const Database& component);
  SpriteTexture* SpriteForDrawing(const std::string& fileName, const Database& component);
  // The "Transform" of `object` when its world text `component` holds what it reads after its
  // alpha test, and the transform what the text reads of it; else null, with its line.
  Database* WorldTextTransform(Database& component, Database& object);
  // Whether a `kind` element is text; none, with its line, for one whose "IsText" is not an int
  // or a HUD element without one.
  std::optional<bool> IsTextElement(Database& sprite, KnownKey kind);
  // Loads the font or image of the sprite component of `object` (see LoadLevelResources).
  void LoadObjectResources(gpu::Device* device, Database& object);
  // Loads the font a text element names (the engine check when it names none).
  void LoadTextFont(gpu::Device* device, Database& sprite);
  // Loads the image an image element names (the engine check when it names none).
  void LoadImage(gpu::Device* device, Database& sprite);
  // Draws the six indices of `vertices` and `indices` with every pass of `technique`.
  static void DrawQuadWith(gpu::Device* device, const gpu::EffectTechnique& technique, gpu::Buffer* vertices,
                           gpu::Buffer* indices);

  std::unordered_map<std::string, SpriteTexture*> umSprites_;
  std::unordered_map<std::string, Font*> umFonts_;
  gpu::Buffer* pQuadVB_ = nullptr;
  gpu::Buffer* pQuadIB_ = nullptr;
  // Fonts refused when loaded: their text is skipped without a further line.
  std::unordered_set<std::string> refusedFonts_;
};
