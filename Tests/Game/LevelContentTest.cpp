// The real executable on a level file with content it cannot use: the checks that end it name the object and the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Support/GameProcess.h"
#include "Support/WorkingFolder.h"

namespace {

using game_process::GameProcess;

// One object of the level: a transform and the component XML given.
std::string Object(const std::string& name, const std::string& components, const char* positionX = "0") {
  return "<Database name=\"" + name +
         "\">"
         "<Database name=\"Transform\">"
         "<double name=\"PositionX\">" +
         positionX +
         "</double><double name=\"PositionY\">1</double><double name=\"PositionZ\">4</double>"
         "<xmmatrix4 name=\"Rotation\"></xmmatrix4><vec4 name=\"Scale\">1 1 1</vec4>"
         "</Database>" +
         components + "</Database>";
}

// A mesh component naming `fileName`, with the extra keys given, and a plain material.
std::string MeshAndMaterial(const std::string& fileName, const std::string& keys) {
  return "<Database name=\"Mesh\"><string name=\"Filename\">" + fileName + "</string>" + keys +
         "</Database>"
         "<Database name=\"Material\"><xmfloat4 name=\"Ambient\">0.2 0.2 0.2 1</xmfloat4>"
         "<xmfloat4 name=\"Diffuse\">0.6 0.6 0.6 1</xmfloat4><xmfloat4 name=\"Specular\">0.2 0.2 0.2 16</xmfloat4>"
         "</Database>";
}

// Prints its object's name and x position when it starts.
const char* const kSayWhereScript =
    "function Start()\n"
    "  SayHey(' ' .. FindData('*CurrentObject.*Name') .. ' at x ' .. FindData('*CurrentObject.Transform.PositionX'))\n"
    "end\n"
    "function Update() end\n"
    "function End() end\n";

struct Row {
  const char* name;
  std::string objects;                  // added to the level's objects
  int exitStatus;                       // 1: a content check ended the engine; 0: the level's script did
  std::vector<std::string> printed;     // lines that must be printed, whole
  std::vector<std::string> notPrinted;  // lines that must not be
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class LevelContentTest : public ::testing::TestWithParam<Row> {};

// The lit level of the renderer's fixture takes the place of the first level, with the row's
// objects added. Its script ends the game after one hundred frames.
TEST_P(LevelContentTest, EndsOnANamedCheckOrRefusesTheObjectAndRuns) {
  const Row& row = GetParam();
  WorkingFolder folder(HP_GAME_FOLDER);
  std::filesystem::copy(HP_RENDERER_LEVEL, folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const std::string levelPath = "Assets/Levels/SplashScreens.xml";
  std::stringstream read;
  read << std::ifstream(levelPath).rdbuf();
  std::string level = read.str();
  // The objects end just before the level's component lists.
  const std::size_t objectsEnd = level.rfind("</Database>", level.find("<Database name=\"ComponentLists\">"));
  ASSERT_NE(objectsEnd, std::string::npos);
  level.insert(objectsEnd, row.objects + "\n");
  WorkingFolder::Write(levelPath, level);
  WorkingFolder::Write("Scripts/SayWhere.lua", kSayWhereScript);
  // Without a display the check's details are printed rather than shown in a box.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  GameProcess game;
  EXPECT_EQ(game.WaitForExit(90.0), row.exitStatus);
  const std::vector<std::string>& lines = game.Lines();
  for (const std::string& line : row.printed)
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "not printed: " << line;
  for (const std::string& line : row.notPrinted)
    EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << "printed: " << line;
  if (HasFailure()) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    ADD_FAILURE() << "the game printed:\n" << all;
  }
}

const char* const kRan = "Hey Guys! 100 frames drawn";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Level, LevelContentTest, ::testing::Values(
    Row{"MissingStaticModel",
        Object("Statue", "<Database name=\"ModelStatic\"><string name=\"Name\">NoSuchModel</string></Database>"), 1,
        {"The expression !pFile failed.",
         "DETAILS: File failed to open: Assets/Models/Static/NoSuchModel.mdl (named by the \"ModelStatic\" \"Name\" of "
         "object \"Statue\" in level \"SplashScreens\")"}, {kRan}},
    Row{"MissingSkinnedModel",
        Object("Dancer", "<Database name=\"ModelSkinned\"><string name=\"Name\">NoSuchFigure</string>"
                         "<string name=\"AnimationName\">Idle</string></Database>"), 1,
        {"The expression !pFile failed.",
         "DETAILS: File failed to open: Assets/Models/Skinned/NoSuchFigure.smdl (named by the \"ModelSkinned\" \"Name\" "
         "of object \"Dancer\" in level \"SplashScreens\")"}, {kRan}},
    Row{"MissingFont",
        "<Database name=\"Banner\"><Database name=\"SpriteHUD\"><int name=\"IsText\">1</int>"
        "<string name=\"Font\">NoSuchFont</string></Database></Database>", 1,
        {"The expression !pFile failed.",
         "DETAILS: Failed to open font file NoSuchFont: Assets/Fonts/NoSuchFont.fnt (named by the \"SpriteHUD\" "
         "\"Font\" of object \"Banner\" in level \"SplashScreens\")"}, {kRan}},
    Row{"UnknownMeshName",
        Object("Cone", MeshAndMaterial("Cone.mesh", "<int name=\"HasTexture\">0</int>")), 1,
        {"The expression true failed.",
         "DETAILS: This is for user generated mesh data at the moment and you can only allocate a grid! \"Cone.mesh\" "
         "is no built-in mesh (named by the \"Mesh\" \"Filename\" of object \"Cone\" in level \"SplashScreens\")"},
        {kRan}},
    Row{"TexturedMeshWithoutTextureName",
        Object("Painted", MeshAndMaterial("Box.mesh", "<int name=\"HasTexture\">1</int>")), 0,
        {"MeshCompHandler: object \"Painted\" in level \"SplashScreens\": its \"Mesh\" has \"HasTexture\" on but no "
         "\"TextureName\"; not drawn", kRan}, {}},
    Row{"NormalMapWithoutItsName",
        Object("Bumpy", MeshAndMaterial("Box.mesh", "<int name=\"HasTexture\">1</int>"
                                                    "<string name=\"TextureName\">Crate.png</string>"
                                                    "<int name=\"HasNormalMap\">1</int>")), 0,
        {"MeshCompHandler: object \"Bumpy\" in level \"SplashScreens\": its \"Mesh\" has \"HasNormalMap\" on but no "
         "\"NormalMapName\"; not drawn", kRan}, {}},
    Row{"MeshWithoutHasTexture",
        Object("Plain", MeshAndMaterial("Sphere.mesh", "")), 0,
        {"MeshCompHandler: object \"Plain\" in level \"SplashScreens\": its \"Mesh\" has no int \"HasTexture\"; not "
         "drawn", kRan}, {}},
    Row{"TwoObjectsOfOneName",
        Object("Twin", "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>", "0") +
        Object("Twin", "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>", "7"), 0,
        {"LevelManager: level \"SplashScreens\" gives two objects named \"Twin\"; the later one is kept",
         "Hey Guys! Twin at x 7", kRan},
        {"Hey Guys! Twin at x 0"}}),
    [](const ::testing::TestParamInfo<Row>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

}  // namespace
