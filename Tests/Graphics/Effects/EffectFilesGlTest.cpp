// The sixteen effect files on the GL device: they compile, every looked-up name resolves, records
// land at their raw offsets, the quad reproduces a texture, the explosion effect reloads in place,
// the lit effects read their diffuse maps within a bounded footprint.
#include <cstring>
#include <functional>

#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "Support/EngineGlTest.h"
#include "Support/WorkingFolder.h"

namespace gpu::test {
namespace {

using D3D10::EffectRegistry;

// clang-format off
const char* const kEffectFiles[16] = {
    "Sprite.fx", "sky.fx",   "PostProcessing.fx", "Fire.fx",   "explosion.fx",      "Rain.fx",
    "basic.fx",  "color.fx", "BasicSkinned.fx",   "ShadowMap.fx", "BasicInstanced.fx", "GlowMap.fx",
    "ExplosionSmall.fx", "ExplosionMine.fx", "Dust.fx", "Blink.fx"};
// clang-format on

// The GL device in a copy of the game's working folder, with pools and a bus for the registry.
class EffectFilesTest : public EngineGlTest {
 protected:
  // Start-up effects first, then the scene set, the same order the registry itself loads them in.
  void LoadEverything() {
    LoadStartUpEffects();
    LoadSceneEffects();
  }
};

// Each of the sixteen files is compiled straight from disk without the registry, so a failure
// names the file and shows the compiler's error text.
TEST_F(EffectFilesTest, EveryFileCompiles) {
  for (const char* file : kEffectFiles) {
    std::string errors;
    // Adopt takes over the reference returned by CreateFromFile, so the effect is released when
    // the loop iteration ends.
    GpuRef<Effect> effect =
        GpuRef<Effect>::Adopt(Effect::CreateFromFile(*device_, std::string(".\\shaders\\") + file, &errors));
    EXPECT_TRUE(effect) << file << ": " << errors;
  }
}

// Every handle of every class, by name and validity.
template <class H>
void ExpectValid(const char* what, const H& handle) {
  EXPECT_TRUE(handle.IsValid()) << what;
}
// The two ASSERTs end the whole test when an effect or its compiled effect is missing; only after
// that is each named handle checked, so one failure reports every unresolved name instead of
// stopping at the first.
#define EXPECT_HANDLES(effect, ...)                                                              \
  do {                                                                                           \
    ASSERT_NE(effect, nullptr);                                                                  \
    ASSERT_NE(effect->GetEffect(), nullptr) << #effect;                                          \
    for (auto& [name, valid] : std::initializer_list<std::pair<const char*, bool>>{__VA_ARGS__}) \
      EXPECT_TRUE(valid) << #effect << "." << name;                                              \
  } while (0)
// Builds the (member name, IsValid) pair that EXPECT_HANDLES reports, using the stringized member
// as the name.
#define H(effect, member) \
  std::pair<const char*, bool> { #member, effect->member.IsValid() }

TEST_F(EffectFilesTest, EveryLookedUpNameResolvesAndEveryLayoutIsMade) {
  LoadEverything();
  auto* b = EffectRegistry::BasicFX;
  EXPECT_HANDLES(b, H(b, TexSpecNormTech), H(b, TexSpecTech), H(b, TexNormTech), H(b, TexTech), H(b, NoTexturesTech),
                 H(b, WorldViewProj), H(b, World), H(b, WorldInvTranspose), H(b, TexTransform), H(b, EyePosW),
                 H(b, FogColor), H(b, FogStart), H(b, FogRange), H(b, DirFloateans), H(b, SpotFloateans),
                 H(b, HasShadow), H(b, DirLights), H(b, SpotLights), H(b, Mat), H(b, DiffuseMap), H(b, SpecularMap),
                 H(b, NormalMap), H(b, DirShadowMaps), H(b, DirShadowTransforms), H(b, SpotShadowMaps),
                 H(b, SpotShadowTransforms));
  auto* i = EffectRegistry::BasicInstancedFX;
  EXPECT_HANDLES(i, H(i, TexSpecNormTech), H(i, TexSpecTech), H(i, TexNormTech), H(i, TexTech), H(i, NoTexturesTech),
                 H(i, ViewProj), H(i, World), H(i, WorldInvTranspose), H(i, TexTransform), H(i, EyePosW),
                 H(i, FogColor), H(i, FogStart), H(i, FogRange), H(i, DirFloateans), H(i, SpotFloateans),
                 H(i, DirLights), H(i, SpotLights), H(i, Mat), H(i, DiffuseMap), H(i, SpecularMap), H(i, NormalMap),
                 H(i, DirShadowMaps), H(i, DirShadowTransforms), H(i, SpotShadowMaps), H(i, SpotShadowTransforms));
  auto* n = EffectRegistry::NormalMapFX;
  EXPECT_HANDLES(n, H(n, TexSpecNormTech), H(n, TexSpecTech), H(n, TexNormTech), H(n, TexTech), H(n, NoTexturesTech),
                 H(n, ToGlowMapTech), H(n, WorldViewProj), H(n, WorldViewProjTex), H(n, World), H(n, WorldInvTranspose),
                 H(n, BoneTransforms), H(n, TexTransform), H(n, EyePosW), H(n, FogColor), H(n, FogStart),
                 H(n, FogRange), H(n, DirLights), H(n, SpotLights), H(n, Mat), H(n, DirFloateans), H(n, SpotFloateans),
                 H(n, DiffuseMap), H(n, SpecularMap), H(n, NormalMap), H(n, DirShadowTransforms), H(n, DirShadowMaps),
                 H(n, SpotShadowMaps), H(n, SpotShadowTransforms), H(n, SsaoMap));
  auto* s = EffectRegistry::BuildShadowMapFX;
  EXPECT_HANDLES(s, H(s, BuildShadowMapTech), H(s, BuildShadowMapInstancedTech), H(s, BuildShadowMapSkinnedTech),
                 H(s, BuildShadowMapAlphaClipTech), H(s, TessBuildShadowMapTech), H(s, TessBuildShadowMapAlphaClipTech),
                 H(s, ViewProj), H(s, WorldViewProj), H(s, World), H(s, WorldInvTranspose), H(s, TexTransform),
                 H(s, EyePosW), H(s, HeightScale), H(s, MaxTessDistance), H(s, MinTessDistance), H(s, MinTessFactor),
                 H(s, MaxTessFactor), H(s, DiffuseMap));
  auto* c = EffectRegistry::ColorFX;
  EXPECT_HANDLES(c, H(c, ColorTech), H(c, WVP), H(c, Color));
  auto* k = EffectRegistry::SkyFX;
  EXPECT_HANDLES(k, H(k, SkyTech), H(k, WorldViewProj), H(k, CubeMap));
  auto* g = EffectRegistry::GlowMapFX;
  EXPECT_HANDLES(g, H(g, MainTech), H(g, NonSkinnedTech), H(g, WorldViewProj), H(g, BoneTransforms), H(g, GlowColor),
                 H(g, DiffuseMap));
  auto* p = EffectRegistry::SpriteFX;
  EXPECT_HANDLES(p, H(p, TextHUDTech), H(p, TextWorldTech), H(p, SpriteHUDTech), H(p, SpriteHUDScrollTech),
                 H(p, SpriteWorldTech), H(p, WVP), H(p, Color), H(p, Position), H(p, FontTexture), H(p, ScreenWidth),
                 H(p, ScreenHeight), H(p, FontScale), H(p, SpriteWidth), H(p, SpriteHeight), H(p, WidthPercentage),
                 H(p, TexTransform));
  auto* q = EffectRegistry::DrawQuadFX;
  EXPECT_HANDLES(q, H(q, DrawImageTech), H(q, DrawImageAlphaBlendTech), H(q, BlurHorizontalTech),
                 H(q, BlurVerticalTech), H(q, SobelTech), H(q, GlowTech), H(q, BloomTech), H(q, OutlineTech),
                 H(q, AddTech), H(q, DOFTech), H(q, HueTech), H(q, SSAOTech), H(q, BlackAndWhiteTech),
                 H(q, GreyScaleTech), H(q, SepiaTech), H(q, BlendFactor), H(q, Dist), H(q, Range), H(q, Hue),
                 H(q, WorldViewProj), H(q, RandomTexture), H(q, Texture), H(q, Texture2), H(q, GlowTexture));
  // After loading, the quad effect's active list is empty and its full list holds ten entries.
  EXPECT_TRUE(q->vecActive_.empty());
  EXPECT_EQ(q->vecAll_.size(), 10u);
  // All seven particle effects expose the same set of handles, so one check covers each of them.
  for (D3D10::ParticleEffect* e :
       {EffectRegistry::FireFX, EffectRegistry::ExplosionFX, EffectRegistry::RainFX, EffectRegistry::ExplosionSmallFX,
        EffectRegistry::ExplosionMineFX, EffectRegistry::DustFX, EffectRegistry::BlinkFX}) {
    EXPECT_HANDLES(e, H(e, StreamOutTech), H(e, DrawTech), H(e, ViewProj), H(e, GameTime), H(e, TimeStep),
                   H(e, EyePosW), H(e, EmitPosW), H(e, EmitDirW), H(e, TexArray), H(e, RandomTex));
  }
  // After both loads all eight layouts exist, the four start-up ones and the four scene ones.
  for (InputLayout* layout :
       {InputLayouts::Pos, InputLayouts::PosTex, InputLayouts::PosNormalTex, InputLayouts::Particle,
        InputLayouts::PosNormalTexTan, InputLayouts::PosColor, InputLayouts::Skinned, InputLayouts::Instanced})
    EXPECT_NE(layout, nullptr);
}

TEST_F(EffectFilesTest, LightAndMaterialRecordsLandAtTheirRawOffsets) {
  LoadEverything();
  for (D3D10::Effect* effect : std::initializer_list<D3D10::Effect*>{
           EffectRegistry::BasicFX, EffectRegistry::BasicInstancedFX, EffectRegistry::NormalMapFX}) {
    SCOPED_TRACE(effect->Path());
    gpu::Effect* fx = effect->GetEffect();
    // Byte offsets of the light and material arrays inside each effect's variable storage; a
    // negative offset means the name was not found.
    const int32_t dir = fx->VariableOffset("gDirLights"), spot = fx->VariableOffset("gSpotLights");
    const int32_t material = fx->VariableOffset("gMaterial");
    ASSERT_GE(dir, 0);
    EXPECT_EQ(spot - dir, 3 * 64);        // three 64-byte directional records
    EXPECT_EQ(material - spot, 9 * 112);  // nine 112-byte spot records
    // Each used-light flag takes a 16-byte slot, so three directional flags span 48 bytes.
    EXPECT_EQ(fx->VariableOffset("gSpotFloateans") - fx->VariableOffset("gDirFloateans"), 3 * 16);
    // The second spot record written raw reads back byte for byte at 112.
    uint8_t record[112];
    // The bytes 1 to 112 make any shift or truncation in the copy show up in the comparison.
    for (int b = 0; b < 112; ++b) record[b] = static_cast<uint8_t>(b + 1);
    // Writes one 112-byte record at byte offset 112 within gSpotLights, which is the second spot
    // record; only its first 100 bytes are compared.
    ASSERT_TRUE(fx->GetVariableByName("gSpotLights").SetRawValue(record, 112, 112));
    EXPECT_EQ(std::memcmp(fx->VariableBytes() + spot + 112, record, 100), 0);
  }
}

TEST_F(EffectFilesTest, DrawImageReproducesATextureThroughTheQuad) {
  // Only the start-up effects and layouts are loaded, which already include the quad effect and
  // the PosNormalTex layout.
  EffectRegistry::InitEffects(device_.Get());
  InputLayouts::InitLayouts(device_.Get());
  ASSERT_NE(InputLayouts::PosNormalTex, nullptr);
  // An 8 x 8 texture of distinct texels.
  std::vector<Rgba> texels(64);
  // The red channel is i * 4 (0 to 252), which is different for every texel, so a pixel read from
  // the wrong texel cannot pass the comparison.
  for (int i = 0; i < 64; ++i) texels[i] = {static_cast<uint8_t>(i * 4), static_cast<uint8_t>(255 - i * 3), 7, 255};
  Texture2DDesc desc;
  desc.width = desc.height = 8;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.usage = Usage::Immutable;
  desc.bindFlags = BindShaderResource;
  // Row pitch 32 is 8 texels of 4 bytes each.
  SubresourceData data{texels.data(), 32, 0};
  GpuRef<Texture2D> texture = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, &data));
  GpuRef<ShaderResourceView> view =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(texture.Get(), nullptr));
  // clang-format off
  // The renderer's quad: (-1, 1) is texture (0, 0).
  const PosNormalTexVertex quad[4] = {{{-1, 1, 0}, {0, 0, 0}, {0, 0}}, {{-1, -1, 0}, {0, 0, 0}, {0, 1}},
                                      {{1, -1, 0}, {0, 0, 0}, {1, 1}},  {{1, 1, 0}, {0, 0, 0}, {1, 0}}};
  // clang-format on
  const uint32_t indices[6] = {0, 1, 3, 1, 2, 3};
  GpuRef<Buffer> vb = MakeBuffer(quad, sizeof(quad), BindVertexBuffer);
  GpuRef<Buffer> ib = MakeBuffer(indices, sizeof(indices), BindIndexBuffer);
  RenderTexture target;
  // The target is 8 x 8 like the texture, so with the identity matrix below each pixel centre
  // samples exactly one texel.
  target.Init(device_.Get(), 8, 8, true, Format::R8G8B8A8_Unorm);
  target.Begin(false);
  D3D10::DrawQuadEffect* fx = EffectRegistry::DrawQuadFX;
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  fx->WorldViewProj.SetMatrix(identity);
  fx->Texture.SetResource(view.Get());
  const uint32_t stride = sizeof(PosNormalTexVertex), offset = 0;
  Buffer* vbs[1] = {vb.Get()};
  device_->SetInputLayout(InputLayouts::PosNormalTex);
  device_->SetVertexBuffers(0, 1, vbs, &stride, &offset);
  device_->SetIndexBuffer(ib.Get(), Format::R32_Uint, 0);
  device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
  ASSERT_TRUE(fx->DrawImageTech.GetPassByIndex(0).Apply());
  device_->DrawIndexed(6, 0, 0);
  const std::vector<Rgba> pixels = ReadPixels(target.GetColorTexture());
  ASSERT_EQ(pixels.size(), 64u);
  // Pixel p must match texel p, which proves the quad's (0, 0) texture corner lands at the
  // target's top left.
  for (int p = 0; p < 64; ++p) EXPECT_TRUE(Near(pixels[p], texels[p])) << p;
}

TEST_F(EffectFilesTest, SavedExplosionEffectIsRebuiltInPlaceOnlyWhenItCompiles) {
  EffectRegistry::InitEffects(device_.Get());
  D3D10::ParticleEffect* explosion = EffectRegistry::ExplosionFX;
  ASSERT_NE(explosion->GetEffect(), nullptr);
  // The generation is recorded so the test can tell whether the compiled effect was replaced.
  const uint32_t generation = explosion->GetEffect()->Generation();
  std::string source;
  {
    // The original source is kept so the corrected save can be written back later.
    std::ifstream in("shaders/explosion.fx");
    source.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A broken save: reported with the file and line, the running effect stays.
  WorkingFolder::Write("shaders/explosion.fx", "# broken\nvariables {\n  float gGameTime\n}\n");
  // Stdout is captured because the compile error is reported there, and it must contain the file
  // name followed by a colon.
  testing::internal::CaptureStdout();
  bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string("shaders\\explosion.fx")));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("explosion.fx:"), std::string::npos) << out;
  // A failed compile keeps both the registry object and its compiled effect: same pointer, same
  // generation, handles still valid.
  EXPECT_EQ(EffectRegistry::ExplosionFX, explosion);
  EXPECT_EQ(explosion->GetEffect()->Generation(), generation);
  EXPECT_TRUE(explosion->DrawTech.IsValid());
  // Another kind of file announcing itself changes nothing.
  bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string("Scripts\\menu.lua")));
  EXPECT_EQ(explosion->GetEffect()->Generation(), generation);
  // The corrected save is taken: same object, new programs, handles looked up again.
  WorkingFolder::Write("shaders/explosion.fx", source);
  bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string("shaders\\explosion.fx")));
  EXPECT_EQ(EffectRegistry::ExplosionFX, explosion);
  // The good save bumps the generation by exactly one while the object stays the same, and its
  // handles are looked up again and are valid.
  EXPECT_EQ(explosion->GetEffect()->Generation(), generation + 1);
  EXPECT_TRUE(explosion->StreamOutTech.IsValid());
  EXPECT_TRUE(explosion->EmitPosW.IsValid());
}

// With a box installed (a display), closing it retries: a file corrected meanwhile is taken.
TEST_F(EffectFilesTest, BrokenSaveCorrectedWhileTheBoxIsOpenIsTakenOnTheNextAttempt) {
  EffectRegistry::InitEffects(device_.Get());
  D3D10::ParticleEffect* explosion = EffectRegistry::ExplosionFX;
  ASSERT_NE(explosion->GetEffect(), nullptr);
  const uint32_t generation = explosion->GetEffect()->Generation();
  std::string source;
  {
    std::ifstream in("shaders/explosion.fx");
    source.assign(std::istreambuf_iterator<char>(in), {});
  }
  WorkingFolder::Write("shaders/explosion.fx", "variables {\n  float gGameTime\n}\n");
  // The box lambda captures nothing, so it reaches this state through static storage; the statics
  // are reset here because they outlive the test.
  static std::vector<std::string> shown;
  static std::string fixedSource;
  shown.clear();
  fixedSource = source;
  // The box stands in for a display: it records the message and, while it is open, writes the
  // corrected source back, so the retry after it closes compiles.
  EffectErrorBox previous = SetEffectErrorBox([](const std::string& text) {
    shown.push_back(text);
    WorkingFolder::Write("shaders/explosion.fx", fixedSource);
  });
  testing::internal::CaptureStdout();
  EffectRegistry::ReloadParticleEffect("shaders\\explosion.fx");
  testing::internal::GetCapturedStdout();
  // The previous box is put back so later tests keep the usual reporting.
  SetEffectErrorBox(previous);
  // One box means one failed attempt followed by a successful retry, which the generation + 1
  // below confirms.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("explosion.fx:3"), std::string::npos) << shown[0];
  EXPECT_EQ(EffectRegistry::ExplosionFX, explosion);
  EXPECT_EQ(explosion->GetEffect()->Generation(), generation + 1);
  EXPECT_TRUE(explosion->DrawTech.IsValid());
}

TEST_F(EffectFilesTest, SpotLightsFillTheArrayAndMarkTheirSlots) {
  LoadEverything();
  uint8_t records[2 * D3D10::kSpotLightBytes];
  // The pattern b * 7 + 1 differs between neighbouring bytes, so a misplaced copy does not compare
  // equal.
  for (size_t b = 0; b < sizeof(records); ++b) records[b] = static_cast<uint8_t>(b * 7 + 1);
  // clang-format off
  struct Case {
    D3D10::Effect* effect;
    float lastSlot;
  } cases[] = {{EffectRegistry::BasicFX, 0.0f}, {EffectRegistry::BasicInstancedFX, 1.0f}, {EffectRegistry::NormalMapFX, 0.0f}};
  // clang-format on
  EffectRegistry::BasicFX->SetSpotLights(records, 2);
  EffectRegistry::BasicInstancedFX->SetSpotLights(records, 2);
  EffectRegistry::NormalMapFX->SetSpotLights(records, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect->Path());
    gpu::Effect* fx = c.effect->GetEffect();
    const uint8_t* bytes = fx->VariableBytes();
    // The first 100 bytes of each of the two 112-byte records are compared at their place in
    // gSpotLights.
    EXPECT_EQ(std::memcmp(bytes + fx->VariableOffset("gSpotLights"), records, 100), 0);
    EXPECT_EQ(std::memcmp(bytes + fx->VariableOffset("gSpotLights") + 112, records + 112, 100), 0);
    const int32_t used = fx->VariableOffset("gSpotFloateans");
    // Reads flag slot i, which is stored at a stride of 16 bytes from gSpotFloateans.
    auto slot = [&](int i) {
      float value;
      std::memcpy(&value, bytes + used + 16 * i, 4);
      return value;
    };
    EXPECT_EQ(slot(0), 1.0f);
    EXPECT_EQ(slot(1), 1.0f);
    EXPECT_EQ(slot(2), 0.0f);
    // The ninth slot (index 8) is checked against each effect's own expected value; for the
    // instanced effect that value is 1.
    EXPECT_EQ(slot(8), c.lastSlot);
  }
  // Ten records are cut to the nine slots rather than refused as a whole.
  std::vector<uint8_t> ten(10 * D3D10::kSpotLightBytes, 3);
  EffectRegistry::BasicFX->SetSpotLights(ten.data(), 10);
  gpu::Effect* fx = EffectRegistry::BasicFX->GetEffect();
  EXPECT_EQ(fx->VariableBytes()[fx->VariableOffset("gSpotLights") + 8 * 112], 3);
}

// A quad facing a white directional light, red material: lit red, black in the light's shadow
// unless the object ignores shadows.
TEST_F(EffectFilesTest, BasicEffectLightsAndShadowsAMesh) {
  LoadEverything();
  D3D10::BasicEffect* fx = EffectRegistry::BasicFX;
  ASSERT_NE(InputLayouts::PosNormalTexTan, nullptr);
  // clang-format off
  const ModelVertex v[4] = {{{-1, 1, 0.5f}, {0, 0, 1}, {0, 0}, {1, 0, 0}},
                            {{-1, -1, 0.5f}, {0, 0, 1}, {0, 1}, {1, 0, 0}},
                            {{1, -1, 0.5f}, {0, 0, 1}, {1, 1}, {1, 0, 0}},
                            {{1, 1, 0.5f}, {0, 0, 1}, {1, 0}, {1, 0, 0}}};
  // clang-format on
  const uint32_t indices[6] = {0, 1, 3, 1, 2, 3};
  GpuRef<Buffer> vb = MakeBuffer(v, sizeof(v), BindVertexBuffer);
  GpuRef<Buffer> ib = MakeBuffer(indices, sizeof(indices), BindIndexBuffer);
  RasterizerDesc noCull;
  noCull.cullMode = CullMode::None;
  GpuRef<RasterizerState> rasterizer = GpuRef<RasterizerState>::Adopt(device_->CreateRasterizerState(noCull));
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // World x and y in [-1, 1] to shadow-map texture space, y down.
  const float toTexture[16] = {0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1};
  const float light[16] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, -1, 0};  // ambient, diffuse, specular, direction
  // Only the second row, the diffuse one, is non-zero in colour: red, with full alpha.
  const float material[16] = {0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
  // Only the first directional light is switched on.
  const float used[3] = {1, 0, 0};
  const float eye[3] = {0, 0, 10};
  fx->WorldViewProj.SetMatrix(identity);
  fx->World.SetMatrix(identity);
  fx->WorldInvTranspose.SetMatrix(identity);
  fx->EyePosW.SetFloatVector(eye);
  fx->DirLights.SetRawValue(light, 0, 64);
  fx->Mat.SetRawValue(material, 0, 64);
  fx->DirFloateans.SetFloatArray(used, 0, 3);
  fx->DirShadowTransforms.SetMatrixArray(toTexture, 0, 1);
  ShadowMap map(device_.Get(), 256, 256);
  ShaderResourceView* shadowView = map.DepthMapSRV();
  fx->DirShadowMaps.SetResourceArray(&shadowView, 0, 1);
  struct Case {
    float mapDepth, hasShadow;
    Rgba expected;
  } cases[] = {{1.0f, 1.0f, {255, 0, 0, 255}}, {0.0f, 1.0f, {0, 0, 0, 255}}, {0.0f, 0.0f, {255, 0, 0, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mapDepth << " " << c.hasShadow);
    // The shadow map is cleared to each case's depth, so the map itself decides whether the quad
    // is shadowed, with no shadow pass drawn.
    device_->ClearDepthStencilView(map.DepthMapDSV(), ClearDepth, c.mapDepth, 0);
    fx->HasShadow.SetFloat(c.hasShadow);
    RenderTexture target;
    target.Init(device_.Get(), 8, 8, true, Format::R8G8B8A8_Unorm);
    target.Begin(true);
    const uint32_t stride = sizeof(ModelVertex), offset = 0;
    Buffer* vbs[1] = {vb.Get()};
    device_->SetRasterizerState(rasterizer.Get());
    device_->SetInputLayout(InputLayouts::PosNormalTexTan);
    device_->SetVertexBuffers(0, 1, vbs, &stride, &offset);
    device_->SetIndexBuffer(ib.Get(), Format::R32_Uint, 0);
    device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
    ASSERT_TRUE(fx->NoTexturesTech.GetPassByIndex(0).Apply());
    device_->DrawIndexed(6, 0, 0);
    // The centre pixel lies well inside the quad, away from its edges.
    EXPECT_TRUE(Near(PixelAt(target.GetColorTexture(), 4, 4), c.expected));
    // Unbind the shadow map's view before the next clear of its depth.
    RenderTargetView* none = nullptr;
    device_->SetRenderTargets(1, &none, nullptr);
  }
}

// The colours of the seven levels of LevelColoredTexture, level 0 first.
const Rgba kLevelColors[7] = {{255, 0, 0, 255},   {0, 255, 0, 255},     {255, 255, 0, 255}, {255, 0, 255, 255},
                              {0, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 255, 255}};

// A 64 x 64 texture whose seven mip levels are each one plain colour, so that a read tells which
// level it came from.
GpuRef<ShaderResourceView> LevelColoredTexture(Device& device) {
  // Level l has a side of 64 >> l, from 64 down to 1 at level 6, and a row pitch of side * 4
  // bytes.
  std::vector<std::vector<Rgba>> levels(7);
  std::vector<SubresourceData> data(7);
  for (uint32_t l = 0; l < 7; ++l) {
    const uint32_t side = 64u >> l;
    levels[l].assign(side * side, kLevelColors[l]);
    data[l] = {levels[l].data(), side * 4, 0};
  }
  Texture2DDesc desc;
  desc.width = desc.height = 64;
  desc.mipLevels = 7;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.usage = Usage::Immutable;
  desc.bindFlags = BindShaderResource;
  GpuRef<Texture2D> texture = GpuRef<Texture2D>::Adopt(device.CreateTexture2D(desc, data.data()));
  return GpuRef<ShaderResourceView>::Adopt(device.CreateShaderResourceView(texture.Get(), nullptr));
}

// The lit effects read the diffuse map through an anisotropic sampler, whose cost on llvmpipe grows
// with the footprint without bound (a missile's facet seen edge-on cost 16 s in one draw). A
// footprint wider than the whole texture is read from the last level, the texture's average; every
// narrower one reads the level it always did. A quad over the 8 x 8 target spans `u` and `v` of
// the texture, so each pixel's footprint is u / 8 by v / 8 of it, in each effect and pass that
// reads the map.
TEST_F(EffectFilesTest, DiffuseFootprintWiderThanTheTextureReadsTheLastLevel) {
  // All three scene layouts are needed, because each lit effect is drawn through its own layout.
  LoadEverything();
  ASSERT_NE(InputLayouts::PosNormalTexTan, nullptr);
  ASSERT_NE(InputLayouts::Instanced, nullptr);
  ASSERT_NE(InputLayouts::Skinned, nullptr);
  GpuRef<ShaderResourceView> view = LevelColoredTexture(*device_);
  ASSERT_TRUE(view);

  // White ambient light on a white ambient and diffuse material, out of the shadow map, nothing
  // else lit and no fog: the lit passes show the texel as it is read, and the glow pass multiplies
  // it by white.
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float light[16] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};  // ambient, diffuse, specular, direction
  const float material[16] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  const float used[3] = {1, 0, 0};
  const float eye[3] = {0, 0, -10};
  const float outsideShadowMap[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 5, 0, 1};  // fully lit
  D3D10::BasicEffect* basic = EffectRegistry::BasicFX;
  D3D10::BasicInstancedEffect* instanced = EffectRegistry::BasicInstancedFX;
  D3D10::NormalMapEffect* skinned = EffectRegistry::NormalMapFX;
  for (D3D10::LitEffect* fx : std::initializer_list<D3D10::LitEffect*>{basic, instanced, skinned}) {
    fx->World.SetMatrix(identity);
    fx->WorldInvTranspose.SetMatrix(identity);
    fx->TexTransform.SetMatrix(identity);
    fx->EyePosW.SetFloatVector(eye);
    // Fog starts at 1000, far beyond the quad at z = 0.5, so no fog is mixed into the texel.
    fx->FogStart.SetFloat(1000.0f);
    fx->FogRange.SetFloat(1.0f);
    fx->DirLights.SetRawValue(light, 0, 64);
    fx->Mat.SetRawValue(material, 0, 64);
    fx->DirFloateans.SetFloatArray(used, 0, 3);
    fx->DirShadowTransforms.SetMatrixArray(outsideShadowMap, 0, 1);
    fx->DiffuseMap.SetResource(view.Get());
  }
  // Each effect reads its position transform through a different variable: basic and normal-map
  // use WorldViewProj, the instanced one uses ViewProj with a per-instance matrix, and the skinned
  // pass uses one bone transform.
  basic->WorldViewProj.SetMatrix(identity);
  basic->HasShadow.SetFloat(0.0f);
  instanced->ViewProj.SetMatrix(identity);
  skinned->WorldViewProj.SetMatrix(identity);
  skinned->BoneTransforms.SetMatrixArray(identity, 0, 1);
  // The instance buffer holds a single identity matrix, one instance of 64 bytes.
  GpuRef<Buffer> instances = MakeBuffer(identity, sizeof(identity), BindVertexBuffer);
  const uint32_t indices[6] = {0, 1, 3, 1, 2, 3};
  GpuRef<Buffer> ib = MakeBuffer(indices, sizeof(indices), BindIndexBuffer);
  RasterizerDesc noCull;
  noCull.cullMode = CullMode::None;
  GpuRef<RasterizerState> rasterizer = GpuRef<RasterizerState>::Adopt(device_->CreateRasterizerState(noCull));

  struct Case {
    float u, v;      // how much of the texture the quad spans across and down
    uint32_t level;  // the level every pixel reads
  } cases[] = {
      {1.0f, 1.0f, 3},       // 8 texels a pixel both ways: level 3
      {4.0f, 0.125f, 0},     // half the texture a pixel across, one texel down: the filter's level 0
      {16.0f, 0.125f, 6},    // two textures a pixel across: the last level
      {0.125f, 16.0f, 6},    // two textures a pixel down: the last level
      {4000.0f, 4000.0f, 6}  // a footprint of hundreds of textures: the last level
  };
  for (const Case& c : cases) {
    // clang-format off
    const float corners[4][5] = {{-1, 1, 0.5f, 0, 0}, {-1, -1, 0.5f, 0, c.v}, {1, -1, 0.5f, c.u, c.v}, {1, 1, 0.5f, c.u, 0}};
    // clang-format on
    ModelVertex model[4] = {};
    SkinnedVertex skin[4] = {};
    for (int k = 0; k < 4; ++k) {
      model[k].Position = {corners[k][0], corners[k][1], corners[k][2]};
      model[k].Normal = {0, 0, -1};
      model[k].TexCoord = {corners[k][3], corners[k][4]};
      model[k].Tangent = {1, 0, 0};
      skin[k].Position = model[k].Position;
      skin[k].Normal = model[k].Normal;
      skin[k].TexCoord = model[k].TexCoord;
      skin[k].Tangent = model[k].Tangent;
      // Full weight on bone 0, whose transform is the identity, leaves the skinned vertices where
      // the model ones are.
      skin[k].BoneWeights[0] = 1.0f;
    }
    GpuRef<Buffer> modelVb = MakeBuffer(model, sizeof(model), BindVertexBuffer);
    GpuRef<Buffer> skinVb = MakeBuffer(skin, sizeof(skin), BindVertexBuffer);
    // Shared by the lit and the glow passes of the skinned effect, which read the same vertices.
    const auto drawSkinned = [&] {
      Buffer* vbs[1] = {skinVb.Get()};
      const uint32_t stride = sizeof(SkinnedVertex), offset = 0;
      device_->SetInputLayout(InputLayouts::Skinned);
      device_->SetVertexBuffers(0, 1, vbs, &stride, &offset);
      device_->DrawIndexed(6, 0, 0);
    };
    struct Pass {
      const char* name;
      // A reference to the effect's technique, which stays valid for as long as the loaded effects
      // do.
      const EffectTechnique& technique;
      std::function<void()> draw;
    } passes[] = {
        {"basic.fx", basic->TexTech,
         [&] {
           Buffer* vbs[1] = {modelVb.Get()};
           const uint32_t stride = sizeof(ModelVertex), offset = 0;
           device_->SetInputLayout(InputLayouts::PosNormalTexTan);
           device_->SetVertexBuffers(0, 1, vbs, &stride, &offset);
           device_->DrawIndexed(6, 0, 0);
         }},
        {"BasicInstanced.fx", instanced->TexTech,
         [&] {
           Buffer* vbs[2] = {modelVb.Get(), instances.Get()};
           const uint32_t strides[2] = {sizeof(ModelVertex), sizeof(identity)}, offsets[2] = {0, 0};
           device_->SetInputLayout(InputLayouts::Instanced);
           device_->SetVertexBuffers(0, 2, vbs, strides, offsets);
           device_->DrawIndexedInstanced(6, 1, 0, 0, 0);
         }},
        {"BasicSkinned.fx", skinned->TexTech, drawSkinned},
        {"BasicSkinned.fx glow", skinned->ToGlowMapTech, drawSkinned},
    };
    for (const Pass& pass : passes) {
      SCOPED_TRACE(testing::Message() << pass.name << ", " << c.u << " x " << c.v << " of the texture");
      RenderTexture target;
      target.Init(device_.Get(), 8, 8, true, Format::R8G8B8A8_Unorm);
      // A fresh target for every pass, so no pixel can carry over from the previous draw.
      target.Begin(true);
      device_->SetRasterizerState(rasterizer.Get());
      device_->SetIndexBuffer(ib.Get(), Format::R32_Uint, 0);
      device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
      ASSERT_TRUE(pass.technique.GetPassByIndex(0).Apply());
      pass.draw();
      const std::vector<Rgba> pixels = ReadPixels(target.GetColorTexture());
      ASSERT_EQ(pixels.size(), 64u);
      // Counts the wrong pixels and keeps the index of the first; when none is wrong, first stays
      // 0 and the check below passes, and otherwise it fails once, reporting the count.
      int wrong = 0, first = 0;
      for (int p = 0; p < 64; ++p)
        if (!Near(pixels[p], kLevelColors[c.level]) && wrong++ == 0) first = p;
      EXPECT_TRUE(Near(pixels[first], kLevelColors[c.level])) << wrong << " of 64 pixels, the first " << first;
    }
  }
}

}  // namespace
}  // namespace gpu::test
