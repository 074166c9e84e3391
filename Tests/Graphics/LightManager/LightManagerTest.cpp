// The light manager on the recording device: records and their shadow maps, per-frame matrices, the
// shadow pass, and the light arrays and slot flags of the three lit effects.
#include <cmath>
#include <cstring>

#include "Core/ObjectAnnouncement.h"
#include "Graphics/ContentObjects.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"
#include "Graphics/SceneRecordingFixture.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using D3D10::EffectRegistry;

// Each Add helper builds a scene object with a light component and registers it with the
// renderer's light manager under the same name, returning the object so a test can edit its
// databases afterwards.
class LightManagerTest : public SceneRecordingTest {
 protected:
  LightManager& Lights() { return renderer_->Lights(); }

  DataHandle<Database> AddDirectional(const std::string& name, XMFLOAT3 direction) {
    DataHandle<Database> object = scene_->AddObject(name);
    SceneBuilder::AddDirectionalLight(object, direction);
    Lights().CreateLight(Device(), object, name);
    return object;
  }
  DataHandle<Database> AddSpot(const std::string& name, XMFLOAT3 at, XMFLOAT3 offset, XMFLOAT3 direction) {
    DataHandle<Database> object = scene_->AddObject(name, at.x, at.y, at.z);
    SceneBuilder::AddSpotLight(object, offset, direction, 45.0);
    Lights().CreateLight(Device(), object, name);
    return object;
  }
  // Replaces the light's Diffuse with a red of the given strength, so records compared as raw
  // bytes can be told apart by their colour.
  static void SetDiffuse(const DataHandle<Database>& object, float red) {
    object->GetHandle<Database>("Light")->Add<XMFLOAT4>(XMFLOAT4(red, 0, 0, 1), "Diffuse");
  }
  // Slot flags of one effect's float array, as the effect holds them.
  static std::vector<float> Flags(const D3D10::Effect& fx, const char* name, unsigned count) {
    std::vector<float> flags;
    for (unsigned i = 0; i < count; ++i) flags.push_back(ArrayFloat(fx, name, i));
    return flags;
  }
  // Shadow map of the named record; the EXPECT names the light in the failure when no record has
  // that name.
  const ShadowMap& MapOf(const std::string& name) {
    const LightRecord* record = Lights().Find(name);
    EXPECT_NE(record, nullptr) << name;
    return *record->pShadowMap;
  }
};

// Transforms the point with w = 1 and divides by the resulting w, so a projection matrix gives
// normalised coordinates.
XMVECTOR Transform(XMFLOAT3 p, const XMFLOAT4X4& m) {
  return XMVector3TransformCoord(XMVectorSet(p.x, p.y, p.z, 1), XMLoadFloat4x4(&m));
}

// Compared row by row: element i is row i / 4, column i % 4.
void ExpectMatrix(const XMFLOAT4X4& actual, const float (&expected)[16], float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i / 4][i % 4], expected[i], tolerance) << "element " << i;
}

// Sun fills directional slot 0; once it is destroyed, SetLights clears every flag but copies no
// records, and BasicInstancedFX still sets its ninth spot flag with no spots at all.
TEST_F(LightManagerTest, NoLightsMarkEverySlotEmptyButTheInstancedNinthAndKeepOldData) {
  Start();
  AddDirectional("Sun", {0, -1, 0});
  Lights().Update(Device());
  Lights().SetLights();
  // Taken while the Sun is lit, to compare with the same 64 bytes once it is gone.
  const std::vector<uint8_t> sunBytes = VariableBytes(*EffectRegistry::BasicFX, "gDirLights", 64);
  Lights().DestroyLight(Device(), "Sun", "Arena");
  Lights().SetLights();
  const std::vector<float> none3(3, 0.0f), none9(9, 0.0f);
  std::vector<float> instanced9(9, 0.0f);
  // Index 8 is the ninth spot slot, the one the instanced effect keeps set.
  instanced9[8] = 1.0f;
  for (const D3D10::LitEffect* fx : {static_cast<D3D10::LitEffect*>(EffectRegistry::BasicFX),
                                     static_cast<D3D10::LitEffect*>(EffectRegistry::NormalMapFX),
                                     static_cast<D3D10::LitEffect*>(EffectRegistry::BasicInstancedFX)}) {
    SCOPED_TRACE(fx->Path());
    EXPECT_EQ(Flags(*fx, "gDirFloateans", 3), none3);
    EXPECT_EQ(Flags(*fx, "gSpotFloateans", 9), fx == EffectRegistry::BasicInstancedFX ? instanced9 : none9);
    // Zero bytes are written: the last light's record stays where it was.
    EXPECT_EQ(VariableBytes(*fx, "gDirLights", 64), sunBytes);
  }
}

// After a level with nine spot lights, fewer (or none) leave no light of it in the slots after
// theirs: the instanced effect lights its last slot whatever the count, so a stale record there
// would keep lighting every static model of later levels.
TEST_F(LightManagerTest, FewerSpotsThanBeforeLeaveZerosInTheSlotsAfterThem) {
  Start();
  // Both runs follow the same nine-spot level; the Clear at the end of each run empties the
  // manager so the next starts with no lights.
  for (unsigned remaining : {0u, 2u}) {
    SCOPED_TRACE(std::to_string(remaining) + " spot lights in the next level");
    // Nine spots at x = 0 to 8 fill every spot slot; each slot is read as 112 bytes, so the whole
    // array is 1008.
    for (int i = 0; i < 9; ++i) AddSpot("Spot" + std::to_string(i), {float(i), 0, 0}, {0, 10, 0}, {0, -1, 0});
    Lights().Update(Device());
    Lights().SetLights();
    // Makes sure the nine records wrote non-zero bytes; without it the zero check below could pass
    // with nothing ever written.
    ASSERT_NE(VariableBytes(*EffectRegistry::BasicInstancedFX, "gSpotLights", 9 * 112),
              std::vector<uint8_t>(9 * 112, 0));
    Lights().Clear();
    for (unsigned i = 0; i < remaining; ++i) AddSpot("Next" + std::to_string(i), {0, 0, 5}, {0, 8, 0}, {0, -1, 0});
    Lights().Update(Device());
    Lights().SetLights();
    for (const D3D10::LitEffect* fx : {static_cast<D3D10::LitEffect*>(EffectRegistry::BasicFX),
                                       static_cast<D3D10::LitEffect*>(EffectRegistry::NormalMapFX),
                                       static_cast<D3D10::LitEffect*>(EffectRegistry::BasicInstancedFX)}) {
      SCOPED_TRACE(fx->Path());
      const std::vector<uint8_t> slots = VariableBytes(*fx, "gSpotLights", 9 * 112);
      ASSERT_EQ(slots.size(), 9u * 112u);
      // With two lights bytes 224 to 1007 must be zero, with none all 1008.
      EXPECT_EQ(std::vector<uint8_t>(slots.begin() + remaining * 112, slots.end()),
                std::vector<uint8_t>((9 - remaining) * 112, 0));
    }
    Lights().Clear();
  }
}

// Spots are added out of name order with a directional between them; the slots come out in name
// order, SpotA then SpotB, and the directional only fills its own array.
TEST_F(LightManagerTest, OneDirectionalAndTwoSpotsFillTheFirstSlotsWithRawRecords) {
  Start();
  AddSpot("SpotB", {1, 2, 3}, {0, 10, 0}, {0, -1, 0});
  AddDirectional("Sun", {0.6f, -0.8f, 0});
  AddSpot("SpotA", {-4, 0, 4}, {0, 5, 0}, {1, -1, 0});
  Lights().Update(Device());
  Lights().SetLights();

  const LightRecord& sun = *Lights().Find("Sun");
  const SpotLight& spotA = *Lights().Find("SpotA")->Spot();
  const SpotLight& spotB = *Lights().Find("SpotB")->Spot();
  EXPECT_FLOAT_EQ(spotB.Position.y, 12.0f);  // object plus offset
  EXPECT_FLOAT_EQ(spotB.Att.y, 0.5f);
  EXPECT_FLOAT_EQ(spotB.OuterAngle, 45.0f);
  EXPECT_FLOAT_EQ(spotB.Diffuse.w, 0.0f);     // a "vec4" colour has no alpha
  const SpotLight spots[2] = {spotA, spotB};  // name order
  std::vector<float> spotFlags = {1, 1, 0, 0, 0, 0, 0, 0, 0};
  std::vector<float> instancedFlags = {1, 1, 0, 0, 0, 0, 0, 0, 1};
  for (const D3D10::LitEffect* fx : {static_cast<D3D10::LitEffect*>(EffectRegistry::BasicFX),
                                     static_cast<D3D10::LitEffect*>(EffectRegistry::NormalMapFX),
                                     static_cast<D3D10::LitEffect*>(EffectRegistry::BasicInstancedFX)}) {
    SCOPED_TRACE(fx->Path());
    EXPECT_EQ(Flags(*fx, "gDirFloateans", 3), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(Flags(*fx, "gSpotFloateans", 9), fx == EffectRegistry::BasicInstancedFX ? instancedFlags : spotFlags);
    // Records are compared as raw bytes: each effect array holds exactly the C++ structs, with no
    // conversion.
    EXPECT_EQ(VariableBytes(*fx, "gDirLights", 64), BytesOf(sun.Directional(), 1));
    EXPECT_EQ(VariableBytes(*fx, "gSpotLights", 224), BytesOf(spots, 2));
    EXPECT_EQ(VariableBytes(*fx, "gDirShadowTransforms", 64), BytesOf(&sun.pShadowMap->mShadowTransform_, 1));
  }
  // The directional map's view is bound once in each of the three lit effects, and no line binds
  // any spot shadow map.
  EXPECT_EQ(LinesWith("gDirShadowMaps[0+1] = " + Recorder().NameOf(sun.pShadowMap->DepthMapSRV())).size(), 3u);
  EXPECT_TRUE(LinesWith("gSpotShadowMaps").empty());
}

// The sun shines along (0.6, -0.8, 0), so the point 150 back from the origin is -150 times that,
// (-90, 120, 0).
TEST_F(LightManagerTest, DirectionalShadowMatricesLookDownTheLightFrom150Back) {
  Start();
  AddDirectional("Sun", {0.6f, -0.8f, 0});
  Lights().Update(Device());
  const ShadowMap& map = MapOf("Sun");
  // clang-format off
  const float ortho[16] = {0.006666667f, 0, 0, 0, 0, 0.006666667f, 0, 0, 0, 0, -0.002004008f, 0,
                           0,            0, -0.002004008f, 1};
  // clang-format on
  ExpectMatrix(map.mLightProj_, ortho, 1e-8f);
  // The eye sits 150 back along the light; the light looks down its -z.
  const XMVECTOR eye = Transform({-90, 120, 0}, map.mLightView_);
  // That eye goes to the view-space origin.
  EXPECT_NEAR(XMVectorGetX(XMVector3Length(eye)), 0.0f, 1e-4f);
  // A point 10 further along the light lands at z = -10, since the view looks down its -z.
  const XMVECTOR ahead = Transform({-90 + 0.6f * 10, 120 - 0.8f * 10, 0}, map.mLightView_);
  EXPECT_NEAR(XMVectorGetZ(ahead), -10.0f, 1e-4f);
  // The shadow transform takes the world origin (150 ahead) to the map's centre at depth 149/499.
  const XMVECTOR centre = Transform({0, 0, 0}, map.mShadowTransform_);
  EXPECT_NEAR(XMVectorGetX(centre), 0.5f, 1e-5f);
  EXPECT_NEAR(XMVectorGetY(centre), 0.5f, 1e-5f);
  EXPECT_NEAR(XMVectorGetZ(centre), 149.0f / 499.0f, 1e-5f);
  XMFLOAT4X4 product;
  // The fixed matrix halves x and y, flips y and shifts both by 0.5, taking clip space from -1..1
  // to texture space 0..1 with v growing downward; the shadow transform must equal view times
  // projection times it.
  XMStoreFloat4x4(&product, XMLoadFloat4x4(&map.mLightView_) * XMLoadFloat4x4(&map.mLightProj_) *
                                XMMATRIX(0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(map.mShadowTransform_.m[i / 4][i % 4], product.m[i / 4][i % 4], 1e-6f);
}

// The lamp's object is at (2, 0, 1) and its offset is (0, 10, 0), so the light sits at (2, 10, 1)
// and points straight down.
TEST_F(LightManagerTest, SpotShadowMatricesAreASquareRightAngleFrustumFromTheLight) {
  Start();
  AddSpot("Lamp", {2, 0, 1}, {0, 10, 0}, {0, -1, 0});
  Lights().Update(Device());
  const ShadowMap& map = MapOf("Lamp");
  // A diagonal of 1 in both x and y gives a square frustum with a 90-degree field of view.
  const float perspective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.0067114f, -1, 0, 0, -1.0067114f, 0};
  ExpectMatrix(map.mLightProj_, perspective, 1e-6f);
  EXPECT_NEAR(XMVectorGetX(XMVector3Length(Transform({2, 10, 1}, map.mLightView_))), 0.0f, 1e-5f);
  // (2, 4, 1) lies 6 below the lamp along its direction, so its view z is -6.
  EXPECT_NEAR(XMVectorGetZ(Transform({2, 4, 1}, map.mLightView_)), -6.0f, 1e-5f);
  // The point straight below the lamp lies on its axis and lands at the map's centre.
  const XMVECTOR below = Transform({2, 0, 1}, map.mShadowTransform_);
  EXPECT_NEAR(XMVectorGetX(below), 0.5f, 1e-5f);
  EXPECT_NEAR(XMVectorGetY(below), 0.5f, 1e-5f);
}

// Directions along plus or minus y, one of them unnormalised, must still give finite matrices and
// a view that keeps points apart.
TEST_F(LightManagerTest, StraightUpOrDownDirectionalLightsStillGetAUsableView) {
  Start();
  AddDirectional("Down", {0, -1, 0});
  AddDirectional("Up", {0, 2, 0});
  Lights().Update(Device());
  for (const char* name : {"Down", "Up"}) {
    SCOPED_TRACE(name);
    const ShadowMap& map = MapOf(name);
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(std::isfinite(map.mShadowTransform_.m[i / 4][i % 4]));
    // A point beside the origin lands beside the map's centre, not on it.
    const XMVECTOR centre = Transform({0, 0, 0}, map.mShadowTransform_);
    const XMVECTOR beside = Transform({30, 0, 0}, map.mShadowTransform_);
    EXPECT_NEAR(XMVectorGetX(centre), 0.5f, 1e-5f);
    EXPECT_NEAR(XMVectorGetY(centre), 0.5f, 1e-5f);
    // The distance from the centre is summed over x and y, so the check holds whichever of the two
    // axes the view maps world x onto.
    EXPECT_NEAR(std::fabs(XMVectorGetX(beside) - 0.5f) + std::fabs(XMVectorGetY(beside) - 0.5f), 0.1f, 1e-5f);
  }
}

// Four directionals for three slots and ten spots for nine: Dir3 and Spot9 come last in name order
// and are the ones left out.
TEST_F(LightManagerTest, LightsBeyondTheSlotsAreLeftOutInNameOrderWithOneLine) {
  Start();
  // Reds of 0.1 to 0.4 for directionals and 0.05 to 0.5 for spots make every record's bytes
  // distinct.
  for (int i = 0; i < 4; ++i) SetDiffuse(AddDirectional("Dir" + std::to_string(i), {0, -1, 0}), 0.1f * (i + 1));
  for (int i = 0; i < 10; ++i) {
    DataHandle<Database> spot = AddSpot("Spot" + std::to_string(i), {0, 0, 0}, {0, 1, 0}, {0, -1, 0});
    SetDiffuse(spot, 0.05f * (i + 1));
  }
  Lights().Update(Device());
  testing::internal::CaptureStdout();
  Lights().SetLights();
  Lights().SetLights();
  const std::string printed = testing::internal::GetCapturedStdout();
  // Two SetLights calls print one line in all: the overflow is said once, not each frame.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  const D3D10::BasicEffect& fx = *EffectRegistry::BasicFX;
  EXPECT_EQ(Flags(fx, "gDirFloateans", 3), std::vector<float>(3, 1.0f));
  EXPECT_EQ(Flags(fx, "gSpotFloateans", 9), std::vector<float>(9, 1.0f));
  DirectionalLight directional[3];
  for (int i = 0; i < 3; ++i) directional[i] = *Lights().Find("Dir" + std::to_string(i))->Directional();
  EXPECT_EQ(VariableBytes(fx, "gDirLights", 3 * 64), BytesOf(directional, 3));
  SpotLight spots[9];
  for (int i = 0; i < 9; ++i) spots[i] = *Lights().Find("Spot" + std::to_string(i))->Spot();
  EXPECT_EQ(VariableBytes(fx, "gSpotLights", 9 * 112), BytesOf(spots, 9));
}

// Making a light again under its name replaces its record; the replaced record's shadow map must
// release its views, and the records left at teardown must go with the renderer.
TEST_F(LightManagerTest, ReplacedAndLeftOverRecordsFreeTheirShadowMaps) {
  Start();
  DataHandle<Database> lamp = AddSpot("Lamp", {0, 0, 0}, {0, 5, 0}, {0, -1, 0});
  // Holds a reference of its own, so the view's count can be read after the manager lets go of it.
  gpu::GpuRef<gpu::ShaderResourceView> first(MapOf("Lamp").DepthMapSRV());
  ASSERT_TRUE(first);
  // Type 0 is read as directional, as the iKind check below shows.
  lamp->GetHandle<Database>("Light")->Add<int>(0, "type");
  Lights().CreateLight(Device(), lamp, "Lamp");  // made again, now directional
  EXPECT_EQ(Lights().Size(), 1u);
  EXPECT_EQ(Lights().Find("Lamp")->iKind, LIGHT_DIRECTIONAL);
  EXPECT_EQ(first->RefCount(), 1u);  // only ours is left
  gpu::GpuRef<gpu::ShaderResourceView> second(MapOf("Lamp").DepthMapSRV());
  lamp->GetHandle<Database>("Light")->Add<int>(1, "type");
  Lights().CreateLight(Device(), lamp, "Lamp");  // a kind without light data
  EXPECT_EQ(second->RefCount(), 1u);
  EXPECT_EQ(Lights().Find("Lamp")->pLightData, nullptr);
  EXPECT_EQ(Lights().Find("Lamp")->pShadowMap, nullptr);

  AddDirectional("Sun", {0, -1, 0});
  gpu::GpuRef<gpu::ShaderResourceView> left(MapOf("Sun").DepthMapSRV());
  renderer_.reset();  // records still held go with the renderer
  EXPECT_EQ(left->RefCount(), 1u);
}

// Destroying removes the light both from the level's light list and from the manager; a level that
// is not loaded or a name never created fails no check.
TEST_F(LightManagerTest, DestroyingRemovesTheEntryAndTheRecordAndToleratesMissingLevels) {
  Start();
  AddDirectional("Sun", {0, -1, 0});
  AddDirectional("Moon", {0, -1, 0});
  gpu::GpuRef<gpu::ShaderResourceView> sunMap(MapOf("Sun").DepthMapSRV());
  Lights().DestroyLight(Device(), "Sun", "Arena");
  // The name is gone from the level's light list as well.
  EXPECT_EQ(scene_->LightList().GetType("Sun"), META_MISSING);
  EXPECT_EQ(Lights().Find("Sun"), nullptr);
  EXPECT_EQ(sunMap->RefCount(), 1u);
  Lights().Update(Device());  // does not look for it
  Lights().DestroyLight(Device(), "Moon", "NotLoaded");
  EXPECT_EQ(Lights().Find("Moon"), nullptr);
  Lights().DestroyLight(Device(), "Nobody", "Arena");
  EXPECT_TRUE(FailedChecks().empty());
  AddDirectional("Star", {0, -1, 0});
  // Clear drops every record, Star included, without being given names.
  Lights().Clear();
  EXPECT_EQ(Lights().Size(), 0u);
}

// Update rereads position and colour from the database each frame: moving the object to x = 7
// moves the spot to 7 and changes its view matrix.
TEST_F(LightManagerTest, UpdateFollowsTheDatabaseEveryFrame) {
  Start();
  DataHandle<Database> lamp = AddSpot("Lamp", {0, 0, 0}, {0, 10, 0}, {0, -1, 0});
  Lights().Update(Device());
  const XMFLOAT4X4 before = MapOf("Lamp").mLightView_;
  lamp->GetHandle<Database>("Transform")->Add<double>(7.0, "PositionX");
  SetDiffuse(lamp, 0.25f);
  Lights().Update(Device());
  const SpotLight& spot = *Lights().Find("Lamp")->Spot();
  EXPECT_FLOAT_EQ(spot.Position.x, 7.0f);
  EXPECT_FLOAT_EQ(spot.Diffuse.x, 0.25f);
  EXPECT_NE(std::memcmp(&before, &MapOf("Lamp").mLightView_, sizeof(before)), 0);
  Lights().SetLights();
  EXPECT_FLOAT_EQ(ArrayFloat(*EffectRegistry::BasicFX, "gSpotLights", 1), 0.25f);  // the diffuse red
}

// Three broken states each fail one check: a list entry with no record, a level without its Lights
// list, and a current level name that matches no level.
TEST_F(LightManagerTest, BrokenListsAndRecordsFailTheirChecks) {
  Start();
  DataHandle<Database> stray = scene_->AddObject("Stray");
  SceneBuilder::AddDirectionalLight(stray, {0, -1, 0});
  // Listed directly, without CreateLight, so the manager has no record for this entry.
  scene_->LightList().Add<DataHandle<Database>>(stray->GetHandle<Database>("Light"), "Stray");  // no record
  Lights().Update(Device());
  ASSERT_EQ(FailedChecks().size(), 1u);
  EXPECT_NE(FailedChecks()[0].find("our creation/destruction has a bug"), std::string::npos);
  scene_->Level().GetHandle<Database>("ComponentLists")->Remove("Lights");
  // With the list gone, creating a light fails the second check.
  AddDirectional("Sun", {0, -1, 0});
  ASSERT_EQ(FailedChecks().size(), 2u);
  EXPECT_EQ(FailedChecks()[1],
            "Um hello? component list much? (no database \"Lights\" in the \"ComponentLists\" of level \"Arena\")");
  Lights().Update(Device());  // no list: nothing to do
  // Points CurrentLevel at a level that does not exist, failing the third check.
  root_->Add<std::string>("Elsewhere", "CurrentLevel");
  Lights().Update(Device());
  ASSERT_EQ(FailedChecks().size(), 3u);
  EXPECT_EQ(FailedChecks()[2], "Current level not found");
}

// Records what the shadow pass asks of the models.
class RecordingModels final : public ModelShadowCaster {
 public:
  // One DrawShadows request: the spot it was for, null for a directional, the frame time, and the
  // view-projection passed in.
  struct Call {
    const SpotLight* spot;
    float dt;
    XMMATRIX viewProj;
  };
  void DrawShadows(gpu::Device*, const XMMATRIX& viewProj, const SpotLight* spot, float dt) override {
    calls.push_back({spot, dt, viewProj});
  }
  std::vector<Call> calls;
};

// Each light with a map gets, in name order, a clear of its depth view, a viewport, its depth
// target and the box's draw; Dark has only colours and no map, so it gets none of these.
TEST_F(LightManagerTest, ShadowPassClearsBindsAndDrawsEveryMapInNameOrder) {
  Start();
  AddSpot("ALamp", {0, 0, 0}, {0, 10, 0}, {0, -1, 0});
  AddDirectional("BSun", {0, -1, 0});
  DataHandle<Database> dark = scene_->AddObject("Dark");
  SceneBuilder::AddLightColours(dark, 1);  // no map: skipped
  Lights().CreateLight(Device(), dark, "Dark");
  AddMeshObject("Box", "Box.mesh");
  Lights().Update(Device());
  RecordingModels models;
  Recorder().ClearLog();
  Lights().RenderShadowMaps(Device(), 0.25f, models, Meshes());

  std::vector<std::string> expected;
  for (const char* name : {"ALamp", "BSun"}) {
    const std::string dsv = Recorder().NameOf(MapOf(name).DepthMapDSV());
    expected.push_back("ClearDepthStencilView " + dsv);
    expected.push_back("SetViewports 1");
    expected.push_back("SetRenderTargets");
    expected.push_back("DrawIndexed 36 0 0");
  }
  std::vector<std::string> seen;
  for (const std::string& line : Recorder().Log())
    for (const char* prefix : {"ClearDepthStencilView", "SetViewports", "SetRenderTargets", "DrawIndexed"})
      if (line.rfind(prefix, 0) == 0) seen.push_back(line);
  ASSERT_EQ(seen.size(), expected.size()) << testing::PrintToString(seen);
  // Compared as prefixes, since each log line may carry more after the expected text.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].rfind(expected[i], 0), 0u) << seen[i];
  EXPECT_NE(seen[1].find("256"), std::string::npos);
  EXPECT_NE(seen[2].find("depth=" + Recorder().NameOf(MapOf("ALamp").DepthMapDSV())), std::string::npos);

  ASSERT_EQ(models.calls.size(), 2u);
  EXPECT_EQ(models.calls[0].spot, Lights().Find("ALamp")->Spot());
  // A directional light reaches the models with a null spot.
  EXPECT_EQ(models.calls[1].spot, nullptr);
  EXPECT_EQ(models.calls[1].dt, 0.25f);
  const ShadowMap& sun = MapOf("BSun");
  XMFLOAT4X4 viewProj, passed;
  XMStoreFloat4x4(&viewProj, XMLoadFloat4x4(&sun.mLightView_) * XMLoadFloat4x4(&sun.mLightProj_));
  XMStoreFloat4x4(&passed, models.calls[1].viewProj);
  // The directional's pass receives exactly its view times its projection, bit for bit.
  EXPECT_EQ(std::memcmp(&viewProj, &passed, sizeof(passed)), 0);
}

// True when a light of every kind reads what `broken` breaks: a part the table reads whatever the
// light's kind.
bool ReadByEveryKind(const ContentBreak& broken) {
  // A part read whatever the kind has an empty when; a break with no need covers the whole
  // component, so any such part of that component counts, else one of its needs must have the
  // broken key.
  for (const content::Part& part : content::kLightReader.parts) {
    if (part.component != broken.component || !part.when.empty()) continue;
    if (broken.need == nullptr) return true;
    for (const content::Need& need : part.needs)
      if (need.key == broken.need->key) return true;
  }
  return false;
}

// A light whose object lacks a key its kind reads, or whose "type" names no light kind: one
// line, and until it has it again it lights nothing and casts no shadow, while the level's other
// lights go on. A directional light is broken only where every kind reads (its spot keys are no
// business of it); a spot light everywhere.
TEST_F(LightManagerTest, ALightLackingAKeyIsRefusedOnceAndLeftOutOfThePasses) {
  // Each break from the reader table is applied to a second light beside a good one; over two
  // frames it prints exactly one line, takes no shadow pass and leaves slot 1 at 0, while the good
  // light keeps slot 0 and its map.
  const content::Reader& reader = content::kLightReader;
  Start();
  RecordingModels models;
  for (const bool spot : {false, true}) {
    SCOPED_TRACE(spot ? "spot" : "directional");
    const char* flags = spot ? "gSpotFloateans" : "gDirFloateans";
    if (spot)
      AddSpot("AGood", {0, 0, 0}, {0, 5, 0}, {0, -1, 0});
    else
      AddDirectional("AGood", {0, -1, 0});
    int index = 0;
    for (const ContentBreak& broken : BreaksOf(reader)) {
      // Directional lights skip breaks of keys that only some kinds read, such as the spot keys.
      if (!spot && !ReadByEveryKind(broken)) continue;
      SCOPED_TRACE(broken.Name());
      // Names start with B, so the good light named with A stays first in name order and keeps
      // slot 0.
      const std::string name = std::string("B") + (spot ? "Spot" : "Sun") + std::to_string(index++);
      DataHandle<Database> object =
          spot ? AddSpot(name, {1, 0, 0}, {0, 5, 0}, {0, -1, 0}) : AddDirectional(name, {0, -1, 0});
      AddReaderParts(*object, reader);
      broken.Apply(*object);
      models.calls.clear();
      testing::internal::CaptureStdout();
      for (int frame = 0; frame < 2; ++frame) {
        Lights().Update(Device());
        Lights().RenderShadowMaps(Device(), 0.016f, models, Meshes());
        Lights().SetLights();
      }
      EXPECT_EQ(testing::internal::GetCapturedStdout(), ArenaLine(broken, reader, name));
      EXPECT_EQ(models.calls.size(), 2u);  // the good light's map, each frame
      EXPECT_EQ(ArrayFloat(*EffectRegistry::BasicFX, flags, 0), 1.0f);
      EXPECT_EQ(ArrayFloat(*EffectRegistry::BasicFX, flags, 1), 0.0f);
      // Removed from both the manager and the level, so the next break starts with only the good
      // light present.
      Lights().DestroyLight(Device(), name, "Arena");
      scene_->Level().GetHandle<Database>("GameObjects")->Remove(name);
    }
    Lights().DestroyLight(Device(), "AGood", "Arena");
    scene_->Level().GetHandle<Database>("GameObjects")->Remove("AGood");
  }
  EXPECT_TRUE(FailedChecks().empty());
}

// The light's kind decides its record when the object is made: a light without one, with
// another kind of value, or with an int naming no light kind, is listed with a record that lights
// nothing, said once when it is made. A value where the whole "Light" belongs lists nothing.
TEST_F(LightManagerTest, ALightWithoutAKindOrComponentIsRefusedWhenItIsMade) {
  // Each case spoils one object's light in one way and gives the text expected after the object
  // and level in the printed line.
  struct Case {
    const char* what;
    bool flat;                       // a double where the "Light" belongs
    void (*spoil)(Database& light);  // else what becomes of its "type"
    const char* line;
  } cases[] = {
      {"no type", false, [](Database& light) { light.Remove("type"); }, "its \"Light\" has no int \"type\"; not used"},
      {"a double type", false, [](Database& light) { light.Add<double>(0.0, "type"); },
       "its \"Light\" has no int \"type\"; not used"},
      {"type 1", false, [](Database& light) { light.Add<int>(1, "type"); },
       "its \"Light\" \"type\" names 1, which is no light kind; not used"},
      {"a double light", true, nullptr, "it has no database \"Light\"; not used"},
  };
  Start();
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Odd" + std::to_string(index++);
    DataHandle<Database> object = scene_->AddObject(name);
    // A double named Light leaves the object with no Light database at all.
    if (c.flat) {
      object->Add<double>(1.0, "Light");
    } else {
      c.spoil(*SceneBuilder::AddDirectionalLight(object, {0, -1, 0}));
    }
    testing::internal::CaptureStdout();
    Lights().CreateLight(Device(), object, name);
    Lights().Update(Device());
    Lights().SetLights();
    // A second CreateLight for the same object prints nothing more; only the announcement below
    // counts as the object being made again and repeats the line.
    Lights().CreateLight(Device(), object, name);
    const std::string line = "LightManager: object \"" + name + "\" in level \"Arena\": " + c.line + "\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
    const LightRecord* record = Lights().Find(name);
    // Only the flat case lists nothing; the others keep a record with no light data and no shadow
    // map.
    EXPECT_EQ(record == nullptr, c.flat);
    if (record != nullptr) {
      EXPECT_EQ(record->pLightData, nullptr);
      EXPECT_EQ(record->pShadowMap, nullptr);
    }
    EXPECT_EQ(scene_->LightList().GetType(name) == META_MISSING, c.flat);
    // None of the cases lights the first directional slot.
    EXPECT_EQ(ArrayFloat(*EffectRegistry::BasicFX, "gDirFloateans", 0), 0.0f);
    testing::internal::CaptureStdout();
    AnnounceObject(msg::msgObjectCreated, object, name, "Arena");  // made again: said again
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
    Lights().DestroyLight(Device(), name, "Arena");
  }
  EXPECT_TRUE(FailedChecks().empty());
}

// A script may change the number a light's kind is, never its kind of value: the light made as one
// kind is not read as another (a spot light's keys were never asked of a directional one). It
// lights nothing, said once, until it is that kind again.
TEST_F(LightManagerTest, ALightWhoseKindChangesAfterItIsMadeIsLeftOut) {
  // Lamp is made as a spot and Sun as a directional; the spot's type is 2 and the directional's 0,
  // as the printed lines show, and then the two values are swapped.
  Start();
  DataHandle<Database> lamp = AddSpot("Lamp", {0, 0, 0}, {0, 10, 0}, {0, -1, 0});
  DataHandle<Database> sun = AddDirectional("Sun", {0, -1, 0});
  *sun->GetHandle<Database>("Light")->GetHandle<int>("type") = 2;  // no spot keys at all
  *lamp->GetHandle<Database>("Light")->GetHandle<int>("type") = 0;
  RecordingModels models;
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 2; ++frame) {
    Lights().Update(Device());
    Lights().RenderShadowMaps(Device(), 0.016f, models, Meshes());
    Lights().SetLights();
  }
  EXPECT_EQ(
      testing::internal::GetCapturedStdout(),
      "LightManager: object \"Lamp\" in level \"Arena\": its \"Light\" \"type\" was 2 when it was made and is 0 "
      "now; not used\n"
      "LightManager: object \"Sun\" in level \"Arena\": its \"Light\" has no double \"SpotExponent\"; not used\n");
  // Neither light casts a shadow or fills a slot in either frame.
  EXPECT_TRUE(models.calls.empty());
  EXPECT_EQ(ArrayFloat(*EffectRegistry::BasicFX, "gDirFloateans", 0), 0.0f);
  EXPECT_EQ(ArrayFloat(*EffectRegistry::BasicFX, "gSpotFloateans", 0), 0.0f);

  *lamp->GetHandle<Database>("Light")->GetHandle<int>("type") = 2;
  // With its type back at 2, Lamp fills spot slot 0 at the next Update, with no new CreateLight.
  Lights().Update(Device());
  Lights().SetLights();
  EXPECT_EQ(ArrayFloat(*EffectRegistry::BasicFX, "gSpotFloateans", 0), 1.0f);
  EXPECT_TRUE(FailedChecks().empty());
}

// A refused light is read again every frame: once it has its keys it lights again.
TEST_F(LightManagerTest, ARefusedLightLightsAgainOnceItHasItsKeys) {
  // Without Range the lamp is refused; once a Range of 25 is added back, the next frame draws its
  // map and fills its slot.
  Start();
  DataHandle<Database> lamp = AddSpot("Lamp", {0, 0, 0}, {0, 10, 0}, {0, -1, 0});
  Database& light = *lamp->GetHandle<Database>("Light");
  light.Remove("Range");
  RecordingModels models;
  testing::internal::CaptureStdout();
  Lights().Update(Device());
  Lights().RenderShadowMaps(Device(), 0.016f, models, Meshes());
  Lights().SetLights();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "LightManager: object \"Lamp\" in level \"Arena\": its \"Light\" has no double \"Range\"; not used\n");
  EXPECT_TRUE(models.calls.empty());
  EXPECT_EQ(ArrayFloat(*EffectRegistry::BasicFX, "gSpotFloateans", 0), 0.0f);
  light.Add<double>(25.0, "Range");
  Lights().Update(Device());
  Lights().RenderShadowMaps(Device(), 0.016f, models, Meshes());
  Lights().SetLights();
  EXPECT_EQ(models.calls.size(), 1u);
  EXPECT_EQ(ArrayFloat(*EffectRegistry::BasicFX, "gSpotFloateans", 0), 1.0f);
  EXPECT_FLOAT_EQ(Lights().Find("Lamp")->Spot()->Range, 25.0f);
}

// Started without the scene effects: the shadow pass and the light copy must then make no device
// calls and ask nothing of the models.
TEST_F(LightManagerTest, NoShadowPassOrLightCopyBeforeTheSceneEffects) {
  Start(false);
  AddDirectional("Sun", {0, -1, 0});
  AddMeshObject("Box", "Box.mesh");
  Lights().Update(Device());
  RecordingModels models;
  Recorder().ClearLog();
  Lights().RenderShadowMaps(Device(), 0.016f, models, Meshes());
  Lights().SetLights();
  EXPECT_TRUE(Recorder().Log().empty()) << testing::PrintToString(Recorder().Log());
  EXPECT_TRUE(models.calls.empty());
}

}  // namespace
}  // namespace graphics_test
