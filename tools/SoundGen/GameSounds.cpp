// The table of every sound and song file the game ships.
#include "tools/SoundGen/GameSounds.h"

namespace soundgen {

// Built once, on the first call, as a function-local static, and kept for the rest of the run, so
// every caller sees the same rows in the same order. Variant rows wrap their maker in a
// capture-free lambda, which converts to the plain `make` function pointer. Only the Music rows
// set `loops`.
const std::vector<SoundFile>& GameSounds() {
  static const std::vector<SoundFile> files = {
      {"Music", "TitleTheme", "TitleTheme.wav", MakeTitleTheme, true},
      {"Music", "MenuTheme", "MenuThemeA.wav", [] { return MakeMenuTheme(0); }, true},
      {"Music", "MenuTheme", "MenuThemeB.wav", [] { return MakeMenuTheme(1); }, true},
      {"Sounds", "Hover", "HoverA.wav", [] { return MakeHover(0); }, false},
      {"Sounds", "Hover", "HoverB.wav", [] { return MakeHover(1); }, false},
      {"Sounds", "Select", "Select.wav", MakeSelect, false},
      {"Sounds", "Pause", "Pause.wav", MakePause, false},
      {"Sounds", "Explosion", "ExplosionA.wav", [] { return MakeExplosion(0); }, false},
      {"Sounds", "Explosion", "ExplosionB.wav", [] { return MakeExplosion(1); }, false},
      {"Sounds", "PotatoPass", "PotatoPass.wav", MakePotatoPass, false},
      {"Sounds", "PowerUp", "PowerUp.wav", MakePowerUp, false},
      {"Sounds", "MissileLaunch", "MissileLaunch.wav", MakeMissileLaunch, false},
      {"Sounds", "Jump", "Jump.wav", MakeJump, false},
      {"Sounds", "Tick", "Tick.wav", MakeTick, false},
      {"Sounds", "MatchEnd", "MatchEnd.wav", MakeMatchEnd, false},
      {"Sounds", "Join", "Join.wav", MakeJoin, false},
  };
  // The reference stays valid until the program exits.
  return files;
}

}  // namespace soundgen
