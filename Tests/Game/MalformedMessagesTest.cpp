// Every message name a listener answers, once the six systems run a level, sent malformed from a
// script: the engine keeps running, prints at most one line per message, and no listener is left out.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AI/AIMessages.h"
#include "AI/Menu/MenuMessages.h"
#include "AI/ScriptEventMessages.h"
#include "Audio/AudioMessages.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/MessageHandler.h"
#include "Core/PerformanceCounter.h"
#include "Graphics/GraphicsMessages.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Input/InputMessages.h"
#include "Physics/PhysicsMessages.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Support/WorkingFolder.h"

namespace {

using Lines = std::vector<std::string>;

// A message a listener answers, the kinds of its arguments as its declaration gives them, and what
// the sweep adds for it.
struct ListenerShape {
  template <ArgumentList Kinds>
  ListenerShape(const Message<Kinds>& declared, std::vector<const char*> wellFormed = {},
                std::vector<const char*> oddForms = {}, unsigned mostLines = 1)
      : message(declared.name),
        kinds(Kinds),
        values(std::move(wellFormed)),
        odd(std::move(oddForms)),
        lines(mostLines) {}

  const char* message;
  ArgumentList kinds;
  // A well-formed value per position, in Lua; missing ones are 'Crate' (an object of the level
  // with a body, a mesh and a world sprite) for a string and 1 for a number.
  std::vector<const char*> values;
  // Further argument lists (in Lua) worth sending to this listener alone.
  std::vector<const char*> odd;
  // Most lines one message may print.
  unsigned lines;
};

// The level's own script listens to this one (SweepEcho.lua), called with whatever the message holds.
constexpr Message<Expects({Arg::String, Arg::Number})> kSweepEcho{"SweepEcho"};

// A level name no level has: with the name of the running level, these announcements would end
// its scripts (the sweep's own included) or read it again, as they are made to.
constexpr const char* kNoLevel = "'NoSuchLevel'";

// Every message name with a registered listener once the sweep's level runs, in the order the
// sweep sends them: a message and the one that undoes it follow each other.
const std::vector<ListenerShape> kListeners = {
    // Level and object announcements of the level manager and the object requests.
    {msg::LevelInitializeComplete, {kNoLevel}},  // renderer, menus, scripting, physics
    {msg::msgLevelObjectCreated},
    {msg::msgObjectCreated},
    {msg::msgObjectDestroyed, {"'NoSuchObject'", kNoLevel}},
    {msg::msgUnloadLevel, {kNoLevel}},
    {msg::msgLoadLevel, {kNoLevel}},
    {msg::LevelSwitched, {kNoLevel, kNoLevel}},
    {msg::UnloadLevel, {kNoLevel}},
    {msg::ResourceReloaded, {"'NoSuchFile.lua'"}, {"'Scripts\\\\SweepEcho.lua'", "'x.fx'", "'.'", "'\\\\'"}},
    {msg::ConsolePrint, {"'printed'"}},
    // The window, the renderer's window state and the scene effects.
    {msg::SetClientWindow},
    {msg::OnResize},
    {msg::FullScreenMSG},
    {msg::MinimizeWindow},
    {msg::ShowWindow},
    {msg::WindowDeactivated},
    {msg::WindowActivated},  // renderer, input, audio
    {msg::LoadShaders},
    {msg::LoadRemainingShaders},
    {msg::ChangeResolution,
     {"'640x360'"},
     {"'0x0'", "'-1x-1'", "'99999999x99999999'", "'640x'", "'x360'", "'640x360 '", "'640x360\\0'"}},
    // The renderer's sprites and models.
    // An object of the level without that sprite ('Banner' has only a HUD one, 'Crate' only a world one).
    {msg::SetWorldObjectColor, {}, {"'Banner', 1, 0, 0"}},
    {msg::SetHUDObjectColor, {"'Banner'"}, {"'Crate', 1, 0, 0"}},
    {msg::SetObjectAlpha, {"'Banner'"}, {"'Crate', 0.5"}},
    {msg::SetSpriteWorldObjectAlpha, {}, {"'Banner', 0.5"}},
    {msg::msgSetWorldObjectAlpha, {}, {"'Banner', 0.5"}},
    {msg::SetAnimation, {"'Figure'", "'Run'"}, {"'Figure', 'NoSuchClip'", "'Crate', 'Run'", "'Figure', ''"}},
    // The scripts' requests to physics and the renderer, and physics' own.
    {msg::scr::AddRelativeForceToObject},
    {msg::scr::AddForceToObject},
    {msg::scr::RotateObjectAboutY},
    {msg::scr::RotateObjectWithLightAboutY},
    {msg::scr::SetVelocityOnBody},
    {msg::scr::SetVelocityXZOnBody},
    {msg::scr::SetRelativeVelocityOnBody},
    {msg::scr::SetBodySpeed},
    {msg::scr::SetObjectColor},
    {msg::scr::CreateObject,
     {"'Crate'", "'Made'"},
     {"'NoSuchArchetype', 'Made2'", "'Crate', 'Crate'", "'Crate', 'a.b'"}},
    {msg::scr::DestroyObject, {"'Spare'"}, {"'MainCamera'", "'Floor'"}},
    {msg::msgRemoveRotationalVelocity},
    {msg::msgSetBodyVelocity},
    {msg::msgSetBodyVelocityXZ},
    {msg::msgAddImpulse},
    {msg::msgSetBodyRotation},
    // Pads, keys and the mouse.
    {msg::scr::SetControllerVibration, {"0", "0.5", "0.5"}, {"3.999, 1, 1", "-0.5, 1, 1", "4, 1, 1", "0, -1, 2"}},
    {msg::msgSetControllerVibration},
    {msg::Keyboard},  // scripting reads the device record; audio reads nothing
    {msg::Mouse},
    {msg::XboxController},
    {msg::msgLeftStick_Down},
    {msg::msgLeftStick_Up},
    {msg::msgRightStick_Down},
    {msg::msgRightStick_Up},
    // Menus and pausing.
    {msg::GotoMenuMsg, {"'NoSuchMenu'"}},
    {msg::PrevMenuMsg},
    {msg::CloseMenus},
    {msg::TogglePauseMsg},
    // Audio.
    // The audio system traces every song request's argument count, fitting or not, before the
    // check: a refused one prints that line and the refusal.
    {msg::PlaySong, {"'TitleTheme'", "0", "0.5"}, {}, 2},
    {msg::StopSong, {"'TitleTheme'"}},
    {msg::PlaySound, {"'Tick'", "1", "0.5"}},
    {msg::StopSound, {"'Tick'"}},
    {msg::PlayVO, {"'Tick'", "1"}},
    {msg::StopVO, {"'Tick'"}},
    {msg::StopAllSounds},
    {msg::GamePaused},
    {msg::GameUnpaused},
    {msg::PauseAudio},
    {msg::UnpauseMusic},
    {msg::ToggleSoundsMuteMSG},
    {msg::ToggleMusicMuteMSG},
    {kSweepEcho, {"'echo'", "1"}},
    // Each of these reads no argument, so every message of its name fits (the values past those a
    // listener reads are ignored) and does what it asks: ends the run, leaves the level or ends every
    // script. They have no malformed form to refuse; each is sent with values in a run of its own.
    {msg::ExitGameMSG},
    {msg::ExitToMainMenuMSG},
    {msg::UnloadAllLevels},
};

// The names above whose message ends the sweep, sent only in their own runs.
bool EndsTheSweep(const std::string& message) {
  return message == "ExitGameMSG" || message == "ExitToMainMenuMSG" || message == "UnloadAllLevels";
}

unsigned RequiredCount(const ListenerShape& shape) { return shape.kinds.required; }

unsigned PositionCount(const ListenerShape& shape) { return shape.kinds.count; }

// Position i as a script sees it: 'S' a string, 'N' a number (a flag is one), 'V' an engine value
// (a handle, a device record, an int), which no script can make.
char KindAt(const ListenerShape& shape, unsigned i) {
  switch (shape.kinds.kinds[i]) {
    case Arg::String: return 'S';
    case Arg::Number:
    case Arg::Flag: return 'N';
    case Arg::Int:
    case Arg::Value: return 'V';
  }
  return 'V';
}

// The well-formed values of every position, as Lua. A script cannot make an engine value: its
// position gets a number, which the check refuses like anything else a script could put there.
std::vector<std::string> WellFormed(const ListenerShape& shape) {
  std::vector<std::string> values;
  for (unsigned i = 0; i < PositionCount(shape); ++i) {
    if (i < shape.values.size())
      values.push_back(shape.values[i]);
    else
      values.push_back(KindAt(shape, i) == 'S' ? "'Crate'" : "1");
  }
  return values;
}

std::string Joined(const std::vector<std::string>& values, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count && i < values.size(); ++i) text += (i > 0 ? ", " : "") + values[i];
  return text;
}
std::string Joined(const std::vector<std::string>& values) { return Joined(values, values.size()); }

// The well-formed values with position `i` replaced by `value`.
std::string Replaced(const ListenerShape& shape, unsigned i, const std::string& value) {
  std::vector<std::string> values = WellFormed(shape);
  values[i] = value;
  return Joined(values, 4);
}

// One way to spoil a message: the argument lists (in Lua) it sends for a listener.
using FormMaker = std::vector<std::string> (*)(const ListenerShape& shape);

std::vector<std::string> MissingArguments(const ListenerShape& shape) {
  std::vector<std::string> forms;
  const std::vector<std::string> values = WellFormed(shape);
  for (unsigned count = 0; count < RequiredCount(shape); ++count) forms.push_back(Joined(values, count));
  return forms;
}

std::vector<std::string> ExtraArguments(const ListenerShape& shape) {
  // A script sends at most four values: one more than the listener reads, and four.
  const unsigned given = PositionCount(shape);
  std::vector<unsigned> totals;
  if (given + 1 < 4) totals.push_back(given + 1);
  if (given < 4) totals.push_back(4);
  std::vector<std::string> forms;
  for (unsigned total : totals) {
    // A string and a number each time: a message that toggles comes back as it was.
    for (const char* extra : {"'extra'", "0/0"}) {
      std::vector<std::string> values = WellFormed(shape);
      while (values.size() < total) values.push_back(extra);
      forms.push_back(Joined(values));
    }
  }
  return forms;
}

std::vector<std::string> SwappedTypes(const ListenerShape& shape) {
  std::vector<std::string> forms;
  std::vector<std::string> allSwapped;
  for (unsigned i = 0; i < PositionCount(shape); ++i) {
    const char kind = KindAt(shape, i);
    if (kind != 'N') forms.push_back(Replaced(shape, i, "7"));
    if (kind != 'S') forms.push_back(Replaced(shape, i, "'7'"));
    allSwapped.push_back(kind == 'S' ? "7" : "'7'");
  }
  if (allSwapped.size() > 1) forms.push_back(Joined(allSwapped, 4));
  return forms;
}

std::vector<std::string> ExtremeNumbers(const ListenerShape& shape) {
  std::vector<std::string> forms;
  for (unsigned i = 0; i < PositionCount(shape) && i < 4; ++i) {
    for (const char* value : {"0/0", "math.huge", "-math.huge", "1e308", "-1e308", "2^53+1", "-(2^53+1)", "5e-324"})
      forms.push_back(Replaced(shape, i, value));
  }
  // Every number at once, for listeners that combine them.
  std::vector<std::string> values = WellFormed(shape);
  bool any = false;
  for (unsigned i = 0; i < values.size(); ++i) {
    if (KindAt(shape, i) != 'N') continue;
    values[i] = i % 2 == 0 ? "1e308" : "0/0";
    any = true;
  }
  if (any) forms.push_back(Joined(values, 4));
  return forms;
}

std::vector<std::string> OddStrings(const ListenerShape& shape) {
  std::vector<std::string> forms;
  for (unsigned i = 0; i < PositionCount(shape) && i < 4; ++i) {
    for (const char* value : {"''", "long", "'\\0'", "'%s%s%n'", "'a.b.c'", "'*CurrentLevel'"})
      forms.push_back(Replaced(shape, i, value));
  }
  for (const char* form : shape.odd) forms.push_back(form);
  return forms;
}

// One batch a frame: the forms of one message name.
struct Batch {
  std::string message;
  std::vector<std::string> forms;
  unsigned linesEach = 1;
};

// How a script sends: posted, delivered in the next frame (at most four values), or delivered at
// once, inside the script's own call (at most three).
enum class Request { Send, SendImmediate };

unsigned ValueCount(const std::string& form) {
  return form.empty() ? 0 : 1 + static_cast<unsigned>(std::count(form.begin(), form.end(), ','));
}

std::vector<Batch> MakeBatches(FormMaker maker, Request request) {
  const unsigned most = request == Request::Send ? 4 : 3;
  std::vector<Batch> batches;
  for (const ListenerShape& shape : kListeners) {
    if (EndsTheSweep(shape.message)) continue;
    Batch batch{shape.message, {}, shape.lines};
    for (std::string& form : maker(shape))
      if (ValueCount(form) <= most) batch.forms.push_back(std::move(form));
    if (!batch.forms.empty()) batches.push_back(std::move(batch));
  }
  return batches;
}

// Frames of the sweep's level before the first batch: its scripts have started and drawn.
constexpr int kWarmUpFrames = 3;
// Frames after the last batch, which must run as any other.
constexpr int kFramesAfter = 30;
constexpr int kFrameLimit = 2000;  // should the level never come

// The sweep's level script: prints "Sweep <n>" and sends batch n in the level's frame
// kWarmUpFrames + n, then "Sweep done", and "Sweep still running" frames later.
std::string SweepScript(const std::vector<Batch>& batches, Request request) {
  const char* send = request == Request::Send ? "Send" : "SendImmediate";
  std::ostringstream lua;
  lua << "-- Written by the malformed-message test.\n"
         "local long = string.rep('L', 100000)\n"
         "local frame = 0\n"
         "local batches = {\n";
  for (const Batch& batch : batches) {
    lua << "  function()\n";
    for (const std::string& form : batch.forms)
      lua << "    " << send << "('" << batch.message << "'" << (form.empty() ? "" : ", ") << form << ")\n";
    lua << "  end,\n";
  }
  lua << "}\n"
         "function Start() end\n"
         "function Update()\n"
         "  frame = frame + 1\n"
         "  local n = frame - "
      << kWarmUpFrames
      << "\n"
         "  if n >= 1 and n <= #batches then\n"
         "    print('Sweep ' .. n)\n"
         "    batches[n]()\n"
         "  elseif n == #batches + 1 then\n"
         "    print('Sweep done')\n"
         "  elseif n == #batches + "
      << kFramesAfter - 1
      << " then\n"
         "    print('Sweep still running')\n"
         "  end\n"
         "end\n"
         "function End() print('Sweep ended') end\n";
  return lua.str();
}

gpu::Device* MakeRecordingDevice(HWND) { return new gpu::RecordingDevice(); }

// The clock the engine reads moves 1/60 s a frame and at nothing else.
std::int64_t gMicroseconds = 0;
std::int64_t FakeCount() { return gMicroseconds; }
std::int64_t FakeFrequency() { return 1000000; }

// What the frame hook sees of the run.
struct SweepRun {
  int frames = 0;
  int levelFrames = -1;               // frames since the sweep's level became the current level
  int lastFrame = 0;                  // level frames after which the hook ends the run
  std::vector<std::string> listened;  // the bus's names once the level's scripts started
  std::string levelAtEnd;
};
SweepRun* gRun = nullptr;

std::string CurrentLevel() {
  Database& root = Root();
  const unsigned key = KeyId(KEY_CurrentLevel);
  return root.GetType(key) == META_STRING ? *root.GetHandle<std::string>(key) : "";
}

bool SweepPeek(MSG* msg) {
  if (PeekMessage(msg)) return true;
  SweepRun& run = *gRun;
  ++run.frames;
  if (run.levelFrames >= 0 || CurrentLevel() == "Sweep") ++run.levelFrames;
  if (run.levelFrames == kWarmUpFrames) run.listened = Messages().GetListenedMessages();
  if (run.levelFrames >= run.lastFrame || run.frames >= kFrameLimit) {
    run.levelAtEnd = CurrentLevel();
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  gMicroseconds += 16667;
  return false;
}

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line shortened for a failure report (the long strings are sent whole).
std::string Shown(const std::string& line) { return line.size() > 200 ? line.substr(0, 200) + "..." : line; }

class MalformedMessagesTest : public ::testing::Test {
 protected:
  MalformedMessagesTest() : folder_(HP_GAME_FOLDER) {
    std::filesystem::copy(std::string(std::getenv("HP_FIXTURES")) + "/Malformed", folder_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    previousCounter_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    gRun = &run_;
    hooks_.peekMessage = &SweepPeek;
    hooks_.sleep = [](std::uint32_t) {};
    // Drawing is not what the sweep checks, and the recording back end spares llvmpipe's time.
    previousFactory_ = D3D10::DirectX10Interface::SetDeviceFactory(&MakeRecordingDevice);
  }
  ~MalformedMessagesTest() override {
    D3D10::DirectX10Interface::SetDeviceFactory(previousFactory_);
    gRun = nullptr;
    SetPerformanceCounterSource(previousCounter_);
  }

  // Runs the engine with the sweep script for `batches`; returns what it printed.
  std::string RunSweep(const std::vector<Batch>& batches, int lastFrame, Request request = Request::Send) {
    WorkingFolder::Write("Scripts/Sweep.lua", SweepScript(batches, request));
    run_.lastFrame = lastFrame;
    testing::internal::CaptureStdout();
    const int result = RunEngine(hooks_);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << printed.substr(printed.size() > 4000 ? printed.size() - 4000 : 0);
    return printed;
  }

  // The registered names against the table, each difference named.
  void ExpectEveryListenerInTheTable() {
    ASSERT_FALSE(run_.listened.empty()) << "the sweep's level never ran";
    std::set<std::string> table;
    for (const ListenerShape& shape : kListeners) table.insert(shape.message);
    const std::set<std::string> registered(run_.listened.begin(), run_.listened.end());
    for (const std::string& name : registered)
      EXPECT_TRUE(table.count(name)) << "\"" << name << "\" has a listener but no row in kListeners: add its shape";
    for (const std::string& name : table)
      EXPECT_TRUE(registered.count(name)) << "kListeners names \"" << name << "\", which no listener answers any more";
  }

  // Runs the batches, then checks that every batch went out in its own frame, frames went on
  // after the last, and no message printed more than one line.
  void Sweep(const std::vector<Batch>& batches, Request request) {
    ASSERT_FALSE(batches.empty());
    const int frames = kWarmUpFrames + static_cast<int>(batches.size()) + kFramesAfter + 2;
    const Lines lines = SplitLines(RunSweep(batches, frames, request));
    ExpectEveryListenerInTheTable();
    std::map<std::string, std::size_t> markers;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind("Sweep ", 0) == 0) markers.emplace(lines[i], i);
    for (const char* line : {"Sweep done", "Sweep still running"})
      ASSERT_TRUE(markers.count(line)) << "\"" << line << "\" never printed: the engine or the sweep stopped";
    for (std::size_t n = 0; n < batches.size(); ++n) {
      const std::string marker = "Sweep " + std::to_string(n + 1);
      ASSERT_TRUE(markers.count(marker)) << marker << " (" << batches[n].message << ") missing";
      // A posted batch is delivered in the next frame, before the script's next marker.
      std::size_t end = markers.count("Sweep " + std::to_string(n + 2)) ? markers["Sweep " + std::to_string(n + 2)]
                                                                        : markers["Sweep done"];
      const std::size_t begin = markers[marker] + 1;
      std::string printed;
      for (std::size_t i = begin; i < end; ++i) printed += "  " + Shown(lines[i]) + "\n";
      EXPECT_LE(end - begin, batches[n].forms.size() * batches[n].linesEach)
          << "\"" << batches[n].message << "\": " << batches[n].forms.size() << " messages printed " << (end - begin)
          << " lines:\n"
          << printed;
    }
  }

  WorkingFolder folder_;
  SweepRun run_;
  EngineHooks hooks_;
  PerformanceCounterSource previousCounter_{};
  D3D10::DeviceFactory previousFactory_ = nullptr;
};

// One way to spoil messages, sent one way.
struct SweepCase {
  const char* name;
  FormMaker forms;
  Request request;
};

void PrintTo(const SweepCase& sweep, std::ostream* out) { *out << sweep.name; }

class MalformedSweepTest : public MalformedMessagesTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(MalformedSweepTest, EngineRunsOnAndPrintsAtMostALinePerMessage) {
  Sweep(MakeBatches(GetParam().forms, GetParam().request), GetParam().request);
}

// A batch per listener and frame; one engine run per case.
INSTANTIATE_TEST_SUITE_P(
    Forms, MalformedSweepTest,
    ::testing::Values(SweepCase{"MissingArguments", &MissingArguments, Request::Send},
                      SweepCase{"ExtraArguments", &ExtraArguments, Request::Send},
                      SweepCase{"SwappedTypes", &SwappedTypes, Request::Send},
                      SweepCase{"ExtremeNumbers", &ExtremeNumbers, Request::Send},
                      SweepCase{"OddStrings", &OddStrings, Request::Send},
                      SweepCase{"MissingArgumentsAtOnce", &MissingArguments, Request::SendImmediate},
                      SweepCase{"ExtraArgumentsAtOnce", &ExtraArguments, Request::SendImmediate},
                      SweepCase{"SwappedTypesAtOnce", &SwappedTypes, Request::SendImmediate},
                      SweepCase{"ExtremeNumbersAtOnce", &ExtremeNumbers, Request::SendImmediate},
                      SweepCase{"OddStringsAtOnce", &OddStrings, Request::SendImmediate}),
    [](const ::testing::TestParamInfo<SweepCase>& param) { return std::string(param.param.name); });

// Well-formed announcements a script can forge about the level it runs in: the level manager makes
// them only for a level that is going or coming, but the running one must go on.
std::vector<Batch> RunningLevelAnnouncements() {
  return {
      {"msgUnloadLevel", {"'Sweep'"}}, {"msgObjectDestroyed", {"'Figure', 'Sweep'"}}, {"msgLoadLevel", {"'Sweep'"}}};
}

TEST_F(MalformedMessagesTest, AnnouncementsNamingTheRunningLevelPosted) {
  Sweep(RunningLevelAnnouncements(), Request::Send);
}

TEST_F(MalformedMessagesTest, AnnouncementsNamingTheRunningLevelAtOnce) {
  Sweep(RunningLevelAnnouncements(), Request::SendImmediate);
}

// A message whose listener reads no argument, with four values, from the level's script.
std::vector<Batch> OneSend(const std::string& message) { return {{message, {"'extra', 0/0, math.huge, ''"}}}; }

TEST_F(MalformedMessagesTest, ExitGameWithValuesEndsTheRunCleanly) {
  const Lines lines = SplitLines(RunSweep(OneSend("ExitGameMSG"), kFrameLimit));
  ExpectEveryListenerInTheTable();
  EXPECT_LE(run_.levelFrames, kWarmUpFrames + 3) << "the engine ended on the message, not at the hook";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ExitInput"), lines.end()) << "every system exits";
}

TEST_F(MalformedMessagesTest, ExitToMainMenuWithValuesLeavesTheLevelAndFramesGoOn) {
  RunSweep(OneSend("ExitToMainMenuMSG"), kWarmUpFrames + 60);
  EXPECT_EQ(run_.levelAtEnd, "LevelTitleScreen");
  EXPECT_EQ(run_.levelFrames, kWarmUpFrames + 60) << "the run ended at the hook, frames going on to the end";
}

TEST_F(MalformedMessagesTest, UnloadAllLevelsWithValuesEndsTheScriptsAndFramesGoOn) {
  const Lines lines = SplitLines(RunSweep(OneSend("UnloadAllLevels"), kWarmUpFrames + 20));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Sweep ended"), lines.end());
  EXPECT_EQ(run_.levelAtEnd, "Sweep");
  EXPECT_EQ(run_.levelFrames, kWarmUpFrames + 20);
}

}  // namespace
