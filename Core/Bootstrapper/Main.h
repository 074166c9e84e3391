// Start-up, the paced frame loop and shut-down of the engine.
#pragma once

#include <cstdint>
#include <functional>

#include "Core/Bootstrapper/SystemList.h"
#include "Platform/Window/MessagePump.h"
#include "Platform/Window/Timing.h"
#include "Platform/Window/WindowHandle.h"

class LevelManager;

// What the frame loop needs of the platform, replaceable so scenario tests can script window
// messages and sleeps; the defaults are the window layer's.
struct EngineHooks {
  bool (*peekMessage)(MSG* msg) = &PeekMessage;
  LRESULT (*dispatchMessage)(const MSG* msg) = &DispatchMessage;
  void (*sleep)(std::uint32_t milliseconds) = &Sleep;
  // Makes the engine systems in list order; empty means the six systems of the game.
  std::function<SystemList()> createSystems;
  // Runs at shut-down once every user of the pools is gone, just before the pools are released,
  // so a test can count the blocks never given back.
  std::function<void()> beforePoolsReleased;
};

// The frame budget: 1/60 s in single precision.
constexpr float FRAME_BUDGET_SECONDS = 0.016666668f;

// Runs the engine from start-up to shut-down in the current working folder. Returns 0 after a
// normal end, 1 when the main window could not be created.
int RunEngine(const EngineHooks& hooks);

// The engine's entry: RunEngine with the default hooks. Reads no arguments.
int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);

// Turns until WM_QUIT: one window message per turn (no frame in that turn), otherwise one
// frame: tick, resource update, level switch, delivery, root "DT", systems, pacing sleep.
void MainLoop(LevelManager& levels, const EngineHooks& hooks);

// The six systems of the game, in list order.
SystemList CreateEngineSystems();

// The whole-millisecond sleep that fills a frame that took `elapsed` seconds to the budget.
std::uint32_t PacingSleepMilliseconds(float elapsed);
