// Loading what the sprite components of levels, menus and archetypes name: fonts by name and images from
// "Assets/Sprites/", once.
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
  const DataHandle<Database> objects = levels::FindObjects(level);
  if (objects.IsValid()) LoadEachObject(device, *objects);
  // A menu opens over whatever level runs, its objects copied in: what they draw is loaded with
  // every level, so no level's own objects need to share it. Menus and entries that are not
  // databases were reported when the menus were read.
  const DataHandle<Database> menus = levels::FindRootChild(KEY_Menus);
  if (menus.IsValid()) {
    Database::EntryList menuEntries;
    menus->GetEntries(menuEntries);
    for (const auto& [menuName, menuEntry] : menuEntries) {
      const DataHandle<Database> menu = GetEntryHandle<Database>(menuEntry);
      if (menu.IsValid()) LoadEachObject(device, *menu);
    }
  }
  // A script makes objects of the archetypes during play, in any level: what they draw is loaded
  // with every level too, so an object made mid-game is drawn from its first frame. Their checks
  // and lines are a level object's, naming the archetype.
  const DataHandle<Database> archetypes = levels::FindRootChild(KEY_GameObjectArchetypes);
  if (archetypes.IsValid()) LoadEachObject(device, *archetypes);
}

void SpriteManager::LoadEachObject(gpu::Device* device, Database& objects) {
  Database::EntryList entries;
  objects.GetEntries(entries);
  for (const auto& [name, entry] : entries) {
    const DataHandle<Database> object = GetEntryHandle<Database>(entry);
    if (object.IsValid()) LoadObjectResources(device, *object);
  }
}

void SpriteManager::LoadObjectResources(gpu::Device* device, Database& object) {
  // An object with both components is loaded through its world one only.
  Database* sprite = content::OwnComponent(object, content::kWorldTextReader);
  if (sprite == nullptr) sprite = content::OwnComponent(object, content::kHudTextReader);
  if (sprite == nullptr || !content::Readable(object, sprites::ReaderOf(*sprite), sprites::KindPartOf(*sprite))) return;
  const content::Reader& reader = sprites::ReaderOf(*sprite);
  if (sprites::IsTextReader(reader))
    LoadTextFont(device, *sprite, reader);
  else
    LoadImage(device, *sprite, reader);
}

void SpriteManager::LoadTextFont(gpu::Device* device, Database& sprite, const content::Reader& reader) {
  if (!HP_HOLDS_KEPT(content::KeptOn(reader, KEY_Font), sprite)) return;
  const std::string& name = *sprite.GetHandle<std::string>(KeyId(KEY_Font));
  LoadFont(device, name, content::WhoNames(content::OwnerOf(sprite), sprite.GetName().c_str(), KEY_Font));
  if (FindFont(name) == nullptr) FontForDrawing(name, sprite);
}

void SpriteManager::LoadImage(gpu::Device* device, Database& sprite, const content::Reader& reader) {
  if (!HP_HOLDS_KEPT(content::KeptOn(reader, KEY_ImageFileName), sprite)) return;
  const std::string& fileName = *sprite.GetHandle<std::string>(KeyId(KEY_ImageFileName));
  LoadSprite(device, fileName);
  if (FindSprite(fileName) == nullptr) SpriteForDrawing(fileName, sprite);
}

void SpriteManager::LoadFont(gpu::Device* device, const std::string& name, const std::string& namedBy) {
  if (umFonts_.count(name) != 0 || refusedFonts_.count(name) != 0) return;
  Font* font = new Font(name.c_str(), device, namedBy);
  if (!font->Usable()) {
    // Not cached and not read again: each element naming it is told why when it is loaded or drawn.
    refusedFonts_[name] = font->Refusal();
    delete font;
    return;
  }
  umFonts_[name] = font;
}

void SpriteManager::LoadSprite(gpu::Device* device, const std::string& fileName) {
  const std::string path = "Assets/Sprites/" + fileName;
  if (umSprites_.count(fileName) != 0 || refusedImages_.count(fileName) != 0) return;
  std::string why;
  gpu::ShaderResourceView* view = gpu::CreateShaderResourceViewFromFile(*device, path, &why);
  if (view == nullptr) {
    // No record and no second try: each element naming the file is told when it is loaded or drawn.
    refusedImages_[fileName] = "image \"" + path + "\" " + why;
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
