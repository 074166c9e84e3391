// Hot reload of a running script under the edits players make: bursts of saves, a file saved half
// written or with an error and then fixed, a file deleted and made again. The component keeps
// running the last text that loaded and picks up the next good one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AI/ScriptingFixture.h"

namespace {

using Events = std::vector<std::string>;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Version `n` of the script: each function reports its version.
std::string Version(int n) {
  const std::string v = "v" + std::to_string(n);
  return "function Start() SendImmediate('Trace', '" + v +
         " Start') end\n"
         "function Update() SendImmediate('Trace', '" +
         v +
         " Update') end\n"
         "function End() SendImmediate('Trace', '" +
         v + " End') end\n";
}

class ScriptHotReloadStressTest : public ScriptingTest {
 protected:
  void PrepareFolder() override { WriteScript("Hot.lua", Version(1)); }

  void SetUp() override {
    ScriptingTest::SetUp();
    StartScripting();
    SwitchLevel("Arena", {{{"Thing", {{"Script", "Hot.lua"}}}}, {}});
    Frame();
    Trace().clear();
  }

  // Runs frames until `line` has been traced; false after five seconds.
  bool FramesUntilTraced(const std::string& line) {
    return WaitFor([&] {
      Frame();
      return std::find(Trace().begin(), Trace().end(), line) != Trace().end();
    });
  }

  // The trace of `count` more frames, started afresh.
  Events NextFrames(int count) {
    Trace().clear();
    for (int i = 0; i < count; ++i) Frame();
    return Trace();
  }

  static long Count(const Events& events, const std::string& line) {
    return std::count(events.begin(), events.end(), line);
  }
};

TEST_F(ScriptHotReloadStressTest, BurstOfSavesSettlesOnTheLastOneAndNeverGoesBack) {
  // Sixty saves, frames running among them as an editor's autosave would meet them.
  for (int n = 2; n <= 61; ++n) {
    WriteScript("Hot.lua", Version(n));
    if (n % 7 == 0) Frame();
  }
  ASSERT_TRUE(FramesUntilTraced("v61 Start")) << "the last save was never loaded";
  // Change events of the burst may still arrive and reload the same text again; give them time.
  WaitFor(
      [&] {
        Frame();
        return false;
      },
      0.3);
  const Events seen = Trace();
  // Every reload ended the version it replaced before the next one started.
  long starts = 0;
  long ends = 0;
  for (const std::string& line : seen) {
    starts += line.ends_with(" Start");
    ends += line.ends_with(" End");
    EXPECT_LE(starts, ends) << "a Start without the End of the version before it";
  }
  // Once the last save has loaded, no earlier version comes back.
  const auto last = std::find(seen.begin(), seen.end(), "v61 Start");
  for (auto line = last; line != seen.end(); ++line) EXPECT_TRUE(line->starts_with("v61 ")) << *line;
  EXPECT_EQ(NextFrames(3), (Events{"v61 Update", "v61 Update", "v61 Update"}));
}

// A text that does not load, and what the console shows for it.
struct BrokenSave {
  const char* name;
  std::string text;
  const char* printed;
};

std::ostream& operator<<(std::ostream& out, const BrokenSave& save) { return out << save.name; }

class ScriptBrokenSaveTest : public ScriptHotReloadStressTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(ScriptBrokenSaveTest, KeepsTheLastGoodVersionUntilTheFixedSave) {
  const BrokenSave& save = GetParam();
  CaptureStdout();
  WriteScript("Hot.lua", save.text);
  const bool reloaded = FramesUntilTraced("v1 End");
  const std::string printed = GetCapturedStdout();
  ASSERT_TRUE(reloaded) << "the broken save was never picked up";
  EXPECT_NE(printed.find(std::string("\nLUA ERR:: Scripts\\Hot.lua:")), std::string::npos) << printed;
  EXPECT_NE(printed.find(save.printed), std::string::npos) << printed;
  // The text that failed defined nothing: the functions of version 1 go on, with no new Start.
  const Events meanwhile = NextFrames(3);
  EXPECT_EQ(meanwhile, (Events{"v1 Update", "v1 Update", "v1 Update"}));

  WriteScript("Hot.lua", Version(2));
  ASSERT_TRUE(FramesUntilTraced("v2 Start")) << "the fixed save was never loaded";
  EXPECT_EQ(NextFrames(2), (Events{"v2 Update", "v2 Update"}));
}

const std::string kSecondVersion = Version(2);

INSTANTIATE_TEST_SUITE_P(
    Saves, ScriptBrokenSaveTest,
    ::testing::Values(
        // An editor that wrote part of the file and closed it, cut inside a function.
        BrokenSave{"HalfWritten", kSecondVersion.substr(0, kSecondVersion.find("Update") + 20), "near <eof>"},
        BrokenSave{"SyntaxError", "function Start( SendImmediate('Trace', 'never')\n", "Hot.lua:1:"},
        BrokenSave{"ErrorWhileRunningTheChunk", "error('not today')\nfunction Start() end\n", "not today"},
        BrokenSave{"BinaryJunk", std::string("\x1bLua\x00\xff\xfe garbage", 16), "Hot.lua"}),
    [](const ::testing::TestParamInfo<BrokenSave>& save) { return std::string(save.param.name); });

TEST_F(ScriptHotReloadStressTest, DeletedFileKeepsRunningAndItsRecreationLoads) {
  std::filesystem::remove("Scripts/Hot.lua");
  // Nothing is announced for a removal: the loaded text runs on.
  EXPECT_EQ(NextFrames(3), (Events{"v1 Update", "v1 Update", "v1 Update"}));

  WriteScript("Hot.lua", Version(2));
  ASSERT_TRUE(FramesUntilTraced("v2 Start"));
  EXPECT_EQ(NextFrames(1), (Events{"v2 Update"}));

  // Saved the way many editors do: a new file renamed over the old one.
  WorkingFolder::Write("Scripts/Hot.lua.tmp", Version(3));
  std::filesystem::rename("Scripts/Hot.lua.tmp", "Scripts/Hot.lua");
  ASSERT_TRUE(FramesUntilTraced("v3 Start"));
  EXPECT_EQ(NextFrames(1), (Events{"v3 Update"}));
}

TEST_F(ScriptHotReloadStressTest, FileDeletedWhileItsChangeWaitsLeavesTheLoadedVersionRunning) {
  WriteScript("Hot.lua", Version(2));
  ASSERT_TRUE(WaitFor([&] { return resources_->IsChangePending("Scripts\\Hot.lua"); }));
  std::filesystem::remove("Scripts/Hot.lua");
  CaptureStdout();
  Frame();
  const std::string printed = GetCapturedStdout();
  EXPECT_NE(printed.find("Could not read script file"), std::string::npos) << printed;
  // The empty text ran over the old one: version 1's functions are still there.
  EXPECT_EQ(NextFrames(2), (Events{"v1 Update", "v1 Update"}));

  WriteScript("Hot.lua", Version(3));
  ASSERT_TRUE(FramesUntilTraced("v3 Start"));
  EXPECT_EQ(NextFrames(1), (Events{"v3 Update"}));
}

}  // namespace
