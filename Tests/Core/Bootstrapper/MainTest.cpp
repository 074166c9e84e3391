// Start-up, frame loop and shut-down with recording systems: phases, frames and window messages,
// pacing, shut-down order.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MemoryManager.h"
#include "Core/MessageHandler.h"
#include "Core/PerformanceCounter.h"
#include "Core/ThreadManager.h"
#include "Platform/Window/Window.h"
#include "Support/MessageLog.h"
#include "Support/RecordingSystem.h"
#include "Support/WorkingFolder.h"

namespace {

using Lines = std::vector<std::string>;
// The order of the system list; records_ uses the same indices, and each phase is logged in this
// order.
const char* const kSystemNames[] = {"AI", "Physics", "Networking", "Graphics", "Audio", "Input"};

// A fake clock in microseconds that only moves when a system "works".
std::int64_t gFakeMicroseconds = 0;
std::int64_t FakeCount() { return gFakeMicroseconds; }
// With a frequency of 1,000,000 one count is one microsecond, so gFakeMicroseconds reads directly
// as elapsed time.
std::int64_t FakeFrequency() { return 1000000; }

std::vector<std::uint32_t> gSleeps;
// Stands in for the engine's sleep: it records the milliseconds asked for in gSleeps and in the
// log, and returns at once.
void RecordSleep(std::uint32_t milliseconds) {
  gSleeps.push_back(milliseconds);
  MessageLogLines().push_back("sleep " + std::to_string(milliseconds));
}

// Scripted window messages: true = one message this turn, false = an empty queue (a frame).
std::deque<bool> gPumpScript;
bool ScriptedPeek(MSG* msg) {
  // An empty script ends the run: the main window is destroyed if it still exists, and WM_QUIT is
  // returned.
  if (gPumpScript.empty()) {
    // The engine only ever sees WM_QUIT after its window went, so the script ends the same way.
    DataHandle<HWND> window = Root().GetHandle<HWND>("MainWindowHandle");
    if (window.IsValid() && IsWindow(*window)) DestroyWindow(*window);
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  const bool hasMessage = gPumpScript.front();
  gPumpScript.pop_front();
  // A scripted message is a key press reported as waiting; false leaves msg alone and reports an
  // empty queue.
  if (hasMessage) *msg = MSG{nullptr, WM_KEYDOWN, 0x41, 0, 0};
  return hasMessage;
}
LRESULT CountDispatch(const MSG* msg) {
  // Dispatch only logs, with the quit message told apart.
  MessageLogLines().push_back(msg->message == WM_QUIT ? "dispatch quit" : "dispatch");
  return 0;
}

class EngineScenarioTest : public ::testing::Test {
 protected:
  EngineScenarioTest() : folder_(std::string(std::getenv("HP_FIXTURES")) + "/Engine") {
    TakeMessageLog();
    gSleeps.clear();
    // The previous counter source is kept so the destructor can put it back.
    previousCounter_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    hooks_.sleep = &RecordSleep;
    // Six recording systems, one per name, each logging to the shared log and into its own record.
    hooks_.createSystems = [this] {
      SystemList list;
      for (int i = 0; i < 6; ++i)
        list.push_back(new RecordingSystem(kSystemNames[i], &MessageLogLines(), &records_[i]));
      return list;
    };
  }
  ~EngineScenarioTest() override { SetPerformanceCounterSource(previousCounter_); }

  // Tests that do not call this keep the default pump in hooks_.
  void UseScriptedPump(std::deque<bool> script) {
    hooks_.peekMessage = &ScriptedPeek;
    hooks_.dispatchMessage = &CountDispatch;
    gPumpScript = std::move(script);
  }

  WorkingFolder folder_;
  EngineHooks hooks_;
  SystemRecord records_[6];  // AI, Physics, Networking, Graphics, Audio, Input
  PerformanceCounterSource previousCounter_{};
};

TEST_F(EngineScenarioTest, PhasesRunInListOrderAndExitGameEndsTheRunInOrder) {
  std::vector<void*> seenAtUpdate;
  SystemRecord& input = records_[5];
  input.onUpdate = [&](float dt) {
    // A delta of 16.0 marks the update that comes with the switch through the loading screen; only
    // the frames after it are looked at.
    if (dt == 16.0f) return;
    if (seenAtUpdate.empty()) {
      // On the first frame the root, the memory managers and the thread manager are captured, to
      // compare with what Synchronize received.
      seenAtUpdate = {GetCoreServices().pRootDatabase, GetMemoryManagers(), GetCoreServices().pThreadManager};
      RecordMessages(Messages(), {"UnloadAllLevels"});
    }
    // Exit is asked for once four updates are recorded; the run then ends after one more update,
    // five in all.
    if (input.updates.size() == 4) Messages().PostMessage("ExitGameMSG");
  };
  EXPECT_EQ(RunEngine(hooks_), 0);
  const Lines log = TakeMessageLog();

  Lines expectedStart;
  for (const char* phase : {"Synchronize", "Load", "Start"})
    for (const char* name : kSystemNames) expectedStart.push_back(std::string(name) + "." + phase);
  // 18 start lines (three phases by six systems) plus 13 end lines.
  ASSERT_GE(log.size(), 31u);
  // Each phase runs through every system before the next phase begins.
  EXPECT_EQ(Lines(log.begin(), log.begin() + 18), expectedStart);

  Lines expectedEnd;
  for (const char* phase : {"Exit", "Unload"})
    for (const char* name : kSystemNames) expectedEnd.push_back(std::string(name) + "." + phase);
  expectedEnd.push_back("UnloadAllLevels()");
  // Exit for all six, then Unload for all six, then the levels are unloaded last.
  EXPECT_EQ(Lines(log.end() - 13, log.end()), expectedEnd);

  ASSERT_EQ(seenAtUpdate.size(), 3u);
  for (const SystemRecord& record : records_) {
    // Synchronize got four arguments: root database, memory managers, thread manager and a null
    // last one, the same objects seen later during the frames.
    ASSERT_EQ(record.syncArgs.size(), 4u) << "icount 4";
    EXPECT_EQ(record.syncArgs[0], seenAtUpdate[0]) << "root database";
    EXPECT_EQ(record.syncArgs[1], seenAtUpdate[1]) << "size-class table";
    EXPECT_EQ(record.syncArgs[2], seenAtUpdate[2]) << "thread pool";
    EXPECT_EQ(record.syncArgs[3], nullptr);
  }
  EXPECT_EQ(input.updates.size(), 5u) << "the loading screen's update, four frames, one more to deliver the exit";
}

TEST_F(EngineScenarioTest, AFrameRunsOnlyWhenNoWindowMessageIsWaiting) {
  // Two empty turns give frames 1 and 2, ten waiting messages give ten dispatches and no frame,
  // one empty turn gives one frame, and the emptied script then quits.
  UseScriptedPump({false, false, true, true, true, true, true, true, true, true, true, true, false});
  EXPECT_EQ(RunEngine(hooks_), 0);
  Lines turns;
  for (const std::string& line : TakeMessageLog()) {
    if (line == "dispatch" || line == "dispatch quit" || line == "Input.Update") turns.push_back(line);
  }
  Lines expected = {"Input.Update", "Input.Update", "Input.Update"};  // loading screen, frames 1 and 2
  for (int i = 0; i < 10; ++i) expected.push_back("dispatch");
  expected.push_back("Input.Update");
  expected.push_back("dispatch quit");
  EXPECT_EQ(turns, expected);
}

TEST_F(EngineScenarioTest, FramesSleepTheRestOfTheBudgetInWholeMilliseconds) {
  UseScriptedPump({false, false, false, false, false});
  SystemRecord& graphics = records_[3];
  graphics.onUpdate = [&graphics](float dt) {
    if (dt == 16.0f) return;
    // Frames 1 to 3 take 2 ms of work, frames 4 and 5 take 17 ms.
    gFakeMicroseconds += graphics.updates.size() <= 4 ? 2000 : 17000;
  };
  EXPECT_EQ(RunEngine(hooks_), 0);
  // With a budget of about 0.016667 s, 2 ms of work leaves 14.67 ms, truncated to 14; frames 4 and
  // 5 with 17 ms of work leave nothing to sleep.
  EXPECT_EQ(gSleeps, (std::vector<std::uint32_t>{14, 14, 14})) << "an over-budget frame sleeps not at all";
  EXPECT_EQ(PacingSleepMilliseconds(0.002f), 14u);
  // 0.0017666 s of work leaves 0.0149 s, which becomes 14 ms.
  EXPECT_EQ(PacingSleepMilliseconds(0.0017666f), 14u) << "0.0149 s left: truncated, not rounded";
  EXPECT_EQ(PacingSleepMilliseconds(0.017f), 0u);
}

TEST_F(EngineScenarioTest, RootDTIsTheDeltaTheSystemsReceive) {
  UseScriptedPump({false, false, false, false});
  int checked = 0;
  records_[0].onUpdate = [&checked](float dt) {
    // Time advances before the delta check, so even the switch update adds 5 ms.
    gFakeMicroseconds += 5000 + 1000 * checked;  // frames of differing length
    if (dt == 16.0f) return;
    // DT in the root, read as a double, matches the float each system receives.
    EXPECT_EQ(static_cast<float>(*Root().GetHandle<double>(KeyId(KEY_DT))), dt);
    ++checked;
  };
  EXPECT_EQ(RunEngine(hooks_), 0);
  EXPECT_EQ(checked, 4);
  ASSERT_EQ(records_[5].updates.size(), 5u);
  EXPECT_EQ(records_[5].updates, records_[0].updates) << "every system gets the same delta";
  // Frame 1 follows the reset at once; frame 2 spans frame 1's work and the loading screen's.
  EXPECT_FLOAT_EQ(records_[5].updates[1], 0.0f);
  // 5 ms from the switch update plus 5 ms from frame 1 (checked 0) give 0.010 s.
  EXPECT_FLOAT_EQ(records_[5].updates[2], 0.010f);
  // Frame 2 added 5000 + 1000 * 1 microseconds, which frame 3 reports as 0.006 s.
  EXPECT_FLOAT_EQ(records_[5].updates[3], 0.006f);
}

// A program that runs the frames itself gets the same start-up, frames and shut-down as the loop.
TEST_F(EngineScenarioTest, ASessionRunsTheFramesItsCallerAsksForBetweenStartUpAndShutDown) {
  records_[5].onUpdate = [](float dt) {
    if (dt != 16.0f) gFakeMicroseconds += 4000;  // each frame takes 4 ms of work
  };
  {
    // Constructing the session runs the three start phases; destroying it at the end of this block
    // shuts down.
    EngineSession session(hooks_);
    ASSERT_TRUE(session.Started());
    Lines expectedStart;
    for (const char* phase : {"Synchronize", "Load", "Start"})
      for (const char* name : kSystemNames) expectedStart.push_back(std::string(name) + "." + phase);
    EXPECT_EQ(TakeMessageLog(), expectedStart);
    EXPECT_EQ(*Root().GetHandle<std::string>(KeyId(KEY_NextLevel)), "SplashScreens");
    // Each RunFrame is one frame of the loop, including its pacing sleep.
    for (int frame = 0; frame < 3; ++frame) session.RunFrame();
    EXPECT_EQ(*Root().GetHandle<std::string>(KeyId(KEY_CurrentLevel)), "SplashScreens") << "the first frame switched";
    // Recording is set up on the bus while the session is still alive, so the shut-down's
    // UnloadAllLevels is logged.
    RecordMessages(Messages(), {"UnloadAllLevels"});
  }
  // The loading screen's update, then the three frames; each frame slept the rest of its budget.
  EXPECT_EQ(records_[5].updates.size(), 4u);
  // 4 ms of work in a budget of about 16.67 ms leaves 12.67 ms, slept as 12.
  EXPECT_EQ(gSleeps, (std::vector<std::uint32_t>{12, 12, 12}));
  Lines expectedEnd;
  for (const char* phase : {"Exit", "Unload"})
    for (const char* name : kSystemNames) expectedEnd.push_back(std::string(name) + "." + phase);
  expectedEnd.push_back("UnloadAllLevels()");
  const Lines log = TakeMessageLog();
  ASSERT_GE(log.size(), expectedEnd.size());
  EXPECT_EQ(Lines(log.end() - expectedEnd.size(), log.end()), expectedEnd);
  EXPECT_EQ(GetCoreServices().pRootDatabase, nullptr) << "shut-down undid the core objects";
}

TEST_F(EngineScenarioTest, ASessionWithoutAWindowDidNotStartAndStartedNoSystem) {
  // An unknown SDL video driver makes window creation fail.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStdout();
  {
    EngineSession session(hooks_);
    // Without a window the session is not started: no start phase ran and the root was never
    // published.
    EXPECT_FALSE(session.Started());
  }
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("The main window could not be created"), std::string::npos) << printed;
  EXPECT_EQ(TakeMessageLog(), Lines{});
  EXPECT_EQ(GetCoreServices().pRootDatabase, nullptr);
}

TEST_F(EngineScenarioTest, AnEngineWithoutAWindowSaysSoAndFails) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStdout();
  // RunEngine returns 1 and prints the class-registration failure.
  EXPECT_EQ(RunEngine(hooks_), 1);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("RegisterClass Failed."), std::string::npos) << printed;
  EXPECT_EQ(TakeMessageLog(), Lines{}) << "no system was started";
}

}  // namespace
