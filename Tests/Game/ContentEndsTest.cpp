// The real executable on content that ends it through a kept check, and on number text that does not read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FixtureLevel.h"
#include "Support/GameProcess.h"
#include "Support/WorkingFolder.h"

// Each kept end is a run of its own (the engine stops there); what the engine survives shares one
// run. The objects go into the renderer's lit level, which the executable loads first.
namespace {

using game_process::GameProcess;

const std::string kLevelFile = std::string("\"") + fixture_level::kLevelPath + "\"";

// The fixture level without its list `list` (an empty database under "ComponentLists").
std::string WithoutList(std::string level, const std::string& list) {
  const std::size_t start = level.find("<Database name=\"" + list + "\">");
  const std::size_t end = start == std::string::npos ? start : level.find("</Database>", start);
  EXPECT_NE(end, std::string::npos) << list;
  if (end == std::string::npos) return level;
  return level.erase(start, end + std::string("</Database>").size() - start);
}

// The level's own script `from` replaced by `to`.
std::string WithLevelScript(std::string level, const std::string& to, const std::string& from = "RendererCheck.lua") {
  const std::size_t at = level.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return level;
  return level.replace(at, from.size(), to);
}

// Makes `object` from `archetype` on its fifth frame, then says so and idles.
std::string MakerScript(const std::string& archetype, const std::string& object) {
  return "frame = 0\n"
         "function Start() end\n"
         "function Update()\n"
         "  frame = frame + 1\n"
         "  if frame == 5 then\n"
         "    SendImmediate('SCR:CreateObject', '" +
         archetype + "', '" + object +
         "')\n"
         "    SayHey(' made')\n"
         "  end\n"
         "  if frame == 10 then SayHey(' edit the level') end\n"
         "end\n"
         "function End() end\n";
}

// An object of the level whose script slot names `file`.
std::string ScriptedObject(const std::string& name, const std::string& file) {
  return "<Database name=\"" + name + "\"><Database name=\"Script\"><string name=\"FileName\">" + file +
         "</string></Database></Database>";
}

// The fixture level installed, written with `level`'s edits; no display, so a check's details are printed.
void InstallLevel(const std::string& level) {
  WorkingFolder::Write(fixture_level::kLevelPath, level);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

void PrintAllOnFailure(const std::vector<std::string>& lines) {
  if (!::testing::Test::HasFailure()) return;
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ADD_FAILURE() << "the game printed:\n" << all;
}

// Waits for the maker's word, edits the level on disk with `edit` and has the maker load it again.
void EditAndLoadAgain(GameProcess& game, const std::function<std::string(std::string)>& edit) {
  const bool asked = game.WaitForLine("Hey Guys! edit the level", 240.0);
  EXPECT_TRUE(asked) << "the maker never finished";
  if (!asked) return;
  WorkingFolder::Write(fixture_level::kLevelPath, edit(fixture_level::Read(fixture_level::kLevelPath)));
  WorkingFolder::Write("Scripts/Maker.lua", fixture_level::kLoadAgainScript);
}

struct ListCase {
  const char* name;
  const char* list;        // taken from the level's "ComponentLists"
  std::string archetypes;  // "Sparks", added to the archetypes and made by the maker; none when empty
  const char* expression;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class ComponentListEndTest : public ::testing::TestWithParam<ListCase> {};

// A component made in a level without the list it goes into ends the engine through its check,
// whose details name the level and the list, whether the object came with the level's file or a
// script made it from an archetype during play.
TEST_P(ComponentListEndTest, NamesTheLevelAndTheList) {
  const ListCase& c = GetParam();
  WorkingFolder folder(HP_GAME_FOLDER);
  fixture_level::Install();
  std::string level = WithoutList(fixture_level::Read(fixture_level::kLevelPath), c.list);
  if (!c.archetypes.empty()) {
    level = WithLevelScript(level, "Maker.lua");
    fixture_level::AddArchetypes(c.archetypes);
    WorkingFolder::Write("Scripts/Maker.lua", MakerScript("Sparks", "Sparks0"));
  }
  InstallLevel(level);

  GameProcess game;
  EXPECT_EQ(game.WaitForExit(120.0), 1);
  const std::vector<std::string>& lines = game.Lines();
  EXPECT_EQ(Count(lines, std::string("The expression ") + c.expression + " failed."), 1u);
  EXPECT_EQ(Count(lines, std::string("DETAILS: Um hello? component list much? (no database \"") + c.list +
                             "\" in the \"ComponentLists\" of level \"SplashScreens\")"),
            1u);
  PrintAllOnFailure(lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lists, ComponentListEndTest, ::testing::Values(
    // The level's own boxes and floor are meshes.
    ListCase{"LevelFileWithoutMeshes", "Meshes", "", "!dhdCurrMeshList.IsValid()"},
    ListCase{"ArchetypeMadeWithoutParticleSystems", "ParticleSystems",
             "<Database name=\"Sparks\"><Database name=\"ParticleSystem\"><string name=\"Type\">Dust</string>"
             "</Database></Database>",
             "!dhdPSList.IsValid()"}),
    [](const ::testing::TestParamInfo<ListCase>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

// A level edited on disk and loaded again, with an object whose script file is not there: the Lua
// error end names the function, the file and the object whose slot named it.
TEST(LuaErrorEndTest, ALevelLoadedAgainNamesTheScriptFileAndItsObject) {
  WorkingFolder folder(HP_GAME_FOLDER);
  fixture_level::Install();
  fixture_level::AddArchetypes("<Database name=\"Idle\"></Database>");
  WorkingFolder::Write("Scripts/Maker.lua", MakerScript("Idle", "Idle0"));
  WorkingFolder::Write("Scripts/After.lua", fixture_level::kAfterScript);
  InstallLevel(WithLevelScript(fixture_level::Read(fixture_level::kLevelPath), "Maker.lua"));

  GameProcess game;
  EditAndLoadAgain(game, [](std::string level) {
    return fixture_level::WithObjects(WithLevelScript(level, "After.lua", "Maker.lua"),
                                      ScriptedObject("Late", "Nowhere.lua"));
  });
  EXPECT_EQ(game.WaitForExit(240.0), 1);
  const std::vector<std::string>& lines = game.Lines();
  EXPECT_EQ(Count(lines, "The expression true failed."), 1u);
  EXPECT_EQ(Count(lines,
                  "DETAILS: Lua Error! function \"Start\" of script file \"Scripts\\Nowhere.lua\" failed: "
                  "attempt to call a nil value; the file could not be read (named by the \"Script\" "
                  "\"FileName\" of object \"Late\" in level \"SplashScreens\")"),
            1u);
  EXPECT_EQ(Count(lines, "Hey Guys! done"), 0u);
  PrintAllOnFailure(lines);
}

// Number text that does not read gets a line naming the file, the element and the text, and the
// game runs on: a level's once for each time the level is read, the archetypes' once, however
// many objects are made from them. The game's own files give no such line.
TEST(NumberTextRunTest, EachElementIsNamedEachTimeItsFileIsReadAndTheGameRunsOn) {
  WorkingFolder folder(HP_GAME_FOLDER);
  fixture_level::Install();
  const std::string odd =
      "<Database name=\"Odd\"><Database name=\"Notes\"><double name=\"Weight\">nan</double>"
      "<vec4 name=\"Offset\">1e39 1 1</vec4></Database></Database>";
  fixture_level::AddArchetypes("<Database name=\"Spare\"><int name=\"Count\">12abc</int></Database>");
  WorkingFolder::Write("Scripts/Maker.lua", MakerScript("Spare", "Spare0"));
  WorkingFolder::Write("Scripts/After.lua", fixture_level::kAfterScript);
  InstallLevel(
      fixture_level::WithObjects(WithLevelScript(fixture_level::Read(fixture_level::kLevelPath), "Maker.lua"), odd));

  GameProcess game;
  EditAndLoadAgain(game, [](std::string level) { return WithLevelScript(level, "After.lua", "Maker.lua"); });
  EXPECT_EQ(game.WaitForExit(240.0), 0);
  const std::vector<std::string>& lines = game.Lines();
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"Database: " + kLevelFile + ": <double name=\"Weight\"> \"nan\": field 1 does not read as a double; read as 0",
       2},
      {"Database: " + kLevelFile +
           ": <vec4 name=\"Offset\"> \"1e39 1 1\": field 1 does not read as a float; read as 0 0 0",
       2},
      {"Database: \"Assets/GameObjects/Archetypes.xml\": <int name=\"Count\"> \"12abc\": \"abc\" after field 1 is not "
       "read; read as 12",
       1},
      {"Hey Guys! made", 1},
      {"Hey Guys! done", 1}};
  std::size_t numberLines = 0;
  for (const auto& [line, times] : expected) {
    EXPECT_EQ(Count(lines, line), times) << line;
    if (line.starts_with("Database: ")) numberLines += times;
  }
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with("Database: \""); }),
            static_cast<std::ptrdiff_t>(numberLines))
      << "only the elements written wrong are named";
  PrintAllOnFailure(lines);
}

}  // namespace
