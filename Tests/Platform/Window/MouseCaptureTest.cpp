// Mouse capture: who holds it, moving it between windows, releasing it.
#include "Platform/Window/MouseCapture.h"

#include "WindowFixture.h"

namespace window_test {
namespace {

class MouseCaptureTest : public WindowFixture {};

TEST_F(MouseCaptureTest, CaptureMovesBetweenWindowsAndReleaseEndsIt) {
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(ReleaseCapture());  // nothing to release
  EXPECT_EQ(SetCapture(window_), nullptr);
  EXPECT_EQ(GetCapture(), window_);
  HWND other = CreateWindow("TestWindowClass", "other", 64, 64);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(SetCapture(other), window_);  // the earlier holder is handed back
  EXPECT_EQ(GetCapture(), other);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(ReleaseCapture());
  DestroyWindow(other);
}

}  // namespace
}  // namespace window_test
