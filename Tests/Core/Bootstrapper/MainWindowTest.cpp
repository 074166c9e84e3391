// The main window procedure: activation, size and mouse rules, as a table of synthetic messages.
#include "Core/Bootstrapper/MainWindow.h"

#include <gtest/gtest.h>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Input/Mouse.h"
#include "Input/MouseInputFunction.h"
#include "Platform/Window/MessagePump.h"
#include "Platform/Window/Window.h"
#include "Support/MessageLog.h"
#include "Support/Pools.h"

namespace {

// clang-format off
const std::vector<std::string> kWindowMessages = {"TogglePauseMsg", "WindowDeactivated", "PauseAudio",
                                                  "UnpauseMusic",   "PlaySong",          "WindowActivated",
                                                  "SetClientWindow", "OnResize"};
// clang-format on

class MainWindowTest : public PoolTest {
 protected:
  // The root and bus are installed first, then the pause flag and a current level are set, before
  // the window is built.
  MainWindowTest() {
    InternKnownKeys();
    GetCoreServices().pRootDatabase = &root_;
    GetCoreServices().pMessageHandler = &bus_;
    root_.Add<bool>(true, "isGamePaused");
    // Activation tests overwrite the current level per case.
    root_.Add<std::string>("LevelTitleScreen", "CurrentLevel");
    // Built with no native window; only the live tests create one.
    window_ = std::make_unique<MainWindow>(nullptr);
    RecordMessages(bus_, kWindowMessages);
    TakeMessageLog();
  }
  ~MainWindowTest() override {
    // The window goes before the core services are reset.
    window_.reset();
    GetCoreServices() = CoreServices{};
  }
  // Sends one message through the procedure; returns what was sent at once, then what was posted.
  std::pair<std::vector<std::string>, std::vector<std::string>> Send(UINT message, WPARAM wParam, LPARAM lParam = 0) {
    // WindowProc must return 0 for every message sent here; lines logged during the call count as
    // immediate, and posted ones appear only when the bus then processes its queue with -1.
    EXPECT_EQ(window_->WindowProc(nullptr, message, wParam, lParam), 0);
    std::vector<std::string> immediate = TakeMessageLog();
    bus_.ProcessMessages(-1);
    return {immediate, TakeMessageLog()};
  }
  // The entry must already exist in root_.
  unsigned RootUnsigned(const char* name) { return *root_.GetHandle<unsigned>(name); }

  Database root_;
  MessageHandler bus_;
  std::unique_ptr<MainWindow> window_;
};

using Lines = std::vector<std::string>;

TEST_F(MainWindowTest, ConstructionPublishesTheClientSize) {
  // Construction publishes a 1280 by 720 client size and makes this the main window.
  EXPECT_EQ(RootUnsigned("WindowWidth"), 1280u);
  EXPECT_EQ(RootUnsigned("WindowHeight"), 720u);
  EXPECT_EQ(GetMainWindow(), window_.get());
}

TEST_F(MainWindowTest, DeactivationPausesOnceAndClearsThePauseFlag) {
  auto [immediate, posted] = Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_TRUE(immediate.empty());
  // Deactivation posts these three in this order and clears isGamePaused.
  EXPECT_EQ(posted, (Lines{"TogglePauseMsg()", "WindowDeactivated()", "PauseAudio()"}));
  EXPECT_FALSE(*root_.GetHandle<bool>("isGamePaused"));
  EXPECT_FALSE(window_->IsActive());
  // Already inactive, the window posts nothing on a second deactivation.
  auto [again, againPosted] = Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_TRUE(again.empty());
  EXPECT_TRUE(againPosted.empty()) << "a second deactivation posts nothing";
}

TEST_F(MainWindowTest, ActivationRulesDependOnTheActiveFlagAndMinimisation) {
  // Each case gives whether the window starts active, the WM_ACTIVATE wParam, the current level,
  // what is sent at once, what is posted, and whether the window ends active.
  struct Case {
    const char* what;
    bool startActive;
    WPARAM wParam;
    const char* level;
    Lines immediate;
    Lines posted;
    bool activeAfter;
  };
  // clang-format off
  const Case cases[] = {
      {"active window activated", true, WA_ACTIVE, "LevelTitleScreen", {"UnpauseMusic()"},
       {"SetClientWindow(#7, #7)", "OnResize()"}, true},
      {"inactive window activated", false, WA_CLICKACTIVE, "LevelTitleScreen", {},
       {"WindowActivated()", "SetClientWindow(#7, #7)", "OnResize()"}, true},
      {"minimised during play", false, MAKEWPARAM(WA_ACTIVE, 1), "LevelTitleScreen",
       {"PlaySong(\"MenuTheme\", 1)"}, {"SetClientWindow(#7, #7)", "OnResize()"}, false},
      {"minimised while active", true, MAKEWPARAM(WA_ACTIVE, 1), "Arena",
       {"UnpauseMusic()", "PlaySong(\"MenuTheme\", 1)"}, {"SetClientWindow(#7, #7)", "OnResize()"}, false},
      {"minimised on the loading screen", false, MAKEWPARAM(WA_ACTIVE, 1), "LoadingScreen", {},
       {"SetClientWindow(#7, #7)", "OnResize()"}, false},
      {"minimised on the splash screens", false, MAKEWPARAM(WA_ACTIVE, 1), "SplashScreens", {},
       {"SetClientWindow(#7, #7)", "OnResize()"}, false},
      {"minimised before any level", false, MAKEWPARAM(WA_ACTIVE, 1), "", {},
       {"SetClientWindow(#7, #7)", "OnResize()"}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A fresh window per case, so no active state carries over.
    window_ = std::make_unique<MainWindow>(nullptr);
    // Deactivating first makes the window inactive; the messages this posts are dropped with the
    // return value.
    if (!c.startActive) Send(WM_ACTIVATE, WA_INACTIVE);
    *root_.GetHandle<std::string>("CurrentLevel") = c.level;
    // A nonzero high word in wParam is WM_ACTIVATE's minimised flag; going by the table, MenuTheme
    // plays on a minimised activation except on the loading screen, the splash screens or before
    // any level, UnpauseMusic is sent only when the window was active, and a minimised activation
    // leaves the window inactive.
    auto [immediate, posted] = Send(WM_ACTIVATE, c.wParam);
    EXPECT_EQ(immediate, c.immediate) << c.what;
    EXPECT_EQ(posted, c.posted) << c.what;
    EXPECT_EQ(window_->IsActive(), c.activeAfter) << c.what;
  }
}

TEST_F(MainWindowTest, SizeMessagesPublishTheSizeAndFollowTheSizeKind) {
  struct Case {
    const char* what;
    bool active;
    WPARAM kind;
    LPARAM size;
    Lines immediate;
    Lines posted;
    unsigned width, height;
  };
  // clang-format off
  const Case cases[] = {
      {"restored", true, SIZE_RESTORED, MAKELPARAM(800, 600), {"UnpauseMusic()"},
       {"SetClientWindow(#7, #7)", "OnResize()"}, 800, 600},
      {"maximised", true, SIZE_MAXIMIZED, MAKELPARAM(1920, 1080), {}, {"SetClientWindow(#7, #7)", "OnResize()"}, 1920, 1080},
      {"max-show while active", true, SIZE_MAXSHOW, MAKELPARAM(640, 480), {},
       {"SetClientWindow(#7, #7)", "OnResize()", "OnResize()"}, 640, 480},
      {"minimised", true, SIZE_MINIMIZED, MAKELPARAM(0, 0), {}, {"SetClientWindow(#7, #7)", "OnResize()", "PauseAudio()"}, 0, 0},
      {"minimised while inactive", false, SIZE_MINIMIZED, MAKELPARAM(0, 0), {}, {"SetClientWindow(#7, #7)", "PauseAudio()"}, 0, 0},
      {"max-show while inactive", false, SIZE_MAXSHOW, MAKELPARAM(320, 200), {}, {"SetClientWindow(#7, #7)"}, 320, 200},
  };
  // clang-format on
  for (const Case& c : cases) {
    window_ = std::make_unique<MainWindow>(nullptr);
    if (!c.active) Send(WM_ACTIVATE, WA_INACTIVE);
    // Every size kind writes the lParam size into the root and posts SetClientWindow; going by the
    // table, only a restore unpauses music, OnResize follows while active (twice for max-show),
    // and minimising posts PauseAudio whether active or not.
    auto [immediate, posted] = Send(WM_SIZE, c.kind, c.size);
    EXPECT_EQ(immediate, c.immediate) << c.what;
    EXPECT_EQ(posted, c.posted) << c.what;
    EXPECT_EQ(RootUnsigned("WindowWidth"), c.width) << c.what;
    EXPECT_EQ(RootUnsigned("WindowHeight"), c.height) << c.what;
  }
}

unsigned gClientWidth = 0, gClientHeight = 0;
// ASSERT_EQ in a void function returns early, leaving the globals unchanged when the count is
// wrong.
void ReadClientWindow(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  ASSERT_EQ(count, 2u);
  gClientWidth = *static_cast<unsigned*>(args[0]->GetValue());
  gClientHeight = *static_cast<unsigned*>(args[1]->GetValue());
}

TEST_F(MainWindowTest, SetClientWindowCarriesTheNewSize) {
  bus_.AddListener("SetClientWindow", &ReadClientWindow);
  // The listener receives the width, then the height, of the new size.
  Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
  EXPECT_EQ(gClientWidth, 800u);
  EXPECT_EQ(gClientHeight, 600u);
}

TEST_F(MainWindowTest, MouseMessagesGoToTheBoundMouseOnly) {
  Mouse mouse;
  // Before BindWindowFunction the mouse receives nothing.
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));  // no receiver yet: swallowed
  EXPECT_EQ(mouse.GetPosition()->x, 0);
  mouse.BindWindowFunction();
  for (UINT message = WM_MOUSEFIRST; message <= WM_MOUSELAST; ++message) {
    // Each mouse message gets its own x, so a message that failed to reach the mouse would leave
    // the previous value and fail the check.
    const int x = 100 + static_cast<int>(message - WM_MOUSEFIRST);
    auto [immediate, posted] = Send(message, 0, MAKELPARAM(x, 4));
    EXPECT_TRUE(immediate.empty() && posted.empty());
    EXPECT_EQ(mouse.GetPosition()->x, x) << "message 0x" << std::hex << message;
  }
  Send(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2));
  // Latch makes the button press readable through IsButtonDown.
  mouse.Latch();
  EXPECT_TRUE(mouse.IsButtonDown(kMouseButtonLeft));
  Send(WM_KEYDOWN, 0x41, MAKELPARAM(7, 7));
  // x stays at 1 from the button press.
  EXPECT_EQ(mouse.GetPosition()->x, 1) << "key messages are not mouse messages";
}

// Root "MouseInputFunction" is a bare pointer: once the receiver it names is gone from root
// "InputFunction" (removed, or the pointer replaced by something else), it is not followed.
TEST_F(MainWindowTest, AMouseReceiverThatIsGoneIsNotCalled) {
  const char* removals[] = {"InputFunction", "MouseInputFunction"};
  for (const char* removed : removals) {
    Mouse mouse;
    mouse.BindWindowFunction();
    // Either the receiver entry is removed, or the bare pointer entry is replaced by an int.
    root_.Remove(removed);
    if (std::string(removed) == "MouseInputFunction") root_.Add(5, "MouseInputFunction");
    testing::internal::CaptureStdout();
    auto [immediate, posted] = Send(WM_LBUTTONDOWN, 0, MAKELPARAM(30, 40));
    // Whatever is printed about the missing receiver is captured and dropped.
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(immediate.empty() && posted.empty()) << removed;
    mouse.Latch();
    EXPECT_FALSE(mouse.IsButtonDown(kMouseButtonLeft)) << removed;
    // Nothing reached the mouse: no button is down and the position is still 0.
    EXPECT_EQ(mouse.GetPosition()->x, 0) << removed;
  }
}

TEST_F(MainWindowTest, ExitSizeMoveResizesOnlyWhileActive) {
  // While active, ending a move or resize posts OnResize; once inactive it posts nothing, and
  // entering a move never does.
  EXPECT_EQ(Send(WM_EXITSIZEMOVE, 0).second, Lines{"OnResize()"});
  Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_TRUE(Send(WM_EXITSIZEMOVE, 0).second.empty());
  EXPECT_TRUE(Send(WM_ENTERSIZEMOVE, 0).second.empty());
}

// Every activation publishes the client size as the window last saw it, in root and in the message.
TEST_F(MainWindowTest, EveryActivationPublishesTheSizeItKnows) {
  const struct {
    const char* what;
    bool startActive;
    WPARAM wParam;
  } cases[] = {
      {"active window activated", true, WA_ACTIVE},
      {"inactive window activated", false, WA_CLICKACTIVE},
      {"activated while minimised", false, MAKEWPARAM(WA_ACTIVE, 1)},
  };
  bus_.AddListener("SetClientWindow", &ReadClientWindow);
  // The width grows by 16 per case, so a size left over from an earlier case would fail.
  unsigned width = 640;
  for (const auto& c : cases) {
    window_ = std::make_unique<MainWindow>(nullptr);
    Send(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(width, 480));
    if (!c.startActive) Send(WM_ACTIVATE, WA_INACTIVE);
    // Something else wrote the root values meanwhile: activation puts the window's own back.
    *root_.GetHandle<unsigned>("WindowWidth") = 1;
    *root_.GetHandle<unsigned>("WindowHeight") = 1;
    gClientWidth = gClientHeight = 0;
    Send(WM_ACTIVATE, c.wParam);
    EXPECT_EQ(RootUnsigned("WindowWidth"), width) << c.what;
    EXPECT_EQ(RootUnsigned("WindowHeight"), 480u) << c.what;
    EXPECT_EQ(gClientWidth, width) << c.what;
    EXPECT_EQ(gClientHeight, 480u) << c.what;
    width += 16;
  }
}

// With a real (hidden) window: what activation and the three window messages do to it.
class MainWindowLiveTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // Create must succeed and leave the window hidden for the tests below.
    ASSERT_TRUE(window_->Create());
    hwnd_ = window_->GetWindow();
    ASSERT_FALSE(IsWindowVisible(hwnd_)) << "created hidden";
  }
  void TearDown() override {
    // The window is destroyed if still there, the queue drained and the class unregistered, so the
    // next test can create it again.
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    while (PeekMessage(&quit_)) {
    }
    UnregisterWindowClass("D3DWndClassName");
  }
  HWND hwnd_ = nullptr;
  MSG quit_{};
};

TEST_F(MainWindowLiveTest, OnlyAnInactiveWindowThatIsNotMinimisedIsRestoredOnActivation) {
  // Activating an active window does not show it.
  Send(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_FALSE(IsWindowVisible(hwnd_)) << "an active window is not restored";
  Send(WM_ACTIVATE, WA_INACTIVE);
  // A minimised activation of the inactive window does not show it either; only the plain click
  // activation below does.
  Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1));
  EXPECT_FALSE(IsWindowVisible(hwnd_)) << "a minimised window is not restored";
  Send(WM_ACTIVATE, WA_CLICKACTIVE);
  EXPECT_TRUE(IsWindowVisible(hwnd_)) << "restoring shows the window";
  EXPECT_TRUE(window_->IsActive());
}

TEST_F(MainWindowLiveTest, ShowAndMinimizeMessagesReachTheWindowAndLeaveItOpen) {
  for (const char* name : {"MinimizeWindow", "ExitGameMSG", "ShowWindow"}) {
    // Each of the three window messages has exactly one listener once the window exists.
    EXPECT_EQ(bus_.GetListenerCount(name), 1u) << name;
  }
  EXPECT_EQ(*root_.GetHandle<HWND>("MainWindowHandle"), hwnd_);
  // ShowWindow ignores its arguments, so a stray double does not matter.
  bus_.SendImmediate("ShowWindow", MakeAbstractPointer(1.0));  // arguments are ignored
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  bus_.SendImmediate("MinimizeWindow");
  // The headless video driver keeps no minimised state; the window stays open and shown.
  EXPECT_TRUE(IsWindow(hwnd_));
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  bool quitPosted = false;
  while (PeekMessage(&quit_)) quitPosted = quitPosted || quit_.message == WM_QUIT;
  EXPECT_FALSE(quitPosted);
}

}  // namespace
