// Models on the GL device (llvmpipe): instanced tiles, an animated skinned figure, a glowing lantern, model shadows.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Graphics/MeshCompHandler.h"
#include "Graphics/ModelObjects.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DepthTarget.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderStateSet.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Graphics/SceneGlFixture.h"
#include "Graphics/TiffFiles.h"
#include "Support/EngineGlTest.h"
#include "Support/Pools.h"
#include "Support/WorkingFolder.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using D3D10::EffectRegistry;
using gpu::test::Rgba;

// Draws frames on the GL device into the test target and reads the results back pixel by pixel
// with PixelOf.
class ModelGlTest : public SceneGlFixture {
 protected:
  // The base fixture runs first. The paused flag is false so that clips advance, and the model
  // lists exist before any component is created.
  void SetUp() override {
    SceneGlFixture::SetUp();
    root_->Add<bool>(false, "isGamePaused");
    AddModelLists(scene_->Level());
    for (const char* file : {"tile.mdl", "figure.smdl", "lantern.smdl"}) InstallModel(file);
    PrepareDrawing();
  }
  // The manager is released before the base fixture's teardown runs.
  void TearDown() override {
    models_.reset();
    SceneGlFixture::TearDown();
  }

  // Adds the object, gives it a static component naming the model, then registers it with the
  // manager, which loads the model when it is first used.
  DataHandle<Database> AddStatic(const std::string& name, const std::string& model, XMFLOAT3 at) {
    DataHandle<Database> object = scene_->AddObject(name, at.x, at.y, at.z);
    AddStaticComponent(object, model);
    models_->CreateModelComponent(device_.Get(), *textures_, object, name);
    return object;
  }
  // Works like AddStatic, with the clip named in the skinned component.
  DataHandle<Database> AddSkinned(const std::string& name, const std::string& model, const std::string& clip,
                                  XMFLOAT3 at) {
    DataHandle<Database> object = scene_->AddObject(name, at.x, at.y, at.z);
    AddSkinnedComponent(object, model, clip);
    models_->CreateModelComponent(device_.Get(), *textures_, object, name);
    return object;
  }
  // One frame of the passes that draw models, in the renderer's order, into the test target.
  void RenderFrame(float dt, bool glowPass = false) {
    // One matrix serves instance gathering and both draw calls.
    const XMMATRIX viewProj = ViewProj();
    device_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
    lights_->Update(device_.Get());
    ResetStates();
    // Instances are gathered before the shadow maps are built, so the shadow pass draws this
    // frame's instances.
    models_->UpdateInstances(device_.Get(), &viewProj, dt);
    // Shadow maps are drawn before the test target is begun.
    lights_->RenderShadowMaps(device_.Get(), dt, *models_, *meshes_);
    BeginTarget();
    // Each lit effect gets the eye position and a fog start far beyond the scene.
    for (D3D10::LitEffect* fx : {static_cast<D3D10::LitEffect*>(EffectRegistry::BasicFX),
                                 static_cast<D3D10::LitEffect*>(EffectRegistry::BasicInstancedFX),
                                 static_cast<D3D10::LitEffect*>(EffectRegistry::NormalMapFX)}) {
      fx->EyePosW.SetFloatVector(&eye_.x);
      fx->FogStart.SetFloat(1000.0f);  // no fog
    }
    // States are reset again after the shadow pass.
    ResetStates();
    lights_->SetLights();
    // Meshes are drawn before models, and both use the glow pass when it is asked for.
    meshes_->Draw(device_.Get(), viewProj, *textures_, glowPass);
    models_->Draw(device_.Get(), &viewProj, dt, glowPass);
  }

  std::unique_ptr<ModelManager> models_ = std::make_unique<ModelManager>();
};

// A 2 x 2 white, opaque TIFF in Assets/Textures.
void WriteWhiteTiff(const std::string& name) {
  std::filesystem::create_directories("Assets/Textures");
  uint8_t white[2 * 2 * 4];
  for (uint8_t& b : white) b = 255;
  // ASSERT_TRUE here returns only from this helper, not from the test.
  ASSERT_TRUE(WriteRgbaTiff("Assets/Textures/" + name, 2, 2, white));
}

// The tiles' material: diffuse 0.8 under a white light head-on, no ambient light.
const Rgba kLitTile = {204, 204, 204, 255};
// Pixels where nothing is drawn must be exactly black, with a tolerance of 0.
const Rgba kBlack = {0, 0, 0, 255};

TEST_F(ModelGlTest, InstancedTilesAppearWhereTheirObjectsAre) {
  // A sun along +z with no ambient light, so lit tiles show kLitTile.
  AddSun({0, 0, 1}, {0, 0, 0, 1});
  AddStatic("Left", "tile", {-1.2f, 0, 0});
  AddStatic("Right", "tile", {1.2f, 0, 0});
  DataHandle<Database> wide = AddStatic("Wide", "tile", {0, 1.1f, 0});
  // The points at x = ±1.3 land on the wide tile only because of its x scale of 3.
  SetScale(wide, 3, 0.5f, 1);
  RenderFrame(0.016f);
  // clang-format off
  for (XMFLOAT3 at : {XMFLOAT3{-1.2f, 0, 0}, XMFLOAT3{1.2f, 0, 0}, XMFLOAT3{-1.3f, 1.1f, 0}, XMFLOAT3{1.3f, 1.1f, 0}})
    EXPECT_TRUE(gpu::test::Near(PixelOf(at), kLitTile, 3)) << at.x << "," << at.y << ": " << testing::PrintToString(PixelOf(at));
  // clang-format on
  // Between the tiles, and above the squashed one.
  EXPECT_TRUE(gpu::test::Near(PixelOf({0, 0, 0}), kBlack, 0));
  EXPECT_TRUE(gpu::test::Near(PixelOf({0, 1.5f, 0}), kBlack, 0));
}

TEST_F(ModelGlTest, AnimatedFigureStandsElsewhereAtAnotherTimeOfItsClip) {
  AddSun({0, 0, 1}, {0, 0, 0, 1});
  DataHandle<Database> figure = AddSkinned("Figure", "figure", "Wave", {0, 0, 0});
  // A reference into the component: writing TimeMarker moves the clip.
  float& time = *figure->GetHandle<Database>("ModelSkinned")->GetHandle<float>("TimeMarker");
  // "Wave" moves the root bone from (0, 0, 0) at 0 s to (1, 0, 0) at 1 s; every vertex hangs on
  // a bone of the chain below it.
  RenderFrame(0.0f);
  const Rgba leftAtStart = PixelOf({-0.25f, 0, 0}), rightAtStart = PixelOf({1.25f, 0, 0});
  // A time of 0.5 plus the frame's 0.5 puts the clip at its end, 1 s, where the root stands at (1,
  // 0, 0). The lit pixel therefore moves from x = -0.25 to x = 1.25.
  time = 0.5f;
  RenderFrame(0.5f);
  const Rgba leftAtEnd = PixelOf({-0.25f, 0, 0}), rightAtEnd = PixelOf({1.25f, 0, 0});
  EXPECT_TRUE(gpu::test::Near(leftAtStart, kLitTile, 3)) << testing::PrintToString(leftAtStart);
  EXPECT_TRUE(gpu::test::Near(rightAtStart, kBlack, 0)) << testing::PrintToString(rightAtStart);
  EXPECT_TRUE(gpu::test::Near(leftAtEnd, kBlack, 0)) << testing::PrintToString(leftAtEnd);
  EXPECT_TRUE(gpu::test::Near(rightAtEnd, kLitTile, 3)) << testing::PrintToString(rightAtEnd);
}

// Only the lantern, a skinned model with a .tif map, is drawn in the glow pass, in its Glow
// colour; the figure and the static tile stay black.
TEST_F(ModelGlTest, ModelWithATifMapGlowsInItsGlowColourAndOthersStayDark) {
  WriteWhiteTiff("lantern.tif");
  DataHandle<Database> lantern = AddSkinned("Lantern", "lantern", "Sway", {-0.8f, 0, 0});
  DataHandle<Database> glow = lantern->Add<Database>("Glow");
  glow->Add<double>(1.0, "r");
  glow->Add<double>(0.5, "g");
  glow->Add<double>(0.0, "b");
  AddSkinned("Figure", "figure", "Idle", {0.8f, 0, 0});
  AddStatic("Tile", "tile", {0, 1.2f, 0});
  RenderFrame(0.0f, true);
  // Green 0.5 x 255 = 127.5 is checked as 128, within a tolerance of 2.
  EXPECT_TRUE(gpu::test::Near(PixelOf({-0.8f, 0, 0}), {255, 128, 0, 255}, 2))
      << testing::PrintToString(PixelOf({-0.8f, 0, 0}));
  EXPECT_TRUE(gpu::test::Near(PixelOf({0.8f, 0, 0}), kBlack, 0));
  EXPECT_TRUE(gpu::test::Near(PixelOf({0, 1.2f, 0}), kBlack, 0));
}

// The slab is a tile raised to y = 4, scaled 6 by 6 and turned a quarter turn about x so that it
// lies flat above the floor.
TEST_F(ModelGlTest, FlatTileShadowsTheGroundBelowIt) {
  DataHandle<Database> floor = scene_->AddObject("Floor");
  SetScale(floor, 60, 1, 60);
  SceneBuilder::AddMesh(floor, "Grid.mesh");
  meshes_->CreateMeshComponent(device_.Get(), floor, "Floor");
  DataHandle<Database> slab = AddStatic("Slab", "tile", {0, 4, 0});
  SetScale(slab, 6, 6, 1);
  slab->GetHandle<Database>("Transform")->Add<XMMATRIX>(XMMatrixRotationX(XM_PIDIV2), "Rotation");
  // A sun pointing straight down with ambient 0.2: shadowed floor shows only the ambient light,
  // 0.2 x 255 = 51, while the floor at x = -9 lies outside the slab and is fully lit.
  AddSun({0, -1, 0}, {0.2f, 0.2f, 0.2f, 1});
  eye_ = {0, 10, -25};
  RenderFrame(0.016f);
  const Rgba below = PixelOf({0, 0, 0});
  const Rgba beside = PixelOf({-9, 0, 0});
  EXPECT_TRUE(gpu::test::Near(below, {51, 51, 51, 255}, 4)) << testing::PrintToString(below);
  EXPECT_TRUE(gpu::test::Near(beside, {255, 255, 255, 255}, 3)) << testing::PrintToString(beside);
}

// Both skinned effects must accept a full array of kMaxBoneTransforms matrices.
TEST_F(ModelGlTest, BoneArraysHoldEveryMatrixTheManagerUploads) {
  // The manager cuts a pose to kMaxBoneTransforms matrices: both skinned effects must take that many.
  const std::vector<float> identities = [] {
    std::vector<float> m(16 * D3D10::kMaxBoneTransforms, 0.0f);
    // Sets elements 0, 5, 10 and 15 of each 16-float block, making every matrix an identity.
    for (size_t i = 0; i < m.size(); i += 16) m[i] = m[i + 5] = m[i + 10] = m[i + 15] = 1.0f;
    return m;
  }();
  for (const gpu::EffectMatrixVariable* bones :
       {&EffectRegistry::NormalMapFX->BoneTransforms, &EffectRegistry::GlowMapFX->BoneTransforms}) {
    // Setting the whole array must succeed, starting from offset 0.
    EXPECT_TRUE(bones->SetMatrixArray(identities.data(), 0, D3D10::kMaxBoneTransforms)) << bones->Name();
  }
}

}  // namespace
}  // namespace graphics_test
