// Scripts that pull the ground from under the engine, one table row an engine run: objects that
// destroy themselves in Start, Update, End or while their creation is announced, menus changed from
// their own announcements, listeners that listen again while they are called, objects of every
// component kind made and destroyed in one frame, listeners that post or send their own message
// twice, floods of posts and immediate sends from scripts. The six real systems run each row;
// every row must leave the engine running (or ended by the exit it posts, the next frame), the
// objects named gone from every system, and every pool block back.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AI/Menu/MenuSystem.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/MemoryManager.h"
#include "Core/PerformanceCounter.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Input/DeviceSources.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/Physics.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Support/WorkingFolder.h"

namespace {

using Lines = std::vector<std::string>;

// The test level's objects as its file brings them: the camera, the floor, and "Level<kind>" for
// each component kind of the fixture (archetype "<kind>" is the same object with Doomed.lua).
const Lines kKinds = {"Boxed", "Statue",   "Figure", "Pad",   "Glow",    "Sunlet",
                      "Smoke", "Misspelt", "Label",  "Badge", "Picture", "Poster"};

Lines Prefixed(const std::string& prefix) {
  Lines names;
  for (const std::string& kind : kKinds) names.push_back(prefix + kind);
  return names;
}

Lines LevelObjectsFromFile() {
  Lines names = {"MainCamera", "Floor"};
  for (const std::string& name : Prefixed("Level")) names.push_back(name);
  return names;
}

Lines Joined(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A script's trace of its object: "<event> <object name>".
constexpr const char* kTracer = R"(
local me = FindData('*CurrentObject.*Name')
function Start() print('Start ' .. me) end
function Update() end
function End() print('End ' .. me) end
)";

// Goes away as soon as it starts.
constexpr const char* kGoneAtStart = R"(
local me = FindData('*CurrentObject.*Name')
function Start()
  print('Start ' .. me)
  SendImmediate('SCR:DestroyObject', me)
end
function Update() print('Update of a destroyed object ' .. me) end
function End() print('End ' .. me) end
)";

// Goes away in its first Update.
constexpr const char* kGoneAtUpdate = R"(
local me = FindData('*CurrentObject.*Name')
function Start() end
function Update()
  print('Update ' .. me)
  SendImmediate('SCR:DestroyObject', me)
end
function End() print('End ' .. me) end
)";

// Destroys its object again from its own End.
constexpr const char* kGoneAgainAtEnd = R"(
local me = FindData('*CurrentObject.*Name')
function Start() end
function Update() end
function End()
  print('End ' .. me)
  SendImmediate('SCR:DestroyObject', me)
end
)";

// Helpers of every row's level script: one object of every kind made, or destroyed, through the
// scripts' requests, at once or posted.
constexpr const char* kMakeEveryKind = R"(
function MakeAll(prefix, send)
  for _, kind in ipairs(kinds) do send('SCR:CreateObject', kind, prefix .. kind) end
end
function DestroyAll(prefix, send)
  for _, kind in ipairs(kinds) do send('SCR:DestroyObject', prefix .. kind) end
end
)";

// The shared part of every row's level script: the row's Step(frame) runs in each Update, and the
// last frame says the engine still runs. With exitAt, that Update posts "ExitGameMSG" after Step,
// and the script says how many frames later the exit was delivered (the queue is delivered before
// the scripts' Update: the next frame's delivery finds `frame` still at exitAt) and whether an
// Update ran after the frame that delivered it.
std::string DriverScript(const std::string& rowBody, int lastFrame, int exitAt) {
  std::ostringstream lua;
  lua << "-- Written by the hostile-script test.\n"
         "local frame = 0\n"
         "kinds = {";
  for (const std::string& kind : kKinds) lua << "'" << kind << "', ";
  lua << "}\n"
      << kMakeEveryKind
      << "function Exists(name) return FindData('*CurrentLevel.GameObjects.' .. name .. '.Transform.PositionX') ~= nil "
         "end\n"
      << rowBody << "\nlocal exitAt = " << exitAt
      << "\n"
         "function OnExit() print('Exit delivered ' .. (frame + 1 - exitAt) .. ' frame(s) after it was posted') end\n"
         "function Start() if exitAt > 0 then Listen('ExitGameMSG', 'OnExit') end end\n"
         "function Update()\n"
         "  frame = frame + 1\n"
         "  if Step then Step(frame) end\n"
         "  if frame == exitAt then Send('ExitGameMSG') end\n"
         "  if exitAt > 0 and frame > exitAt + 1 then print('Ran on after the exit') end\n"
         "  if frame == "
      << lastFrame
      << " then print('Hostile still running') end\n"
         "end\n"
         "function End() end\n";
  return lua.str();
}

struct HostileRow {
  const char* name;
  std::string driver;                       // defines Step(frame), and listeners, for the level's script
  const char* levelObjectScript = kTracer;  // LevelDoomed.lua, on every object of the level file
  const char* madeObjectScript = kTracer;   // Doomed.lua, on every object made from an archetype
  Lines objectsAtEnd = LevelObjectsFromFile();
  Lines linesOnce = {};             // each printed exactly once
  Lines linesNever = {};            // texts printed nowhere
  int exitAt = 0;                   // the frame whose Update posts "ExitGameMSG", which must end the engine at once
  Lines linesEachFrameAtMost = {};  // texts printed, in at most one line a frame
  bool exitsItself = false;         // a listener of the row posts "ExitGameMSG", which must end the engine
  bool holdsKey = false;            // the keyboard reports Q held in every frame
};

void PrintTo(const HostileRow& row, std::ostream* out) { *out << row.name; }

Lines EndOnce(const Lines& names) {
  Lines lines;
  for (const std::string& name : names) lines.push_back("End " + name);
  return lines;
}

// Objects that go in their own Start, Update or End, or while their creation is announced.
void AddSelfDestroyingRows(std::vector<HostileRow>& r) {
  r.push_back({"MadeObjectsDestroyThemselvesInStart",
               "function Step(n)\n"
               "  if n == 2 then MakeAll('Now', SendImmediate) end\n"
               "  if n == 3 then MakeAll('Queued', Send) end\n"
               "end\n",
               kTracer,
               kGoneAtStart,
               LevelObjectsFromFile(),
               Joined(EndOnce(Prefixed("Now")), EndOnce(Prefixed("Queued"))),
               {"Update of a destroyed object"}});
  // clang-format off
  r.push_back({"LevelObjectsDestroyThemselvesInStart", "", kGoneAtStart, kTracer, {"MainCamera", "Floor"},
               EndOnce(Prefixed("Level")), {"Update of a destroyed object"}});
  // clang-format on
  r.push_back({"ObjectsDestroyThemselvesInUpdate",
               "function Step(n) if n == 2 then MakeAll('Made', SendImmediate) end end\n",
               kGoneAtUpdate,
               kGoneAtUpdate,
               {"MainCamera", "Floor"},
               Joined(EndOnce(Prefixed("Level")), EndOnce(Prefixed("Made")))});
  r.push_back({"ObjectsDestroyThemselvesAgainInEnd",
               "function Step(n)\n"
               "  if n == 2 then MakeAll('Made', SendImmediate) end\n"
               "  if n == 3 then DestroyAll('Level', SendImmediate) DestroyAll('Made', Send) end\n"
               "end\n",
               kGoneAgainAtEnd,
               kGoneAgainAtEnd,
               {"MainCamera", "Floor"},
               Joined(EndOnce(Prefixed("Level")), EndOnce(Prefixed("Made")))});
  r.push_back({"CreationListenersDestroyTheNewObject",
               "function Step(n)\n"
               "  if n == 1 then Listen('msgObjectCreated', 'OnCreated') end\n"
               "  if n == 2 then MakeAll('Now', SendImmediate) end\n"
               "  if n == 3 then MakeAll('Queued', Send) end\n"
               "end\n"
               "function OnCreated(name) SendImmediate('SCR:DestroyObject', name) end\n",
               kTracer, kTracer, LevelObjectsFromFile(),
               Joined(EndOnce(Prefixed("Now")), EndOnce(Prefixed("Queued")))});
  r.push_back({"CreationListenersDestroyOtherObjectsAndMakeMore",
               "function Step(n)\n"
               "  if n == 1 then Listen('msgObjectCreated', 'OnCreated') end\n"
               "  if n == 2 then MakeAll('Made', SendImmediate) end\n"
               "end\n"
               "function OnCreated(name)\n"
               "  local kind = string.match(name, '^Made(.*)')\n"
               "  if kind then\n"
               "    SendImmediate('SCR:DestroyObject', 'Level' .. kind)\n"
               "    SendImmediate('SCR:CreateObject', kind, 'Extra' .. kind)\n"
               "  end\n"
               "end\n",
               kTracer, kTracer, Joined(Joined({"MainCamera", "Floor"}, Prefixed("Extra")), Prefixed("Made")),
               EndOnce(Prefixed("Level"))});
}

// Objects of every kind made and destroyed in one frame, and destroyed under another level's name.
void AddSameFrameRows(std::vector<HostileRow>& r) {
  r.push_back({"EveryKindMadeAndDestroyedInOneFrame",
               "function Step(n)\n"
               "  if n == 2 then\n"
               "    MakeAll('Made', SendImmediate) DestroyAll('Made', SendImmediate)\n"
               "    MakeAll('Made', Send) DestroyAll('Made', Send)\n"
               "    DestroyAll('Level', Send) MakeAll('Level', Send)\n"
               "  end\n"
               "  if n == 4 then MakeAll('Made', SendImmediate) end\n"
               "end\n",
               kTracer, kTracer, Joined(Joined({"MainCamera", "Floor"}, Prefixed("Level")), Prefixed("Made"))});
  r.push_back({"DestructionListenersMakeTheObjectAgain",
               "local remade = {}\n"
               "function OnDestroyed(name)\n"
               "  local kind = string.match(name, '^Made(.*)')\n"
               "  if kind and not remade[kind] then\n"
               "    remade[kind] = true\n"
               "    SendImmediate('SCR:CreateObject', kind, name)\n"
               "  end\n"
               "end\n"
               "function Step(n)\n"
               "  if n == 1 then Listen('msgObjectDestroyed', 'OnDestroyed') end\n"
               "  if n == 2 then MakeAll('Made', SendImmediate) end\n"
               "  if n == 3 then DestroyAll('Made', SendImmediate) end\n"
               "end\n",
               // Asked for while the old object is still there, the new one is refused; the old one goes.
               kTracer, kTracer, LevelObjectsFromFile(), EndOnce(Prefixed("Made"))});
  r.push_back(
      {"ObjectsAnnouncedDestroyedUnderAnotherLevelsName",
       "function Step(n)\n"
       "  if n == 2 then\n"
       "    for _, kind in ipairs(kinds) do SendImmediate('msgObjectDestroyed', 'Level' .. kind, 'Elsewhere') end\n"
       "  end\n"
       "  if n == 4 then DestroyAll('Level', SendImmediate) end\n"
       "end\n",
       kTracer,
       kTracer,
       {"MainCamera", "Floor"}});
}

// Menus opened, left and closed by scripts answering the menus' own announcements.
void AddMenuRows(std::vector<HostileRow>& r) {
  const std::string steps =
      "function Step(n)\n"
      "  if n == 1 then Listen('msgObjectCreated', 'OnCreated') Listen('msgObjectDestroyed', 'OnDestroyed') end\n"
      "  if n == 2 then Send('GotoMenuMsg', 'MainMenu') end\n"
      "  if n == 4 then Send('GotoMenuMsg', 'Options') end\n"
      "  if n == 6 then Send('PrevMenuMsg') end\n"
      "  if n == 8 then Send('GotoMenuMsg', 'Exit Menu') end\n"
      "  if n == 10 then Send('CloseMenus') end\n"
      "end\n";
  r.push_back({"MenusOpenedWhileAnotherMenusObjectsAreMade",
               steps + "local opened = 0\n"
                       "function OnCreated(name)\n"
                       "  if opened < 6 then opened = opened + 1 SendImmediate('GotoMenuMsg', 'Options') end\n"
                       "end\n"
                       "function OnDestroyed(name) end\n"});
  r.push_back(
      {"MenusChangedWhileAMenusObjectsAreRemoved",
       steps + "local changes = {'GotoMenuMsg', 'PrevMenuMsg', 'CloseMenus', 'GotoMenuMsg'}\n"
               "local seen = 0\n"
               "function OnCreated(name) end\n"
               "function OnDestroyed(name)\n"
               "  seen = seen + 1\n"
               "  if seen > 12 then return end\n"
               "  local change = changes[seen % #changes + 1]\n"
               "  if change == 'GotoMenuMsg' then SendImmediate(change, 'MainMenu') else SendImmediate(change) end\n"
               "end\n"});
  r.push_back({"MenusThatAnswerEveryChangeWithAnother",
               steps + "function OnCreated(name) SendImmediate('GotoMenuMsg', 'Exit Menu') end\n"
                       "function OnDestroyed(name) SendImmediate('PrevMenuMsg') end\n"});
}

// Listeners that stop and start listening, and listen to more, while they are called.
void AddListenerRows(std::vector<HostileRow>& r) {
  r.push_back({"ListenersThatListenAgainWhileCalled",
               "local calls = 0\n"
               "function OnPing(tag)\n"
               "  calls = calls + 1\n"
               "  UnListen('Ping', 'OnPing') Listen('Ping', 'OnPing')\n"
               "  Listen('Ping', 'OnPingToo') Listen('Pong', 'OnPing')\n"
               "end\n"
               "function OnPingToo() UnListen('Ping', 'OnPingToo') UnListen('Pong', 'OnPing') end\n"
               "function Step(n)\n"
               "  if n == 1 then Listen('Ping', 'OnPing') end\n"
               "  if n == 2 then SendImmediate('Ping', 'a') SendImmediate('Ping', 'b') Send('Ping', 'c') end\n"
               "  if n == 4 then print('Ping calls ' .. calls) end\n"
               "end\n",
               kTracer,
               kTracer,
               LevelObjectsFromFile(),
               {"Ping calls 3"}});
}

// Engine-owned values and messages a script must not be able to break the engine with.
void AddEngineValueRows(std::vector<HostileRow>& r) {
  r.push_back({"StrictGlobalsAndAMissingListenerFunction",
               "function Step(n)\n"
               "  if n == 1 then\n"
               "    Listen('Poke', 'NoSuchFunction')\n"
               "    setmetatable(_G, {__index = function(_, key) error('undefined global ' .. key, 2) end})\n"
               "  end\n"
               "  if n == 2 then SendImmediate('Poke', 1) Send('Poke', 2) end\n"
               "end\n"});
  r.push_back({"WritesOfTheCurrentLevelAndColoursOfMissingSprites",
               "function Step(n)\n"
               "  if n == 2 then\n"
               "    SetData('CurrentLevel', 'NoSuchLevel')\n"
               "    Send('SetWorldObjectColor', 'Floor', 1, 0, 0) Send('SetHUDObjectColor', 'Floor', 1, 0, 0)\n"
               "    SendImmediate('SetWorldObjectColor', 'LevelBadge', 1, 0) "
               "SendImmediate('SetHUDObjectColor', 'LevelLabel', 1, 0)\n"
               "    Send('SetObjectAlpha', 'Floor', 0.5) Send('SetSpriteWorldObjectAlpha', 'Floor', 0.5)\n"
               "  end\n"
               "end\n"});
}

// Listeners that post or send their message again more than once: the queue and the immediate
// sends stay bounded, and an exit posted after the flood began is delivered the next frame.
void AddFloodRows(std::vector<HostileRow>& r) {
  HostileRow posted{"ListenersThatPostTheirMessageTwice",
                    "function OnEcho(n) Send('Echo', n) Send('Echo', n) end\n"
                    "function Step(n)\n"
                    "  if n == 1 then Listen('Echo', 'OnEcho') end\n"
                    "  if n == 2 then Send('Echo', 0) end\n"
                    "end\n"};
  posted.exitAt = 5;
  posted.linesOnce = {"Exit delivered 1 frame(s) after it was posted"};
  posted.linesNever = {"Ran on after the exit"};
  posted.linesEachFrameAtMost = {"messages posted by scripts refused since the last pass (\"Echo\" ",
                                 "messages delivered in one pass; \"Echo\""};
  r.push_back(posted);
  HostileRow immediate{"ListenersThatSendTheirMessageAtOnceTwice",
                       "function OnDeep(n) SendImmediate('Deep', n + 1) SendImmediate('Deep', n + 1) end\n"
                       "function Step(n)\n"
                       "  if n == 1 then Listen('Deep', 'OnDeep') end\n"
                       "  if n >= 2 then SendImmediate('Deep', 0) end\n"
                       "end\n"};
  immediate.exitAt = 5;
  immediate.linesOnce = {"Exit delivered 1 frame(s) after it was posted"};
  immediate.linesNever = {"Ran on after the exit"};
  immediate.linesEachFrameAtMost = {"Can't send immediate message \"Deep\"", "more immediate sends refused this frame"};
  r.push_back(immediate);
}

// Floods of what scripts post and send at once beyond one listener's message: the frame ends, an
// exit posted after the flood began arrives within two frames, the engine's own posts keep their
// room (the keys reach scripts), and an exit a listener posts late in a flooded pass is kept.
void AddFrameFloodRows(std::vector<HostileRow>& r) {
  HostileRow fanOut{"PostedChainWhoseDeliveriesFanOutAtOnce",
                    "function OnLink(n) Send('Link', n + 1) SendImmediate('Deep', 0) end\n"
                    "function OnDeep(n) SendImmediate('Deep', n + 1) SendImmediate('Deep', n + 1) end\n"
                    "function Step(n)\n"
                    "  if n == 1 then Listen('Link', 'OnLink') Listen('Deep', 'OnDeep') end\n"
                    "  if n == 2 then Send('Link', 0) end\n"
                    "end\n"};
  fanOut.exitAt = 5;
  fanOut.linesOnce = {"Exit delivered 1 frame(s) after it was posted"};
  fanOut.linesNever = {"Ran on after the exit"};
  // The frame's first refusal is at the depth cap, where the fan-out goes first; the line with the
  // count stands for every send the frame's bound refused after it.
  fanOut.linesEachFrameAtMost = {"Can't send immediate message \"Deep\"", "more immediate sends refused this frame"};
  r.push_back(fanOut);
  HostileRow update{"UpdatesThatPostMoreThanAPassDelivers",
                    "function Step(n) if n >= 2 then for i = 1, 150000 do Send('Flood', i) end end end\n"};
  update.exitAt = 5;
  update.linesOnce = {"Exit delivered 1 frame(s) after it was posted"};
  update.linesNever = {"Ran on after the exit"};
  update.linesEachFrameAtMost = {"messages posted by scripts refused since the last pass (\"Flood\" "};
  r.push_back(update);
  // Q is held throughout: once the flood runs, every Update must find it heard since the last one.
  HostileRow keys{"KeysReachScriptsDuringAnUpdateFlood",
                  "local heard = 0\n"
                  "function OnKey(key) if key == 'Q' then heard = heard + 1 end end\n"
                  "function Step(n)\n"
                  "  if n == 1 then Listen('SCR:KeyboardPressed', 'OnKey') end\n"
                  "  if n >= 4 and heard == 0 then print('Q missed in frame ' .. n) end\n"
                  "  if n == 12 then print('Q heard through the flood') end\n"
                  "  heard = 0\n"
                  "  if n >= 2 then for i = 1, 100000 do Send('Flood', i) end end\n"
                  "end\n"};
  keys.linesOnce = {"Q heard through the flood"};
  keys.linesNever = {"Q missed in frame"};
  keys.holdsKey = true;
  r.push_back(keys);
  HostileRow late{"ListenersPostTheExitLateInAFloodedPass",
                  "local echoes = 0\n"
                  "function OnEcho(n)\n"
                  "  echoes = echoes + 1\n"
                  "  if echoes == 99990 then Send('ExitGameMSG') end\n"
                  "  Send('Echo', n) Send('Echo', n)\n"
                  "end\n"
                  "function OnLateExit() print('Late exit delivered') end\n"
                  "function Step(n)\n"
                  "  echoes = 0\n"
                  "  if n == 1 then Listen('Echo', 'OnEcho') Listen('ExitGameMSG', 'OnLateExit') end\n"
                  "  if n == 2 then Send('Echo', 0) end\n"
                  "end\n"};
  late.linesOnce = {"Late exit delivered"};
  late.exitsItself = true;
  r.push_back(late);
}

const std::vector<HostileRow>& Rows() {
  static const std::vector<HostileRow> rows = [] {
    std::vector<HostileRow> r;
    AddSelfDestroyingRows(r);
    AddSameFrameRows(r);
    AddMenuRows(r);
    AddListenerRows(r);
    AddEngineValueRows(r);
    AddFloodRows(r);
    AddFrameFloodRows(r);
    return r;
  }();
  return rows;
}

gpu::Device* MakeRecordingDevice(HWND) { return new gpu::RecordingDevice(); }

// The clock the engine reads moves 1/60 s a frame and at nothing else.
std::int64_t gMicroseconds = 0;
std::int64_t FakeCount() { return gMicroseconds; }
std::int64_t FakeFrequency() { return 1000000; }

constexpr int kFrameLimit = 1000;  // should the level never come

// What the frame hook sees of the run.
struct HostileRun {
  int frames = 0;
  int levelFrames = -1;  // frames since the test's level became the current level
  int lastFrame = 0;
  Lines objectsAtEnd;
  Lines listedAtEnd;  // every entry of the level's component lists
  Lines bodiesAtEnd;
  bool menuOpenAtEnd = false;
  unsigned blocksLeft = 0;
  bool poolsChecked = false;
  bool endedByTheEngine = false;  // the engine quit before the hook asked it to
};
HostileRun* gHostile = nullptr;

std::string CurrentLevelName() {
  Database& root = Root();
  const unsigned key = KeyId(KEY_CurrentLevel);
  return root.GetType(key) == META_STRING ? *root.GetHandle<std::string>(key) : "";
}

Lines EntryNames(Database* node) {
  Lines names;
  if (node == nullptr) return names;
  Database::EntryList entries;
  node->GetEntries(entries);
  for (const auto& entry : entries) names.push_back(entry.first);
  return names;
}

Database* Child(Database* node, const std::string& name) {
  if (node == nullptr || node->GetType(name) != META_DATABASE) return nullptr;
  return node->GetHandle<Database>(name).pData_;
}

// Reads what every system holds of the level, at the run's last frame.
void RecordEndState(HostileRun& run) {
  Database* level = Child(Child(&Root(), "Levels"), CurrentLevelName());
  run.objectsAtEnd = EntryNames(Child(level, "GameObjects"));
  Database* lists = Child(level, "ComponentLists");
  for (const std::string& list : EntryNames(lists)) {
    for (const std::string& entry : EntryNames(Child(lists, list))) run.listedAtEnd.push_back(list + ":" + entry);
  }
  if (PHYSICS != nullptr) {
    for (const GetPhysical::Body* body : PHYSICS->GetBodies()) run.bodiesAtEnd.push_back(body->GetName());
  }
  run.menuOpenAtEnd = MenuSystem::Get().IsOpen();
}

bool HostilePeek(MSG* msg) {
  HostileRun& run = *gHostile;
  if (PeekMessage(msg)) {
    if (msg->message == WM_QUIT) {
      run.endedByTheEngine = true;
      RecordEndState(run);
    }
    return true;
  }
  ++run.frames;
  if (run.levelFrames >= 0 || CurrentLevelName() == "Hostile") ++run.levelFrames;
  if (run.levelFrames >= run.lastFrame || run.frames >= kFrameLimit) {
    RecordEndState(run);
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  gMicroseconds += 16667;
  return false;
}

// The keyboard the engine reads: Q held while the row asks for it, every other key up.
bool gHoldQ = false;
bool FakeKeyboard(std::uint8_t* state) {
  std::fill(state, state + 256, std::uint8_t{0});
  if (gHoldQ) state[static_cast<unsigned char>('Q')] = 0x80;
  return true;
}

void CountBlocksLeft() {
  gHostile->poolsChecked = true;
  gHostile->blocksLeft = CountBlocksInUse();
}

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class HostileScriptsTest : public ::testing::TestWithParam<HostileRow> {
 protected:
  HostileScriptsTest() : folder_(HP_GAME_FOLDER) {
    std::filesystem::copy(std::string(std::getenv("HP_FIXTURES")) + "/Hostile", folder_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    previousCounter_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    gHostile = &run_;
    hooks_.peekMessage = &HostilePeek;
    hooks_.sleep = [](std::uint32_t) {};
    hooks_.beforePoolsReleased = &CountBlocksLeft;
    // What is drawn is not what the rows check; the recording back end spares llvmpipe's time.
    previousFactory_ = D3D10::DirectX10Interface::SetDeviceFactory(&MakeRecordingDevice);
    DeviceSources keyboard;
    keyboard.getKeyboardState = &FakeKeyboard;
    previousSources_ = SetDeviceSources(keyboard);
  }
  ~HostileScriptsTest() override {
    SetDeviceSources(previousSources_);
    gHoldQ = false;
    D3D10::DirectX10Interface::SetDeviceFactory(previousFactory_);
    gHostile = nullptr;
    SetPerformanceCounterSource(previousCounter_);
  }

  // Runs the engine with the row's scripts; returns what it printed.
  std::string Run(const HostileRow& row, int lastFrame) {
    WorkingFolder::Write("Scripts/Hostile.lua", DriverScript(row.driver, lastFrame, row.exitAt));
    WorkingFolder::Write("Scripts/LevelDoomed.lua", row.levelObjectScript);
    WorkingFolder::Write("Scripts/Doomed.lua", row.madeObjectScript);
    run_.lastFrame = lastFrame + 1;
    gHoldQ = row.holdsKey;
    testing::internal::CaptureStdout();
    const int result = RunEngine(hooks_);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << printed;
    return printed;
  }

  WorkingFolder folder_;
  HostileRun run_;
  EngineHooks hooks_;
  PerformanceCounterSource previousCounter_{};
  D3D10::DeviceFactory previousFactory_ = nullptr;
  DeviceSources previousSources_{};
};

// A name of `names` that `text` mentions as a whole word (a list entry may be a dotted path).
std::string Mentioned(const std::string& text, const std::set<std::string>& names) {
  for (const std::string& name : names) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      const bool startsWord = at == 0 || text[at - 1] == '.' || text[at - 1] == ':';
      const bool endsWord = end == text.size() || text[end] == '.';
      if (startsWord && endsWord) return name;
    }
  }
  return "";
}

TEST_P(HostileScriptsTest, EngineRunsOnAndTheObjectsGoneAreGoneEverywhere) {
  const HostileRow& row = GetParam();
  constexpr int kLastFrame = 12;
  const std::string printed = Run(row, kLastFrame);
  const Lines lines = SplitLines(printed);
  const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };

  if (row.exitAt > 0 || row.exitsItself) {
    EXPECT_TRUE(run_.endedByTheEngine) << "the exit never ended the engine:\n" << printed;
  } else {
    ASSERT_EQ(count("Hostile still running"), 1) << "the engine or the level's script stopped:\n" << printed;
  }
  for (const std::string& line : row.linesOnce) EXPECT_EQ(count(line), 1) << line << " in:\n" << printed;
  for (const std::string& text : row.linesNever)
    EXPECT_EQ(printed.find(text), std::string::npos) << text << " in:\n" << printed;
  for (const std::string& text : row.linesEachFrameAtMost) {
    const auto printedIn = std::count_if(lines.begin(), lines.end(),
                                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
    EXPECT_GE(printedIn, 1) << text << " never printed:\n" << printed;
    EXPECT_LE(printedIn, run_.frames) << text << " printed in more lines than the " << run_.frames << " frames run";
  }

  // Whatever scripts do, the level holds the objects the row leaves, and no system holds any other.
  Lines objects = run_.objectsAtEnd;
  Lines expected = row.objectsAtEnd;
  std::sort(objects.begin(), objects.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(objects, expected);
  std::set<std::string> gone;
  for (const std::string& kind : kKinds) {
    for (const char* prefix : {"Level", "Made", "Now", "Queued", "Extra"}) gone.insert(prefix + kind);
  }
  for (const std::string& object : run_.objectsAtEnd) gone.erase(object);
  for (const std::string& entry : run_.listedAtEnd)
    EXPECT_EQ(Mentioned(entry, gone), "") << "a component list keeps an object that is gone: " << entry;
  for (const std::string& body : run_.bodiesAtEnd)
    EXPECT_EQ(gone.count(body), 0u) << "physics keeps the body of an object that is gone: " << body;
  EXPECT_FALSE(run_.menuOpenAtEnd);

  ASSERT_TRUE(run_.poolsChecked);
  EXPECT_EQ(run_.blocksLeft, 0u) << "blocks never given back";
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileScriptsTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<HostileRow>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
