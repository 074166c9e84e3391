// Window classes and windows: registration, creation, destruction, showing, sizing, full screen.
#include "Platform/Window/Window.h"

#include "Platform/Window/SDL2/SdlWindow.h"
#include "WindowFixture.h"

#include <SDL.h>

#include <chrono>

namespace window_test {
namespace {

using WindowTest = WindowFixture;

// Polls the pump until a message with `code` comes, for at most two seconds.
bool WaitForMessage(UINT code, MSG* found) {
  // The deadline uses steady_clock, so changes to the wall clock cannot shorten or stretch the
  // two-second wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    // Every message taken before the wanted code is dropped, so callers must not expect to see
    // anything that came before it.
    while (PeekMessage(&msg)) {
      if (msg.message == code) {
        *found = msg;
        return true;
      }
    }
    // Sleeping 1 ms after each empty drain gives the video driver time to queue events that arrive
    // later.
    SDL_Delay(1);
  }
  return false;
}

TEST_F(WindowTest, NewWindowIsHiddenResizableWithTheRequestedClientArea) {
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_FALSE(IsWindowVisible(window_));
  int width = 0, height = 0;
  ASSERT_TRUE(GetClientSize(window_, &width, &height));
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  SDL_Window* sdl = GetSdlWindow(window_);
  ASSERT_NE(sdl, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL, 0u) << "the GPU layer makes its context on it";
  EXPECT_STREQ(SDL_GetWindowTitle(sdl), "test");
  EXPECT_TRUE(Log().empty()) << "creation sends nothing";
}

// ShowWindow returns the visibility before the call: false when showing a hidden window, and true
// when it was already shown or is being hidden.
TEST_F(WindowTest, ShowAndHideReportThePreviousVisibility) {
  EXPECT_FALSE(ShowWindow(window_, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_TRUE(ShowWindow(window_, SW_SHOW));
  EXPECT_TRUE(ShowWindow(window_, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(window_));
  EXPECT_FALSE(ShowWindow(window_, SW_RESTORE));
  EXPECT_TRUE(IsWindowVisible(window_)) << "restoring shows the window";
  // An unknown command and a null handle both return false.
  EXPECT_FALSE(ShowWindow(window_, 42)) << "unknown command";
  EXPECT_FALSE(ShowWindow(nullptr, SW_SHOW));
}

// GetClientSize sees the new size at once, but WM_SIZE only arrives through the pump, so the test
// polls for it with WaitForMessage.
TEST_F(WindowTest, SetClientSizeIsReportedThroughThePumpAsWmSize) {
  ASSERT_TRUE(SetClientSize(window_, 800, 600));
  int width = 0, height = 0;
  GetClientSize(window_, &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  MSG size;
  ASSERT_TRUE(WaitForMessage(WM_SIZE, &size));
  EXPECT_EQ(size.wParam, SIZE_RESTORED);
  EXPECT_EQ(LOWORD(size.lParam), 800);
  EXPECT_EQ(HIWORD(size.lParam), 600);
  // A zero width is rejected.
  EXPECT_FALSE(SetClientSize(window_, 0, 600));
}

TEST_F(WindowTest, FullScreenCoversTheDesktopAndLeavingBringsTheWindowedSizeBack) {
  // The renderer goes full screen while the window is still hidden; it takes effect on showing.
  ASSERT_TRUE(SetWindowFullScreen(window_, true));
  EXPECT_TRUE(IsWindowFullScreen(window_));
  ShowWindow(window_, SW_SHOW);
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  int width = 0, height = 0;
  GetClientSize(window_, &width, &height);
  EXPECT_EQ(width, desktop.w);
  EXPECT_EQ(height, desktop.h);
  MSG size;
  ASSERT_TRUE(WaitForMessage(WM_SIZE, &size));
  // LOWORD of lParam holds the new width, here the width of display 0's desktop mode.
  EXPECT_EQ(LOWORD(size.lParam), desktop.w);

  ASSERT_TRUE(SetWindowFullScreen(window_, false));
  EXPECT_FALSE(IsWindowFullScreen(window_));
  GetClientSize(window_, &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  // Asking for windowed mode again when already windowed still reports success.
  EXPECT_TRUE(SetWindowFullScreen(window_, false)) << "already windowed";
}

TEST_F(WindowTest, DestroyWindowDeliversWmDestroyWhileTheWindowIsStillAlive) {
  // Probe::Proc is passed as a plain function pointer and cannot capture anything, so it reports
  // its findings through function-level statics.
  static bool aliveDuringDestroy = false;
  static bool secondDestroyRefused = false;
  struct Probe {
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM, LPARAM) {
      if (message == WM_DESTROY) {
        aliveDuringDestroy = IsWindow(hwnd) && GetSdlWindow(hwnd) != nullptr;
        // A DestroyWindow called from inside the window's own WM_DESTROY must return false rather
        // than start a second destruction.
        secondDestroyRefused = !DestroyWindow(hwnd);
      }
      return 0;
    }
  };
  ASSERT_TRUE(RegisterWindowClass({"Probe", &Probe::Proc}));
  HWND probe = CreateWindow("Probe", "probe", 64, 64);
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(DestroyWindow(probe));
  EXPECT_TRUE(aliveDuringDestroy);
  EXPECT_TRUE(secondDestroyRefused) << "no second WM_DESTROY from inside the first";
  EXPECT_FALSE(IsWindow(probe));
  EXPECT_EQ(GetSdlWindow(probe), nullptr);
  EXPECT_FALSE(DestroyWindow(probe));
  // width starts at -1, so reading 0 afterwards shows that a failed GetClientSize writes 0 and
  // accepts a null height pointer.
  int width = -1;
  EXPECT_FALSE(GetClientSize(probe, &width, nullptr));
  EXPECT_EQ(width, 0);
  EXPECT_TRUE(UnregisterWindowClass("Probe"));
}

TEST_F(WindowTest, DestroyWindowSendsExactlyOneWmDestroyToTheProcedure) {
  ASSERT_TRUE(DestroyWindow(window_));
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].message, WM_DESTROY);
  EXPECT_EQ(Log()[0].hwnd, window_);
}

// Each RetainSdlWindow adds a holder. DestroyWindow kills the handle at once, but the SDL window
// stays, hidden, until the second ReleaseSdlWindow drops the count to zero.
TEST_F(WindowTest, ARetainedSurfaceOutlivesDestroyWindowUntilItsLastRelease) {
  SDL_Window* sdl = RetainSdlWindow(window_);
  ASSERT_NE(sdl, nullptr);
  EXPECT_EQ(RetainSdlWindow(window_), sdl) << "a second holder";
  const Uint32 id = SDL_GetWindowID(sdl);
  ASSERT_TRUE(DestroyWindow(window_));
  EXPECT_FALSE(IsWindow(window_)) << "destroyed for the engine at once";
  EXPECT_EQ(SDL_GetWindowFromID(id), sdl) << "the surface stays for the holders";
  EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN, 0u) << "hidden meanwhile";
  ReleaseSdlWindow(sdl);
  EXPECT_EQ(SDL_GetWindowFromID(id), sdl);
  ReleaseSdlWindow(sdl);
  EXPECT_EQ(SDL_GetWindowFromID(id), nullptr) << "gone with the last holder";
  EXPECT_EQ(RetainSdlWindow(window_), nullptr) << "a dead handle retains nothing";
}

// Releasing a retain taken on a live window leaves the SDL window in place, and DestroyWindow
// still removes it.
TEST_F(WindowTest, ReleasingALiveWindowLeavesItToDestroyWindow) {
  SDL_Window* sdl = RetainSdlWindow(window_);
  const Uint32 id = SDL_GetWindowID(sdl);
  ReleaseSdlWindow(sdl);
  EXPECT_EQ(SDL_GetWindowFromID(id), sdl);
  ASSERT_TRUE(DestroyWindow(window_));
  EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
}

TEST_F(WindowTest, DefWindowProcDestroysOnCloseAndIgnoresTheRest) {
  EXPECT_EQ(DefWindowProc(window_, WM_KEYDOWN, 'A', 1), 0);
  EXPECT_TRUE(IsWindow(window_));
  // SendMessage calls RecordingProc directly. It hands WM_CLOSE to DefWindowProc, which destroys
  // the window, so WM_DESTROY is logged second.
  EXPECT_EQ(SendMessage(window_, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(window_));
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].message, WM_CLOSE);
  EXPECT_EQ(Log()[1].message, WM_DESTROY);
  EXPECT_EQ(SendMessage(window_, WM_CLOSE, 0, 0), 0) << "nothing reaches a destroyed window";
  EXPECT_EQ(Log().size(), 2u);
}

// Each case is refused: a duplicate name, a null name, a null procedure, an unknown or null class,
// a zero width, and unregistering while a window of the class exists.
TEST_F(WindowTest, RegistrationAndCreationFailuresAreReported) {
  EXPECT_FALSE(RegisterWindowClass({"TestWindowClass", &RecordingProc})) << "already registered";
  EXPECT_FALSE(RegisterWindowClass({nullptr, &RecordingProc}));
  EXPECT_FALSE(RegisterWindowClass({"NoProc", nullptr}));
  EXPECT_EQ(CreateWindow("NoSuchClass", "x", 100, 100), nullptr);
  EXPECT_EQ(CreateWindow(nullptr, "x", 100, 100), nullptr);
  EXPECT_EQ(CreateWindow("TestWindowClass", "x", 0, 100), nullptr);
  EXPECT_FALSE(UnregisterWindowClass("TestWindowClass")) << "a window of the class is alive";
  EXPECT_FALSE(UnregisterWindowClass("NoSuchClass"));
}

TEST_F(WindowTest, TitleCanBeChanged) {
  EXPECT_TRUE(SetWindowTitle(window_, "Quellrun"));
  EXPECT_STREQ(SDL_GetWindowTitle(GetSdlWindow(window_)), "Quellrun");
  EXPECT_FALSE(SetWindowTitle(window_, nullptr));
}

// This is a plain test without the fixture, so video starts down. It starts with the first class,
// survives removing A, and stops only when B, the last class, is unregistered.
TEST(WindowRegistrationTest, VideoRunsWhileAClassIsRegistered) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  ASSERT_TRUE(RegisterWindowClass({"A", &RecordingProc}));
  ASSERT_TRUE(RegisterWindowClass({"B", &RecordingProc}));
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_TRUE(UnregisterWindowClass("A"));
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_TRUE(UnregisterWindowClass("B"));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(WindowRegistrationTest, RegistrationFailsWhenVideoCannotStart) {
  // Setting the hint at override priority forces an unknown driver, so video cannot start and
  // registration fails. With no class "A" registered, CreateWindow returns null.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  EXPECT_FALSE(RegisterWindowClass({"A", &RecordingProc}));
  EXPECT_EQ(CreateWindow("A", "x", 100, 100), nullptr);
}

}  // namespace
}  // namespace window_test
