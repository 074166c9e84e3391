// The real executable on objects that break each key every reader reads: one line each, and the game runs on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/Content/ContentNeeds.h"
#include "FixtureLevel.h"
#include "Support/ContentBreaks.h"
#include "Support/GameProcess.h"
#include "Support/WorkingFolder.h"

// The objects are built from the readers' own tables (Core/Content/ContentNeeds.h): a key added
// to a reader is broken here without a second list. What is spelled out below is only the level
// file's form of each kind and the values whose content matters (a model's name, a light's type).
namespace {

using content::Kind;
using content::Need;
using content::Reader;
using game_process::GameProcess;

// The level file's element for a kind: the name a refusal line gives it, but for the two that
// line spells otherwise ("xmfloat4 or vec4", "database").
const char* Element(Kind kind) {
  if (kind == Kind::Colour) return "xmfloat4";
  if (kind == Kind::Database) return "Database";
  return content_test::SaidKind(kind);
}

std::string Key(KnownKey key) { return KnownKeyTable[key]; }

// A value of `need` of `component` the reader can use: the game's own model, font, image, texture
// and script names, the value that makes the reader read every part it decides (a flag on, the
// kind whose keys are read) or names what its list knows, a text element where text is read,
// plain numbers elsewhere.
std::string ValidValue(const Reader& reader, KnownKey component, const Need& need) {
  const std::string key = Key(need.key), where = std::string(reader.name) + "/" + key;
  // clang-format off
  const std::pair<std::string, std::string> named[] = {
      {"ModelStatic/Name", "Crate"}, {"ModelSkinned/Name", "Tamsel"}, {"ModelSkinned/AnimationName", "Idle"},
      {"Mesh/Filename", "Box.mesh"}, {"Mesh/TextureName", "Crate.png"}, {"Mesh/NormalMapName", "CrateNormal.png"},
      {"Mesh/SpecularMapName", "CrateSpecular.png"}, {"Script/FileName", "Idle.lua"},
      {"HudText/IsText", "1"}, {"HudImage/IsText", "0"}, {"WorldText/IsText", "1"}, {"HudImage/ImageFileName", "HudPanel.png"},
      {"HudImage/Width", "0.2"}, {"HudText/PixelScale", "0.05"}};
  // clang-format on
  for (const auto& [name, value] : named)
    if (name == where) return value;
  if (const std::optional<std::string> usable = content_test::UsableValue(reader, component, need)) return *usable;
  if (key == "Font") return "DejaVuSans";
  if (key == "Message") return "Hello";
  switch (need.kind) {
    case Kind::Double: return "1";
    case Kind::Int: return "0";
    case Kind::Float: return "0";
    case Kind::String: return "x";
    case Kind::Char: return "C";
    case Kind::Vec4: return "1 1 1 1";
    case Kind::Colour: return "1 1 1 1";
    case Kind::Matrix:
    case Kind::Poses:
    case Kind::Database: return "";
  }
  return "";
}

std::string ValueXml(Kind kind, const std::string& key, const std::string& value) {
  return std::string("<") + Element(kind) + " name=\"" + key + "\">" + value + "</" + Element(kind) + ">";
}

// The same key given as another kind of value.
std::string OtherKindXml(Kind kind, const std::string& key) {
  return kind == Kind::Double ? ValueXml(Kind::String, key, "x") : ValueXml(Kind::Double, key, "1");
}

using content_test::BreaksOf;
using content_test::ContentBreak;

// A reader's components in the order it reads them, each with its keys: its kept keys, then the
// keys of its parts, once each.
struct Component {
  KnownKey key;
  std::vector<Need> needs;
};

std::vector<Component> ComponentsOf(const Reader& reader) {
  std::vector<Component> components;
  const auto find = [&components](KnownKey key) -> Component& {
    for (Component& c : components)
      if (c.key == key) return c;
    return components.emplace_back(Component{key, {}});
  };
  const auto add = [](Component& c, const Need& need) {
    for (const Need& held : c.needs)
      if (held.key == need.key) return;
    c.needs.push_back(need);
  };
  find(reader.component);
  for (const content::KeptNeed& kept : reader.kept) add(find(kept.component), kept.need);
  for (const content::Part& part : reader.parts) {
    Component& c = find(part.component);
    for (const Need& need : part.needs) add(c, need);
  }
  return components;
}

// The object `name` with every component the reader reads, whole, but for `broken` (may be null).
std::string ObjectXml(const Reader& reader, const std::string& name, const ContentBreak* broken) {
  std::string xml = "<Database name=\"" + name + "\">";
  for (const Component& c : ComponentsOf(reader)) {
    const std::string component = Key(c.key);
    const bool whole = broken != nullptr && broken->component == c.key && broken->need == nullptr;
    if (whole) {
      if (broken->otherKind) xml += OtherKindXml(Kind::Int, component);
      continue;
    }
    xml += "<Database name=\"" + component + "\">";
    for (const Need& need : c.needs) {
      const bool hit =
          broken != nullptr && broken->component == c.key && broken->need != nullptr && broken->need->key == need.key;
      if (!hit)
        xml += ValueXml(need.kind, Key(need.key), ValidValue(reader, c.key, need));
      else if (broken->unknown)
        xml += ValueXml(need.kind, Key(need.key), content_test::UnknownValue(need));
      else if (broken->otherKind)
        xml += OtherKindXml(need.kind, Key(need.key));
    }
    xml += "</Database>";
  }
  return xml + "</Database>";
}

std::string InLevel(const std::string& object) { return "object \"" + object + "\" in level \"SplashScreens\""; }
std::string MadeFrom(const std::string& object, const std::string& archetype) {
  return InLevel(object) + ", made from archetype \"" + archetype + "\"";
}

// Makes objects from archetypes, a batch every third frame (each object first destroyed, so a
// batch may make one again), then asks for the level to be edited and waits.
std::string MakerScript(const std::vector<std::vector<std::pair<std::string, std::string>>>& batches) {
  std::string lua = "batches = {\n";
  for (const auto& batch : batches) {
    lua += "  {";
    for (const auto& [archetype, object] : batch) lua += "{'" + archetype + "', '" + object + "'}, ";
    lua += "},\n";
  }
  return lua +
         "}\n"
         "frame = 0\n" +
         fixture_level::kSceneStart +
         "function Update()\n"
         "  frame = frame + 1\n"
         "  local step = (frame - 5) / 3\n"
         "  if frame >= 5 and (frame - 5) % 3 == 0 and step < #batches then\n"
         "    for _, made in ipairs(batches[step + 1]) do\n"
         "      SendImmediate('SCR:DestroyObject', made[2])\n"
         "      SendImmediate('SCR:CreateObject', made[1], made[2])\n"
         "    end\n"
         "  end\n"
         "  if frame == 5 + 3 * #batches + 5 then SayHey(' edit the level') end\n"
         "end\n"
         "function End() end\n";
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

class ContentReadersTest : public ::testing::TestWithParam<const Reader*> {};

// One run for the reader: its broken objects in the level file, the same made from archetypes
// twice over during play, then the level edited on disk (one more broken object) and loaded
// again. Each line comes once for each time its object is made; the whole object ("Good") gives
// none; the game ends when its script says so. The main camera is one object, so its breaks are
// all made from archetypes, one at a time, and the edit breaks the level's own.
TEST_P(ContentReadersTest, EachBrokenKeyGivesItsLineEachTimeItsObjectIsMadeAndTheGameRunsOn) {
  const Reader& reader = *GetParam();
  const bool camera = reader.component == KEY_Camera;
  WorkingFolder folder(HP_GAME_FOLDER);
  fixture_level::Install();
  const std::vector<ContentBreak> breaks = BreaksOf(reader, true);
  ASSERT_FALSE(breaks.empty());

  std::string objects = camera ? "" : ObjectXml(reader, "Good", nullptr);
  std::string archetypes = ObjectXml(reader, "AGood", nullptr);
  std::vector<std::pair<std::string, std::string>> made = {{"AGood", camera ? "MainCamera" : "MadeGood"}};
  std::vector<std::pair<std::string, int>> expected;  // each line and how often it must come
  for (const ContentBreak& broken : breaks) {
    const std::string name = broken.ObjectName(), archetype = "A" + name,
                      object = camera ? "MainCamera" : "Made" + name;
    if (!camera) {
      objects += ObjectXml(reader, name, &broken);
      expected.emplace_back(broken.Line(reader, InLevel(name)), 2);
    }
    archetypes += ObjectXml(reader, archetype, &broken);
    made.emplace_back(archetype, object);
    expected.emplace_back(broken.Line(reader, MadeFrom(object, archetype)), 2);
  }
  std::vector<std::vector<std::pair<std::string, std::string>>> batches;
  for (int pass = 0; pass < 2; ++pass) {
    if (camera)
      for (const auto& one : made) batches.push_back({one});
    else
      batches.push_back(made);
  }
  // The edit adds an object broken as the first one is: under its own name, or as the camera.
  const std::string edited = camera ? "MainCamera" : "Edited";
  expected.emplace_back(breaks.front().Line(reader, InLevel(edited)), 1);

  std::string level = fixture_level::Read(fixture_level::kLevelPath);
  const std::size_t script = level.find("RendererCheck.lua");
  ASSERT_NE(script, std::string::npos);
  level.replace(script, std::string("RendererCheck.lua").size(), "Maker.lua");
  WorkingFolder::Write(fixture_level::kLevelPath, fixture_level::WithObjects(level, objects));
  fixture_level::AddArchetypes(archetypes);
  WorkingFolder::Write("Scripts/Maker.lua", MakerScript(batches));
  WorkingFolder::Write("Scripts/After.lua", fixture_level::kAfterScript);
  WorkingFolder::Write("Scripts/Idle.lua", fixture_level::kIdleScript);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  GameProcess game;
  const bool asked = game.WaitForLine("Hey Guys! edit the level", 240.0);
  EXPECT_TRUE(asked) << "the maker never finished";
  if (asked) {
    std::string again = fixture_level::Read(fixture_level::kLevelPath);
    again.replace(again.find("Maker.lua"), std::string("Maker.lua").size(), "After.lua");
    WorkingFolder::Write(fixture_level::kLevelPath,
                         fixture_level::WithObjects(again, ObjectXml(reader, edited, &breaks.front())));
    WorkingFolder::Write("Scripts/Maker.lua", fixture_level::kLoadAgainScript);
  }
  EXPECT_EQ(game.WaitForExit(240.0), 0);

  const std::vector<std::string>& lines = game.Lines();
  EXPECT_EQ(Count(lines, "Hey Guys! done"), 1u);
  for (const auto& [line, times] : expected) EXPECT_EQ(Count(lines, line), static_cast<std::size_t>(times)) << line;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("object \"Good\""), std::string::npos) << line;
    EXPECT_EQ(line.find("object \"MadeGood\""), std::string::npos) << line;
    EXPECT_EQ(line.find("made from archetype \"AGood\""), std::string::npos) << line;
    EXPECT_EQ(line.find("The expression"), std::string::npos) << line;
    EXPECT_EQ(line.find("holds another type"), std::string::npos) << line;
  }
  if (HasFailure()) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    ADD_FAILURE() << "the game printed:\n" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, ContentReadersTest, ::testing::ValuesIn(content::kReaders),
                         [](const ::testing::TestParamInfo<const Reader*>& caseInfo) { return caseInfo.param->name; });

using KeptCase = content_test::KeptBreak;

class KeptCheckTest : public ::testing::TestWithParam<KeptCase> {};

// A kept key ends the engine through its check, whose details name the object, the component and
// the key; the level's script would otherwise end the game after a hundred frames.
TEST_P(KeptCheckTest, EndsTheEngineWithDetailsNamingTheObjectComponentAndKey) {
  const KeptCase& c = GetParam();
  WorkingFolder folder(HP_GAME_FOLDER);
  fixture_level::Install();
  const ContentBreak broken{c.kept->component, &c.kept->need, !c.missing};
  WorkingFolder::Write(fixture_level::kLevelPath,
                       fixture_level::WithObjects(fixture_level::Read(fixture_level::kLevelPath),
                                                  ObjectXml(*c.reader, "Broken", &broken)));
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  GameProcess game;
  EXPECT_EQ(game.WaitForExit(120.0), 1);
  const std::vector<std::string>& lines = game.Lines();
  const std::string details = std::string("DETAILS: ") + c.kept->text + " (no " +
                              content_test::SaidKind(c.kept->need.kind) + " \"" + Key(c.kept->need.key) +
                              "\" in the \"" + Key(c.kept->component) + "\" of " + InLevel("Broken") + ")";
  EXPECT_EQ(Count(lines, std::string("The expression ") + c.kept->expression + " failed."), 1u);
  EXPECT_EQ(Count(lines, details), 1u) << details;
  EXPECT_EQ(Count(lines, "Hey Guys! 100 frames drawn"), 0u);
  if (HasFailure()) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    ADD_FAILURE() << "the game printed:\n" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptCheckTest, ::testing::ValuesIn(content_test::KeptBreaks()),
                         [](const ::testing::TestParamInfo<KeptCase>& caseInfo) {
                           const KeptCase& c = caseInfo.param;
                           return std::string(c.reader->name) + "_" + KnownKeyTable[c.kept->need.key] +
                                  (c.missing ? "_Missing" : "_OtherKind");
                         });

}  // namespace
