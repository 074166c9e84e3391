// The table of the game's sound and song files: which catalogue folder each lands in and how it is made.
#pragma once

#include <vector>

#include "tools/SoundGen/Synth.h"

namespace soundgen {

// One file of the audio catalogues: Assets/Audio/<folder>/<entry>/<file>. Several files under one
// entry are variants the audio system picks among at random.
struct SoundFile {
  const char* folder;  // "Sounds" or "Music"
  const char* entry;   // the name scripts and the engine play it by
  const char* file;
  Samples (*make)();
  bool loops;  // songs loop, so their end must flow into their start
};

// Every file the game ships, in a fixed order.
const std::vector<SoundFile>& GameSounds();

// The short effects (menus, pause, the match's own sounds).
Samples MakeHover(int variant);
Samples MakeSelect();
Samples MakePause();
Samples MakeExplosion(int variant);
Samples MakePotatoPass();
Samples MakePowerUp();
Samples MakeMissileLaunch();
Samples MakeJump();
Samples MakeTick();
Samples MakeMatchEnd();
Samples MakeJoin();

// The songs; each is a whole number of bars whose tails wrap onto the start, so it loops seamlessly.
Samples MakeTitleTheme();
Samples MakeMenuTheme(int variant);

}  // namespace soundgen
