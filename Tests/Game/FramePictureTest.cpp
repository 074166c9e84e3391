// The game's title screen and a two-player match as the renderer draws them at its render size of
// 1280 x 720 (GL on llvmpipe, the whole engine in-process on a copy of Game/), compared pixel by
// pixel with the same frames kept in Tests/Fixtures/Frames: the frame may get cheaper, its picture
// may not change by more than a few 1/255 in any channel of any pixel. The run is the same every
// time: a clock that moves exactly 1/60 s per frame, the C library's random numbers seeded with one
// value, the renderer drawing only the few frames before each picture. The frames taken are saved
// in the build folder's screenshots/ (PNG) for a person to compare; HP_WRITE_FRAME_FIXTURES=<folder>
// writes them there as the new fixtures instead of comparing.
#include <SDL.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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
#include "Platform/Gpu/TextureLoader.h"
#include "Support/GpuErrorCheck.h"
#include "Support/TextureReadBack.h"
#include "Support/WorkingFolder.h"

namespace {

using namespace game_scenario;

constexpr int kWidth = 1280, kHeight = 720;  // the game's render size, shown 1 : 1
constexpr int kTolerance = 3;                // per channel, in 1/255
constexpr int kDrawnFrames = 4;              // the renderer draws these before each picture
const std::string kTitle = "LevelTitleScreen", kArena = "Garden/Courtyard";

std::string CurrentLevel() {
  DataHandle<std::string> level = Root().GetHandle<std::string>(KeyId(KEY_CurrentLevel));
  return level.IsValid() ? *level : std::string();
}

int gDrawFrames = 0;  // frames the renderer is still to draw

// The graphics system, updated (and so drawing) only while gDrawFrames asks for it: llvmpipe takes
// far longer over a frame than the rest of the engine. Every other phase passes as usual.
class DrawOnCue : public ISystem {
 public:
  explicit DrawOnCue(ISystem* renderer) : renderer_(renderer) {}
  ~DrawOnCue() override { delete renderer_; }
  void Synchronize(void** args, int icount) override { renderer_->Synchronize(args, icount); }
  void Load() override { renderer_->Load(); }
  void Start() override { renderer_->Start(); }
  void Update(float dt) override {
    if (gDrawFrames > 0 && dt != 16.0f) {  // not the level switch's extra update
      --gDrawFrames;
      renderer_->Update(dt);
    }
  }
  void Exit() override { renderer_->Exit(); }
  void Unload() override { renderer_->Unload(); }

 private:
  ISystem* renderer_;
};

// An RGB picture, rows from the top: what the window shows (the back buffer's alpha is not seen).
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

Picture BackBuffer() {
  Picture picture;
  D3D10::DirectX10Interface* renderer = D3D10::DirectX10Interface::Instance();
  if (renderer == nullptr || renderer->GetSwapChain() == nullptr) return picture;
  const std::vector<gpu::test::Rgba> pixels =
      gpu::test::ReadBackBuffer(*renderer->GetDevice(), *renderer->GetSwapChain());
  const gpu::SwapChainDesc& desc = renderer->GetSwapChain()->Desc();
  if (pixels.size() != static_cast<size_t>(desc.width) * desc.height) return picture;
  picture.width = static_cast<int>(desc.width);
  picture.height = static_cast<int>(desc.height);
  for (const gpu::test::Rgba& p : pixels) picture.rgb.insert(picture.rgb.end(), p.begin(), p.begin() + 3);
  return picture;
}

bool SavePng(const Picture& picture, const std::string& path) {
  return stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(), 3 * picture.width) != 0;
}

Picture LoadPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  gpu::DecodedImage image;
  Picture picture;
  if (bytes.empty() || !gpu::DecodeImageMemory(bytes.data(), bytes.size(), false, &image)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (size_t i = 0; i < image.levels[0].size(); i += 4)
    picture.rgb.insert(picture.rgb.end(), image.levels[0].begin() + i, image.levels[0].begin() + i + 3);
  return picture;
}

// How far `actual` is from `expected`: the largest channel difference, and the pixels with a
// channel further than kTolerance (the first of them named).
struct Difference {
  int largest = 0;
  int pixelsOver = 0;
  std::string first;
};

Difference Compare(const Picture& expected, const Picture& actual) {
  Difference d;
  for (size_t i = 0; i < expected.rgb.size(); i += 3) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(expected.rgb[i + c] - actual.rgb[i + c]));
    d.largest = std::max(d.largest, worst);
    if (worst <= kTolerance) continue;
    if (d.pixelsOver++ == 0) {
      const size_t pixel = i / 3;
      char text[160];
      std::snprintf(text, sizeof text, "(%zu, %zu): expected %d %d %d, drawn %d %d %d",
                    pixel % static_cast<size_t>(expected.width), pixel / static_cast<size_t>(expected.width),
                    expected.rgb[i], expected.rgb[i + 1], expected.rgb[i + 2], actual.rgb[i], actual.rgb[i + 1],
                    actual.rgb[i + 2]);
      d.first = text;
    }
  }
  return d;
}

class FramePictureTest : public ::testing::Test {
 protected:
  FramePictureTest() : folder_(HP_GAME_FOLDER) {
    previousCounter_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    hooks_.sleep = [](std::uint32_t) {};
    hooks_.createSystems = [] {
      // The random texture the particle effects read is made as the renderer starts.
      std::srand(20240611u);
      SystemList systems = CreateEngineSystems();
      systems[3] = new DrawOnCue(systems[3]);  // the graphics system
      return systems;
    };
  }
  ~FramePictureTest() override { SetPerformanceCounterSource(previousCounter_); }

  void Frame() {
    MSG msg;
    while (PeekMessage(&msg)) DispatchMessage(&msg);
    session_->RunFrame();
    NextFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until `level` is the current level (false after a limit).
  bool Reach(const std::string& level) {
    for (int i = 0; i < 600 && CurrentLevel() != level; ++i) Frame();
    return CurrentLevel() == level;
  }
  void Tap(SDL_Keycode sym, SDL_Scancode scancode) {
    Key(true, sym, scancode);
    Frames(3);
    Key(false, sym, scancode);
    Frame();
  }
  // The renderer draws kDrawnFrames frames; the picture is the last one as presented.
  Picture Draw() {
    gDrawFrames = kDrawnFrames;
    Frames(kDrawnFrames);
    return BackBuffer();
  }

  // Plays from the splash to the title and to the match, taking one picture of each.
  void Play(Picture* title, Picture* match) {
    testing::internal::CaptureStdout();
    session_ = std::make_unique<EngineSession>(hooks_);
    ASSERT_TRUE(session_->Started()) << testing::internal::GetCapturedStdout();
    // Out of full screen into a window of the render size, so that the frame is shown 1 : 1.
    Messages().PostMessage("FullScreenMSG");
    Frame();
    SDL_SetWindowSize(MainWindow(), kWidth, kHeight);
    ASSERT_TRUE(Reach("SplashScreens"));
    Frames(10);
    Tap(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(Reach(kTitle));
    Frames(30);
    *title = Draw();
    // "Play", the two keyboard players (Return and E) join and lock in, "Start the match", every
    // player for themselves.
    const std::pair<SDL_Keycode, SDL_Scancode> kReturn{SDLK_RETURN, SDL_SCANCODE_RETURN}, kE{SDLK_e, SDL_SCANCODE_E};
    for (const auto& [sym, scancode] : {kReturn, kReturn, kE, kReturn, kE, kReturn, kReturn}) {
      Tap(sym, scancode);
      Frames(16);
    }
    ASSERT_TRUE(Reach(kArena)) << testing::internal::GetCapturedStdout();
    Frames(60);
    *match = Draw();
    session_.reset();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Joined(Complaints(printed)), "");
  }

  WorkingFolder folder_;
  EngineHooks hooks_;
  PerformanceCounterSource previousCounter_{};
  std::unique_ptr<EngineSession> session_;
};

TEST_F(FramePictureTest, TitleAndMatchFramesMatchTheirPictures) {
  GpuErrorWatch gpuErrors;
  Picture title, match;
  Play(&title, &match);
  gpuErrors.Check();
  const std::string saved = HP_SCREENSHOT_FOLDER;
  std::filesystem::create_directories(saved);
  const char* fixtures = std::getenv("HP_WRITE_FRAME_FIXTURES");
  for (const auto& [name, picture] : {std::pair<const char*, const Picture&>{"title", title}, {"match", match}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    EXPECT_TRUE(SavePng(picture, saved + "/frame-" + name + ".png"));
    if (fixtures != nullptr) {
      EXPECT_TRUE(SavePng(picture, std::string(fixtures) + "/" + name + ".png"));
      continue;
    }
    const Picture expected = LoadPng(std::string(HP_FRAME_FIXTURES) + "/" + name + ".png");
    ASSERT_EQ(expected.width, kWidth) << "the fixture cannot be read";
    ASSERT_EQ(expected.height, kHeight);
    const Difference d = Compare(expected, picture);
    std::printf("%s: largest channel difference %d/255, %d pixels over %d/255\n", name, d.largest, d.pixelsOver,
                kTolerance);
    EXPECT_EQ(d.pixelsOver, 0) << "largest channel difference " << d.largest << "/255; first pixel over " << kTolerance
                               << ": " << d.first;
  }
}

}  // namespace
