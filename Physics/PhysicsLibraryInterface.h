// The physics system: its place in the engine's phases, forwarding to the physics object.
#pragma once

#include "Core/ISystem.h"

class PhysicsInterface final : public ISystem {
 public:
  // Keeps the shared core pointers and the bus from root "Systems"."MessageHandler"; fewer
  // than four arguments fail "wrong arg count passed to synchronize".
  void Synchronize(void** args, int icount) override;
  // Prints "LoadPhysics".
  void Load() override;
  // Registers the physics listeners and creates the world, then prints "StartPhysics".
  void Start() override;
  // One frame of four fixed steps, unless root "isGamePaused" is true; dt is not used.
  void Update(float dt) override;
  // Removes every body, destroys the world and the listeners, then prints "ExitPhysics".
  void Exit() override;
  // Prints "UnloadPhysics".
  void Unload() override;
};
