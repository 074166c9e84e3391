// The real executable on the game's own content, each value of each kind of object broken in turn.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ContentCases.h"
#include "ContentModel.h"
#include "Core/Content/ContentNeeds.h"
#include "Core/KnownKeys.h"
#include "FixtureLevel.h"
#include "Support/ContentBreaks.h"
#include "Support/GameProcess.h"
#include "Support/WorkingFolder.h"

// Where the cases come from: the objects of the game's levels, archetypes and menus, one of each
// shape (ContentCases.h), and a few objects below that take reads the content does not take yet.
// Each value of each component is removed, given as another kind, given a name that finds nothing
// or a copy of its file that only it names, or a choosing value outside its choices; each whole
// component is removed and given as another kind. The values an object holds beside its
// components ("Kind", a menu item's message) are the scripts' and the menus', not the engine
// readers', and are left alone. Each case has two copies: one in the renderer's lit level and one
// made from an archetype by a script during play. The copies share a few runs of the executable
// (RunOf): every run costs seconds.
//
// What each must give: a line of the house form naming the object (and its archetype) and the key
// or component, once for its making; or, for the README's kept checks, the end through the check
// with details naming object, component and key. Never the database's anonymous "holds another
// type" line, a line naming a file it was given but not the object, a check the README does not
// list, or nothing at all. A case may be silent only where its value is one the engine may take (a
// copy of a file, a letter it allows) or does not need: those are listed in kSilent with their
// reasons, and a listed case that prints a line about its object fails, so the list cannot go
// stale unseen. Seeing each object drawn would prove more, but a run cannot tell one object's
// pixels among hundreds; a silent case is held to print nothing about its object in any pass of
// every frame it stands in, as a whole object is.
//
// A kept end stops its run, so each runs alone, and only where no other test runs the same check
// (KeptRuns).
namespace {

using content_cases::Case;
using content_cases::Change;
using content_model::Component;
using content_model::Object;
using game_process::GameProcess;

std::string Read(const std::string& path) {
  std::stringstream read;
  read << std::ifstream(path).rdbuf();
  return read.str();
}

// Objects of kinds the engine reads that the game's content does not hold yet: a mesh with every
// map and a texture transform, a glowing mesh (its "TextureName" the glow map), a skinned model
// with a glow and its own colours, a static model with a texture transform, the particle types
// the game does not use, and a turned world text.
const char* const kNotYetInContent = R"(<Database name="GameObjects">
<Database name="MappedBox"><Database name="Transform"><double name="PositionX">-4</double>
  <double name="PositionY">1</double><double name="PositionZ">4</double><xmmatrix4 name="Rotation"></xmmatrix4>
  <vec4 name="Scale">1 1 1</vec4></Database>
<Database name="Mesh"><string name="Filename">Box.mesh</string><int name="HasTexture">1</int>
  <string name="TextureName">Crate.png</string><int name="HasNormalMap">1</int>
  <string name="NormalMapName">CrateNormal.png</string><int name="HasSpecularMap">1</int>
  <string name="SpecularMapName">CrateSpecular.png</string></Database>
<Database name="Material"><xmfloat4 name="Ambient">0.2 0.2 0.2 1</xmfloat4>
  <xmfloat4 name="Diffuse">0.7 0.7 0.7 1</xmfloat4><xmfloat4 name="Specular">0.2 0.2 0.2 16</xmfloat4></Database>
<Database name="TextureTransform"><double name="scaleU">2</double><double name="scaleV">2</double>
  <double name="translateU">0</double><double name="translateV">0</double></Database></Database>
<Database name="GlowingBall"><Database name="Transform"><double name="PositionX">4</double>
  <double name="PositionY">1</double><double name="PositionZ">4</double><xmmatrix4 name="Rotation"></xmmatrix4>
  <vec4 name="Scale">1 1 1</vec4></Database>
<Database name="Mesh"><string name="Filename">Sphere.mesh</string><int name="HasTexture">0</int>
  <string name="TextureName">BeaconLamp.tif</string></Database>
<Database name="Material"><xmfloat4 name="Ambient">0.2 0.2 0.2 1</xmfloat4>
  <xmfloat4 name="Diffuse">0.7 0.7 0.7 1</xmfloat4><xmfloat4 name="Specular">0.2 0.2 0.2 16</xmfloat4></Database>
<Database name="Glow"><double name="r">1</double><double name="g">0.8</double><double name="b">0.3</double>
</Database></Database>
<Database name="GlowingFigure"><Database name="Transform"><double name="PositionX">2</double>
  <double name="PositionY">0</double><double name="PositionZ">2</double><xmmatrix4 name="Rotation"></xmmatrix4>
  <vec4 name="Scale">1 1 1</vec4></Database>
<Database name="ModelSkinned"><string name="Name">Wiggler</string><string name="AnimationName">Run</string>
  <float name="TimeMarker">0</float><std::vector name="FinalTransformations"></std::vector></Database>
<Database name="Material"><int name="UseDefault">1</int></Database>
<Database name="Glow"><double name="r">0.2</double><double name="g">1</double><double name="b">0.2</double>
</Database></Database>
<Database name="ScrolledBeacon"><Database name="Transform"><double name="PositionX">-2</double>
  <double name="PositionY">0</double><double name="PositionZ">6</double><xmmatrix4 name="Rotation"></xmmatrix4>
  <vec4 name="Scale">1 1 1</vec4></Database>
<Database name="ModelStatic"><string name="Name">Beacon</string></Database>
<Database name="TextureTransform"><double name="scaleU">1</double><double name="scaleV">1</double>
  <double name="translateU">0.5</double><double name="translateV">0</double></Database></Database>
<Database name="DustCloud"><Database name="Transform"><double name="PositionX">0</double>
  <double name="PositionY">1</double><double name="PositionZ">4</double><xmmatrix4 name="Rotation"></xmmatrix4>
  <vec4 name="Scale">1 1 1</vec4></Database>
<Database name="ParticleSystem"><string name="Type">Dust</string><double name="EmitDirectionX">0</double>
  <double name="EmitDirectionY">1</double><double name="EmitDirectionZ">0</double></Database></Database>
<Database name="SmallBang"><Database name="Transform"><double name="PositionX">1</double>
  <double name="PositionY">1</double><double name="PositionZ">4</double><xmmatrix4 name="Rotation"></xmmatrix4>
  <vec4 name="Scale">1 1 1</vec4></Database>
<Database name="ParticleSystem"><string name="Type">ExplosionSmall</string></Database></Database>
<Database name="MineBang"><Database name="Transform"><double name="PositionX">-1</double>
  <double name="PositionY">1</double><double name="PositionZ">4</double><xmmatrix4 name="Rotation"></xmmatrix4>
  <vec4 name="Scale">1 1 1</vec4></Database>
<Database name="ParticleSystem"><string name="Type">ExplosionMine</string></Database></Database>
<Database name="Signpost"><Database name="Transform"><double name="PositionX">0</double>
  <double name="PositionY">2</double><double name="PositionZ">3</double><xmmatrix4 name="Rotation"></xmmatrix4>
  <vec4 name="Scale">1 1 1</vec4></Database>
<Database name="SpriteWorld"><int name="IsText">1</int><string name="Font">DejaVuSans</string>
  <string name="Message">This way</string><double name="PixelScale">0.5</double>
  <xmfloat4 name="Color">1 1 0.5 1</xmfloat4><double name="RelativePositionX">0</double>
  <double name="RelativePositionY">0.5</double><double name="RelativePositionZ">0</double>
  <int name="IsBillboarded">0</int><double name="RelativeRotationX">0</double>
  <double name="RelativeRotationY">30</double><double name="RelativeRotationZ">0</double>
  <char name="HorizontalAlignment">L</char><char name="VerticalAlignment">T</char></Database></Database>
</Database>)";

// Every object of the game's content, from its levels, archetypes and menus, then those above.
const std::vector<Object>& Content() {
  static const std::vector<Object> objects = [] {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HP_GAME_FOLDER "/Assets/Levels"))
      if (entry.path().extension() == ".xml") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::vector<Object> all;
    const std::string root = HP_GAME_FOLDER "/";
    for (const std::string& file : files)
      for (Object& o : content_model::ObjectsOf(Read(file), file.substr(root.size()), false)) all.push_back(o);
    for (const char* file : {"Assets/GameObjects/Archetypes.xml"})
      for (Object& o : content_model::ObjectsOf(Read(root + file), file, false)) all.push_back(o);
    for (const char* file : {"Assets/GameObjects/MainMenu.xml", "Assets/GameObjects/PauseMenu.xml"})
      for (Object& o : content_model::ObjectsOf(Read(root + file), file, true)) all.push_back(o);
    for (Object& o : content_model::ObjectsOf(kNotYetInContent, "ContentClassTest.cpp", false)) all.push_back(o);
    return all;
  }();
  return objects;
}

const std::vector<content_cases::Representative>& Representatives() {
  static const std::vector<content_cases::Representative> reps = content_cases::RepresentativesOf(Content());
  return reps;
}

const std::vector<Case>& AllCases() {
  static const std::vector<Case> cases = content_cases::CasesOf(Representatives());
  return cases;
}

bool Is(const Case& c, const char* kind, const char* key, std::initializer_list<Change> changes) {
  return c.Kind() == kind && c.key == key && std::find(changes.begin(), changes.end(), c.change) != changes.end();
}
bool IsSprite(const Case& c) { return c.Kind() == "SpriteHUD" || c.Kind() == "SpriteWorld"; }
const Component& ComponentOf(const Case& c) { return *c.rep->Find(c.component); }

// The checks the README lists under "Content that ends the engine on purpose", in its order, and
// which cases reach each; TheKeptListIsTheReadmes holds the two to the same expressions.
struct KeptEnd {
  const char* expression;
  const char* text;  // how the check's details begin
  bool (*reaches)(const Case& c);
};

// clang-format off
const KeptEnd kKeptEnds[] = {
    // A whole file that is missing and a level without a component list: no case of an object's
    // content reaches them.
    {"true", "Missing File", [](const Case&) { return false; }},
    {"!dhdCurrMeshList.IsValid()", "Um hello? component list much?", [](const Case&) { return false; }},
    {"!dhdCurrLightList.IsValid()", "Um hello? component list much?", [](const Case&) { return false; }},
    {"!dhdCurStaticModelList.IsValid()", "Um hello? component list much?", [](const Case&) { return false; }},
    {"!dhdCurSkinnedModelList.IsValid()", "Um hello? component list much?", [](const Case&) { return false; }},
    {"!dhdPSList.IsValid()", "Um hello? component list much?", [](const Case&) { return false; }},
    {"!dhFileName.IsValid()", "All models must contain a database entry called 'Name'", [](const Case& c) {
       return Is(c, "ModelStatic", "Name", {Change::Removed, Change::OtherKind}) ||
              Is(c, "ModelSkinned", "Name", {Change::Removed, Change::OtherKind}); }},
    {"!dhAnimName.IsValid()", "All models must contain a database entry called 'AnimationName'", [](const Case& c) {
       return Is(c, "ModelSkinned", "AnimationName", {Change::Removed, Change::OtherKind}); }},
    {"!dhFileName.IsValid()", "All meshes must contain a database entry called 'Filename'", [](const Case& c) {
       return Is(c, "Mesh", "Filename", {Change::Removed, Change::OtherKind}); }},
    {"!dhType.IsValid()", "All particles must have a Type variable in the database", [](const Case& c) {
       return Is(c, "ParticleSystem", "Type", {Change::Removed, Change::OtherKind}); }},
    {"!dhFontName.IsValid()", "All Text components must have a font name", [](const Case& c) {
       return IsSprite(c) && content_cases::IsText(ComponentOf(c)) &&
              (Is(c, "SpriteHUD", "Font", {Change::Removed, Change::OtherKind}) ||
               Is(c, "SpriteWorld", "Font", {Change::Removed, Change::OtherKind})); }},
    {"!dhSpriteFileName.IsValid()", "All Sprite components must have an image file name", [](const Case& c) {
       return IsSprite(c) && !content_cases::IsText(ComponentOf(c)) &&
              (Is(c, "SpriteHUD", "ImageFileName", {Change::Removed, Change::OtherKind}) ||
               Is(c, "SpriteWorld", "ImageFileName", {Change::Removed, Change::OtherKind})); }},
    {"!shHorizAlignment.IsValid() || !shVertAlignment.IsValid()",
     "All text must have a vertical and horizontal alignment setting", [](const Case& c) {
       if (!IsSprite(c) || !content_cases::IsShown(ComponentOf(c))) return false;
       if (c.Kind() == "SpriteWorld" && !content_cases::IsText(ComponentOf(c))) return false;  // not drawn
       return (c.key == "HorizontalAlignment" || c.key == "VerticalAlignment") &&
              (c.change == Change::Removed || c.change == Change::OtherKind); }},
    {"!pFile", "File failed to open: ", [](const Case& c) {
       return Is(c, "ModelStatic", "Name", {Change::NoSuchName}) ||
              Is(c, "ModelSkinned", "Name", {Change::NoSuchName}); }},
    {"!pFile", "Failed to open font file ", [](const Case& c) {
       return IsSprite(c) && content_cases::IsText(ComponentOf(c)) && c.key == "Font" &&
              c.change == Change::NoSuchName; }},
    {"true", "This is for user generated mesh data at the moment and you can only allocate a grid!",
     [](const Case& c) { return Is(c, "Mesh", "Filename", {Change::NoSuchName}); }},
    {"!bFileReads", "", [](const Case&) { return false; }},  // no case writes a model file out of its format
    {"true", "Lua Error! function ", [](const Case& c) { return Is(c, "Script", "FileName", {Change::NoSuchName}); }},
};
// clang-format on

const KeptEnd* KeptEndOf(const Case& c) {
  for (const KeptEnd& end : kKeptEnds)
    if (end.reaches(c)) return &end;
  return nullptr;
}

// The cases that may print nothing about their object, and why.
struct Silent {
  const char* why;
  bool (*holds)(const Case& c);
};

bool Holds(const Case& c, const char* component) { return c.rep->Find(component) != nullptr; }
bool ValueIs(const Case& c, const char* component, const char* key, const char* text) {
  const Component* held = c.rep->Find(component);
  const content_model::Value* value = held != nullptr ? held->Find(key) : nullptr;
  return value != nullptr && value->text == text;
}
// Drawn or made in its object's shape: a mesh, a model, a body.
bool Shaped(const Case& c) {
  return Holds(c, "Mesh") || Holds(c, "ModelStatic") || Holds(c, "ModelSkinned") || Holds(c, "Body");
}
// Placed where its object is: the shaped, an emitter, world text, a spot light, the main camera.
bool Placed(const Case& c) {
  return Shaped(c) || Holds(c, "ParticleSystem") || Holds(c, "SpriteWorld") || ValueIs(c, "Light", "type", "2") ||
         c.rep->name == "MainCamera";
}
bool OneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* one : keys)
    if (key == one) return true;
  return false;
}

// clang-format off
const Silent kSilent[] = {
    {"an object without that component is whole: it has nothing of that kind to draw, light, make or run",
     [](const Case& c) {
       return c.key.empty() && c.change == Change::Removed &&
              OneOf(c.Kind(), {"ModelStatic", "ModelSkinned", "Mesh", "Light", "ParticleSystem", "Body", "Script",
                               "SpriteHUD", "SpriteWorld", "TextureTransform", "Glow"}); }},
    {"a file name may name any copy of a file: the object is drawn or run from the copy",
     [](const Case& c) { return c.change == Change::OwnFile; }},
    {"an alignment letter may be any letter: the others start the text at the edge and read no anchor",
     [](const Case& c) { return IsSprite(c) && c.change == Change::Outside; }},
    {"only scripts read an object's turn about x and z",
     [](const Case& c) { return c.Kind() == "Transform" && OneOf(c.key, {"RotationX", "RotationZ"}); }},
    {"only a body reads its object's turn about y",
     [](const Case& c) { return c.Kind() == "Transform" && c.key == "RotationY" && !Holds(c, "Body"); }},
    {"nothing of the object is drawn or made in its shape (a light, an emitter, the camera, a billboarded text): "
     "its size and turn are not read",
     [](const Case& c) {
       const bool turned = Holds(c, "SpriteWorld") && ValueIs(c, "SpriteWorld", "IsBillboarded", "0");
       return c.Kind() == "Transform" && !Shaped(c) && (c.key == "Scale" || (c.key == "Rotation" && !turned)); }},
    {"nothing of the object is placed (a spawn point, a sun, a HUD element): only scripts read its Transform",
     [](const Case& c) { return c.Kind() == "Transform" && !Placed(c); }},
    {"a body's gravity factor and restitution are optional: without them it takes the defaults",
     [](const Case& c) {
       return Is(c, "Body", "GravityFactor", {Change::Removed}) || Is(c, "Body", "Restitution", {Change::Removed}); }},
    {"a skinned model's material without \"UseDefault\" 0 leaves its own colours untinted",
     [](const Case& c) {
       return c.Kind() == "Material" && Holds(c, "ModelSkinned") && !Holds(c, "Mesh") && c.change == Change::Removed &&
              (c.key == "UseDefault" || c.key.empty()); }},
    {"a hidden sprite (alpha 0) reads nothing after its colour: its alignment and anchors",
     [](const Case& c) {
       return IsSprite(c) && !content_cases::IsShown(ComponentOf(c)) &&
              OneOf(c.key, {"HorizontalAlignment", "VerticalAlignment", "ScreenPositionX", "ScreenPositionY"}); }},
    {"a world element without \"IsText\" is text",
     [](const Case& c) { return Is(c, "SpriteWorld", "IsText", {Change::Removed}); }},
    {"a billboarded text faces the camera: its rotations are not read",
     [](const Case& c) {
       return c.Kind() == "SpriteWorld" && !ValueIs(c, "SpriteWorld", "IsBillboarded", "0") &&
              OneOf(c.key, {"RelativeRotationX", "RelativeRotationY", "RelativeRotationZ"}); }},
    {"a map flag left out is off: the mesh is drawn without that map",
     [](const Case& c) {
       return Is(c, "Mesh", "HasNormalMap", {Change::Removed}) ||
              Is(c, "Mesh", "HasSpecularMap", {Change::Removed}); }},
    {"an untextured mesh without a texture name glows without a map",
     [](const Case& c) {
       return Is(c, "Mesh", "TextureName", {Change::Removed}) && ValueIs(c, "Mesh", "HasTexture", "0"); }},
};
// clang-format on

const Silent* SilentOf(const Case& c) {
  for (const Silent& silent : kSilent)
    if (silent.holds(c)) return &silent;
  return nullptr;
}

// The reader of the level-file test of the kept checks that reads the case's kept key; null for
// a kind of component it has none for.
const content::Reader* KeptReaderOf(const Case& c) {
  if (c.Kind() == "Mesh") return &content::kMeshReader;
  if (c.Kind() == "ModelStatic") return &content::kStaticModelReader;
  if (c.Kind() == "ModelSkinned") return &content::kSkinnedModelReader;
  if (c.Kind() == "ParticleSystem") return &content::kParticleReader;
  if (c.Kind() == "SpriteWorld") return &content::kWorldTextReader;
  if (c.Kind() == "SpriteHUD")
    return content_cases::IsText(ComponentOf(c)) ? &content::kHudTextReader : &content::kHudImageReader;
  return nullptr;
}

// How the level-file test of the kept checks breaks the case's key: removed (true), given as
// another kind (false), or not at all.
std::optional<bool> KeptCheckTestRemoves(const Case& c) {
  for (const content_test::KeptBreak& b : content_test::KeptBreaks())
    if (b.reader == KeptReaderOf(c) && KnownKeyTable[b.kept->need.key] == c.key) return b.missing;
  return std::nullopt;
}

// A kept case run alone, made from an archetype.
struct KeptRun {
  const Case* c;
};

void PrintTo(const KeptRun& run, std::ostream* out) { *out << run.c->Name(); }

// The kept cases that run: only those no other test runs the same way. The level-file test of
// the kept checks (KeptCheckTest) breaks each kept key in a level file, and LevelContentTest names
// a model, a HUD font and a mesh shape that find nothing there, and a model from an archetype. An
// object made from an archetype has its models, mesh and emitter made by the same code as a level
// file's; only the sprites' fonts and images are loaded apart, with the level. So each sprite
// check runs once from an archetype (both alignment letters meet one check), its key broken the
// other way than in the level-file test, and a font that finds nothing.
std::vector<KeptRun> KeptRuns() {
  std::vector<KeptRun> runs;
  std::set<std::string> taken;
  for (const Case& c : AllCases()) {
    const KeptEnd* end = KeptEndOf(c);
    if (end == nullptr || !IsSprite(c)) continue;
    const std::string check = std::string(KeptReaderOf(c)->name) + std::to_string(end - kKeptEnds);
    const std::optional<bool> removes = KeptCheckTestRemoves(c);
    const bool otherWay = !removes.has_value() || *removes != (c.change == Change::Removed);
    if ((c.change == Change::NoSuchName || otherWay) && taken.insert(check).second) runs.push_back({&c});
  }
  return runs;
}

// What a case's object must give.
enum class Expect { Line, Silent, Kept };

Expect ExpectOf(const Case& c) {
  if (KeptEndOf(c) != nullptr) return Expect::Kept;
  return SilentOf(c) != nullptr ? Expect::Silent : Expect::Line;
}

// The main camera is the one object named "MainCamera": its cases are made from archetypes under
// that name, one after the other.
bool IsCamera(const Object& object) { return object.name == "MainCamera"; }

const char* const kLevel = "SplashScreens";

// One object a run makes: a case's broken copy or (`c` null) a representative whole, standing in
// the level file or made from the archetype `archetype`.
struct Copy {
  const Case* c;
  const Object* object;  // as it is written
  std::string name;
  std::string archetype;  // empty: in the level file
  std::string value;      // the name it was given, for a name-changing case

  // How a line names it.
  std::string Describe() const {
    std::string described = "object \"" + name + "\" in level \"" + kLevel + "\"";
    return archetype.empty() ? described : described + ", made from archetype \"" + archetype + "\"";
  }
  std::string Label() const {
    return (c != nullptr ? c->Name() : name) + (archetype.empty() ? " (level file)" : " (made from an archetype)");
  }
  Expect Expected() const { return c != nullptr ? ExpectOf(*c) : Expect::Silent; }
};

// The copies of one case: in the level file (not for the camera) and made from an archetype.
void AddCopies(const Case& c, bool inLevel, bool madeFromArchetype, std::vector<Copy>* copies,
               std::vector<Object>* objects) {
  // Only a file name is each copy's own, and so tells whose a line about it is.
  const content_cases::Resolved* resolved = content_cases::ResolvedOf(c.component, c.key);
  const bool nameChanged = (c.change == Change::NoSuchName || c.change == Change::OwnFile) && resolved != nullptr &&
                           resolved->folder != nullptr;
  if (inLevel && !IsCamera(*c.rep)) {
    objects->push_back(content_cases::Changed(c, c.Name()));
    copies->push_back({&c, nullptr, c.Name(), "", nameChanged ? content_cases::ChangedName(c, c.Name()) : ""});
  }
  if (madeFromArchetype) {
    const std::string archetype = "A" + c.Name();
    objects->push_back(content_cases::Changed(c, archetype));
    copies->push_back({&c, nullptr, IsCamera(*c.rep) ? "MainCamera" : "Made" + c.Name(), archetype,
                       nameChanged ? content_cases::ChangedName(c, archetype) : ""});
  }
}

// The copies of one run and the objects they are written from, in step. Objects are kept apart
// from the copies until the run is written, so that the vector may grow.
struct Scene {
  std::vector<Copy> copies;
  std::vector<Object> objects;
};

// Moves the `index`th object of a run to a place of its own on a grid, where its "Transform"
// gives a position: objects made in one place would start inside each other, and each pair of
// bodies touching costs every step.
void Spread(Object* object, std::size_t index) {
  for (Component& c : object->components) {
    if (c.name != "Transform") continue;
    for (content_model::Value& value : c.values) {
      if (value.kind != "double" || (value.key != "PositionX" && value.key != "PositionZ")) continue;
      const double step = 3.0 * static_cast<double>(value.key == "PositionX" ? index % 24 : index / 24);
      value.text = std::to_string(std::stod(value.text) + step);
    }
  }
}

// A shared run's scene: each case's two copies, then each representative whole, twice.
Scene SharedScene(const std::vector<const Case*>& cases) {
  Scene scene;
  std::vector<const content_cases::Representative*> reps;
  for (const Case* c : cases) {
    AddCopies(*c, true, true, &scene.copies, &scene.objects);
    for (const content_cases::Representative& rep : Representatives())
      if (rep.object == c->rep && std::find(reps.begin(), reps.end(), &rep) == reps.end()) reps.push_back(&rep);
  }
  for (const content_cases::Representative* rep : reps) {
    if (!IsCamera(*rep->object)) {
      scene.objects.push_back(*rep->object);
      scene.copies.push_back({nullptr, nullptr, rep->label + "Whole", "", ""});
    }
    scene.objects.push_back(*rep->object);
    scene.copies.push_back({nullptr, nullptr, IsCamera(*rep->object) ? "MainCamera" : "Made" + rep->label + "Whole",
                            "A" + rep->label + "Whole", ""});
  }
  for (std::size_t i = 0; i < scene.copies.size(); ++i) {
    scene.copies[i].object = &scene.objects[i];
    Spread(&scene.objects[i], i);
  }
  return scene;
}

// Makes objects from archetypes: a batch every second frame from the third, the camera made
// again under its name in each; then ten frames and the end of the game. A run of a kept check
// draws no scene: the checks are met before anything needs the scene's effects.
std::string MakerScript(const std::vector<std::vector<const Copy*>>& batches, bool scene) {
  std::string lua = "batches = {\n";
  for (const auto& batch : batches) {
    lua += "  {";
    for (const Copy* copy : batch) lua += "{'" + copy->archetype + "', '" + copy->name + "'}, ";
    lua += "},\n";
  }
  return lua + "}\n" +
         "frame = 0\n"
         "function Start()\n" +
         (scene ? "  Send('LoadShaders')\n" : "") +
         "  Send('ChangeResolution', '640x360')\n"
         "end\n"
         "function Update()\n"
         "  frame = frame + 1\n"
         "  local step = (frame - 3) / 2\n"
         "  if frame >= 3 and (frame - 3) % 2 == 0 and step < #batches then\n"
         "    for _, made in ipairs(batches[step + 1]) do\n"
         "      if made[2] == 'MainCamera' then SendImmediate('SCR:DestroyObject', made[2]) end\n"
         "      SendImmediate('SCR:CreateObject', made[1], made[2])\n"
         "    end\n"
         "  end\n"
         "  if frame == 3 + 2 * #batches + 10 then\n"
         "    SayHey(' done')\n"
         "    Send('ExitGameMSG')\n"
         "  end\n"
         "end\n"
         "function End() end\n";
}

// Writes the scene into the working folder (a copy of the game's): the renderer's lit level with
// the level-file copies, the archetypes, the files the copies name, and the maker. The game's own
// scripts are made idle: they expect their match, and the cases are about what the engine reads.
void WriteScene(const std::vector<const Copy*>& copies, bool scene = true) {
  fixture_level::Install();
  for (const auto& entry : std::filesystem::directory_iterator("Scripts"))
    if (entry.path().extension() == ".lua") WorkingFolder::Write(entry.path().string(), fixture_level::kIdleScript);
  std::string objects, archetypes;
  std::vector<const Copy*> made, cameras;
  for (const Copy* copy : copies) {
    const std::string written = copy->archetype.empty() ? copy->name : copy->archetype;
    (copy->archetype.empty() ? objects : archetypes) += content_model::ObjectXml(*copy->object, written);
    if (!copy->archetype.empty()) (copy->name == "MainCamera" ? cameras : made).push_back(copy);
    if (copy->c != nullptr && copy->c->change == Change::OwnFile) {
      const content_cases::CopiedFile file = content_cases::FileFor(*copy->c, written);
      std::filesystem::copy_file(file.from, file.to, std::filesystem::copy_options::overwrite_existing);
    }
  }
  std::vector<std::vector<const Copy*>> batches;
  if (!made.empty()) batches.push_back(made);
  for (const Copy* camera : cameras) batches.push_back({camera});
  std::string level = fixture_level::Read(fixture_level::kLevelPath);
  level.replace(level.find("RendererCheck.lua"), std::string("RendererCheck.lua").size(), "Maker.lua");
  WorkingFolder::Write(fixture_level::kLevelPath, fixture_level::WithObjects(level, objects));
  fixture_level::AddArchetypes(archetypes);
  WorkingFolder::Write("Scripts/Maker.lua", MakerScript(batches, scene));
  // Without a display a check's details are printed rather than shown in a box.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

// What one run printed and how it ended.
struct Ran {
  std::vector<std::string> lines;
  int status;
};

Ran RunGame() {
  GameProcess game;
  const int status = game.WaitForExit(240.0);
  return {game.Lines(), status};
}

// True when `line` names the copy: its description, closed (not a longer name, not another making).
bool NamesCopy(const std::string& line, const Copy& copy) {
  const std::string described = copy.Describe();
  for (std::size_t at = line.find(described); at != std::string::npos; at = line.find(described, at + 1)) {
    const std::size_t end = at + described.size();
    if (end == line.size() || line[end] != ',') return true;
  }
  return false;
}

// The database's anonymous line, `Database: "<key>" in "<database>" holds another type ...`: the
// key and the database it names, or nothing for another line.
std::optional<std::pair<std::string, std::string>> AnonymousLine(const std::string& line) {
  const std::string head = "Database: \"", tail = "\" holds another type than the one asked for";
  if (line.rfind(head, 0) != 0 || line.find(tail) == std::string::npos) return std::nullopt;
  const std::size_t keyEnd = line.find('"', head.size());
  const std::size_t in = line.find("\" in \"", head.size());
  if (keyEnd == std::string::npos || in != keyEnd) return std::nullopt;
  const std::string key = line.substr(head.size(), keyEnd - head.size());
  const std::size_t dbAt = keyEnd + 6;
  return std::make_pair(key, line.substr(dbAt, line.find('"', dbAt) - dbAt));
}

using Anonymous = std::pair<std::string, std::string>;

// True when the copy may be the one the anonymous line (key, database) is about: its own object
// named as the database, or the key its case gives another kind in the component it names.
bool MayPrint(const Anonymous& anonymous, const Copy& copy) {
  if (anonymous.second == copy.name || anonymous.second == copy.archetype) return true;
  if (copy.c == nullptr || copy.c->change != Change::OtherKind) return false;
  if (copy.c->key.empty()) return anonymous.first == copy.c->component;
  return anonymous.first == copy.c->key && anonymous.second == copy.c->component;
}

// What a run's lines say of one copy: the lines naming it, the anonymous lines it printed, and
// the lines naming the file it was given without naming it.
struct Said {
  std::vector<std::string> named, anonymous, byValue;
  std::string anonymousNote;  // when its anonymous lines may be another case's
};

// True when `line` is said of the archetype the copy was made from, as a level loads: its sprites'
// files are loaded then, for every archetype, before any object is made from it.
bool NamesArchetypeOf(const std::string& line, const Copy& copy) {
  return !copy.archetype.empty() && line.find("of archetype \"" + copy.archetype + "\")") != std::string::npos;
}

Said SaidOf(const Copy& copy, const std::vector<std::string>& lines) {
  Said said;
  for (const std::string& line : lines) {
    if (NamesCopy(line, copy) || NamesArchetypeOf(line, copy)) {
      said.named.push_back(line);
    } else if (!copy.value.empty() && (line.find("\"" + copy.value) != std::string::npos ||
                                       line.find("/" + copy.value) != std::string::npos)) {
      said.byValue.push_back(line);
    }
  }
  return said;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The lines, each once, with how often it came when more than once.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  std::set<std::string> shown;
  for (const std::string& line : lines) {
    if (!shown.insert(line).second) continue;
    const auto times = std::count(lines.begin(), lines.end(), line);
    all += "\n    | " + line + (times > 1 ? "   (" + std::to_string(times) + " times)" : "");
  }
  return all;
}

// Why a copy's lines fail what its case must give; empty when they give it.
std::string Judge(const Copy& copy, const Said& said) {
  std::string why;
  if (!said.anonymous.empty()) why += " prints the database's anonymous line" + said.anonymousNote + ";";
  if (!said.byValue.empty()) why += " a line names the file it was given but not the object;";
  if (copy.Expected() == Expect::Silent) {
    if (!said.named.empty()) {
      const Silent* silent = copy.c != nullptr ? SilentOf(*copy.c) : nullptr;
      why += silent != nullptr ? " listed as silent (" + std::string(silent->why) + ") but prints about its object;"
                               : " a whole object prints about itself;";
    }
    return why;
  }
  if (said.named.empty()) return why + " prints nothing about its object;";
  const std::string named = Quoted(copy.c->key.empty() ? copy.c->component : copy.c->key);
  bool namesKey = false, repeats = false;
  for (const std::string& line : said.named) {
    namesKey = namesKey || line.find(named) != std::string::npos;
    repeats = repeats || std::count(said.named.begin(), said.named.end(), line) > 1;
  }
  if (repeats) why += " prints a line more than once for one making;";
  if (!namesKey) why += " no line about its object names " + named + ";";
  return why;
}

// The copy a run's end names: in the check's lines, its description or its name as a database
// path gives ("...GameObjects.<name>.Script"); null when none or several do.
const Copy* EndedBy(const std::vector<Copy>& copies, const std::vector<std::string>& lines) {
  std::size_t from = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("The expression ", 0) == 0 || lines[i].rfind("Error executing lua function", 0) == 0) {
      from = i;
      break;
    }
  const Copy* found = nullptr;
  for (const Copy& copy : copies) {
    bool named = false;
    for (std::size_t i = from; i < lines.size(); ++i)
      named = named || NamesCopy(lines[i], copy) || lines[i].find("." + copy.name + ".") != std::string::npos;
    if (!named) continue;
    if (found != nullptr) return nullptr;
    found = &copy;
  }
  return found;
}

// The lines of the check a run ended through: the Lua error before it, its expression and its
// details; empty when it ended otherwise.
std::vector<std::string> EndLines(const std::vector<std::string>& lines) {
  std::vector<std::string> end;
  for (const std::string& line : lines)
    if (line.rfind("The expression ", 0) == 0 || line.rfind("DETAILS: ", 0) == 0 ||
        line.rfind("Error executing lua function", 0) == 0)
      end.push_back(line);
  return end;
}

// True when the end's check is one the README lists.
bool EndsListed(const std::vector<std::string>& end) {
  for (const KeptEnd& kept : kKeptEnds) {
    bool expression = false, details = false;
    for (const std::string& line : end) {
      expression = expression || line == std::string("The expression ") + kept.expression + " failed.";
      details = details || line.rfind(std::string("DETAILS: ") + kept.text, 0) == 0;
    }
    if (expression && details) return true;
  }
  return false;
}

std::vector<std::string> LastLines(const std::vector<std::string>& lines, std::size_t count) {
  return {lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end()};
}

class ContentClassTest : public ::testing::TestWithParam<std::string> {};

// The shared run a case goes to. Every run of the executable costs seconds, so the kinds of
// component share two levels: what is drawn in the object's own look, and what places, moves or
// runs it. The main camera's cases run apart, made again one by one two frames apart, and so do
// the lights': each light that can be read draws its shadow map of every object in every frame.
std::string RunOf(const Case& c) {
  if (IsCamera(*c.rep)) return "MainCamera";
  if (c.rep->Find("Light") != nullptr) return "Lights";
  if (OneOf(c.Kind(), {"Transform", "Body", "Script"})) return "PlacedAndRun";
  return "Drawn";
}

// The shared runs, by name.
std::vector<std::string> SharedRuns() {
  std::set<std::string> runs;
  for (const Case& c : AllCases())
    if (ExpectOf(c) != Expect::Kept) runs.insert(RunOf(c));
  return {runs.begin(), runs.end()};
}

// The anonymous lines among `lines`, each once.
std::set<Anonymous> AnonymousLines(const std::vector<std::string>& lines) {
  std::set<Anonymous> found;
  for (const std::string& line : lines)
    if (const auto anonymous = AnonymousLine(line)) found.insert(*anonymous);
  return found;
}

std::string AnonymousText(const Anonymous& anonymous) {
  return "Database: \"" + anonymous.first + "\" in \"" + anonymous.second +
         "\" holds another type than the one asked for";
}

// True when the two copies break the same key of the same kind of component the same way.
bool Alike(const Copy& a, const Copy& b) {
  return a.c != nullptr && b.c != nullptr && a.c->Kind() == b.c->Kind() && a.c->key == b.c->key &&
         a.c->change == b.c->change;
}

// True when the copies, run alone, end the game before its script does.
bool EndsEarly(const Ran& ran) {
  return ran.status != 0 || std::count(ran.lines.begin(), ran.lines.end(), "Hey Guys! done") != 1;
}

Ran RunCopies(const std::vector<const Copy*>& copies) {
  WorkingFolder folder(HP_GAME_FOLDER);
  WriteScene(copies);
  return RunGame();
}

// The copy that ends the game where the end's lines name none (an engine check about no object):
// the copies run in halves, the half that ends kept, down to one; null where no half ends alone.
// A run a halving or two, and only where a run has already failed.
const Copy* EndingCopy(std::vector<const Copy*> suspects) {
  while (suspects.size() > 1) {
    const auto middle = suspects.begin() + static_cast<std::ptrdiff_t>(suspects.size() / 2);
    std::vector<const Copy*> first(suspects.begin(), middle), second(middle, suspects.end());
    if (EndsEarly(RunCopies(first)))
      suspects = first;
    else if (EndsEarly(RunCopies(second)))
      suspects = second;
    else
      return nullptr;
  }
  return suspects.empty() ? nullptr : suspects.front();
}

// Runs the copies and gives what they printed. A copy that ends the game before its script does
// is reported, and left out with the copies alike to it (which are reported unjudged), and the
// rest run again, so that one such fault hides no other. Where the end names no copy, the copy is
// found by running them in halves.
Ran RunToTheEnd(std::vector<const Copy*>* running) {
  for (int attempt = 0;; ++attempt) {
    const Ran ran = RunCopies(*running);
    if (!EndsEarly(ran)) return ran;
    std::vector<Copy> left;
    for (const Copy* copy : *running) left.push_back(*copy);
    const Copy* found = EndedBy(left, ran.lines);
    const Copy* culprit = found != nullptr ? (*running)[static_cast<std::size_t>(found - left.data())]
                          : attempt < 5    ? EndingCopy(*running)
                                           : nullptr;
    if (culprit == nullptr || attempt == 5) {
      ADD_FAILURE() << "the game ended with status " << ran.status << " before its script ended it"
                    << (attempt == 5 ? ", again:" : ", through no one copy:") << Joined(LastLines(ran.lines, 20));
      return {{}, ran.status};
    }
    const std::vector<std::string> end = EndLines(ran.lines);
    ADD_FAILURE() << culprit->Label() << ": ends the engine through "
                  << (EndsListed(end) ? "a listed check where a line was expected" : "a check the README does not list")
                  << (found == nullptr ? " (its lines name no object: found by running the copies in halves)" : "")
                  << Joined(end);
    std::vector<const Copy*> kept;
    for (const Copy* copy : *running) {
      if (copy != culprit && Alike(*copy, *culprit))
        ADD_FAILURE() << copy->Label() << ": not judged: left out with " << culprit->Label()
                      << ", alike, which ended the game";
      if (copy != culprit && !Alike(*copy, *culprit)) kept.push_back(copy);
    }
    *running = kept;
  }
}

// Which copies printed each anonymous line. Where the copies that may have printed one belong to
// several cases, each of a few such cases runs alone to tell; of more, each is told it may be one.
std::map<const Copy*, std::pair<std::vector<std::string>, std::string>> Blame(const std::vector<const Copy*>& copies,
                                                                              const std::vector<std::string>& lines) {
  std::map<const Copy*, std::pair<std::vector<std::string>, std::string>> blamed;
  std::map<const Case*, std::set<Anonymous>> alone;
  for (const Anonymous& anonymous : AnonymousLines(lines)) {
    std::vector<const Copy*> may;
    std::set<const Case*> cases;
    for (const Copy* copy : copies)
      if (MayPrint(anonymous, *copy)) {
        may.push_back(copy);
        cases.insert(copy->c);
      }
    EXPECT_FALSE(may.empty()) << "an anonymous line about no case: " << AnonymousText(anonymous);
    const bool tell = cases.size() > 1 && cases.size() <= 4;
    for (const Case* c : cases) {
      if (!tell || c == nullptr || alone.count(c) != 0) continue;
      std::vector<const Copy*> own;
      for (const Copy* copy : copies)
        if (copy->c == c) own.push_back(copy);
      alone[c] = AnonymousLines(RunToTheEnd(&own).lines);
    }
    for (const Copy* copy : may) {
      if (tell && copy->c != nullptr && alone[copy->c].count(anonymous) == 0) continue;
      blamed[copy].first.push_back(AnonymousText(anonymous));
      if (cases.size() > 4)
        blamed[copy].second = " (or another of the " + std::to_string(cases.size()) + " cases that may print it)";
    }
  }
  return blamed;
}

// Judges every copy of a run that ran to the game's end.
void JudgeRun(const std::vector<const Copy*>& copies, const std::vector<std::string>& lines) {
  const auto blamed = Blame(copies, lines);
  for (const Copy* copy : copies) {
    Said said = SaidOf(*copy, lines);
    if (const auto found = blamed.find(copy); found != blamed.end()) {
      said.anonymous = found->second.first;
      said.anonymousNote = found->second.second;
    }
    const std::string why = Judge(*copy, said);
    if (!why.empty())
      ADD_FAILURE() << copy->Label() << ":" << why << Joined(said.named) << Joined(said.anonymous)
                    << Joined(said.byValue);
  }
}

// Every case of the kind whose end is not kept, each copy in the level file and made from an
// archetype, with each representative whole beside them, in one run.
TEST_P(ContentClassTest, EachBrokenValueGivesItsLineOnceForEachMakingAndTheGameRunsOn) {
  std::vector<const Case*> cases;
  for (const Case& c : AllCases())
    if (RunOf(c) == GetParam() && ExpectOf(c) != Expect::Kept) cases.push_back(&c);
  const Scene scene = SharedScene(cases);
  std::vector<const Copy*> running;
  for (const Copy& copy : scene.copies) running.push_back(&copy);
  const Ran ran = RunToTheEnd(&running);
  if (!ran.lines.empty()) JudgeRun(running, ran.lines);
}

INSTANTIATE_TEST_SUITE_P(Runs, ContentClassTest, ::testing::ValuesIn(SharedRuns()),
                         [](const ::testing::TestParamInfo<std::string>& kind) { return kind.param; });

class ContentClassKeptTest : public ::testing::TestWithParam<KeptRun> {};

// A kept case alone: it ends the engine through its listed check, whose details name the object
// (made from an archetype, the object or, for a check made as a level loads, the archetype), the
// component and the key.
TEST_P(ContentClassKeptTest, EndsThroughItsListedCheckNamingObjectComponentAndKey) {
  const Case& c = *GetParam().c;
  const KeptEnd& kept = *KeptEndOf(c);
  Scene scene;
  AddCopies(c, false, true, &scene.copies, &scene.objects);
  ASSERT_EQ(scene.copies.size(), 1u);
  scene.copies[0].object = &scene.objects[0];
  const Copy& copy = scene.copies[0];
  WorkingFolder folder(HP_GAME_FOLDER);
  WriteScene({&copy}, false);
  const Ran ran = RunGame();
  EXPECT_EQ(ran.status, 1) << copy.Label() << ": runs on where the README lists its end through " << kept.expression
                           << Joined(SaidOf(copy, ran.lines).named);
  const std::string expression = std::string("The expression ") + kept.expression + " failed.";
  EXPECT_EQ(std::count(ran.lines.begin(), ran.lines.end(), expression), 1) << Joined(EndLines(ran.lines));
  // A sprite's font and image are checked for every archetype as a level loads, before any object
  // is made from it, so those details name the archetype; the alignment is checked where the
  // object a script made is drawn.
  const bool atLoad = std::string(kept.text) != content::kAlignmentText;
  const std::string archetype = "of archetype " + Quoted(copy.archetype);
  bool detailed = false;
  for (const std::string& line : ran.lines) {
    const bool names =
        atLoad && !copy.archetype.empty() ? line.find(archetype) != std::string::npos : NamesCopy(line, copy);
    detailed = detailed ||
               (line.rfind(std::string("DETAILS: ") + kept.text, 0) == 0 && names &&
                line.find(Quoted(c.component)) != std::string::npos && line.find(Quoted(c.key)) != std::string::npos);
  }
  EXPECT_TRUE(detailed) << copy.Label() << ": no details begin \"" << kept.text
                        << "\" and name the object, the component and the key" << Joined(EndLines(ran.lines));
}

INSTANTIATE_TEST_SUITE_P(Kept, ContentClassKeptTest, ::testing::ValuesIn(KeptRuns()),
                         [](const ::testing::TestParamInfo<KeptRun>& run) { return run.param.c->Name(); });

// The expressions the README's list of kept checks gives, in its order.
std::vector<std::string> ReadmeKeptExpressions() {
  const std::string readme = Read(HP_README);
  const std::size_t from = readme.find("### Content that ends the engine on purpose");
  const std::size_t to = readme.find("Every other content mistake", from);
  std::vector<std::string> expressions;
  if (from == std::string::npos || to == std::string::npos) return expressions;
  for (std::size_t at = readme.find('`', from); at < to; at = readme.find('`', at + 1)) {
    const std::size_t close = readme.find('`', at + 1);
    const std::string quoted = readme.substr(at + 1, close - at - 1);
    if (quoted.rfind("!", 0) == 0 || quoted == "true") expressions.push_back(quoted);
    at = close;
  }
  return expressions;
}

// kKeptEnds mirrors the README: the same checks, in the same order.
TEST(ContentClassListsTest, TheKeptListIsTheReadmes) {
  std::vector<std::string> mirrored;
  for (const KeptEnd& end : kKeptEnds) mirrored.push_back(end.expression);
  EXPECT_EQ(ReadmeKeptExpressions(), mirrored);
}

// Every value the content holds is known for what it is to the engine: a string is a name it
// resolves or text it shows, an int a flag or a choice, a char a choice. A new key of the
// content must say which before its cases are right.
TEST(ContentClassListsTest, EveryValueOfTheContentIsKnownForWhatItIs) {
  for (const Object& object : Content()) {
    for (const Component& c : object.components) {
      for (const content_model::Value& value : c.values) {
        const std::string where = object.source + ": " + object.name + "." + c.name + "." + value.key;
        if (value.kind == "string") {
          EXPECT_TRUE(content_cases::ResolvedOf(c.name, value.key) != nullptr ||
                      content_cases::kShownText.count(value.key) != 0)
              << where << " is a string neither resolved nor shown";
        }
        if (value.kind == "int") {
          EXPECT_TRUE(content_cases::ChooserOf(c.name, value.key) != nullptr ||
                      content_cases::kFlags.count(value.key) != 0)
              << where << " is an int neither a flag nor a choice";
        }
        if (value.kind == "char") {
          EXPECT_NE(content_cases::ChooserOf(c.name, value.key), nullptr) << where << " is a char that is no choice";
        }
      }
    }
  }
}

}  // namespace
