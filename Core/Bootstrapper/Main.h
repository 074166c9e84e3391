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
constexpr float kFrameBudgetSeconds = 0.016666668f;

struct EngineCoreObjects;

// The engine between start-up and shut-down, for a program that runs the frames itself (a
// benchmark); RunEngine is one of these with the paced frame loop in between.
class EngineSession {
 public:
  // Start-up in the current working folder: core objects, main window, archetypes, the first
  // level's request, then the systems (from `hooks.createSystems`). When the window cannot be
  // made it prints a line, undoes the core objects and Started() is false.
  explicit EngineSession(const EngineHooks& hooks);
  // Shut-down in its fixed order: systems, levels, core objects.
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  bool Started() const { return pCore_ != nullptr; }
  // The level manager (start-up must have succeeded).
  LevelManager& Levels();
  // One frame as the loop runs it, pacing sleep included (through the hooks); no window message
  // is taken. Start-up must have succeeded.
  void RunFrame();

 private:
  EngineHooks hooks_;
  EngineCoreObjects* pCore_ = nullptr;
};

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
