// Texture views by file name, each file loaded once; texture arrays; the random 1-D texture.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Gpu/Device.h"

class TextureCache {
 public:
  TextureCache() = default;
  // Releases every view it holds; views handed out are invalid afterwards.
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The view of "Assets/Textures/" + name, loaded on the first request and cached. "none"
  // gives null without a look-up. A file that cannot be loaded gives null, and that null is
  // cached: the file is not tried again. With `why`, a file that cannot be loaded (now or before)
  // has `why` told why ("cannot be opened") for the caller's line about whoever named it, and
  // nothing is printed; without, its first failure prints the texture layer's line. The cache
  // owns the views (no reference added).
  gpu::ShaderResourceView* Get(gpu::Device* device, const char* name, std::string* why = nullptr);

  // A 2-D texture array of the files (from "Assets/Textures/") in list order, cached under
  // `arrayName` (a name the cache already holds returns that entry, whatever its kind). Every
  // file must have the first file's size. Returns null, with a printed line and nothing cached,
  // for an empty list, a file that cannot be loaded or a file of another size.
  gpu::ShaderResourceView* GetTextureArray(gpu::Device* device, std::string arrayName,
                                           const std::vector<std::string>& fileNames);

  // A new 1024-texel R32G32B32A32_FLOAT 1-D texture of rand() values mapped into [-1, 1]; the
  // caller owns the returned view (one reference). Null when creation fails. Not cached.
  static gpu::ShaderResourceView* CreateRandomTexture(gpu::Device* device);

  // The value rand() output `r` becomes in the random texture: within [-1, 1] for any r.
  static float RandomComponent(int r);

  // True when the cache holds an entry (possibly null) under `name`.
  bool Contains(const std::string& name) const { return umTextures_.count(name) != 0; }
  size_t Size() const { return umTextures_.size(); }

 private:
  std::unordered_map<std::string, gpu::ShaderResourceView*> umTextures_;
  std::unordered_map<std::string, std::string> umWhyUnusable_;  // why each failed file failed
};
