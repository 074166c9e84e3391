// Message boxes: never shown headless, presenters that return at once, the display decision.
#include "Platform/Window/MessageBoxes.h"

#include "Core/Assert.h"
#include "Core/MessageBox.h"
#include "Platform/Window/Cursor.h"
#include "Platform/Window/SDL2/MessageBoxPolicy.h"

#include "WindowFixture.h"

#include <cstdlib>

namespace window_test {
namespace {

struct DriverCase {
  const char* driver;
  int displays;
  bool shows;
};

TEST(MessageBoxPolicyTest, OnlyADrawingDriverWithADisplayShowsBoxes) {
  // clang-format off
  const DriverCase cases[] = {
      {"x11", 1, true},        {"wayland", 2, true},  {nullptr, 1, true},     {"x11,wayland", 1, true},
      {"x11", 0, false},       {nullptr, 0, false},   {"offscreen", 1, false}, {"dummy", 1, false},
      {"offscreen,x11", 1, false}, {"evdev", 1, false}, {"x11", -1, false},
  };
  // clang-format on
  for (const DriverCase& c : cases) {
    EXPECT_EQ(VideoDriverShowsBoxes(c.driver, c.displays), c.shows)
        << (c.driver ? c.driver : "(unknown)") << " with " << c.displays << " displays";
  }
}

TEST(MessageBoxesTest, HeadlessBeforeVideoStartsNoBoxCanBeShown) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_FALSE(CanShowMessageBox()) << "the tests run with SDL_VIDEODRIVER=offscreen";
  // Without a display even a drawing driver shows nothing.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(CanShowMessageBox());
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

TEST_F(WindowFixture, OffscreenVideoShowsNoBoxAndThePresentersReturn) {
  EXPECT_FALSE(CanShowMessageBox());
  PresentMessageBox("Error", "CreateWindow Failed.");
  PresentMessageBox(nullptr, nullptr);
  // The engine's own box path: printed, handed to the presenter, back at once.
  SetMessageBoxPresenter(&PresentMessageBox);
  testing::internal::CaptureStdout();
  ShowMessageBox(nullptr, "RegisterClass Failed.");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "RegisterClass Failed.\n");
  SetMessageBoxPresenter(nullptr);
}

TEST_F(WindowFixture, AssertPresenterShowsTheCursorFirst) {
  ASSERT_EQ(ShowCursor(false), -1);
  ASSERT_EQ(ShowCursor(false), -2);
  ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  PresentAssertBox("Assertion Triggered!", "Warning!\n");
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(ShowCursor(false), -1) << "shown by raising the counter to 0, not past it";
}

// Headless, the window presenter shows no box, so the details must reach stdout.
TEST(MessageBoxesDeathTest, FailedCheckWithTheWindowPresenterStillPrintsAndExits) {
  ASSERT_EXIT(
      {
        dup2(2, 1);
        SetAssertPresenter(&PresentAssertBox);
        HP_FAIL_IF(2 > 1, "no box under test");
      },
      testing::ExitedWithCode(1), "The expression 2 > 1 failed\\.\n(.*\n)*DETAILS: no box under test\n");
}

TEST_F(WindowFixture, AssertPresenterReportsThatNoBoxWasShown) {
  EXPECT_FALSE(PresentAssertBox("Assertion Triggered!", "Warning!\n"));
}

}  // namespace
}  // namespace window_test
