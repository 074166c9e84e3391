// Buffers, views, layouts, instancing and stream output on the GL device, read back from targets.
#include <cstring>

#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

// A stream-out pass that writes every input point twice, the copy a quarter to the right and
// both one unit older.
constexpr const char* kDoublingVertex = R"(
    in vec3 POSITION;
    in float AGE;
    out vec3 vPos;
    out float vAge;
    void main() { vPos = POSITION; vAge = AGE; })";
constexpr const char* kDoublingGeometry = R"(
    layout(points) in;
    layout(points, max_vertices = 2) out;
    in vec3 vPos[];
    in float vAge[];
    out vec3 outPos;
    out float outAge;
    void main() {
      for (int i = 0; i < 2; ++i) {
        outPos = vPos[0] + vec3(0.25 * float(i), 0.0, 0.0);
        outAge = vAge[0] + 1.0;
        EmitVertex();
      }
    })";

// Each test starts with a 64 x 64 colour target bound and a triangle list set. The helpers clear
// that target, install the colour program with its layout, or bind one vertex buffer to a slot.
// program_ and layout_ hold the references so they stay alive while later draws use them.
class GlPipelineTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    // Stops when the base SetUp hit a fatal assertion, so nothing below runs against a device it
    // failed to prepare.
    if (HasFatalFailure()) return;
    target_ = MakeColorTarget(64, 64);
    BindTarget(target_);
    // This is the topology every test relies on unless it sets its own; the stream-out tests
    // switch to PointList.
    device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
  }

  void Clear(float r, float g, float b, float a) {
    const float rgba[4] = {r, g, b, a};
    // Clears target_'s own view, whatever target is bound at the moment.
    device_->ClearRenderTargetView(target_.rtv.Get(), rgba);
  }

  void UseColorProgram() {
    program_ = MakeProgram(kColorVertexShader, kColorFragmentShader);
    // The layout is built against program_, so the program must exist first.
    // InputLayoutMustFeedTheProgram shows that a layout made for another program makes the draw be
    // skipped.
    layout_ = GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(kColorLayout, 2, *program_));
    device_->SetProgram(program_.Get());
    device_->SetInputLayout(layout_.Get());
  }

  // Binds exactly one buffer at `slot`, always from byte offset 0. The call takes arrays, so the
  // addresses of the locals serve as one-element arrays.
  void BindVertices(Buffer* buffer, uint32_t stride, uint32_t slot = 0) {
    uint32_t offset = 0;
    device_->SetVertexBuffers(slot, 1, &buffer, &stride, &offset);
  }

  ColorTarget target_;
  GpuRef<Program> program_;
  GpuRef<InputLayout> layout_;
};

// The buffer is refilled twice with WriteDiscard, and the pixels must follow the newest data only.
// Pixel (3,3) sits near NDC (-0.89, 0.89), inside the left triangle. Pixel (61,10) sits near
// (0.92, 0.67); there the right triangle's slanted edge lies at x = 0.2 + (1 - 0.67) * 0.4 = 0.33,
// so that pixel is inside the right triangle.
TEST_F(GlPipelineTest, DynamicBufferMapDiscardReplacesTheVertices) {
  UseColorProgram();
  // No initial data; the buffer is sized for exactly three vertices, so each memcpy below fills
  // all of it.
  GpuRef<Buffer> buffer = MakeBuffer(nullptr, 3 * sizeof(ColorVertex), BindVertexBuffer, Usage::Dynamic);
  ASSERT_TRUE(buffer);
  BindVertices(buffer.Get(), sizeof(ColorVertex));
  const ColorVertex left[3] = {{-1, 1, 0, 1, 0, 0, 1}, {0, 1, 0, 1, 0, 0, 1}, {-1, -1, 0, 1, 0, 0, 1}};
  const ColorVertex right[3] = {{0.2f, 1, 0, 0, 1, 0, 1}, {1, 1, 0, 0, 1, 0, 1}, {1, -1, 0, 0, 1, 0, 1}};
  for (const ColorVertex* data : {left, right}) {
    void* mapped = buffer->Map(MapType::WriteDiscard);
    ASSERT_NE(mapped, nullptr);
    std::memcpy(mapped, data, sizeof(left));
    buffer->Unmap();
    Clear(0, 0, 0, 1);
    device_->Draw(3, 0);
    // Compares array addresses, since each array decays to the pointer held in `data`.
    bool leftDrawn = data == left;
    EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 3, 3), leftDrawn ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 61, 10), leftDrawn ? Rgba{0, 0, 0, 255} : Rgba{0, 255, 0, 255}));
  }
  // Only dynamic buffers map for writing; an immutable one refuses.
  GpuRef<Buffer> fixed = MakeBuffer(left, sizeof(left), BindVertexBuffer);
  EXPECT_EQ(fixed->Map(MapType::WriteDiscard), nullptr);
}

// A null view reads as transparent black through every sampler type.
TEST_F(GlPipelineTest, NullViewSamplesTransparentBlack) {
  // Each case pairs a sampler type with a lookup whose coordinate has the size that type needs.
  // For the cube, the face is chosen by the +x direction.
  const struct {
    const char* declaration;
    const char* lookup;
  } cases[] = {
      {"sampler1D tex", "texture(tex, vUv.x)"},
      {"sampler2D tex", "texture(tex, vUv)"},
      {"sampler2DArray tex", "texture(tex, vec3(vUv, 0.0))"},
      {"samplerCube tex", "texture(tex, vec3(1.0, vUv))"},
  };
  for (const auto& c : cases) {
    GpuRef<Program> program =
        MakeProgram(kFullScreenVertexShader,
                    std::string("layout(binding = 2) uniform ") + c.declaration +
                        ";\nin vec2 vUv;\nout vec4 outColor;\nvoid main() { outColor = " + c.lookup + "; }");
    device_->SetProgram(program.Get());
    ShaderResourceView* none = nullptr;
    // A null view in slot 2 stands for "nothing bound" through the device's own binding path.
    device_->SetShaderResources(2, 1, &none);
    // Cleared to white, so a pass needs the draw to actually write transparent black; skipping the
    // pixel would leave white.
    Clear(1, 1, 1, 1);
    device_->Draw(3, 0);
    EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 20, 20), {0, 0, 0, 0})) << c.declaration;
  }
}

TEST_F(GlPipelineTest, TextureBoundAsTargetNoLongerSamples) {
  ColorTarget source = MakeColorTarget(8, 8);
  const float red[4] = {1, 0, 0, 1};
  // Fills the 8 x 8 source directly through its own view while target_ stays bound.
  device_->ClearRenderTargetView(source.rtv.Get(), red);
  GpuRef<Program> program = MakeProgram(kFullScreenVertexShader, R"(
    layout(binding = 0) uniform sampler2D tex;
    in vec2 vUv;
    out vec4 outColor;
    void main() { outColor = texture(tex, vUv); })");
  device_->SetProgram(program.Get());
  ShaderResourceView* srv = source.srv.Get();
  device_->SetShaderResources(0, 1, &srv);
  // A full-screen triangle samples the red source into target_.
  device_->Draw(3, 0);
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 20, 20), {255, 0, 0, 255}));
  // Drawing into `source` unbinds it from slot 0; going back to the target, slot 0 is empty.
  BindTarget(source);
  EXPECT_EQ(device_->GetShaderResource(0), nullptr);
  BindTarget(target_);
  device_->Draw(3, 0);
  // With the slot emptied, the read gives transparent black, as a null view does in
  // NullViewSamplesTransparentBlack.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 20, 20), {0, 0, 0, 0}));
}

TEST_F(GlPipelineTest, InputLayoutMustFeedTheProgram) {
  GpuRef<Program> program = MakeProgram(kColorVertexShader, kColorFragmentShader);
  const InputElementDesc positionOnly[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, 0, InputClassification::PerVertex, 0}};
  // A layout that supplies only POSITION is refused when it is created, and null comes back.
  EXPECT_EQ(device_->CreateInputLayout(positionOnly, 1, *program), nullptr);
  const InputElementDesc integerColor[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, 0, InputClassification::PerVertex, 0},
      {"COLOR", 0, Format::R32G32B32A32_Uint, 0, 12, InputClassification::PerVertex, 0}};
  // COLOR is declared as unsigned integers at byte 12, right after the three position floats, and
  // this layout is refused as well.
  EXPECT_EQ(device_->CreateInputLayout(integerColor, 2, *program), nullptr);
  // A layout made for another program does not feed this one: the draw is skipped.
  GpuRef<Program> positionProgram = MakeProgram("in vec3 POSITION; void main() { gl_Position = vec4(POSITION, 1); }",
                                                "out vec4 c; void main() { c = vec4(1); }");
  GpuRef<InputLayout> narrow =
      GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(positionOnly, 1, *positionProgram));
  ASSERT_TRUE(narrow);
  const ColorVertex tri[3] = {{-1, 1, 0, 1, 0, 0, 1}, {1, 1, 0, 1, 0, 0, 1}, {-1, -1, 0, 1, 0, 0, 1}};
  GpuRef<Buffer> buffer = MakeBuffer(tri, sizeof(tri), BindVertexBuffer);
  BindVertices(buffer.Get(), sizeof(ColorVertex));
  device_->SetProgram(program.Get());
  device_->SetInputLayout(narrow.Get());
  Clear(0, 0, 0, 1);
  device_->Draw(3, 0);
  // The draw was skipped, so the corner keeps the black clear colour.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 3, 3), {0, 0, 0, 255}));
  // A program with an input outside the semantic table does not link.
  ProgramDesc odd;
  odd.name = "odd";
  // Only a vertex stage is given; the input name must come back in the error text.
  odd.vertexSource = "in vec3 Bogus; void main() { gl_Position = vec4(Bogus, 1); }";
  std::string errors;
  EXPECT_EQ(device_->CreateProgram(odd, &errors), nullptr);
  EXPECT_NE(errors.find("Bogus"), std::string::npos) << errors;
}

TEST_F(GlPipelineTest, CompileErrorsComeBackWithTheName) {
  ProgramDesc broken;
  broken.name = "broken.fx";
  // The missing semicolon makes the vertex stage fail to compile. The error must carry both the
  // program's name and the stage.
  broken.vertexSource = "void main() { gl_Position = vec4(1) }";
  std::string errors;
  EXPECT_EQ(device_->CreateProgram(broken, &errors), nullptr);
  EXPECT_NE(errors.find("broken.fx (vertex stage)"), std::string::npos) << errors;
}

// One small quad drawn three times, each instance moved by its WORLD row.
TEST_F(GlPipelineTest, InstancedDrawPlacesEveryInstance) {
  GpuRef<Program> program = MakeProgram(R"(
    in vec3 POSITION;
    in vec4 WORLD;
    void main() { gl_Position = vec4(POSITION + WORLD.xyz, 1.0); })",
                                        "out vec4 c; void main() { c = vec4(1, 1, 0, 1); }");
  const InputElementDesc elements[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, 0, InputClassification::PerVertex, 0},
      {"WORLD", 0, Format::R32G32B32A32_Float, 1, 0, InputClassification::PerInstance, 1}};
  GpuRef<InputLayout> layout = GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(elements, 2, *program));
  ASSERT_TRUE(layout);
  // Two unused vertices first, so the base vertex has to skip them.
  const float quad[] = {9, 9, 0, 9, 9, 0, -1, 1, 0, -0.8f, 1, 0, -1, 0.8f, 0, -0.8f, 0.8f, 0};
  const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
  // The x offsets are 0, 0.5 and 1.0. At 32 pixels per NDC unit, they move the quad by 0, 16 and
  // 32 pixels, which gives the checks at x = 2, 18 and 34.
  const float offsets[] = {0, 0, 0, 0, 0.5f, 0, 0, 0, 1.0f, 0, 0, 0};
  GpuRef<Buffer> vb = MakeBuffer(quad, sizeof(quad), BindVertexBuffer);
  GpuRef<Buffer> ib = MakeBuffer(indices, sizeof(indices), BindIndexBuffer);
  GpuRef<Buffer> instances = MakeBuffer(offsets, sizeof(offsets), BindVertexBuffer);
  device_->SetProgram(program.Get());
  device_->SetInputLayout(layout.Get());
  BindVertices(vb.Get(), 12, 0);
  BindVertices(instances.Get(), 16, 1);
  device_->SetIndexBuffer(ib.Get(), Format::R16_Uint, 0);
  Clear(0, 0, 0, 1);
  // 6 indices and 3 instances, starting at index 0, with base vertex 2 and first instance 0.
  // Nothing lands at x = 50, because a fourth offset of 1.5 is never drawn.
  device_->DrawIndexedInstanced(6, 3, 0, 2, 0);
  for (uint32_t x : {2u, 18u, 34u}) EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), x, 2), {255, 255, 0, 255})) << x;
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 50, 2), {0, 0, 0, 255}));
  // Starting at instance 2 draws only the last one.
  Clear(0, 0, 0, 1);
  // One instance from instance 2 reads the 1.0 offset, so only x = 34 is lit.
  device_->DrawIndexedInstanced(6, 1, 0, 2, 2);
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 2, 2), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 34, 2), {255, 255, 0, 255}));
}

// Every point streams out twice, so each pass doubles the count that DrawAuto draws.
TEST_F(GlPipelineTest, StreamOutFeedsDrawAuto) {
  // There is no fragment stage. outPos and outAge are captured in that order, 3 + 1 floats, which
  // is 16 bytes per point and matches the stride of 16 used below.
  GpuRef<Program> streamOut = MakeProgram(kDoublingVertex, "", kDoublingGeometry, {"outPos", "outAge"});
  ASSERT_TRUE(streamOut);
  const InputElementDesc elements[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, kAppendAlignedElement, InputClassification::PerVertex, 0},
      {"AGE", 0, Format::R32_Float, 0, kAppendAlignedElement, InputClassification::PerVertex, 0}};
  GpuRef<InputLayout> layout = GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(elements, 2, *streamOut));
  ASSERT_TRUE(layout);
  // kAppendAlignedElement puts AGE straight after POSITION's 12 bytes.
  EXPECT_EQ(layout->Elements()[1].offset, 12u);
  const float seed[4] = {-0.9f, 0.9f, 0, 0};
  GpuRef<Buffer> init = MakeBuffer(seed, sizeof(seed), BindVertexBuffer);
  // Each buffer has room for 16 streamed points of 16 bytes.
  GpuRef<Buffer> a = MakeBuffer(nullptr, 16 * 16, BindVertexBuffer | BindStreamOutput, Usage::Default);
  GpuRef<Buffer> b = MakeBuffer(nullptr, 16 * 16, BindVertexBuffer | BindStreamOutput, Usage::Default);
  device_->SetProgram(streamOut.Get());
  device_->SetInputLayout(layout.Get());
  device_->SetPrimitiveTopology(PrimitiveTopology::PointList);
  // Never written: DrawAuto has nothing to draw.
  BindVertices(b.Get(), 16);
  device_->SetStreamOutTarget(a.Get(), 0);
  device_->DrawAuto();
  BindVertices(init.Get(), 16);
  // The seed point (x -0.9, age 0) becomes -0.9 and -0.65, both with age 1.
  device_->Draw(1, 0);  // a: 2 points
  device_->SetStreamOutTarget(b.Get(), 0);
  BindVertices(a.Get(), 16);
  device_->DrawAuto();  // b: 4 points
  // Detaches b, so the read-back and the later DrawAuto read b without streaming into it.
  device_->SetStreamOutTarget(nullptr, 0);

  // b uses Default usage, so its contents are copied into a CPU-readable staging buffer before
  // mapping.
  BufferDesc stagingDesc;
  stagingDesc.byteWidth = 16 * 16;
  stagingDesc.usage = Usage::Staging;
  stagingDesc.cpuAccessFlags = CpuAccessRead;
  GpuRef<Buffer> staging = GpuRef<Buffer>::Adopt(device_->CreateBuffer(stagingDesc, nullptr));
  device_->CopyResource(staging.Get(), b.Get());
  const auto* out = static_cast<const float*>(staging->Map(MapType::Read));
  ASSERT_NE(out, nullptr);
  // Each point of a doubles again: -0.9 gives -0.9 and -0.65, and -0.65 gives -0.65 and -0.4.
  // Every age goes from 1 to 2.
  const float expectedX[4] = {-0.9f, -0.65f, -0.65f, -0.4f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out[4 * i], expectedX[i], 1e-5) << i;
    EXPECT_FLOAT_EQ(out[4 * i + 3], 2.0f) << i;
  }
  EXPECT_FLOAT_EQ(out[4 * 4 + 3], 0.0f);  // nothing past the fourth point
  staging->Unmap();

  // Drawing b with DrawAuto lights exactly the four points.
  GpuRef<Program> points = MakeProgram(R"(
    in vec3 POSITION;
    void main() { gl_Position = vec4(POSITION, 1.0); gl_PointSize = 1.0; })",
                                       "out vec4 c; void main() { c = vec4(0, 1, 1, 1); }");
  device_->SetProgram(points.Get());
  BindVertices(b.Get(), 16);
  Clear(0, 0, 0, 1);
  device_->DrawAuto();
  int lit = 0;
  // The point colour (0, 1, 1, 1) gives green 255, and only lit pixels have it.
  for (const Rgba& pixel : ReadPixels(target_.texture.Get())) lit += pixel[1] == 255;
  // The x values -0.9, -0.65 and -0.4 map to pixel columns 3, 11 and 19 of the 64, all on one row.
  EXPECT_EQ(lit, 3);  // the two middle points land on the same pixel
}

// The statistics query counts what each stream-out pass wrote, stops at a full buffer (and
// DrawAuto then draws only what fitted), and counts nothing for a pass that streams nothing.
TEST_F(GlPipelineTest, StreamOutQueryCountsWrittenPrimitives) {
  GpuRef<Program> streamOut = MakeProgram(kDoublingVertex, "", kDoublingGeometry, {"outPos", "outAge"});
  ASSERT_TRUE(streamOut);
  const InputElementDesc elements[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, kAppendAlignedElement, InputClassification::PerVertex, 0},
      {"AGE", 0, Format::R32_Float, 0, kAppendAlignedElement, InputClassification::PerVertex, 0}};
  GpuRef<InputLayout> layout = GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(elements, 2, *streamOut));
  ASSERT_TRUE(layout);
  const float seed[4] = {-0.9f, 0.9f, 0, 0};
  GpuRef<Buffer> init = MakeBuffer(seed, sizeof(seed), BindVertexBuffer);
  GpuRef<Buffer> a = MakeBuffer(nullptr, 16 * 16, BindVertexBuffer | BindStreamOutput, Usage::Default);
  // Three points of 16 bytes fit here.
  GpuRef<Buffer> small = MakeBuffer(nullptr, 16 * 3, BindVertexBuffer | BindStreamOutput, Usage::Default);
  GpuRef<Query> query = GpuRef<Query>::Adopt(device_->CreateQuery(QueryKind::StreamOutStatistics));
  ASSERT_TRUE(query);
  StreamOutStatistics stats;
  stats.primitivesWritten = 99;
  // Before any Begin and End, GetData reports false and leaves the struct untouched.
  EXPECT_FALSE(query->GetData(&stats));  // nothing measured yet
  EXPECT_EQ(stats.primitivesWritten, 99u);

  device_->SetProgram(streamOut.Get());
  device_->SetInputLayout(layout.Get());
  device_->SetPrimitiveTopology(PrimitiveTopology::PointList);
  // Brackets one stream-out draw with the query and detaches the target afterwards. The first pass
  // uses Draw(1) because init was never stream-written; later passes use DrawAuto to read the
  // count the source holds.
  auto streamed = [&](Buffer* source, Buffer* target, bool first) {
    BindVertices(source, 16);
    device_->SetStreamOutTarget(target, 0);
    query->Begin();
    if (first)
      device_->Draw(1, 0);
    else
      device_->DrawAuto();
    query->End();
    device_->SetStreamOutTarget(nullptr, 0);
    StreamOutStatistics result;
    EXPECT_TRUE(query->GetData(&result));
    return result.primitivesWritten;
  };
  EXPECT_EQ(streamed(init.Get(), a.Get(), true), 2u);
  // a holds 2 points, each doubled to 4, but small stops after 3.
  EXPECT_EQ(streamed(a.Get(), small.Get(), false), 3u);  // four wanted, room for three

  GpuRef<Program> points = MakeProgram(R"(
    in vec3 POSITION;
    void main() { gl_Position = vec4(POSITION, 1.0); gl_PointSize = 1.0; })",
                                       "out vec4 c; void main() { c = vec4(0, 1, 1, 1); }");
  device_->SetProgram(points.Get());
  BindVertices(small.Get(), 16);
  Clear(0, 0, 0, 1);
  query->Begin();
  // Draws the three points that fitted, at x = -0.9, -0.65 and -0.65.
  device_->DrawAuto();
  query->End();
  ASSERT_TRUE(query->GetData(&stats));
  EXPECT_EQ(stats.primitivesWritten, 0u);  // drawn, not streamed
  int lit = 0;
  for (const Rgba& pixel : ReadPixels(target_.texture.Get())) lit += pixel[1] == 255;
  EXPECT_EQ(lit, 2);  // -0.9, -0.65 and -0.65 again: the third point shares a pixel
}

// The shadow-map arrangement: 24-bit depth written by a depth-only pass, then sampled.
TEST_F(GlPipelineTest, DepthTextureIsWrittenThenSampled) {
  Texture2DDesc desc;
  desc.width = desc.height = 64;
  // Typeless storage lets one texture be viewed as D24S8 depth for writing and as R24 unorm for
  // sampling.
  desc.format = Format::R24G8_Typeless;
  desc.bindFlags = BindDepthStencil | BindShaderResource;
  GpuRef<Texture2D> depth = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
  DepthStencilViewDesc dsvDesc;
  dsvDesc.format = Format::D24_Unorm_S8_Uint;
  ShaderResourceViewDesc srvDesc;
  srvDesc.format = Format::R24_Unorm_X8_Typeless;
  srvDesc.mipLevels = 1;
  GpuRef<DepthStencilView> dsv =
      GpuRef<DepthStencilView>::Adopt(device_->CreateDepthStencilView(depth.Get(), &dsvDesc));
  GpuRef<ShaderResourceView> srv =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(depth.Get(), &srvDesc));
  ASSERT_TRUE(dsv && srv);
  depth.Reset();  // the views hold the texture now

  // Cleared to 1.0, so every pixel the triangle misses reads as depth 1.0.
  device_->ClearDepthStencilView(dsv.Get(), ClearDepth, 1.0f, 0);
  RenderTargetView* noColor = nullptr;
  // Only the depth view is bound and the fragment stage is empty, so the pass writes depth alone.
  device_->SetRenderTargets(1, &noColor, dsv.Get());
  GpuRef<Program> depthOnly = MakeProgram("in vec3 POSITION; void main() { gl_Position = vec4(POSITION, 1); }", "");
  const InputElementDesc position[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, 0, InputClassification::PerVertex, 0}};
  GpuRef<InputLayout> layout = GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(position, 1, *depthOnly));
  // A constant z of 0.25 is stored as depth 0.25, which reads back as 0.25 * 255 ≈ 64 in red.
  const float tri[] = {-1, 1, 0.25f, 0, 1, 0.25f, -1, 0, 0.25f};  // upper-left quarter
  GpuRef<Buffer> vb = MakeBuffer(tri, sizeof(tri), BindVertexBuffer);
  device_->SetProgram(depthOnly.Get());
  device_->SetInputLayout(layout.Get());
  BindVertices(vb.Get(), 12);
  device_->Draw(3, 0);

  // Output returns to target_ before the depth texture is read.
  BindTarget(target_);
  SamplerDesc compareDesc;
  compareDesc.filter = Filter::ComparisonMinMagMipPoint;
  // The reference is 0.5. A lookup returns 1 when 0.5 <= stored: 0.25 gives 0 (shadow) and 1.0
  // gives 1 (lit).
  compareDesc.comparisonFunc = ComparisonFunc::LessEqual;
  GpuRef<SamplerState> compare = GpuRef<SamplerState>::Adopt(device_->CreateSamplerState(compareDesc));
  GpuRef<Program> reader = MakeProgram(kFullScreenVertexShader, R"(
    layout(binding = 0) uniform sampler2D depthMap;
    layout(binding = 1) uniform sampler2DShadow shadowMap;
    in vec2 vUv;
    out vec4 outColor;
    void main() {
      outColor = vec4(texture(depthMap, vUv).r, texture(shadowMap, vec3(vUv, 0.5)), 0.0, 1.0);
    })");
  device_->SetProgram(reader.Get());
  // The same view goes on both units. Unit 0 has no sampler, so it reads depth plainly; unit 1
  // gets the comparison sampler.
  ShaderResourceView* views[2] = {srv.Get(), srv.Get()};
  SamplerState* samplers[2] = {nullptr, compare.Get()};
  device_->SetShaderResources(0, 2, views);
  device_->SetSamplers(0, 2, samplers);
  device_->Draw(3, 0);
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 3, 3), {64, 0, 0, 255}));       // depth 0.25: in shadow
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 60, 60), {255, 255, 0, 255}));  // cleared 1.0: lit
}

}  // namespace
}  // namespace gpu::test
