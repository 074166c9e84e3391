// Effects on the recording back end: std140 offsets, handles, values, Apply and the retry loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Gpu/Effect.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Tests/Platform/Gpu/EffectRecordingFixture.h"
#include "Tests/Support/WorkingFolder.h"

namespace gpu {
namespace {

// The expected offsets follow std140. Each mat4 takes 64 bytes, gEyePosW's vec3 ends at 140 where
// gFogStart fits, and gDirFloateans' three floats at 16 bytes each end at 208. After that, 400 + 9
// × 112 = 1408 and 1408 + 64 = 1472.
TEST_F(EffectRecordingTest, Std140OffsetsMatchTheRawRecords) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  // clang-format off
  const struct {
    const char* name;
    // This is the byte offset in the effect's variable block, or -1 for a texture or an unknown
    // name, neither of which owns bytes.
    int32_t offset;
  } offsets[] = {
      {"gWorldViewProj", 0},  {"gWorld", 64},         {"gEyePosW", 128},
      {"gFogStart", 140},     // a float packs behind a vec3
      {"gFogColor", 144},     {"gDirFloateans", 160}, // float arrays: 16 bytes per element
      {"gDirLights", 208},    // 3 x 64-byte directional lights
      {"gSpotLights", 400},   // 9 x 112-byte spot lights
      {"gMaterial", 1408},    // one 64-byte material
      {"gDirShadowTransforms", 1472},
      {"gScale", 1664},       {"gHasShadow", 1672},   {"gRotation", 1680},  // mat3: three 16-byte rows
      {"gUseFog", 1728},      {"gDiffuseMap", -1},    {"gMissing", -1},
  };
  // clang-format on
  for (const auto& o : offsets) EXPECT_EQ(effect->VariableOffset(o.name), o.offset) << o.name;
  // The last member, gUseFog, ends at 1728 + 4 = 1732, and rounding up to a multiple of 16 gives
  // 1744.
  EXPECT_EQ(effect->VariableBlockSize(), 1744u);

  // Whole records land byte for byte: 3 lights, 9 spots, the material.
  std::vector<uint8_t> dir(3 * 64), spot(9 * 112), material(64);
  // Three different byte patterns are used (i × 7 wraps past 255), so a record copied to the wrong
  // place, or overlapping another, shows up in memcmp.
  for (size_t i = 0; i < dir.size(); ++i) dir[i] = static_cast<uint8_t>(i);
  for (size_t i = 0; i < spot.size(); ++i) spot[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 0; i < material.size(); ++i) material[i] = static_cast<uint8_t>(200 - i);
  EXPECT_TRUE(effect->GetVariableByName("gDirLights").SetRawValue(dir.data(), 0, 3 * 64));
  EXPECT_TRUE(effect->GetVariableByName("gSpotLights").SetRawValue(spot.data(), 0, 9 * 112));
  EXPECT_TRUE(effect->GetVariableByName("gMaterial").SetRawValue(material.data(), 0, 64));
  // The pointer is read after the writes and compared at 208, 400 and 1408, the offsets checked
  // above.
  const uint8_t* bytes = effect->VariableBytes();
  EXPECT_EQ(std::memcmp(bytes + 208, dir.data(), dir.size()), 0);
  EXPECT_EQ(std::memcmp(bytes + 400, spot.data(), spot.size()), 0);
  EXPECT_EQ(std::memcmp(bytes + 1408, material.data(), material.size()), 0);

  // Float arrays: element i at 16 x i; defaults written at creation.
  const float floateans[3] = {1, 0, 1};
  EXPECT_TRUE(effect->GetVariableByName("gDirFloateans").AsScalar().SetFloatArray(floateans, 0, 3));
  float read = 0;
  for (int i = 0; i < 3; ++i) {
    // Element i sits at 160 + 16 × i, and only its first 4 bytes are compared; the rest of each 16
    // is padding.
    std::memcpy(&read, bytes + 160 + 16 * i, 4);
    EXPECT_EQ(read, floateans[i]);
  }
  // Byte 140 is gFogStart and 144 + 12 is the w of gFogColor. This test wrote neither, so 5 and 1
  // come from defaults in lit.fx.
  std::memcpy(&read, bytes + 140, 4);
  EXPECT_EQ(read, 5.0f);
  std::memcpy(&read, bytes + 144 + 12, 4);
  EXPECT_EQ(read, 1.0f);
}

TEST_F(EffectRecordingTest, MatricesAreStoredRowByRowAndSmallOnesTakeTheirUpperLeft) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  float m[16];
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i + 1);
  EXPECT_TRUE(effect->GetVariableByName("gWorld").AsMatrix().SetMatrix(m));
  // The 64 bytes equal the source in order, so no transpose takes place.
  EXPECT_EQ(std::memcmp(effect->VariableBytes() + 64, m, 64), 0);
  EXPECT_TRUE(effect->GetVariableByName("gRotation").AsMatrix().SetMatrix(m));
  // gRotation, a mat3 at 1680, is stored as rows of 16 bytes.
  const float* rot = reinterpret_cast<const float*>(effect->VariableBytes() + 1680);
  // The source rows are 1–4, 5–8, 9–12 and 13–16. Their upper-left 3 × 3 is 1 2 3 / 5 6 7 / 9 10
  // 11, and each row is padded with a 0.
  const float expected[12] = {1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rot[i], expected[i]) << i;
  // Arrays of matrices from an element on.
  float two[32];
  for (int i = 0; i < 32; ++i) two[i] = static_cast<float>(100 + i);
  // Starting at element 1 for 2 elements writes bytes 1472 + 64 up to 1472 + 192, filled from the
  // first 128 bytes of two.
  EXPECT_TRUE(effect->GetVariableByName("gDirShadowTransforms").AsMatrix().SetMatrixArray(two, 1, 2));
  EXPECT_EQ(std::memcmp(effect->VariableBytes() + 1472 + 64, two, 128), 0);
}

TEST_F(EffectRecordingTest, WrongKindsAndRangesFailWithoutWriting) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  // This snapshots the whole block, and every refused call below must leave it equal byte for
  // byte.
  std::vector<uint8_t> before(effect->VariableBytes(), effect->VariableBytes() + effect->VariableBlockSize());
  float values[64] = {};
  for (float& v : values) v = 9.0f;
  EffectVariable fogStart = effect->GetVariableByName("gFogStart");
  // gFogStart is a float, so its views as other kinds are invalid and their setters refuse.
  EXPECT_FALSE(fogStart.AsMatrix().IsValid());
  EXPECT_FALSE(fogStart.AsMatrix().SetMatrix(values));
  EXPECT_FALSE(fogStart.AsVector().SetFloatVector(values));
  EXPECT_FALSE(fogStart.AsShaderResource().SetResource(nullptr));
  // gWorld is a matrix, so its scalar view refuses.
  EXPECT_FALSE(effect->GetVariableByName("gWorld").AsScalar().SetFloat(1.0f));
  // gDiffuseMap is a texture with offset -1 and has no bytes to write.
  EXPECT_FALSE(effect->GetVariableByName("gDiffuseMap").SetRawValue(values, 0, 4));
  // Past the end of arrays and records.
  EXPECT_FALSE(effect->GetVariableByName("gDirFloateans").AsScalar().SetFloatArray(values, 2, 2));
  // A start of 0xFFFFFFFF plus 2 wraps to 1 in 32 bits, and the write must still be refused as
  // past the end.
  EXPECT_FALSE(effect->GetVariableByName("gDirFloateans").AsScalar().SetFloatArray(values, 0xFFFFFFFFu, 2));
  // gDirShadowTransforms spans 1472 to 1664, three mat4s, so element 3 is one past the last.
  EXPECT_FALSE(effect->GetVariableByName("gDirShadowTransforms").AsMatrix().SetMatrixArray(values, 3, 1));
  // 4 + 64 runs past the 64-byte material.
  EXPECT_FALSE(effect->GetVariableByName("gMaterial").SetRawValue(values, 4, 64));
  // 0xFFFFFFF0 + 32 wraps to 16 in 32 bits, and the write must still be refused.
  EXPECT_FALSE(effect->GetVariableByName("gMaterial").SetRawValue(values, 0xFFFFFFF0u, 32));
  // gDirShadowMaps fills units 1 to 3 in the Apply test, so it has three elements; starting at 2
  // for 2 runs past them.
  EXPECT_FALSE(effect->GetVariableByName("gDirShadowMaps").AsShaderResource().SetResourceArray(nullptr, 2, 2));
  std::vector<uint8_t> after(effect->VariableBytes(), effect->VariableBytes() + effect->VariableBlockSize());
  EXPECT_EQ(before, after);
  // Zero bytes is a write of nothing that succeeds (no lights in the level).
  EXPECT_TRUE(effect->GetVariableByName("gDirLights").SetRawValue(values, 0, 0));
}

TEST_F(EffectRecordingTest, ScalarsConvertToTheDeclaredType) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  int32_t asInt = 0;
  uint32_t asBool = 0;
  // gHasShadow is an int, so 3.0f is stored as the integer 3, not as the float's bits.
  EXPECT_TRUE(effect->GetVariableByName("gHasShadow").AsScalar().SetFloat(3.0f));
  std::memcpy(&asInt, effect->VariableBytes() + 1672, 4);
  EXPECT_EQ(asInt, 3);
  // gUseFog is a bool, so any nonzero float (0.5 here) is stored as 1.
  EXPECT_TRUE(effect->GetVariableByName("gUseFog").AsScalar().SetFloat(0.5f));
  std::memcpy(&asBool, effect->VariableBytes() + 1728, 4);
  EXPECT_EQ(asBool, 1u);
  EXPECT_TRUE(effect->GetVariableByName("gUseFog").AsScalar().SetBool(false));
  std::memcpy(&asBool, effect->VariableBytes() + 1728, 4);
  EXPECT_EQ(asBool, 0u);
  const float scale[2] = {2.0f, 3.0f};
  // gScale is a vec2, so only two floats are read and 8 bytes written at 1664.
  EXPECT_TRUE(effect->GetVariableByName("gScale").AsVector().SetFloatVector(scale));
  EXPECT_EQ(std::memcmp(effect->VariableBytes() + 1664, scale, 8), 0);
}

TEST_F(EffectRecordingTest, MissingNamesGiveInvalidHandlesThatDoNothing) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  // The log is cleared so that any line written by the refused calls below would show.
  device_->ClearLog();
  float m[16] = {1};
  EffectVariable missing = effect->GetVariableByName("gNotThere");
  EXPECT_FALSE(missing.IsValid());
  EXPECT_FALSE(missing.SetRawValue(m, 0, 4));
  EXPECT_FALSE(missing.AsMatrix().SetMatrix(m));
  EXPECT_FALSE(missing.AsScalar().SetFloat(1.0f));
  EXPECT_FALSE(missing.AsVector().SetFloatVector(m));
  EXPECT_FALSE(missing.AsShaderResource().SetResource(nullptr));
  EffectTechnique technique = effect->GetTechniqueByName("NoSuchTech");
  EXPECT_FALSE(technique.IsValid());
  EXPECT_FALSE(technique.GetPassByIndex(0).IsValid());
  EXPECT_FALSE(technique.GetPassByIndex(0).Apply());
  EXPECT_EQ(technique.GetPassByIndex(0).GetDesc().inputSignature, nullptr);
  // LitTech has no pass 1, so Apply on it refuses.
  EXPECT_FALSE(effect->GetTechniqueByName("LitTech").GetPassByIndex(1).Apply());
  EXPECT_FALSE(effect->GetTechniqueByName("LitTech").GetPassByName("P7").IsValid());
  // Default-made handles (an effect that never compiled) are just as harmless.
  EXPECT_FALSE(EffectPass().Apply());
  EXPECT_FALSE(EffectMatrixVariable().SetMatrix(m));
  // None of the calls above reached the device: no log line was written and no program is bound.
  EXPECT_TRUE(device_->Log().empty());
  EXPECT_EQ(device_->State().program.Get(), nullptr);
}

TEST_F(EffectRecordingTest, ValuesPersistAcrossTechniquesAndApplies) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  const float color[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  ASSERT_TRUE(effect->GetVariableByName("gFogColor").AsVector().SetFloatVector(color));
  ASSERT_TRUE(effect->GetTechniqueByName("LitTech").GetPassByIndex(0).Apply());
  // Slot 0 holds the effect's variable buffer after Apply.
  Buffer* constants = device_->State().constantBuffers[0].Get();
  ASSERT_NE(constants, nullptr);
  ASSERT_TRUE(effect->GetTechniqueByName("LitAdditiveTech").GetPassByIndex(1).Apply());
  // Both techniques bind the same buffer, so a value written once reaches every pass.
  EXPECT_EQ(device_->State().constantBuffers[0].Get(), constants);
  const std::vector<uint8_t>* uploaded = device_->BufferBytes(constants);
  ASSERT_NE(uploaded, nullptr);
  // The upload is the whole block, 1744 bytes for lit.fx, with gFogColor at 144.
  ASSERT_EQ(uploaded->size(), effect->VariableBlockSize());
  EXPECT_EQ(std::memcmp(uploaded->data() + 144, color, 16), 0);
  // A second effect from the same file keeps values of its own.
  GpuRef<Effect> other = Lit();
  // Each effect owns its own block, so the value set on the first does not appear in the second.
  EXPECT_NE(std::memcmp(other->VariableBytes() + 144, color, 16), 0);
}

TEST_F(EffectRecordingTest, ApplyBindsProgramVariablesTexturesAndOnlyTheStatesThePassSets) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  Texture2DDesc desc;
  desc.width = desc.height = 4;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.bindFlags = BindShaderResource;
  GpuRef<Texture2D> texture = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
  GpuRef<ShaderResourceView> view =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(texture.Get(), nullptr));
  ASSERT_TRUE(effect->GetVariableByName("gDiffuseMap").AsShaderResource().SetResource(view.Get()));
  // SetResourceArray(shadows, 1, 2) fills elements 1 and 2 of gDirShadowMaps, and element 0 stays
  // empty.
  ShaderResourceView* shadows[2] = {view.Get(), view.Get()};
  ASSERT_TRUE(effect->GetVariableByName("gDirShadowMaps").AsShaderResource().SetResourceArray(shadows, 1, 2));

  // A blend state bound by someone else stays when the pass names no blend block.
  GpuRef<BlendState> outside = GpuRef<BlendState>::Adopt(device_->CreateBlendState(BlendDesc()));
  device_->SetBlendState(outside.Get(), nullptr, 0xFFFFFFFFu);
  ASSERT_TRUE(effect->GetTechniqueByName("LitTech").GetPassByIndex(0).Apply());
  // state is a reference to the device's live state, so after each later Apply it shows the new
  // bindings.
  const PipelineState& state = device_->State();
  EXPECT_NE(state.program.Get(), nullptr);
  EXPECT_EQ(state.blend.Get(), outside.Get());
  // LitTech names no depth block and nothing bound one before, so the slot stays empty.
  EXPECT_EQ(state.depthStencilState.Get(), nullptr);
  // gDiffuseMap takes unit 0 and gDirShadowMaps units 1 to 3, so shadow elements 1 and 2 land in
  // units 2 and 3.
  EXPECT_EQ(state.shaderResources[0].Get(), view.Get());
  EXPECT_EQ(state.shaderResources[1].Get(), nullptr);  // gDirShadowMaps[0] never set
  EXPECT_EQ(state.shaderResources[2].Get(), view.Get());
  EXPECT_EQ(state.shaderResources[3].Get(), view.Get());
  // Unit 1 holds the shadow maps' comparison sampler: border addressing, comparison filtering with
  // less, and a first border component of 1.
  ASSERT_NE(state.samplers[1].Get(), nullptr);
  EXPECT_EQ(state.samplers[0]->Desc().addressU, AddressMode::Wrap);
  EXPECT_EQ(state.samplers[1]->Desc().addressU, AddressMode::Border);
  EXPECT_EQ(state.samplers[1]->Desc().filter, Filter::ComparisonMinMagMipLinear);
  EXPECT_EQ(state.samplers[1]->Desc().comparisonFunc, ComparisonFunc::Less);
  EXPECT_EQ(state.samplers[1]->Desc().borderColor[0], 1.0f);

  // LitAdditiveTech P0 names depth and blend blocks. Depth off without writes, and one-plus-one
  // blending, replace what was bound, including outside's blend state.
  ASSERT_TRUE(effect->GetTechniqueByName("LitAdditiveTech").GetPassByIndex(0).Apply());
  ASSERT_NE(state.depthStencilState.Get(), nullptr);
  EXPECT_FALSE(state.depthStencilState->Desc().depthEnable);
  EXPECT_EQ(state.depthStencilState->Desc().depthWriteMask, DepthWriteMask::Zero);
  ASSERT_NE(state.blend.Get(), outside.Get());
  EXPECT_TRUE(state.blend->Desc().blendEnable[0]);
  EXPECT_EQ(state.blend->Desc().srcBlend, Blend::One);
  EXPECT_EQ(state.blend->Desc().destBlend, Blend::One);
  // P1 has no fragment stage.
  ASSERT_TRUE(effect->GetTechniqueByName("LitAdditiveTech").GetPassByIndex(1).Apply());
  EXPECT_FALSE(state.program->HasFragmentStage());
}

// One block may set keys of all three families; later blocks of a pass replace a family whole.
TEST_F(EffectRecordingTest, StateBlocksSetEveryFamilyTheyName) {
  // The state blocks replace everything from "technique" to the end of kMinimal, followed by a
  // technique that names both blocks in order.
  std::string text = kMinimal;
  text.replace(text.find("technique"), std::string::npos, R"(state Mixed {
  depthfunc = lessequal; cull = none; writemask = rg; depthbias = 10; slopescaledbias = 1.5;
  srcblend = srcalpha; destblend = invsrcalpha; blend = on; fill = wireframe; frontccw = on;
}
state Later { cull = front; }
technique Tech { pass P0 { vertex = VS; fragment = PS; state = Mixed, Later; } }
)");
  std::string errors;
  GpuRef<Effect> effect = FromText(text, &errors);
  ASSERT_TRUE(effect) << errors;
  ASSERT_TRUE(effect->GetTechniqueByName("Tech").GetPassByIndex(0).Apply());
  const PipelineState& state = device_->State();
  ASSERT_NE(state.depthStencilState.Get(), nullptr);
  // Naming only depthfunc still turns the depth test on.
  EXPECT_EQ(state.depthStencilState->Desc().depthFunc, ComparisonFunc::LessEqual);
  EXPECT_TRUE(state.depthStencilState->Desc().depthEnable);
  ASSERT_NE(state.blend.Get(), nullptr);
  EXPECT_TRUE(state.blend->Desc().blendEnable[0]);
  EXPECT_EQ(state.blend->Desc().srcBlend, Blend::SrcAlpha);
  EXPECT_EQ(state.blend->Desc().destBlend, Blend::InvSrcAlpha);
  // writemask = rg gives the red and green bits only.
  EXPECT_EQ(state.blend->Desc().renderTargetWriteMask[0], ColorWriteRed | ColorWriteGreen);
  ASSERT_NE(state.rasterizer.Get(), nullptr);
  // "Later" sets the rasterizer family after "Mixed": its description replaces Mixed's.
  EXPECT_EQ(state.rasterizer->Desc().cullMode, CullMode::Front);
  // Mixed's wireframe fill and depth bias of 10 are gone, because Later's rasterizer description
  // holds only the defaults plus cull = front.
  EXPECT_EQ(state.rasterizer->Desc().fillMode, FillMode::Solid);
  EXPECT_EQ(state.rasterizer->Desc().depthBias, 0);
}

TEST_F(EffectRecordingTest, RasterizerKeysOfOneBlock) {
  std::string text = kMinimal;
  // Only rasterizer keys are named here, so the checks below also show that the other two families
  // stay unbound.
  text.replace(text.find("technique"), std::string::npos, R"(state Offset {
  depthbias = 10; slopescaledbias = 1.5; depthbiasclamp = 0.25; fill = wireframe; frontccw = on; scissor = on;
}
technique Tech { pass P0 { vertex = VS; fragment = PS; state = Offset; } }
)");
  std::string errors;
  GpuRef<Effect> effect = FromText(text, &errors);
  ASSERT_TRUE(effect) << errors;
  ASSERT_TRUE(effect->GetTechniqueByName("Tech").GetPassByIndex(0).Apply());
  const PipelineState& state = device_->State();
  ASSERT_NE(state.rasterizer.Get(), nullptr);
  const RasterizerDesc& r = state.rasterizer->Desc();
  EXPECT_EQ(r.depthBias, 10);
  EXPECT_EQ(r.slopeScaledDepthBias, 1.5f);
  EXPECT_EQ(r.depthBiasClamp, 0.25f);
  EXPECT_EQ(r.fillMode, FillMode::Wireframe);
  EXPECT_TRUE(r.frontCounterClockwise);
  EXPECT_TRUE(r.scissorEnable);
  EXPECT_EQ(r.cullMode, CullMode::Back);  // not named: the device default
  // A block that names only rasterizer keys binds no blend or depth state.
  EXPECT_EQ(state.blend.Get(), nullptr);
  EXPECT_EQ(state.depthStencilState.Get(), nullptr);
}

TEST_F(EffectRecordingTest, PassSignatureMakesInputLayouts) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  EffectPassDesc desc = effect->GetTechniqueByName("LitTech").GetPassByIndex(0).GetDesc();
  EXPECT_EQ(desc.name, "P0");
  ASSERT_NE(desc.inputSignature, nullptr);
  // The elements are packed back to back: POSITION at 0, NORMAL at 12 and TEXCOORD at 24.
  const InputElementDesc posNormalTex[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, 0, InputClassification::PerVertex, 0},
      {"NORMAL", 0, Format::R32G32B32_Float, 0, 12, InputClassification::PerVertex, 0},
      {"TEXCOORD", 0, Format::R32G32_Float, 0, 24, InputClassification::PerVertex, 0}};
  GpuRef<InputLayout> layout =
      GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(posNormalTex, 3, *desc.inputSignature));
  EXPECT_TRUE(layout);
  // Without NORMAL the layout does not feed the pass.
  GpuRef<InputLayout> lacking =
      GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(posNormalTex, 1, *desc.inputSignature));
  EXPECT_FALSE(lacking);
  EffectTechniqueDesc technique = effect->GetTechniqueByName("LitAdditiveTech").GetDesc();
  EXPECT_EQ(technique.name, "LitAdditiveTech");
  // LitAdditiveTech's two passes are the P0 and P1 applied in the earlier tests.
  EXPECT_EQ(technique.passes, 2u);
  EXPECT_EQ(effect->TechniqueCount(), 2u);
  EXPECT_EQ(effect->GetTechniqueByIndex(1).GetDesc().name, "LitAdditiveTech");
  // Technique indices run from 0 to 1, so 2 is past TechniqueCount.
  EXPECT_FALSE(effect->GetTechniqueByIndex(2).IsValid());
}

TEST_F(EffectRecordingTest, CallLogShowsVariableWritesAndApplies) {
  GpuRef<Effect> effect = FromText(kMinimal);
  ASSERT_TRUE(effect);
  // Creation lines are cleared so that log[0] is the first variable write.
  device_->ClearLog();
  const float color[4] = {1, 0.5f, 0, 1};
  effect->GetVariableByName("gColor").AsVector().SetFloatVector(color);
  effect->GetVariableByName("gColor").SetRawValue(color, 4, 8);
  effect->GetTechniqueByName("Tech").GetPassByIndex(0).Apply();
  const std::vector<std::string>& log = device_->Log();
  ASSERT_GE(log.size(), 4u);
  // The line gives the file, the variable, [start+count] in elements, and the four floats as
  // written.
  EXPECT_EQ(log[0], "EffectSet test.fx gColor[0+1] = 1 0.5 0 1");
  // A raw write logs its byte offset and length, not the values.
  EXPECT_EQ(log[1], "EffectSetRaw test.fx gColor at=4 bytes=8");
  EXPECT_EQ(log[2], "EffectApply test.fx Tech/P0");
  // These lines come from the device calls that Apply makes after its own EffectApply line.
  EXPECT_TRUE(LogHas("SetProgram"));
  EXPECT_TRUE(LogHas("SetConstantBuffers"));
}

// Without the recorder's log, writes still land and Apply still uploads and binds; no line is made.
TEST_F(EffectRecordingTest, WithoutTheRecordersLogValuesStillLandAndApplyStillUploads) {
  GpuRef<Effect> effect = FromText(kMinimal);
  ASSERT_TRUE(effect);
  device_->ClearLog();
  // With logging off, the checks below still read values through BufferBytes and State.
  device_->SetLogging(false);
  const float color[4] = {1, 0.5f, 0, 1};
  ASSERT_TRUE(effect->GetVariableByName("gColor").AsVector().SetFloatVector(color));
  const float green = 0.75f;
  // Four bytes at offset 4 replace only gColor's second float, so 0.5 becomes 0.75.
  ASSERT_TRUE(effect->GetVariableByName("gColor").SetRawValue(&green, 4, 4));
  ASSERT_TRUE(effect->GetTechniqueByName("Tech").GetPassByIndex(0).Apply());
  EXPECT_EQ(device_->Log(), std::vector<std::string>{});
  const float expected[4] = {1, 0.75f, 0, 1};
  Buffer* constants = device_->State().constantBuffers[0].Get();
  ASSERT_NE(constants, nullptr);
  ASSERT_NE(device_->BufferBytes(constants), nullptr);
  // The uploaded buffer begins with gColor at offset 0, holding (1, 0.75, 0, 1).
  EXPECT_EQ(std::memcmp(device_->BufferBytes(constants)->data(), expected, sizeof(expected)), 0);
  EXPECT_NE(device_->State().program.Get(), nullptr);
}

TEST_F(EffectRecordingTest, EveryPassHasAProgramOfItsOwnNamedAfterFileTechniqueAndPass) {
  GpuRef<Effect> effect = Lit();
  ASSERT_TRUE(effect);
  const Program* first = effect->GetTechniqueByName("LitTech").GetPassByIndex(0).GetDesc().inputSignature;
  const Program* second = effect->GetTechniqueByName("LitAdditiveTech").GetPassByIndex(0).GetDesc().inputSignature;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each pass owns a distinct program, even when two passes come from the same file.
  EXPECT_NE(first, second);
  // The name is the path given to CreateFromFile, a space, then Technique/Pass.
  EXPECT_EQ(first->Name(), FixturePath("lit.fx") + " LitTech/P0");
}

TEST_F(EffectRecordingTest, ReloadRebuildsInPlaceAndKeepsValuesOfUnchangedVariables) {
  GpuRef<Effect> effect = FromText(kMinimal);
  ASSERT_TRUE(effect);
  const float color[4] = {0.25f, 0.5f, 0.75f, 1};
  EffectVectorVariable oldColor = effect->GetVariableByName("gColor").AsVector();
  EffectPass oldPass = effect->GetTechniqueByName("Tech").GetPassByIndex(0);
  ASSERT_TRUE(oldColor.SetFloatVector(color));
  // The program is kept so it can be compared with the one built by the reload.
  const Program* oldProgram = oldPass.GetDesc().inputSignature;

  // A broken text changes nothing; the old handles keep working.
  std::string errors;
  // 11 is the length of "variables {", so the text ends while a type is expected.
  EXPECT_FALSE(effect->ReloadFromMemory("variables {", 11, "test.fx", &errors));
  EXPECT_EQ(errors, "test.fx:1: expected a type but found the end of the file");
  EXPECT_TRUE(oldColor.IsValid());
  // A failed reload leaves the effect as it was, so the handles taken before still apply.
  EXPECT_TRUE(oldPass.Apply());

  // A new variable in front moves gColor: its value follows it, old handles go invalid.
  std::string text = kMinimal;
  // Inserted before gColor, a 64-byte mat4 takes offset 0 and pushes gColor to 64.
  text.replace(text.find("vec4 gColor;"), 0, "mat4 gFirst;\n  ");
  ASSERT_TRUE(effect->ReloadFromMemory(text.data(), text.size(), "test.fx", &errors)) << errors;
  EXPECT_FALSE(oldColor.IsValid());
  EXPECT_FALSE(oldColor.SetFloatVector(color));
  EXPECT_FALSE(oldPass.Apply());
  EXPECT_EQ(effect->VariableOffset("gColor"), 64);
  // The value set before the reload is carried by name to gColor's new offset.
  EXPECT_EQ(std::memcmp(effect->VariableBytes() + 64, color, 16), 0);
  EffectPass pass = effect->GetTechniqueByName("Tech").GetPassByIndex(0);
  ASSERT_TRUE(pass.Apply());
  // The successful reload built a new program for the pass.
  EXPECT_NE(pass.GetDesc().inputSignature, oldProgram);
  const std::vector<uint8_t>* uploaded = device_->BufferBytes(device_->State().constantBuffers[0].Get());
  ASSERT_NE(uploaded, nullptr);
  // The uploaded buffer holds the carried value at its new offset, 64.
  EXPECT_EQ(std::memcmp(uploaded->data() + 64, color, 16), 0);
}

// A fake box that repairs the file on its second showing.
struct RepairingBox {
  std::string path;
  std::string fixed;
  std::vector<std::string> shown;
  void operator()(const std::string& text) {
    shown.push_back(text);
    // On the second showing the box writes the working text over the file, so the attempt after it
    // loads.
    if (shown.size() == 2) std::ofstream(path) << fixed;
  }
};

// Each retry test runs in a fresh working folder, as the engine does.
class EffectRetryTest : public EffectRecordingTest {
 protected:
  // Clears the box this test set, so later tests run without it.
  void TearDown() override { SetEffectErrorBox(nullptr); }
  WorkingFolder folder_;
  // This relative path resolves inside the fresh working folder.
  const std::string path_ = "retry.fx";
};

TEST_F(EffectRetryTest, BrokenFileShowsTheBoxUntilItIsFixed) {
  std::string broken = kMinimal;
  broken.replace(broken.find("technique"), 9, "tecnique");
  std::ofstream(path_) << broken;
  // A shared_ptr lets the lambda stored by SetEffectErrorBox and the test see the same shown list.
  auto box = std::make_shared<RepairingBox>();
  box->path = path_;
  box->fixed = kMinimal;
  SetEffectErrorBox([box](const std::string& text) { (*box)(text); });
  GpuRef<Effect> effect = GpuRef<Effect>::Adopt(CreateEffectWithRetry(*device_, path_));
  ASSERT_TRUE(effect);
  // Two failed attempts showed the box, the second showing wrote the good text, and the third
  // attempt loaded.
  ASSERT_EQ(box->shown.size(), 2u);
  EXPECT_EQ(box->shown[0], path_ + ":12: unknown declaration 'tecnique'");
  EXPECT_TRUE(effect->GetTechniqueByName("Tech").IsValid());
}

TEST_F(EffectRetryTest, StaysBrokenForEveryAttempt) {
  std::ofstream(path_) << "variables { vec4 gColor }";
  int shown = 0;
  SetEffectErrorBox([&shown](const std::string&) { ++shown; });
  EXPECT_EQ(CreateEffectWithRetry(*device_, path_), nullptr);
  // By default the box is shown once for each of 100 failed attempts.
  EXPECT_EQ(shown, 100);
  shown = 0;
  // The third argument caps the attempts at 3.
  EXPECT_EQ(CreateEffectWithRetry(*device_, path_, 3), nullptr);
  EXPECT_EQ(shown, 3);
}

TEST_F(EffectRetryTest, WithoutABoxTheFirstFailureIsFinal) {
  std::ofstream(path_) << "variables { vec4 gColor }";
  // With no box, a single attempt is made and its report goes to stdout.
  testing::internal::CaptureStdout();
  EXPECT_EQ(CreateEffectWithRetry(*device_, path_), nullptr);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("attempt 1 of 100"), std::string::npos) << printed;
  EXPECT_NE(printed.find(path_ + ":1: expected ';' but found '}'"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("attempt 2"), std::string::npos);
}

TEST_F(EffectRetryTest, MissingFileIsReportedByName) {
  std::string errors;
  EXPECT_EQ(Effect::CreateFromFile(*device_, "absent.fx", &errors), nullptr);
  EXPECT_EQ(errors, "absent.fx: the effect file cannot be read");
}

// The engine names its files ".\\shaders\\explosion.fx"; saved files may differ in case and
// carry Windows line ends, which must not shift the reported lines.
TEST_F(EffectRetryTest, EnginePathsAndWindowsLineEnds) {
  std::string text = kMinimal;
  // Inserts '\r' before each '\n'. The '\n' then sits at at + 1, so the next search starts at at +
  // 2 to skip it.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
  // The file is saved as "Explosion.fx" with a capital E, while the effect opens it by the
  // engine's lower-case name with backslashes.
  WorkingFolder::Write("shaders/Explosion.fx", text);
  std::string errors;
  GpuRef<Effect> effect = GpuRef<Effect>::Adopt(Effect::CreateFromFile(*device_, ".\\shaders\\explosion.fx", &errors));
  ASSERT_TRUE(effect) << errors;
  // The effect keeps the path exactly as it was given.
  EXPECT_EQ(effect->Name(), ".\\shaders\\explosion.fx");
  text.replace(text.find("technique"), 9, "tecnique");
  WorkingFolder::Write("shaders/Explosion.fx", text);
  EXPECT_FALSE(effect->ReloadFromFile(".\\shaders\\explosion.fx", &errors));
  EXPECT_EQ(errors, ".\\shaders\\explosion.fx:12: unknown declaration 'tecnique'");
  // The failed reload keeps the effect built before, so Tech stays valid.
  EXPECT_TRUE(effect->GetTechniqueByName("Tech").IsValid());
}

}  // namespace
}  // namespace gpu
