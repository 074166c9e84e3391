// The pump: window events to window messages, one message per turn, quitting and closing.
#include "Platform/Window/MessagePump.h"

#include "WindowFixture.h"

#include <signal.h>

#include <csignal>
#include <string>

namespace window_test {
namespace {

using MessagePumpTest = WindowFixture;

struct WindowEventCase {
  const char* name;
  std::vector<Uint8> before;  // events pumped first (their messages are not checked)
  Uint8 event;
  Sint32 data1, data2;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

TEST_F(MessagePumpTest, WindowEventsBecomeActivationSizeAndCloseMessages) {
  // clang-format off
  const WindowEventCase cases[] = {
      {"focus gained", {}, SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0, WM_ACTIVATE, WA_ACTIVE, 0},
      {"focus lost", {}, SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, WM_ACTIVATE, WA_INACTIVE, 0},
      {"minimised", {}, SDL_WINDOWEVENT_MINIMIZED, 0, 0, WM_SIZE, SIZE_MINIMIZED, 0},
      {"focus lost while minimised", {SDL_WINDOWEVENT_MINIMIZED}, SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, WM_ACTIVATE,
       MAKEWPARAM(WA_INACTIVE, 1), 0},
      {"focus gained while minimised", {SDL_WINDOWEVENT_MINIMIZED}, SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0, WM_ACTIVATE,
       MAKEWPARAM(WA_ACTIVE, 1), 0},
      {"restored", {SDL_WINDOWEVENT_MINIMIZED}, SDL_WINDOWEVENT_RESTORED, 0, 0, WM_SIZE, SIZE_RESTORED,
       MAKELPARAM(1280, 720)},
      {"focus gained after restore", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0, WM_ACTIVATE, WA_ACTIVE, 0},
      {"maximised", {}, SDL_WINDOWEVENT_MAXIMIZED, 0, 0, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1280, 720)},
      {"size changed", {}, SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600, WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600)},
      {"size changed while maximised", {SDL_WINDOWEVENT_MAXIMIZED}, SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080, WM_SIZE,
       SIZE_MAXIMIZED, MAKELPARAM(1920, 1080)},
      {"close", {}, SDL_WINDOWEVENT_CLOSE, 0, 0, WM_CLOSE, 0, 0},
  };
  // clang-format on
  for (const WindowEventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a restored window.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    for (Uint8 before : c.before) PushWindowEvent(before);
    for (std::size_t i = 0; i <= c.before.size(); ++i) ASSERT_NE(Turn().message, 0u);

    PushWindowEvent(c.event, c.data1, c.data2);
    MSG msg = Turn();
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_EQ(msg.message, c.message);
    EXPECT_EQ(msg.wParam, c.wParam);
    EXPECT_EQ(msg.lParam, c.lParam);
    if (c.message == WM_CLOSE) break;  // the last case: nothing to dispatch to afterwards
  }
}

TEST_F(MessagePumpTest, SizeChangesWhileMinimisedAreHeldBackUntilTheRestore) {
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  MSG minimised = Turn();
  EXPECT_EQ(minimised.wParam, SIZE_MINIMIZED);
  MSG restored = Turn();
  EXPECT_EQ(restored.message, WM_SIZE);
  EXPECT_EQ(restored.wParam, SIZE_RESTORED);
  EXPECT_EQ(LOWORD(restored.lParam), 1280);
  EXPECT_EQ(HIWORD(restored.lParam), 720);
  EXPECT_EQ(Turn().message, 0u);
}

TEST_F(MessagePumpTest, ASizeChangeAlreadyReportedIsNotReportedAgain) {
  PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720);  // SDL's follow-up for the same change
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080);
  EXPECT_EQ(Turn().wParam, SIZE_MAXIMIZED);
  MSG grown = Turn();
  EXPECT_EQ(grown.message, WM_SIZE);
  EXPECT_EQ(grown.lParam, MAKELPARAM(1920, 1080));
  EXPECT_EQ(Turn().message, 0u);
}

TEST_F(MessagePumpTest, EachTurnTakesOneMessageAndDispatchHandsItToTheProcedure) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360);

  const UINT expected[] = {WM_ACTIVATE, WM_ACTIVATE, WM_SIZE};
  for (UINT code : expected) {
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg));
    EXPECT_EQ(msg.message, code);
    EXPECT_TRUE(Log().empty()) << "taking a message must not call the procedure";
    DispatchMessage(&msg);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].hwnd, window_);
    EXPECT_EQ(Log()[0].message, code);
    EXPECT_EQ(Log()[0].wParam, msg.wParam);
    EXPECT_EQ(Log()[0].lParam, msg.lParam);
    Log().clear();
  }
  MSG untouched{};
  untouched.message = 0x1234;
  EXPECT_FALSE(PeekMessage(&untouched));
  EXPECT_EQ(untouched.message, 0x1234u) << "an empty queue leaves the record as it was";
}

TEST_F(MessagePumpTest, EventsThatMeanNothingToAWindowAreSkippedWithinTheTurn) {
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_MOVED, 10, 20);
  sdl_events::Push(sdl_events::OfType(SDL_USEREVENT));
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);

  EXPECT_EQ(Turn().wParam, WA_ACTIVE);
  EXPECT_EQ(Turn().wParam, WA_INACTIVE) << "the second message waits for the second turn";
  EXPECT_EQ(Turn().message, 0u);
}

TEST_F(MessagePumpTest, PostQuitMessageIsReportedAsQuitOnTheNextTurnOnly) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PostQuitMessage(3);
  MSG quit = Turn();
  EXPECT_EQ(quit.message, WM_QUIT);
  EXPECT_EQ(quit.hwnd, nullptr);
  EXPECT_EQ(quit.wParam, 3u);
  EXPECT_EQ(DispatchMessage(&quit), 0);
  EXPECT_TRUE(Log().empty()) << "WM_QUIT has no window to go to";

  EXPECT_EQ(Turn().message, WM_ACTIVATE) << "the quit is reported once; queued events follow";
  EXPECT_EQ(Turn().message, 0u);
}

TEST_F(MessagePumpTest, CloseRunsThroughDestroyToQuit) {
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  MSG close = Turn();
  ASSERT_EQ(close.message, WM_CLOSE);
  DispatchMessage(&close);  // the procedure hands WM_CLOSE to DefWindowProc

  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].message, WM_CLOSE);
  EXPECT_EQ(Log()[1].message, WM_DESTROY);
  EXPECT_EQ(Log()[1].hwnd, window_);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_EQ(Turn().message, WM_QUIT);
}

TEST_F(MessagePumpTest, QuitRequestClosesTheFirstWindowSoTheProgramEndsThroughItsOwnPath) {
  sdl_events::Push(sdl_events::OfType(SDL_QUIT));
  MSG close = Turn();
  EXPECT_EQ(close.message, WM_CLOSE);
  EXPECT_EQ(close.hwnd, window_);
  DispatchMessage(&close);
  EXPECT_FALSE(IsWindow(window_));
  MSG end = Turn();
  EXPECT_EQ(end.message, WM_QUIT);
  EXPECT_EQ(end.wParam, 0u);
}

// SIGINT as a terminal leaves it to a program it starts: at its default when video starts, so that
// SDL puts its handler there (a background job of a non-interactive shell, one way the tests are
// run, inherits it ignored, and SDL leaves an ignored signal alone).
class MessagePumpSignalTest : public MessagePumpTest {
 protected:
  void SetUp() override {
    signal(SIGINT, SIG_DFL);
    MessagePumpTest::SetUp();
  }
};

class MessagePumpQuitSignalTest : public MessagePumpSignalTest, public testing::WithParamInterface<int> {};

TEST_P(MessagePumpQuitSignalTest, EndsAMainLoopThroughCloseDestroyAndQuit) {
  // SDL's own handler turns the signal into a quit request on the next pump.
  ASSERT_EQ(std::raise(GetParam()), 0);
  std::vector<UINT> taken;
  const Uint32 deadline = SDL_GetTicks() + 2000;
  MSG msg{};
  while (msg.message != WM_QUIT && SDL_GetTicks() < deadline) {
    if (PeekMessage(&msg)) {
      taken.push_back(msg.message);
      DispatchMessage(&msg);
    } else {
      SDL_Delay(1);  // the frame would run here
    }
  }
  EXPECT_EQ(taken, (std::vector<UINT>{WM_CLOSE, WM_QUIT}));
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].message, WM_CLOSE);
  EXPECT_EQ(Log()[1].message, WM_DESTROY);
  EXPECT_FALSE(IsWindow(window_));
}

INSTANTIATE_TEST_SUITE_P(Signals, MessagePumpQuitSignalTest, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& caseInfo) {
                           return std::string(caseInfo.param == SIGINT ? "Interrupt" : "Terminate");
                         });

using MessagePumpSignalDeathTest = MessagePumpSignalTest;

TEST_F(MessagePumpSignalDeathTest, ASecondSignalEndsTheProcessWithoutThePump) {
  // A frame stuck in a script never pumps: the quit request of the first signal is never read.
  // SIGINT and SIGTERM count together; the second ends the process with 128 + its number.
  struct Pair {
    const char* name;
    int first, second;
  };
  // clang-format off
  const Pair pairs[] = {
      {"SIGTERM twice", SIGTERM, SIGTERM}, {"SIGINT twice", SIGINT, SIGINT},
      {"SIGINT then SIGTERM", SIGINT, SIGTERM}, {"SIGTERM then SIGINT", SIGTERM, SIGINT},
  };
  // clang-format on
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    EXPECT_EXIT(
        {
          std::raise(pair.first);
          std::raise(pair.second);
        },
        testing::ExitedWithCode(128 + pair.second), "");
  }
}

TEST_F(MessagePumpSignalTest, InterruptAndTerminateAreSdlsOwnAgainOnceTheLastClassIsUnregistered) {
  const int numbers[] = {SIGINT, SIGTERM};
  struct sigaction registered[2];
  for (int i = 0; i < 2; ++i) ASSERT_EQ(sigaction(numbers[i], nullptr, &registered[i]), 0);
  ASSERT_TRUE(DestroyWindow(window_));
  ASSERT_TRUE(UnregisterWindowClass("TestWindowClass"));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(numbers[i] == SIGINT ? "SIGINT" : "SIGTERM");
    // Video is down: SDL has put the default back, finding its own handler there.
    struct sigaction unregistered;
    ASSERT_EQ(sigaction(numbers[i], nullptr, &unregistered), 0);
    EXPECT_EQ(unregistered.sa_flags & SA_SIGINFO, 0);
    EXPECT_EQ(unregistered.sa_handler, SIG_DFL);
  }
  // Registering again puts the same handler in front of SDL's again.
  ASSERT_TRUE(RegisterWindowClass({"TestWindowClass", &RecordingProc}));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(numbers[i] == SIGINT ? "SIGINT" : "SIGTERM");
    struct sigaction again;
    ASSERT_EQ(sigaction(numbers[i], nullptr, &again), 0);
    EXPECT_EQ(again.sa_sigaction, registered[i].sa_sigaction);
    EXPECT_EQ(again.sa_flags & SA_SIGINFO, registered[i].sa_flags & SA_SIGINFO);
  }
}

TEST_F(MessagePumpTest, AnIgnoredInterruptStaysIgnored) {
  // Video starts again with SIGINT ignored, as in a background job of a non-interactive shell:
  // Ctrl+C in that terminal is not meant for the program.
  ASSERT_TRUE(DestroyWindow(window_));
  ASSERT_TRUE(UnregisterWindowClass("TestWindowClass"));
  struct sigaction previous;
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(sigaction(SIGINT, &ignore, &previous), 0);
  const bool started = RegisterWindowClass({"TestWindowClass", &RecordingProc});
  struct sigaction registered;
  const int read = sigaction(SIGINT, nullptr, &registered);
  sigaction(SIGINT, &previous, nullptr);
  ASSERT_TRUE(started);
  ASSERT_EQ(read, 0);
  EXPECT_EQ(registered.sa_flags & SA_SIGINFO, 0);
  EXPECT_EQ(registered.sa_handler, SIG_IGN);
}

TEST_F(MessagePumpTest, QuitRequestWithNoWindowLeftIsAQuitMessage) {
  ASSERT_TRUE(DestroyWindow(window_));
  MSG posted = Turn();  // the recording procedure posted a quit on WM_DESTROY
  ASSERT_EQ(posted.message, WM_QUIT);

  sdl_events::Push(sdl_events::OfType(SDL_QUIT));
  MSG msg = Turn();
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.hwnd, nullptr);
}

TEST_F(MessagePumpTest, EventsForADestroyedWindowAreDropped) {
  const Uint32 id = SdlId();
  ASSERT_TRUE(DestroyWindow(window_));
  ASSERT_EQ(Turn().message, WM_QUIT);
  sdl_events::Push(sdl_events::Focus(id, true));
  EXPECT_EQ(Turn().message, 0u);
}

TEST(MessagePumpWithoutVideoTest, OnlyTheQuitIsReported) {
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg));
  EXPECT_FALSE(PeekMessage(nullptr));
  PostQuitMessage(7);
  ASSERT_TRUE(PeekMessage(&msg));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessage(&msg));
  EXPECT_EQ(DispatchMessage(nullptr), 0);
}

}  // namespace
}  // namespace window_test
