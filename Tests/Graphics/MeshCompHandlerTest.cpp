// Mesh components on the recording device: shared records, mesh lists, the sky record, and the
// scene, glow and shadow passes with their techniques, variables and skips.
#include <cstring>

#include "ContentObjects.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightRecord.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/BuiltInMeshes.h"
#include "SceneRecordingFixture.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using D3D10::EffectRegistry;

// Adds a helper that runs the three mesh passes in the order a frame runs them.
class MeshComponentTest : public SceneRecordingTest {
 protected:
  // Draws the current level's meshes as a frame does, twice: the shadow, scene and glow passes.
  // Returns what was printed.
  std::string TwoFramesOfPasses() {
    // Console output is captured because per-object complaints are printed and are not raised as
    // failed checks.
    testing::internal::CaptureStdout();
    // Two frames are run, so a complaint printed again on the second frame would appear twice in
    // the result.
    for (int frame = 0; frame < 2; ++frame) {
      // The null light is the directional case, which skips no object; a last Draw argument of
      // true selects the glow pass.
      Meshes().DrawShadows(Device(), XMMatrixIdentity(), nullptr);
      Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), false);
      Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), true);
    }
    return testing::internal::GetCapturedStdout();
  }
};

// Returns the record index stored in the object's "Mesh". The handles are used without checks, so
// the object must have both entries.
unsigned MeshIndexOf(const DataHandle<Database>& object) {
  return *object->GetHandle<Database>("Mesh")->GetHandle<unsigned>("MeshIndex");
}

TEST_F(MeshComponentTest, ObjectsOfOneShapeShareOneRecord) {
  Start();
  // Cleared so that only the buffers created for these objects are counted.
  Recorder().ClearLog();
  DataHandle<Database> a = AddMeshObject("A", "Box.mesh");
  DataHandle<Database> b = AddMeshObject("B", "Box.mesh");
  DataHandle<Database> c = AddMeshObject("C", "Sphere.mesh");
  DataHandle<Database> plain = scene_->AddObject("Plain");
  // An object with no "Mesh" entry gets no record and no list entry, and no check fails.
  Meshes().CreateMeshComponent(Device(), plain, "Plain");

  // Three mesh objects but only two shapes, so there are two records.
  ASSERT_EQ(Meshes().Meshes().size(), 2u);
  EXPECT_EQ(MeshIndexOf(a), 0u);
  EXPECT_EQ(MeshIndexOf(b), 0u);
  EXPECT_EQ(MeshIndexOf(c), 1u);
  EXPECT_EQ(LinesWith("CreateBuffer").size(), 4u);  // one vertex and one index buffer per shape
  Database::EntryList listed;
  scene_->MeshList().GetEntries(listed);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].first, "A");
  EXPECT_EQ(listed[2].first, "C");
  EXPECT_EQ(plain->GetType("Mesh"), META_MISSING);
  EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(MeshComponentTest, RecordsHoldTheBuilderVerticesWithThirtyTwoBitIndices) {
  Start();
  AddMeshObject("A", "Box.mesh");
  ProceduralMeshBuilder::MeshArrays box;
  ASSERT_TRUE(MakeBuiltInMesh("Box.mesh", box));
  const MeshRecord& record = Meshes().Meshes()[0];
  EXPECT_EQ(record.Name, "Box.mesh");
  EXPECT_EQ(record.IndexCount, box.indices.size());
  // The recorder keeps the bytes of each created buffer, so the upload can be compared with what
  // the builder made.
  const std::vector<uint8_t>* vertices = Recorder().BufferBytes(record.VertexBuffer);
  const std::vector<uint8_t>* indices = Recorder().BufferBytes(record.IndexBuffer);
  ASSERT_NE(vertices, nullptr);
  ASSERT_NE(indices, nullptr);
  ASSERT_EQ(vertices->size(), box.vertices.size() * sizeof(ModelVertex));
  // Four bytes per index: the records use 32-bit indices, while the loader hands back 16-bit ones.
  ASSERT_EQ(indices->size(), box.indices.size() * 4);
  // Byte equality shows that the vertices and indices reach the buffers unchanged and in the same
  // order.
  EXPECT_EQ(std::memcmp(vertices->data(), box.vertices.data(), vertices->size()), 0);
  EXPECT_EQ(std::memcmp(indices->data(), box.indices.data(), indices->size()), 0);
}

TEST_F(MeshComponentTest, UnknownNamesAndMissingListsFailTheirChecks) {
  Start();
  AddMeshObject("Lower", "box.mesh");  // names compare with letter case
  ASSERT_EQ(FailedChecks().size(), 1u);
  // Failed checks accumulate over the whole test, so each later step asserts that the count grew
  // by exactly one.
  EXPECT_NE(FailedChecks()[0].find("you can only allocate a grid"), std::string::npos);
  EXPECT_TRUE(Meshes().Meshes().empty());

  DataHandle<Database> noName = scene_->AddObject("NoName");
  // A "Mesh" entry without a "Filename" string.
  noName->Add<Database>("Mesh");
  Meshes().CreateMeshComponent(Device(), noName, "NoName");
  ASSERT_EQ(FailedChecks().size(), 2u);
  EXPECT_EQ(FailedChecks()[1],
            "All meshes must contain a database entry called 'Filename' (no string \"Filename\" in the \"Mesh\" of "
            "object \"NoName\" in level \"Arena\")");
  EXPECT_EQ(scene_->MeshList().GetType("NoName"), META_OTHER);  // listed before the check

  // The check names the level and what it lacks: the list, or all of its lists.
  scene_->Level().GetHandle<Database>("ComponentLists")->Remove("Meshes");
  AddMeshObject("Unlisted", "Box.mesh");
  ASSERT_EQ(FailedChecks().size(), 3u);
  EXPECT_EQ(FailedChecks()[2],
            "Um hello? component list much? (no database \"Meshes\" in the \"ComponentLists\" of level \"Arena\")");
  scene_->Level().Remove("ComponentLists");
  AddMeshObject("Unlisted2", "Box.mesh");
  ASSERT_EQ(FailedChecks().size(), 4u);
  EXPECT_EQ(FailedChecks()[3], "Um hello? component list much? (no database \"ComponentLists\" in level \"Arena\")");
}

TEST_F(MeshComponentTest, OneSkyRecordServesEveryLevelStart) {
  Start();
  // No sky record exists until CreateSkyMesh is called.
  EXPECT_EQ(Meshes().SkyMesh(), nullptr);
  Recorder().ClearLog();
  Meshes().CreateSkyMesh(Device());
  const MeshRecord* sky = Meshes().SkyMesh();
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->Name, "CubeMap.mesh");
  DataHandle<Database> box = AddMeshObject("Box", "Box.mesh");
  // Repeated calls reuse the first record, so the four buffers are the sky's two and the box's
  // two.
  Meshes().CreateSkyMesh(Device());
  Meshes().CreateSkyMesh(Device());
  EXPECT_EQ(Meshes().SkyMesh(), &Meshes().Meshes()[0]);
  EXPECT_EQ(Meshes().Meshes().size(), 2u);
  EXPECT_EQ(LinesWith("CreateBuffer").size(), 4u);
  // The sky took record 0, so the box created after it gets record 1.
  EXPECT_EQ(MeshIndexOf(box), 1u);
  DataHandle<Database> dome = AddMeshObject("Dome", "CubeMap.mesh");
  // An object that names CubeMap.mesh shares the sky record and makes no new one.
  EXPECT_EQ(MeshIndexOf(dome), 0u);
}

TEST_F(MeshComponentTest, DestroyingRemovesOnlyTheListEntryAndToleratesMissingLevels) {
  Start();
  DataHandle<Database> a = AddMeshObject("A", "Grid.mesh");
  // Destroying removes the list entry but keeps the record, so the indices stored in other objects
  // stay valid.
  Meshes().DestroyMeshComponent(Device(), "A", "Arena");
  EXPECT_EQ(scene_->MeshList().GetType("A"), META_MISSING);
  EXPECT_EQ(Meshes().Meshes().size(), 1u);
  EXPECT_EQ(MeshIndexOf(a), 0u);
  Meshes().DestroyMeshComponent(Device(), "A", "Arena");      // already gone
  Meshes().DestroyMeshComponent(Device(), "A", "NotLoaded");  // no such level
  scene_->Level().Remove("ComponentLists");
  Meshes().DestroyMeshComponent(Device(), "A", "Arena");  // level without lists
  EXPECT_TRUE(FailedChecks().empty());
}

// The scene pass, one object per case.
struct TechniqueCase {
  // Any nonzero value turns texturing on.
  int hasTexture;
  int specular;  // -1: no entry
  int normal;    // -1: no entry
  const char* technique;
  // Whether the draw must set gDiffuseMap, gSpecularMap and gNormalMap.
  bool diffuseSet, specularSet, normalSet;
};

TEST_F(MeshComponentTest, TextureFlagsChooseTheTechniqueAndTheMapsSet) {
  const TechniqueCase cases[] = {
      {0, -1, -1, "D3D10_NoTextures/", false, false, false},
      {0, 1, 1, "D3D10_NoTextures/", false, false, false},
      {1, -1, -1, "D3D10_Tex/", true, false, false},
      {1, 1, -1, "D3D10_Tex_Spec/", true, true, false},
      {1, 1, 0, "D3D10_Tex_Spec/", true, true, false},
      {1, 0, 1, "D3D10_Tex_Norm/", true, false, true},
      {1, 1, 1, "D3D10_Tex_Spec_Norm/", true, true, true},
      {7, 2, -1, "D3D10_Tex_Spec/", true, true, false},  // any nonzero value is on
  };
  Start();
  for (const TechniqueCase& c : cases) {
    SCOPED_TRACE(c.technique);
    scene_ = std::make_unique<SceneBuilder>(*root_);  // a fresh level with this one object
    DataHandle<Database> object = AddMeshObject("Thing", "Box.mesh");
    DataHandle<Database> mesh = object->GetHandle<Database>("Mesh");
    // All three texture names are present in every case, so only the flags decide the technique.
    mesh->Add<int>(c.hasTexture, "HasTexture");
    mesh->Add<std::string>("Asphalt.jpg", "TextureName");
    mesh->Add<std::string>("Normals.png", "NormalMapName");
    mesh->Add<std::string>("Shine.png", "SpecularMapName");
    // Flags are added only when the case gives a value, which tests a missing flag as off.
    if (c.specular >= 0) mesh->Add<int>(c.specular, "HasSpecularMap");
    if (c.normal >= 0) mesh->Add<int>(c.normal, "HasNormalMap");
    // Cleared after the object is created, so only the lines from this draw are counted.
    Recorder().ClearLog();
    Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), false);
    const std::vector<std::string> applies = LinesWith("EffectApply");
    ASSERT_EQ(applies.size(), 1u);
    // The technique name follows the effect path in the apply line; with HasTexture 0 no map is
    // set, even when the map flags are on.
    EXPECT_NE(applies[0].find(".\\shaders\\basic.fx " + std::string(c.technique)), std::string::npos) << applies[0];
    EXPECT_EQ(LinesWith("basic.fx gDiffuseMap").size(), c.diffuseSet ? 1u : 0u);
    EXPECT_EQ(LinesWith("basic.fx gSpecularMap").size(), c.specularSet ? 1u : 0u);
    EXPECT_EQ(LinesWith("basic.fx gNormalMap").size(), c.normalSet ? 1u : 0u);
    // Box.mesh draws 36 indices, starting at index 0.
    EXPECT_EQ(LinesWith("DrawIndexed 36 0 0").size(), 1u);
  }
}

TEST_F(MeshComponentTest, IgnoreShadowsCountsByPresenceWhateverItHolds) {
  Start();
  DataHandle<Database> plain = AddMeshObject("APlain", "Box.mesh");
  DataHandle<Database> flagFalse = AddMeshObject("BFalse", "Box.mesh");
  // Three different types and values under IgnoreShadows, each of which would read as false.
  flagFalse->Add<bool>(false, "IgnoreShadows");
  DataHandle<Database> flagZero = AddMeshObject("CZero", "Box.mesh");
  flagZero->Add<int>(0, "IgnoreShadows");
  DataHandle<Database> flagText = AddMeshObject("DText", "Box.mesh");
  flagText->Add<std::string>("", "IgnoreShadows");
  Recorder().ClearLog();
  Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), false);
  const std::vector<std::string> sets = LinesWith("basic.fx gHasShadow");
  // One gHasShadow set per object; only APlain, which has no IgnoreShadows entry, gets 1.
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_NE(sets[0].find("= 1"), std::string::npos);
  for (size_t i = 1; i < 4; ++i) EXPECT_NE(sets[i].find("= 0"), std::string::npos) << sets[i];
}

TEST_F(MeshComponentTest, TextureTransformDefaultsToOneAndAHalfAndShadowsUseFive) {
  Start();
  AddMeshObject("ADefault", "Box.mesh");
  DataHandle<Database> tiled = AddMeshObject("BTiled", "Box.mesh");
  DataHandle<Database> transform = tiled->Add<Database>("TextureTransform");
  transform->Add<double>(2.0, "scaleU");
  transform->Add<double>(3.0, "scaleV");
  transform->Add<double>(0.25, "translateU");
  transform->Add<double>(0.5, "translateV");
  Recorder().ClearLog();
  Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), false);
  std::vector<std::string> sets = LinesWith("basic.fx gTexTransform");
  ASSERT_EQ(sets.size(), 2u);
  // With no TextureTransform entry, the matrix scales all three axes by 1.5; rows print in order,
  // so a translation would appear in the last row.
  EXPECT_NE(sets[0].find("= 1.5 0 0 0 0 1.5 0 0 0 0 1.5 0 0 0 0 1"), std::string::npos) << sets[0];
  // scaleU and scaleV fill the first two diagonal places, z stays 1, and translateU and translateV
  // go into the bottom row.
  EXPECT_NE(sets[1].find("= 2 0 0 0 0 3 0 0 0 0 1 0 0.25 0.5 0 1"), std::string::npos) << sets[1];
  Recorder().ClearLog();
  Meshes().DrawShadows(Device(), XMMatrixIdentity(), nullptr);
  sets = LinesWith("ShadowMap.fx gTexTransform");
  ASSERT_EQ(sets.size(), 2u);
  // The shadow pass sets a uniform scale of 5 for both objects and ignores BTiled's own transform.
  for (const std::string& set : sets) EXPECT_NE(set.find("= 5 0 0 0 0 5 0 0 0 0 5 0 0 0 0 1"), std::string::npos);
  EXPECT_EQ(LinesWith("EffectApply .\\shaders\\ShadowMap.fx BuildShadowMapTech/").size(), 2u);
}

TEST_F(MeshComponentTest, SceneVariablesCarryTheWorldAndTheMaterialRecord) {
  Start();
  DataHandle<Database> object = AddMeshObject("Box", "Box.mesh", 1.0f, 2.0f, 3.0f);
  DataHandle<Database> transform = object->GetHandle<Database>("Transform");
  // A Vector4 scale of 2, 4, 8; the world matrix applies that scale and then the (1, 2, 3)
  // placement.
  transform->Add<Vector4>(Vector4(2.0f, 4.0f, 8.0f, 0.0f), "Scale");
  DataHandle<Database> material = object->GetHandle<Database>("Material");
  material->Add<XMFLOAT4>(XMFLOAT4(0.1f, 0.2f, 0.3f, 0.4f), "Ambient");
  material->Add<Vector4>(Vector4(0.5f, 0.6f, 0.7f, 0.0f), "Diffuse");
  material->Add<XMFLOAT4>(XMFLOAT4(0.8f, 0.9f, 1.0f, 16.0f), "Specular");
  Recorder().ClearLog();
  Meshes().Draw(Device(), XMMatrixScaling(0.5f, 0.5f, 0.5f), renderer_->Textures(), false);
  // The world matrix has the scale on its diagonal and the translation 1 2 3 in its bottom row.
  EXPECT_EQ(LinesWith("basic.fx gWorld[0+1] = 2 0 0 0 0 4 0 0 0 0 8 0 1 2 3 1").size(), 1u);
  // The inverse transpose halves, quarters and eighths the three axes and drops the translation.
  EXPECT_EQ(LinesWith("basic.fx gWorldInvTranspose[0+1] = 0.5 0 0 0 0 0.25 0 0 0 0 0.125 0 0 0 0 1").size(), 1u);
  // The world matrix times the passed matrix, which scales by 0.5: 2 4 8 become 1 2 4, and 1 2 3
  // becomes 0.5 1 1.5.
  EXPECT_EQ(LinesWith("basic.fx gWorldViewProj[0+1] = 1 0 0 0 0 2 0 0 0 0 4 0 0.5 1 1.5 1").size(), 1u);
  // gMaterial is 16 floats, or 64 bytes: ambient, diffuse and specular as given, whether stored as
  // XMFLOAT4 or Vector4, then 0 0 0 1.
  const float expected[16] = {0.1f, 0.2f, 0.3f, 0.4f,  0.5f, 0.6f, 0.7f, 0.0f,
                              0.8f, 0.9f, 1.0f, 16.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(VariableBytes(*EffectRegistry::BasicFX, "gMaterial", 64), BytesOf(expected, 16));
  EXPECT_EQ(LinesWith("SetInputLayout " + Recorder().NameOf(InputLayouts::PosNormalTexTan)).size(), 1u);
  // The index buffer is bound as R32_UINT, which matches the records' four-byte indices.
  EXPECT_EQ(LinesWith("SetIndexBuffer " + Recorder().NameOf(Meshes().Meshes()[0].IndexBuffer) + " R32_UINT").size(),
            1u);
}

TEST_F(MeshComponentTest, GlowPassDrawsOnlyGlowingObjectsWithTheirTexture) {
  Start();
  AddMeshObject("ADark", "Box.mesh");
  DataHandle<Database> red = AddMeshObject("BRed", "Sphere.mesh");
  DataHandle<Database> glow = red->Add<Database>("Glow");
  glow->Add<double>(1.0, "r");
  glow->Add<double>(0.0, "g");
  glow->Add<double>(0.0, "b");
  red->GetHandle<Database>("Mesh")->Add<std::string>("Missing.png", "TextureName");  // HasTexture stays 0
  DataHandle<Database> bare = AddMeshObject("CBare", "Box.mesh");
  DataHandle<Database> bareGlow = bare->Add<Database>("Glow");
  bareGlow->Add<double>(0.0, "r");
  bareGlow->Add<double>(0.5, "g");
  bareGlow->Add<double>(1.0, "b");
  Recorder().ClearLog();
  Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), true);
  // Only the two objects with a "Glow" entry are drawn, each with the non-skinned glow technique,
  // and the scene effect is not used.
  EXPECT_EQ(LinesWith("EffectApply .\\shaders\\GlowMap.fx D3D10_NonSkinnedTech/").size(), 2u);
  EXPECT_EQ(LinesWith("basic.fx").size(), 0u);
  const std::vector<std::string> colours = LinesWith("GlowMap.fx gGlowColor");
  ASSERT_EQ(colours.size(), 2u);
  // The r, g and b entries become the glow colour, with alpha 1.
  EXPECT_NE(colours[0].find("= 1 0 0 1"), std::string::npos) << colours[0];
  EXPECT_NE(colours[1].find("= 0 0.5 1 1"), std::string::npos) << colours[1];
  EXPECT_TRUE(renderer_->Textures().Contains("Missing.png"));  // looked up whatever HasTexture says
  EXPECT_EQ(LinesWith("GlowMap.fx gDiffuseMap").size(), 2u);   // the bare one draws with none
  // A texture name that does not load fails no check.
  EXPECT_TRUE(FailedChecks().empty());
}

// A spot light with only its position, direction and outer angle set; every other field keeps its
// default.
SpotLight SpotAt(XMFLOAT3 position, XMFLOAT3 direction, float outerAngle) {
  SpotLight spot;
  spot.Position = position;
  spot.Direction = direction;
  spot.OuterAngle = outerAngle;
  return spot;
}

struct ConeCase {
  const char* name;
  SpotLight spot;
  unsigned drawn;  // of the four objects at (3,0,0), (-3,0,0), (0,0,0), (0,0,3)
};

TEST_F(MeshComponentTest, SpotShadowsSkipObjectsOutsideTheHorizontalCone) {
  const ConeCase cases[] = {
      // Straight down: every sideways object is at 90 degrees; the one below divides by zero and stays.
      {"down", SpotAt({0, 10, 0}, {0, -1, 0}, 45.0f), 1},
      // Tilted towards +x: only (3, 0, 0) and the one below are inside 45 degrees.
      {"towards +x", SpotAt({0, 10, 0}, {1, -1, 0}, 45.0f), 2},
      // A cone of 100 degrees takes (0, 0, 3) at 90 degrees too.
      {"wide", SpotAt({0, 10, 0}, {1, -1, 0}, 100.0f), 3},
  };
  Start();
  // In every case the light sits at (0, 10, 0), so C at (0, 5, 0) is directly below it, with no
  // horizontal offset.
  AddMeshObject("A", "Box.mesh", 3, 0, 0);
  AddMeshObject("B", "Box.mesh", -3, 0, 0);
  AddMeshObject("C", "Box.mesh", 0, 5, 0);
  AddMeshObject("D", "Box.mesh", 0, 0, 3);
  for (const ConeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder().ClearLog();
    // Passing a light makes DrawShadows test each object against that light's cone.
    Meshes().DrawShadows(Device(), XMMatrixIdentity(), &c.spot);
    // One DrawIndexed for each object that is not skipped.
    EXPECT_EQ(LinesWith("DrawIndexed").size(), c.drawn);
  }
  Recorder().ClearLog();
  Meshes().DrawShadows(Device(), XMMatrixIdentity(), nullptr);
  EXPECT_EQ(LinesWith("DrawIndexed").size(), 4u);  // a directional light skips nothing
}

TEST_F(MeshComponentTest, AnOutOfRangeMeshIndexIsSkippedWithOneLine) {
  Start();
  DataHandle<Database> broken = AddMeshObject("ABroken", "Box.mesh");
  AddMeshObject("BFine", "Box.mesh");
  // Overwrites the index with 9 while only one record exists.
  broken->GetHandle<Database>("Mesh")->Add<unsigned>(9u, "MeshIndex");
  Recorder().ClearLog();
  testing::internal::CaptureStdout();
  Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), false);
  Meshes().DrawShadows(Device(), XMMatrixIdentity(), nullptr);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(LinesWith("DrawIndexed").size(), 2u);  // the fine one, in each pass
  // The printed complaint names the bad index.
  EXPECT_NE(printed.find("MeshIndex 9"), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;  // one line only
}

TEST_F(MeshComponentTest, NothingIsDrawnBeforeTheSceneEffectsOrWithoutAList) {
  // Started without the scene effects, so no pass may record anything.
  Start(false);
  AddMeshObject("A", "Box.mesh");
  Recorder().ClearLog();
  Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), false);
  Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), true);
  Meshes().DrawShadows(Device(), XMMatrixIdentity(), nullptr);
  EXPECT_TRUE(Recorder().Log().empty()) << testing::PrintToString(Recorder().Log());

  // Loading the shaders makes drawing possible; the next steps show what still prevents it.
  bus_->SendImmediate("LoadShaders");
  scene_->Level().GetHandle<Database>("ComponentLists")->Remove("Meshes");
  Recorder().ClearLog();
  Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), false);
  // A level without its "Meshes" list draws nothing and fails no check.
  EXPECT_TRUE(Recorder().Log().empty());
  // Pointing CurrentLevel at a level that does not exist fails a check instead.
  root_->Add<std::string>("Elsewhere", "CurrentLevel");
  Meshes().Draw(Device(), XMMatrixIdentity(), renderer_->Textures(), false);
  ASSERT_EQ(FailedChecks().size(), 1u);
  EXPECT_EQ(FailedChecks()[0], "Current level not found");
}

// A textured mesh with both maps on, named after textures the game has, and a glow: every part
// the mesh reader reads is read.
void TextureEverything(Database& object) {
  Database& mesh = *object.GetHandle<Database>("Mesh");
  mesh.Add<int>(1, "HasTexture");
  mesh.Add<int>(1, "HasNormalMap");
  mesh.Add<int>(1, "HasSpecularMap");
  mesh.Add<std::string>("Crate.png", "TextureName");
  mesh.Add<std::string>("CrateNormal.png", "NormalMapName");
  mesh.Add<std::string>("CrateSpecular.png", "SpecularMapName");
}

// Every key the mesh reader reads, broken in turn: one line, and the object is drawn in no pass
// while a whole one is drawn in each.
TEST_F(MeshComponentTest, AMeshLackingAKeyIsRefusedOnceAndLeftOutOfEveryPass) {
  // The reader's table lists the keys a mesh must have, and BreaksOf yields one way to break each
  // of them.
  const content::Reader& reader = content::kMeshReader;
  Start();
  DataHandle<Database> good = AddMeshObject("AGood", "Box.mesh");
  TextureEverything(*good);
  // The good object carries every part the reader reads, so it is drawn whatever key the other
  // object lacks.
  AddReaderParts(*good, reader);
  int index = 0;
  for (const ContentBreak& broken : BreaksOf(reader)) {
    SCOPED_TRACE(broken.Name());
    // A new name for each break keeps the expected line tied to this object.
    const std::string name = "Broken" + std::to_string(index++);
    DataHandle<Database> object = AddMeshObject(name, "Box.mesh");
    TextureEverything(*object);
    AddReaderParts(*object, reader);
    broken.Apply(*object);
    Recorder().ClearLog();
    // Exactly one refusal line for this object, even though two frames of three passes ran.
    EXPECT_EQ(TwoFramesOfPasses(), ArenaLine(broken, reader, name));
    EXPECT_EQ(LinesWith("DrawIndexed").size(), 6u);  // the good one's shadow, scene and glow, twice
    // The good object's scene pass, once per frame; the broken object adds none.
    EXPECT_EQ(LinesWith("EffectApply .\\shaders\\basic.fx D3D10_Tex_Spec_Norm/").size(), 2u);
    // Removed from both the mesh list and the level, so each later break sees only the good object
    // and its own broken one.
    Meshes().DestroyMeshComponent(Device(), name, "Arena");
    scene_->Level().GetHandle<Database>("GameObjects")->Remove(name);
  }
  EXPECT_TRUE(FailedChecks().empty());
}

// The texture choice reads what the mesh table says it reads, and nothing else: a flag that asks
// for a name without it, a flag or a glow texture name of another kind, are refused with one line
// naming the key and the object is drawn in no pass; what the choice does not read (a map's flag
// on an untextured mesh) is no mistake; a texture name that loads nothing is said once and the
// object drawn without it.
TEST_F(MeshComponentTest, TheTextureChoiceReadsWhatTheMeshTableSaysAndSaysEachMistakeOnce) {
  // A key of the "Mesh" and its value, an int ('i'), a double ('d') or a string ('s').
  struct Value {
    // The key inside the "Mesh" entry.
    const char* key;
    // 'i', 'd' or 's', for the type stored.
    char kind;
    // The value as text; numbers are converted with stoi or stod.
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Value> values;
    // Whether the object still gets all six draws of the two frames.
    bool drawn;
    std::vector<std::string> lines;  // each after `MeshCompHandler: object "<name>" in level "Arena": `, or whole
  };
  // Values shared by several cases: texturing on, and a texture that loads.
  const Value textured{"HasTexture", 'i', "1"}, crate{"TextureName", 's', "Crate.png"};
  // clang-format off
  const Case cases[] = {
      {"SpecularWithoutName", {textured, crate, {"HasSpecularMap", 'i', "1"}}, false,
       {"its \"Mesh\" has no string \"SpecularMapName\"; not drawn"}},
      {"NormalWithoutName", {textured, crate, {"HasNormalMap", 'i', "2"}}, false,
       {"its \"Mesh\" has no string \"NormalMapName\"; not drawn"}},
      {"TexturedWithoutName", {textured}, false, {"its \"Mesh\" has no string \"TextureName\"; not drawn"}},
      {"NormalFlagADouble", {textured, crate, {"HasNormalMap", 'd', "1"}, {"NormalMapName", 's', "CrateNormal.png"}},
       false, {"its \"Mesh\" has no int \"HasNormalMap\"; not drawn"}},
      {"SpecularFlagAString", {textured, crate, {"HasSpecularMap", 's', "1"}}, false,
       {"its \"Mesh\" has no int \"HasSpecularMap\"; not drawn"}},
      {"GlowTextureNameAnInt", {{"TextureName", 'i', "3"}}, false,
       {"its \"Mesh\" has no string \"TextureName\"; not drawn"}},
      {"UntexturedWithFlagsOnly", {{"HasSpecularMap", 'i', "1"}, {"HasNormalMap", 'd', "1"}}, true, {}},
      {"NoTextureFile", {textured, {"TextureName", 's', "NoSuchTexture.png"}}, true,
       {"its \"Mesh\" \"TextureName\" names \"NoSuchTexture.png\", which cannot be opened; drawn without it"}},
      {"NoNormalMapFile", {textured, crate, {"HasNormalMap", 'i', "1"}, {"NormalMapName", 's', "NoSuchNormals.png"}},
       true,
       {"its \"Mesh\" \"NormalMapName\" names \"NoSuchNormals.png\", which cannot be opened; drawn without it"}},
      {"NoGlowTextureFile", {{"TextureName", 's', "NoSuchGlow.png"}}, true,
       {"its \"Mesh\" \"TextureName\" names \"NoSuchGlow.png\", which cannot be opened; drawn without it"}},
      {"TexturedWithNone", {textured, {"TextureName", 's', "none"}}, true, {}},
  };
  // clang-format on
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene_ = std::make_unique<SceneBuilder>(*root_);  // a fresh level with this one object
    DataHandle<Database> object = AddMeshObject(c.name, "Box.mesh");
    // Every object glows, so the glow pass also reads its "Mesh" and its TextureName.
    DataHandle<Database> glow = object->Add<Database>("Glow");
    for (const char* channel : {"r", "g", "b"}) glow->Add<double>(1.0, channel);
    Database& mesh = *object->GetHandle<Database>("Mesh");
    for (const Value& value : c.values) {
      if (value.kind == 'i')
        mesh.Add<int>(std::stoi(value.text), value.key);
      else if (value.kind == 'd')
        mesh.Add<double>(std::stod(value.text), value.key);
      else
        mesh.Add<std::string>(value.text, value.key);
    }
    Recorder().ClearLog();
    std::string expected;
    for (const std::string& line : c.lines)
      expected += (line.rfind("Texture:", 0) == 0
                       ? line
                       : "MeshCompHandler: object \"" + std::string(c.name) + "\" in level \"Arena\": " + line) +
                  "\n";
    // Each expected line appears only once over the two frames.
    EXPECT_EQ(TwoFramesOfPasses(), expected);
    // Six draws, one each for shadow, scene and glow in each of two frames, or none when the
    // object is refused.
    EXPECT_EQ(LinesWith("DrawIndexed").size(), c.drawn ? 6u : 0u);
  }
  EXPECT_TRUE(FailedChecks().empty());
}

TEST(InverseTransposeTest, DropsTheTranslationAndInvertsScaleForNormals) {
  // Non-uniform scale, a rotation and a translation, so the inverse transpose cannot equal the
  // world matrix.
  const XMMATRIX world = XMMatrixScaling(2.0f, 4.0f, 0.5f) * XMMatrixRotationY(0.7f) * XMMatrixTranslation(5, 6, 7);
  const XMMATRIX normals = InverseTranspose(world);
  // A normal carried by the inverse transpose stays perpendicular to a carried tangent.
  const XMVECTOR normal = XMVector3TransformNormal(XMVectorSet(1, 1, 0, 0), normals);
  const XMVECTOR tangent = XMVector3TransformNormal(XMVectorSet(1, -1, 0, 0), world);
  EXPECT_NEAR(XMVectorGetX(XMVector3Dot(normal, tangent)), 0.0f, 1e-5f);
  // Zeros in row 3 and column 3 with a 1 in the corner mean no translation remains.
  EXPECT_FLOAT_EQ(normals(3, 0), 0.0f);
  EXPECT_FLOAT_EQ(normals(0, 3), 0.0f);
  EXPECT_FLOAT_EQ(normals(3, 3), 1.0f);
}

}  // namespace
}  // namespace graphics_test
