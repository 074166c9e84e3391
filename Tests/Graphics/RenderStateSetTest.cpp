// The state catalogue's descriptions and the selection rules of both flavours, on the recording device.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Graphics/RenderInterface/DirectX/DirectX10/RenderStateSet.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/RenderStateSet.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace {

// List sizes read off the index catalogues; "nothing selected" is the index one past each list.
constexpr uint32_t kRasterizers = RS_CLOCKWISE_FRONT + 1;
// The blend and depth-stencil counts include a default entry that Init leaves without an object,
// so the tests below expect one creation fewer than each count and one release fewer at
// destruction.
constexpr uint32_t kBlends = BS_NO_COLOR_WRITE + 1;
constexpr uint32_t kDepthStencils = DSS_STENCIL_EQUAL_NO_DEPTH + 1;

class RenderStateSetTest : public ::testing::Test {
 protected:
  // Counts the log lines that begin with `prefix`: rfind(prefix, 0) can only match at position 0,
  // and the resulting bool adds 0 or 1, so "Set" counts "SetBlendState …" but not "Destroy #…".
  size_t Count(const std::string& prefix) const {
    size_t n = 0;
    for (const std::string& line : device_->Log()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  gpu::GpuRef<gpu::RecordingDevice> device_ = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  const float zero_[4] = {0, 0, 0, 0};
};

// Init creates every rasterizer but skips the default blend and depth-stencil entries, which keep
// returning nullptr.
TEST_F(RenderStateSetTest, InitCreatesTheCatalogueLeavingTheDefaultsEmpty) {
  RenderStateSet states;
  states.Init(device_.Get());
  EXPECT_EQ(Count("CreateRasterizerState"), kRasterizers);
  EXPECT_EQ(Count("CreateBlendState"), kBlends - 1) << "the default entry stays empty";
  EXPECT_EQ(Count("CreateDepthStencilState"), kDepthStencils - 1) << "the default entry stays empty";
  EXPECT_EQ(states.Blend(BS_DEFAULT), nullptr);
  EXPECT_EQ(states.DepthStencil(DSS_DEFAULT), nullptr);

  // Spot checks of the catalogue's descriptions, one distinguishing field per state rather than
  // every field.
  const gpu::RasterizerDesc& solid = states.Rasterizer(RS_SOLID)->Desc();
  EXPECT_EQ(solid.fillMode, gpu::FillMode::Solid);
  EXPECT_EQ(solid.cullMode, gpu::CullMode::Back);
  EXPECT_TRUE(solid.frontCounterClockwise);
  EXPECT_TRUE(solid.depthClipEnable);
  EXPECT_TRUE(states.Rasterizer(RS_WIREFRAME)->Desc().multisampleEnable);
  EXPECT_EQ(states.Rasterizer(RS_NO_CULL)->Desc().cullMode, gpu::CullMode::None);
  EXPECT_FALSE(states.Rasterizer(RS_CLOCKWISE_FRONT)->Desc().frontCounterClockwise);

  const gpu::BlendDesc& transparent = states.Blend(BS_TRANSPARENT)->Desc();
  // Only render target 0 blends and writes colour, so target 1 keeps blending off and a zero write
  // mask.
  EXPECT_TRUE(transparent.blendEnable[0]);
  EXPECT_FALSE(transparent.blendEnable[1]);
  EXPECT_EQ(transparent.srcBlend, gpu::Blend::SrcAlpha);
  EXPECT_EQ(transparent.destBlend, gpu::Blend::InvSrcAlpha);
  EXPECT_EQ(transparent.srcBlendAlpha, gpu::Blend::One);
  EXPECT_EQ(transparent.destBlendAlpha, gpu::Blend::Zero);
  EXPECT_EQ(transparent.renderTargetWriteMask[0], gpu::ColorWriteAll);
  EXPECT_EQ(transparent.renderTargetWriteMask[1], 0);
  EXPECT_TRUE(states.Blend(BS_ALPHA_TO_COVERAGE)->Desc().alphaToCoverageEnable);
  EXPECT_EQ(states.Blend(BS_NO_COLOR_WRITE)->Desc().renderTargetWriteMask[0], 0);

  const gpu::DepthStencilDesc& mark = states.DepthStencil(DSS_STENCIL_MARK)->Desc();
  EXPECT_TRUE(mark.depthEnable);
  EXPECT_EQ(mark.depthWriteMask, gpu::DepthWriteMask::Zero);
  EXPECT_TRUE(mark.stencilEnable);
  EXPECT_EQ(mark.frontFace.stencilPassOp, gpu::StencilOp::Replace);
  EXPECT_EQ(mark.backFace.stencilPassOp, gpu::StencilOp::Replace);
  EXPECT_EQ(states.DepthStencil(DSS_STENCIL_INCREMENT)->Desc().frontFace.stencilPassOp, gpu::StencilOp::Incr);
  EXPECT_FALSE(states.DepthStencil(DSS_STENCIL_EQUAL_NO_DEPTH)->Desc().depthEnable);
  EXPECT_EQ(states.DepthStencil(DSS_STENCIL_EQUAL)->Desc().frontFace.stencilFunc, gpu::ComparisonFunc::Equal);
}

// Before Init each current index is one past its list, so the first selection of any valid index
// differs from it and is never skipped.
TEST_F(RenderStateSetTest, NothingIsSelectedAfterConstruction) {
  RenderStateSet states;
  EXPECT_EQ(states.CurrentRasterizer(), kRasterizers);
  EXPECT_EQ(states.CurrentBlend(), kBlends);
  EXPECT_EQ(states.CurrentDepthStencil(), kDepthStencils);
}

TEST_F(RenderStateSetTest, DefaultEntriesBindNoObjectAndReferenceZero) {
  RenderStateSet states;
  states.Init(device_.Get());
  device_->ClearLog();
  // A default entry binds a null object; for depth-stencil the requested reference 7 is logged as
  // 0, while a real entry below keeps the 7.
  states.SetBlendState(device_.Get(), BS_DEFAULT, zero_, 0xFFFFFFFFu);
  states.SetDepthStencilState(device_.Get(), DSS_DEFAULT, 7);
  ASSERT_EQ(device_->Log().size(), 2u);
  EXPECT_EQ(device_->Log()[0].rfind("SetBlendState null", 0), 0u) << device_->Log()[0];
  EXPECT_EQ(device_->Log()[1], "SetDepthStencilState null 0");
  states.SetDepthStencilState(device_.Get(), DSS_STENCIL_MARK, 7);
  // DepthStencil(1) is the object DSS_STENCIL_MARK selects, and NameOf gives the name the recorder
  // logs for it.
  EXPECT_EQ(device_->Log()[2], "SetDepthStencilState " + device_->NameOf(states.DepthStencil(1)) + " 7");
}

// Selections of the same index twice in a row: both reach the device in the Direct3D 10
// flavour, only the first in the Direct3D 11 one (whatever the blend factor or reference).
TEST_F(RenderStateSetTest, RepeatedIndicesReachTheDeviceOnlyInTheFirstFlavour) {
  const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  struct Case {
    bool d3d11;
    size_t expectedCalls;
  } cases[] = {{false, 6}, {true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d3d11 ? "D3D11" : "D3D10");
    RenderStateSet d3d10;
    D3D11::RenderStateSet d3d11;
    // Both flavours are driven through the shared base reference, so the calls and expectations
    // are the same for each.
    RenderStateSetBase& states = c.d3d11 ? static_cast<RenderStateSetBase&>(d3d11) : d3d10;
    states.Init(device_.Get());
    device_->ClearLog();
    states.SetBlendState(device_.Get(), BS_TRANSPARENT, zero_, 0xFFFFFFFFu);
    states.SetBlendState(device_.Get(), BS_TRANSPARENT, half, 0xFFFFFFFFu);
    states.SetRasterizerState(device_.Get(), RS_SOLID);
    states.SetRasterizerState(device_.Get(), RS_SOLID);
    states.SetDepthStencilState(device_.Get(), DSS_STENCIL_EQUAL, 1);
    states.SetDepthStencilState(device_.Get(), DSS_STENCIL_EQUAL, 2);
    // Unbinding the previous case's states destroys them: count the selections only.
    EXPECT_EQ(Count("Set"), c.expectedCalls) << testing::PrintToString(device_->Log());
    // The stored indices are those the calls chose: 2 for BS_TRANSPARENT and DSS_STENCIL_EQUAL, 0
    // for RS_SOLID.
    EXPECT_EQ(states.CurrentBlend(), 2u);
    EXPECT_EQ(states.CurrentRasterizer(), 0u);
    EXPECT_EQ(states.CurrentDepthStencil(), 2u);
  }
}

// Each count is the first index past its list, so each call must throw std::out_of_range, log
// nothing and keep the previous selection, here still the one-past-the-end index.
TEST_F(RenderStateSetTest, IndexOutsideItsListThrowsBeforeAnyDeviceCall) {
  RenderStateSet states;
  states.Init(device_.Get());
  device_->ClearLog();
  EXPECT_THROW(states.SetRasterizerState(device_.Get(), kRasterizers), std::out_of_range);
  EXPECT_THROW(states.SetBlendState(device_.Get(), kBlends, zero_, 0xFFFFFFFFu), std::out_of_range);
  EXPECT_THROW(states.SetDepthStencilState(device_.Get(), kDepthStencils, 0), std::out_of_range);
  EXPECT_TRUE(device_->Log().empty());
  EXPECT_EQ(states.CurrentRasterizer(), kRasterizers);
}

TEST_F(RenderStateSetTest, DestructionReleasesExactlyTheCreatedStates) {
  { RenderStateSet never; }
  EXPECT_TRUE(device_->Log().empty());
  {
    RenderStateSet states;
    states.Init(device_.Get());
    device_->ClearLog();
  }
  // Every rasterizer is released, plus every blend and depth-stencil state except the two defaults
  // that were never created.
  EXPECT_EQ(Count("Destroy #"), kRasterizers + kBlends - 1 + kDepthStencils - 1) << "every state but the two defaults";
}

}  // namespace
