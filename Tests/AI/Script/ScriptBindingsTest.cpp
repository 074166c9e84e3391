// The engine functions of script states: messages out, Lua listeners in, database reads and writes.
#include "AI/Script/ScriptBindings.h"

#include <gtest/gtest.h>

#include "AI/Script/LuaCall.h"
#include "AI/Script/ScriptComponent.h"
#include "AI/Script/ScriptMessages.h"
#include "AI/ScriptingFixture.h"

namespace {

using Events = std::vector<std::string>;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

Events& Received() {
  static Events received;
  return received;
}

// Records "name(s:text,d:number,...)" for every delivery of "M".
void OnM(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned) {
  std::string line = "M(";
  for (unsigned i = 0; i < argCount; ++i) {
    if (i > 0) line += ",";
    if (args[i]->GetType() == ARG_STRING) {
      line += "s:" + *static_cast<std::string*>(args[i]->GetValue());
    } else if (args[i]->GetType() == ARG_DOUBLE) {
      char number[32];
      std::snprintf(number, sizeof number, "d:%.17g", *static_cast<double*>(args[i]->GetValue()));
      line += number;
    } else {
      line += "?";
    }
  }
  Received().push_back(line + ")");
}

class ScriptBindingsTest : public ScriptingTest {
 protected:
  void PrepareFolder() override { WriteScript("Empty.lua", "function Start() end\nfunction End() end\n"); }

  void SetUp() override {
    ScriptingTest::SetUp();
    StartScripting();
    Received().clear();
    bus_.AddListener("M", &OnM);
    BuildLevel("Arena", {{{"Player0", {}}}, {}});
    *root_.GetHandle<std::string>("CurrentLevel") = "Arena";
    Database* player = Node("Levels.Arena.GameObjects.Player0");
    player->Add<Database>("Transform")->Add<double>(4.5, "PositionX");
    player->Add<int>(3, "Lives");
    player->Add<bool>(true, "Visible");
    state_ = OpenScriptState();
  }

  // The Lua state of a script component given to Player0, as its level file would give it.
  lua_State* PlayerScriptState() {
    Node("Levels.Arena.GameObjects.Player0")->Add<Database>("Script")->Add<std::string>("Empty.lua", "FileName");
    LoadScript(ResolveDataPath("Levels.Arena.GameObjects.Player0.Script", nullptr));
    return *Node("Levels.Arena.GameObjects.Player0.Script")->GetHandle<lua_State*>("LuaState");
  }

  // Runs `code` in the test's state; returns Lua's error text, or "" when it ran.
  std::string Run(const std::string& code, lua_State* state = nullptr) {
    std::string error;
    return RunLuaChunk(state != nullptr ? state : state_, code, "test", &error) ? "" : error;
  }

  lua_State* state_ = nullptr;
};

TEST_F(ScriptBindingsTest, SendAndSendImmediateCarryNumbersAndStringsInOrder) {
  struct Case {
    const char* code;
    const char* delivered;  // null: nothing is sent
    bool queued;
    const char* printed;
  };
  const Case cases[] = {
      {"Send('M', 'Player0', 1, 2, 3)", "M(s:Player0,d:1,d:2,d:3)", true, ""},
      {"Send('M', 1.5, 2.5, 3.5, 'text')", "M(d:1.5,d:2.5,d:3.5,s:text)", true, ""},
      {"Send('M')", "M()", true, ""},
      {"Send('M', 1, true)", nullptr, false, ""},
      {"Send('M', 1, nil)", nullptr, false, ""},
      {"Send('M', 1, 2, 3, 4, 5)", nullptr, false, "Can't send message with > 4 arguments\n"},
      {"SendImmediate('M', 'a', 0.1)", "M(s:a,d:0.10000000000000001)", false, ""},
      {"SendImmediate('M', 1, 2, 3, 4)", nullptr, false, "Can't send immediate message with > 3 arguments\n"},
      {"SendImmediate('M', {})", nullptr, false, ""},
  };
  for (const Case& c : cases) {
    Received().clear();
    CaptureStdout();
    EXPECT_EQ(Run(c.code), "") << c.code;
    EXPECT_EQ(GetCapturedStdout(), c.printed) << c.code;
    EXPECT_EQ(bus_.GetQueuedCount(), c.queued ? 1u : 0u) << c.code;
    bus_.ProcessMessages(-1);
    EXPECT_EQ(Received(), c.delivered != nullptr ? Events{c.delivered} : Events{}) << c.code;
  }
}

TEST_F(ScriptBindingsTest, FindDataReturnsNumbersStringsAndBooleansOnly) {
  // "<number of results>:<value>"
  const std::pair<const char*, const char*> cases[] = {
      {"CurrentLevel", "1:Arena"},
      {"Levels.Arena.GameObjects.Player0.Transform.PositionX", "1:4.5"},
      {"Levels.Arena.GameObjects.Player0.Visible", "1:true"},
      {"Levels.Arena.GameObjects.Player0.Lives", "0:nil"},
      {"Levels.Arena.GameObjects.Player0", "0:nil"},
      {"Levels.Arena.GameObjects.Player0.*Name", "1:Player0"},
      {"*CurrentLevel.*Name", "1:Arena"},
      {"Levels.Arena.GameObjects.Player0.*Other", "0:nil"},
      {"Levels.Missing.PositionX", "0:nil"},
      {"Missing", "0:nil"},
      {"GlobalVariables.PotatoY", "1:-18"},
      // The test's state belongs to no object.
      {"*CurrentObject.*Name", "0:nil"},
  };
  for (auto [path, expected] : cases) {
    Trace().clear();
    const std::string call = std::string("FindData('") + path + "')";
    EXPECT_EQ(Run("SendImmediate('Trace', select('#', " + call + ") .. ':' .. tostring((" + call + ")))"), "") << path;
    EXPECT_EQ(Trace(), Events{expected}) << path;
  }
  EXPECT_NE(Run("FindData()").find("bad argument #1 to 'FindData'"), std::string::npos);
}

TEST_F(ScriptBindingsTest, SetDataWritesOnlyExistingValuesOfTheSameKind) {
  auto autoPlay = [&] { return *Globals()->GetHandle<double>("AutoPlay"); };
  EXPECT_EQ(Run("SetData('GlobalVariables.AutoPlay', 1)"), "");
  EXPECT_EQ(autoPlay(), 1.0);
  EXPECT_EQ(Run("SetData('Levels.Arena.GameObjects.Player0.Visible', false)"), "");
  EXPECT_FALSE(*Node("Levels.Arena.GameObjects.Player0")->GetHandle<bool>("Visible"));
  // The level manager keeps the current level's name: a script asks for a level through "NextLevel".
  CaptureStdout();
  EXPECT_EQ(Run("SetData('CurrentLevel', 'Elsewhere')"), "");
  EXPECT_EQ(GetCapturedStdout(), "SetData: root \"CurrentLevel\" is kept by the level manager; not written\n");
  EXPECT_EQ(CurrentLevel(), "Arena");
  EXPECT_EQ(Run("SetData('NextLevel', 'Elsewhere')"), "");
  EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "Elsewhere");

  CaptureStdout();
  EXPECT_EQ(Run("SetData('GlobalVariables.AutoPlay')"), "");
  EXPECT_EQ(GetCapturedStdout(), "Wrong number of args passed to set database!");
  CaptureStdout();
  EXPECT_EQ(Run("SetData('GlobalVariables.AutoPlay', 'text')"), "");
  EXPECT_NE(GetCapturedStdout(), "");
  EXPECT_EQ(autoPlay(), 1.0);
  EXPECT_EQ(Run("SetData('GlobalVariables.AutoPlay', {})"), "");
  EXPECT_EQ(autoPlay(), 1.0);
  CaptureStdout();
  EXPECT_EQ(Run("SetData('GlobalVariables.NewValue', 2)"), "");
  GetCapturedStdout();
  EXPECT_EQ(Globals()->GetType("NewValue"), META_MISSING);
  // A missing parent does not send the write to a root value of the same key.
  CaptureStdout();
  EXPECT_EQ(Run("SetData('Missing.CurrentLevel', 'Hijacked')"), "");
  GetCapturedStdout();
  EXPECT_EQ(CurrentLevel(), "Arena");
}

// "*CurrentObject" in a write names the calling script's object, as it does in a read, so an
// object's script can change its own components (a menu line its own text).
TEST_F(ScriptBindingsTest, SetDataThroughCurrentObjectWritesTheCallingScriptsObject) {
  lua_State* player = PlayerScriptState();
  Database* node = Node("Levels.Arena.GameObjects.Player0");
  CaptureStdout();
  EXPECT_EQ(Run("SetData('*CurrentObject.Transform.PositionX', 7)", player), "");
  EXPECT_EQ(Run("SetData('*CurrentObject.Visible', false)", player), "");
  EXPECT_EQ(Run("SetData('*CurrentLevel.GameObjects.*CurrentObject.Transform.PositionX', 8.5)", player), "");
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(*node->GetHandle<Database>("Transform")->GetHandle<double>("PositionX"), 8.5);
  EXPECT_FALSE(*node->GetHandle<bool>("Visible"));
  EXPECT_EQ(Run("SendImmediate('Trace', tostring(FindData('*CurrentObject.Transform.PositionX')))", player), "");
  EXPECT_EQ(Trace(), Events{"8.5"});
}

// A write whose path reaches no value prints one line naming the path and changes nothing; so
// does a write of another kind than the value's.
TEST_F(ScriptBindingsTest, SetDataWhosePathReachesNoValuePrintsOneLine) {
  const std::pair<const char*, const char*> cases[] = {
      // The test's own state belongs to no object.
      {"SetData('*CurrentObject.Transform.PositionX', 1)",
       "SetData: no value at \"*CurrentObject.Transform.PositionX\"; nothing written\n"},
      {"SetData('Levels.Arena.GameObjects.Nobody.Transform.PositionX', 1)",
       "SetData: no value at \"Levels.Arena.GameObjects.Nobody.Transform.PositionX\"; nothing written\n"},
      {"SetData('GlobalVariables.NewValue', 2)",
       "SetData: no value at \"GlobalVariables.NewValue\"; nothing written\n"},
      {"SetData('Missing.CurrentLevel', 'Hijacked')",
       "SetData: no value at \"Missing.CurrentLevel\"; nothing written\n"},
      {"SetData('NoSuchRootValue', true)", "SetData: no value at \"NoSuchRootValue\"; nothing written\n"},
      {"SetData('GlobalVariables.AutoPlay', 'text')",
       "SetData: no value of that kind at \"GlobalVariables.AutoPlay\"\n"},
  };
  for (auto [code, printed] : cases) {
    CaptureStdout();
    EXPECT_EQ(Run(code), "") << code;
    EXPECT_EQ(GetCapturedStdout(), printed) << code;
  }
  EXPECT_EQ(Globals()->GetType("NewValue"), META_MISSING);
  EXPECT_EQ(root_.GetType("NoSuchRootValue"), META_MISSING);
  EXPECT_EQ(CurrentLevel(), "Arena");
  EXPECT_EQ(*Globals()->GetHandle<double>("AutoPlay"), 0.0);
}

TEST_F(ScriptBindingsTest, SayHeyPrintsItsGreeting) {
  CaptureStdout();
  EXPECT_EQ(Run("SayHey(' there')"), "");
  EXPECT_EQ(GetCapturedStdout(), "Hey Guys! there\n");
}

TEST_F(ScriptBindingsTest, ListenTwiceRunsTwiceAndOneUnListenRemovesBothOfThisStateOnly) {
  lua_State* other = OpenScriptState();
  const char* listener = "function OnHit(name) SendImmediate('Trace', tag .. ' ' .. name) end\n";
  EXPECT_EQ(Run(std::string("tag = 'mine'\n") + listener +
                "Listen('CollisionBegin', 'OnHit')\n"
                "Listen('CollisionBegin', 'OnHit')"),
            "");
  EXPECT_EQ(Run(std::string("tag = 'other'\n") + listener + "Listen('CollisionBegin', 'OnHit')", other), "");
  bus_.SendImmediate("CollisionBegin", MakeAbstractPointer(std::string("Wall")));
  EXPECT_EQ(Trace(), (Events{"mine Wall", "mine Wall", "other Wall"}));

  Trace().clear();
  EXPECT_EQ(Run("UnListen('CollisionBegin', 'AnyName')"), "");
  bus_.SendImmediate("CollisionBegin", MakeAbstractPointer(std::string("Wall")));
  EXPECT_EQ(Trace(), (Events{"other Wall"}));

  CaptureStdout();
  EXPECT_EQ(Run("Listen('', 'OnHit')"), "");
  EXPECT_NE(GetCapturedStdout(), "");
  EXPECT_EQ(bus_.GetListenerCount(""), 0u);
}

lua_State* gClosedByMessage = nullptr;
void CloseTheState(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  CloseScriptState(gClosedByMessage);
}

// A script whose state is closed while it runs (its object destroyed by a message it sent) cannot
// subscribe any more: the listener would outlive the state and reach whatever state comes next
// at the same address.
TEST_F(ScriptBindingsTest, ListenFromAClosingStateIsRefusedAndNothingOutlivesTheState) {
  gClosedByMessage = state_;
  bus_.AddListener("CloseMe", &CloseTheState);
  CaptureStdout();
  {
    ScriptCallScope call(state_);
    EXPECT_EQ(Run("Listen('Before', 'OnPing')\n"
                  "SendImmediate('CloseMe')\n"
                  "Listen('Ping', 'OnPing')"),
              "");
    EXPECT_FALSE(IsScriptStateOpen(state_));
    EXPECT_EQ(bus_.GetListenerCount("Before"), 0u) << "removed when the close was asked for";
    EXPECT_EQ(bus_.GetListenerCount("Ping"), 0u);
  }
  EXPECT_EQ(GetCapturedStdout(), "Listen: \"Ping\" refused, the script is closing\n");
  EXPECT_EQ(bus_.GetListenerCount("Ping"), 0u) << "nothing left once the state is really closed";
  state_ = nullptr;
}

TEST_F(ScriptBindingsTest, FailingListenerPrintsAndKeepsListeningWithoutGrowingTheStack) {
  EXPECT_EQ(Run("calls = 0\n"
                "function OnTick() calls = calls + 1 if calls == 1 then error('first tick fails') end\n"
                "  SendImmediate('Trace', 'tick ' .. calls) end\n"
                "Listen('Tick', 'OnTick')\nListen('Tick', 'Missing')"),
            "");
  const int top = lua_gettop(state_);
  CaptureStdout();
  bus_.SendImmediate("Tick");
  const std::string printed = GetCapturedStdout();
  EXPECT_NE(printed.find("Error executing lua function \"OnTick\" : test:2: first tick fails\n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("Error executing lua function \"Missing\" : attempt to call a nil value\n"), std::string::npos)
      << printed;
  CaptureStdout();
  bus_.SendImmediate("Tick");
  GetCapturedStdout();
  EXPECT_EQ(Trace(), Events{"tick 2"});
  EXPECT_EQ(lua_gettop(state_), top);
}

// The strict-globals idiom: reading a global that was never set raises. Looking up a listener's
// function is such a read; it fails that listener like an error in its call would, and the others
// of the message still run.
TEST_F(ScriptBindingsTest, AListenerLookupThatRaisesFailsThatListenerOnly) {
  EXPECT_EQ(Run("function OnTick(n) SendImmediate('Trace', 'tick ' .. n) end\n"
                "setmetatable(_G, {__index = function(_, name) error('undefined global ' .. name, 2) end})\n"
                "Listen('Tick', 'OnTick')\nListen('Tick', 'Missing')\nListen('Tick', 'OnTick')"),
            "");
  const int top = lua_gettop(state_);
  for (const char* round : {"1", "2"}) {
    Trace().clear();
    CaptureStdout();
    bus_.SendImmediate("Tick", MakeAbstractPointer(std::string(round)));
    EXPECT_EQ(GetCapturedStdout(), "Error executing lua function \"Missing\" : undefined global Missing\n");
    EXPECT_EQ(Trace(), (Events{std::string("tick ") + round, std::string("tick ") + round}));
    EXPECT_EQ(lua_gettop(state_), top);
  }
}

// A zero byte inside a Lua string is part of it, both ways, and in the lines printed for scripts.
TEST_F(ScriptBindingsTest, TextsWithAZeroByteCrossBetweenLuaAndTheEngineWhole) {
  using namespace std::string_literals;
  bus_.AddListener("T\0x"s, &OnTrace);
  EXPECT_EQ(Run("SendImmediate('T\\0x', 'one\\0two')\n"
                "Send('M', 'a\\0b')\n"
                "SetData('GlobalVariables.SelectedWorld', 'w\\0orld')\n"
                "SendImmediate('Trace', tostring(#FindData('GlobalVariables.SelectedWorld')))\n"
                "SendImmediate('Trace', tostring((FindData('GlobalVariables.AutoPlay\\0junk'))))\n"
                "function OnText(text) SendImmediate('Trace', 'got ' .. text) end\n"
                "Listen('Text', 'OnText')\n"
                "function On() SendImmediate('Trace', 'cut name') end\n"
                "_G['On\\0Two'] = function() SendImmediate('Trace', 'whole name') end\n"
                "Listen('Two', 'On\\0Two')"),
            "");
  bus_.ProcessMessages(-1);
  bus_.SendImmediate("Text", MakeAbstractPointer("x\0y"s));
  bus_.SendImmediate("Two");
  EXPECT_EQ(Trace(), (Events{"one\0two"s, "6", "nil", "got x\0y"s, "whole name"}));
  EXPECT_EQ(Received(), Events{"M(s:a\0b)"s});
  EXPECT_EQ(*Globals()->GetHandle<std::string>("SelectedWorld"), "w\0orld"s);

  const std::pair<const char*, std::string> printed[] = {
      {"SayHey('a\\0b')", "Hey Guys!a\0b\n"s},
      {"Send('ConsolePrint', 'c\\0d')", "c\0d\n"s},
      {"function OnBad() error('bad\\0news', 0) end Listen('Bad', 'OnBad') SendImmediate('Bad')",
       "Error executing lua function \"OnBad\" : bad\0news\n"s},
  };
  for (const auto& [code, line] : printed) {
    CaptureStdout();
    EXPECT_EQ(Run(code), "") << code;
    bus_.ProcessMessages(-1);
    EXPECT_EQ(GetCapturedStdout(), line) << code;
  }
}

TEST_F(ScriptBindingsTest, AListenerGetsTheDoublesAndStringsOfAMessageAndSkipsEverythingElse) {
  EXPECT_EQ(Run("function OnMixed(...) local parts = {}\n"
                "  for i = 1, select('#', ...) do parts[i] = type((select(i, ...))) .. ':' .. tostring((select(i, "
                "...))) end\n"
                "  SendImmediate('Trace', table.concat(parts, ' ')) end\n"
                "Listen('Mixed', 'OnMixed')"),
            "");
  const int top = lua_gettop(state_);
  CaptureStdout();
  bus_.SendImmediate("Mixed", MakeAbstractPointer(2.0), MakeAbstractPointer(7),
                     MakeAbstractPointer(std::string("Wall")));
  EXPECT_EQ(GetCapturedStdout(), "Attempt to pass wrong type of value to lua via message\n");
  EXPECT_EQ(Trace(), Events{"number:2 string:Wall"});
  EXPECT_EQ(lua_gettop(state_), top);
}

TEST_F(ScriptBindingsTest, ImmediateSendsFromScriptsNestSixtyFourDeep) {
  EXPECT_EQ(Run("depth = 0\n"
                "function OnEcho() depth = depth + 1 SendImmediate('Echo') end\n"
                "Listen('Echo', 'OnEcho')"),
            "");
  for (int round = 0; round < 2; ++round) {
    Frame();  // each round in a frame of its own: its refusal is the frame's first, and printed
    CaptureStdout();
    EXPECT_EQ(Run("depth = 0 SendImmediate('Echo') SendImmediate('Trace', tostring(depth))"), "");
    EXPECT_EQ(GetCapturedStdout(),
              "SendImmediate: Can't send immediate message \"Echo\": 64 immediate sends are already running\n");
    // The depth is given back as the sends return: the second round nests as deep again.
    EXPECT_EQ(Trace(), Events{"64"});
    Trace().clear();
  }
}

TEST_F(ScriptBindingsTest, AnImmediateFanOutFromScriptsEndsAndPrintsTwoLinesAFrame) {
  EXPECT_EQ(Run("calls = 0\n"
                "function OnDeep(n) calls = calls + 1 SendImmediate('Deep', n + 1) SendImmediate('Deep', n + 1) end\n"
                "Listen('Deep', 'OnDeep')"),
            "");
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    CaptureStdout();
    EXPECT_EQ(Run("calls = 0 SendImmediate('Deep', 0) SendImmediate('Trace', tostring(calls))"), "");
    Frame();
    // 10000 sends are made under the outermost one, itself included: each of the 10000 calls of
    // OnDeep tries two and 9999 of them went out, so 10001 are refused, the first at the depth
    // cap, where the fan-out first goes. The send of the trace is outermost again and goes out.
    EXPECT_EQ(GetCapturedStdout(),
              "SendImmediate: Can't send immediate message \"Deep\": 64 immediate sends are already running\n"
              "SendImmediate: 10000 more immediate sends refused this frame\n")
        << "frame " << frame;
    EXPECT_EQ(Trace(), Events{"10000"}) << "frame " << frame;
    Trace().clear();
  }
}

TEST_F(ScriptBindingsTest, ImmediateSendsFromScriptsEndAtAFramesBoundAndGoOnTheNextFrame) {
  EXPECT_EQ(Run("function OnPing() pings = pings + 1 end\n"
                "Listen('Ping', 'OnPing')"),
            "");
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    CaptureStdout();
    // Each send is outermost, far inside the fan-out bound: only the frame's bound stops them.
    EXPECT_EQ(Run("pings = 0 for i = 1, 100010 do SendImmediate('Ping') end Send('Trace', tostring(pings))"), "");
    Frame();
    EXPECT_EQ(GetCapturedStdout(),
              "SendImmediate: Can't send immediate message \"Ping\": 100000 immediate sends from scripts already made "
              "this frame\n"
              "SendImmediate: 9 more immediate sends refused this frame\n")
        << "frame " << frame;
    EXPECT_EQ(Trace(), Events{"100000"}) << "frame " << frame;
    Trace().clear();
  }
}

TEST_F(ScriptBindingsTest, ConsolePrintPrintsTheTextAScriptSends) {
  EXPECT_EQ(Run("Send('ConsolePrint', 'hello from Lua') Send('ConsolePrint', 5) Send('ConsolePrint')"), "");
  CaptureStdout();
  bus_.ProcessMessages(-1);
  EXPECT_EQ(GetCapturedStdout(),
            "hello from Lua\n"
            "Scripting: \"ConsolePrint\" ignored: expects (string), got (number)\n"
            "Scripting: \"ConsolePrint\" ignored: expects (string), got ()\n");
}

}  // namespace
