// The real executable on a level file with content it cannot use: the checks that end it name the object and the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <utility>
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

// One (key, XML) of a component a row writes.
using KeyXml = std::pair<const char*, const char*>;

// The component `name` holding every value of `keys` but the one of key `without`, plus `extra`.
std::string Component(const char* name, std::span<const KeyXml> keys, const std::string& without,
                      const std::string& extra = "") {
  std::string component = std::string("<Database name=\"") + name + "\">";
  for (const auto& [key, xml] : keys)
    if (without != key) component += xml;
  return component + extra + "</Database>";
}

// A text "SpriteHUD" in the game's font with every key the HUD pass reads, less the key named
// `without`, plus the XML `extra`.
std::string HudText(const std::string& without, const std::string& extra = "") {
  // clang-format off
  const KeyXml keys[] = {
      {"IsText", "<int name=\"IsText\">1</int>"},
      {"Font", "<string name=\"Font\">DejaVuSans</string>"},
      {"Message", "<string name=\"Message\">Hello</string>"},
      {"PixelScale", "<double name=\"PixelScale\">0.05</double>"},
      {"Color", "<xmfloat4 name=\"Color\">1 1 1 1</xmfloat4>"},
      {"HorizontalAlignment", "<char name=\"HorizontalAlignment\">C</char>"},
      {"VerticalAlignment", "<char name=\"VerticalAlignment\">C</char>"},
      {"ScreenPositionX", "<double name=\"ScreenPositionX\">0</double>"},
      {"ScreenPositionY", "<double name=\"ScreenPositionY\">0</double>"}};
  // clang-format on
  return Component("SpriteHUD", keys, without, extra);
}

// The same for a HUD image of the game's panel sprite.
std::string HudImage(const std::string& without, const std::string& extra = "") {
  // clang-format off
  const KeyXml keys[] = {
      {"IsText", "<int name=\"IsText\">0</int>"},
      {"ImageFileName", "<string name=\"ImageFileName\">HudPanel.png</string>"},
      {"Width", "<double name=\"Width\">0.2</double>"},
      {"Color", "<xmfloat4 name=\"Color\">1 1 1 1</xmfloat4>"},
      {"HorizontalAlignment", "<char name=\"HorizontalAlignment\">C</char>"},
      {"VerticalAlignment", "<char name=\"VerticalAlignment\">C</char>"},
      {"ScreenPositionX", "<double name=\"ScreenPositionX\">0</double>"},
      {"ScreenPositionY", "<double name=\"ScreenPositionY\">0</double>"}};
  // clang-format on
  return Component("SpriteHUD", keys, without, extra);
}

// A line of world text in the game's font with every key the world pass reads, less `without`.
std::string WorldText(const std::string& without) {
  // clang-format off
  const KeyXml keys[] = {
      {"IsText", "<int name=\"IsText\">1</int>"},
      {"Font", "<string name=\"Font\">DejaVuSans</string>"},
      {"Message", "<string name=\"Message\">Hello</string>"},
      {"PixelScale", "<double name=\"PixelScale\">0.5</double>"},
      {"Color", "<xmfloat4 name=\"Color\">1 1 1 1</xmfloat4>"},
      {"HorizontalAlignment", "<char name=\"HorizontalAlignment\">C</char>"},
      {"VerticalAlignment", "<char name=\"VerticalAlignment\">C</char>"},
      {"IsBillboarded", "<int name=\"IsBillboarded\">0</int>"},
      {"RelativePositionX", "<double name=\"RelativePositionX\">0</double>"},
      {"RelativePositionY", "<double name=\"RelativePositionY\">1</double>"},
      {"RelativePositionZ", "<double name=\"RelativePositionZ\">0</double>"},
      {"RelativeRotationX", "<double name=\"RelativeRotationX\">0</double>"},
      {"RelativeRotationY", "<double name=\"RelativeRotationY\">0</double>"},
      {"RelativeRotationZ", "<double name=\"RelativeRotationZ\">0</double>"}};
  // clang-format on
  return Component("SpriteWorld", keys, without);
}

// A lit box: its transform, mesh and material, with `transform` and `material` given whole and
// the extra components added.
std::string Box(const std::string& name, const std::string& transform, const std::string& material,
                const std::string& extra = "") {
  return "<Database name=\"" + name + "\">" + transform +
         "<Database name=\"Mesh\"><string name=\"Filename\">Box.mesh</string><int name=\"HasTexture\">0</int>"
         "</Database>" +
         material + extra + "</Database>";
}

const char* const kTransform =
    "<Database name=\"Transform\"><double name=\"PositionX\">0</double><double name=\"PositionY\">1</double>"
    "<double name=\"PositionZ\">4</double><xmmatrix4 name=\"Rotation\"></xmmatrix4><vec4 name=\"Scale\">1 1 1</vec4>"
    "</Database>";
const char* const kMaterial =
    "<Database name=\"Material\"><xmfloat4 name=\"Ambient\">0.2 0.2 0.2 1</xmfloat4>"
    "<xmfloat4 name=\"Diffuse\">0.6 0.6 0.6 1</xmfloat4><xmfloat4 name=\"Specular\">0.2 0.2 0.2 16</xmfloat4>"
    "</Database>";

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

// A font file whose one page image is `page`.
std::string FontFile(const std::string& page) {
  return "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0\n"
         "page id=0 file=" +
         page +
         "\n"
         "chars count=1\n"
         "char id=72 x=0 y=0 width=20 height=24 xoffset=0 yoffset=4 xadvance=22 page=0 chnl=15\n";
}

struct Row {
  const char* name;
  std::string objects;                  // added to the level's objects
  int exitStatus;                       // 1: a content check ended the engine; 0: the level's script did
  std::vector<std::string> printed;     // lines that must be printed, whole
  std::vector<std::string> notPrinted;  // lines that must not be
  std::vector<std::pair<std::string, std::string>> files = {};  // written into the working folder
  std::string archetypes = {};                                  // added to Archetypes.xml's archetypes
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
  for (const auto& [path, bytes] : row.files) WorkingFolder::Write(path, bytes);
  if (!row.archetypes.empty()) {
    const std::string archetypesPath = "Assets/GameObjects/Archetypes.xml";
    std::stringstream archetypes;
    archetypes << std::ifstream(archetypesPath).rdbuf();
    std::string text = archetypes.str();
    const std::size_t end = text.rfind("</Database>");
    ASSERT_NE(end, std::string::npos);
    text.insert(end, row.archetypes + "\n");
    WorkingFolder::Write(archetypesPath, text);
  }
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
        {"Hey Guys! Twin at x 0"}},
    // A drawn component that lacks a key it reads, or holds it as another kind, is not drawn.
    Row{"MeshWithoutMaterial", Box("Bare", kTransform, ""), 0,
        {"MeshCompHandler: object \"Bare\" in level \"SplashScreens\": it has no database \"Material\"; its \"Mesh\" "
         "is not drawn", kRan}, {}},
    Row{"MeshWithoutTransform", Box("Loose", "", kMaterial), 0,
        {"MeshCompHandler: object \"Loose\" in level \"SplashScreens\": it has no database \"Transform\"; its "
         "\"Mesh\" is not drawn", kRan}, {}},
    Row{"MaterialColourOfAnotherKind",
        Box("Dull", kTransform, "<Database name=\"Material\"><xmfloat4 name=\"Ambient\">0.2 0.2 0.2 1</xmfloat4>"
                                "<double name=\"Diffuse\">0.6</double>"
                                "<xmfloat4 name=\"Specular\">0.2 0.2 0.2 16</xmfloat4></Database>"), 0,
        {"MeshCompHandler: object \"Dull\" in level \"SplashScreens\": its \"Material\" has no xmfloat4 or vec4 "
         "\"Diffuse\"; its \"Mesh\" is not drawn", kRan}, {}},
    Row{"TransformValueOfAnotherKind",
        Box("Flat", "<Database name=\"Transform\"><double name=\"PositionX\">0</double>"
                    "<double name=\"PositionY\">1</double><double name=\"PositionZ\">4</double>"
                    "<xmmatrix4 name=\"Rotation\"></xmmatrix4><double name=\"Scale\">1</double></Database>",
            kMaterial), 0,
        {"MeshCompHandler: object \"Flat\" in level \"SplashScreens\": its \"Transform\" has no vec4 \"Scale\"; its "
         "\"Mesh\" is not drawn", kRan}, {}},
    Row{"GlowValueOfAnotherKind",
        Box("Lit", kTransform, kMaterial, "<Database name=\"Glow\"><double name=\"r\">1</double>"
                                          "<string name=\"g\">green</string><double name=\"b\">0</double></Database>"), 0,
        {"MeshCompHandler: object \"Lit\" in level \"SplashScreens\": its \"Glow\" has no double \"g\"; its \"Mesh\" "
         "is not drawn", kRan}, {}},
    Row{"GlowOfAnotherKind", Box("Halo", kTransform, kMaterial, "<int name=\"Glow\">1</int>"), 0,
        {"MeshCompHandler: object \"Halo\" in level \"SplashScreens\": it has no database \"Glow\"; its \"Mesh\" is "
         "not drawn", kRan}, {}},
    Row{"HudTextWithoutColor", "<Database name=\"Banner\">" + HudText("Color") + "</Database>", 0,
        {"SpriteManager: object \"Banner\" in level \"SplashScreens\": its \"SpriteHUD\" has no xmfloat4 or vec4 "
         "\"Color\"; not drawn", kRan}, {}},
    Row{"HudTextMessageOfAnotherKind",
        "<Database name=\"Banner\">" + HudText("Message", "<double name=\"Message\">7</double>") + "</Database>", 0,
        {"SpriteManager: object \"Banner\" in level \"SplashScreens\": its \"SpriteHUD\" has no string \"Message\"; "
         "not drawn", kRan}, {}},
    Row{"HudTextWithoutPixelScale", "<Database name=\"Banner\">" + HudText("PixelScale") + "</Database>", 0,
        {"SpriteManager: object \"Banner\" in level \"SplashScreens\": its \"SpriteHUD\" has no double "
         "\"PixelScale\"; not drawn", kRan}, {}},
    Row{"HudTextScreenPositionXOfAnotherKind",
        "<Database name=\"Banner\">" +
            HudText("ScreenPositionX", "<string name=\"ScreenPositionX\">left</string>") + "</Database>", 0,
        {"SpriteManager: object \"Banner\" in level \"SplashScreens\": its \"SpriteHUD\" has no double "
         "\"ScreenPositionX\"; not drawn", kRan}, {}},
    Row{"HudWithoutIsText", "<Database name=\"Banner\">" + HudText("IsText") + "</Database>", 0,
        {"SpriteManager: object \"Banner\" in level \"SplashScreens\": its \"SpriteHUD\" has no int \"IsText\"; not "
         "drawn", kRan}, {}},
    Row{"HudImageWithoutWidth", "<Database name=\"Panel\">" + HudImage("Width") + "</Database>", 0,
        {"SpriteManager: object \"Panel\" in level \"SplashScreens\": its \"SpriteHUD\" has no double \"Width\"; "
         "not drawn", kRan}, {}},
    Row{"WorldTextWithoutRelativePosition", Object("Label", WorldText("RelativePositionY")), 0,
        {"SpriteManager: object \"Label\" in level \"SplashScreens\": its \"SpriteWorld\" has no double "
         "\"RelativePositionY\"; not drawn", kRan}, {}},
    // The check the engine keeps for a text without its alignment names the object and the key.
    Row{"HudTextWithoutAlignment", "<Database name=\"Banner\">" + HudText("VerticalAlignment") + "</Database>", 1,
        {"The expression !shHorizAlignment.IsValid() || !shVertAlignment.IsValid() failed.",
         "DETAILS: All text must have a vertical and horizontal alignment setting (no char \"VerticalAlignment\" in the "
         "\"SpriteHUD\" of object \"Banner\" in level \"SplashScreens\")"}, {kRan}},
    // A font that cannot be used is refused with a line naming the file and the object; its text
    // is not drawn.
    Row{"GarbageFont",
        "<Database name=\"Banner\">" + HudText("Font", "<string name=\"Font\">Garbage</string>") + "</Database>", 0,
        {"Font: \"Assets/Fonts/Garbage.fnt\" gives no line height or page size (named by the \"SpriteHUD\" \"Font\" "
         "of object \"Banner\" in level \"SplashScreens\"); its text is not drawn", kRan}, {},
        {{"Assets/Fonts/Garbage.fnt", "this is no font\n"}}},
    Row{"FontPageMissing",
        "<Database name=\"Banner\">" + HudText("Font", "<string name=\"Font\">NoPage</string>") + "</Database>", 0,
        {"Font: page image \"Assets/Fonts/NoSuchPage.png\" of \"Assets/Fonts/NoPage.fnt\" could not be loaded (named "
         "by the \"SpriteHUD\" \"Font\" of object \"Banner\" in level \"SplashScreens\"); its text is not drawn", kRan},
        {}, {{"Assets/Fonts/NoPage.fnt", FontFile("NoSuchPage.png")}}},
    Row{"FontPageUndecodable",
        "<Database name=\"Banner\">" + HudText("Font", "<string name=\"Font\">BadPage</string>") + "</Database>", 0,
        {"Font: page image \"Assets/Fonts/BadPage.png\" of \"Assets/Fonts/BadPage.fnt\" could not be loaded (named "
         "by the \"SpriteHUD\" \"Font\" of object \"Banner\" in level \"SplashScreens\"); its text is not drawn", kRan},
        {}, {{"Assets/Fonts/BadPage.fnt", FontFile("BadPage.png")}, {"Assets/Fonts/BadPage.png", "not a picture"}}},
    // A model file out of its format names the object that named it.
    Row{"BrokenStaticModel",
        Object("Statue", "<Database name=\"ModelStatic\"><string name=\"Name\">Broken</string></Database>"), 1,
        {"The expression !bFileReads failed.",
         "DETAILS: Assets/Models/Static/Broken.mdl, line 1: expected \"Vertices:\" (named by the \"ModelStatic\" \"Name\" of "
         "object \"Statue\" in level \"SplashScreens\")"}, {kRan},
        {{"Assets/Models/Static/Broken.mdl", "this is no model\n"}}},
    // An object a script makes from an archetype names both.
    Row{"ArchetypeNamingAMissingModel", kMaker, 1,
        {"The expression !pFile failed.",
         "DETAILS: File failed to open: Assets/Models/Static/NoSuchModel.mdl (named by the \"ModelStatic\" \"Name\" of "
         "object \"Ghost0\" in level \"SplashScreens\", made from archetype \"Ghost\")"}, {kRan},
        {{"Scripts/MakeFrom.lua", MakeFromScript("Ghost", "Ghost0")}},
        Object("Ghost", "<Database name=\"ModelStatic\"><string name=\"Name\">NoSuchModel</string></Database>")},
    // Given twice, the later is kept, as for objects, with one line.
    Row{"TwoComponentsOfOneName",
        Object("Dup", TransformAt("7") +
                          "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>"), 0,
        {"LevelManager: object \"Dup\" in level \"SplashScreens\" gives two components named \"Transform\"; the "
         "later one is kept", "Hey Guys! Dup at x 7", kRan},
        {"Hey Guys! Dup at x 0"}},
    Row{"TwoArchetypesOfOneName", kMaker, 0,
        {"Engine: \"Assets/GameObjects/Archetypes.xml\" gives two archetypes named \"Echo\"; the later one is kept",
         "Hey Guys! Echo0 at x 7", kRan},
        {"Hey Guys! Echo0 at x 0"}, {{"Scripts/MakeFrom.lua", MakeFromScript("Echo", "Echo0")}},
        Object("Echo", "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>", "0") +
            Object("Echo", "<Database name=\"Script\"><string name=\"FileName\">SayWhere.lua</string></Database>",
                   "7")}),
    [](const ::testing::TestParamInfo<Row>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

}  // namespace
