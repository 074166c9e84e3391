// Fuzz target: a level file switched to through the level manager, its objects announced to the
// six real systems, then two frames. The renderer draws on the recording device; sound goes to
// the null device (scripts/env.sh). Start-up mirrors the engine's own, in a copy of the game
// folder with the renderer test level's script beside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Core/Bootstrapper/ArchetypeLoader.h"
#include "Core/Bootstrapper/LevelManager.h"
#include "Core/Bootstrapper/Main.h"
#include "Core/Bootstrapper/MainWindow.h"
#include "Core/Bootstrapper/SystemList.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/GameTimer.h"
#include "Core/KnownKeys.h"
#include "Core/MessageHandler.h"
#include "Core/ResourceManager.h"
#include "Core/ThreadManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr const char* kLevelName = "FuzzLevel";
constexpr float kFrame = kFrameBudgetSeconds;

// Nothing here reads the device's call log: kept, it would grow with every input until a long
// run reached its memory limit.
gpu::Device* MakeRecordingDevice(HWND) {
  auto* device = new gpu::RecordingDevice();
  device->SetLogging(false);
  return device;
}

LevelManager* levels = nullptr;

// The game folder and the test level's scripts, copied into the scratch folder.
void CopyGameFolder() {
  namespace fs = std::filesystem;
  const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  fs::copy(HP_SOURCE_DIR "/Game", fs::current_path(), options);
  fs::copy(HP_SOURCE_DIR "/Tests/Fixtures/RendererLevel/Scripts", fs::current_path() / "Scripts", options);
}

// The engine's start-up up to the first frame; nothing is ever torn down (the process ends).
void StartEngine() {
  CoreServices& services = GetCoreServices();
  services.pThreadManager = new ThreadManager(5, 10);
  SetSystemList(new SystemList);
  Database* root = services.pRootDatabase = new Database;
  InternKnownKeys();
  DataHandle<Database> systems = root->Add<Database>("Systems");
  MainWindow* window = new MainWindow(nullptr);
  ArchetypeLoader archetypes;
  levels = new LevelManager;
  services.pMessageHandler = new MessageHandler;
  services.pResourceManager = new ResourceManager(*services.pThreadManager, *services.pMessageHandler);
  systems->Add<MessageHandler*>(services.pMessageHandler, "MessageHandler");
  systems->Add<ResourceManager*>(services.pResourceManager, "ResourceManager");
  root->Add<HINSTANCE>(nullptr, "hAppInstance");
  root->Add<GameTimer>(GameTimer(), "GameTimer");
  root->Add<double>(kFrame, "DT");
  root->Add<bool>(false, "isGamePaused");
  if (!window->Create()) {
    std::fprintf(stderr, "fuzz: the main window could not be created\n");
    std::exit(2);
  }
  archetypes.LoadArchetypes(root);
  levels->Start();
  *GetSystemList() = CreateEngineSystems();
  SynchronizeSystems();
  LoadSystems();
  StartSystems();
}

void RunFrame() {
  CoreServices& services = GetCoreServices();
  services.pResourceManager->Update();
  levels->Update();
  services.pMessageHandler->ProcessMessages(-1);
  UpdateSystems(kFrame);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartProcess(argc, argv);
  CopyGameFolder();
  D3D10::DirectX10Interface::SetDeviceFactory(&MakeRecordingDevice);
  StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WriteInput(std::string("Assets/Levels/") + kLevelName + ".xml", data, size);
  // A switch to the level it already shows is a reload: the previous input's level goes first.
  *Root().GetHandle<std::string>("NextLevel") = kLevelName;
  fuzz::RunInput([] {
    RunFrame();
    RunFrame();
  });
  fuzz::TakeFiredChecks();
  return 0;
}
