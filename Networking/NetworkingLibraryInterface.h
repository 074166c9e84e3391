// The networking system: holds its place in the frame loop and does no networking.
#pragma once

#include "Core/ISystem.h"

// Opens no socket and registers no listener; its phases only keep the shared pointers and
// print their names.
class NetworkingInterface final : public ISystem {
 public:
  void Synchronize(void** args, int icount) override;
  void Load() override;
  void Start() override;
  void Update(float dt) override;
  void Exit() override;
  void Unload() override;
};
