// A long session's names: the whole engine, in this process, runs a level whose script makes
// 20,000 objects named with a counter, one alive at a time (every tenth with a script of its own),
// and uses 100,000 names that nothing holds (dotted paths to missing objects, missing globals and root values, posts of
// made-up message names), then ends the engine through its own exit. Names written stay interned, names only looked up
// do not, the bus keeps no made-up message name, and pooled blocks, Lua memory and resident memory stay within a small
// bound once the session is under way. The renderer draws on the recording GPU back end.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "Core/CoreServices.h"
#include "Core/HashValue.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/MemoryManager.h"
#include "Core/MessageHandler.h"
#include "Core/PerformanceCounter.h"
#include "GameScenario.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "SoakFigures.h"
#include "Support/WorkingFolder.h"

#if defined(HP_ADDRESS_SANITIZER)  // Core/PoolPoisoning.h, through the memory manager
// As in the soak: freed memory would wait in AddressSanitizer's 256 MB quarantine and resident
// memory climb whatever the engine does; a small quarantine fills before the figures' base.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace {

constexpr int kObjects = 20000;
constexpr int kMissingNames = 100000;
constexpr int kObjectsPerFrame = 250;
constexpr int kMissingNamesPerFrame = kMissingNames * kObjectsPerFrame / kObjects;
constexpr int kScriptedEvery = 10;  // a Lua state each costs more than the rest of an object
constexpr int kSettledFrame = 10;   // of the session's level: the figures' base, 2,500 objects in
constexpr int kFrameLimit = 1000;   // should the script never end the engine
constexpr const char* kLevel = "Session";

// How far the figures may rise from the settled frame to the end. The names of the objects made
// meanwhile (each object's own, and a scripted one's entry in the level's script list) stay
// interned, tens of bytes each; a leak of anything made per object would pass these within the
// first thousands.
constexpr soak::Bounds kBounds{/*blocks*/ 64, /*luaBytes*/ 64 * 1024, /*residentBytes*/ 12 * 1024 * 1024};

// The level's script: per frame, kObjectsPerFrame objects made (every kScriptedEvery-th with a
// script), each checked to be the only one, and destroyed, and kMissingNamesPerFrame names that nothing holds used in
// four ways; it ends the engine when both are done.
std::string SessionScript() {
  std::ostringstream lua;
  lua << "-- Written by the long-session test.\n"
      << "local OBJECTS, MISSING = " << kObjects << ", " << kMissingNames << "\n"
      << "local OBJECTS_PER_FRAME, MISSING_PER_FRAME = " << kObjectsPerFrame << ", " << kMissingNamesPerFrame << "\n"
      << "local SCRIPTED_EVERY = " << kScriptedEvery << "\n"
      << R"(local made, used, asked = 0, 0, false
local function Exists(name) return FindData('*CurrentLevel.GameObjects.' .. name .. '.*Name') == name end
local function Use(n)
  local name = 'Nowhere' .. n
  local way = n % 4
  if way == 0 then return FindData('*CurrentLevel.GameObjects.' .. name .. '.Transform.PositionX') end
  if way == 1 then return FindData('GlobalVariables.' .. name) end
  if way == 2 then return FindData(name) end
  Send(name, n)
end
function Start() end
function Update()
  for i = 1, OBJECTS_PER_FRAME do
    if made == OBJECTS then break end
    if made > 0 and Exists('Bullet' .. made) then print('Session: Bullet' .. made .. ' still there') end
    made = made + 1
    local name = 'Bullet' .. made
    SendImmediate('SCR:CreateObject', made % SCRIPTED_EVERY == 0 and 'ScriptedBullet' or 'Bullet', name)
    if not Exists(name) then print('Session: ' .. name .. ' not made') end
    SendImmediate('SCR:DestroyObject', name)
  end
  for i = 1, MISSING_PER_FRAME do
    if used == MISSING then break end
    used = used + 1
    if Use(used) ~= nil then print('Session: Nowhere' .. used .. ' found') end
  end
  if made == OBJECTS and used == MISSING and not asked then
    asked = true
    print('Session: ' .. made .. ' objects made one at a time, ' .. used .. ' names nothing holds used')
    Send('ExitGameMSG')
  end
end
function End() end
)";
  return lua.str();
}

gpu::Device* MakeRecordingDevice(HWND) {
  auto* device = new gpu::RecordingDevice();
  device->SetLogging(false);
  return device;
}

// What the frame hook sees of the run.
struct SessionRun {
  int frames = 0;
  int levelFrames = 0;  // frames with the session's level current
  bool endedByTheEngine = false;
  soak::Figures figures{1};  // the settled frame, then the last
  soak::Sample last;
  std::size_t busNamesSettled = 0;
  std::size_t busNamesLast = 0;
};
SessionRun* gRun = nullptr;

bool SessionPeek(MSG* msg) {
  SessionRun& run = *gRun;
  if (PeekMessage(msg)) {
    if (msg->message == WM_QUIT) run.endedByTheEngine = run.frames < kFrameLimit;
    return true;
  }
  ++run.frames;
  if (levels::CurrentLevelName() == kLevel) {
    ++run.levelFrames;
    // Taken before the frame runs: the last one is of the frame that asked for the exit.
    if (run.levelFrames >= kSettledFrame) {
      run.last = soak::TakeSample(run.levelFrames);
      run.busNamesLast = Messages().GetNameCount();
    }
    if (run.levelFrames == kSettledFrame) {
      run.figures.Add(run.last);
      run.busNamesSettled = run.busNamesLast;
    }
  }
  if (run.frames >= kFrameLimit) {
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  game_scenario::NextFrame();
  return false;
}

class LongSessionTest : public ::testing::Test {
 protected:
  LongSessionTest() : folder_(HP_GAME_FOLDER) {
    std::filesystem::copy(std::string(std::getenv("HP_FIXTURES")) + "/Session", folder_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    WorkingFolder::Write("Scripts/Session.lua", SessionScript());
    previousCounter_ = SetPerformanceCounterSource({&game_scenario::FakeCount, &game_scenario::FakeFrequency});
    previousFactory_ = D3D10::DirectX10Interface::SetDeviceFactory(&MakeRecordingDevice);
    gRun = &run_;
    hooks_.peekMessage = &SessionPeek;
    hooks_.sleep = [](std::uint32_t) {};
  }
  ~LongSessionTest() override {
    gRun = nullptr;
    D3D10::DirectX10Interface::SetDeviceFactory(previousFactory_);
    SetPerformanceCounterSource(previousCounter_);
  }

  WorkingFolder folder_;
  SessionRun run_;
  EngineHooks hooks_;
  PerformanceCounterSource previousCounter_{};
  D3D10::DeviceFactory previousFactory_ = nullptr;
};

TEST_F(LongSessionTest, CounterNamedObjectsAndMissingNamesEndThroughTheScriptsOwnExit) {
  testing::internal::CaptureStdout();
  const int result = RunEngine(hooks_);
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(result, 0) << printed.substr(printed.size() > 4000 ? printed.size() - 4000 : 0);
  EXPECT_TRUE(run_.endedByTheEngine) << "the script's exit never ended the engine";
  const game_scenario::Lines session = game_scenario::Matching(printed, std::regex("^Session: .*"));
  EXPECT_EQ(game_scenario::Joined(session), "Session: " + std::to_string(kObjects) + " objects made one at a time, " +
                                                std::to_string(kMissingNames) + " names nothing holds used\n");
  const game_scenario::Lines complaints = game_scenario::Complaints(printed);
  EXPECT_EQ(complaints.size(), 0u) << game_scenario::Joined(complaints);

  // Written names stay (the ids of a later level or object must not change); used ones never were.
  EXPECT_NE(FindHashValue("Bullet1"), kNoHashValue);
  EXPECT_NE(FindHashValue("Bullet" + std::to_string(kObjects)), kNoHashValue);
  int interned = 0;
  for (int n = 1; n <= kMissingNames; ++n) interned += FindHashValue("Nowhere" + std::to_string(n)) != kNoHashValue;
  EXPECT_EQ(interned, 0) << "names only looked up or posted were interned";
  EXPECT_EQ(run_.busNamesLast, run_.busNamesSettled) << "the bus kept made-up message names";

  run_.figures.Add(run_.last);
  run_.figures.Print();
  ASSERT_TRUE(run_.figures.Judged()) << "the session's level never ran";
  std::string excesses;
  for (const std::string& line : run_.figures.Excesses(kBounds)) excesses += line + "\n";
  EXPECT_EQ(excesses, "");
}

}  // namespace
