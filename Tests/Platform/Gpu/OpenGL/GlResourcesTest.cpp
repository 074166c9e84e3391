// Texture kinds the renderer samples (1-D float, 2-D arrays, cubes, slice views) and constant buffers.
#include <cstring>

#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

class GlTextureTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    // Stops here when the base setup has already failed fatally, so nothing below runs on a
    // half-built fixture.
    if (HasFatalFailure()) return;
    // The fixture's target is 8x8, so the pixel (4, 4) that Sample reads back is at its centre.
    target_ = MakeColorTarget(8, 8);
    BindTarget(target_);
    device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
    SamplerDesc pointDesc;
    // Point filtering with no mip blending makes each sample return one stored texel exactly, not
    // a mix of its neighbours, so the expected colours can be exact texel values.
    pointDesc.filter = Filter::MinMagMipPoint;
    point_ = GpuRef<SamplerState>::Adopt(device_->CreateSamplerState(pointDesc));
  }

  // Draws a full-screen pass whose fragment shader writes `body` into outColor, reading
  // `view` through `declaration` at slot 0; returns the pixel at the centre.
  Rgba Sample(const std::string& declaration, const std::string& body, ShaderResourceView* view) {
    // The fragment source is built from fixed text around the two arguments. It declares the
    // resource at binding 0 and the std140 block Values at binding 0, whose gValue the
    // constant-buffer test reads. Every shader gets vUv and outColor.
    GpuRef<Program> program =
        MakeProgram(kFullScreenVertexShader, "layout(binding = 0) uniform " + declaration +
                                                 ";\nlayout(std140, binding = 0) uniform Values { vec4 gValue; };\n"
                                                 "in vec2 vUv;\nout vec4 outColor;\nvoid main() { outColor = " +
                                                 body + "; }");
    device_->SetProgram(program.Get());
    SamplerState* sampler = point_.Get();
    // The view is bound again on each call; the constant-buffer test passes null here because its
    // shader reads only gValue.
    device_->SetShaderResources(0, 1, &view);
    device_->SetSamplers(0, 1, &sampler);
    device_->Draw(3, 0);
    return PixelAt(target_.texture.Get(), 4, 4);
  }

  ColorTarget target_;
  GpuRef<SamplerState> point_;
};

// The random texture's shape: an immutable 1-D float texture with values in [-1, 1].
TEST_F(GlTextureTest, OneDimensionalFloatTextureKeepsItsValues) {
  // These are 1024 RGBA float texels, each with R = -1, G = 0.5, and B = A = 1.
  float texels[1024 * 4];
  for (int i = 0; i < 1024 * 4; ++i) texels[i] = (i % 4 == 0) ? -1.0f : (i % 4 == 1 ? 0.5f : 1.0f);
  Texture1DDesc desc;
  desc.width = 1024;
  desc.format = Format::R32G32B32A32_Float;
  desc.usage = Usage::Immutable;
  desc.bindFlags = BindShaderResource;
  // The row pitch is 16384 = 1024 texels × 16 bytes, which covers the whole 1-D row.
  SubresourceData init{texels, 16384, 16384};
  GpuRef<Texture1D> texture = GpuRef<Texture1D>::Adopt(device_->CreateTexture1D(desc, &init));
  ASSERT_TRUE(texture);
  GpuRef<ShaderResourceView> view =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(texture.Get(), nullptr));
  ASSERT_TRUE(view);
  // Map [-1, 1] to [0, 1] to read it back through an 8-bit target.
  Rgba pixel = Sample("sampler1D tex", "texture(tex, vUv.x) * 0.5 + 0.5", view.Get());
  // Traced per channel: R is -1*0.5+0.5 = 0; G is 0.5*0.5+0.5 = 0.75, about 191 in 8 bits; B and A
  // are 1 → 255.
  EXPECT_TRUE(Near(pixel, {0, 191, 255, 255}));
  Texture1DDesc immutableNoData = desc;
  // An immutable texture created with no initial data is refused and returns null.
  EXPECT_EQ(device_->CreateTexture1D(immutableNoData, nullptr), nullptr);
}

// How texture arrays are assembled: per-slice updates, then one view over every slice,
// and a view of a single slice.
TEST_F(GlTextureTest, ArraySlicesAreFilledAndViewedInOrder) {
  Texture2DDesc desc;
  // The array is 2x2 RGBA8 with three slices and no initial data, so its contents come only from
  // the UpdateSubresource calls below.
  desc.width = desc.height = 2;
  desc.arraySize = 3;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.bindFlags = BindShaderResource;
  GpuRef<Texture2D> array = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
  ASSERT_TRUE(array);
  const uint8_t colors[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  for (uint32_t slice = 0; slice < 3; ++slice) {
    uint8_t texels[2 * 2 * 4];
    for (int t = 0; t < 4; ++t) std::memcpy(texels + 4 * t, colors[slice], 4);
    // Subresource(0, slice) picks mip 0 of each slice. The row pitch 8 is 2 texels × 4 bytes; the
    // depth pitch is 0 for a 2-D slice.
    device_->UpdateSubresource(array.Get(), array->Subresource(0, slice), texels, 8, 0);
  }
  GpuRef<ShaderResourceView> all =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(array.Get(), nullptr));
  // A null view description covers the whole resource and takes its dimension from the texture, so
  // arraySize 3 gives an array view.
  EXPECT_EQ(all->Desc().dimension, ViewDimension::Texture2DArray);
  for (int slice = 0; slice < 3; ++slice) {
    // The third coordinate selects the layer, 0.0 to 2.0, and each layer must return its own
    // slice's colour.
    Rgba pixel = Sample("sampler2DArray tex", "texture(tex, vec3(vUv, " + std::to_string(slice) + ".0))", all.Get());
    EXPECT_TRUE(Near(pixel, {colors[slice][0], colors[slice][1], colors[slice][2], 255})) << slice;
  }
  ShaderResourceViewDesc oneSlice;
  oneSlice.dimension = ViewDimension::Texture2D;
  // A Texture2D view starting at slice 1 shows only the middle slice, which holds green.
  oneSlice.firstArraySlice = 1;
  GpuRef<ShaderResourceView> middle =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(array.Get(), &oneSlice));
  ASSERT_TRUE(middle);
  EXPECT_TRUE(Near(Sample("sampler2D tex", "texture(tex, vUv)", middle.Get()), {0, 255, 0, 255}));
  // Slice 3 lies past the last slice (the slices are 0..2), so creating the view fails.
  oneSlice.firstArraySlice = 3;
  EXPECT_EQ(device_->CreateShaderResourceView(array.Get(), &oneSlice), nullptr);
}

TEST_F(GlTextureTest, CubeFacesFollowTheirOrder) {
  Texture2DDesc desc;
  desc.width = desc.height = 1;
  desc.arraySize = 6;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.usage = Usage::Immutable;
  desc.bindFlags = BindShaderResource;
  // With the cube flag and arraySize 6, each array slice is one face, supplied in the order of
  // init.
  desc.miscFlags = MiscTextureCube;
  uint8_t faces[6][4];
  SubresourceData init[6];
  for (int f = 0; f < 6; ++f) {
    // The red values are 0, 40, 80, 120, 160, 200: a different value per face, so two swapped
    // faces would show as a failure.
    faces[f][0] = static_cast<uint8_t>(40 * f);
    faces[f][1] = faces[f][2] = 0;
    faces[f][3] = 255;
    // The row pitch 4 is one RGBA8 texel; a 1x1 face needs no slice pitch.
    init[f] = {faces[f], 4, 0};
  }
  GpuRef<Texture2D> cube = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, init));
  ASSERT_TRUE(cube);
  GpuRef<ShaderResourceView> view =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(cube.Get(), nullptr));
  // MiscTextureCube makes the default view a cube view rather than a 2-D array view.
  EXPECT_EQ(view->Desc().dimension, ViewDimension::TextureCube);
  // clang-format off
  // Face order: +x, -x, +y, -y, +z, -z.
  const char* directions[6] = {"vec3(1,0,0)", "vec3(-1,0,0)", "vec3(0,1,0)", "vec3(0,-1,0)", "vec3(0,0,1)", "vec3(0,0,-1)"};
  // clang-format on
  for (int f = 0; f < 6; ++f)
    EXPECT_TRUE(Near(Sample("samplerCube tex", std::string("texture(tex, ") + directions[f] + ")", view.Get()),
                     {faces[f][0], 0, 0, 255}))
        << f;
}

TEST_F(GlTextureTest, DynamicTextureMapDiscardUploads) {
  Texture2DDesc desc;
  desc.width = desc.height = 2;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.usage = Usage::Dynamic;
  desc.bindFlags = BindShaderResource;
  desc.cpuAccessFlags = CpuAccessWrite;
  GpuRef<Texture2D> texture = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
  GpuRef<ShaderResourceView> view =
      GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(texture.Get(), nullptr));
  MappedSubresource mapped;
  ASSERT_TRUE(texture->Map(0, MapType::WriteDiscard, &mapped));
  // The second Map fails because the first has not yet been unmapped; mapped still holds the first
  // mapping.
  EXPECT_FALSE(texture->Map(0, MapType::WriteDiscard, &mapped));  // already mapped
  // 8 = 2 texels × 4 bytes. The loop below writes 4 contiguous texels, which fills both rows only
  // because the rows are packed with no padding.
  EXPECT_EQ(mapped.rowPitch, 8u);
  for (int t = 0; t < 4; ++t) {
    const uint8_t teal[4] = {0, 128, 128, 255};
    std::memcpy(static_cast<uint8_t*>(mapped.data) + 4 * t, teal, 4);
  }
  // Unmap ends the write, and the sample after it must see teal everywhere.
  texture->Unmap(0);
  EXPECT_TRUE(Near(Sample("sampler2D tex", "texture(tex, vUv)", view.Get()), {0, 128, 128, 255}));
  EXPECT_FALSE(texture->Map(0, MapType::Read, &mapped));  // dynamic textures are write-only
}

// The effect layer's variables live in a uniform block fed from a constant buffer.
TEST_F(GlTextureTest, ConstantBuffersFeedUniformBlocks) {
  const float first[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  // 16 bytes is one vec4, the whole of the std140 Values block.
  BufferDesc desc{16, Usage::Default, BindConstantBuffer, 0, 0};
  SubresourceData init{first, 0, 0};
  GpuRef<Buffer> values = GpuRef<Buffer>::Adopt(device_->CreateBuffer(desc, &init));
  Buffer* buffer = values.Get();
  // Slot 0 feeds the uniform block declared at binding 0.
  device_->SetConstantBuffers(0, 1, &buffer);
  // Green (0,1,0,1) in the buffer reads back as (0,255,0,255).
  EXPECT_TRUE(Near(Sample("sampler2D unused", "gValue", nullptr), {0, 255, 0, 255}));
  const float second[4] = {1.0f, 0.0f, 1.0f, 1.0f};
  // Updating the same bound buffer changes what the next draw reads, without binding it again.
  device_->UpdateSubresource(values.Get(), 0, second, 0, 0);
  EXPECT_TRUE(Near(Sample("sampler2D unused", "gValue", nullptr), {255, 0, 255, 255}));
}

}  // namespace
}  // namespace gpu::test
