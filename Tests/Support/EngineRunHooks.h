// Test support: engine hooks for whole-game runs: a cap on the main loop's turns and a count of
// the pooled blocks and Lua states still in use when the pools are about to be released.
#pragma once

#include <cstdint>

#include "AI/Script/ScriptStates.h"
#include "Core/Bootstrapper/Main.h"
#include "Core/MemoryManager.h"
#include "Platform/Window/MessagePump.h"

namespace engine_run {

// Main-loop turns after which PeekWithLimit ends the run.
inline constexpr int kTurnLimit = 5000;
inline int turns = 0;

// The window layer's PeekMessage until kTurnLimit turns have passed, then a quit message: a run
// that its scripts never end stops instead of waiting for the test's timeout.
inline bool PeekWithLimit(MSG* msg) {
  if (++turns > kTurnLimit) {
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  return PeekMessage(msg);
}

// What CountBlocksLeft saw: whether it ran, and the blocks and Lua states still in use then.
inline bool poolsChecked = false;
inline unsigned blocksLeft = 0;
inline unsigned statesLeft = 0;

// For EngineHooks::beforePoolsReleased.
inline void CountBlocksLeft() {
  poolsChecked = true;
  blocksLeft = CountBlocksInUse();
  statesLeft = OpenScriptStateCount();
}

// Starts the counts afresh and puts PeekWithLimit, CountBlocksLeft and a sleep that returns at
// once (frames run back to back) into `hooks`.
inline void UseRunHooks(EngineHooks& hooks) {
  turns = 0;
  poolsChecked = false;
  blocksLeft = 0;
  statesLeft = 0;
  hooks.peekMessage = &PeekWithLimit;
  hooks.sleep = [](std::uint32_t) {};
  hooks.beforePoolsReleased = &CountBlocksLeft;
}

}  // namespace engine_run
