// The audio system: its place in the engine's phases.
#pragma once

#include "Core/ISystem.h"

class AudioInterface final : public ISystem {
 public:
  // Keeps the shared core pointers; fewer than four arguments fail the check.
  void Synchronize(void** args, int icount) override;
  void Load() override;
  void Start() override;
  void Update(float dt) override;
  void Exit() override;
  void Unload() override;
};
