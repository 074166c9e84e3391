// Start-up in its fixed order, the paced frame loop, and shut-down in its fixed order.
#include "Core/Bootstrapper/Main.h"

#include <cstdlib>

#include "Core/Assert.h"
#include "Core/Bootstrapper/ArchetypeLoader.h"
#include "Core/Bootstrapper/LevelManager.h"
#include "Core/Bootstrapper/MainWindow.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/GameTimer.h"
#include "Core/MessageBox.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"
#include "Core/ResourceManager.h"
#include "Core/ThreadManager.h"
#include "Platform/Window/MessageBoxes.h"
#include "Platform/Window/Timing.h"

// Everything start-up creates besides the systems, destroyed in reverse dependency order.
struct EngineCoreObjects {
  MemoryManagerTable* pMemoryManagers = nullptr;
  ThreadManager* pThreads = nullptr;
  Database* pRoot = nullptr;
  MainWindow* pWindow = nullptr;
  ArchetypeLoader* pArchetypes = nullptr;
  LevelManager* pLevels = nullptr;
  MessageHandler* pMessages = nullptr;
  ResourceManager* pResources = nullptr;
};

namespace {

// Start-up before the window opens: pools, thread pool, root database, window object, level
// manager, bus, resource manager and the root entries, in that order.
void CreateCoreObjects(EngineCoreObjects& core, HINSTANCE instance) {
  CoreServices& services = GetCoreServices();
  core.pMemoryManagers = new MemoryManagerTable;
  SetMemoryManagers(core.pMemoryManagers);
  core.pThreads = services.pThreadManager = new ThreadManager(5, 10);
  SetSystemList(new SystemList);
  core.pRoot = services.pRootDatabase = new Database;
  InternKnownKeys();
  DataHandle<Database> systems = core.pRoot->Add<Database>("Systems");
  core.pWindow = new MainWindow(instance);
  core.pArchetypes = new ArchetypeLoader;
  core.pLevels = new LevelManager;
  core.pMessages = services.pMessageHandler = new MessageHandler;
  core.pResources = services.pResourceManager = new ResourceManager(*core.pThreads, *core.pMessages);
  systems->Add<MessageHandler*>(core.pMessages, "MessageHandler");
  systems->Add<ResourceManager*>(core.pResources, "ResourceManager");
  core.pRoot->Add<HINSTANCE>(instance, "hAppInstance");
  core.pRoot->Add<GameTimer>(GameTimer(), "GameTimer");
  core.pRoot->Add<double>(0.0, "DT");
  core.pRoot->Add<bool>(false, "isGamePaused");
}

// Shut-down of everything CreateCoreObjects made, once the systems' own passes are done.
void DestroyCoreObjects(EngineCoreObjects& core, const EngineHooks& hooks) {
  delete core.pLevels;
  delete core.pWindow;
  delete core.pArchetypes;
  delete core.pRoot;
  DeleteSystems();
  delete core.pResources;
  delete core.pThreads;
  delete core.pMessages;
  GetCoreServices() = CoreServices{};
  // Everything pooled has been destroyed by now: a block still handed out was leaked.
  ReportBlocksInUse();
  if (hooks.beforePoolsReleased) hooks.beforePoolsReleased();
  DestroyMemoryManagers();
  SetMemoryManagers(nullptr);
  delete core.pMemoryManagers;
}

void RunOneFrame(GameTimer& timer, LevelManager& levels, const EngineHooks& hooks) {
  CoreServices& services = GetCoreServices();
  timer.Tick();
  services.pResourceManager->Update();
  levels.Update();
  services.pMessageHandler->ProcessMessages(-1);
  *services.pRootDatabase->GetHandle<double>(KeyId(KEY_DT)) = timer.DeltaTime();
  UpdateSystems(static_cast<float>(timer.DeltaTime()));
  const std::uint32_t sleep = PacingSleepMilliseconds(static_cast<float>(timer.TimeSinceTick()));
  if (sleep > 0) hooks.sleep(sleep);
}

}  // namespace

std::uint32_t PacingSleepMilliseconds(float elapsed) {
  const float remaining = kFrameBudgetSeconds - elapsed;
  if (remaining <= 0.0f) return 0;
  return static_cast<std::uint32_t>(remaining * 1000.0f);  // truncated, never rounded up
}

void MainLoop(LevelManager& levels, const EngineHooks& hooks) {
  // The timer entry is never replaced while the loop runs, so one handle serves the whole run.
  DataHandle<GameTimer> timer = Root().GetHandle<GameTimer>(KeyId(KEY_GameTimer));
  HP_FAIL_IF(!timer.IsValid(), "Root \"GameTimer\" is missing");
  timer->Reset();
  MSG msg{};
  for (;;) {
    if (hooks.peekMessage(&msg)) {
      hooks.dispatchMessage(&msg);
    } else {
      RunOneFrame(*timer, levels, hooks);
    }
    if (msg.message == WM_QUIT) return;
  }
}

EngineSession::EngineSession(const EngineHooks& hooks) : hooks_(hooks) {
  std::srand(timeGetTime());
  SetMessageBoxPresenter(&PresentMessageBox);
  SetAssertPresenter(&PresentAssertBox);
  auto* core = new EngineCoreObjects;
  CreateCoreObjects(*core, nullptr);
  if (!core->pWindow->Create()) {
    // Running on without a window would leave an invisible process nobody can close.
    Print(PrintArea::Engine, "The main window could not be created; the engine stops.\n");
    DestroyCoreObjects(*core, hooks_);
    delete core;
    return;
  }
  pCore_ = core;
  core->pArchetypes->LoadArchetypes(core->pRoot);
  core->pLevels->Start();
  *GetSystemList() = hooks_.createSystems ? hooks_.createSystems() : CreateEngineSystems();
  SynchronizeSystems();
  LoadSystems();
  StartSystems();
}

EngineSession::~EngineSession() {
  if (pCore_ == nullptr) return;
  ExitSystems();
  UnloadSystems();
  pCore_->pLevels->UnloadAllLevels();
  DestroyCoreObjects(*pCore_, hooks_);
  delete pCore_;
}

LevelManager& EngineSession::Levels() {
  HP_FAIL_IF(pCore_ == nullptr, "The engine did not start");
  return *pCore_->pLevels;
}

void EngineSession::RunFrame() {
  HP_FAIL_IF(pCore_ == nullptr, "The engine did not start");
  DataHandle<GameTimer> timer = Root().GetHandle<GameTimer>(KeyId(KEY_GameTimer));
  HP_FAIL_IF(!timer.IsValid(), "Root \"GameTimer\" is missing");
  RunOneFrame(*timer, *pCore_->pLevels, hooks_);
}

int RunEngine(const EngineHooks& hooks) {
  EngineSession session(hooks);
  if (!session.Started()) return 1;
  MainLoop(session.Levels(), hooks);
  return 0;
}

int WinMain(HINSTANCE, HINSTANCE, char*, int) { return RunEngine(EngineHooks{}); }
