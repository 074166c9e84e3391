// The cursor display counter, before and after video starts.
#include "Platform/Window/Cursor.h"

#include "WindowFixture.h"

namespace window_test {
namespace {

TEST(CursorTest, CounterCountsAndTheCursorShowsFromZeroUp) {
  EXPECT_EQ(ShowCursor(false), -1);
  EXPECT_EQ(ShowCursor(false), -2);
  EXPECT_EQ(ShowCursor(true), -1);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_EQ(ShowCursor(true), 1);
}

TEST(CursorTest, HidingBeforeAnyWindowTakesEffectWhenVideoStarts) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(ShowCursor(false), -1);  // the main window hides it before its class is registered
  ASSERT_TRUE(RegisterWindowClass({"C", &RecordingProc}));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(ShowCursor(false), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  UnregisterWindowClass("C");
}

}  // namespace
}  // namespace window_test
