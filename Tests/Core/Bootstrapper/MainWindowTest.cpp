// The main window procedure: activation, size and mouse rules, as a table of synthetic messages.
#include "Core/Bootstrapper/MainWindow.h"

#include <gtest/gtest.h>

#include "Core/BaseMessageFunction.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Support/MessageLog.h"
#include "Support/Pools.h"

namespace {

const std::vector<std::string> kWindowMessages = {"TogglePauseMsg", "WindowDeactivated", "PauseAudio",
                                                  "UnpauseMusic",   "PlaySong",          "WindowActivated",
                                                  "SetClientWindow", "OnResize"};

// Receives mouse messages the way the input system's receiver does.
class RecordingReceiver : public BaseMessageFunction {
 public:
  void Call(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
    calls.push_back({message, wParam, lParam});
  }
  bool IsBound() const override { return bound; }
  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Received> calls;
  bool bound = true;
};

class MainWindowTest : public PoolTest {
 protected:
  MainWindowTest() {
    InternKnownKeys();
    GetCoreServices().pRootDatabase = &root_;
    GetCoreServices().pMessageHandler = &bus_;
    root_.Add<bool>(true, "isGamePaused");
    root_.Add<std::string>("LevelTitleScreen", "CurrentLevel");
    window_ = std::make_unique<MainWindow>(nullptr);
    RecordMessages(bus_, kWindowMessages);
    TakeMessageLog();
  }
  ~MainWindowTest() override {
    window_.reset();
    GetCoreServices() = CoreServices{};
  }
  // Sends one message through the procedure; returns what was sent at once, then what was posted.
  std::pair<std::vector<std::string>, std::vector<std::string>> Send(UINT message, WPARAM wParam, LPARAM lParam = 0) {
    EXPECT_EQ(window_->WindowProc(nullptr, message, wParam, lParam), 0);
    std::vector<std::string> immediate = TakeMessageLog();
    bus_.ProcessMessages(-1);
    return {immediate, TakeMessageLog()};
  }
  unsigned RootUnsigned(const char* name) { return *root_.GetHandle<unsigned>(name); }

  Database root_;
  MessageHandler bus_;
  std::unique_ptr<MainWindow> window_;
};

using Lines = std::vector<std::string>;

TEST_F(MainWindowTest, ConstructionPublishesTheClientSize) {
  EXPECT_EQ(RootUnsigned("WindowWidth"), 1280u);
  EXPECT_EQ(RootUnsigned("WindowHeight"), 720u);
  EXPECT_EQ(GetMainWindow(), window_.get());
}

TEST_F(MainWindowTest, DeactivationPausesOnceAndClearsThePauseFlag) {
  auto [immediate, posted] = Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_TRUE(immediate.empty());
  EXPECT_EQ(posted, (Lines{"TogglePauseMsg()", "WindowDeactivated()", "PauseAudio()"}));
  EXPECT_FALSE(*root_.GetHandle<bool>("isGamePaused"));
  EXPECT_FALSE(window_->IsActive());
  auto [again, againPosted] = Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_TRUE(again.empty());
  EXPECT_TRUE(againPosted.empty()) << "a second deactivation posts nothing";
}

TEST_F(MainWindowTest, ActivationRulesDependOnTheActiveFlagAndMinimisation) {
  struct Case {
    const char* what;
    bool startActive;
    WPARAM wParam;
    const char* level;
    Lines immediate;
    Lines posted;
    bool activeAfter;
  };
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
  for (const Case& c : cases) {
    window_ = std::make_unique<MainWindow>(nullptr);
    if (!c.startActive) Send(WM_ACTIVATE, WA_INACTIVE);
    *root_.GetHandle<std::string>("CurrentLevel") = c.level;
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
  for (const Case& c : cases) {
    window_ = std::make_unique<MainWindow>(nullptr);
    if (!c.active) Send(WM_ACTIVATE, WA_INACTIVE);
    auto [immediate, posted] = Send(WM_SIZE, c.kind, c.size);
    EXPECT_EQ(immediate, c.immediate) << c.what;
    EXPECT_EQ(posted, c.posted) << c.what;
    EXPECT_EQ(RootUnsigned("WindowWidth"), c.width) << c.what;
    EXPECT_EQ(RootUnsigned("WindowHeight"), c.height) << c.what;
  }
}

unsigned gClientWidth = 0, gClientHeight = 0;
void ReadClientWindow(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  ASSERT_EQ(count, 2u);
  gClientWidth = *static_cast<unsigned*>(args[0]->GetValue());
  gClientHeight = *static_cast<unsigned*>(args[1]->GetValue());
}

TEST_F(MainWindowTest, SetClientWindowCarriesTheNewSize) {
  bus_.AddListener("SetClientWindow", &ReadClientWindow);
  Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
  EXPECT_EQ(gClientWidth, 800u);
  EXPECT_EQ(gClientHeight, 600u);
}

TEST_F(MainWindowTest, MouseMessagesGoToTheBoundReceiverOnly) {
  RecordingReceiver receiver;
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));  // no receiver yet: swallowed
  root_.Add<BaseMessageFunction*>(&receiver, "MouseInputFunction");
  for (UINT message = WM_MOUSEFIRST; message <= WM_MOUSELAST; ++message) {
    auto [immediate, posted] = Send(message, 7, MAKELPARAM(3, 4));
    EXPECT_TRUE(immediate.empty() && posted.empty());
  }
  ASSERT_EQ(receiver.calls.size(), 11u);
  EXPECT_EQ(receiver.calls[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(receiver.calls[10].message, WM_MOUSEWHEEL);
  EXPECT_EQ(receiver.calls[10].lParam, MAKELPARAM(3, 4));
  receiver.bound = false;
  Send(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(receiver.calls.size(), 11u) << "an unbound receiver is not called";
  Send(WM_KEYDOWN, 0x41, 0);
  EXPECT_EQ(receiver.calls.size(), 11u);
}

TEST_F(MainWindowTest, ExitSizeMoveResizesOnlyWhileActive) {
  EXPECT_EQ(Send(WM_EXITSIZEMOVE, 0).second, Lines{"OnResize()"});
  Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_TRUE(Send(WM_EXITSIZEMOVE, 0).second.empty());
  EXPECT_TRUE(Send(WM_ENTERSIZEMOVE, 0).second.empty());
}

}  // namespace
