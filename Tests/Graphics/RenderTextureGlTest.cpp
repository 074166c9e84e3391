// Render textures and shadow maps on the GL device (llvmpipe, read back).
#include <cstring>

#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"
#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

class RenderTargetGlTest : public GlDeviceTest {
 protected:
  // The depth `view` reads at the centre, as 0..255 in red.
  uint8_t SampleDepth(ShaderResourceView* view) {
    // An 8 x 8 target is enough: only the centre pixel (4, 4) is read back.
    ColorTarget target = MakeColorTarget(8, 8);
    BindTarget(target);
    // The shader copies the sampled depth into red, so the 0..1 depth becomes 0..255: depth 1
    // reads 255 and depth 0.25 reads about 64.
    GpuRef<Program> program =
        MakeProgram(kFullScreenVertexShader,
                    "layout(binding = 0) uniform sampler2D depthMap;\nin vec2 vUv;\n"
                    "out vec4 outColor;\nvoid main() { outColor = vec4(texture(depthMap, vUv).r, 0, 0, 1); }");
    device_->SetProgram(program.Get());
    device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
    device_->SetDepthStencilState(nullptr, 0);
    // The view goes into slot 0 to match `binding = 0`, and it is unbound after the draw.
    device_->SetShaderResources(0, 1, &view);
    // Three vertices of the full-screen vertex shader, which cover the target from vUv.
    device_->Draw(3, 0);
    ShaderResourceView* none = nullptr;
    device_->SetShaderResources(0, 1, &none);
    return PixelAt(target.texture.Get(), 4, 4)[0];
  }
};

TEST_F(RenderTargetGlTest, RenderTextureHasAFullColourChainAndASingleLevelDepth) {
  RenderTexture texture;
  // With colour at 1280 x 720 the chain has floor(log2 1280) + 1 = 11 levels, while the depth
  // texture stays at one level.
  texture.Init(device_.Get(), 1280, 720, true, Format::R8G8B8A8_Unorm);
  ASSERT_NE(texture.GetColorTexture(), nullptr);
  EXPECT_EQ(texture.GetColorTexture()->MipLevels(), 11u);
  EXPECT_EQ(texture.GetColorTexture()->Width(), 1280u);
  ASSERT_NE(texture.GetDepthMap(), nullptr);
  Texture* depth = texture.GetDepthMap()->GetResource();
  EXPECT_EQ(depth->MipLevels(), 1u);
  EXPECT_EQ(depth->Width(), 1280u);
  EXPECT_EQ(depth->Height(), 720u);
  EXPECT_EQ(texture.GetViewport().width, 1280.0f);
  EXPECT_EQ(texture.GetViewport().maxDepth, 1.0f);
}

TEST_F(RenderTargetGlTest, BeginClearsColourAndDepthExactly) {
  struct Case {
    bool transparent;
    Rgba expected;
  } cases[] = {{true, {0, 0, 0, 0}}, {false, {0, 0, 0, 255}}};
  RenderTexture texture;
  texture.Init(device_.Get(), 16, 8, true, Format::R8G8B8A8_Unorm);
  for (const Case& c : cases) {
    // Something else first, so the clear has to change it.
    const float red[4] = {1, 0, 0, 1};
    // Colour is filled with red and depth with 0.25 first, so reading black and 255 proves that
    // Begin cleared both.
    device_->ClearRenderTargetView(texture.GetColorTarget(), red);
    device_->ClearDepthStencilView(texture.GetDepthTarget(), ClearDepth, 0.25f, 0);
    texture.Begin(c.transparent);
    for (const Rgba& pixel : ReadPixels(texture.GetColorTexture())) ASSERT_EQ(pixel, c.expected);
    EXPECT_EQ(device_->State().renderTargets[0].Get(), texture.GetColorTarget());
    EXPECT_EQ(device_->State().depthStencil.Get(), texture.GetDepthTarget());
    EXPECT_EQ(device_->State().viewports[0].width, 16.0f);
    EXPECT_EQ(SampleDepth(texture.GetDepthMap()), 255);
  }
}

// A 32 x 32 texture has six levels; after End, level 3 (4 x 4) and level 5 (1 x 1) must carry the
// green written to level 0.
TEST_F(RenderTargetGlTest, EndRebuildsTheMipChainFromLevelZero) {
  RenderTexture texture;
  texture.Init(device_.Get(), 32, 32, true, Format::R8G8B8A8_Unorm);
  texture.Begin(false);
  const float green[4] = {0, 1, 0, 1};
  device_->ClearRenderTargetView(texture.GetColorTarget(), green);
  EXPECT_TRUE(Near(PixelAt(texture.GetColorTexture(), 0, 0), {0, 255, 0, 255}));
  texture.End();
  EXPECT_TRUE(Near(ReadPixels(texture.GetColorTexture(), 3)[0], {0, 255, 0, 255}));
  EXPECT_TRUE(Near(ReadPixels(texture.GetColorTexture(), 5)[0], {0, 255, 0, 255}));
}

TEST_F(RenderTargetGlTest, ReinitialisingReplacesTheTexturesAtTheNewSize) {
  RenderTexture texture;
  texture.Init(device_.Get(), 64, 64, true, Format::R8G8B8A8_Unorm);
  // The test keeps its own reference to the first colour texture, so a count of 1 after re-Init
  // shows that the texture set released its hold.
  GpuRef<Texture2D> first(texture.GetColorTexture());
  texture.Init(device_.Get(), 32, 16, true, Format::R8G8B8A8_Unorm);
  EXPECT_EQ(first->RefCount(), 1u);  // only our own reference is left
  EXPECT_EQ(texture.GetColorTexture()->Width(), 32u);
  // 32 x 16 gives floor(log2 32) + 1 = 6 levels, from the larger side.
  EXPECT_EQ(texture.GetColorTexture()->MipLevels(), 6u);
  EXPECT_EQ(texture.GetDepthMap()->GetResource()->Height(), 16u);
  EXPECT_EQ(texture.Width(), 32u);
}

TEST_F(RenderTargetGlTest, DepthOnlyRenderTextureBindsNoColour) {
  RenderTexture never;  // destroying one never initialised releases nothing
  RenderTexture texture;
  // Passing false for colour leaves no colour map, and Begin then binds a null colour target with
  // the depth target.
  texture.Init(device_.Get(), 8, 8, false, Format::R8G8B8A8_Unorm);
  EXPECT_EQ(texture.GetColorMap(), nullptr);
  device_->ClearDepthStencilView(texture.GetDepthTarget(), ClearDepth, 0.5f, 0);
  texture.Begin(true);
  EXPECT_EQ(device_->State().renderTargets[0].Get(), nullptr);
  EXPECT_EQ(device_->State().depthStencil.Get(), texture.GetDepthTarget());
  texture.End();
  // Depth cleared to 0.5 beforehand reads 255 afterwards, so Begin(true) also clears depth to 1.
  EXPECT_EQ(SampleDepth(texture.GetDepthMap()), 255);
}

TEST_F(RenderTargetGlTest, ShadowMapClearsToDepthOneAndBindsDepthOnly) {
  ShadowMap map(device_.Get(), 256, 256);
  const Viewport& viewport = map.GetViewport();
  EXPECT_EQ(viewport.topLeftX, 0.0f);
  EXPECT_EQ(viewport.width, 256.0f);
  EXPECT_EQ(viewport.height, 256.0f);
  EXPECT_EQ(viewport.minDepth, 0.0f);
  EXPECT_EQ(viewport.maxDepth, 1.0f);
  ASSERT_NE(map.DepthMapSRV(), nullptr);
  // The typeless format lets the same texture serve both the depth-stencil view and the shader
  // resource view.
  EXPECT_EQ(map.DepthMapSRV()->GetResource()->GetFormat(), Format::R24G8_Typeless);
  device_->ClearDepthStencilView(map.DepthMapDSV(), ClearDepth, 0.25f, 0);
  // A cleared depth of 0.25 reads as 0.25 × 255 = 63.75, within 1 of 64.
  EXPECT_NEAR(SampleDepth(map.DepthMapSRV()), 64, 1);
  map.Clear(device_.Get());
  map.SetViewport(device_.Get());
  // One render-target slot is bound and it holds null, so only the depth view receives output.
  map.BindDsvAndSetNullRenderTarget(device_.Get());
  EXPECT_EQ(device_->State().renderTargetCount, 1u);
  EXPECT_EQ(device_->State().renderTargets[0].Get(), nullptr);
  EXPECT_EQ(device_->State().depthStencil.Get(), map.DepthMapDSV());
  EXPECT_EQ(device_->State().viewports[0].width, 256.0f);
  EXPECT_EQ(SampleDepth(map.DepthMapSRV()), 255);
}

}  // namespace
}  // namespace gpu::test
