// The real executable on a level file with content it cannot use: the checks that end it name the object and the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FixtureLevel.h"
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

// Makes the object `object` from the archetype `archetype` on its first frame.
std::string MakeFromScript(const std::string& archetype, const std::string& object) {
  return "made = false\n"
         "function Start() end\n"
         "function Update()\n"
         "  if not made then\n"
         "    made = true\n"
         "    SendImmediate('SCR:CreateObject', '" +
         archetype + "', '" + object +
         "')\n"
         "  end\n"
         "end\n"
         "function End() end\n";
}

// An object whose script ("MakeFrom.lua", written by the row) makes an object from an archetype.
const char* const kMaker =
    "<Database name=\"Maker\"><Database name=\"Script\"><string name=\"FileName\">MakeFrom.lua</string>"
    "</Database></Database>";

// A transform at x `positionX`, as a second one for an object that has one.
std::string TransformAt(const char* positionX) {
  return std::string("<Database name=\"Transform\"><double name=\"PositionX\">") + positionX +
         "</double><double name=\"PositionY\">1</double><double name=\"PositionZ\">4</double>"
         "<xmmatrix4 name=\"Rotation\"></xmmatrix4><vec4 name=\"Scale\">1 1 1</vec4></Database>";
}

// A HUD text in the font `font`.
std::string HudText(const std::string& object, const std::string& font) {
  return "<Database name=\"" + object +
         "\"><Database name=\"SpriteHUD\"><int name=\"IsText\">1</int><string name=\"Font\">" + font +
         "</string><string name=\"Message\">Hello</string><double name=\"PixelScale\">0.05</double>"
         "<xmfloat4 name=\"Color\">1 1 1 1</xmfloat4><char name=\"HorizontalAlignment\">C</char>"
         "<char name=\"VerticalAlignment\">C</char><double name=\"ScreenPositionX\">0</double>"
         "<double name=\"ScreenPositionY\">0</double></Database></Database>";
}

// A font file whose one page image is `page`.
std::string FontFile(const std::string& page) {
  return "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0\n"
         "page id=0 file=" +
         page +
         "\n"
         "chars count=1\n"
         "char id=72 x=0 y=0 width=20 height=24 xoffset=0 yoffset=4 xadvance=22 page=0 chnl=15\n";
}

// A static model of one triangle whose one material names a texture that is not there.
const char* const kOneTriangleModel =
    "Vertices: 3\n"
    "Vertex0 Position: 0 0 0 Normal: 0 0 1 Texture Coordinates: 0 0 Tangent: 1 0 0\n"
    "Vertex1 Position: 1 0 0 Normal: 0 0 1 Texture Coordinates: 1 0 Tangent: 1 0 0\n"
    "Vertex2 Position: 0 1 0 Normal: 0 0 1 Texture Coordinates: 0 1 Tangent: 1 0 0\n"
    "Faces: 1\n"
    "Face0 Indices: 0 1 2\n"
    "Subsets: 1\n"
    "Subset0 Index: 0 MaterialIndex: 0 FaceCount: 1 FaceStartIndex: 0 VertexCount: 3 VertexStartIndex: 0\n"
    "Materials: 1\n"
    "Material0 DiffuseName: NoSuchStone.png SpecularMapName: none NormalMapName: none Ambient: 0 0 0 1 "
    "Diffuse: 1 1 1 1 Specular: 0 0 0 1\n";

struct Row {
  const char* name;
  std::string objects;                                          // added to the level's objects
  std::vector<std::string> printed;                             // lines that must be printed, whole
  std::vector<std::string> notPrinted;                          // lines that must not be
  std::vector<std::pair<std::string, std::string>> files = {};  // written into the working folder
  std::string archetypes = {};                                  // added to Archetypes.xml's archetypes
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The lit level of the renderer's fixture takes the place of the first level, with the rows'
// objects, files and archetypes added. Its script ends the game after one hundred frames.
void WriteLevel(const std::vector<Row>& rows) {
  std::string objects, archetypes;
  for (const Row& row : rows) {
    objects += row.objects;
    archetypes += row.archetypes;
  }
  fixture_level::Install();
  WorkingFolder::Write(fixture_level::kLevelPath,
                       fixture_level::WithObjects(fixture_level::Read(fixture_level::kLevelPath), objects));
  WorkingFolder::Write("Scripts/SayWhere.lua", kSayWhereScript);
  for (const Row& row : rows)
    for (const auto& [path, bytes] : row.files) WorkingFolder::Write(path, bytes);
  if (!archetypes.empty()) fixture_level::AddArchetypes(archetypes);
  // Without a display the check's details are printed rather than shown in a box.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

// Runs the game on the rows' level; its exit status, the rows' lines checked.
void RunAndCheck(const std::vector<Row>& rows, int exitStatus) {
  GameProcess game;
  EXPECT_EQ(game.WaitForExit(120.0), exitStatus);
  const std::vector<std::string>& lines = game.Lines();
  for (const Row& row : rows) {
    for (const std::string& line : row.printed)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << row.name << ": not printed: " << line;
    for (const std::string& line : row.notPrinted)
      EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << row.name << ": printed: " << line;
  }
  if (::testing::Test::HasFailure()) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    ADD_FAILURE() << "the game printed:\n" << all;
  }
}

const char* const kRan = "Hey Guys! 100 frames drawn";

class LevelContentTest : public ::testing::TestWithParam<Row> {};

// Each row is a check the engine keeps: it ends the engine, and its details name the file or
// name that is missing and the object and key that named it.
TEST_P(LevelContentTest, EndsOnANamedCheck) {
  WorkingFolder folder(HP_GAME_FOLDER);
  WriteLevel({GetParam()});
  RunAndCheck({GetParam()}, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Level, LevelContentTest, ::testing::Values(
    Row{"MissingStaticModel",
        Object("Statue", "<Database name=\"ModelStatic\"><string name=\"Name\">NoSuchModel</string></Database>"),
        {"The expression !pFile failed.",
         "DETAILS: File failed to open: Assets/Models/Static/NoSuchModel.mdl (named by the \"ModelStatic\" \"Name\" of "
         "object \"Statue\" in level \"SplashScreens\")"}, {kRan}},
    Row{"MissingSkinnedModel",
        Object("Dancer", "<Database name=\"ModelSkinned\"><string name=\"Name\">NoSuchFigure</string>"
                         "<string name=\"AnimationName\">Idle</string></Database>"),
        {"The expression !pFile failed.",
         "DETAILS: File failed to open: Assets/Models/Skinned/NoSuchFigure.smdl (named by the \"ModelSkinned\" \"Name\" "
         "of object \"Dancer\" in level \"SplashScreens\")"}, {kRan}},
    Row{"MissingFont",
        "<Database name=\"Banner\"><Database name=\"SpriteHUD\"><int name=\"IsText\">1</int>"
        "<string name=\"Font\">NoSuchFont</string></Database></Database>",
        {"The expression !pFile failed.",
         "DETAILS: Failed to open font file NoSuchFont: Assets/Fonts/NoSuchFont.fnt (named by the \"SpriteHUD\" "
         "\"Font\" of object \"Banner\" in level \"SplashScreens\")"}, {kRan}},
    Row{"UnknownMeshName",
        Object("Cone", MeshAndMaterial("Cone.mesh", "<int name=\"HasTexture\">0</int>")),
        {"The expression true failed.",
         "DETAILS: This is for user generated mesh data at the moment and you can only allocate a grid! \"Cone.mesh\" "
         "is no built-in mesh (named by the \"Mesh\" \"Filename\" of object \"Cone\" in level \"SplashScreens\")"},
        {kRan}},
    // A model file out of its format names the object that named it.
    Row{"BrokenStaticModel",
        Object("Statue", "<Database name=\"ModelStatic\"><string name=\"Name\">Broken</string></Database>"),
        {"The expression !bFileReads failed.",
         "DETAILS: Assets/Models/Static/Broken.mdl, line 1: expected \"Vertices:\" (named by the \"ModelStatic\" \"Name\" of "
         "object \"Statue\" in level \"SplashScreens\")"}, {kRan},
        {{"Assets/Models/Static/Broken.mdl", "this is no model\n"}}},
    // An object a script makes from an archetype names both.
    Row{"ArchetypeNamingAMissingModel", kMaker,
        {"The expression !pFile failed.",
         "DETAILS: File failed to open: Assets/Models/Static/NoSuchModel.mdl (named by the \"ModelStatic\" \"Name\" of "
         "object \"Ghost0\" in level \"SplashScreens\", made from archetype \"Ghost\")"}, {kRan},
        {{"Scripts/MakeFrom.lua", MakeFromScript("Ghost", "Ghost0")}},
        Object("Ghost", "<Database name=\"ModelStatic\"><string name=\"Name\">NoSuchModel</string></Database>")},
    // An archetype's fonts and images are loaded with every level, through a level object's
    // checks: its own mistakes end the engine at the first level, whether or not a script makes it.
    Row{"ArchetypeTextWithoutFont", "",
        {"The expression !dhFontName.IsValid() failed.",
         "DETAILS: All Text components must have a font name (no string \"Font\" in the \"SpriteHUD\" of archetype "
         "\"Nameless\")"}, {kRan}, {},
        "<Database name=\"Nameless\"><Database name=\"SpriteHUD\"><int name=\"IsText\">1</int></Database></Database>"},
    Row{"ArchetypeNamingAMissingFont", "",
        {"The expression !pFile failed.",
         "DETAILS: Failed to open font file NoSuchFont: Assets/Fonts/NoSuchFont.fnt (named by the \"SpriteHUD\" "
         "\"Font\" of archetype \"Banner\")"}, {kRan}, {}, HudText("Banner", "NoSuchFont")}),
    [](const ::testing::TestParamInfo<Row>& caseInfo) { return std::string(caseInfo.param.name); });

// The mistakes the engine survives besides the keys each reader reads (ContentReadersTest): each
// refused with its line while the rest of the level runs, all in one level.
const Row kSurvived[] = {
    Row{"TexturedMeshWithoutTextureName",
        Object("Painted", MeshAndMaterial("Box.mesh", "<int name=\"HasTexture\">1</int>")),
        {"MeshCompHandler: object \"Painted\" in level \"SplashScreens\": its \"Mesh\" has no string \"TextureName\"; "
         "not drawn"}, {}},
    Row{"NormalMapWithoutItsName",
        Object("Bumpy", MeshAndMaterial("Box.mesh", "<int name=\"HasTexture\">1</int>"
                                                    "<string name=\"TextureName\">Crate.png</string>"
                                                    "<int name=\"HasNormalMap\">1</int>")),
        {"MeshCompHandler: object \"Bumpy\" in level \"SplashScreens\": its \"Mesh\" has no string \"NormalMapName\"; "
         "not drawn"}, {}},
    // A name the engine resolves and finds nothing for is said with the object, component, key
    // and value: a texture file, a clip, a particle type, a light kind; and a model file's texture
    // with the file and who named the model.
    Row{"MissingTexture",
        Object("Stained", MeshAndMaterial("Box.mesh", "<int name=\"HasTexture\">1</int>"
                                                      "<string name=\"TextureName\">NoSuchTexture.png</string>")),
        {"MeshCompHandler: object \"Stained\" in level \"SplashScreens\": its \"Mesh\" \"TextureName\" names "
         "\"NoSuchTexture.png\", which cannot be opened; drawn without it"}, {}},
    Row{"MissingClip",
        Object("Dancer", "<Database name=\"ModelSkinned\"><string name=\"Name\">Tamsel</string>"
                         "<string name=\"AnimationName\">NoSuchClip</string><float name=\"TimeMarker\">0</float>"
                         "<std::vector name=\"FinalTransformations\"></std::vector></Database>"),
        {"ModelManager: object \"Dancer\" in level \"SplashScreens\": its \"ModelSkinned\" \"AnimationName\" names "
         "\"NoSuchClip\", which is no clip of skinned model \"Tamsel\"; not drawn"}, {}},
    Row{"UnknownParticleType",
        Object("Fog", "<Database name=\"ParticleSystem\"><string name=\"Type\">Smoke</string></Database>"),
        {"ParticleManager: object \"Fog\" in level \"SplashScreens\": its \"ParticleSystem\" \"Type\" names \"Smoke\", "
         "which is no particle type; not drawn"}, {}},
    Row{"UnknownLightKind",
        Object("Glimmer", "<Database name=\"Light\"><int name=\"type\">1</int></Database>"),
        {"LightManager: object \"Glimmer\" in level \"SplashScreens\": its \"Light\" \"type\" names 1, which is no "
         "light kind; not used"}, {}},
    Row{"ModelTextureMissing",
        Object("Plinth", "<Database name=\"ModelStatic\"><string name=\"Name\">Plinth</string></Database>"),
        {"ModelManager: texture \"Assets/Textures/NoSuchStone.png\" of \"Assets/Models/Static/Plinth.mdl\" cannot be "
         "opened (named by the \"ModelStatic\" \"Name\" of object \"Plinth\" in level \"SplashScreens\"); drawn "
         "without it"}, {}, {{"Assets/Models/Static/Plinth.mdl", kOneTriangleModel}}},
    // A body the world cannot make is said with the keys that gave its size.
    Row{"ZeroScaleBody",
        "<Database name=\"Sheet\"><Database name=\"Transform\"><double name=\"PositionX\">0</double>"
        "<double name=\"PositionY\">1</double><double name=\"PositionZ\">4</double>"
        "<double name=\"RotationY\">0</double><xmmatrix4 name=\"Rotation\"></xmmatrix4>"
        "<vec4 name=\"Scale\">1 1 1</vec4></Database>"
        "<Database name=\"Body\"><double name=\"ShapeOffsetX\">0</double>"
        "<double name=\"ShapeOffsetY\">0</double><double name=\"ShapeOffsetZ\">0</double>"
        "<vec4 name=\"ShapeScale\">0.5 0 0.5</vec4><int name=\"Static\">1</int></Database></Database>",
        {"Physics: object \"Sheet\" in level \"SplashScreens\": its \"Transform\" \"Scale\" (1, 1, 1) times its "
         "\"Body\" \"ShapeScale\" (0.5, 0, 0.5) gives half extents (0.5, 0, 0.5), which must be positive; not made"},
        {"Dynamics: body \"Sheet\" not created: half extents must be positive"}},
    Row{"TwoObjectsOfOneName",
        Object("Twin", "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>", "0") +
        Object("Twin", "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>", "7"),
        {"LevelManager: level \"SplashScreens\" gives two objects named \"Twin\"; the later one is kept",
         "Hey Guys! Twin at x 7"},
        {"Hey Guys! Twin at x 0"}},
    // A font that cannot be used is refused with a line naming the file and the object; its text
    // is not drawn.
    Row{"GarbageFont", HudText("Banner", "Garbage"),
        {"Font: \"Assets/Fonts/Garbage.fnt\" gives no line height or page size (named by the \"SpriteHUD\" \"Font\" "
         "of object \"Banner\" in level \"SplashScreens\"); its text is not drawn"}, {},
        {{"Assets/Fonts/Garbage.fnt", "this is no font\n"}}},
    Row{"FontPageMissing", HudText("Sign", "NoPage"),
        {"Font: page image \"Assets/Fonts/NoSuchPage.png\" of \"Assets/Fonts/NoPage.fnt\" cannot be opened (named "
         "by the \"SpriteHUD\" \"Font\" of object \"Sign\" in level \"SplashScreens\"); its text is not drawn"},
        {}, {{"Assets/Fonts/NoPage.fnt", FontFile("NoSuchPage.png")}}},
    Row{"FontPageUndecodable", HudText("Notice", "BadPage"),
        {"Font: page image \"Assets/Fonts/BadPage.png\" of \"Assets/Fonts/BadPage.fnt\" cannot be decoded (unknown image type) (named "
         "by the \"SpriteHUD\" \"Font\" of object \"Notice\" in level \"SplashScreens\"); its text is not drawn"},
        {}, {{"Assets/Fonts/BadPage.fnt", FontFile("BadPage.png")}, {"Assets/Fonts/BadPage.png", "not a picture"}}},
    // Given twice, the later is kept, as for objects, with one line.
    Row{"TwoComponentsOfOneName",
        Object("Dup", TransformAt("7") +
                          "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>"),
        {"LevelManager: object \"Dup\" in level \"SplashScreens\" gives two components named \"Transform\"; the "
         "later one is kept", "Hey Guys! Dup at x 7"},
        {"Hey Guys! Dup at x 0"}},
    Row{"TwoArchetypesOfOneName", kMaker,
        {"Engine: \"Assets/GameObjects/Archetypes.xml\" gives two archetypes named \"Echo\"; the later one is kept",
         "Hey Guys! Echo0 at x 7"},
        {"Hey Guys! Echo0 at x 0"}, {{"Scripts/MakeFrom.lua", MakeFromScript("Echo", "Echo0")}},
        Object("Echo", "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>", "0") +
            Object("Echo", "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>",
                   "7")}};
// clang-format on

TEST(LevelContentSurvivedTest, EachMistakeIsRefusedWithItsLineAndTheLevelRuns) {
  WorkingFolder folder(HP_GAME_FOLDER);
  const std::vector<Row> rows(std::begin(kSurvived), std::end(kSurvived));
  WriteLevel(rows);
  std::vector<Row> checked = rows;
  checked.push_back(Row{"Ran", "", {kRan}, {}});
  RunAndCheck(checked, 0);
}

}  // namespace
