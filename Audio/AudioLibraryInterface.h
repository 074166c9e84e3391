// The audio system: its place in the engine's phases, around the one AudioSys object.
#pragma once

#include "Core/ISystem.h"

// Holds no state of its own: Start builds the process-wide AudioSys (AudioSys::Instance),
// Update drives it, Exit releases the sound system and destroys it.
class AudioInterface final : public ISystem {
 public:
  // Keeps the shared core pointers; fewer than four arguments fail the check.
  void Synchronize(void** args, int icount) override;
  // Prints "LoadAudio".
  void Load() override;
  // Creates and sets up the AudioSys (fatal when the sound system cannot start or an audio
  // file cannot be opened) and queues "PlaySong"("TitleTheme", 1.0) for the first frame.
  void Start() override;
  // The AudioSys's frame update; nothing before Start or after Exit.
  void Update(float dt) override;
  // Prints "ExitAudio", releases the sound system and destroys the AudioSys (its listeners go).
  void Exit() override;
  // Prints "UnloadAudio".
  void Unload() override;
};
