// Writes the game's sound and song catalogues: sound_gen <Assets/Audio folder>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/SoundGen/GameSounds.h"
#include "tools/SoundGen/SoundFileWriter.h"

int main(int argc, char** argv) {
  // Exactly one argument, the audio root, is accepted; otherwise usage is printed and the exit
  // code is 2.
  if (argc != 2) {
    std::printf("usage: %s <audio folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  bool ok = true;
  for (const soundgen::SoundFile& file : soundgen::GameSounds()) {
    const std::filesystem::path folder = root / file.folder / file.entry;
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and an existing folder is not
    // an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
      std::printf("SoundGen: cannot create \"%s\": %s\n", folder.c_str(), error.message().c_str());
      ok = false;
      // A folder failure skips only that file; the rest are still written.
      continue;
    }
    // WriteWav comes before `&& ok`, so an earlier failure never stops later files from being
    // written.
    ok = soundgen::WriteWav((folder / file.file).string(), file.make()) && ok;
  }
  // Exits with 0 when every file was written and 1 when any failed.
  return ok ? 0 : 1;
}
