// The game's frame on GL as a player gets it: the title screen and a two-player match, per frame and per pass.
//
// The whole engine (every system, the GL device on whatever display it finds; scripts/frame-cost.sh
// gives it Xvfb and llvmpipe) runs on a copy of Game/ with its generated assets, on a clock that
// moves exactly 1/60 s per frame, without the pacing sleep. It is played as new players would:
// Return skips the splash, the title's menu is left on screen, then Return takes "Play", the two
// keyboard players join and lock in (Return and E), Return starts and chooses "every player for
// themselves" (the smallest match the lobby allows); in the match player 0 walks to and fro and
// throws. The Courtyard's match is made long enough never to end while it is measured.
//
// BM_TitleFrame and BM_MatchFrame time whole frames (every system, the renderer's frame and its
// present). BM_TitlePasses and BM_MatchPasses play on with a GL timer query around each pass the
// renderer marks (D3D10::MarkPass) and print, after the benchmarks, each pass's GPU time and the
// main thread's time in it. Run it with the game's display (or scripts/env.sh for an offscreen
// one); the engine's printed lines go to FrameBench.log in the working folder. FRAME_BENCH_GAME
// names the game folder to play instead of this tree's Game/.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/Bootstrapper/Main.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/PerformanceCounter.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PassMarks.h"
#include "Platform/Window/MessagePump.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "bench/Support/EngineOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "LevelTitleScreen";
constexpr const char* kArena = "Garden/Courtyard";
constexpr int kSettleFrames = 60;     // after a level arrives: menus open, effects compiled, glow steady
constexpr int kMeasuredFrames = 300;  // per benchmark run: 5 s of the game's time
constexpr int kWalkFrames = 240;      // player 0's walk to and fro in the match, repeated

// The engine's clock: 1/60 s per frame and nothing else.
std::int64_t gMicroseconds = 0;
std::int64_t FakeCount() { return gMicroseconds; }
std::int64_t FakeFrequency() { return 1000000; }

std::string ReadFile(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

using bench::EngineOutput;

// GL timer queries around the passes the renderer marks, and the main thread's time in each.
class PassClock {
 public:
  static PassClock* active;

  struct Pass {
    std::string name;
    double gpuMs = 0.0;  // summed over the frames
    double cpuMs = 0.0;
  };

  ~PassClock() {
    if (!queries_.empty()) glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
  }

  static void OnPass(const char* name) { active->Mark(name); }

  // Reads the queries of the frame just presented (the present has waited for its work).
  void EndFrame() {
    for (const Pending& p : pending_) {
      GLuint64 ns = 0;
      glGetQueryObjectui64v(p.query, GL_QUERY_RESULT, &ns);
      passes_[p.pass].gpuMs += static_cast<double>(ns) * 1e-6;
    }
    pending_.clear();
    used_ = 0;
    ++frames_;
  }

  // One line per pass: GPU time and main-thread time per frame, in the frame's order.
  void Print(const char* what) const {
    std::printf("\n%s, per frame over %d frames (GL timer queries; main-thread wall time):\n", what, frames_);
    std::printf("  %-24s %10s %10s\n", "pass", "GPU ms", "CPU ms");
    double gpu = 0.0, cpu = 0.0;
    for (const Pass& p : passes_) {
      std::printf("  %-24s %10.3f %10.3f\n", p.name.c_str(), p.gpuMs / frames_, p.cpuMs / frames_);
      gpu += p.gpuMs;
      cpu += p.cpuMs;
    }
    std::printf("  %-24s %10.3f %10.3f\n", "all passes", gpu / frames_, cpu / frames_);
  }

 private:
  struct Pending {
    size_t pass;
    GLuint query;
  };

  void Mark(const char* name) {
    const auto now = std::chrono::steady_clock::now();
    if (current_ >= 0) {
      glEndQuery(GL_TIME_ELAPSED);
      passes_[current_].cpuMs += std::chrono::duration<double, std::milli>(now - started_).count();
    }
    current_ = -1;
    if (name == nullptr) return;
    current_ = static_cast<int>(IndexOf(name));
    if (used_ == queries_.size()) {
      queries_.push_back(0);
      glGenQueries(1, &queries_.back());
    }
    const GLuint query = queries_[used_++];
    pending_.push_back({static_cast<size_t>(current_), query});
    glBeginQuery(GL_TIME_ELAPSED, query);
    started_ = std::chrono::steady_clock::now();
  }

  size_t IndexOf(const char* name) {
    for (size_t i = 0; i < passes_.size(); ++i)
      if (passes_[i].name == name) return i;
    passes_.push_back({name});
    return passes_.size() - 1;
  }

  std::vector<Pass> passes_;
  std::vector<GLuint> queries_;
  size_t used_ = 0;
  std::vector<Pending> pending_;
  int current_ = -1;
  std::chrono::steady_clock::time_point started_;
  int frames_ = 0;
};
PassClock* PassClock::active = nullptr;

// The engine on a copy of the game's folder, played from the splash on.
class GameRun {
 public:
  GameRun() : output_(fs::absolute("FrameBench.log")) {
    folder_ = fs::temp_directory_path() / ("hp-frame-bench-" + std::to_string(getpid()));
    // FRAME_BENCH_GAME names another game folder (another build's content, to compare two builds).
    const char* game = std::getenv("FRAME_BENCH_GAME");
    fs::copy(game != nullptr ? game : HP_GAME_FOLDER, folder_, fs::copy_options::recursive);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    prepared_ = LengthenMatch();
    previousCounter_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    hooks_.sleep = [](std::uint32_t) {};
    output_.Divert();
    session_ = std::make_unique<EngineSession>(hooks_);
    output_.Restore();
  }
  ~GameRun() {
    output_.Divert();
    session_.reset();
    output_.Restore();
    SetPerformanceCounterSource(previousCounter_);
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  bool Started() const { return prepared_ && session_->Started(); }
  EngineOutput& Output() { return output_; }
  bool IsCurrent(const std::string& level) const {
    DataHandle<std::string> current = Root().GetHandle<std::string>(KeyId(KEY_CurrentLevel));
    return current.IsValid() && *current == level;
  }

  // One turn of the game loop for every window message waiting, then one frame.
  void Frame() {
    MSG msg;
    while (PeekMessage(&msg)) DispatchMessage(&msg);
    session_->RunFrame();
    gMicroseconds += 16667;
    ++frame_;
  }

  // The title screen with its main menu, reached from the splash by Return; false when it never came.
  bool ReachTitle() {
    if (IsCurrent(kTitle)) return true;
    if (!Until([this] { return IsCurrent("SplashScreens"); })) return false;
    Tap(SDLK_RETURN, SDL_SCANCODE_RETURN);
    return Until([this] { return IsCurrent(kTitle); }) && Settle();
  }

  // The match of the two keyboard players: "Play", player 0 (Return) and player 1 (E) join and
  // lock in, "Start the match", every player for themselves.
  bool ReachMatch() {
    if (IsCurrent(kArena)) return true;
    if (!ReachTitle()) return false;
    const std::pair<SDL_Keycode, SDL_Scancode> kReturn{SDLK_RETURN, SDL_SCANCODE_RETURN}, kE{SDLK_e, SDL_SCANCODE_E};
    for (const auto& [sym, scancode] : {kReturn, kReturn, kE, kReturn, kE, kReturn, kReturn}) {
      if (IsCurrent(kArena)) break;
      Tap(sym, scancode);
      for (int frame = 0; frame < 20; ++frame) Frame();
    }
    return Until([this] { return IsCurrent(kArena); }) && Settle();
  }

  // Player 0 walks left and back and throws now and then, on a repeating timeline.
  void Walk() {
    const int t = walk_++ % kWalkFrames;
    if (t == 0 || t == 50) Key(t == 0, SDLK_LEFT, SDL_SCANCODE_LEFT);
    if (t == 120 || t == 170) Key(t == 120, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    if (t == 90 || t == 93) Key(t == 90, SDLK_x, SDL_SCANCODE_X);
  }

 private:
  template <class Done>
  bool Until(Done done) {
    for (int frame = 0; frame < 1200 && !done(); ++frame) Frame();
    return done();
  }
  bool Settle() {
    for (int frame = 0; frame < kSettleFrames; ++frame) Frame();
    return true;
  }
  void Tap(SDL_Keycode sym, SDL_Scancode scancode) {
    Key(true, sym, scancode);
    for (int frame = 0; frame < 3; ++frame) Frame();
    Key(false, sym, scancode);
    Frame();
  }
  void Key(bool down, SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(GetSdlWindow(*Root().GetHandle<HWND>(KeyId(KEY_MainWindowHandle))));
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }
  // The arena's match and fuse as the game has them, but a match that never ends while measured.
  static bool LengthenMatch() {
    const fs::path path = std::string("Assets/Levels/") + kArena + ".xml";
    const std::string level = ReadFile(path);
    const std::regex seconds("<double name=\"MatchSeconds\">[0-9.]+</double>");
    if (!std::regex_search(level, seconds)) return false;
    WriteFile(path, std::regex_replace(level, seconds, "<double name=\"MatchSeconds\">100000</double>"));
    return true;
  }

  fs::path folder_, previous_;
  EngineOutput output_;
  bool prepared_ = false;
  PerformanceCounterSource previousCounter_{};
  EngineHooks hooks_;
  std::unique_ptr<EngineSession> session_;
  int frame_ = 0;
  int walk_ = 0;
};

std::unique_ptr<GameRun> gRun;
std::map<std::string, std::unique_ptr<PassClock>> gPassClocks;  // by scene, printed at the end

GameRun& Run() {
  if (!gRun) gRun = std::make_unique<GameRun>();
  return *gRun;
}

// Brings the game to `scene` ("title" or "match"); false (with the benchmark skipped) when it cannot.
bool Reach(benchmark::State& state, const std::string& scene) {
  GameRun& run = Run();
  run.Output().Divert();
  const bool reached = run.Started() && (scene == "title" ? run.ReachTitle() : run.ReachMatch());
  run.Output().Restore();
  if (!reached) state.SkipWithError(("the " + scene + " never came (see FrameBench.log)").c_str());
  return reached;
}

// CPU time of every thread of the process (llvmpipe's rasterizer threads included), in ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Whole frames of `scene`, each as the game loop runs it, present included. The counter
// "all_threads_cpu_ms" is the CPU time of all threads per frame: the work done, which other load
// on the machine stretches less than the wall time.
void FrameCost(benchmark::State& state, const std::string& scene) {
  if (!Reach(state, scene)) return;
  GameRun& run = Run();
  run.Output().Divert();
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    if (scene == "match") run.Walk();
    run.Frame();
  }
  state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  run.Output().Restore();
  state.SetLabel(scene);
}

// The same frames with a timer query around every marked pass.
void PassCost(benchmark::State& state, const std::string& scene) {
  if (!Reach(state, scene)) return;
  GameRun& run = Run();
  std::unique_ptr<PassClock>& clock = gPassClocks[scene];
  if (!clock) clock = std::make_unique<PassClock>();
  PassClock::active = clock.get();
  const D3D10::PassListener previous = D3D10::SetPassListener(&PassClock::OnPass);
  run.Output().Divert();
  for (auto _ : state) {
    if (scene == "match") run.Walk();
    run.Frame();
    clock->EndFrame();
  }
  run.Output().Restore();
  D3D10::SetPassListener(previous);
  PassClock::active = nullptr;
  state.SetLabel(scene + ", timer queries on");
}

void BM_TitleFrame(benchmark::State& state) { FrameCost(state, "title"); }
void BM_TitlePasses(benchmark::State& state) { PassCost(state, "title"); }
void BM_MatchFrame(benchmark::State& state) { FrameCost(state, "match"); }
void BM_MatchPasses(benchmark::State& state) { PassCost(state, "match"); }

// In this order: the title comes first in the game, and the match never goes back to it.
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->UseRealTime();
BENCHMARK(BM_TitlePasses)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->UseRealTime();
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->UseRealTime();
BENCHMARK(BM_MatchPasses)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->UseRealTime();

}  // namespace

// The engine shuts down after the last benchmark; the pass tables follow the benchmarks' own.
int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  for (const char* scene : {"title", "match"}) {
    auto found = gPassClocks.find(scene);
    if (found != gPassClocks.end()) found->second->Print(scene);
  }
  gPassClocks.clear();  // their queries go while the context lives
  gRun.reset();
  benchmark::Shutdown();
  return 0;
}
