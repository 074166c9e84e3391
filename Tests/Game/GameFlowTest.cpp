// The game from start-up to exit, played in-process on a copy of Game/ with all six systems (GL on
// llvmpipe, null audio): the splash, the title and its menus, the lobby with two pads, a match on
// the Courtyard until its clock ends it, the pause menu back to the title, and the exit. Pads and
// keys follow a timeline of frames counted from each level's arrival, on a clock that moves exactly
// 1/60 s per frame; the renderer draws only the few frames before each screenshot. The oracle is the
// trace of menu and flow messages in line with the scripts' prints, and six screenshots read back
// from the back buffer, saved (BMP, build/screenshots/) for a person to look at and probed for the
// HUD text, the power-up badge, the explosion and the pause menu they must show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Core/Bootstrapper/Main.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/ISystem.h"
#include "Core/KnownKeys.h"
#include "Core/MessageHandler.h"
#include "Core/PerformanceCounter.h"
#include "Game/GameScenario.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Gpu/SwapChain.h"
#include "Platform/Pads/Pads.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Support/GpuErrorCheck.h"
#include "Support/MessageLog.h"
#include "Support/SdlEvents.h"
#include "Support/TextureReadBack.h"
#include "Support/VirtualPadFixture.h"
#include "Support/WorkingFolder.h"

namespace {

using namespace game_scenario;
using pad_test::VirtualPad;

constexpr int kFrameLimit = 2500;                       // frames in all, should the run lose its way
constexpr int kWindowWidth = 640, kWindowHeight = 360;  // the render size: text stays sharp enough to probe

// clang-format off
// The messages of the menus and the game flow, printed as they are delivered so that they fall in
// line with the scripts' prints. Sounds are left out: the fuse ticks and the cursor's hover would
// drown the rest.
const char* const kTraced[] = {"LevelSwitched", "GotoMenuMsg",   "PrevMenuMsg",  "CloseMenus",
                               "LobbyStartMsg", "ChooseMode",    "PlaySong",     "StopSong",
                               "TogglePauseMsg", "GamePaused",   "GameUnpaused", "ExitToMainMenuMSG",
                               "ToggleMusicMuteMSG", "ExitGameMSG"};
// clang-format on

void PrintMessage(AbstractPointerBase** args, unsigned count, AbstractPointerBase** data, unsigned) {
  std::string line = "msg " + *static_cast<std::string*>(data[0]->GetValue()) + "(";
  for (unsigned i = 0; i < count; ++i) line += (i ? ", " : "") + RenderBox(args[i]);
  std::printf("%s)\n", line.c_str());
}

std::string CurrentLevel() {
  DataHandle<std::string> level = Root().GetHandle<std::string>(KeyId(KEY_CurrentLevel));
  return level.IsValid() ? *level : std::string();
}

// One picture of the window: rows from the top, RGBA.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// The presented back buffer.
Shot ReadBackBuffer() {
  Shot shot;
  D3D10::DirectX10Interface* renderer = D3D10::DirectX10Interface::Instance();
  if (renderer == nullptr || renderer->GetSwapChain() == nullptr) return shot;
  const std::vector<gpu::test::Rgba> pixels =
      gpu::test::ReadBackBuffer(*renderer->GetDevice(), *renderer->GetSwapChain());
  const gpu::SwapChainDesc& desc = renderer->GetSwapChain()->Desc();
  if (pixels.size() != static_cast<size_t>(desc.width) * desc.height) return shot;
  shot.width = static_cast<int>(desc.width);
  shot.height = static_cast<int>(desc.height);
  for (const gpu::test::Rgba& p : pixels) shot.rgba.insert(shot.rgba.end(), p.begin(), p.end());
  return shot;
}

// Saves `shot` as a BMP file for a person to look at, opaque: the window shows no alpha, and the
// back buffer's is the HUD's alone, which a viewer would show as a see-through arena. False when it
// could not be written.
bool SaveBmp(const Shot& shot, const std::string& path) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(shot.rgba.size() / 4 * 3);
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) rgb.insert(rgb.end(), &shot.rgba[i], &shot.rgba[i] + 3);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), shot.width, shot.height, 24, 3 * shot.width,
                                                            SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return false;
  const bool saved = SDL_SaveBMP(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// How many pixels of the BMP file at `path` a viewer would not show fully opaque (-1 when it
// cannot be read).
int SeeThroughPixels(const std::string& path) {
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  if (loaded == nullptr) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return -1;
  int count = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const std::uint8_t* row =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) count += row[4 * x + 3] != 255;
  }
  SDL_FreeSurface(rgba);
  return count;
}

// A region of a screenshot in fractions of its width and height.
struct Box {
  double left, top, right, bottom;
};

// How many pixels of `box` pass `test`.
int CountPixels(const Shot& shot, const Box& box, const std::function<bool(int r, int g, int b)>& test) {
  int count = 0;
  for (int y = static_cast<int>(box.top * shot.height); y < static_cast<int>(box.bottom * shot.height); ++y) {
    for (int x = static_cast<int>(box.left * shot.width); x < static_cast<int>(box.right * shot.width); ++x) {
      const std::uint8_t* p = &shot.rgba[4 * (static_cast<std::size_t>(y) * shot.width + x)];
      if (test(p[0], p[1], p[2])) ++count;
    }
  }
  return count;
}

// How many pixels of `box` differ by more than a third of the range in some channel between two
// screenshots of one size.
int CountChanged(const Shot& a, const Shot& b, const Box& box) {
  int count = 0;
  for (int y = static_cast<int>(box.top * a.height); y < static_cast<int>(box.bottom * a.height); ++y) {
    for (int x = static_cast<int>(box.left * a.width); x < static_cast<int>(box.right * a.width); ++x) {
      const std::size_t at = 4 * (static_cast<std::size_t>(y) * a.width + x);
      for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(a.rgba[at + c] - b.rgba[at + c]) > 85) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

// How many different colours `box` holds (each channel cut to 32 levels): a drawn scene has many.
std::size_t CountColours(const Shot& shot, const Box& box) {
  std::set<int> colours;
  CountPixels(shot, box, [&colours](int r, int g, int b) {
    colours.insert((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    return true;
  });
  return colours.size();
}

// The colours the probes look for: light grey or white text, the title's orange, a menu line under
// the cursor, the lobby's colours of P1 and P2.
bool Light(int r, int g, int b) { return r > 130 && g > 130 && b > 130 && std::abs(r - g) < 30; }
bool Orange(int r, int g, int b) { return r > 200 && g > 100 && g < 200 && b < 110; }
bool Lit(int r, int g, int b) { return r > 150 && g > 120 && b < 100; }
bool Red(int r, int g, int b) { return r > b + 30 && r > g + 30; }
bool Cyan(int r, int g, int b) { return g > 140 && b > 180 && r < g - 30; }
// Fire and sparks (yellow to orange), the speed badge's yellow, and what a dark panel leaves.
bool Fire(int r, int g, int b) { return r > 200 && g > 150 && b < 130; }
bool Badge(int r, int g, int b) { return r > 200 && g > 140 && b < 90; }
bool Dim(int r, int g, int b) { return std::max({r, g, b}) < 90; }

// One step of the timeline: `frame` frames after `level` became the current level, in the
// `scene`-th stretch of the timeline spent on one level.
struct Step {
  int scene;
  std::string level;
  int frame;
  std::function<void()> act;
};

struct Timeline {
  std::vector<Step> steps;
  std::size_t next = 0;
  std::string level;    // the current level at the last turn
  int levelFrame = -1;  // frames since it came
  int frames = 0;
  std::unique_ptr<VirtualPad> pads[2];
  int drawFrames = 0;      // frames the renderer is still to draw
  std::string shotWanted;  // a checkpoint to take at the end of this frame
  std::map<std::string, Shot> shots;
};
Timeline* gRun = nullptr;

// Window messages pass as usual; a turn without one is a frame: the clock moves and the steps
// due in this frame act (pads are read this frame, keys are pumped before its read).
bool TimelinePeek(MSG* msg) {
  if (PeekMessage(msg)) return true;
  Timeline& run = *gRun;
  if (++run.frames > kFrameLimit) {
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  const std::string level = CurrentLevel();
  if (level != run.level) {
    // A new level: what the last one left undone (a button still to let go) is done now.
    while (run.next < run.steps.size() && run.steps[run.next].level == run.level) run.steps[run.next++].act();
    run.level = level;
    run.levelFrame = -1;
  }
  ++run.levelFrame;
  while (run.next < run.steps.size() && run.steps[run.next].level == level &&
         run.steps[run.next].frame <= run.levelFrame)
    run.steps[run.next++].act();
  NextFrame();
  return false;
}

// The renderer, drawing only the frames the timeline asks for: llvmpipe takes far longer over a
// frame than the rest of the engine, and the checks need only a few pictures. Every other phase,
// and every message the renderer listens to, reaches it as usual.
class DrawOnCue : public ISystem {
 public:
  explicit DrawOnCue(ISystem* renderer) : renderer_(renderer) {}
  ~DrawOnCue() override { delete renderer_; }
  void Synchronize(void** args, int icount) override { renderer_->Synchronize(args, icount); }
  void Load() override { renderer_->Load(); }
  void Start() override { renderer_->Start(); }
  void Update(float dt) override {
    if (gRun->drawFrames > 0 && dt != 16.0f) {
      --gRun->drawFrames;
      renderer_->Update(dt);
    }
  }
  void Exit() override { renderer_->Exit(); }
  void Unload() override { renderer_->Unload(); }

 private:
  ISystem* renderer_;
};

// Last in the system list, so it runs after the frame has been presented: traces the flow's
// messages, makes the pads, shrinks the window and takes the screenshots asked for.
class CameraSystem : public ISystem {
 public:
  void Synchronize(void** args, int icount) override { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER); }
  void Load() override {}
  void Start() override {
    for (const char* name : kTraced)
      Messages().AddListener(name, &PrintMessage, MakeAbstractPointer(std::string(name)), MakeAbstractPointer(0),
                             "game-flow");
    ASSERT_TRUE(StartPads());
    gRun->pads[0] = std::make_unique<VirtualPad>();
    gRun->pads[1] = std::make_unique<VirtualPad>();
    // The smallest render size the renderer knows, in a small window rather than full screen.
    Messages().PostMessage("ChangeResolution", MakeAbstractPointer(std::string("640x360")));
    Messages().PostMessage("FullScreenMSG");
  }
  void Update(float dt) override {
    if (!resized_) {  // once the window has left full screen
      SDL_SetWindowSize(MainWindow(), kWindowWidth, kWindowHeight);
      resized_ = true;
    }
    if (dt == 16.0f || gRun->shotWanted.empty()) return;  // not the loading screen's extra update
    gRun->shots[gRun->shotWanted] = ReadBackBuffer();
    gRun->shotWanted.clear();
  }
  void Exit() override {
    for (auto& pad : gRun->pads) pad.reset();
  }
  void Unload() override {}

 private:
  bool resized_ = false;
};

class GameFlowTest : public ::testing::Test {
 protected:
  GameFlowTest() : folder_(HP_GAME_FOLDER) {
    previousCounter_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    gRun = &run_;
    hooks_.peekMessage = &TimelinePeek;
    hooks_.sleep = [](std::uint32_t) {};
    hooks_.createSystems = [] {
      SystemList systems = CreateEngineSystems();
      systems[3] = new DrawOnCue(systems[3]);  // the graphics system
      systems.push_back(new CameraSystem);
      return systems;
    };
  }
  ~GameFlowTest() override {
    gRun = nullptr;
    SetPerformanceCounterSource(previousCounter_);
  }

  // Steps on the level of the step before belong to the same stretch of the timeline.
  void At(const std::string& level, int frame, std::function<void()> act) {
    int scene = run_.steps.empty() ? 0 : run_.steps.back().scene;
    if (!run_.steps.empty() && run_.steps.back().level != level) ++scene;
    run_.steps.push_back({scene, level, frame, std::move(act)});
  }
  void Tap(const std::string& level, int frame, SDL_Keycode sym, SDL_Scancode scancode, int frames = 3) {
    At(level, frame, [sym, scancode] { Key(true, sym, scancode); });
    At(level, frame + frames, [sym, scancode] { Key(false, sym, scancode); });
  }
  void Press(const std::string& level, int frame, int pad, SDL_GameControllerButton button) {
    At(level, frame, [pad, button] { gRun->pads[pad]->SetButton(button, true); });
    At(level, frame + 4, [pad, button] { gRun->pads[pad]->SetButton(button, false); });
  }
  void Stick(const std::string& level, int frame, int pad, Sint16 x, Sint16 y) {
    At(level, frame, [pad, x, y] {
      gRun->pads[pad]->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
      gRun->pads[pad]->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
    });
  }
  // The renderer draws `frames` frames, the last one at `frame`, which is saved as `name`.
  void Shoot(const std::string& level, int frame, const std::string& name, int frames = 3) {
    At(level, frame - frames + 1, [frames] { gRun->drawFrames = frames; });
    At(level, frame, [name] { gRun->shotWanted = name; });
  }

  std::string Play() {
    std::stable_sort(run_.steps.begin(), run_.steps.end(), [](const Step& a, const Step& b) {
      return a.scene != b.scene ? a.scene < b.scene : a.frame < b.frame;
    });
    testing::internal::CaptureStdout();
    const int result = RunEngine(hooks_);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << printed;
    EXPECT_EQ(run_.next, run_.steps.size()) << "the run lost its way:\n" << printed;
    return printed;
  }

  WorkingFolder folder_;
  Timeline run_;
  EngineHooks hooks_;
  PerformanceCounterSource previousCounter_{};
};

// The text of the HUD element `object` of the current level, or "(none)".
std::string HudText(const std::string& object) {
  DataHandle<Database> node = Root().GetHandle<Database>("Levels");
  for (const std::string& name : {CurrentLevel(), std::string("GameObjects"), object, std::string("SpriteHUD")}) {
    if (!node.IsValid() || node->GetType(name) != META_DATABASE) return "(none)";
    node = node->GetHandle<Database>(name);
  }
  return node->GetType("Message") == META_STRING ? *node->GetHandle<std::string>("Message") : "(none)";
}

// A position value of the object `object` of the current level.
double PositionOf(const std::string& object, const char* axis) {
  return *Root()
              .GetHandle<Database>("Levels")
              ->GetHandle<Database>(CurrentLevel())
              ->GetHandle<Database>("GameObjects")
              ->GetHandle<Database>(object)
              ->GetHandle<Database>("Transform")
              ->GetHandle<double>(axis);
}

constexpr Sint16 kFull = 32767;
const std::string kSplash = "SplashScreens", kTitle = "LevelTitleScreen", kArena = "Garden/Courtyard";

TEST_F(GameFlowTest, SplashTitleLobbyMatchPauseTitleAndExit) {
  GpuErrorWatch gpuErrors;
  SetArenaTimes(kArena, 10, 6);

  Tap(kSplash, 20, SDLK_RETURN, SDL_SCANCODE_RETURN);
  // The title: into the options, mute the music, back, and into the lobby.
  Shoot(kTitle, 30, "title");
  Tap(kTitle, 40, SDLK_DOWN, SDL_SCANCODE_DOWN);
  Tap(kTitle, 50, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Tap(kTitle, 60, SDLK_RETURN, SDL_SCANCODE_RETURN);
  std::string musicLine;
  At(kTitle, 66, [&musicLine] { musicLine = HudText("OptionMusic"); });
  Tap(kTitle, 70, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  Tap(kTitle, 80, SDLK_UP, SDL_SCANCODE_UP);
  Tap(kTitle, 90, SDLK_RETURN, SDL_SCANCODE_RETURN);
  // The lobby: both pads join, P1 locks in and asks to start too early; P2's B cannot leave the
  // lobby while P1 is locked in; P2 locks in and the match starts, every player for themselves.
  Press(kTitle, 100, 0, SDL_CONTROLLER_BUTTON_A);
  Press(kTitle, 110, 1, SDL_CONTROLLER_BUTTON_A);
  Press(kTitle, 120, 0, SDL_CONTROLLER_BUTTON_A);
  Press(kTitle, 130, 0, SDL_CONTROLLER_BUTTON_A);
  Press(kTitle, 140, 1, SDL_CONTROLLER_BUTTON_B);
  Press(kTitle, 150, 1, SDL_CONTROLLER_BUTTON_A);
  Shoot(kTitle, 160, "lobby");
  Press(kTitle, 170, 1, SDL_CONTROLLER_BUTTON_A);
  Press(kTitle, 180, 0, SDL_CONTROLLER_BUTTON_A);
  // The match: a missile, the potato passing on contact, a power-up taken on the keyboard, a jump;
  // the fuse runs out at 6 s, the clock at 10 s.
  Stick(kArena, 30, 1, kFull, 0);
  Stick(kArena, 86, 1, 0, 0);
  Press(kArena, 100, 0, SDL_CONTROLLER_BUTTON_X);
  Stick(kArena, 110, 0, 0, -kFull);
  Stick(kArena, 160, 0, 0, 0);
  Tap(kArena, 160, SDLK_LEFT, SDL_SCANCODE_LEFT, 33);
  Tap(kArena, 204, SDLK_UP, SDL_SCANCODE_UP, 60);
  Shoot(kArena, 300, "match");
  Press(kArena, 270, 1, SDL_CONTROLLER_BUTTON_A);
  Shoot(kArena, 374, "explosion", 14);  // a fifth of a second into the explosion
  Shoot(kArena, 615, "results");
  // Paused on the results: "Main menu", "Yes".
  Tap(kArena, 630, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  Shoot(kArena, 638, "pause");
  Tap(kArena, 640, SDLK_DOWN, SDL_SCANCODE_DOWN);
  Tap(kArena, 650, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Tap(kArena, 660, SDLK_DOWN, SDL_SCANCODE_DOWN);
  Tap(kArena, 670, SDLK_RETURN, SDL_SCANCODE_RETURN);
  // The title again: up to "Exit", "Yes".
  Tap(kTitle, 30, SDLK_UP, SDL_SCANCODE_UP);
  Tap(kTitle, 40, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Tap(kTitle, 50, SDLK_DOWN, SDL_SCANCODE_DOWN);
  At(kTitle, 60, [] { Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN); });  // the game ends with this key down

  const std::string printed = Play();
  const Lines trace = Matching(printed, std::regex("^(msg |Splash|Title|Options|Lobby|Teams|Match|Potato|Player|"
                                                   "Missile|PowerUp|Explosion|Pause).*"));  // in printed order
  EXPECT_EQ(Joined(trace), Joined({
                               "msg PlaySong(\"TitleTheme\", 1)",  // the audio system's own first song
                               "msg LevelSwitched(\"\", \"LoadingScreen\")",
                               "msg LevelSwitched(\"LoadingScreen\", \"SplashScreens\")",
                               "Splash skipped by the keyboard",
                               "msg LevelSwitched(\"SplashScreens\", \"LoadingScreen\")",
                               "msg LevelSwitched(\"LoadingScreen\", \"LevelTitleScreen\")",
                               "msg PlaySong(\"TitleTheme\", 1)",
                               "msg GotoMenuMsg(\"MainMenu\")",
                               // Down, Return: the options; Return: the music off; Escape, Up, Return.
                               "msg GotoMenuMsg(\"Options\")",
                               "msg ToggleMusicMuteMSG(\"EMPTY\")",
                               "Options: music muted",
                               "msg GotoMenuMsg(\"GameLobby\")",
                               // Each A that joins or locks in also chooses the lobby's one item.
                               "Lobby: P1 joins",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "Lobby: P2 joins",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "Lobby: P1 locks in",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "Lobby: start refused, P2 is not locked in",
                               // P2's B: leaving the lobby is refused while P1 is locked in, so the
                               // lobby is still there for P2's A.
                               "Lobby: P2 locks in",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "Lobby: P1 and P2 start",
                               "msg GotoMenuMsg(\"PlayerSelect\")",
                               "msg ChooseMode(\"FreeForAll\")",
                               "Title: FreeForAll match on Garden/Courtyard",
                               "msg LevelSwitched(\"LevelTitleScreen\", \"LoadingScreen\")",
                               "msg StopSong(\"TitleTheme\")",
                               "Match of 2 players: 10 s, fuse 6 s",
                               "msg LevelSwitched(\"LoadingScreen\", \"Garden/Courtyard\")",
                               "Potato given to Player0",
                               "Player0 throws Missile00",
                               "Missile00 hits Player1",
                               "Player1 is stunned by Missile00",
                               "Potato passes from Player0 to Player1",
                               "Player0 takes PowerUp0 (speed)",
                               "Player1 jumps",
                               "Potato explodes on Player1",  // the fuse is out at 6 s
                               "Explosion0 goes off",
                               "Potato given to Player0",  // the next round at 8 s
                               "Match over",               // the clock is out at 10 s
                               "Player0 wins (Player0, 0 lost): 1 matches won",
                               "Player0 power-up wears off",
                               // Escape on the results: the pause menu; "Main menu", "Yes".
                               "Pause asked from the keyboard",
                               "msg TogglePauseMsg()",
                               "msg GamePaused()",
                               "msg GotoMenuMsg(\"PauseMenu\")",
                               "msg PlaySong(\"MenuTheme\", 1)",
                               "msg GotoMenuMsg(\"PauseExitToMainMenu\")",
                               "msg TogglePauseMsg()",
                               "msg GameUnpaused()",
                               "msg ExitToMainMenuMSG(\"EMPTY\")",
                               "msg CloseMenus()",
                               "msg GameUnpaused()",
                               "msg StopSong(\"MenuTheme\")",
                               "msg LevelSwitched(\"Garden/Courtyard\", \"LoadingScreen\")",
                               "msg LevelSwitched(\"LoadingScreen\", \"LevelTitleScreen\")",
                               "msg PlaySong(\"TitleTheme\", 1)",
                               "msg GotoMenuMsg(\"MainMenu\")",
                               // Up to "Exit", Return, Down to "Yes", Return.
                               "msg GotoMenuMsg(\"Exit Menu\")",
                               "msg ExitGameMSG(\"EMPTY\")",
                           }))
      << printed;
  EXPECT_EQ(Joined(Complaints(printed)), "");
  EXPECT_EQ(musicLine, "Music: off") << "the line shown says what the toggle did";
  gpuErrors.Check();

  const std::string folder = HP_SCREENSHOT_FOLDER;
  std::filesystem::create_directories(folder);
  for (const char* name : {"title", "lobby", "match", "explosion", "results", "pause"}) {
    const Shot& shot = run_.shots[name];
    ASSERT_EQ(shot.width, kWindowWidth) << name;
    ASSERT_EQ(shot.height, kWindowHeight) << name;
    EXPECT_TRUE(SaveBmp(shot, folder + "/" + name + ".bmp")) << name;
    EXPECT_EQ(SeeThroughPixels(folder + "/" + name + ".bmp"), 0) << name;
  }
  // The title: its name in orange at the top, "Play" under the cursor and "Options" below it.
  const Shot& title = run_.shots["title"];
  EXPECT_GT(CountPixels(title, {0.2, 0.02, 0.8, 0.2}, Orange), 1000);
  EXPECT_GT(CountPixels(title, {0.35, 0.36, 0.65, 0.48}, Lit), 30);
  EXPECT_EQ(CountPixels(title, {0.35, 0.47, 0.65, 0.58}, Lit), 0);
  EXPECT_GT(CountPixels(title, {0.35, 0.47, 0.65, 0.58}, Light), 50);
  // The lobby: P1's line in its red, P2's in its cyan, P3's grey, the start item under the cursor.
  const Shot& lobby = run_.shots["lobby"];
  EXPECT_GT(CountPixels(lobby, {0.3, 0.385, 0.7, 0.445}, Red), 80);
  EXPECT_GT(CountPixels(lobby, {0.3, 0.45, 0.7, 0.51}, Cyan), 80);
  EXPECT_EQ(CountPixels(lobby, {0.3, 0.45, 0.7, 0.51}, Red), 0);
  EXPECT_GT(CountPixels(lobby, {0.3, 0.75, 0.7, 0.86}, Lit), 100);
  // The match: a drawn arena, the clock at the top and the lost rounds at the top right; the
  // explosion's banner across the middle, then the winner's with why it won.
  for (const char* name : {"match", "explosion", "results"}) {
    const Shot& shot = run_.shots[name];
    EXPECT_GT(CountColours(shot, {0.1, 0.2, 0.9, 0.95}), 150u) << name;
    EXPECT_GT(CountPixels(shot, {0.4, 0.0, 0.6, 0.1}, Light), 100) << name;
    EXPECT_GT(CountPixels(shot, {0.7, 0.0, 1.0, 0.08}, Light), 60) << name;
  }
  // The rounds lost in this match at the top right: P2's count goes up with the explosion (the
  // matches won, on the line below, do not change until the match ends).
  EXPECT_GT(CountChanged(run_.shots["match"], run_.shots["explosion"], {0.6, 0.0, 1.0, 0.068}), 20);
  // Who holds the potato, under the fuse in the holder's colour: P2 before the explosion, nobody after.
  const Box holder{0.0, 0.07, 0.3, 0.14};
  EXPECT_GT(CountPixels(run_.shots["match"], holder, Cyan), 50);
  EXPECT_EQ(CountPixels(run_.shots["explosion"], holder, Cyan), 0);
  EXPECT_LT(CountPixels(run_.shots["match"], {0.15, 0.33, 0.85, 0.47}, Light), 150);
  EXPECT_GT(CountPixels(run_.shots["explosion"], {0.15, 0.33, 0.85, 0.47}, Light), 2000);
  EXPECT_GT(CountPixels(run_.shots["results"], {0.15, 0.33, 0.85, 0.47}, Light), 500);
  const Box why{0.25, 0.455, 0.75, 0.53};  // under the winner's banner: its lost rounds against the other's
  EXPECT_GT(CountPixels(run_.shots["results"], why, Light), 300);
  EXPECT_LT(CountPixels(run_.shots["explosion"], why, Light), 50);
  // The explosion's fire and sparks over the arena, which the match before it does not have.
  const Box arena{0.1, 0.15, 0.9, 0.8};
  EXPECT_GT(CountPixels(run_.shots["explosion"], arena, Fire), 200);
  EXPECT_LT(CountPixels(run_.shots["match"], arena, Fire), 100);
  // P1's speed badge at the bottom left while its power-up lasts, and gone once it has worn off.
  const Box firstPower{0.03, 0.8, 0.25, 1.0};
  EXPECT_GT(CountPixels(run_.shots["match"], firstPower, Badge), 200);
  EXPECT_GT(CountPixels(run_.shots["explosion"], firstPower, Badge), 200);
  EXPECT_EQ(CountPixels(run_.shots["results"], firstPower, Badge), 0);
  // The pause menu: "Paused" in orange on a dark panel over the middle of the lit arena.
  const Box panel{0.3, 0.45, 0.7, 0.7};
  EXPECT_GT(CountPixels(run_.shots["pause"], {0.3, 0.25, 0.7, 0.4}, Orange), 300);
  EXPECT_GT(CountPixels(run_.shots["pause"], panel, Dim), 15000);
  EXPECT_LT(CountPixels(run_.shots["results"], panel, Dim), 5000);
}

// Two teams chosen in the lobby's menus: P2 joins P1's red team by pushing its stick left and
// holding it there long enough for the push to repeat. "Start the match" is then refused on the
// status line, since the blue team has no player; P1 moves to the blue team with its Right key and
// the match starts with a player on each team. That match is left at once for the title, and the
// next one, chosen the same way, is on the other arena: the arenas take turns by the matches
// started, whether or not anyone won them.
TEST_F(GameFlowTest, TeamsChosenInTheLobbyMenusCarryIntoTheMatch) {
  const std::string kOtherArena = "Garden/Orchard";
  Tap(kSplash, 1, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Tap(kTitle, 10, SDLK_RETURN, SDL_SCANCODE_RETURN);  // Play
  for (int frame : {20, 30}) {
    Press(kTitle, frame, 0, SDL_CONTROLLER_BUTTON_A);
    Press(kTitle, frame, 1, SDL_CONTROLLER_BUTTON_A);
  }
  Press(kTitle, 40, 0, SDL_CONTROLLER_BUTTON_A);  // start
  Tap(kTitle, 50, SDLK_DOWN, SDL_SCANCODE_DOWN);
  Tap(kTitle, 60, SDLK_RETURN, SDL_SCANCODE_RETURN);  // "Two teams"
  Stick(kTitle, 70, 1, -kFull, 0);
  Stick(kTitle, 90, 1, 0, 0);                          // a third of a second: the push repeats once
  Tap(kTitle, 100, SDLK_RETURN, SDL_SCANCODE_RETURN);  // "Start the match": refused
  std::vector<std::string> status;
  const auto readStatus = [&status] { status.push_back(HudText("TeamsStatus")); };
  At(kTitle, 108, readStatus);
  Tap(kTitle, 110, SDLK_RIGHT, SDL_SCANCODE_RIGHT);  // P1 to the blue team
  At(kTitle, 118, readStatus);
  Tap(kTitle, 120, SDLK_RETURN, SDL_SCANCODE_RETURN);  // "Start the match"
  std::vector<double> teams;
  At(kArena, 5, [&teams] {
    for (const char* key : {"PlayerTeam0", "PlayerTeam1", "PlayerTeam2", "PlayerTeam3"})
      teams.push_back(*Root().GetHandle<Database>("GlobalVariables")->GetHandle<double>(key));
    Messages().PostMessage("ExitToMainMenuMSG");  // left before anyone could win it
  });
  // The next match, the teams as they were left.
  Tap(kTitle, 30, SDLK_RETURN, SDL_SCANCODE_RETURN);  // Play
  for (int frame : {40, 50}) {
    Press(kTitle, frame, 0, SDL_CONTROLLER_BUTTON_A);
    Press(kTitle, frame, 1, SDL_CONTROLLER_BUTTON_A);
  }
  Press(kTitle, 60, 0, SDL_CONTROLLER_BUTTON_A);
  Tap(kTitle, 70, SDLK_RETURN, SDL_SCANCODE_RETURN);  // "Two teams", where the menu was left
  Tap(kTitle, 80, SDLK_RETURN, SDL_SCANCODE_RETURN);  // "Start the match"
  At(kOtherArena, 5, [] { Messages().PostMessage("ExitGameMSG"); });
  const std::string printed = Play();
  EXPECT_EQ(Joined(Matching(printed, std::regex("^(Lobby|Teams|Title|Match of).*"))),
            Joined({
                "Lobby: P1 joins",
                "Lobby: P2 joins",
                "Lobby: P1 locks in",
                "Lobby: P2 locks in",
                "Lobby: P1 and P2 start",
                "Teams: P2 joins the red team",
                "Teams: start refused, the blue team has no player",
                "Teams: P1 joins the blue team",
                "Teams: P2 against P1 start",
                "Title: Teams match on Garden/Courtyard",
                "Match of 2 players: 90 s, fuse 15 s",
                "Lobby: P1 joins",
                "Lobby: P2 joins",
                "Lobby: P1 locks in",
                "Lobby: P2 locks in",
                "Lobby: P1 and P2 start",
                "Teams: P2 against P1 start",
                "Title: Teams match on Garden/Orchard",
                "Match of 2 players: 120 s, fuse 20 s",
            }))
      << printed;
  EXPECT_EQ(status, (std::vector<std::string>{"Not yet: the blue team has no player", ""}));
  EXPECT_EQ(teams, (std::vector<double>{1, 0, -1, -1}));
  EXPECT_EQ(Joined(Complaints(printed)), "");
}

// Two players on one keyboard and no pad: P1 joins and locks in with Return, and starting alone is
// refused on the lobby's status line; P2 joins with E, a start is refused while P2 is not locked in,
// P2 locks in with E and the match starts. In the arena P2 runs with A, jumps with F, throws with G
// and pauses and resumes with Q, while P1 throws with X.
TEST_F(GameFlowTest, TwoPlayersShareTheKeyboardFromTheLobbyToTheirMatch) {
  SetArenaTimes(kArena, 60, 30);
  Tap(kSplash, 1, SDLK_RETURN, SDL_SCANCODE_RETURN);
  Tap(kTitle, 10, SDLK_RETURN, SDL_SCANCODE_RETURN);  // Play
  std::vector<std::string> status;
  const auto readStatus = [&status] { status.push_back(HudText("LobbyStatus")); };
  Tap(kTitle, 20, SDLK_RETURN, SDL_SCANCODE_RETURN);  // P1 joins
  Tap(kTitle, 30, SDLK_RETURN, SDL_SCANCODE_RETURN);  // P1 locks in
  Tap(kTitle, 40, SDLK_RETURN, SDL_SCANCODE_RETURN);  // start: P1 alone
  At(kTitle, 48, readStatus);
  Tap(kTitle, 50, SDLK_e, SDL_SCANCODE_E);            // P2 joins
  Tap(kTitle, 60, SDLK_RETURN, SDL_SCANCODE_RETURN);  // start: P2 is not locked in
  At(kTitle, 68, readStatus);
  Tap(kTitle, 70, SDLK_e, SDL_SCANCODE_E);            // P2 locks in
  Tap(kTitle, 80, SDLK_RETURN, SDL_SCANCODE_RETURN);  // start
  Tap(kTitle, 90, SDLK_RETURN, SDL_SCANCODE_RETURN);  // "Every player for themselves"
  // The arena: P2 runs left on the screen (world +x), jumps, throws; P1 throws; P2 pauses and resumes.
  double startX = 0, endX = 0;
  At(kArena, 10, [&startX] { startX = PositionOf("Player1", "PositionX"); });
  Tap(kArena, 20, SDLK_a, SDL_SCANCODE_A, 30);
  At(kArena, 55, [&endX] { endX = PositionOf("Player1", "PositionX"); });
  Tap(kArena, 60, SDLK_f, SDL_SCANCODE_F);
  Tap(kArena, 100, SDLK_g, SDL_SCANCODE_G);
  Tap(kArena, 110, SDLK_x, SDL_SCANCODE_X);
  Tap(kArena, 130, SDLK_q, SDL_SCANCODE_Q);
  Tap(kArena, 150, SDLK_q, SDL_SCANCODE_Q);
  At(kArena, 170, [] { Messages().PostMessage("ExitGameMSG"); });

  const std::string printed = Play();
  const Lines trace = Matching(printed, std::regex("^(msg (LobbyStartMsg|TogglePauseMsg|GamePaused|GameUnpaused)|"
                                                   "Lobby|Teams|Title|Match|Player|Missile|Pause).*"));
  EXPECT_EQ(Joined(trace), Joined({
                               // Return joins, locks in, then chooses "Start the match".
                               "Lobby: P1 joins",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "Lobby: P1 locks in",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "Lobby: start refused, a second player must join",
                               "Lobby: P2 joins",
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "Lobby: start refused, P2 is not locked in",
                               "Lobby: P2 locks in",  // E chooses nothing
                               "msg LobbyStartMsg(\"EMPTY\")",
                               "Lobby: P1 and P2 start",
                               "Title: FreeForAll match on Garden/Courtyard",
                               "Match of 2 players: 60 s, fuse 30 s",
                               "Player1 jumps",
                               "Player1 throws Missile10",
                               "Player0 throws Missile00",
                               "Pause asked from the keyboard",
                               "msg TogglePauseMsg()",
                               "msg GamePaused()",
                               "Pause asked from the keyboard",
                               "msg TogglePauseMsg()",
                               "msg GameUnpaused()",
                           }))
      << printed;
  EXPECT_EQ(status, (std::vector<std::string>{"Not yet: a second player must join", "Not yet: P2 is not locked in"}));
  EXPECT_GT(endX - startX, 2.0) << "P2 ran left on the screen";
  EXPECT_EQ(Joined(Complaints(printed)), "");
}

// Every menu of the two menu files opened in turn on the title screen and drawn: its objects, their
// scripts, fonts and colours raise no complaint.
TEST_F(GameFlowTest, EveryMenuOpensAndDrawsWithoutAComplaint) {
  GpuErrorWatch gpuErrors;
  // clang-format off
  const char* const menus[] = {"MainMenu",    "Options",  "Exit Menu",           "GameLobby",    "PlayerSelect",
                               "TeamSelect",  "PauseMenu", "PauseExitToMainMenu", "PauseExitMenu"};
  // clang-format on
  Tap(kSplash, 1, SDLK_RETURN, SDL_SCANCODE_RETURN);
  int frame = 10;
  for (const char* menu : menus) {
    At(kTitle, frame, [menu] { Messages().PostMessage("GotoMenuMsg", MakeAbstractPointer(std::string(menu))); });
    Shoot(kTitle, frame + 2, menu, 2);
    frame += 5;
  }
  At(kTitle, frame, [] { Messages().PostMessage("ExitGameMSG"); });
  const std::string printed = Play();
  Lines opened;
  for (const char* menu : menus) opened.push_back(std::string("msg GotoMenuMsg(\"") + menu + "\")");
  const Lines trace = Matching(printed, std::regex("^msg GotoMenuMsg.*"));
  opened.insert(opened.begin(), "msg GotoMenuMsg(\"MainMenu\")");  // the title screen's own
  EXPECT_EQ(Joined(trace), Joined(opened)) << printed;
  EXPECT_EQ(Joined(Complaints(printed)), "");
  for (const char* menu : menus) {
    EXPECT_GT(CountPixels(run_.shots[menu], {0.2, 0.3, 0.8, 0.7}, Light), 50) << menu << " shows no text";
  }
  gpuErrors.Check();
}

}  // namespace
