// Lit meshes and directional shadows on the GL device (llvmpipe), read back from a render texture.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Graphics/MeshCompHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DepthTarget.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderStateSet.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "SceneGlFixture.h"
#include "Support/EngineGlTest.h"
#include "Support/WorkingFolder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace DirectX;

namespace graphics_test {
namespace {

using D3D10::EffectRegistry;
using gpu::test::Rgba;

class SceneGlTest : public SceneGlFixture {
 protected:
  void SetUp() override {
    SceneGlFixture::SetUp();
    PrepareDrawing();
  }

  // An object with a "Mesh" of `file`, scaled, handed to the mesh handler.
  DataHandle<Database> AddMesh(const std::string& name, const std::string& file, XMFLOAT3 at, XMFLOAT3 scale) {
    // The scale goes into the object's Transform as a Vector4 with w 0, and the mesh entry is
    // added, before CreateMeshComponent is called, so the handler receives an object that is
    // already complete.
    DataHandle<Database> object = scene_->AddObject(name, at.x, at.y, at.z);
    object->GetHandle<Database>("Transform")->Add<Vector4>(Vector4(scale.x, scale.y, scale.z, 0), "Scale");
    SceneBuilder::AddMesh(object, file);
    meshes_->CreateMeshComponent(device_.Get(), object, name);
    return object;
  }
  // One frame's worth of the scene passes, as the renderer runs them, into the test target.
  void RenderScene(bool glowPass = false) {
    // The topology is set once, up front, so it holds for both the shadow pass and the scene draw
    // that follow.
    device_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
    lights_->Update(device_.Get());
    ResetStates();
    NoModelShadows models;
    // Shadow maps are rendered before the test target is begun. NoModelShadows supplies no model
    // casters, so only meshes held by meshes_ can cast shadows here.
    lights_->RenderShadowMaps(device_.Get(), 0.016f, models, *meshes_);
    BeginTarget();
    D3D10::BasicEffect& basic = *EffectRegistry::BasicFX;
    // The eye position set here is what the fog distance is measured from. A test changes eye_
    // before calling RenderScene.
    basic.EyePosW.SetFloatVector(&eye_.x);
    basic.FogStart.SetFloat(fogStart_);
    basic.FogRange.SetFloat(fogRange_);
    basic.FogColor.SetFloatVector(kFogColor);
    // States are reset again after the target is begun, so the scene draw does not start from
    // whatever the shadow pass left set.
    ResetStates();
    lights_->SetLights();
    // With glowPass true the same meshes are drawn in their glow colours, as the glow test reads
    // back.
    meshes_->Draw(device_.Get(), ViewProj(), *textures_, glowPass);
  }

  // A start of 1000 lies far past every distance these scenes are drawn at, so only the fog checks
  // see any fog.
  float fogStart_ = 1000.0f;  // no fog unless a test asks for it
  float fogRange_ = 300.0f;
  // Read back as 8-bit channels, 0.2, 0.4 and 0.6 become 51, 102 and 153, the colour a fully
  // fogged pixel shows.
  static constexpr float kFogColor[4] = {0.2f, 0.4f, 0.6f, 1.0f};
};

// Writes a 4 x 4 PNG of one colour into Assets/Textures.
void WriteTexture(const std::string& name, Rgba texel) {
  // The path is relative to the working folder, the same place the texture name is later looked up
  // from.
  std::filesystem::create_directories("Assets/Textures");
  std::vector<Rgba> image(16, texel);
  // The row stride of 16 bytes is 4 texels of 4 channels each. stbi_write_png returns 0 on
  // failure, so a write failure stops the test here.
  ASSERT_NE(stbi_write_png(("Assets/Textures/" + name).c_str(), 4, 4, 4, image.data(), 16), 0);
}

TEST_F(SceneGlTest, LitTexturedBoxShowsTheTextureTimesTheLight) {
  WriteTexture("Crate.png", {200, 100, 60, 255});
  DataHandle<Database> box = AddMesh("Box", "Box.mesh", {0, 0, 0}, {1, 1, 1});
  DataHandle<Database> mesh = box->GetHandle<Database>("Mesh");
  mesh->Add<int>(1, "HasTexture");
  mesh->Add<std::string>("Crate.png", "TextureName");
  // The face towards the camera takes the light head-on.
  AddSun({0, 0, 1}, {0, 0, 0, 1}, {1.0f, 0.5f, 0.25f, 1});
  eye_ = {0, 0, -3};
  RenderScene();
  EXPECT_TRUE(gpu::test::Near(PixelOf({0, 0, -0.5f}), {200, 50, 15, 255}, 3))
      << testing::PrintToString(PixelOf({0, 0, -0.5f}));
  EXPECT_TRUE(gpu::test::Near(PixelOf({0.3f, -0.3f, -0.5f}), {200, 50, 15, 255}, 3));
  // Pixel (2, 2) is a corner of the target that nothing covers, so it must be the cleared black
  // exactly, with zero tolerance.
  EXPECT_TRUE(gpu::test::Near(PixelAt(target_.texture.Get(), 2, 2), {0, 0, 0, 255}, 0));  // beside the box
  // Fog is linear from its start over its range: the face, 2.5 away, is halfway into a fog from 1.5
  // over 2, and wholly in one from 1 over 1.
  fogStart_ = 1.5f;
  fogRange_ = 2.0f;
  RenderScene();
  // For the first fog: (2.5 − 1.5) / 2 = 0.5, and halfway from 200,50,15 to 51,102,153 is 125.5,
  // 76, 84.
  EXPECT_TRUE(gpu::test::Near(PixelOf({0, 0, -0.5f}), {126, 76, 84, 255}, 3))
      << testing::PrintToString(PixelOf({0, 0, -0.5f}));
  fogStart_ = 1.0f;
  fogRange_ = 1.0f;
  RenderScene();
  // For the second fog: (2.5 − 1) / 1 = 1.5 is capped at 1, so only the fog colour remains.
  EXPECT_TRUE(gpu::test::Near(PixelOf({0, 0, -0.5f}), {51, 102, 153, 255}, 3));
}

TEST_F(SceneGlTest, GlowPassDrawsTheGlowColourTimesTheTexture) {
  WriteTexture("Crate.png", {200, 100, 60, 255});
  DataHandle<Database> box = AddMesh("Box", "Box.mesh", {0, 0, 0}, {1, 1, 1});
  box->GetHandle<Database>("Mesh")->Add<std::string>("Crate.png", "TextureName");
  // Only this box gets a Glow entry, with r 1, g 0.5 and b 0.
  DataHandle<Database> glow = box->Add<Database>("Glow");
  glow->Add<double>(1.0, "r");
  glow->Add<double>(0.5, "g");
  glow->Add<double>(0.0, "b");
  AddMesh("Dull", "Box.mesh", {0, 1.2f, 0}, {1, 1, 1});  // no "Glow": not in the glow map
  eye_ = {0, 0, -3};
  RenderScene(true);
  // Glow times texture is 200×1, 100×0.5 and 60×0, that is 200, 50, 0.
  EXPECT_TRUE(gpu::test::Near(PixelOf({0, 0, -0.5f}), {200, 50, 0, 255}, 3))
      << testing::PrintToString(PixelOf({0, 0, -0.5f}));
  // The second box, 1.2 above the first, has no Glow, so its face reads exact black in the glow
  // pass.
  EXPECT_TRUE(gpu::test::Near(PixelOf({0, 1.2f, -0.5f}), {0, 0, 0, 255}, 0));
}

TEST_F(SceneGlTest, SpotLightLightsItsConeFadingBetweenTheInnerAndOuterAngles) {
  AddMesh("Floor", "Grid.mesh", {0, 0, 0}, {60, 1, 60});
  DataHandle<Database> lamp = scene_->AddObject("Lamp", 0, 10, 0);
  DataHandle<Database> light = SceneBuilder::AddSpotLight(lamp, {0, 0, 0}, {0, -1, 0}, 30.0);
  light->Add<double>(0.0, "SpotExponent");
  // Attenuation (1, 0, 0) and SpotExponent 0 remove any falloff with distance, so brightness
  // depends only on the angle from the axis.
  light->Add<XMFLOAT4>(XMFLOAT4(1, 0, 0, 0), "Attenuation");
  lights_->CreateLight(device_.Get(), lamp, "Lamp");
  eye_ = {0, 20, -20};
  RenderScene();
  const Rgba below = PixelOf({0, 0, 0});
  const Rgba fading = PixelOf({3.5f, 0, 0});  // about 19 degrees off the axis
  const Rgba outside = PixelOf({8, 0, 0});    // about 39 degrees
  EXPECT_TRUE(gpu::test::Near(below, {255, 255, 255, 255}, 3)) << testing::PrintToString(below);
  // The fading point is only required to be strictly between dark and full, not to match a set
  // value.
  EXPECT_GT(fading[0], 20);
  EXPECT_LT(fading[0], 235);
  EXPECT_TRUE(gpu::test::Near(outside, {0, 0, 0, 255}, 1)) << testing::PrintToString(outside);
}

TEST_F(SceneGlTest, BoxOverAGridShadowsTheGridBelowItOnly) {
  AddMesh("Floor", "Grid.mesh", {0, 0, 0}, {60, 1, 60});
  AddMesh("Slab", "Box.mesh", {0, 4, 0}, {6, 1, 6});
  // Straight-down sun with ambient 0.2 and diffuse 0.8: a lit floor gets 0.2 + 0.8 = 1.0, which
  // reads as 255.
  AddSun({0, -1, 0}, {0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1});
  eye_ = {0, 10, -25};
  RenderScene();
  const Rgba below = PixelOf({0, 0, 0});
  const Rgba besideLeft = PixelOf({-9, 0, 0});
  const Rgba besideRight = PixelOf({9, 0, 0});
  const Rgba nearer = PixelOf({0, 0, -6});
  // Under the slab only the ambient remains, 0.2 × 255 = 51. The slab scaled by 6 covers −3..3 in
  // x and z, so x = ±9 and z = −6 lie outside its shadow.
  EXPECT_TRUE(gpu::test::Near(below, {51, 51, 51, 255}, 4)) << testing::PrintToString(below);
  for (const Rgba& lit : {besideLeft, besideRight, nearer})
    EXPECT_TRUE(gpu::test::Near(lit, {255, 255, 255, 255}, 3)) << testing::PrintToString(lit);
}

}  // namespace
}  // namespace graphics_test
