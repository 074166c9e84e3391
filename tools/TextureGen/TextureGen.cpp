// Writes the named procedural textures or sprites into a folder: texture_gen <output folder> <file name>...
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tools/TextureGen/ParticleTextures.h"
#include "tools/TextureGen/ProceduralTextures.h"
#include "tools/TextureGen/SpriteImages.h"

namespace {

// Searches the texture, sprite and particle tables in that order and returns the first entry whose
// name matches exactly. A name found in more than one table therefore resolves to the earlier
// table. Returns null when nothing matches.
const texgen::TextureFile* Find(const char* name) {
  for (const std::vector<texgen::TextureFile>* table :
       {&texgen::GameTextures(), &texgen::GameSprites(), &texgen::ParticleTextures()})
    for (const texgen::TextureFile& file : *table)
      if (std::strcmp(file.name, name) == 0) return &file;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::printf("usage: %s <output folder> <file name>...\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error) {
    std::printf("TextureGen: cannot create \"%s\": %s\n", argv[1], error.message().c_str());
    return 1;
  }
  bool ok = true;
  for (int i = 2; i < argc; ++i) {
    const texgen::TextureFile* file = Find(argv[i]);
    // An unknown name is reported and skipped, so the names after it are still written.
    if (file == nullptr) {
      std::printf("TextureGen: no texture is called \"%s\"\n", argv[i]);
      ok = false;
      continue;
    }
    // The write call comes before "&& ok", so it still runs after an earlier failure. Any single
    // failure makes the exit code 1.
    ok = texgen::WriteImage(argv[1], file->name, file->make()) && ok;
  }
  return ok ? 0 : 1;
}
