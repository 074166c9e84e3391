// Clears, the upper-left convention, default and explicit states, read back from targets.
#include <cstring>

#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

// Every test draws into a 64×64 colour target with a position-and-colour program and triangle
// lists; the state set in SetUp stays bound until a test changes it.
class GlDrawTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    // If the base set-up failed fatally, device_ cannot be relied on, so nothing more is created.
    if (HasFatalFailure()) return;
    target_ = MakeColorTarget(64, 64);
    program_ = MakeProgram(kColorVertexShader, kColorFragmentShader);
    // The layout is built against program_, so its two entries from kColorLayout are matched to
    // that program's inputs.
    layout_ = GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(kColorLayout, 2, *program_));
    ASSERT_TRUE(layout_);
    BindTarget(target_);
    device_->SetProgram(program_.Get());
    device_->SetInputLayout(layout_.Get());
    device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
  }

  void Clear(float r, float g, float b, float a) {
    const float rgba[4] = {r, g, b, a};
    device_->ClearRenderTargetView(target_.rtv.Get(), rgba);
  }

  // Draws a triangle list from `vertices` (a temporary immutable buffer).
  void DrawTriangles(const std::vector<ColorVertex>& vertices) {
    // The buffer reference is released when the function returns, after the draw has been issued.
    GpuRef<Buffer> buffer =
        MakeBuffer(vertices.data(), static_cast<uint32_t>(vertices.size() * sizeof(ColorVertex)), BindVertexBuffer);
    Buffer* vb = buffer.Get();
    uint32_t stride = sizeof(ColorVertex), offset = 0;
    // Slot 0, one buffer, one ColorVertex per vertex, starting at byte 0.
    device_->SetVertexBuffers(0, 1, &vb, &stride, &offset);
    device_->Draw(static_cast<uint32_t>(vertices.size()), 0);
  }

  // A screen-filling pair of triangles at depth z, wound clockwise on screen.
  static std::vector<ColorVertex> Quad(float z, float r, float g, float b, float a) {
    // ColorVertex fields are x, y, z, then r, g, b, a; clip-space y = 1 is the top edge, so tl,
    // tr, bl runs right and then down-left, which is clockwise with y pointing down.
    ColorVertex tl{-1, 1, z, r, g, b, a}, tr{1, 1, z, r, g, b, a}, bl{-1, -1, z, r, g, b, a}, br{1, -1, z, r, g, b, a};
    return {tl, tr, bl, bl, tr, br};
  }

  ColorTarget target_;
  GpuRef<Program> program_;
  GpuRef<InputLayout> layout_;
};

TEST_F(GlDrawTest, ClearColourReadsBackExactly) {
  Clear(0.25f, 0.5f, 0.75f, 1.0f);
  // 0.25, 0.5 and 0.75 times 255 give 63.75, 127.5 and 191.25, so a tolerance of 1 absorbs
  // rounding in either direction.
  for (const Rgba& pixel : ReadPixels(target_.texture.Get())) ASSERT_TRUE(Near(pixel, {64, 128, 191, 255}, 1));
}

TEST_F(GlDrawTest, ClearsIgnoreWriteMasksAndScissor) {
  BlendDesc noColor;
  noColor.renderTargetWriteMask[0] = 0;
  GpuRef<BlendState> blend = GpuRef<BlendState>::Adopt(device_->CreateBlendState(noColor));
  RasterizerDesc scissored;
  scissored.scissorEnable = true;
  GpuRef<RasterizerState> raster = GpuRef<RasterizerState>::Adopt(device_->CreateRasterizerState(scissored));
  // No blend factor and all samples enabled; only the zero write mask matters here.
  device_->SetBlendState(blend.Get(), nullptr, 0xFFFFFFFF);
  device_->SetRasterizerState(raster.Get());
  Clear(1, 0, 0, 1);
  // The clear reaches the pixel despite both the zero write mask and the enabled scissor.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 40, 40), {255, 0, 0, 255}));
  // The masks still hold for drawing after the clear.
  DrawTriangles(Quad(0.5f, 0, 1, 0, 1));
  // The green quad leaves the red unchanged, so drawing still obeys the masks.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 40, 40), {255, 0, 0, 255}));
}

TEST_F(GlDrawTest, DepthClearsReadBackInBothDepthFormats) {
  struct Case {
    Format storage;
    uint32_t expected;  // the first 32-bit word of the read-back
  };
  const float half = 0.5f;
  uint32_t halfBits;
  // memcpy yields the float's bit pattern without breaking aliasing rules; 0.5f is 0x3F000000.
  std::memcpy(&halfBits, &half, 4);
  // 24-bit depth sits in the low bits, the stencil byte above it.
  const Case cases[] = {{Format::R32_Typeless, halfBits}, {Format::R24G8_Typeless, (7u << 24) | 0x7FFFFFu}};
  for (const Case& c : cases) {
    Texture2DDesc desc;
    desc.width = desc.height = 8;
    desc.format = c.storage;
    desc.bindFlags = BindDepthStencil | BindShaderResource;
    GpuRef<Texture2D> depth = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
    GpuRef<DepthStencilView> dsv =
        GpuRef<DepthStencilView>::Adopt(device_->CreateDepthStencilView(depth.Get(), nullptr));
    ASSERT_TRUE(dsv);
    // Depth writes off must not stop the clear.
    DepthStencilDesc noWrite;
    noWrite.depthWriteMask = DepthWriteMask::Zero;
    GpuRef<DepthStencilState> state = GpuRef<DepthStencilState>::Adopt(device_->CreateDepthStencilState(noWrite));
    device_->SetDepthStencilState(state.Get(), 0);
    device_->ClearDepthStencilView(dsv.Get(), ClearDepth | ClearStencil, 0.5f, 7);
    // The same description is reused as a CPU-readable staging copy; staging textures take no bind
    // flags.
    desc.usage = Usage::Staging;
    desc.bindFlags = 0;
    GpuRef<Texture2D> staging = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
    device_->CopyResource(staging.Get(), depth.Get());
    MappedSubresource mapped;
    // Mapping makes the copied depth readable from the CPU; only the first word is needed because
    // every texel was cleared alike.
    ASSERT_TRUE(staging->Map(0, MapType::Read, &mapped));
    uint32_t word;
    std::memcpy(&word, mapped.data, 4);
    staging->Unmap(0);
    // The low 24 bits may differ by one step of rounding, while the top byte must match exactly.
    EXPECT_NEAR(double(word & 0xFFFFFFu), double(c.expected & 0xFFFFFFu), 1.0) << FormatName(c.storage);
    EXPECT_EQ(word >> 24, c.expected >> 24) << FormatName(c.storage);
  }
}

// The triangle spans x −1..0 and y 0..1 in clip space, which is the upper-left 32×32 pixels if y =
// 1 maps to row 0.
TEST_F(GlDrawTest, PositiveYIsTheTopRowOfTheTarget) {
  Clear(0, 0, 0, 1);
  // Upper-left quarter of the screen, clockwise on screen.
  DrawTriangles({{-1, 1, 0, 1, 0, 0, 1}, {0, 1, 0, 1, 0, 0, 1}, {-1, 0, 0, 1, 0, 0, 1}});
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 2, 2), {255, 0, 0, 255}));
  // The lower-left corner stays black, which a bottom-up row order would have filled.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 2, 61), {0, 0, 0, 255}));
  // The upper-right corner is outside the triangle in either row order.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 61, 2), {0, 0, 0, 255}));
}

// The renderer's conventions end to end: a row-major matrix in a uniform block applied as
// p x M, a right-handed perspective with depth 0..1, counter-clockwise front faces.
TEST_F(GlDrawTest, RightHandedProjectionLandsUpperLeftWithDepthZeroToOne) {
  // With a point at w = 1, the matrix gives clip z = r·(z + 1) and w = −z: z = −1 gives depth 0,
  // and z = −1000 gives −1.001 × −999 / 1000 = 1.
  const float r = 1000.0f / (1.0f - 1000.0f);  // far 1000, near 1
  const float h = 1.0f;                        // cot(fov / 2) for a 90 degree field of view
  // Element 11 (row 2, column 3) is −1 and copies −z into w.
  const float projection[16] = {h, 0, 0, 0, 0, h, 0, 0, 0, 0, r, -1, 0, 0, r, 0};
  BufferDesc cbDesc{64, Usage::Default, BindConstantBuffer, 0, 0};
  SubresourceData cbData{projection, 0, 0};
  GpuRef<Buffer> constants = GpuRef<Buffer>::Adopt(device_->CreateBuffer(cbDesc, &cbData));
  Buffer* cb = constants.Get();
  device_->SetConstantBuffers(0, 1, &cb);
  // row_major together with the vector-on-the-left product reads the C array one row at a time.
  GpuRef<Program> projected = MakeProgram(R"(
    layout(std140, row_major, binding = 0) uniform Camera { mat4 gViewProj; };
    in vec3 POSITION;
    in vec4 COLOR;
    out vec4 vColor;
    void main() { gl_Position = vec4(POSITION, 1.0) * gViewProj; vColor = COLOR; })",
                                          kColorFragmentShader);
  device_->SetProgram(projected.Get());
  RasterizerDesc solid;  // back faces culled, counter-clockwise front faces
  // Counter-clockwise front faces with back faces culled, so the winding of the square decides
  // whether it is drawn.
  solid.frontCounterClockwise = true;
  GpuRef<RasterizerState> raster = GpuRef<RasterizerState>::Adopt(device_->CreateRasterizerState(solid));
  device_->SetRasterizerState(raster.Get());
  Texture2DDesc depthDesc;
  depthDesc.width = depthDesc.height = 64;
  depthDesc.format = Format::R32_Typeless;
  depthDesc.bindFlags = BindDepthStencil;
  GpuRef<Texture2D> depth = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(depthDesc, nullptr));
  GpuRef<DepthStencilView> dsv = GpuRef<DepthStencilView>::Adopt(device_->CreateDepthStencilView(depth.Get(), nullptr));
  BindTarget(target_, dsv.Get());
  Clear(0, 0, 0, 1);
  // Depth is cleared to the far plane so the square's 0.9009 passes the depth test.
  device_->ClearDepthStencilView(dsv.Get(), ClearDepth, 1.0f, 0);
  // clang-format off
  // A square 10 units ahead, above the eye, wound counter-clockwise as the camera sees it.
  ColorVertex bl{-1, 0, -10, 0, 1, 0, 1}, br{1, 0, -10, 0, 1, 0, 1}, tl{-1, 2, -10, 0, 1, 0, 1}, tr{1, 2, -10, 0, 1, 0, 1};
  // clang-format on
  DrawTriangles({bl, br, tl, tl, br, tr});
  // It covers x 28.8..35.2 and rows 25.6..32 (just above the centre, rows counted from the top).
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 32, 29), {0, 255, 0, 255}));
  // x/w = ±1/10 gives columns (1 ± 0.1)/2 × 64 = 28.8..35.2, and y/w from 0 to 0.2 gives rows (1 −
  // 0.2)/2 × 64 = 25.6 up to 32, so (32, 35) lies below the square and (40, 29) to its right.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 32, 35), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 40, 29), {0, 0, 0, 255}));
  depthDesc.usage = Usage::Staging;
  depthDesc.bindFlags = 0;
  GpuRef<Texture2D> staging = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(depthDesc, nullptr));
  device_->CopyResource(staging.Get(), depth.Get());
  MappedSubresource mapped;
  ASSERT_TRUE(staging->Map(0, MapType::Read, &mapped));
  float z = 0;
  // Row 29 is found through rowPitch and column 32 at 4 bytes per R32 texel.
  std::memcpy(&z, static_cast<const uint8_t*>(mapped.data) + 29 * mapped.rowPitch + 32 * 4, 4);
  staging->Unmap(0);
  EXPECT_NEAR(z, r * (1.0f - 10.0f) / 10.0f, 1e-5);  // 0.9009
  // Seen from behind, the same square faces away and is culled.
  Clear(0, 0, 0, 1);
  device_->ClearDepthStencilView(dsv.Get(), ClearDepth, 1.0f, 0);
  // bl, tl, br reverses the earlier bl, br, tl order, so the square faces away and is culled.
  DrawTriangles({bl, tl, br, tl, tr, br});
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 32, 29), {0, 0, 0, 255}));
}

TEST_F(GlDrawTest, ViewportTopIsMeasuredFromTheTop) {
  Clear(0, 0, 0, 1);
  // Left 0, top 32, width 32 and height 32 place the quad in columns 0..31 and rows 32..63 counted
  // from the top.
  Viewport lowerLeft{0, 32, 32, 32, 0, 1};
  device_->SetViewports(1, &lowerLeft);
  DrawTriangles(Quad(0.5f, 0, 0, 1, 1));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 10, 50), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 10, 10), {0, 0, 0, 255}));
}

// The fragment shader uses the vertex colour's red channel as v, so a quad's red value chooses the
// row it samples.
TEST_F(GlDrawTest, TextureCoordinateZeroIsTheFirstRow) {
  // Row 0 red, row 1 green: v = 0.25 must read red, v = 0.75 green.
  const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
  Texture2DDesc desc;
  desc.width = 1;
  desc.height = 2;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.usage = Usage::Immutable;
  desc.bindFlags = BindShaderResource;
  // The row pitch is 4 bytes: one RGBA8 texel per row.
  SubresourceData init{texels, 4, 0};
  GpuRef<Texture2D> texture = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, &init));
  GpuRef<ShaderResourceView> view =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(texture.Get(), nullptr));
  SamplerDesc pointDesc;
  // Point filtering returns one row exactly, with no blending between red and green at the row
  // boundary.
  pointDesc.filter = Filter::MinMagMipPoint;
  GpuRef<SamplerState> point = GpuRef<SamplerState>::Adopt(device_->CreateSamplerState(pointDesc));
  GpuRef<Program> sampling = MakeProgram(kColorVertexShader, R"(
    layout(binding = 0) uniform sampler2D tex;
    in vec4 vColor;
    out vec4 outColor;
    void main() { outColor = texture(tex, vec2(0.5, vColor.r)); })");
  device_->SetProgram(sampling.Get());
  ShaderResourceView* srv = view.Get();
  SamplerState* sampler = point.Get();
  device_->SetShaderResources(0, 1, &srv);
  device_->SetSamplers(0, 1, &sampler);
  DrawTriangles(Quad(0.5f, 0.25f, 0, 0, 1));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 5, 5), {255, 0, 0, 255}));
  DrawTriangles(Quad(0.5f, 0.75f, 0, 0, 1));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 5, 5), {0, 255, 0, 255}));
}

// Winding on screen (y down) against the rasterizer state that is bound.
TEST_F(GlDrawTest, CullingFollowsTheFrontFaceWinding) {
  // This triangle covers the upper-left half of the target, so pixel (4, 4) shows whether it was
  // drawn; swapping its last two vertices reverses the winding.
  const std::vector<ColorVertex> clockwise = {{-1, 1, 0, 1, 1, 1, 1}, {1, 1, 0, 1, 1, 1, 1}, {-1, -1, 0, 1, 1, 1, 1}};
  const std::vector<ColorVertex> counterClockwise = {clockwise[0], clockwise[2], clockwise[1]};
  RasterizerDesc ccwFront;  // the renderer's solid state: back faces culled, counter-clockwise front
  ccwFront.frontCounterClockwise = true;
  RasterizerDesc noCull;
  noCull.cullMode = CullMode::None;
  // clang-format off
  struct Case {
    const char* name;
    const RasterizerDesc* desc;  // null: the default state
    bool clockwiseShown, counterClockwiseShown;
  } cases[] = {{"default", nullptr, true, false}, {"ccw front", &ccwFront, false, true}, {"no cull", &noCull, true, true}};
  // clang-format on
  for (const Case& c : cases) {
    GpuRef<RasterizerState> state;
    // A null description leaves state empty, and binding null selects the default rasterizer
    // state.
    if (c.desc) state = GpuRef<RasterizerState>::Adopt(device_->CreateRasterizerState(*c.desc));
    device_->SetRasterizerState(state.Get());
    Clear(0, 0, 0, 1);
    DrawTriangles(clockwise);
    // The quads are white, so a red channel of 255 means the triangle was drawn over the black
    // clear.
    EXPECT_EQ(PixelAt(target_.texture.Get(), 4, 4)[0] == 255, c.clockwiseShown) << c.name << " clockwise";
    Clear(0, 0, 0, 1);
    DrawTriangles(counterClockwise);
    EXPECT_EQ(PixelAt(target_.texture.Get(), 4, 4)[0] == 255, c.counterClockwiseShown) << c.name << " ccw";
  }
}

TEST_F(GlDrawTest, ScissorRectangleIsMeasuredFromTheTop) {
  RasterizerDesc scissored;
  scissored.scissorEnable = true;
  GpuRef<RasterizerState> raster = GpuRef<RasterizerState>::Adopt(device_->CreateRasterizerState(scissored));
  device_->SetRasterizerState(raster.Get());
  // The rectangle covers columns 0..31 and rows 0..15 from the top: (5, 20) lies below it and (40,
  // 5) to its right.
  ScissorRect topLeft{0, 0, 32, 16};
  device_->SetScissorRects(1, &topLeft);
  Clear(0, 0, 0, 1);
  DrawTriangles(Quad(0.5f, 1, 1, 1, 1));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 5, 5), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 5, 20), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 40, 5), {0, 0, 0, 255}));
}

TEST_F(GlDrawTest, DefaultBlendWritesTheColourUnchanged) {
  Clear(0, 0, 1, 1);
  DrawTriangles(Quad(0.5f, 1, 0, 0, 0.25f));
  // Alpha 0.25 is stored as 64 (0.25 × 255 = 63.75) and the blue clear is fully replaced.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 30, 30), {255, 0, 0, 64}));
}

TEST_F(GlDrawTest, AlphaBlendStateMixesBySourceAlpha) {
  BlendDesc transparent;
  transparent.blendEnable[0] = true;
  transparent.srcBlend = Blend::SrcAlpha;
  transparent.destBlend = Blend::InvSrcAlpha;
  transparent.srcBlendAlpha = Blend::One;
  transparent.destBlendAlpha = Blend::Zero;
  GpuRef<BlendState> blend = GpuRef<BlendState>::Adopt(device_->CreateBlendState(transparent));
  const float zero[4] = {0, 0, 0, 0};
  device_->SetBlendState(blend.Get(), zero, 0xFFFFFFFF);
  Clear(0, 0, 1, 1);
  DrawTriangles(Quad(0.5f, 1, 0, 0, 0.25f));
  // Red is 1 × 0.25 → 64, blue is 1 × (1 − 0.25) → 191, and alpha is 0.25 × One + 1 × Zero → 64.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 30, 30), {64, 0, 191, 64}));
  // Null selects the default again: no blending.
  device_->SetBlendState(nullptr, zero, 0xFFFFFFFF);
  DrawTriangles(Quad(0.5f, 0, 1, 0, 0.5f));
  // With blending off, the green and its 0.5 alpha (127.5, read as 128) replace the blended pixel.
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 30, 30), {0, 255, 0, 128}));
}

TEST_F(GlDrawTest, DefaultDepthTestKeepsTheNearest) {
  Texture2DDesc desc;
  desc.width = desc.height = 64;
  desc.format = Format::R24G8_Typeless;
  desc.bindFlags = BindDepthStencil | BindShaderResource;
  GpuRef<Texture2D> depth = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
  GpuRef<DepthStencilView> dsv = GpuRef<DepthStencilView>::Adopt(device_->CreateDepthStencilView(depth.Get(), nullptr));
  BindTarget(target_, dsv.Get());
  Clear(0, 0, 0, 1);
  // Clearing to depth 1 lets the first quad pass the default less-than test.
  device_->ClearDepthStencilView(dsv.Get(), ClearDepth | ClearStencil, 1.0f, 0);
  DrawTriangles(Quad(0.5f, 1, 0, 0, 1));
  // The default test keeps the nearer 0.5, so 0.7 is rejected.
  DrawTriangles(Quad(0.7f, 0, 1, 0, 1));  // behind: hidden
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 30, 30), {255, 0, 0, 255}));
  DrawTriangles(Quad(0.3f, 0, 0, 1, 1));  // in front
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 30, 30), {0, 0, 255, 255}));
  DepthStencilDesc off;
  off.depthEnable = false;
  GpuRef<DepthStencilState> noDepth = GpuRef<DepthStencilState>::Adopt(device_->CreateDepthStencilState(off));
  device_->SetDepthStencilState(noDepth.Get(), 0);
  // With depthEnable off, the 0.9 quad is drawn although it lies behind the stored 0.3.
  DrawTriangles(Quad(0.9f, 1, 1, 0, 1));  // behind, but the test is off
  EXPECT_TRUE(Near(PixelAt(target_.texture.Get(), 30, 30), {255, 255, 0, 255}));
}

TEST_F(GlDrawTest, GenerateMipsFillsTheChain) {
  // A 16×8 texture with mip count 0 gets the full chain: 16×8, 8×4, 4×2, 2×1 and 1×1, five levels.
  ColorTarget mipped = MakeColorTarget(16, 8, 0, MiscGenerateMips);
  EXPECT_EQ(mipped.texture->MipLevels(), 5u);
  const float green[4] = {0, 1, 0, 1};
  device_->ClearRenderTargetView(mipped.rtv.Get(), green);
  device_->GenerateMips(mipped.srv.Get());
  // Level 4 is the single 1×1 texel; it reads green after GenerateMips has filled the chain from
  // the cleared target.
  std::vector<Rgba> last = ReadPixels(mipped.texture.Get(), 4);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_TRUE(Near(last[0], {0, 255, 0, 255}));
}

}  // namespace
}  // namespace gpu::test
