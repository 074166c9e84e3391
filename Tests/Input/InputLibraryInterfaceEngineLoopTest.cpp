// The input system inside the engine's own loop and main window: SDL events, a virtual pad, the
// vibration request, the loading-screen switch and window deactivation, frame by frame.
#include "Core/Bootstrapper/Main.h"
#include "Input/InputLibraryInterface.h"

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "InputSystemFixture.h"
#include "Platform/Pads/Pads.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Platform/Window/VirtualKeys.h"
#include "Support/SdlEvents.h"
#include "Support/VirtualPadFixture.h"
#include "Support/WorkingFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace input_test {
namespace {

// What a probe system saw: per normal frame, the device messages delivered before its update.
struct ProbeLog {
  // There is one entry per normal update, holding the device messages delivered since the previous
  // update.
  std::vector<std::vector<Received>> frames;
  // Updates whose dt is exactly 16.0 are filed here instead of in frames, and act is not run for
  // them.
  std::vector<std::vector<Received>> loadingScreenUpdates;
  // The pad is owned here so that Exit can unplug it before the input system goes away.
  std::unique_ptr<pad_test::VirtualPad> pad;
  std::function<void(int frame)> act;  // runs after the frame's snapshot
};

// Runs before the input system in the list, so what it does to the devices in a frame is read by
// the input update of that same frame (pads) or the next one (window events, pumped in between).
class ProbeSystem : public ISystem {
 public:
  explicit ProbeSystem(ProbeLog* log) : log_(log) {}
  // Only the message handler is synchronized, which is what Messages() needs.
  void Synchronize(void** args, int icount) override { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER); }
  void Load() override {}
  // The record listeners are added in Start so they catch every device message from the first
  // frame on. The pad is created after StartPads so the pad layer can see it.
  void Start() override {
    Messages().AddListener("Keyboard", &RecordKeyboard);
    Messages().AddListener("Mouse", &RecordMouse);
    Messages().AddListener("XboxController", &RecordPads);
    ASSERT_TRUE(StartPads());
    log_->pad = std::make_unique<pad_test::VirtualPad>();
  }
  void Update(float dt) override {
    std::vector<Received> delivered;
    // The swap takes everything delivered since the last update and leaves the shared log empty
    // for the next frame.
    delivered.swap(ReceivedLog());
    if (dt == 16.0f) {
      log_->loadingScreenUpdates.push_back(std::move(delivered));
      return;
    }
    log_->frames.push_back(std::move(delivered));
    // act receives the zero-based index of the frame just logged, so case 0 in the test runs right
    // after the first normal frame.
    log_->act(static_cast<int>(log_->frames.size()) - 1);
  }
  void Exit() override { log_->pad.reset(); }
  void Unload() override {}

 private:
  ProbeLog* log_;
};

Names NamesOf(const std::vector<Received>& received) {
  Names names;
  for (const Received& one : received) names.push_back(one.name);
  return names;
}

const Received* Find(const std::vector<Received>& received, const std::string& name) {
  for (const Received& one : received) {
    if (one.name == name) return &one;
  }
  return nullptr;
}

Uint32 MainWindowId() {
  DataHandle<HWND> window = Root().GetHandle<HWND>("MainWindowHandle");
  // It returns 0 while the root has no valid main window handle.
  return window.IsValid() ? SDL_GetWindowID(GetSdlWindow(*window)) : 0;
}

void PushKeyA() { sdl_events::Push(sdl_events::Key(MainWindowId(), true, SDLK_a, SDL_SCANCODE_A)); }

void PushLeftClick(int x, int y) {
  // The motion comes first so the button press lands at (x, y).
  sdl_events::Push(sdl_events::Motion(MainWindowId(), x, y));
  sdl_events::Push(sdl_events::Button(MainWindowId(), true, SDL_BUTTON_LEFT, x, y));
}

void PushFocus(bool gained) { sdl_events::Push(sdl_events::Focus(MainWindowId(), gained)); }

TEST(InputEngineLoopTest, DevicesReachTheirMessagesThroughTheEngineLoopAndItsGates) {
  WorkingFolder folder(std::string(std::getenv("HP_FIXTURES")) + "/Engine");
  // The log is shared across tests. Clearing it keeps records from an earlier test out of frame 0.
  ReceivedLog().clear();
  ProbeLog probe;
  std::vector<std::pair<Uint16, Uint16>> rumbles;
  probe.act = [&probe, &rumbles](int frame) {
    // Window events pushed in frame N are pumped before the input update of N+1 and show up in
    // frames[N+2]. Pad changes are read in frame N itself and show up in frames[N+1].
    switch (frame) {
      case 0:
        PushKeyA();
        probe.pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
        break;
      case 2: PushLeftClick(30, 40); break;
      case 4:
        Messages().SendImmediate("msgSetControllerVibration", MakeAbstractPointer(0), MakeAbstractPointer(0.5),
                                 MakeAbstractPointer(1.0));
        // The rumbles are copied now, because the pad is destroyed in the probe's Exit.
        rumbles = probe.pad->Rumbles();
        *Root().GetHandle<std::string>("NextLevel") = "A";  // switched at the start of frame 5
        break;
      case 6: PushFocus(false); break;
      case 8: PushFocus(true); break;
      // Posting the exit message ends the loop, so RunEngine returns after frame 10.
      case 10: Messages().PostMessage("ExitGameMSG"); break;
      default: break;
    }
  };
  EngineHooks hooks;
  // A no-op sleep keeps the loop from waiting between frames.
  hooks.sleep = [](std::uint32_t) {};
  // The probe comes first in the list so its update runs before InputInterface's in each frame.
  hooks.createSystems = [&probe] { return SystemList{new ProbeSystem(&probe), new InputInterface}; };
  testing::internal::CaptureStdout();
  const int result = RunEngine(hooks);
  const std::string printed = testing::internal::GetCapturedStdout();
  // On failure, whatever the engine printed is shown with the result.
  ASSERT_EQ(result, 0) << printed;

  const auto& frames = probe.frames;
  ASSERT_GE(frames.size(), 11u);
  EXPECT_EQ(NamesOf(frames[0]), Names{}) << "the first loading screen posted nothing";
  EXPECT_EQ(NamesOf(frames[1]), (Names{"Mouse", "XboxController"}));
  EXPECT_TRUE(Find(frames[1], "XboxController")->pads.IsButtonTriggered(0, XINPUT_GAMEPAD_A));

  // The key pushed in frame 0 is pumped in frame 1 and read by that frame's input update, so its
  // message shows up in frames[2].
  ASSERT_EQ(NamesOf(frames[2]), (Names{"Keyboard", "Mouse", "XboxController"}));
  EXPECT_TRUE(Find(frames[2], "Keyboard")->keyboard.IsKeyTriggered('A'));
  EXPECT_TRUE(Find(frames[2], "XboxController")->pads.IsButtonDown(0, XINPUT_GAMEPAD_A));

  ASSERT_EQ(NamesOf(frames[4]), (Names{"Keyboard", "Mouse", "XboxController"}));
  const Mouse& clicked = Find(frames[4], "Mouse")->mouse;
  EXPECT_TRUE(clicked.IsButtonTriggered(kMouseButtonLeft)) << "through the main window's procedure";
  EXPECT_EQ(clicked.GetPosition()->x, 30);
  EXPECT_EQ(clicked.GetPosition()->y, 40);
  EXPECT_TRUE(Find(frames[4], "Keyboard")->keyboard.IsKeyDown('A'));

  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_EQ(rumbles[0], std::make_pair(Uint16{32767}, Uint16{65535}));

  ASSERT_EQ(probe.loadingScreenUpdates.size(), 2u);
  EXPECT_EQ(NamesOf(frames[5]), Names{}) << "the input update during the loading screen posted nothing";
  EXPECT_EQ(NamesOf(frames[6]), (Names{"Keyboard", "Mouse", "XboxController"})) << "level A is read again";
  EXPECT_EQ(NamesOf(frames[7]), (Names{"Keyboard", "Mouse", "XboxController"}));
  // The focus loss pushed in frame 6 deactivates input in frame 7. So frames[7] still holds frame
  // 6's messages, while frames[8] and frames[9] are empty.
  EXPECT_EQ(NamesOf(frames[8]), Names{}) << "deactivated";
  EXPECT_EQ(NamesOf(frames[9]), Names{});
  EXPECT_EQ(NamesOf(frames[10]), (Names{"Keyboard", "Mouse", "XboxController"})) << "activated again";
}

}  // namespace
}  // namespace input_test
