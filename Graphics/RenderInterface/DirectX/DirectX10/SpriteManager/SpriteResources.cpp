// Loading what a level's sprite components name: fonts by name and images from "Assets/Sprites/", each once.

#include "Core/Assert.h"
#include "Core/Levels/LevelLookup.h"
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
    if (!object.IsValid()) continue;
    // An object with both components is loaded through its world one only.
    DataHandle<Database> sprite = object->GetHandle<Database>(KeyId(KEY_SpriteWorld));
    if (!sprite.IsValid()) sprite = object->GetHandle<Database>(KeyId(KEY_SpriteHUD));
    if (!sprite.IsValid()) continue;
    if (*sprite->GetHandle<int>(KeyId(KEY_IsText)) != 0) {
      const DataHandle<std::string> dhFontName = sprite->GetHandle<std::string>(KeyId(KEY_Font));
      HP_FAIL_IF_TEXT(!dhFontName.IsValid(), "!dhFontName.IsValid()", "All Text components must have a font name");
      if (dhFontName.IsValid())
        LoadFont(device, *dhFontName,
                 "the \"" + sprite->GetName() + "\" \"Font\" of " + levels::DescribeObject(*object));
    } else {
      const DataHandle<std::string> dhSpriteFileName = sprite->GetHandle<std::string>(KeyId(KEY_ImageFileName));
      HP_FAIL_IF_TEXT(!dhSpriteFileName.IsValid(), "!dhSpriteFileName.IsValid()",
                      "All Sprite components must have an image file name");
      if (dhSpriteFileName.IsValid()) LoadSprite(device, *dhSpriteFileName);
    }
  }
}

void SpriteManager::LoadFont(gpu::Device* device, const std::string& name, const std::string& namedBy) {
  if (umFonts_.count(name) != 0) return;
  umFonts_[name] = new Font(name.c_str(), device, namedBy);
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
