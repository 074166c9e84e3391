// The whole engine on a Garden arena: CPU time of one frame of every system, and of one level switch.
//
// The engine runs on a copy of Game/ with the game's six systems and scripts, four players, the
// potato and 200 static crates added to each arena, on a clock that moves exactly 1/60 s per frame
// (physics and scripts see the game's own time step) with the pacing sleep left out. The renderer
// runs on the recording GPU device with its call log off: every call the engine makes into the GPU
// layer is made and paid for, but no GPU (nor llvmpipe, whose rasteriser would run on this CPU) is
// waited for, and no driver's own work is counted. Run it with scripts/env.sh (offscreen SDL, no
// sound card); the engine's printed lines go to GameBench.log in the working folder.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "Core/Bootstrapper/LevelManager.h"
#include "Core/Bootstrapper/Main.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/PerformanceCounter.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Platform/Window/MessagePump.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "bench/Support/EngineOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCourtyard = "Garden/Courtyard";
constexpr const char* kOrchard = "Garden/Orchard";
constexpr int kCrates = 200;
constexpr int kTimelineFrames = 300;  // one round (3 s fuse, 2 s break) and one cycle of the keys

// The engine's clock: 1/60 s per frame and nothing else.
std::int64_t gMicroseconds = 0;
std::int64_t FakeCount() { return gMicroseconds; }
std::int64_t FakeFrequency() { return 1000000; }

fs::path gLogPath;  // where the engine's printed lines go

// The recording device without its call log, which would be its own cost rather than the engine's.
gpu::Device* MakeRecordingDevice(HWND) {
  auto* device = new gpu::RecordingDevice();
  device->SetLogging(false);
  return device;
}

std::string ReadFile(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

// A static crate, one unit on a side, standing at (x, y, z).
std::string CrateObject(int n, double x, double y, double z) {
  char name[16];
  std::snprintf(name, sizeof name, "Crate%03d", n);
  std::ostringstream xml;
  xml << "\t<Database name=\"" << name << "\">\n\t\t<Database name=\"Transform\">\n"
      << "\t\t\t<double name=\"PositionX\">" << x << "</double>\n\t\t\t<double name=\"PositionY\">" << y
      << "</double>\n\t\t\t<double name=\"PositionZ\">" << z << "</double>\n"
      << "\t\t\t<double name=\"RotationX\">0</double>\n\t\t\t<double name=\"RotationY\">0</double>\n"
      << "\t\t\t<double name=\"RotationZ\">0</double>\n\t\t\t<xmmatrix4 name=\"Rotation\"></xmmatrix4>\n"
      << "\t\t\t<vec4 name=\"Scale\">1 1 1</vec4>\n\t\t</Database>\n"
      << "\t\t<Database name=\"ModelStatic\">\n\t\t\t<string name=\"Name\">Crate</string>\n\t\t</Database>\n"
      << "\t\t<Database name=\"Body\">\n\t\t\t<double name=\"ShapeOffsetX\">0</double>\n"
      << "\t\t\t<double name=\"ShapeOffsetY\">0</double>\n\t\t\t<double name=\"ShapeOffsetZ\">0</double>\n"
      << "\t\t\t<vec4 name=\"ShapeScale\">0.5 0.5 0.5</vec4>\n\t\t\t<int name=\"Static\">1</int>\n"
      << "\t\t</Database>\n\t</Database>\n";
  return xml.str();
}

// The arena's level with a long match, a 3 s fuse and the crates stacked in two rows along each
// long wall (inside half extents `halfX`, `halfZ`), clear of the spawn points and power-up spots.
bool PrepareArena(const std::string& arena, double halfX, double halfZ) {
  const fs::path path = "Assets/Levels/" + arena + ".xml";
  std::string level = ReadFile(path);
  level = std::regex_replace(level, std::regex("<double name=\"MatchSeconds\">[0-9.]+</double>"),
                             "<double name=\"MatchSeconds\">100000</double>");
  level = std::regex_replace(level, std::regex("<double name=\"FuseSeconds\">[0-9.]+</double>"),
                             "<double name=\"FuseSeconds\">3</double>");
  const std::string end = "\n</Database>\n<Database name=\"ComponentLists\">";
  const std::size_t at = level.find(end);
  if (at == std::string::npos) return false;
  const int columns = static_cast<int>((2 * (halfX - 1)) / 1.1 + 1e-6) + 1;
  std::string crates;
  for (int n = 0; n < kCrates; ++n) {
    const int column = n % columns, row = (n / columns) % 4, layer = n / (columns * 4);
    const double z = (row % 2 == 0 ? 1 : -1) * (halfZ - (row < 2 ? 0.6 : 1.7));
    crates += CrateObject(n, -(halfX - 1) + 1.1 * column, 0.5 + layer, z);
  }
  level.insert(at + 1, crates);
  WriteFile(path, level);
  return true;
}

// The first level: its script chooses four players without teams and asks for the Courtyard.
void WriteFirstLevel() {
  WriteFile("Assets/Levels/SplashScreens.xml",
            "<!-- The game bench's first level: its script chooses the players and the arena. -->\n"
            "<Database name=\"GameObjects\">\n</Database>\n"
            "<Database name=\"ComponentLists\">\n\t<Database name=\"Scripts\">\n\t</Database>\n</Database>\n"
            "<Database name=\"Script\">\n\t<string name=\"FileName\">BenchSetUp.lua</string>\n</Database>\n");
  std::string script =
      "-- Written by the game bench.\nlocal asked = false\nfunction Start() Send('LoadShaders') end\n"
      "function Update()\n  if asked then return end\n  asked = true\n";
  for (int n = 0; n < 4; ++n) {
    script += "  SetData('GlobalVariables.ActivePlayer" + std::to_string(n) + "', 1)\n";
    script += "  SetData('GlobalVariables.PlayerTeam" + std::to_string(n) + "', -1)\n";
  }
  script += std::string("  SetData('NextLevel', '") + kCourtyard + "')\nend\nfunction End() end\n";
  WriteFile("Scripts/BenchSetUp.lua", script);
}

using bench::EngineOutput;

// The engine started on a copy of the game's folder, playing a match on the Courtyard.
class GardenMatch {
 public:
  GardenMatch() : output_(gLogPath = fs::absolute("GameBench.log")) {
    folder_ = fs::temp_directory_path() / ("hp-game-bench-" + std::to_string(getpid()));
    fs::copy(HP_GAME_FOLDER, folder_, fs::copy_options::recursive);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    WriteFirstLevel();
    prepared_ = PrepareArena(kCourtyard, 12, 12) && PrepareArena(kOrchard, 15, 9);
    previousCounter_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    D3D10::DirectX10Interface::SetDeviceFactory(&MakeRecordingDevice);
    hooks_.sleep = [](std::uint32_t) {};
    output_.Divert();
    session_ = std::make_unique<EngineSession>(hooks_);
    if (session_->Started()) Settle(kCourtyard);  // the first level's script asks for it
    output_.Restore();
  }
  ~GardenMatch() {
    output_.Divert();
    session_.reset();
    output_.Restore();
    D3D10::DirectX10Interface::SetDeviceFactory(nullptr);
    SetPerformanceCounterSource(previousCounter_);
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  bool Ready() const { return prepared_ && session_->Started() && IsCurrent(kCourtyard); }
  EngineOutput& Output() { return output_; }

  // One turn of the game loop for every window message waiting, then one frame.
  void Frame() {
    MSG msg;
    while (PeekMessage(&msg)) DispatchMessage(&msg);
    session_->RunFrame();
    gMicroseconds += 16667;
  }

  // Player 0 on the keyboard, frame `frame` of a repeating timeline: it walks left and back (past
  // Player3, who takes the potato on contact), throws six missiles and jumps once per cycle.
  void Keys(int frame) {
    const int t = frame % kTimelineFrames;
    if (t == 0 || t == 60) Key(t == 0, SDLK_LEFT, SDL_SCANCODE_LEFT);
    if (t == 150 || t == 210) Key(t == 150, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    if (t % 50 == 10 || t % 50 == 13) Key(t % 50 == 10, SDLK_x, SDL_SCANCODE_X);
    if (t == 100 || t == 103) Key(t == 100, SDLK_SPACE, SDL_SCANCODE_SPACE);
  }

  bool IsCurrent(const std::string& level) const {
    DataHandle<std::string> current = Root().GetHandle<std::string>(KeyId(KEY_CurrentLevel));
    return current.IsValid() && *current == level;
  }
  void RequestLevel(const std::string& level) { *Root().GetHandle<std::string>(KeyId(KEY_NextLevel)) = level; }

  // Frames until `level` is the current one, then a second of play so that the frames that
  // follow a switch are ordinary ones.
  void Settle(const std::string& level) {
    for (int frame = 0; frame < 600 && !IsCurrent(level); ++frame) Frame();
    for (int frame = 0; frame < 60; ++frame) Frame();
  }
  void SwitchTo(const std::string& level) {
    if (!IsCurrent(level)) RequestLevel(level);
    Settle(level);
  }

 private:
  void Key(bool down, SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(GetSdlWindow(*Root().GetHandle<HWND>(KeyId(KEY_MainWindowHandle))));
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }

  fs::path folder_, previous_;
  EngineOutput output_;
  bool prepared_ = false;
  PerformanceCounterSource previousCounter_{};
  EngineHooks hooks_;
  std::unique_ptr<EngineSession> session_;
};

std::unique_ptr<GardenMatch> gMatch;

GardenMatch& Match() {
  if (!gMatch) gMatch = std::make_unique<GardenMatch>();
  return *gMatch;
}

// How many lines the engine printed that match `pattern`, from byte `from` of its log on.
int CountPrinted(std::size_t from, const std::string& pattern) {
  std::fflush(stdout);
  std::istringstream in(ReadFile(gLogPath).substr(from));
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(pattern) != std::string::npos ? 1 : 0;
  return count;
}

// One frame of the match on the Courtyard, every system: pumping, level manager, delivery,
// scripting, physics, networking, the renderer's whole frame on the recording device, audio, input.
void BM_ArenaFrame(benchmark::State& state) {
  GardenMatch& match = Match();
  if (!match.Ready()) {
    state.SkipWithError("the Courtyard never came (see GameBench.log)");
    return;
  }
  static int frame = 0;
  match.Output().Divert();
  const auto logStart = static_cast<std::size_t>(fs::file_size(gLogPath));
  for (auto _ : state) {
    match.Keys(frame++);
    match.Frame();
  }
  match.Output().Restore();
  const int throws = CountPrinted(logStart, "Player0 throws"), explosions = CountPrinted(logStart, "Potato explodes");
  state.counters["throws"] = throws;
  state.counters["explosions"] = explosions;
  if (throws == 0 || explosions == 0) state.SkipWithError("the match did not run (see GameBench.log)");
}
// Four whole timeline cycles (20 s of play) per repetition, so every repetition plays the same.
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond)->Iterations(4 * kTimelineFrames);

// The frame that switches from one arena to the other: through the loading screen, the old level's
// objects and scripts gone, the new one's read, made and announced, and its first update. Going
// back and settling is not timed.
void BM_LevelSwitch(benchmark::State& state) {
  GardenMatch& match = Match();
  const char* from = state.range(0) == 0 ? kCourtyard : kOrchard;
  const char* to = state.range(0) == 0 ? kOrchard : kCourtyard;
  if (!match.Ready()) {
    state.SkipWithError("the Courtyard never came (see GameBench.log)");
    return;
  }
  match.Output().Divert();
  for (auto _ : state) {
    state.PauseTiming();
    match.SwitchTo(from);
    match.RequestLevel(to);
    state.ResumeTiming();
    match.Frame();
  }
  const bool switched = match.IsCurrent(to);
  match.SwitchTo(kCourtyard);
  match.Output().Restore();
  state.SetLabel(std::string(from) + " to " + to);
  if (!switched) state.SkipWithError("the level did not switch");
}
BENCHMARK(BM_LevelSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The engine shuts down after the last benchmark, before the process ends.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  gMatch.reset();
  benchmark::Shutdown();
  return 0;
}
