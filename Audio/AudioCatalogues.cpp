// Filling the audio catalogues from the folders under Assets/Audio.
#include <string>
#include <vector>

#include "Audio/AudioSys.h"
#include "Core/Assert.h"
#include "Core/ListDirectory.h"
#include "Core/Print.h"
#include "Platform/Sound/Result.h"
#include "Platform/Sound/System.h"

namespace {

const char* const kSoundsRoot = "Assets/Audio/Sounds";
const char* const kVORoot = "Assets/Audio/VO";
const char* const kMusicRoot = "Assets/Audio/Music";

std::vector<std::string> List(const std::string& folder, bool skipDirectories, bool skipFiles) {
  std::vector<std::string> names;
  ListDirectory(folder + "/*", &names, skipDirectories, skipFiles);
  return names;
}

// One entry per sub-folder of `root` that holds files, one variant per file. Files lying in
// `root` itself and folders inside a sub-folder are not part of any entry.
void LoadVariants(snd::System* system, const std::string& root, bool stream, const char* failure,
                  VariantCatalogue* catalogue) {
  for (const std::string& name : List(root, false, true)) {
    const std::string folder = root + "/" + name;
    for (const std::string& file : List(folder, true, false)) {
      const std::string path = folder + "/" + file;
      snd::Sound* sound = nullptr;
      snd::Result result = stream ? system->createStream(path.c_str(), snd::kModeDefault, &sound)
                                  : system->createSound(path.c_str(), snd::kModeDefault, &sound);
      if (result != snd::Result::Ok) {
        // The check's own text says only what kind of file failed; this line says which.
        Print(PrintArea::Audio, "\"%s\" cannot be opened: %s\n", path.c_str(), snd::ErrorString(result));
        HP_FAIL_IF_TEXT(result != snd::Result::Ok, "result != FMOD_OK", failure);
        continue;
      }
      (*catalogue)[name].emplace_back(sound);
    }
  }
}

}  // namespace

void AudioSys::LoadCatalogues(snd::System* system) {
  LoadVariants(system, kSoundsRoot, false, "Failed to allocate sound", &mapSounds_);
  LoadVariants(system, kVORoot, true, "Failed to allocate VO", &mapVO_);
  // Every entry of the music folder names a song and everything inside it is one of the song's
  // files: a folder in there cannot be opened and stops start-up.
  const std::string root = kMusicRoot;
  for (const std::string& name : List(root, false, false)) {
    const std::string folder = root + "/" + name;
    auto song = std::make_unique<Song>();
    song->SetName(name);
    for (const std::string& entry : List(folder, false, false)) song->AddPath(folder + "/" + entry);
    song->Load(system);
    mapSongs_[name] = std::move(song);
  }
}
