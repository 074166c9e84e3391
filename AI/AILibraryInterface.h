// The scripting system: its place in the engine's phases.
#pragma once

#include "Core/ISystem.h"

class AIInterface final : public ISystem {
 public:
  // Keeps the shared core pointers; fewer than four arguments fail the check.
  void Synchronize(void** args, int icount) override;
  // Adds root "Count", fills the script slot names, starts the menu system (printing "Menus"; a
  // missing menu file fails the start-up check) and builds "GlobalVariables"; prints "LoadAI".
  void Load() override;
  // Prints "StartAI" and registers the scripting system's message listeners.
  void Start() override;
  // Counts down the stick-repeat timers, refreshes the clock values while a menu is open, adds
  // 1 to root "Count" and calls "Update" on every script of the current level (paused or not).
  void Update(float dt) override;
  // Removes the listeners Start registered, then prints "ExitAI".
  void Exit() override;
  void Unload() override;
};
