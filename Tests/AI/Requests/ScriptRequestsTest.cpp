// The scripts' "SCR:" requests, sent from a script in a level and followed through the real bus to
// their forwards and database changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AI/ScriptingFixture.h"
#include "Core/Vector4.h"
#include "Platform/Math/Types.h"

using namespace DirectX;

namespace {

using Events = std::vector<std::string>;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// clang-format off
// Every message a request can lead to, recorded into Trace() as "name(arg,...)": a handle as the
// name of the level object it refers to (null or a node outside the level read otherwise), a
// double as %g, an int as i:<value>, a string as it is.
const char* const kForwards[] = {"msgSetBodyVelocity", "msgSetBodyVelocityXZ", "msgAddImpulse", "msgSetBodyRotation",
                                 "AddForceToBody",     "AddRelativeForceToBody", "SetBodySpeed",  "msgObjectCreated",
                                 "msgObjectDestroyed", "msgSetControllerVibration"};
// clang-format on

std::string Describe(AbstractPointerBase* box) {
  // The 64-byte buffer only ever holds one %g number, which prints at most six significant digits,
  // so 1.5707963 traces as 1.5708 and 1.0 as 1; the expected traces below depend on that.
  char text[64];
  switch (box->GetType()) {
    case ARG_DOUBLE: std::snprintf(text, sizeof text, "%g", *static_cast<double*>(box->GetValue())); return text;
    // The i: prefix tells an int apart from a double, so a vibration index sent as 2.9 shows up as
    // i:2.
    case ARG_INT: return "i:" + std::to_string(*static_cast<int*>(box->GetValue()));
    case ARG_STRING: return *static_cast<std::string*>(box->GetValue());
    // Any other tag is read as a database handle, which is how each forward carries its object.
    default: {
      Database* node = static_cast<DataHandle<Database>*>(box->GetValue())->pData_;
      if (node == nullptr) return "null";
      // A node counts as a level object only if looking up its own name under the current level's
      // GameObjects gives back this very node, so a node with that name elsewhere in the tree
      // prints as stray.
      const bool inLevel = node == ResolveDataPath("*CurrentLevel.GameObjects." + node->GetName(), nullptr).pData_;
      return inLevel ? node->GetName() : "stray";
    }
  }
}

// data[0] holds the message's name.
void Record(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase** data, unsigned) {
  // data[0] is the name bound to this listener in SetUp, so one function can record every message
  // in kForwards.
  std::string line = *static_cast<std::string*>(data[0]->GetValue()) + "(";
  // Arguments are joined with commas and no spaces, for example msgSetBodyVelocity(Player1,1,0,2).
  for (unsigned i = 0; i < argCount; ++i) line += (i > 0 ? "," : "") + Describe(args[i]);
  Trace().push_back(line + ")");
}

// Marks where a request's own delivery ends: the scripting system's listener has returned.
void OnRequestDelivered(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  // Every request carries this marker, so even a refused request leaves exactly one entry, and
  // forwards before it were sent immediately while those after it were posted.
  Trace().push_back("<delivered>");
}

// clang-format off
const char* const kRequests[] = {
    "SCR:SetVelocityOnBody", "SCR:SetVelocityXZOnBody",        "SCR:SetRelativeVelocityOnBody",
    "SCR:RotateObjectAboutY", "SCR:RotateObjectWithLightAboutY", "SCR:AddForceToObject",
    "SCR:AddRelativeForceToObject", "SCR:SetBodySpeed",        "SCR:SetObjectColor",
    "SCR:CreateObject",      "SCR:DestroyObject",              "SCR:SetControllerVibration"};
// clang-format on

// Player0's script runs whatever Lua the test sends it in "Run"; the crate's script traces its life.
const char* const kRequester =
    "function OnRun(code) assert(load(code))() end\n"
    "Listen('Run', 'OnRun')\n"
    "function Start() end\nfunction Update() end\nfunction End() end\n";

// Arena's objects each cover a case: Player0 runs the requester, Player1 has a full light and a
// Vector4 colour, Plain has neither, Lamp's light lacks Y and Z, and Painted keeps its colour as
// XMFLOAT4.
class ScriptRequestsTest : public ScriptingTest {
 protected:
  void PrepareFolder() override {
    WriteScript("Requester.lua", kRequester);
    WriteScript("Crate.lua", TraceScript("crate"));
    // On Update, Bomb destroys itself and then Victim, tracing before and after, to show that a
    // call whose object is gone still runs to its end.
    WriteScript("Bomb.lua",
                "local me = FindData('*CurrentObject.*Name')\n"
                "function Start() end\n"
                "function Update() SendImmediate('Trace', me .. ' Update')\n"
                "  SendImmediate('SCR:DestroyObject', me) SendImmediate('SCR:DestroyObject', 'Victim')\n"
                "  SendImmediate('Trace', me .. ' done') end\n"
                "function End() SendImmediate('Trace', me .. ' End') end\n");
  }

  void SetUp() override {
    ScriptingTest::SetUp();
    StartScripting();
    // The archetype has its own colour, so a copy's colour can be changed while the archetype's
    // stays at 0.2.
    DataHandle<Database> crate = root_.Add<Database>("GameObjectArchetypes")->Add<Database>("Crate");
    crate->Add<Database>("Script")->Add<std::string>("Crate.lua", "FileName");
    crate->Add<Database>("Material")->Add<Vector4>(Vector4(0.2f, 0.3f, 0.4f, 0.5f), "Diffuse");
    Node("GameObjectArchetypes")
        ->Add<Database>("Bomb")
        ->Add<Database>("Script")
        ->Add<std::string>("Bomb.lua", "FileName");
    // clang-format off
    SwitchLevel("Arena", {{{"Player0", {{"Script", "Requester.lua"}}}, {"Player1", {}}, {"Plain", {}},
                           {"Lamp", {}}, {"Painted", {}}},
                          {}});
    // clang-format on
    DataHandle<Database> player1 =
        Levels()->GetHandle<Database>("Arena")->GetHandle<Database>("GameObjects")->GetHandle<Database>("Player1");
    // The light does not start at +Z, so a turn by 0 that yields (0,0,1) shows the direction is
    // rebuilt from +Z and not turned from where it was.
    DataHandle<Database> light = player1->Add<Database>("Light");
    light->Add<double>(0.3, "DirectionX");
    light->Add<double>(-1.0, "DirectionY");
    light->Add<double>(0.2, "DirectionZ");
    // 0.75 is the fourth value, which colour requests must keep because they write only red, green
    // and blue.
    player1->Add<Database>("Material")->Add<Vector4>(Vector4(0.1f, 0.2f, 0.3f, 0.75f), "Diffuse");
    // Lamp's light has only DirectionX, so a light rotation on it is refused and that value stays
    // 1.0.
    Node("Levels.Arena.GameObjects.Lamp")->Add<Database>("Light")->Add<double>(1.0, "DirectionX");
    // Painted stores its colour as XMFLOAT4, so colour requests are checked against both of the
    // stored types.
    Node("Levels.Arena.GameObjects.Painted")
        ->Add<Database>("Material")
        ->Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(0.5f, 0.5f, 0.5f, 0.25f), "Diffuse");
    // Each forward gets Record with its own name bound as data; Record reads only that first data
    // item.
    for (const char* forward : kForwards)
      bus_.AddListener(forward, &Record, MakeAbstractPointer(std::string(forward)), MakeAbstractPointer(0), "test");
    for (const char* request : kRequests) bus_.AddListener(request, &OnRequestDelivered);
    // Setup itself traces things, such as scripts starting, so clearing here leaves each test only
    // its own entries.
    Trace().clear();
  }

  // Has Player0's script run `code`, then delivers the queue once; returns what was printed.
  std::string Request(const std::string& code) {
    CaptureStdout();
    // SendImmediate has Player0's OnRun run the code at once; the following ProcessMessages(-1)
    // then delivers what the code queued, and posted forwards too.
    bus_.SendImmediate("Run", MakeAbstractPointer(code));
    bus_.ProcessMessages(-1);
    // Stdout is captured over both steps because a refused request reports itself by printing.
    return GetCapturedStdout();
  }

  static Database* Object(const std::string& name) { return Node("Levels.Arena.GameObjects." + name); }

  // Assumes the object has a light with all three components, as Player1 does.
  static std::vector<double> Direction(const std::string& object) {
    Database* light = Node("Levels.Arena.GameObjects." + object + ".Light");
    return {*light->GetHandle<double>("DirectionX"), *light->GetHandle<double>("DirectionY"),
            *light->GetHandle<double>("DirectionZ")};
  }

  // The names are kept in entry order, so a comparison catches both a stray addition and a
  // removal.
  static std::vector<std::string> ObjectNames() {
    Database::EntryList entries;
    Node("Levels.Arena.GameObjects")->GetEntries(entries);
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.first);
    return names;
  }
};

TEST_F(ScriptRequestsTest, EachRequestGoesOutAsItsForwardWithTheObjectsHandleAndTiming) {
  // An immediate forward runs inside the request's listener, before <delivered>; a posted one
  // after it, in the same delivery pass.
  struct Case {
    const char* code;
    Events trace;
    const char* printed;
  };
  // Velocity, XZ velocity and vibration forward before <delivered>; relative velocity, rotation,
  // force and speed forward after it. Rotation adds the Y axis 0,1,0 ahead of its angle.
  const Case cases[] = {
      {"Send('SCR:SetVelocityOnBody', 'Player1', 1, 0, 2)", {"msgSetBodyVelocity(Player1,1,0,2)", "<delivered>"}, ""},
      {"Send('SCR:SetVelocityXZOnBody', 'Player1', 1.5, -2)",
       {"msgSetBodyVelocityXZ(Player1,1.5,-2)", "<delivered>"},
       ""},
      {"Send('SCR:SetRelativeVelocityOnBody', 'Player1', 1.5, 0, -2)",
       {"<delivered>", "msgAddImpulse(Player1,1.5,0,-2)"},
       "AddImpulse: (1.5, 0, -2)\n"},
      {"Send('SCR:RotateObjectAboutY', 'Player1', 0.5)", {"<delivered>", "msgSetBodyRotation(Player1,0,1,0,0.5)"}, ""},
      {"Send('SCR:AddForceToObject', 'Player1', 1, 2, 3)", {"<delivered>", "AddForceToBody(Player1,1,2,3)"}, ""},
      {"Send('SCR:AddRelativeForceToObject', 'Player1', -1, 0.25, 3)",
       {"<delivered>", "AddRelativeForceToBody(Player1,-1,0.25,3)"},
       ""},
      {"Send('SCR:SetBodySpeed', 'Player1', 4)", {"<delivered>", "SetBodySpeed(Player1,4)"}, ""},
      {"Send('SCR:SetControllerVibration', 2.9, 0.5, 0.5)",
       {"msgSetControllerVibration(i:2,0.5,0.5)", "<delivered>"},
       ""},
      // A name that is no object is forwarded with a null handle, for physics to ignore.
      {"Send('SCR:SetVelocityOnBody', 'Nobody', 1, 2, 3)", {"msgSetBodyVelocity(null,1,2,3)", "<delivered>"}, ""},
      {"SendImmediate('SCR:RotateObjectAboutY', 'Nobody', 1)", {"<delivered>", "msgSetBodyRotation(null,0,1,0,1)"}, ""},
  };
  for (const Case& c : cases) {
    Trace().clear();
    EXPECT_EQ(Request(c.code), c.printed) << c.code;
    EXPECT_EQ(Trace(), c.trace) << c.code;
    // A queue count of 0 shows that posted forwards went out in this ProcessMessages pass and were
    // not left for the next one.
    EXPECT_EQ(bus_.GetQueuedCount(), 0u) << c.code;
  }
}

TEST_F(ScriptRequestsTest, AnImmediateRequestSendsItsImmediateForwardBeforeTheScriptGoesOn) {
  // An immediate request runs its listener, and through it the immediate forward, before the
  // script's next statement, so 'returned' is traced last.
  EXPECT_EQ(Request("SendImmediate('SCR:SetVelocityXZOnBody', 'Player1', 3, 4) SendImmediate('Trace', 'returned')"),
            "");
  EXPECT_EQ(Trace(), (Events{"msgSetBodyVelocityXZ(Player1,3,4)", "<delivered>", "returned"}));
}

TEST_F(ScriptRequestsTest, TheLightTurnsWithTheObjectFromPlusZ) {
  EXPECT_EQ(Request("Send('SCR:RotateObjectWithLightAboutY', 'Player1', 0)"), "");
  // With angle 0 the old direction (0.3,-1,0.2) becomes (0,0,1).
  EXPECT_EQ(Direction("Player1"), (std::vector<double>{0.0, 0.0, 1.0}));
  EXPECT_EQ(Trace(), (Events{"<delivered>", "msgSetBodyRotation(Player1,0,1,0,0)"}));

  Trace().clear();
  // math.pi/2 turns +Z to about (1,0,0), with Y exactly 0; the forwarded angle traces as 1.5708
  // through %g.
  EXPECT_EQ(Request("Send('SCR:RotateObjectWithLightAboutY', 'Player1', math.pi / 2)"), "");
  const std::vector<double> turned = Direction("Player1");
  EXPECT_NEAR(turned[0], 1.0, 1e-6);
  EXPECT_EQ(turned[1], 0.0);
  EXPECT_NEAR(turned[2], 0.0, 1e-6);
  EXPECT_EQ(Trace(), (Events{"<delivered>", "msgSetBodyRotation(Player1,0,1,0,1.5708)"}));

  // Without a light the body is turned all the same.
  Trace().clear();
  // Plain has no light, yet the request is neither refused nor printed, and the body still gets
  // its rotation.
  EXPECT_EQ(Request("Send('SCR:RotateObjectWithLightAboutY', 'Plain', 2)"), "");
  EXPECT_EQ(Trace(), (Events{"<delivered>", "msgSetBodyRotation(Plain,0,1,0,2)"}));
}

TEST_F(ScriptRequestsTest, TheColourTakesRedGreenBlueAndKeepsItsFourthValue) {
  EXPECT_EQ(Request("Send('SCR:SetObjectColor', 'Player1', 1, 0, 0)"), "");
  const Vector4& colour = *Node("Levels.Arena.GameObjects.Player1.Material")->GetHandle<Vector4>("Diffuse");
  // Red, green and blue become 1,0,0, and 0.75 is Player1's original fourth value, kept.
  EXPECT_EQ(std::vector<float>({colour.x, colour.y, colour.z, colour.w}), std::vector<float>({1, 0, 0, 0.75f}));
  EXPECT_EQ(Request("Send('SCR:SetObjectColor', 'Painted', 0.25, 0.5, 1)"), "");
  const auto& other = *Node("Levels.Arena.GameObjects.Painted.Material")->GetHandle<DirectX::XMFLOAT4>("Diffuse");
  // The XMFLOAT4 colour keeps its fourth value 0.25 the same way.
  EXPECT_EQ(std::vector<float>({other.x, other.y, other.z, other.w}), std::vector<float>({0.25f, 0.5f, 1, 0.25f}));
  // A colour request changes the database only, so each request traces just its marker.
  EXPECT_EQ(Trace(), (Events{"<delivered>", "<delivered>"})) << "nothing is sent";
}

// A request's object name is a name, not a path: a level file's object whose name holds a "." is
// reached as it is, and neither a leading blank nor a "*" form leads anywhere else.
TEST_F(ScriptRequestsTest, ARequestFindsItsObjectByItsExactName) {
  // The node is added with a name that has a dot, which no dotted path could reach as one segment.
  Node("Levels.Arena.GameObjects")
      ->Add<Database>("Lid.Top")
      ->Add<Database>("Material")
      ->Add<Vector4>(Vector4(0.0f, 0.0f, 0.0f, 1.0f), "Diffuse");
  EXPECT_EQ(Request("Send('SCR:SetObjectColor', 'Lid.Top', 1, 0.5, 0)"), "");
  const Vector4& lid = *Node("Levels.Arena.GameObjects")
                            ->GetHandle<Database>("Lid.Top")
                            ->GetHandle<Database>("Material")
                            ->GetHandle<Vector4>("Diffuse");
  // Red, green and blue are written and the fourth value 1 is kept, so the dotted name was found
  // whole.
  EXPECT_EQ(std::vector<float>({lid.x, lid.y, lid.z, lid.w}), std::vector<float>({1, 0.5f, 0, 1}));

  // The level's own colour is no object's: "*CurrentLevel" names no object.
  Node("Levels.Arena")->Add<Database>("Material")->Add<Vector4>(Vector4(0.5f, 0.5f, 0.5f, 0.5f), "Diffuse");
  // '*CurrentLevel' is not followed to the level, so the level's own Material is left alone and
  // the request prints one refusal.
  EXPECT_EQ(Request("Send('SCR:SetObjectColor', '*CurrentLevel', 1, 1, 1)"),
            "Scripting: \"SCR:SetObjectColor\" ignored: \"*CurrentLevel\" has no Material.Diffuse colour\n");
  EXPECT_EQ(Node("Levels.Arena.Material")->GetHandle<Vector4>("Diffuse")->x, 0.5f);

  Trace().clear();
  // A leading blank is kept as part of the name, so the name matches no object and the forward
  // carries a null handle. A data path, by contrast, skips a blank at the start of a segment.
  EXPECT_EQ(Request("Send('SCR:SetVelocityOnBody', ' Player1', 1, 2, 3)"), "");
  EXPECT_EQ(Trace(), (Events{"msgSetBodyVelocity(null,1,2,3)", "<delivered>"})) << "no object of that name";
}

TEST_F(ScriptRequestsTest, ACreatedObjectIsACopyWhoseScriptStartsAndEndsWithIt) {
  EXPECT_EQ(Request("Send('SCR:CreateObject', 'Crate', 'Box1')"), "");
  // clang-format off
  EXPECT_EQ(Trace(), (Events{"crate@Box1 chunk", "crate@Box1 Start", "msgObjectCreated(Box1,Box1,Arena)",
                             "<delivered>"}));
  // clang-format on
  Database* box = Object("Box1");
  ASSERT_NE(box, nullptr);
  // The copy is placed directly under the current level's GameObjects.
  EXPECT_EQ(box->GetParent(), Node("Levels.Arena.GameObjects"));
  EXPECT_TRUE(HasState("Levels.Arena.GameObjects.Box1.Script"));
  // A deep copy: the archetype keeps its own colour.
  Node("Levels.Arena.GameObjects.Box1.Material")->GetHandle<Vector4>("Diffuse")->x = 9.0f;
  EXPECT_EQ(Node("GameObjectArchetypes.Crate.Material")->GetHandle<Vector4>("Diffuse")->x, 0.2f);
  // The archetype's Script stays a database that never gets a Lua state, so only the copy's script
  // runs.
  EXPECT_EQ(Node("GameObjectArchetypes.Crate")->GetType("Script"), META_DATABASE);
  EXPECT_FALSE(HasState("GameObjectArchetypes.Crate.Script"));

  Trace().clear();
  // One frame gives the created object's script exactly one Update.
  Frame();
  EXPECT_EQ(Trace(), Events{"crate@Box1 Update"});

  Trace().clear();
  EXPECT_EQ(Request("Send('SCR:DestroyObject', 'Box1')"), "");
  // The script's End runs before msgObjectDestroyed, which carries the name and level because the
  // node is gone.
  EXPECT_EQ(Trace(), (Events{"crate@Box1 End", "msgObjectDestroyed(Box1,Arena)", "<delivered>"}));
  EXPECT_EQ(Object("Box1"), nullptr);
  // The level's script list no longer has an entry under the removed object's script path.
  EXPECT_EQ(Node("Levels.Arena.ComponentLists.Scripts")->GetType("Levels.Arena.GameObjects.Box1.Script"), META_MISSING);
}

TEST_F(ScriptRequestsTest, DestroyingAMissingNameIsStillAnnouncedAndChangesNothing) {
  const std::vector<std::string> before = ObjectNames();
  EXPECT_EQ(Request("Send('SCR:DestroyObject', 'Ghost')"), "");
  // A destroy by name is announced even when no object has that name, and no object is removed.
  EXPECT_EQ(Trace(), (Events{"msgObjectDestroyed(Ghost,Arena)", "<delivered>"}));
  EXPECT_EQ(ObjectNames(), before);
}

TEST_F(ScriptRequestsTest, AScriptThatDestroysItsOwnObjectInItsOwnCallFinishesThatCall) {
  // The script destroys its own object in the middle of a call; afterwards *CurrentObject.*Name
  // gives nil, yet the rest of the chunk still runs.
  EXPECT_EQ(Request("SendImmediate('SCR:DestroyObject', FindData('*CurrentObject.*Name'))\n"
                    "SendImmediate('Trace', 'still running as ' .. tostring((FindData('*CurrentObject.*Name'))))"),
            "");
  EXPECT_EQ(Trace(), (Events{"msgObjectDestroyed(Player0,Arena)", "<delivered>", "still running as nil"}));
  EXPECT_EQ(Object("Player0"), nullptr);
  // Player0's was the only open state, so a count of 0 shows it was closed once the call returned.
  EXPECT_EQ(OpenScriptStateCount(), 0u) << "closed once its last call returned";
  Trace().clear();
  CaptureStdout();
  Frame();
  // Run is sent after the frame, and with the script closed nothing is traced or printed.
  bus_.SendImmediate("Run", MakeAbstractPointer(std::string("SendImmediate('Trace', 'ran')")));
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(Trace(), Events{}) << "the closed script hears nothing more";
}

TEST_F(ScriptRequestsTest, AnUpdateThatDestroysItselfAndALaterObjectEndsThePassForBoth) {
  // Bomb is created before Victim, so Victim comes after it in the level's object list.
  EXPECT_EQ(Request("Send('SCR:CreateObject', 'Bomb', 'Bomb') Send('SCR:CreateObject', 'Crate', 'Victim')"), "");
  Trace().clear();
  Frame();
  // Each immediate destroy runs End and announces the removal before Bomb's Update continues to
  // 'done', and Victim, removed before its turn, is not updated.
  EXPECT_EQ(Trace(), (Events{"Bomb Update", "Bomb End", "msgObjectDestroyed(Bomb,Arena)", "<delivered>",
                             "crate@Victim End", "msgObjectDestroyed(Victim,Arena)", "<delivered>", "Bomb done"}))
      << "Victim, listed after Bomb, gets no Update in the pass that destroyed it";
  EXPECT_EQ(Object("Bomb"), nullptr);
  EXPECT_EQ(Object("Victim"), nullptr);
  // Of the states, only Player0's is still open.
  EXPECT_EQ(OpenScriptStateCount(), 1u) << "only Player0's script is left";
}

TEST_F(ScriptRequestsTest, MalformedRequestsChangeNothingAndPrintOneLineEach) {
  // The cases cover a missing or extra argument, a wrong type, a NaN or infinite number, a missing
  // light or colour, an unknown, existing, dotted, blank-led or empty name, and a vibration index
  // of 4, 7 or -1. The earlier 2.9 was accepted as 2.
  const char* const cases[] = {
      "Send('SCR:SetVelocityOnBody', 'Player1', 1, 2)",
      "Send('SCR:SetVelocityOnBody', 7, 1, 2, 3)",
      "Send('SCR:SetVelocityOnBody', 'Player1', 0/0, 0, 0)",
      "Send('SCR:SetVelocityXZOnBody', 'Player1', 'fast', 2)",
      "Send('SCR:SetRelativeVelocityOnBody', 'Player1', 1, math.huge, 0)",
      "Send('SCR:RotateObjectAboutY', 'Player1')",
      "Send('SCR:RotateObjectWithLightAboutY', 'Player1', -math.huge)",
      "Send('SCR:RotateObjectWithLightAboutY', 'Lamp', 1)",
      "Send('SCR:AddForceToObject', 'Player1', 1, 2, '3')",
      "Send('SCR:AddRelativeForceToObject')",
      "Send('SCR:SetBodySpeed', 'Player1', 0/0)",
      "Send('SCR:SetObjectColor', 'Player1', 1, 0)",
      "Send('SCR:SetObjectColor', 'Plain', 1, 0, 0)",
      "Send('SCR:SetObjectColor', 'Nobody', 1, 0, 0)",
      "Send('SCR:SetObjectColor', 'Player1', 0/0, 0, 0)",
      "Send('SCR:CreateObject', 'Crate')",
      "Send('SCR:CreateObject', 'Crate', 5)",
      "Send('SCR:CreateObject', 'Missing', 'Box1')",
      "Send('SCR:CreateObject', 'Crate', 'Player1')",
      "Send('SCR:CreateObject', 'Crate', 'Box.1')",
      "Send('SCR:CreateObject', 'Crate', ' Box1')",
      "Send('SCR:CreateObject', 'Crate', '')",
      "Send('SCR:DestroyObject')",
      "Send('SCR:DestroyObject', 3)",
      "Send('SCR:SetControllerVibration', 7, 0.5, 0.5)",
      "Send('SCR:SetControllerVibration', -1, 0.5, 0.5)",
      "Send('SCR:SetControllerVibration', 4, 0.5, 0.5)",
      "Send('SCR:SetControllerVibration', 0/0, 0.5, 0.5)",
      "Send('SCR:SetControllerVibration', 1, 0.5, math.huge)",
      "Send('SCR:SetControllerVibration', '1', 0.5, 0.5)",
  };
  // A snapshot taken before any request, so each case can be checked against the same objects,
  // light and colour.
  const std::vector<std::string> objects = ObjectNames();
  const std::vector<double> light = Direction("Player1");
  const Vector4 colour = *Node("Levels.Arena.GameObjects.Player1.Material")->GetHandle<Vector4>("Diffuse");
  for (const char* code : cases) {
    Trace().clear();
    const std::string printed = Request(code);
    // Exactly one newline means a single printed line for each refused request.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << code << ": " << printed;
    // rfind with position 0 tests a prefix: the line must begin with the request's name.
    EXPECT_EQ(printed.rfind("Scripting: \"SCR:", 0), 0u) << code << ": " << printed;
    // Only the marker shows up, so a refused request forwards nothing.
    EXPECT_EQ(Trace(), Events{"<delivered>"}) << code << ": nothing forwarded";
    EXPECT_EQ(ObjectNames(), objects) << code;
    EXPECT_EQ(Direction("Player1"), light) << code;
    const Vector4& now = *Node("Levels.Arena.GameObjects.Player1.Material")->GetHandle<Vector4>("Diffuse");
    EXPECT_EQ(std::vector<float>({now.x, now.y, now.z, now.w}),
              std::vector<float>({colour.x, colour.y, colour.z, colour.w}))
        << code;
  }
  // Lamp is checked once at the end, since no case may touch the light it has.
  EXPECT_EQ(*Node("Levels.Arena.GameObjects.Lamp.Light")->GetHandle<double>("DirectionX"), 1.0);
}

TEST_F(ScriptRequestsTest, ACreateInALevelWithoutObjectsIsRefused) {
  // Bare has no GameObjects node, and the request must not create one.
  Levels()->Add<Database>("Bare");
  *root_.GetHandle<std::string>("CurrentLevel") = "Bare";
  const std::string printed = Request("Send('SCR:CreateObject', 'Crate', 'Box1')");
  EXPECT_EQ(printed, "Scripting: \"SCR:CreateObject\" ignored: the current level has no GameObjects\n");
  EXPECT_EQ(Trace(), Events{"<delivered>"});
  // The refusal leaves Bare without a GameObjects node.
  EXPECT_EQ(Node("Levels.Bare")->GetType("GameObjects"), META_MISSING);
}

}  // namespace
