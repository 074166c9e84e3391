// The texture cache: file loads through the GPU layer's image loader, arrays assembled slice by slice.
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"

#include <cstdlib>

#include "Core/Print.h"
#include "Platform/Gpu/TextureLoader.h"

namespace {

// File names are appended to this prefix exactly as given, for single textures and for each array
// slice alike.
const char* const kTextureFolder = "Assets/Textures/";

}  // namespace

TextureCache::~TextureCache() {
  // Failed loads are cached as null entries, so those are skipped and only real views are
  // released.
  for (auto& [name, view] : umTextures_) {
    if (view != nullptr) view->Release();
    view = nullptr;
  }
  umTextures_.clear();
}

gpu::ShaderResourceView* TextureCache::Get(gpu::Device* device, const char* name, std::string* why) {
  // A null name or "none" means no texture: nothing is cached and `why` is left untouched.
  if (name == nullptr || std::string(name) == "none") return nullptr;
  auto found = umTextures_.find(name);
  if (found != umTextures_.end()) {
    if (found->second == nullptr && why != nullptr) *why = umWhyUnusable_[name];
    return found->second;
  }
  gpu::ShaderResourceView* view = nullptr;
  // Without `why` the loader prints its own line; a later caller asking why is told no more.
  std::string failure = "cannot be loaded";
  if (device != nullptr)
    view = gpu::CreateShaderResourceViewFromFile(*device, kTextureFolder + std::string(name),
                                                 why != nullptr ? &failure : nullptr);
  // Every name that is tried is cached, whether it loaded or failed, so each file is read at most
  // once.
  umTextures_.emplace(name, view);
  if (view == nullptr && device != nullptr) {
    if (why != nullptr) *why = failure;
    umWhyUnusable_.emplace(name, std::move(failure));
  }
  return view;
}

gpu::ShaderResourceView* TextureCache::GetTextureArray(gpu::Device* device, std::string arrayName,
                                                       const std::vector<std::string>& fileNames) {
  auto found = umTextures_.find(arrayName);
  // Arrays share the map with single textures under their array name; a cached array is returned
  // whatever `fileNames` holds now.
  if (found != umTextures_.end()) return found->second;
  if (device == nullptr) return nullptr;
  if (fileNames.empty()) {
    Print(PrintArea::Texture, "array \"%s\": no files given\n", arrayName.c_str());
    return nullptr;
  }
  // Files keep the mip levels they store; the formats the loader reads store one.
  std::vector<gpu::DecodedImage> images(fileNames.size());
  // The loop stops at the first file that cannot be decoded or does not match: a 128x128 file
  // after a 256x256 first one prints "is 128x128, the first file 256x256" and returns null.
  for (size_t i = 0; i < fileNames.size(); ++i) {
    if (!gpu::DecodeImageFile(kTextureFolder + fileNames[i], false, &images[i])) {
      Print(PrintArea::Texture, "array \"%s\": \"%s\" cannot be loaded\n", arrayName.c_str(), fileNames[i].c_str());
      return nullptr;
    }
    if (images[i].width != images[0].width || images[i].height != images[0].height) {
      Print(PrintArea::Texture, "array \"%s\": \"%s\" is %ux%u, the first file %ux%u\n", arrayName.c_str(),
            fileNames[i].c_str(), images[i].width, images[i].height, images[0].width, images[0].height);
      return nullptr;
    }
  }
  // The mip count is taken from the first image and then used for every slice.
  const uint32_t mipCount = static_cast<uint32_t>(images[0].levels.size());
  gpu::Texture2DDesc desc;
  desc.width = images[0].width;
  desc.height = images[0].height;
  desc.mipLevels = mipCount;
  desc.arraySize = static_cast<uint32_t>(images.size());
  desc.format = gpu::Format::R8G8B8A8_Unorm;
  desc.usage = gpu::Usage::Default;
  desc.bindFlags = gpu::BindShaderResource;
  // The texture is created empty and filled one subresource at a time below.
  gpu::Texture2D* array = device->CreateTexture2D(desc, nullptr);
  if (array == nullptr) return nullptr;
  for (uint32_t i = 0; i < images.size(); ++i) {
    for (uint32_t j = 0; j < mipCount; ++j) {
      // Subresource(j, i) addresses mip j of slice i; the row pitch is four bytes per RGBA8 texel,
      // so a level 64 texels wide gives 256 bytes.
      device->UpdateSubresource(array, array->Subresource(j, i), images[i].levels[j].data(),
                                images[i].LevelWidth(j) * 4, 0);
    }
  }
  gpu::ShaderResourceViewDesc srv;
  srv.format = gpu::Format::R8G8B8A8_Unorm;
  srv.dimension = gpu::ViewDimension::Texture2DArray;
  srv.mostDetailedMip = 0;
  srv.mipLevels = mipCount;
  srv.firstArraySlice = 0;
  srv.arraySize = desc.arraySize;
  gpu::ShaderResourceView* view = device->CreateShaderResourceView(array, &srv);
  array->Release();  // the view keeps it alive
  // Only a successful array is cached, so a failed one is built again on the next call.
  if (view != nullptr) umTextures_.emplace(std::move(arrayName), view);
  return view;
}

float TextureCache::RandomComponent(int r) {
  // glibc's RAND_MAX is far above 32767: fold every value into 0..32767 first so the result
  // stays in [-1, 1] (6.103702e-5 is the float nearest 2 / 32767).
  return static_cast<float>(r % 32768) * 6.103702e-5f - 1.0f;
}

gpu::ShaderResourceView* TextureCache::CreateRandomTexture(gpu::Device* device) {
  if (device == nullptr) return nullptr;
  constexpr uint32_t kTexels = 1024;
  // Each of the 1024 texels has four float channels, so 4096 values are filled.
  std::vector<float> values(kTexels * 4);
  for (float& value : values) value = RandomComponent(std::rand());
  gpu::Texture1DDesc desc;
  desc.width = kTexels;
  desc.mipLevels = 1;
  desc.arraySize = 1;
  desc.format = gpu::Format::R32G32B32A32_Float;
  desc.usage = gpu::Usage::Immutable;
  desc.bindFlags = gpu::BindShaderResource;
  gpu::SubresourceData data;
  data.data = values.data();
  // 16 bytes per texel (four 4-byte floats) gives 16384 bytes for the single row.
  data.rowPitch = kTexels * 16;
  data.slicePitch = kTexels * 16;
  // The texture is immutable, so its data has to be supplied here at creation.
  gpu::Texture1D* texture = device->CreateTexture1D(desc, &data);
  if (texture == nullptr) return nullptr;
  gpu::ShaderResourceViewDesc srv;
  srv.format = desc.format;
  srv.dimension = gpu::ViewDimension::Texture1D;
  srv.mostDetailedMip = 0;
  srv.mipLevels = 1;
  gpu::ShaderResourceView* view = device->CreateShaderResourceView(texture, &srv);
  // The reference to the texture is dropped whether or not the view was made; on success the view
  // holds the texture.
  texture->Release();
  return view;
}
