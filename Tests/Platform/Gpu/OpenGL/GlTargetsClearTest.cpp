// Clears of bound and unbound targets: each clears its own target, whole, whatever the write states say.
#include <cstring>

#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

class GlClearTest : public GlDeviceTest {
 protected:
  // The depth of a D32 texture's first texel.
  float DepthOf(Texture2D* depth) {
    Texture2DDesc desc = depth->Desc();
    desc.usage = Usage::Staging;
    desc.bindFlags = 0;
    GpuRef<Texture2D> staging = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
    device_->CopyResource(staging.Get(), depth);
    MappedSubresource mapped;
    float value = -1.0f;
    if (staging->Map(0, MapType::Read, &mapped)) {
      std::memcpy(&value, mapped.data, 4);
      staging->Unmap(0);
    }
    return value;
  }
};

// A bound target is cleared through the framebuffer it is bound in (no switch of framebuffers):
// the clear reaches that target alone, at its own place among the bound ones, and the others and
// the depth keep what they hold.
TEST_F(GlClearTest, ABoundTargetIsClearedAloneWhereverItIsBound) {
  ColorTarget first = MakeColorTarget(8, 8), second = MakeColorTarget(8, 8), unbound = MakeColorTarget(8, 8);
  Texture2DDesc desc;
  desc.width = desc.height = 8;
  desc.format = Format::R32_Typeless;
  desc.bindFlags = BindDepthStencil | BindShaderResource;
  GpuRef<Texture2D> depth = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
  GpuRef<DepthStencilView> dsv = GpuRef<DepthStencilView>::Adopt(device_->CreateDepthStencilView(depth.Get(), nullptr));
  RenderTargetView* both[2] = {first.rtv.Get(), second.rtv.Get()};
  device_->SetRenderTargets(2, both, dsv.Get());
  // States that write nothing must not stop a clear.
  BlendDesc none;
  for (uint8_t& mask : none.renderTargetWriteMask) mask = 0;
  GpuRef<BlendState> blend = GpuRef<BlendState>::Adopt(device_->CreateBlendState(none));
  device_->SetBlendState(blend.Get(), nullptr, 0xFFFFFFFFu);
  const float green[4] = {0, 1, 0, 1}, red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
  device_->ClearRenderTargetView(first.rtv.Get(), green);
  device_->ClearDepthStencilView(dsv.Get(), ClearDepth, 0.25f, 0);
  device_->ClearRenderTargetView(second.rtv.Get(), red);
  device_->ClearRenderTargetView(unbound.rtv.Get(), blue);
  device_->ClearDepthStencilView(dsv.Get(), ClearDepth, 0.75f, 0);
  EXPECT_TRUE(Near(PixelAt(first.texture.Get(), 7, 7), {0, 255, 0, 255}, 0));
  EXPECT_TRUE(Near(PixelAt(second.texture.Get(), 0, 0), {255, 0, 0, 255}, 0));
  EXPECT_TRUE(Near(PixelAt(unbound.texture.Get(), 3, 3), {0, 0, 255, 255}, 0));
  EXPECT_EQ(DepthOf(depth.Get()), 0.75f);
  // The bindings are as they were.
  EXPECT_EQ(device_->State().renderTargets[1].Get(), second.rtv.Get());
  EXPECT_EQ(device_->State().depthStencil.Get(), dsv.Get());
}

}  // namespace
}  // namespace gpu::test
