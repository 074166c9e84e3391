// The soak: the whole game engine, in this process, runs a long seeded timeline of random pad, key
// and mouse input, level switches between the arenas and the title screen, menus, objects made and
// removed by a script, and scripts saved again while they run; at every cycle's quiet checkpoint
// after the warm-up, pooled blocks, the scripts' Lua memory and the resident memory stay within a
// small bound of where they were. HP_SOAK_FRAMES sets the length (CI runs kCiFrames, under 20 s of
// CPU in the plain build). The renderer draws on the recording GPU back end: on llvmpipe the
// arenas cost far more per frame than a CI-length run can spend.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AI/Script/ScriptStates.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/MemoryManager.h"
#include "Core/MessageHandler.h"
#include "Core/PerformanceCounter.h"
#include "GameScenario.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "SoakFigures.h"
#include "SoakTimeline.h"
#include "Support/WorkingFolder.h"

#if defined(HP_ADDRESS_SANITIZER)  // Core/PoolPoisoning.h, through the memory manager
// Freed memory waits in AddressSanitizer's quarantine (256 MB by default) before it is reused, so
// resident memory would climb for most of a CI-length run whatever the engine does; a small
// quarantine fills during the warm-up. Every other check of the sanitizer is unchanged.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kCiFrames = 20000;
constexpr int kCycleFrames = 2000;  // a checkpoint ends each cycle
constexpr int kSettleFrames = 120;  // the quiet end of a cycle before its checkpoint
constexpr int kWarmUpCheckpoints = 1;
constexpr unsigned kSeed = 22;
constexpr const char* kQuietLevel = "LevelTitleScreen";

// How far the figures may rise above their first judged checkpoint.
constexpr soak::Bounds kBounds{/*blocks*/ 64, /*luaBytes*/ 16 * 1024, /*residentBytes*/ 8 * 1024 * 1024};

int FramesToRun() {
  const char* frames = std::getenv("HP_SOAK_FRAMES");
  return frames != nullptr && std::atoi(frames) > 0 ? std::atoi(frames) : kCiFrames;
}

// What the frame hook drives and what it saw.
struct SoakRun {
  soak::Timeline* timeline = nullptr;
  soak::Figures* figures = nullptr;
  int frames = 0;
  int frame = 0;       // engine frames run so far (one more after the timeline's asks to exit)
  int quitFrame = -1;  // a quit the run did not ask for
};
SoakRun* gRun = nullptr;

// The renderer draws on the recording device without its call log, which would otherwise grow by
// every call of every frame and cost more than the engine itself.
gpu::Device* MakeRecordingDevice(HWND) {
  auto* device = new gpu::RecordingDevice();
  device->SetLogging(false);
  return device;
}

// Window messages pass as usual; a turn without one is a frame: a checkpoint just passed is
// sampled, the timeline acts and the clock moves.
bool SoakPeek(MSG* msg) {
  SoakRun& run = *gRun;
  if (PeekMessage(msg)) {
    if (msg->message == WM_QUIT && run.frame <= run.frames && run.quitFrame < 0) run.quitFrame = run.frame;
    return true;
  }
  if (run.frame > 0 && run.frame <= run.frames && run.timeline->IsCheckpoint(run.frame - 1))
    run.figures->Add(soak::TakeSample(run.frame));
  // The run ends the way the game's exit item ends it: the window goes, then the loop.
  if (run.frame == run.frames) Messages().PostMessage(msg::ExitGameMSG);
  if (run.frame < run.frames) run.timeline->Act(run.frame);
  ++run.frame;
  game_scenario::NextFrame();
  return false;
}

std::string ReadText(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// Every level the run switches among: each arena of each world, and the title screen.
std::vector<std::string> SoakLevels() {
  std::vector<std::string> levels;
  for (const auto& world : fs::directory_iterator("Assets/Levels")) {
    if (!world.is_directory()) continue;
    for (const auto& arena : fs::directory_iterator(world.path()))
      if (arena.path().extension() == ".xml")
        levels.push_back(world.path().filename().string() + "/" + arena.path().stem().string());
  }
  std::sort(levels.begin(), levels.end());
  levels.push_back(kQuietLevel);
  return levels;
}

// Gives `level` the soak script in its first free level-script slot.
void AddSoakScript(const std::string& level) {
  const fs::path path = "Assets/Levels/" + level + ".xml";
  std::string text = ReadText(path);
  const auto taken = [&text](const std::string& slot) {
    return std::regex_search(text, std::regex("(^|\n)<Database name=\"" + slot + "\">"));
  };
  std::string slot = "Script";
  for (int n = 1; taken(slot); ++n) slot = "Script" + std::to_string(n);
  text += "<Database name=\"" + slot + "\">\n\t<string name=\"FileName\">Soak.lua</string>\n</Database>\n";
  WorkingFolder::Write(path.string(), text);
}

class SoakTest : public ::testing::Test {
 protected:
  SoakTest() : outputFolder_(fs::current_path()), folder_(HP_GAME_FOLDER) {
    fs::copy(HP_SOAK_FIXTURE, folder_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    levels_ = SoakLevels();
    for (const std::string& level : levels_) AddSoakScript(level);
    previousCounter_ = SetPerformanceCounterSource({&game_scenario::FakeCount, &game_scenario::FakeFrequency});
    previousFactory_ = D3D10::DirectX10Interface::SetDeviceFactory(&MakeRecordingDevice);
    gRun = &run_;
    hooks_.peekMessage = &SoakPeek;
    hooks_.sleep = [](std::uint32_t) {};
    hooks_.beforePoolsReleased = [this] {
      blocksAtExit_ = CountBlocksInUse();
      // The engine leaves the last level's script states to the process's exit (the scripting
      // system stops listening before the levels are unloaded); closing them here lets the leak
      // checker see any other state that was lost.
      CloseAllScriptStates();
    };
  }
  ~SoakTest() override {
    gRun = nullptr;
    D3D10::DirectX10Interface::SetDeviceFactory(previousFactory_);
    SetPerformanceCounterSource(previousCounter_);
  }

  fs::path outputFolder_;  // where the engine's printed output is kept for a person to read
  WorkingFolder folder_;
  std::vector<std::string> levels_;
  SoakRun run_;
  EngineHooks hooks_;
  unsigned blocksAtExit_ = 0;
  PerformanceCounterSource previousCounter_{};
  D3D10::DeviceFactory previousFactory_ = nullptr;
};

TEST_F(SoakTest, MemoryStaysFlatThroughInputLevelsMenusObjectsAndReloads) {
  soak::Timeline timeline(kSeed, kCycleFrames, kSettleFrames, levels_, kQuietLevel);
  soak::Figures figures(kWarmUpCheckpoints);
  run_.timeline = &timeline;
  run_.figures = &figures;
  run_.frames = FramesToRun();

  testing::internal::CaptureStdout();
  const int result = RunEngine(hooks_);
  const std::string printed = testing::internal::GetCapturedStdout();

  std::ofstream(outputFolder_ / "SoakOutput.txt", std::ios::binary) << printed;
  const soak::Activity& done = timeline.Done();
  std::printf("Soak of %d frames: %d level switches, %d menu openings, %d script saves, %d pad and %d key presses\n",
              run_.frames, done.levelSwitches, done.menuOpenings, done.reloads, done.padPresses, done.keyPresses);
  figures.Print();
  const game_scenario::Lines complaints = game_scenario::Complaints(printed);
  std::printf("%zu bytes printed by the engine, %zu complaints\n", printed.size(), complaints.size());

  EXPECT_EQ(result, 0);
  EXPECT_EQ(run_.quitFrame, -1) << "the game quit by itself at frame " << run_.quitFrame;
  EXPECT_GT(run_.frame, run_.frames) << "the run stopped early";
  ASSERT_TRUE(figures.Judged()) << "too few frames for a checkpoint after the warm-up";
  std::string excesses;
  for (const std::string& line : figures.Excesses(kBounds)) excesses += line + "\n";
  EXPECT_EQ(excesses, "");
  EXPECT_EQ(game_scenario::Joined(game_scenario::Lines(
                complaints.begin(), complaints.begin() + std::min<std::size_t>(complaints.size(), 20))),
            "")
      << complaints.size() << " complaints in all";
  EXPECT_EQ(blocksAtExit_, 0u) << "pooled blocks never given back at shut-down";
}

}  // namespace
