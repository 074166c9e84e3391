// Effects on the GL device: drawing through passes, read back from targets; states, stream-out, compile errors.
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "Platform/Gpu/Effect.h"
#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

// Reads the fixture root from HP_FIXTURES and falls back to the relative "Tests/Fixtures", so with
// the variable unset "draw.fx" becomes "Tests/Fixtures/Gpu/draw.fx", a path that depends on the
// working folder.
std::string FixturePath(const char* name) {
  const char* root = std::getenv("HP_FIXTURES");
  return std::string(root ? root : "Tests/Fixtures") + "/Gpu/" + name;
}

// Five tightly packed floats make 20 bytes: position at byte 0 and texture coordinate at byte 12,
// the offsets kPosTex declares. DrawQuad passes sizeof(QuadVertex) as the stride.
struct QuadVertex {
  float x, y, z, u, v;
};

// clang-format off
// The left half of the target as two triangles, texture corners on its corners.
const QuadVertex kLeftHalf[6] = {{-1, 1, 0.5f, 0, 0}, {0, 1, 0.5f, 1, 0},  {-1, -1, 0.5f, 0, 1},
                                 {-1, -1, 0.5f, 0, 1}, {0, 1, 0.5f, 1, 0}, {0, -1, 0.5f, 1, 1}};
// clang-format on

// clang-format off
const InputElementDesc kPosTex[] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, InputClassification::PerVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float, 0, 12, InputClassification::PerVertex, 0}};
// clang-format on

class EffectGlTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    // A fatal failure in the base set-up leaves no usable device, so nothing below may run.
    if (HasFatalFailure()) return;
    std::string errors;
    effect_ = GpuRef<Effect>::Adopt(Effect::CreateFromFile(*device_, FixturePath("draw.fx"), &errors));
    ASSERT_TRUE(effect_) << errors;
    target_ = MakeColorTarget(64, 64);
    BindTarget(target_);
    // The layout is checked against pass 0 of DrawImageTech only, yet DrawQuad reuses it for every
    // technique. Each technique drawn through DrawQuad therefore has to take POSITION and TEXCOORD
    // as this pass does.
    EffectPassDesc pass = effect_->GetTechniqueByName("DrawImageTech").GetPassByIndex(0).GetDesc();
    ASSERT_NE(pass.inputSignature, nullptr);
    // 2 is the element count of kPosTex.
    layout_ = GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(kPosTex, 2, *pass.inputSignature));
    ASSERT_TRUE(layout_);
    quad_ = MakeBuffer(kLeftHalf, sizeof(kLeftHalf), BindVertexBuffer);
  }

  // Clears only the colour target; a bound depth buffer keeps its contents.
  void Clear(float r, float g, float b, float a) {
    const float rgba[4] = {r, g, b, a};
    device_->ClearRenderTargetView(target_.rtv.Get(), rgba);
  }

  // Draws the quad with pass 0 of `technique`.
  void DrawQuad(const char* technique) {
    // Apply comes first because it binds the pass's program and states, and the layout, buffer and
    // topology set after it then feed that program. An ASSERT here only leaves this helper, so the
    // calling test goes on to its checks.
    ASSERT_TRUE(effect_->GetTechniqueByName(technique).GetPassByIndex(0).Apply());
    device_->SetInputLayout(layout_.Get());
    Buffer* buffer = quad_.Get();
    uint32_t stride = sizeof(QuadVertex), offset = 0;
    device_->SetVertexBuffers(0, 1, &buffer, &stride, &offset);
    device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
    // Six vertices from vertex 0 draw the two triangles of kLeftHalf.
    device_->Draw(6, 0);
  }

  // A 2 x 2 texture: red, green / blue, white.
  GpuRef<ShaderResourceView> MakeCheckerView() {
    // Four bytes per texel, in row order: row 0 is red then green, row 1 is blue then white.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Texture2DDesc desc;
    desc.width = desc.height = 2;
    desc.format = Format::R8G8B8A8_Unorm;
    desc.usage = Usage::Immutable;
    desc.bindFlags = BindShaderResource;
    // A row pitch of 8 is two texels of four bytes each.
    SubresourceData data{texels, 8, 0};
    // The texture is held in checker_ so it lives as long as the fixture, while the returned view
    // only refers to it. A second call replaces the stored texture.
    checker_ = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, &data));
    return GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(checker_.Get(), nullptr));
  }

  GpuRef<Effect> effect_;
  ColorTarget target_;
  GpuRef<InputLayout> layout_;
  GpuRef<Buffer> quad_;
  GpuRef<Texture2D> checker_;
};

TEST_F(EffectGlTest, TexturedQuadThroughAPassLandsWhereTheMatrixPutsIt) {
  GpuRef<ShaderResourceView> view = MakeCheckerView();
  ASSERT_TRUE(effect_->GetVariableByName("gTexture").AsShaderResource().SetResource(view.Get()));
  Clear(0, 0, 0, 1);
  DrawQuad("DrawImageTech");  // the default matrix is the identity
  // The quad covers columns 0 to 31 and all 64 rows, so each texel spans 16 columns by 32 rows.
  // That puts (8, 8) in red, (24, 8) in green, (8, 56) in blue and (24, 56) in white, while column
  // 40 lies outside the quad and keeps the clear colour.
  Texture2D* out = target_.texture.Get();
  EXPECT_TRUE(Near(PixelAt(out, 8, 8), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(out, 24, 8), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(out, 8, 56), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(out, 24, 56), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(out, 40, 8), {0, 0, 0, 255}));

  // Row-vector convention: the translation sits in the last row and moves the quad right.
  const float moveRight[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
  // The tint multiplies the sampled colour channel by channel. Red becomes 0, green becomes 255 ×
  // 0.5 = 127.5 (expected as 128), and blue stays 255.
  const float halfGreen[4] = {0, 0.5f, 1, 1};
  // The 1 in the last row adds one NDC unit to x, which is half of the 2-unit width, or 32 pixels.
  // The quad then covers columns 32 to 63, and column 8 turns black.
  ASSERT_TRUE(effect_->GetVariableByName("gWorldViewProj").AsMatrix().SetMatrix(moveRight));
  ASSERT_TRUE(effect_->GetVariableByName("gTint").AsVector().SetFloatVector(halfGreen));
  Clear(0, 0, 0, 1);
  DrawQuad("DrawImageTech");
  EXPECT_TRUE(Near(PixelAt(out, 8, 8), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(out, 40, 8), {0, 0, 0, 255}));     // red x (0, 0.5, 1)
  EXPECT_TRUE(Near(PixelAt(out, 56, 8), {0, 128, 0, 255}));   // green
  EXPECT_TRUE(Near(PixelAt(out, 40, 56), {0, 0, 255, 255}));  // blue
}

TEST_F(EffectGlTest, RawRecordsAndFloatArraysReadBackAsGlLaysThemOut) {
  // Two spot records of 112 bytes: the second's inner and outer angles at 92 and 96.
  float spots[2 * 28] = {};
  // 56 floats make two records of 28 floats (112 bytes). Float 28 + 23 is byte 112 + 92 and float
  // 28 + 24 is byte 112 + 96, the second record's angles.
  spots[28 + 23] = 0.25f;
  spots[28 + 24] = 0.5f;
  ASSERT_TRUE(effect_->GetVariableByName("gSpotLights").SetRawValue(spots, 0, sizeof(spots)));
  const float weights[3] = {0.1f, 0.2f, 0.75f};
  ASSERT_TRUE(effect_->GetVariableByName("gWeights").AsScalar().SetFloatArray(weights, 0, 3));
  float material[16] = {};
  material[11] = 1.0f;  // Specular.w
  // Sixteen floats fill the whole 64-byte material, and float 11 sits at byte 44.
  ASSERT_TRUE(effect_->GetVariableByName("gMaterial").SetRawValue(material, 0, sizeof(material)));
  Clear(0, 0, 0, 0);
  DrawQuad("RecordTech");
  // The expected channels 64, 128 and 191 are 0.25, 0.5 and 0.75 of 255, the values written above.
  // Pixel (16, 32) lies inside the left-half quad.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 16, 32), {64, 128, 191, 255}));
}

TEST_F(EffectGlTest, ValuesSetOnceServeEveryTechniqueAndFrame) {
  GpuRef<ShaderResourceView> view = MakeCheckerView();
  effect_->GetVariableByName("gTexture").AsShaderResource().SetResource(view.Get());
  const float tint[4] = {0.5f, 0.5f, 0.5f, 1};
  effect_->GetVariableByName("gTint").AsVector().SetFloatVector(tint);
  // The values are set once before the loop, and frame 1 switches to AddTech. Because the target
  // is cleared to black first, adding gives the same 0.5 × 255 = 128 red as drawing plainly.
  for (int frame = 0; frame < 2; ++frame) {
    Clear(0, 0, 0, 1);
    DrawQuad(frame == 0 ? "DrawImageTech" : "AddTech");
    EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 8, 8), {128, 0, 0, 255})) << frame;
  }
}

TEST_F(EffectGlTest, StatesFromTheFileAreApplied) {
  GpuRef<ShaderResourceView> view = MakeCheckerView();
  effect_->GetVariableByName("gTexture").AsShaderResource().SetResource(view.Get());
  const float tint[4] = {0.5f, 0.5f, 0.5f, 1};
  effect_->GetVariableByName("gTint").AsVector().SetFloatVector(tint);
  Clear(0.25f, 0.25f, 0.25f, 1);
  DrawQuad("AddTech");  // one plus one: the clear colour shows through
  // The clear of 0.25 is 64 per channel. Adding the tinted red gives 0.25 + 0.5 = 0.75 of 255,
  // which is 191, in red, and leaves 64 in green and blue.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 8, 8), {191, 64, 64, 255}));
  Clear(0.25f, 0.25f, 0.25f, 1);
  // DrawImageTech sets no blend state, so the additive one stays bound; binding the
  // defaults first gives the plain result.
  device_->SetBlendState(nullptr, nullptr, 0xFFFFFFFFu);
  DrawQuad("DrawImageTech");
  // With blending back to the defaults, the quad replaces the grey clear instead of adding to it,
  // giving 128 red.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 8, 8), {128, 0, 0, 255}));

  // The depth test is off in "Flat": a nearer depth already in the buffer does not hide the quad.
  Texture2DDesc depthDesc;
  // The depth buffer has the same 64 × 64 size as the colour target it is bound with.
  depthDesc.width = depthDesc.height = 64;
  depthDesc.format = Format::R32_Typeless;
  depthDesc.bindFlags = BindDepthStencil;
  GpuRef<Texture2D> depth = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(depthDesc, nullptr));
  GpuRef<DepthStencilView> dsv = GpuRef<DepthStencilView>::Adopt(device_->CreateDepthStencilView(depth.Get(), nullptr));
  BindTarget(target_, dsv.Get());
  // Depth 0 lies in front of the quad's z of 0.5.
  device_->ClearDepthStencilView(dsv.Get(), ClearDepth, 0.0f, 0);
  Clear(0, 0, 0, 1);
  DrawQuad("DrawImageTech");
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 8, 8), {128, 0, 0, 255}));
  // DrawTech names no state block: the device's default depth test (less) stays bound
  // and hides the quad behind depth 0, not behind depth 1.
  device_->SetDepthStencilState(nullptr, 0);
  Clear(0, 0, 0, 1);
  DrawQuad("DrawTech");
  // Under the default less test, 0.5 < 0 fails, so every fragment is discarded and the black clear
  // stays.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 8, 8), {0, 0, 0, 255}));
  // The colour target is not cleared again. Once depth is 1, 0.5 < 1 passes and the quad covers
  // the black, and the 128 grey matches the 0.5 tint still set from above.
  device_->ClearDepthStencilView(dsv.Get(), ClearDepth, 1.0f, 0);
  DrawQuad("DrawTech");
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 8, 8), {128, 128, 128, 255}));
}

TEST_F(EffectGlTest, StreamOutPassFeedsDrawAuto) {
  EffectPass streamOut = effect_->GetTechniqueByName("StreamOutTech").GetPassByIndex(0);
  ASSERT_TRUE(streamOut.IsValid());
  // Each record is POSITION (12 bytes) followed by AGE (4 bytes), packed back to back into 16
  // bytes, the stride used below.
  const InputElementDesc elements[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, kAppendAlignedElement, InputClassification::PerVertex, 0},
      {"AGE", 0, Format::R32_Float, 0, kAppendAlignedElement, InputClassification::PerVertex, 0}};
  GpuRef<InputLayout> layout =
      GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(elements, 2, *streamOut.GetDesc().inputSignature));
  ASSERT_TRUE(layout);
  // The seed is a single point at (-0.9, 0.9, 0) with age 0.
  const float seed[4] = {-0.9f, 0.9f, 0, 0};
  GpuRef<Buffer> init = MakeBuffer(seed, sizeof(seed), BindVertexBuffer);
  // 256 bytes hold 16 records of 16 bytes, enough room for the four points the second pass
  // produces.
  GpuRef<Buffer> a = MakeBuffer(nullptr, 16 * 16, BindVertexBuffer | BindStreamOutput, Usage::Default);
  GpuRef<Buffer> b = MakeBuffer(nullptr, 16 * 16, BindVertexBuffer | BindStreamOutput, Usage::Default);
  // The 0.5 step matches the spacing of the x values noted at the second pass: -0.9 + 0.5 = -0.4
  // and -0.4 + 0.5 = 0.1.
  ASSERT_TRUE(effect_->GetVariableByName("gStep").AsScalar().SetFloat(0.5f));
  ASSERT_TRUE(streamOut.Apply());
  device_->SetInputLayout(layout.Get());
  device_->SetPrimitiveTopology(PrimitiveTopology::PointList);
  uint32_t stride = 16, offset = 0;
  Buffer* source = init.Get();
  device_->SetVertexBuffers(0, 1, &source, &stride, &offset);
  device_->SetStreamOutTarget(a.Get(), 0);
  device_->Draw(1, 0);  // a: 2 points
  // Buffer a, just written, becomes the input. DrawAuto takes its vertex count from what the pass
  // wrote into a, so no count is passed.
  source = a.Get();
  device_->SetVertexBuffers(0, 1, &source, &stride, &offset);
  device_->SetStreamOutTarget(b.Get(), 0);
  device_->DrawAuto();  // b: 4 points at x -0.9, -0.4, -0.4, 0.1
  // Capture ends here, before b is drawn as input.
  device_->SetStreamOutTarget(nullptr, 0);

  const float cyan[4] = {0, 1, 1, 1};
  effect_->GetVariableByName("gTint").AsVector().SetFloatVector(cyan);
  // The stream-out input layout, the PointList topology and the 16-byte stride stay bound and are
  // reused for DrawTech.
  ASSERT_TRUE(effect_->GetTechniqueByName("DrawTech").GetPassByIndex(0).Apply());
  source = b.Get();
  device_->SetVertexBuffers(0, 1, &source, &stride, &offset);
  Clear(0, 0, 0, 1);
  // This DrawAuto draws b's four points with the cyan tint, again taking the count from the
  // stream-out write.
  device_->DrawAuto();
  int lit = 0;
  for (const Rgba& pixel : ReadPixels(target_.texture.Get())) lit += pixel[1] == 255 && pixel[2] == 255;
  EXPECT_EQ(lit, 3);  // the two middle points share a pixel
}

// The loader's offsets are the ones the GL compiler gives the same block, and every
// variable kind of the lit fixture (structs, arrays, mat3, bool, shadow sampler arrays) compiles.
TEST_F(EffectGlTest, LoaderOffsetsAgreeWithTheCompiler) {
  std::string errors;
  GpuRef<Effect> lit = GpuRef<Effect>::Adopt(Effect::CreateFromFile(*device_, FixturePath("lit.fx"), &errors));
  ASSERT_TRUE(lit) << errors;
  // Apply binds the pass's program, so GL_CURRENT_PROGRAM names it.
  ASSERT_TRUE(lit->GetTechniqueByName("LitTech").GetPassByIndex(0).Apply());
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  ASSERT_NE(program, 0);
  // Each row pairs a name as GL reports it with the loader's variable and a byte offset inside
  // that variable. For example, gDirLights[2].Direction is 2 × 64 + 48 = 176 bytes in, and
  // gSpotLights[8].OuterAngle is 8 × 112 + 96 = 992 bytes in.
  const struct {
    const char* glName;
    const char* variable;
    int32_t within;  // bytes from the variable's start
  } members[] = {
      {"gWorldViewProj", "gWorldViewProj", 0},
      {"gWorld", "gWorld", 0},
      {"gEyePosW", "gEyePosW", 0},
      {"gFogStart", "gFogStart", 0},
      {"gFogColor", "gFogColor", 0},
      {"gDirFloateans[0]", "gDirFloateans", 0},
      {"gDirLights[0].Ambient", "gDirLights", 0},
      {"gDirLights[2].Direction", "gDirLights", 2 * 64 + 48},
      {"gSpotLights[0].Range", "gSpotLights", 60},
      {"gSpotLights[8].OuterAngle", "gSpotLights", 8 * 112 + 96},
      {"gMaterial.Reflect", "gMaterial", 48},
      {"gDirShadowTransforms[0]", "gDirShadowTransforms", 0},
      {"gScale", "gScale", 0},
      {"gHasShadow", "gHasShadow", 0},
      {"gRotation", "gRotation", 0},
      {"gUseFog", "gUseFog", 0},
  };
  for (const auto& m : members) {
    GLuint index = GL_INVALID_INDEX;
    const GLchar* name = m.glName;
    // The index stays GL_INVALID_INDEX when the name is not an active uniform of the program.
    glGetUniformIndices(static_cast<GLuint>(program), 1, &name, &index);
    ASSERT_NE(index, GL_INVALID_INDEX) << m.glName;
    GLint offset = -1;
    // GL_UNIFORM_OFFSET is the byte offset inside the uniform block. Starting at -1 keeps a query
    // that writes nothing from matching a real offset.
    glGetActiveUniformsiv(static_cast<GLuint>(program), 1, &index, GL_UNIFORM_OFFSET, &offset);
    EXPECT_EQ(offset, lit->VariableOffset(m.variable) + m.within) << m.glName;
  }
  // The whole block's data size must equal the loader's block size, so the padding at the end
  // agrees too.
  GLuint block = glGetUniformBlockIndex(static_cast<GLuint>(program), "hp_EffectVariables");
  ASSERT_NE(block, GL_INVALID_INDEX);
  GLint size = 0;
  glGetActiveUniformBlockiv(static_cast<GLuint>(program), block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
  EXPECT_EQ(static_cast<uint32_t>(size), lit->VariableBlockSize());
}

TEST_F(EffectGlTest, CompileErrorsCarryTheFileLine) {
  const char* text = R"(variables { vec4 gColor; }
glsl vertex VS {
  in vec3 POSITION;
  void main() { gl_Position = vec4(POSITION, 1.0); }
}
glsl fragment PS {
  out vec4 c;
  void main() {
    c = gColour;
  }
}
technique Tech { pass P0 { vertex = VS; fragment = PS; } }
)";
  std::string errors;
  EXPECT_EQ(Effect::CreateFromMemory(*device_, text, std::strlen(text), "broken.fx", &errors), nullptr);
  EXPECT_NE(errors.find("broken.fx:9:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("gColour"), std::string::npos) << errors;
  // An error in a common block points into that block too.
  std::string common = std::string(text).replace(std::strlen("variables { vec4 gColor; }\n"), 0,
                                                 "glsl common Helpers {\n  float Half() { return 0.5 }\n}\n");
  // With gColour spelt as the declared gColor, the common block holds the only error.
  common.replace(common.find("gColour"), 7, "gColor");
  EXPECT_EQ(Effect::CreateFromMemory(*device_, common.data(), common.size(), "common.fx", &errors), nullptr);
  EXPECT_NE(errors.find("common.fx:3:"), std::string::npos) << errors;
}

TEST_F(EffectGlTest, CreatedFromMemoryLikeFromAFile) {
  const char* text = R"(
variables { vec4 gColor = { 0, 0, 1, 1 }; }
glsl vertex VS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  void main() { gl_Position = vec4(POSITION, 1.0); }
}
glsl fragment PS {
  out vec4 c;
  void main() {
#ifdef RED
    c = vec4(1, 0, 0, 1);
#else
    c = gColor;
#endif
  }
}
technique Plain { pass P0 { vertex = VS; fragment = PS; } }
technique Red { pass P0 { vertex = VS; fragment = PS; defines = RED = 1; } }
)";
  std::string errors;
  GpuRef<Effect> memory =
      GpuRef<Effect>::Adopt(Effect::CreateFromMemory(*device_, text, std::strlen(text), "memory.fx", &errors));
  ASSERT_TRUE(memory) << errors;
  // Replacing effect_ lets DrawQuad draw this effect. Its VS declares the same POSITION and
  // TEXCOORD inputs that layout_ feeds.
  effect_ = memory;
  Clear(0, 0, 0, 1);
  // Plain has no RED define, so the fragment writes gColor's declared default (0, 0, 1, 1), which
  // is blue.
  DrawQuad("Plain");
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 8, 8), {0, 0, 255, 255}));
  // Red compiles the same PS with RED defined. Drawn without a clear, it overwrites the same
  // pixels in red.
  DrawQuad("Red");
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 8, 8), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace gpu::test
