// The model manager on the recording device: caching, level lists, instancing, playback, glow, tint, shadows.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Core/ObjectAnnouncement.h"
#include "Graphics/ContentObjects.h"
#include "Graphics/ModelObjects.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelManager.h"
#include "Graphics/SceneRecordingFixture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace DirectX;

namespace graphics_test {
namespace {

using D3D10::EffectRegistry;
using Poses = std::vector<XMFLOAT4X4>;

// Runs the model manager on the recording device, whose log of calls and whose stored buffer and
// variable bytes the tests compare against.
class ModelManagerTest : public SceneRecordingTest {
 protected:
  // Start comes first. The model lists exist before any component is created, four model files are
  // installed, and clips advance while isGamePaused is false.
  void SetUp() override {
    Start();
    AddModelLists(scene_->Level());
    for (const char* file : {"box.mdl", "tile.mdl", "figure.smdl", "lantern.smdl"}) InstallModel(file);
    root_->Add<bool>(false, "isGamePaused");
  }

  // This is the renderer's own manager, so renderer_->Render and the direct calls share its state.
  ModelManager& Models() { return renderer_->Models(); }

  // Creates the object at (x, y, z), names the model in a static component and registers the
  // object with the manager.
  DataHandle<Database> AddStatic(const std::string& name, const std::string& model, float x = 0, float y = 0,
                                 float z = 0) {
    DataHandle<Database> object = scene_->AddObject(name, x, y, z);
    AddStaticComponent(object, model);
    Models().CreateModelComponent(Device(), renderer_->Textures(), object, name);
    return object;
  }

  // The skinned component starts its clip at time.
  DataHandle<Database> AddSkinned(const std::string& name, const std::string& model, const std::string& clip,
                                  float time = 0.0f) {
    DataHandle<Database> object = scene_->AddObject(name);
    AddSkinnedComponent(object, model, clip, time);
    Models().CreateModelComponent(Device(), renderer_->Textures(), object, name);
    return object;
  }

  static Database& Skinned(const DataHandle<Database>& object) { return *object->GetHandle<Database>("ModelSkinned"); }
  // Returns a reference, so tests can both read and set the clip time.
  static float& Time(const DataHandle<Database>& object) { return *Skinned(object).GetHandle<float>("TimeMarker"); }
  // The pose matrices the manager computes, one per bone.
  static Poses& PosesOf(const DataHandle<Database>& object) {
    return *Skinned(object).GetHandle<Poses>("FinalTransformations");
  }

  // One frame's model work as the renderer's frame runs it: gathering, then the scene and glow passes.
  void Frame(float dt, bool glowPass = false) {
    // An identity view-projection lets uploaded matrices be compared directly with world matrices.
    const XMMATRIX viewProj = XMMatrixIdentity();
    Models().UpdateInstances(Device(), &viewProj, dt);
    Models().Draw(Device(), &viewProj, dt, glowPass);
  }

  // Keeps the log lines that begin with "Draw"; rfind at position 0 only tests the prefix.
  std::vector<std::string> Draws() {
    std::vector<std::string> draws;
    for (const std::string& line : Recorder().Log())
      if (line.rfind("Draw", 0) == 0) draws.push_back(line);
    return draws;
  }

  // The 16 floats of a matrix variable of `fx`.
  static XMFLOAT4X4 MatrixOf(const D3D10::Effect& fx, const char* name) {
    XMFLOAT4X4 m;
    const std::vector<uint8_t> bytes = VariableBytes(fx, name, sizeof m);
    if (bytes.size() == sizeof m) std::memcpy(&m, bytes.data(), sizeof m);
    return m;
  }
};

// Compares element by element within 1e-5, so a failure names the row and column.
void ExpectMatrixNear(const XMFLOAT4X4& actual, const XMMATRIX& expected) {
  XMFLOAT4X4 e;
  XMStoreFloat4x4(&e, expected);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual.m[r][c], e.m[r][c], 1e-5f) << "row " << r << " column " << c;
}

TEST_F(ModelManagerTest, TwoObjectsOfOneModelLoadItOnceAndAreDrawnAsTwoInstancesPerSubset) {
  Recorder().ClearLog();
  AddStatic("CrateA", "box", 0, 0, 0);
  AddStatic("CrateB", "box", 5, 0, 0);
  // Vertex, index and instance buffer of the one model.
  EXPECT_EQ(LinesWith("CreateBuffer").size(), 3u);
  // The model is cached under the name the component gives.
  StaticModel* box = Models().FindStaticModel("box");
  ASSERT_NE(box, nullptr);
  Database::EntryList listed;
  // The level's StaticModels list gains one entry per object, in creation order.
  ModelList(scene_->Level(), "StaticModels").GetEntries(listed);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].first, "CrateB");

  Recorder().ClearLog();
  Frame(0.016f);
  // box.mdl: subset 0 is one face from index 0, subset 1 one face from index 3.
  EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexedInstanced 3 2 0 0 0", "DrawIndexedInstanced 3 2 3 0 0"}));
  // The frame gathered one world matrix per object.
  ASSERT_EQ(box->InstanceWorlds.size(), 2u);
  // The instance buffer holds 64 bytes per instance. Float 12 of each is row 3, column 0, the x
  // translation, so the two crates read 0 and 5.
  const std::vector<uint8_t>& bytes = *Recorder().BufferBytes(box->ModelMesh->pInstanceBuffer_);
  float x[2];
  std::memcpy(&x[0], bytes.data() + 12 * 4, 4);
  std::memcpy(&x[1], bytes.data() + 64 + 12 * 4, 4);
  EXPECT_EQ(x[0], 0.0f);
  EXPECT_EQ(x[1], 5.0f);
}

// 600 tiles, placed at x = 0 to 599.
TEST_F(ModelManagerTest, SixHundredInstancesOfOneModelAreAllUploadedAndDrawn) {
  for (int i = 0; i < 600; ++i) AddStatic("Tile" + std::to_string(i), "tile", static_cast<float>(i), 0, 0);
  testing::internal::CaptureStdout();
  Frame(0.016f);
  // Nothing is printed for this many instances.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // One draw of the tile's 12 indices covers all 600 instances.
  EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexedInstanced 12 600 0 0 0"}));
  StaticModel& tile = *Models().FindStaticModel("tile");
  const std::vector<uint8_t>& bytes = *Recorder().BufferBytes(tile.ModelMesh->pInstanceBuffer_);
  ASSERT_GE(bytes.size(), 600u * 64);
  float last = 0;
  // Instance 599 starts at byte 599 x 64, and its x translation is 599.
  std::memcpy(&last, bytes.data() + 599 * 64 + 12 * 4, 4);
  EXPECT_EQ(last, 599.0f);
}

TEST_F(ModelManagerTest, EachMaterialGetsTheTechniqueItsMapsCallFor) {
  // One subset per row of the technique table; the map files exist, so each name gives a view.
  std::filesystem::create_directories("Assets/Textures");
  // Any texel will do; the test needs only that the files can be opened.
  const unsigned char texel[4] = {200, 100, 50, 255};
  // clang-format off
  for (const char* name : {"d.png", "s.png", "n.png"}) ASSERT_NE(stbi_write_png((std::string("Assets/Textures/") + name).c_str(), 1, 1, 4, texel, 4), 0);
  // Each row gives the diffuse, specular and normal map names of one material, and "none" names no
  // map.
  const char* maps[5][3] = {{"none", "s.png", "n.png"}, {"d.png", "s.png", "n.png"}, {"d.png", "s.png", "none"},
                            {"d.png", "none", "n.png"}, {"d.png", "none", "none"}};
  // clang-format on
  std::ostringstream file;
  // Builds a model file with three vertices, five copies of one face, and five subsets, each with
  // its own material and a face start of s x 3.
  file << "Vertices: 3\n";
  for (int v = 0; v < 3; ++v)
    file << "Vertex" << v << " Position: " << v << " 0 0 Normal: 0 0 1 Texture Coordinates: 0 0 Tangent: 1 0 0\n";
  file << "Faces: 5\n";
  for (int f = 0; f < 5; ++f) file << "Face" << f << " Indices: 0 1 2\n";
  file << "Subsets: 5\n";
  for (int s = 0; s < 5; ++s)
    file << "Subset" << s << " Index: " << s << " MaterialIndex: " << s << " FaceCount: 1 FaceStartIndex: " << s * 3
         << " VertexCount: 3 VertexStartIndex: 0\n";
  file << "Materials: 5\n";
  for (int m = 0; m < 5; ++m)
    file << "Material" << m << " DiffuseName: " << maps[m][0] << " SpecularMapName: " << maps[m][1]
         << " NormalMapName: " << maps[m][2] << " Ambient: 0 0 0 1 Diffuse: " << m << " 0 0 1 Specular: 0 0 0 1\n";
  // Written where static models are looked up by name.
  std::ofstream("Assets/Models/Static/palette.mdl") << file.str();
  AddStatic("Palette", "palette");

  Recorder().ClearLog();
  Frame(0.016f);
  // One apply per subset, in order. Material 0 has no diffuse map, so it uses NoTextures despite
  // its other maps; 1 has all three maps, 2 lacks a normal map, 3 lacks a specular map and 4 has
  // only a diffuse map.
  std::vector<std::string> applies = LinesWith("EffectApply .\\shaders\\BasicInstanced.fx");
  EXPECT_EQ(applies, (std::vector<std::string>{"EffectApply .\\shaders\\BasicInstanced.fx D3D10_NoTextures/P0",
                                               "EffectApply .\\shaders\\BasicInstanced.fx D3D10_Tex_Spec_Norm/P0",
                                               "EffectApply .\\shaders\\BasicInstanced.fx D3D10_Tex_Spec/P0",
                                               "EffectApply .\\shaders\\BasicInstanced.fx D3D10_Tex_Norm/P0",
                                               "EffectApply .\\shaders\\BasicInstanced.fx D3D10_Tex/P0"}));
  // Maps are set only where the technique reads them: the first material sets none.
  EXPECT_EQ(LinesWith("BasicInstanced.fx gDiffuseMap").size(), 4u);
  // The specular map is set for materials 1 and 2, the normal map for 1 and 3, and the diffuse map
  // for 1 to 4.
  EXPECT_EQ(LinesWith("BasicInstanced.fx gSpecularMap").size(), 2u);
  EXPECT_EQ(LinesWith("BasicInstanced.fx gNormalMap").size(), 2u);
  // The last material's colours are written raw: its diffuse red is 4.
  const std::vector<uint8_t> material = VariableBytes(*EffectRegistry::BasicInstancedFX, "gMaterial", 64);
  float red = 0;
  // Byte 16 skips the 16-byte ambient colour to reach the diffuse red.
  std::memcpy(&red, material.data() + 16, 4);
  EXPECT_EQ(red, 4.0f);
  // One draw per subset.
  EXPECT_EQ(Draws().size(), 5u);
}

// A texture the model file names that cannot be loaded is said with the file and who named the
// model, once: the model is loaded once, and drawn without it.
TEST_F(ModelManagerTest, AModelTextureThatCannotBeLoadedIsSaidWithTheFileAndWhoNamedTheModel) {
  // Captures the output of both creations and of the frame.
  testing::internal::CaptureStdout();
  AddStatic("Crate", "box");
  AddStatic("Crate1", "box");
  Frame(0.016f);
  std::string expected;
  // box.mdl names three maps that are missing from the assets. Each gives one line naming only the
  // first object, Crate, because the model is loaded once.
  for (const char* name : {"brick.png", "brick_spec.png", "brick_norm.png"}) {
    const std::string path = std::string("Assets/Textures/") + name;
    expected += "ModelManager: texture \"" + path +
                "\" of \"Assets/Models/Static/box.mdl\" cannot be opened (named by the \"ModelStatic\" \"Name\" of "
                "object \"Crate\" in level \"Arena\"); drawn without it\n";
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  // Both objects are still gathered for drawing.
  EXPECT_EQ(Models().FindStaticModel("box")->InstanceWorlds.size(), 2u);
  // The unloadable diffuse map leaves a null view for subset 1.
  EXPECT_EQ(Models().FindStaticModel("box")->DiffuseMaps[1], nullptr);
  // The lines are printed but not recorded as failed checks.
  EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(ModelManagerTest, TheLastObjectOfAModelSetsItsTextureTransform) {
  DataHandle<Database> first = AddStatic("A", "tile");
  DataHandle<Database> second = AddStatic("B", "tile");
  // A scales by 2 and B by 3, and both shift u by 0.5.
  for (auto [object, scale] : {std::pair{first, 2.0}, std::pair{second, 3.0}}) {
    DataHandle<Database> t = object->Add<Database>("TextureTransform");
    t->Add<double>(scale, "scaleU");
    t->Add<double>(scale, "scaleV");
    t->Add<double>(0.5, "translateU");
    t->Add<double>(0.0, "translateV");
  }
  Frame(0.016f);
  // The model is drawn with B's transform, from the last object gathered: scale 3, then a shift of
  // 0.5.
  ExpectMatrixNear(MatrixOf(*EffectRegistry::BasicInstancedFX, "gTexTransform"),
                   XMMatrixScaling(3, 3, 1) * XMMatrixTranslation(0.5f, 0, 0));
}

TEST_F(ModelManagerTest, AModelUnusedByTheCurrentLevelIsGatheredEmptyAndNotDrawn) {
  AddStatic("Crate", "box");
  // Taking the object out of the level list is what leaves the model unused.
  ModelList(scene_->Level(), "StaticModels").Remove("Crate");
  Recorder().ClearLog();
  Frame(0.016f);
  // The model stays cached but gathers no instances.
  EXPECT_TRUE(Models().FindStaticModel("box")->InstanceWorlds.empty());
  EXPECT_TRUE(Draws().empty());
}

TEST_F(ModelManagerTest, CreationListsBothComponentsSizesThePoseAndDestructionUnlistsBoth) {
  DataHandle<Database> object = scene_->AddObject("Both");
  AddStaticComponent(object, "tile");
  AddSkinnedComponent(object, "figure", "Wave");
  Models().CreateModelComponent(Device(), renderer_->Textures(), object, "Both");
  Database& statics = ModelList(scene_->Level(), "StaticModels");
  Database& skinned = ModelList(scene_->Level(), "SkinnedModels");
  ASSERT_TRUE(statics.GetHandle<DataHandle<Database>>("Both").IsValid());
  ASSERT_TRUE(skinned.GetHandle<DataHandle<Database>>("Both").IsValid());
  // The list entry is a handle to the object's own ModelStatic database.
  EXPECT_EQ(&**statics.GetHandle<DataHandle<Database>>("Both"), &*object->GetHandle<Database>("ModelStatic"));
  // One identity pose matrix per bone of figure.smdl.
  ASSERT_EQ(PosesOf(object).size(), 4u);
  // Before any frame, the pose holds identities.
  ExpectMatrixNear(PosesOf(object)[3], XMMatrixIdentity());
  // Drawn both ways in one scene pass.
  Recorder().ClearLog();
  Frame(0.016f);
  // The static instances are drawn first, then the skinned model without instancing.
  EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexedInstanced 12 1 0 0 0", "DrawIndexed 12 0 0"}));

  // Destroying by object name and level name removes the object's entries from both lists.
  Models().DestroyModelComponent(Device(), "Both", "Arena");
  EXPECT_EQ(statics.GetType("Both"), META_MISSING);
  EXPECT_EQ(skinned.GetType("Both"), META_MISSING);
  Models().DestroyModelComponent(Device(), "Nobody", "Arena");  // an absent name is ignored
  EXPECT_NE(Models().FindStaticModel("tile"), nullptr);         // models stay cached
}

TEST_F(ModelManagerTest, MissingListsAndNamesFailTheirChecks) {
  struct Case {
    const char* what;
    bool removeLists;
    bool skinned;
    const char* missingKey;
    const char* details;
  } cases[] = {
      {"no static list", true, false, nullptr,
       "Um hello? component list much? (no database \"StaticModels\" in the \"ComponentLists\" of level "
       "\"Arena\")"},
      {"no skinned list", true, true, nullptr,
       "Um hello? component list much? (no database \"SkinnedModels\" in the \"ComponentLists\" of level "
       "\"Arena\")"},
      {"static without Name", false, false, "Name",
       "All models must contain a database entry called 'Name' (no string \"Name\" in the \"ModelStatic\" of object "
       "\"Thing\" in level \"Arena\")"},
      {"skinned without Name", false, true, "Name",
       "All models must contain a database entry called 'Name' (no string \"Name\" in the \"ModelSkinned\" of object "
       "\"Thing\" in level \"Arena\")"},
      {"skinned without AnimationName", false, true, "AnimationName",
       "All models must contain a database entry called 'AnimationName' (no string \"AnimationName\" in the "
       "\"ModelSkinned\" of object \"Thing\" in level \"Arena\")"},
  };
  // Each case must record exactly the one failed check it lists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that each case's checks stand alone.
    FailedChecks().clear();
    DataHandle<Database> lists = scene_->Level().GetHandle<Database>("ComponentLists");
    if (c.removeLists) {
      // Both lists are removed, so whichever list the component needs is absent.
      lists->Remove("StaticModels");
      lists->Remove("SkinnedModels");
    }
    DataHandle<Database> object = scene_->AddObject("Thing");
    DataHandle<Database> component =
        c.skinned ? AddSkinnedComponent(object, "figure", "Wave") : AddStaticComponent(object, "tile");
    // The key is removed after the component is built, so creation finds it missing.
    if (c.missingKey != nullptr) component->Remove(c.missingKey);
    Models().CreateModelComponent(Device(), renderer_->Textures(), object, "Thing");
    EXPECT_EQ(FailedChecks(), (std::vector<std::string>{c.details}));
    // Restores the lists for the next case.
    if (c.removeLists) AddModelLists(scene_->Level());
  }
}

TEST_F(ModelManagerTest, ClipPastItsEndDrawsTheClampedPoseAndRestartsAtExactlyZero) {
  DataHandle<Database> hero = AddSkinned("Hero", "figure", "Wave", 0.95f);
  Recorder().ClearLog();
  // 0.95 + 0.1 = 1.05 overshoots the clip's end at 1.0, so time restarts at exactly 0 rather than
  // wrapping to 0.05.
  Frame(0.1f);
  EXPECT_EQ(Time(hero), 0.0f);
  // Drawn at 1.05, past the last key at 1.0: the root stands at its last position (1, 0, 0).
  ASSERT_EQ(PosesOf(hero).size(), 4u);
  ExpectMatrixNear(PosesOf(hero)[0], XMMatrixTranslation(1, 0, 0));
  ExpectMatrixNear(PosesOf(hero)[3], XMMatrixTranslation(1, 0, 0));
  // All four bone matrices are uploaded in a single call.
  EXPECT_EQ(LinesWith("BasicSkinned.fx gBoneTransforms[0+4]").size(), 1u);
  // Only the skinned object exists, so there is one draw without instancing.
  EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexed 12 0 0"}));

  // A time that lands exactly on the end is still inside the clip.
  Time(hero) = 0.5f;
  // 0.5 + 0.5 = 1.0 equals the end, so the time is kept.
  Frame(0.5f);
  EXPECT_EQ(Time(hero), 1.0f);
  // In the middle the pose is interpolated.
  Time(hero) = 0.25f;
  // 0.25 + 0.25 = 0.5 lies halfway between the keys at (0, 0, 0) and (1, 0, 0), which gives x =
  // 0.5.
  Frame(0.25f);
  ExpectMatrixNear(PosesOf(hero)[0], XMMatrixTranslation(0.5f, 0, 0));
}

TEST_F(ModelManagerTest, PausedAndGlowPassesLeaveTimeAndPoseAlone) {
  DataHandle<Database> lantern = AddSkinned("Lantern", "lantern", "Sway", 0.5f);
  // A first frame computes the pose at 0.5, for comparison.
  Frame(0.0f);
  const Poses before = PosesOf(lantern);
  *root_->GetHandle<bool>("isGamePaused") = true;
  Recorder().ClearLog();
  Frame(0.1f);
  EXPECT_EQ(Time(lantern), 0.5f);
  // Compares the bytes of the first bone's matrix.
  EXPECT_EQ(std::memcmp(PosesOf(lantern).data(), before.data(), sizeof(XMFLOAT4X4)), 0);
  EXPECT_EQ(Draws().size(), 1u);  // the stored pose is still drawn

  *root_->GetHandle<bool>("isGamePaused") = false;
  Recorder().ClearLog();
  // Unpaused but in the glow pass, 0.1 s still does not advance the time.
  Frame(0.1f, true);
  EXPECT_EQ(Time(lantern), 0.5f);
  // The lantern is drawn once with the glow technique.
  EXPECT_EQ(LinesWith("EffectApply .\\shaders\\GlowMap.fx D3D10_MainTech/P0").size(), 1u);
}

TEST_F(ModelManagerTest, SetAnimationRestartsTheObjectsClipAndIgnoresWhatItCannotUse) {
  DataHandle<Database> hero = AddSkinned("Hero", "figure", "Wave", 0.7f);
  // Naming the clip that is already playing still restarts it at 0.
  bus_->SendImmediate("SetAnimation", MakeAbstractPointer(std::string("Hero")),
                      MakeAbstractPointer(std::string("Wave")));
  EXPECT_EQ(Time(hero), 0.0f);
  Time(hero) = 0.3f;
  // Naming another clip switches AnimationName and restarts the clip.
  bus_->SendImmediate("SetAnimation", MakeAbstractPointer(std::string("Hero")),
                      MakeAbstractPointer(std::string("Idle")));
  EXPECT_EQ(Time(hero), 0.0f);
  EXPECT_EQ(*Skinned(hero).GetHandle<std::string>("AnimationName"), "Idle");

  Time(hero) = 0.3f;
  testing::internal::CaptureStdout();
  // An unknown object, a clip that is not a string and a missing clip are each ignored, leaving
  // time and name untouched.
  bus_->SendImmediate("SetAnimation", MakeAbstractPointer(std::string("Nobody")),
                      MakeAbstractPointer(std::string("Wave")));
  bus_->SendImmediate("SetAnimation", MakeAbstractPointer(std::string("Hero")), MakeAbstractPointer(2.0));
  bus_->SendImmediate("SetAnimation", MakeAbstractPointer(std::string("Hero")));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Time(hero), 0.3f);
  EXPECT_EQ(*Skinned(hero).GetHandle<std::string>("AnimationName"), "Idle");
  // At least one "ignored" line is printed instead of a failed check.
  EXPECT_NE(out.find("\"SetAnimation\" ignored"), std::string::npos) << out;
  EXPECT_TRUE(FailedChecks().empty());
}

// Each object is named in its own line, once until it is announced again.
TEST_F(ModelManagerTest, UnknownModelOrClipSkipsTheObjectWithOneLineEach) {
  DataHandle<Database> hero = AddSkinned("Hero", "figure", "Dance", 0.2f);
  AddSkinned("Twin", "figure", "Dance", 0.2f);
  DataHandle<Database> crate = AddStatic("Crate", "tile");
  *crate->GetHandle<Database>("ModelStatic")->GetHandle<std::string>("Name") = "ghost";
  // One line per object, with the static model before the skinned ones.
  const std::string lines =
      "ModelManager: object \"Crate\" in level \"Arena\": its \"ModelStatic\" \"Name\" names \"ghost\", which is no "
      "static model that is loaded; not drawn\n"
      "ModelManager: object \"Hero\" in level \"Arena\": its \"ModelSkinned\" \"AnimationName\" names \"Dance\", which "
      "is no clip of skinned model \"figure\"; not drawn\n"
      "ModelManager: object \"Twin\" in level \"Arena\": its \"ModelSkinned\" \"AnimationName\" names \"Dance\", which "
      "is no clip of skinned model \"figure\"; not drawn\n";
  Recorder().ClearLog();
  testing::internal::CaptureStdout();
  // Two frames and a shadow pass print each line only once.
  Frame(0.1f);
  Frame(0.1f);
  Models().DrawShadows(Device(), XMMatrixIdentity(), nullptr, 0.0f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), lines);
  // Refused objects are drawn in no pass.
  EXPECT_TRUE(Draws().empty());
  EXPECT_EQ(Time(hero), 0.2f);  // keeps its last pose and time

  // Made again (or its level loaded again): said again.
  *crate->GetHandle<Database>("ModelStatic")->GetHandle<std::string>("Name") = "tile";
  // Announcing the three objects as created again resets their refusals, so the next frame prints
  // the same lines again.
  for (const char* name : {"Crate", "Hero", "Twin"})
    AnnounceObject(msg::msgObjectCreated, scene_->Level().GetHandle<Database>("GameObjects")->GetHandle<Database>(name),
                   name, "Arena");
  *crate->GetHandle<Database>("ModelStatic")->GetHandle<std::string>("Name") = "ghost";
  testing::internal::CaptureStdout();
  Frame(0.1f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), lines);
}

// What a frame draws of one good object and one broken one of the same model: the scene and
// shadow passes (and the glow pass for skinned models) draw the good one only.
class BrokenModelTest : public ModelManagerTest {
 protected:
  // Runs the passes twice; returns what was printed.
  std::string RunPasses(bool skinned) {
    // Cleared so that Draws covers only these passes.
    Recorder().ClearLog();
    testing::internal::CaptureStdout();
    // Two rounds show that a refusal line is not repeated.
    for (int frame = 0; frame < 2; ++frame) {
      Frame(0.1f);
      // Skinned runs add the glow pass, with no time step.
      if (skinned) Frame(0.0f, true);
      // An identity light matrix and a null third argument.
      Models().DrawShadows(Device(), XMMatrixIdentity(), nullptr, 0.0f);
    }
    return testing::internal::GetCapturedStdout();
  }
  // Takes the object out of the level as its destruction does.
  void Drop(const std::string& name) {
    // Both steps are needed, so that the next case's object is alone with the good one.
    Models().DestroyModelComponent(Device(), name, "Arena");
    scene_->Level().GetHandle<Database>("GameObjects")->Remove(name);
  }
};

TEST_F(BrokenModelTest, AStaticObjectLackingAKeyIsRefusedOnceAndLeftOutOfEveryPass) {
  const content::Reader& reader = content::kStaticModelReader;
  // The good object carries every part the reader checks, so only the broken ones are refused.
  AddReaderParts(*AddStatic("Good", "tile"), reader);
  int index = 0;
  // Each break spoils one part the reader checks, and ArenaLine gives the one line it must cause.
  for (const ContentBreak& broken : BreaksOf(reader)) {
    SCOPED_TRACE(broken.Name());
    const std::string name = "Broken" + std::to_string(index++);
    // Static objects are checked once, when they are made (a level holds hundreds of them).
    DataHandle<Database> object = scene_->AddObject(name);
    AddStaticComponent(object, "tile");
    AddReaderParts(*object, reader);
    broken.Apply(*object);
    testing::internal::CaptureStdout();
    Models().CreateModelComponent(Device(), renderer_->Textures(), object, name);
    // Creation prints the refusal.
    const std::string made = testing::internal::GetCapturedStdout();
    // Creation and two rounds of passes together print only that line.
    EXPECT_EQ(made + RunPasses(false), ArenaLine(broken, reader, name));
    const std::string one = "DrawIndexedInstanced 12 1 0 0 0";
    // Only the good object is drawn, in the scene and shadow passes, twice.
    EXPECT_EQ(Draws(), (std::vector<std::string>{one, one, one, one}));  // scene and shadow, twice
    // The broken object is never gathered.
    EXPECT_EQ(Models().FindStaticModel("tile")->InstanceWorlds.size(), 1u);
    Drop(name);
  }
  EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(BrokenModelTest, ASkinnedObjectLackingAKeyIsRefusedOnceAndLeftOutOfEveryPass) {
  const content::Reader& reader = content::kSkinnedModelReader;
  // The lantern glows (a ".tif" map): each object is drawn in the scene, glow and shadow passes.
  AddReaderParts(*AddSkinned("Good", "lantern", "Sway"), reader);
  int index = 0;
  for (const ContentBreak& broken : BreaksOf(reader)) {
    SCOPED_TRACE(broken.Name());
    const std::string name = "Broken" + std::to_string(index++);
    // Broken skinned objects start at 0.25, so a clip that advanced would show.
    DataHandle<Database> object = AddSkinned(name, "lantern", "Sway", 0.25f);
    AddReaderParts(*object, reader);
    broken.Apply(*object);
    // Across two rounds of passes the refusal line appears once.
    EXPECT_EQ(RunPasses(true), ArenaLine(broken, reader, name));
    EXPECT_EQ(Draws().size(), 6u);  // the good one's scene, glow and shadow draws, twice
    // Only the good lantern sets its glow colour, once per glow pass.
    EXPECT_EQ(LinesWith("GlowMap.fx gGlowColor").size(), 2u);
    Database* component = content::FindPart(*object, KEY_ModelSkinned);
    // The value can be read only where the break left a float TimeMarker.
    if (component != nullptr && component->Holds<float>(KeyId(KEY_TimeMarker))) {
      EXPECT_EQ(*component->GetHandle<float>(KeyId(KEY_TimeMarker)), 0.25f);  // its clip does not advance
    }
    Drop(name);
  }
  EXPECT_TRUE(FailedChecks().empty());
}

// A script may change the names the component was checked for when it was made.
TEST_F(BrokenModelTest, ANameChangedAfterCreationIsRefusedInsteadOfRead) {
  struct Case {
    bool skinned;
    const char* key;
    const char* line;
  } cases[] = {
      {false, "Name", "its \"ModelStatic\" has no string \"Name\"; not drawn"},
      {true, "Name", "its \"ModelSkinned\" has no string \"Name\"; not drawn"},
      {true, "AnimationName", "its \"ModelSkinned\" has no string \"AnimationName\"; not drawn"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string name = "Renamed" + std::to_string(index++);
    DataHandle<Database> object = c.skinned ? AddSkinned(name, "figure", "Idle") : AddStatic(name, "tile");
    // Puts a double under the checked key after the object was created.
    object->GetHandle<Database>(c.skinned ? "ModelSkinned" : "ModelStatic")->Add<double>(1.0, c.key);
    // The key is checked again while drawing, which gives one line across both rounds.
    EXPECT_EQ(RunPasses(c.skinned), "ModelManager: object \"" + name + "\" in level \"Arena\": " + c.line + "\n");
    // The object is alone and refused, so nothing is drawn.
    EXPECT_TRUE(Draws().empty());
    Drop(name);
  }
}

// A value where the whole component belongs: one line when the object is made, nothing listed,
// and no line of the database's at every frame.
TEST_F(BrokenModelTest, AValueWhereAComponentBelongsIsRefusedWhenTheObjectIsMade) {
  for (const char* component : {"ModelStatic", "ModelSkinned"}) {
    SCOPED_TRACE(component);
    const std::string name = std::string("Flat") + component;
    DataHandle<Database> object = scene_->AddObject(name);
    // A double stands under the component's own key.
    object->Add<double>(1.0, component);
    const std::string line = "ModelManager: object \"" + name + "\" in level \"Arena\": it has no database \"" +
                             component + "\"; not drawn\n";
    testing::internal::CaptureStdout();
    Models().CreateModelComponent(Device(), renderer_->Textures(), object, name);
    // A second creation prints nothing more.
    Models().CreateModelComponent(Device(), renderer_->Textures(), object, name);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
    // The passes draw and print nothing for the object.
    EXPECT_EQ(RunPasses(true), "");
    EXPECT_EQ(ModelList(scene_->Level(), "StaticModels").GetType(name), META_MISSING);
    EXPECT_EQ(ModelList(scene_->Level(), "SkinnedModels").GetType(name), META_MISSING);
    testing::internal::CaptureStdout();
    // Announcing the object as created again prints the line again.
    AnnounceObject(msg::msgObjectCreated, object, name, "Arena");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  }
  EXPECT_TRUE(FailedChecks().empty());
}

// A refused object's line comes again once it is made again, and not before.
TEST_F(BrokenModelTest, ARefusalIsPrintedAgainAfterTheObjectIsAnnouncedAgain) {
  DataHandle<Database> object = AddSkinned("Hero", "figure", "Idle");
  // Removing Scale gets the skinned component refused.
  object->GetHandle<Database>("Transform")->Remove("Scale");
  const std::string line =
      "ModelManager: object \"Hero\" in level \"Arena\": its \"Transform\" has no vec4 \"Scale\"; its "
      "\"ModelSkinned\" is not drawn\n";
  EXPECT_EQ(RunPasses(true), line);
  // The second run is silent.
  EXPECT_EQ(RunPasses(true), "");
  AnnounceObject(msg::msgObjectCreated, object, "Hero", "Arena");
  // After the announcement the line comes once more.
  EXPECT_EQ(RunPasses(true), line);
  // The log covers only the last run, in which the object was drawn in no pass.
  EXPECT_TRUE(Draws().empty());
}

// The "Material" tints a skinned model's own colours only with int "UseDefault" 0; without one
// (a mesh's material, or colours alone) it leaves them, whatever else it holds; a "UseDefault" of
// another kind is refused with one line and the object is not drawn.
TEST_F(ModelManagerTest, MaterialWithUseDefaultZeroTintsTheSkinnedColours) {
  Material own;  // the model's own first material, once it is loaded
  enum class Given { None, Zero, One, Double };
  struct Case {
    const char* what;
    bool material;     // the object has a "Material"
    Given useDefault;  // its "UseDefault": none, int 0 or 1, or a double
    bool colours;      // its three colours, the diffuse adding 0.5 to red
    bool drawn;
    float addRed;
    const char* line;  // after the object's description
  } cases[] = {
      {"UseDefault 0", true, Given::Zero, true, true, 0.5f, nullptr},
      {"UseDefault 1", true, Given::One, true, true, 0.0f, nullptr},
      {"colours without UseDefault", true, Given::None, true, true, 0.0f, nullptr},
      {"a Material with neither", true, Given::None, false, true, 0.0f, nullptr},
      {"no Material", false, Given::None, false, true, 0.0f, nullptr},
      {"UseDefault as a double", true, Given::Double, true, false, 0.0f,
       "its \"Material\" has no int \"UseDefault\"; its \"ModelSkinned\" is not drawn"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Hero" + std::to_string(index++);
    DataHandle<Database> hero = AddSkinned(name, "figure", "Idle");
    // index is already 1 in the first case, so the own material is copied once the model has been
    // loaded.
    if (index == 1) own = Models().FindSkinnedModel("figure")->Materials[0];
    // In place of the mesh's plain material the scene builder gives every object.
    hero->Remove("Material");
    if (c.material) {
      Database& material = *hero->Add<Database>("Material");
      // An int 0 for Zero and an int 1 for One.
      if (c.useDefault == Given::Zero || c.useDefault == Given::One)
        material.Add<int>(c.useDefault == Given::Zero ? 0 : 1, "UseDefault");
      // A double under the same key, which the manager refuses.
      if (c.useDefault == Given::Double) material.Add<double>(0.0, "UseDefault");
      if (c.colours) {
        material.Add<XMFLOAT4>(XMFLOAT4(0, 0, 0, 0), "Ambient");
        // Diffuse adds 0.5 to red; its 0.25 in the fourth channel must not reach the drawn colour.
        material.Add<XMFLOAT4>(XMFLOAT4(0.5f, 0, 0, 0.25f), "Diffuse");
        material.Add<XMFLOAT4>(XMFLOAT4(0, 0, 0, 0), "Specular");
      }
    }
    // Resets the effect's material to the model's own before each case, so an undrawn case still
    // reads the own colours.
    EffectRegistry::NormalMapFX->Mat.SetRawValue(&own, 0, sizeof own);
    Recorder().ClearLog();
    testing::internal::CaptureStdout();
    Frame(0.0f);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Only the double case prints, with its line after the object's description.
    EXPECT_EQ(printed, c.line == nullptr
                           ? std::string()
                           : "ModelManager: object \"" + name + "\" in level \"Arena\": " + c.line + "\n");
    EXPECT_EQ(Draws().size(), c.drawn ? 1u : 0u);
    Material drawn;
    const std::vector<uint8_t> bytes = VariableBytes(*EffectRegistry::NormalMapFX, "gMaterial", sizeof drawn);
    ASSERT_EQ(bytes.size(), sizeof drawn);
    std::memcpy(&drawn, bytes.data(), sizeof drawn);
    // Only an int UseDefault of 0 adds the tint: the own red + 0.5.
    EXPECT_FLOAT_EQ(drawn.Diffuse.x, own.Diffuse.x + c.addRed);
    EXPECT_FLOAT_EQ(drawn.Diffuse.y, own.Diffuse.y);
    EXPECT_FLOAT_EQ(drawn.Diffuse.w, own.Diffuse.w);  // the fourth channel is never tinted
    EXPECT_FLOAT_EQ(drawn.Ambient.x, own.Ambient.x);
    // Removed so that the next case's object is the only one drawn.
    Models().DestroyModelComponent(Device(), name, "Arena");
    scene_->Level().GetHandle<Database>("GameObjects")->Remove(name);
  }
  EXPECT_EQ(Models().FindSkinnedModel("figure")->Materials[0].Diffuse.x, own.Diffuse.x);  // the cache is untouched
  EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(ModelManagerTest, GlowPassDrawsOnlySkinnedModelsWithATifMapInTheirGlowColour) {
  DataHandle<Database> lantern = AddSkinned("Lantern", "lantern", "Sway");
  AddSkinned("Hero", "figure", "Idle");
  AddStatic("Crate", "tile");
  DataHandle<Database> glow = lantern->Add<Database>("Glow");
  glow->Add<double>(1.0, "r");
  glow->Add<double>(0.5, "g");
  glow->Add<double>(0.0, "b");
  Recorder().ClearLog();
  // In the glow pass only the lantern is drawn.
  Frame(0.0f, true);
  EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexed 12 0 0"}));
  // The glow colour (1, 0.5, 0) comes from the Glow database, with 1 in the fourth channel.
  EXPECT_EQ(LinesWith("GlowMap.fx gGlowColor[0+1] = 1 0.5 0 1").size(), 1u);
  // The glow draw uploads the lantern's bone matrices in one call.
  EXPECT_EQ(LinesWith("GlowMap.fx gBoneTransforms[0+1]").size(), 1u);

  lantern->Remove("Glow");
  Recorder().ClearLog();
  Frame(0.0f, true);
  // Without a Glow database the colour is white.
  EXPECT_EQ(LinesWith("GlowMap.fx gGlowColor[0+1] = 1 1 1 1").size(), 1u);
}

TEST_F(ModelManagerTest, ShadowsDrawStaticInstancesAndSkinnedModelsAtAQuarterScaleWithoutBones) {
  AddStatic("CrateA", "tile");
  AddStatic("CrateB", "tile");
  DataHandle<Database> hero = AddSkinned("Hero", "figure", "Wave");
  // Scale (4, 8, 12); the lines below set the position to (1, 2, 3).
  SetScale(hero, 4, 8, 12);
  Database& transform = *hero->GetHandle<Database>("Transform");
  *transform.GetHandle<double>("PositionX") = 1;
  *transform.GetHandle<double>("PositionY") = 2;
  *transform.GetHandle<double>("PositionZ") = 3;
  const XMMATRIX viewProj = XMMatrixIdentity();
  // Gathered once; DrawShadows draws what was gathered.
  Models().UpdateInstances(Device(), &viewProj, 0.0f);
  Recorder().ClearLog();
  const XMMATRIX light = XMMatrixScaling(0.5f, 0.5f, 0.5f);
  Models().DrawShadows(Device(), light, nullptr, 0.0f);

  // One technique per kind: the instanced technique for static models and the skinned technique
  // for skinned ones.
  EXPECT_EQ(LinesWith("EffectApply .\\shaders\\ShadowMap.fx"),
            (std::vector<std::string>{"EffectApply .\\shaders\\ShadowMap.fx BuildShadowMapTechInstanced/P0",
                                      "EffectApply .\\shaders\\ShadowMap.fx BuildShadowMapTechSkinned/P0"}));
  // Both tiles share one instanced draw.
  EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexedInstanced 12 2 0 0 0", "DrawIndexed 12 0 0"}));
  // The skinned world is a quarter of the scale, (1, 2, 3), followed by the position (1, 2, 3).
  const XMMATRIX quarter = XMMatrixScaling(1, 2, 3) * XMMatrixTranslation(1, 2, 3);
  ExpectMatrixNear(MatrixOf(*EffectRegistry::BuildShadowMapFX, "gWorld"), quarter);
  // gWorldViewProj is the world matrix times the light matrix.
  ExpectMatrixNear(MatrixOf(*EffectRegistry::BuildShadowMapFX, "gWorldViewProj"), quarter * light);
  // Shadows draw skinned models without bone matrices.
  EXPECT_TRUE(LinesWith("gBoneTransforms").empty());
  EXPECT_EQ(Time(hero), 0.0f);  // the shadow pass does not advance the clip
}

TEST_F(ModelManagerTest, APoseLongerThanTheBoneArrayIsUploadedUpToItsEnd) {
  // A chain of 100 bones, each vertex on the last one.
  std::ostringstream file;
  file << "Vertices: 3\n";
  // Every vertex hangs wholly on bone 99, the end of the chain.
  for (int v = 0; v < 3; ++v)
    file << "Vertex" << v << " Position: " << v << " 0 0 Normal: 0 0 1 Texture Coordinates: 0 0 Tangent: 1 0 0"
         << " Bone Indices: 99 0 0 0 0 Bone Weights: 1 0 0 0 0\n";
  file << "Faces: 1\nFace0 Indices: 0 1 2\nSubsets: 1\nSubset0 Index: 0 MaterialIndex: 0 FaceCount: 1 "
          "FaceStartIndex: 0 VertexCount: 3 VertexStartIndex: 0\nMaterials: 1\nMaterial0 DiffuseName: none "
          "SpecularMapName: none NormalMapName: none Ambient: 0 0 0 1 Diffuse: 1 1 1 1 Specular: 0 0 0 1\n";
  file << "Bones: 100\n";
  // Parent b - 1 chains each bone to the one before, and bone 0 gets -1.
  for (int b = 0; b < 100; ++b)
    file << "Bone: B" << b << " Parent Bone Index: " << b - 1
         << " Bone Offset Matrix: 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n";
  // One clip, "Still", with a single identity key per bone.
  file << "Animation Clips: 1\nAnimationClip0 Name: Still Start Time: 0 End Time: 1 Bone Animations: 100\n";
  for (int b = 0; b < 100; ++b)
    file << "BoneAnimation" << b << " Position Keyframes: 1 Keyframe0 Time Marker: 0 Position: 0 0 0"
         << " Rotation Keyframes: 1 Keyframe0 Time Marker: 0 Rotation Quaternion: 0 0 0 1"
         << " Scale Keyframes: 1 Keyframe0 Time Marker: 0 Scale: 1 1 1\n";
  std::ofstream("Assets/Models/Skinned/centipede.smdl") << file.str();
  DataHandle<Database> centipede = AddSkinned("Centipede", "centipede", "Still");
  // One pose matrix per bone, 100 in all.
  ASSERT_EQ(PosesOf(centipede).size(), 100u);
  Recorder().ClearLog();
  testing::internal::CaptureStdout();
  Frame(0.1f);
  const std::string out = testing::internal::GetCapturedStdout();
  // The upload stops at 96 matrices.
  EXPECT_EQ(LinesWith("BasicSkinned.fx gBoneTransforms[0+96]").size(), 1u);
  // Cutting the pose short prints no "not written" line.
  EXPECT_EQ(out.find("not written"), std::string::npos) << out;
  EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(ModelManagerTest, TheFrameAdvancesClipsOnceAndDrawsModelsInTheScenePass) {
  DataHandle<Database> hero = AddSkinned("Hero", "figure", "Idle");
  AddStatic("Crate", "tile");
  Recorder().ClearLog();
  // Runs the renderer's whole frame.
  renderer_->Render(0.25f);
  // 0.25 s is added once, so the clip advances in exactly one pass of the frame.
  EXPECT_FLOAT_EQ(Time(hero), 0.25f);
  EXPECT_EQ(LinesWith("DrawIndexedInstanced 12 1 0 0 0").size(), 1u);
  // The skinned figure is applied once, with BasicSkinned's NoTextures technique.
  EXPECT_EQ(LinesWith("EffectApply .\\shaders\\BasicSkinned.fx D3D10_NoTextures/P0").size(), 1u);
}

}  // namespace
}  // namespace graphics_test
