// Loading what the sprite components of levels and menus name: fonts by name and images from "Assets/Sprites/", once.
#include <optional>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteComponents.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteManager.h"
#include "Platform/Gpu/TextureLoader.h"

void SpriteManager::LoadLevelResources(DataHandle<Database>& level, gpu::Device* device) {
  Database::EntryList objects;
  sprites::GetObjectEntries(*level, objects);
  for (const auto& [name, entry] : objects) {
    const DataHandle<Database> object = GetEntryHandle<Database>(entry);
    if (object.IsValid()) LoadObjectResources(device, *object);
  }
  // A menu opens over whatever level runs, its objects copied in: what they draw is loaded with
  // every level, so no level's own objects need to share it. Menus and entries that are not
  // databases were reported when the menus were read.
  const DataHandle<Database> menus = levels::FindRootChild(KEY_Menus);
  if (!menus.IsValid()) return;
  Database::EntryList menuEntries;
  menus->GetEntries(menuEntries);
  for (const auto& [menuName, menuEntry] : menuEntries) {
    const DataHandle<Database> menu = GetEntryHandle<Database>(menuEntry);
    if (!menu.IsValid()) continue;
    menu->GetEntries(objects);
    for (const auto& [name, entry] : objects) {
      const DataHandle<Database> object = GetEntryHandle<Database>(entry);
      if (object.IsValid()) LoadObjectResources(device, *object);
    }
  }
}

void SpriteManager::LoadObjectResources(gpu::Device* device, Database& object) {
  // An object with both components is loaded through its world one only.
  KnownKey kind = KEY_SpriteWorld;
  Database* sprite = content::OwnComponent(object, content::kWorldTextReader);
  if (sprite == nullptr) {
    kind = KEY_SpriteHUD;
    sprite = content::OwnComponent(object, content::kHudTextReader);
  }
  if (sprite == nullptr) return;
  const std::optional<bool> text = IsTextElement(*sprite, kind);
  if (!text.has_value()) return;
  if (*text)
    LoadTextFont(device, *sprite);
  else
    LoadImage(device, *sprite);
}

std::optional<bool> SpriteManager::IsTextElement(Database& sprite, KnownKey kind) {
  // A world element without "IsText" is text, as it always was; a HUD element says which it is.
  if (kind == KEY_SpriteWorld && sprite.GetType(KeyId(KEY_IsText)) == META_MISSING) return true;
  const bool world = kind == KEY_SpriteWorld;
  if (!content::Readable(world ? content::kWorldTextReader : content::kHudTextReader, sprite,
                         world ? content::kWorldKindNeeds : content::kHudKindNeeds))
    return std::nullopt;
  return *sprite.GetHandle<int>(KeyId(KEY_IsText)) != 0;
}

void SpriteManager::LoadTextFont(gpu::Device* device, Database& sprite) {
  if (!HP_HOLDS_KEPT(content::KeptOn(sprites::ReaderOf(sprite), KEY_Font), sprite)) return;
  LoadFont(device, *sprite.GetHandle<std::string>(KeyId(KEY_Font)),
           content::WhoNames(content::OwnerOf(sprite), sprite.GetName().c_str(), KEY_Font));
}

void SpriteManager::LoadImage(gpu::Device* device, Database& sprite) {
  if (HP_HOLDS_KEPT(content::KeptOn(content::kHudImageReader, KEY_ImageFileName), sprite))
    LoadSprite(device, *sprite.GetHandle<std::string>(KeyId(KEY_ImageFileName)));
}

void SpriteManager::LoadFont(gpu::Device* device, const std::string& name, const std::string& namedBy) {
  if (umFonts_.count(name) != 0 || refusedFonts_.count(name) != 0) return;
  Font* font = new Font(name.c_str(), device, namedBy);
  if (!font->Usable()) {
    delete font;
    refusedFonts_.insert(name);
    return;
  }
  umFonts_[name] = font;
}

void SpriteManager::LoadSprite(gpu::Device* device, const std::string& fileName) {
  const std::string path = "Assets/Sprites/" + fileName;
  if (umSprites_.count(fileName) != 0) return;
  gpu::ShaderResourceView* view = gpu::CreateShaderResourceViewFromFile(*device, path);
  if (view == nullptr) {
    // No record: every element naming the file is skipped when drawn.
    Print(PrintArea::SpriteManager, "image \"%s\" could not be loaded; elements naming it are not drawn\n",
          path.c_str());
    return;
  }
  const gpu::Texture* resource = view->GetResource();
  const gpu::ResourceDimension dim = resource->Dimension();
  HP_FAIL_IF_TEXT(dim != gpu::ResourceDimension::Texture2D, "dim != D3D10_RESOURCE_DIMENSION_TEXTURE2D",
                  "A Sprite object must have a 2dtexture resource. Something is wrong with the format");
  if (dim != gpu::ResourceDimension::Texture2D) {
    D3D10::SafeRelease(view);
    return;
  }
  const gpu::Texture2DDesc desc = static_cast<const gpu::Texture2D*>(resource)->Desc();
  umSprites_[fileName] = new SpriteTexture{view, static_cast<float>(desc.width), static_cast<float>(desc.height)};
}
