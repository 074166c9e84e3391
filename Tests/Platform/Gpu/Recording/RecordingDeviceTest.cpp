// The recording back end: the call log, the binding rules every back end shares, lifetimes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Core/Assert.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace gpu {
namespace {

// kPosTex feeds this vertex shader: POSITION is three floats at offset 0 and TEXCOORD two floats
// at offset 12, making a 20-byte vertex. Programs built from it need a layout that supplies both
// inputs before a draw runs.
const char* const kVertexShader = R"(
in vec3 POSITION;
in vec2 TEXCOORD;
out vec2 uv;
void main() { gl_Position = vec4(POSITION, 1.0); uv = TEXCOORD; })";

// clang-format off
const InputElementDesc kPosTex[] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, InputClassification::PerVertex, 0},
    {"TEXCOORD", 0, Format::R32G32_Float, 0, 12, InputClassification::PerVertex, 0}};
// clang-format on

class RecordingDeviceTest : public ::testing::Test {
 protected:
  // Adopt takes over the creation reference without adding one, so a texture returned through Own
  // has RefCount 1.
  template <class T>
  static GpuRef<T> Own(T* object) {
    return GpuRef<T>::Adopt(object);
  }

  // The texture is 4x4 RGBA8 with no initial data; only the bind flags vary from test to test.
  GpuRef<Texture2D> MakeTexture(uint32_t bind) {
    Texture2DDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.format = Format::R8G8B8A8_Unorm;
    desc.bindFlags = bind;
    return Own(device_->CreateTexture2D(desc, nullptr));
  }

  GpuRef<Program> MakeProgram() {
    ProgramDesc desc;
    desc.name = "quad";
    desc.vertexSource = kVertexShader;
    desc.fragmentSource = "out vec4 c; void main() { c = vec4(1); }";
    return Own(device_->CreateProgram(desc, nullptr));
  }

  // Looks for an exact line anywhere in the log, whatever its position.
  bool Logged(const std::string& line) const {
    const auto& log = device_->Log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  // gtest builds a new fixture, and so a new device, for each test, so object names start again
  // from #1 in every test.
  GpuRef<RecordingDevice> device_ = GpuRef<RecordingDevice>::Adopt(new RecordingDevice());
};

TEST_F(RecordingDeviceTest, LogsTheCallsOfADrawInOrder) {
  // Four vertices of five floats each (position and uv); they are zero because only the log is
  // checked.
  const float quad[4 * 5] = {};
  const uint32_t indices[6] = {0, 1, 3, 1, 2, 3};
  BufferDesc vbDesc{sizeof(quad), Usage::Immutable, BindVertexBuffer, 0, 0};
  BufferDesc ibDesc{sizeof(indices), Usage::Immutable, BindIndexBuffer, 0, 0};
  SubresourceData vbData{quad, 0, 0}, ibData{indices, 0, 0};
  GpuRef<Buffer> vb = Own(device_->CreateBuffer(vbDesc, &vbData));
  GpuRef<Buffer> ib = Own(device_->CreateBuffer(ibDesc, &ibData));
  GpuRef<Texture2D> color = MakeTexture(BindRenderTarget | BindShaderResource);
  GpuRef<RenderTargetView> rtv = Own(device_->CreateRenderTargetView(color.Get(), nullptr));
  GpuRef<Program> program = MakeProgram();
  GpuRef<InputLayout> layout = Own(device_->CreateInputLayout(kPosTex, 2, *program));
  ASSERT_TRUE(layout);
  // Dropping the lines logged so far leaves the expected list holding only the calls of the draw
  // itself.
  device_->ClearLog();

  RenderTargetView* target = rtv.Get();
  device_->SetRenderTargets(1, &target, nullptr);
  Viewport viewport{0, 0, 4, 4, 0, 1};
  device_->SetViewports(1, &viewport);
  const float black[4] = {0, 0, 0, 1};
  device_->ClearRenderTargetView(rtv.Get(), black);
  device_->SetInputLayout(layout.Get());
  device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
  Buffer* vertexBuffer = vb.Get();
  uint32_t stride = 20, offset = 0;
  device_->SetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
  device_->SetIndexBuffer(ib.Get(), Format::R32_Uint, 0);
  device_->SetProgram(program.Get());
  device_->DrawIndexed(6, 0, 0);

  // Names follow creation order in this device: vb #1, ib #2, the colour texture #3, rtv #4,
  // program #5, layout #6. Each set call adds one line, in call order.
  const std::vector<std::string> expected = {
      "SetRenderTargets [#4] depth=null",
      "SetViewports 1 (0,0,4,4,0,1)",
      "ClearRenderTargetView #4 (0,0,0,1)",
      "SetInputLayout #6",
      "SetPrimitiveTopology TriangleList",
      "SetVertexBuffers 0 [#1/20/0]",
      "SetIndexBuffer #2 R32_UINT 0",
      "SetProgram #5",
      "DrawIndexed 6 0 0",
  };
  EXPECT_EQ(device_->Log(), expected);
  // The device keeps its own copy of each buffer's bytes; here that copy is the 6 × 4 = 24 bytes
  // of indices.
  ASSERT_NE(device_->BufferBytes(ib.Get()), nullptr);
  EXPECT_EQ(device_->BufferBytes(ib.Get())->size(), sizeof(indices));
}

TEST_F(RecordingDeviceTest, DrawsThatCannotRunAreLoggedAsSkipped) {
  device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
  // With no program set, the draw is logged with "skipped: no program".
  device_->Draw(3, 0);
  GpuRef<Program> program = MakeProgram();
  device_->SetProgram(program.Get());
  device_->Draw(3, 0);  // no layout, but the program reads POSITION and TEXCOORD
  const InputElementDesc positionOnly[] = {kPosTex[0]};
  ProgramDesc narrowDesc;
  narrowDesc.name = "narrow";
  narrowDesc.vertexSource = "in vec3 POSITION; void main() { gl_Position = vec4(POSITION, 1); }";
  GpuRef<Program> narrow = Own(device_->CreateProgram(narrowDesc, nullptr));
  // This layout is valid for the narrow program it was checked against, but it is bound while the
  // wider program, which also reads TEXCOORD, is still set.
  GpuRef<InputLayout> layout = Own(device_->CreateInputLayout(positionOnly, 1, *narrow));
  ASSERT_TRUE(layout);
  device_->SetInputLayout(layout.Get());
  device_->DrawIndexed(6, 0, 0);  // the layout lacks TEXCOORD
  EXPECT_TRUE(Logged("Draw 3 0 skipped: no program"));
  EXPECT_TRUE(Logged("Draw 3 0 skipped: layout does not feed the program"));
  EXPECT_TRUE(Logged("DrawIndexed 6 0 0 skipped: layout does not feed the program"));
  // A layout that cannot feed its own signature program is not made at all.
  EXPECT_EQ(device_->CreateInputLayout(positionOnly, 1, *program), nullptr);
}

TEST_F(RecordingDeviceTest, AppendedOffsetsAndPerInstanceSlots) {
  ProgramDesc desc;
  desc.name = "instanced";
  // TYPE is declared uint, so its input is marked integer. Inputs() keeps declaration order, which
  // makes index 3 TYPE.
  desc.vertexSource = "in vec3 POSITION;\nin vec4 WORLD;\nin vec4 WORLD1;\nin uint TYPE;\nvoid main() {}";
  GpuRef<Program> program = Own(device_->CreateProgram(desc, nullptr));
  ASSERT_TRUE(program);
  ASSERT_EQ(program->Inputs().size(), 4u);
  EXPECT_TRUE(program->Inputs()[3].isInteger);
  // kAppendAlignedElement places an element right after the previous one in the same slot.
  // POSITION takes 12 bytes, so TYPE lands at 12. The second WORLD follows the 16-byte first one
  // in slot 1, so it lands at 16, and semantic index 1 resolves to the attribute WORLD1.
  const InputElementDesc elements[] = {
      {"POSITION", 0, Format::R32G32B32_Float, 0, kAppendAlignedElement, InputClassification::PerVertex, 0},
      {"TYPE", 0, Format::R32_Uint, 0, kAppendAlignedElement, InputClassification::PerVertex, 0},
      {"WORLD", 0, Format::R32G32B32A32_Float, 1, 0, InputClassification::PerInstance, 1},
      {"WORLD", 1, Format::R32G32B32A32_Float, 1, kAppendAlignedElement, InputClassification::PerInstance, 1}};
  GpuRef<InputLayout> layout = Own(device_->CreateInputLayout(elements, 4, *program));
  ASSERT_TRUE(layout);
  const auto& resolved = layout->Elements();
  EXPECT_EQ(resolved[1].offset, 12u);
  EXPECT_EQ(resolved[3].attribute, "WORLD1");
  EXPECT_EQ(resolved[3].offset, 16u);
  EXPECT_TRUE(resolved[3].perInstance);
  // One slot cannot carry per-vertex and per-instance data at once.
  InputElementDesc mixed[] = {elements[0], elements[1], elements[2], elements[3]};
  // This moves the per-instance WORLD into slot 0, beside the per-vertex POSITION and TYPE.
  mixed[2].inputSlot = 0;
  EXPECT_EQ(device_->CreateInputLayout(mixed, 4, *program), nullptr);
  // Integer inputs need integer formats.
  InputElementDesc floatType[] = {elements[0], elements[1], elements[2], elements[3]};
  // TYPE is uint in the shader, so a float format for it is rejected.
  floatType[1].format = Format::R32_Float;
  EXPECT_EQ(device_->CreateInputLayout(floatType, 4, *program), nullptr);
}

TEST_F(RecordingDeviceTest, TargetsAreUnboundFromShaderResourceSlots) {
  GpuRef<Texture2D> texture = MakeTexture(BindRenderTarget | BindShaderResource);
  GpuRef<Texture2D> other = MakeTexture(BindShaderResource);
  GpuRef<ShaderResourceView> srv = Own(device_->CreateShaderResourceView(texture.Get(), nullptr));
  GpuRef<ShaderResourceView> otherSrv = Own(device_->CreateShaderResourceView(other.Get(), nullptr));
  GpuRef<RenderTargetView> rtv = Own(device_->CreateRenderTargetView(texture.Get(), nullptr));
  // srv is bound twice, at slots 0 and 3; slot 2 is left empty.
  ShaderResourceView* views[4] = {srv.Get(), otherSrv.Get(), nullptr, srv.Get()};
  device_->SetShaderResources(0, 4, views);
  RenderTargetView* target = rtv.Get();
  // Binding the texture as a target clears every slot that views it, so slots 0 and 3 go null
  // while slot 1, a view of another texture, stays.
  device_->SetRenderTargets(1, &target, nullptr);
  EXPECT_EQ(device_->GetShaderResource(0), nullptr);
  EXPECT_EQ(device_->GetShaderResource(1), otherSrv.Get());
  EXPECT_EQ(device_->GetShaderResource(3), nullptr);
  // While it is a target, binding it as a resource binds null.
  ShaderResourceView* again = srv.Get();
  device_->SetShaderResources(2, 1, &again);
  EXPECT_EQ(device_->GetShaderResource(2), nullptr);
  // Unbinding all targets lifts the rule, so the same view can be bound again.
  device_->SetRenderTargets(0, nullptr, nullptr);
  device_->SetShaderResources(2, 1, &again);
  EXPECT_EQ(device_->GetShaderResource(2), srv.Get());
}

TEST_F(RecordingDeviceTest, StreamOutTargetAndVertexSlotsExcludeEachOther) {
  // The buffer has room for 8 vertices of 56 bytes and allows both vertex and stream-out binding.
  BufferDesc desc{56 * 8, Usage::Default, BindVertexBuffer | BindStreamOutput, 0, 0};
  GpuRef<Buffer> buffer = Own(device_->CreateBuffer(desc, nullptr));
  Buffer* b = buffer.Get();
  uint32_t stride = 56, offset = 0;
  device_->SetVertexBuffers(0, 1, &b, &stride, &offset);
  // Setting it as the stream-out target removes it from vertex slot 0; the call at 548 does the
  // reverse.
  device_->SetStreamOutTarget(b, 0);
  EXPECT_EQ(device_->State().vertexBuffers[0].Get(), nullptr);
  EXPECT_EQ(device_->State().streamOutTarget.Get(), b);
  device_->SetVertexBuffers(0, 1, &b, &stride, &offset);
  EXPECT_EQ(device_->State().streamOutTarget.Get(), nullptr);
  EXPECT_EQ(device_->State().vertexBuffers[0].Get(), b);
}

// Queries are logged where they bracket the draws; without a GPU there is no count to report.
TEST_F(RecordingDeviceTest, QueriesAreLoggedAndReportNothing) {
  GpuRef<Query> query = Own(device_->CreateQuery(QueryKind::StreamOutStatistics));
  ASSERT_TRUE(query);
  EXPECT_EQ(query->Kind(), QueryKind::StreamOutStatistics);
  // The name is read before the log is cleared, so the expected log holds just the Begin and End
  // lines.
  const std::string name = device_->NameOf(query.Get());
  device_->ClearLog();
  query->Begin();
  query->End();
  StreamOutStatistics stats;
  stats.primitivesWritten = 7;
  // GetData fails and leaves the struct untouched, which is why the 7 set above survives.
  EXPECT_FALSE(query->GetData(&stats));
  EXPECT_EQ(stats.primitivesWritten, 7u);
  EXPECT_EQ(device_->Log(), (std::vector<std::string>{"BeginQuery " + name, "EndQuery " + name}));
}

TEST_F(RecordingDeviceTest, ViewsHoldTheirTextureAndBindingsHoldTheirObjects) {
  GpuRef<Texture2D> texture = MakeTexture(BindShaderResource);
  EXPECT_EQ(texture->RefCount(), 1u);
  // Creating the view adds its own reference to the texture, taking its count from 1 to 2.
  ShaderResourceView* view = device_->CreateShaderResourceView(texture.Get(), nullptr);
  EXPECT_EQ(texture->RefCount(), 2u);
  // AddRef and Release return the new count, so they give 2 and then 1.
  EXPECT_EQ(view->AddRef(), 2u);
  EXPECT_EQ(view->Release(), 1u);
  // In this fresh device the texture is #1 and the view #2.
  texture.Reset();  // #1: kept alive by the view
  EXPECT_FALSE(Logged("Destroy #1"));
  device_->SetShaderResources(0, 1, &view);
  // The binding holds its own reference, so releasing the test's reference leaves 1.
  EXPECT_EQ(view->Release(), 1u);  // the binding still holds the view
  EXPECT_FALSE(Logged("Destroy #2"));
  ShaderResourceView* none = nullptr;
  // Clearing the slot drops the view's last reference. Destroying the view then releases the
  // texture, which is why #2 is logged before #1.
  device_->SetShaderResources(0, 1, &none);
  const auto& log = device_->Log();
  auto view2 = std::find(log.begin(), log.end(), "Destroy #2");
  auto tex1 = std::find(log.begin(), log.end(), "Destroy #1");
  ASSERT_NE(view2, log.end());
  ASSERT_NE(tex1, log.end());
  EXPECT_LT(view2, tex1);  // the view goes first, then the texture it held
}

TEST_F(RecordingDeviceTest, DeviceReleasedFirstLivesUntilItsLastObject) {
  GpuRef<Texture2D> texture = MakeTexture(BindRenderTarget);
  GpuRef<RenderTargetView> rtv = Own(device_->CreateRenderTargetView(texture.Get(), nullptr));
  RenderTargetView* target = rtv.Get();
  device_->SetRenderTargets(1, &target, nullptr);
  RecordingDevice* raw = device_.Get();
  // raw stays usable after this Reset because the objects created here still keep the device
  // alive.
  device_.Reset();  // the outside reference goes; the bindings are dropped
  EXPECT_EQ(raw->State().renderTargets[0].Get(), nullptr);
  texture.Reset();
  // The count of the line must be 0 because the render-target view still references texture #1.
  EXPECT_EQ(std::count(raw->Log().begin(), raw->Log().end(), "Destroy #1"), 0);  // the view still holds #1
  rtv.Reset();  // last object: the device goes with it (checked by the sanitizer builds)
}

TEST_F(RecordingDeviceTest, SwapChainRecordsItsDescriptionAndPresents) {
  // The recording device reports 4 quality levels for a count of 4 samples.
  EXPECT_EQ(device_->CheckMultisampleQualityLevels(Format::R8G8B8A8_Unorm, 4), 4u);
  SwapChainDesc desc;
  desc.width = 1280;
  desc.height = 720;
  desc.windowed = false;
  GpuRef<SwapChain> chain = Own(device_->CreateSwapChain(desc));
  ASSERT_TRUE(chain);
  // The fields not set in desc appear with their default values; windowed=0 comes from
  // desc.windowed = false.
  EXPECT_TRUE(Logged("CreateSwapChain 1280x720 60/1 R8G8B8A8_UNORM samples=1/0 buffers=1 windowed=0"));
  EXPECT_TRUE(chain->GetFullscreenState());
  GpuRef<Texture2D> back = Own(chain->GetBuffer(0));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 1280u);
  // The chain has a single buffer, so index 1 returns null.
  EXPECT_EQ(chain->GetBuffer(1), nullptr);
  EXPECT_TRUE(chain->ResizeBuffers(1, 800, 600, Format::R8G8B8A8_Unorm));
  // A zero width is refused.
  EXPECT_FALSE(chain->ResizeBuffers(1, 0, 600, Format::R8G8B8A8_Unorm));
  GpuRef<Texture2D> resized = Own(chain->GetBuffer(0));
  EXPECT_EQ(resized->Width(), 800u);
  EXPECT_EQ(chain->Present(0), PresentStatus::Ok);
  // Present returns whatever status was last set on the device.
  device_->SetPresentStatus(PresentStatus::Occluded);
  EXPECT_EQ(chain->Present(0), PresentStatus::Occluded);
  EXPECT_TRUE(chain->SetFullscreenState(false));
  EXPECT_FALSE(chain->GetFullscreenState());
}

TEST_F(RecordingDeviceTest, ZeroMipLevelsMeansTheFullChain) {
  Texture2DDesc desc;
  desc.width = 1280;
  desc.height = 720;
  // Zero mip levels asks for the full chain down to 1x1. The width 1280 halves 10 times to reach
  // 1, giving 11 levels. The height runs 720→360→180→90→45→22→11→5→2→1, so it reaches 1 at level 9
  // and stays 1.
  desc.mipLevels = 0;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.bindFlags = BindRenderTarget | BindShaderResource;
  desc.miscFlags = MiscGenerateMips;
  GpuRef<Texture2D> texture = Own(device_->CreateTexture2D(desc, nullptr));
  EXPECT_EQ(texture->MipLevels(), 11u);
  EXPECT_EQ(texture->MipWidth(10), 1u);
  EXPECT_EQ(texture->MipHeight(9), 1u);
  // The description reports the resolved count, 11, rather than the 0 that was asked for.
  EXPECT_EQ(texture->Desc().mipLevels, 11u);
}

TEST_F(RecordingDeviceTest, DynamicBuffersMapWithDiscardOnly) {
  BufferDesc dynamicDesc{64, Usage::Dynamic, BindVertexBuffer, CpuAccessWrite, 0};
  GpuRef<Buffer> dynamic = Own(device_->CreateBuffer(dynamicDesc, nullptr));
  // For a Dynamic buffer with CpuAccessWrite, a WriteDiscard map succeeds.
  auto* bytes = static_cast<uint8_t*>(dynamic->Map(MapType::WriteDiscard));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(dynamic->Map(MapType::WriteDiscard), nullptr);  // already mapped
  bytes[0] = 42;
  // Unmap commits the written byte to the device's copy of the buffer, which is where the 42 is
  // read back.
  dynamic->Unmap();
  EXPECT_EQ((*device_->BufferBytes(dynamic.Get()))[0], 42);
  // A Read map of the dynamic buffer is refused.
  EXPECT_EQ(dynamic->Map(MapType::Read), nullptr);
  BufferDesc immutableDesc{64, Usage::Immutable, BindVertexBuffer, 0, 0};
  EXPECT_EQ(device_->CreateBuffer(immutableDesc, nullptr), nullptr);  // immutable needs its data
}

// With its log off the device does all it does for a caller and keeps no line; back on, it logs again.
TEST_F(RecordingDeviceTest, WithoutItsLogTheDeviceStillBindsAndKeepsBufferBytes) {
  const uint32_t indices[3] = {0, 1, 2};
  BufferDesc ibDesc{sizeof(indices), Usage::Default, BindIndexBuffer, 0, 0};
  GpuRef<Buffer> ib = Own(device_->CreateBuffer(ibDesc, nullptr));
  GpuRef<Texture2D> color = MakeTexture(BindRenderTarget | BindShaderResource);
  GpuRef<RenderTargetView> rtv = Own(device_->CreateRenderTargetView(color.Get(), nullptr));
  GpuRef<Program> program = MakeProgram();
  device_->ClearLog();
  // While logging is off, lines are dropped rather than held back, so the lines of this block
  // never appear later.
  device_->SetLogging(false);
  EXPECT_FALSE(device_->IsLogging());

  RenderTargetView* target = rtv.Get();
  device_->SetRenderTargets(1, &target, nullptr);
  const float black[4] = {0, 0, 0, 1};
  device_->ClearRenderTargetView(rtv.Get(), black);
  device_->UpdateSubresource(ib.Get(), 0, indices, 0, 0);
  device_->SetIndexBuffer(ib.Get(), Format::R32_Uint, 0);
  device_->SetProgram(program.Get());
  device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
  device_->DrawIndexed(3, 0, 0);  // skipped: no layout
  // Even the caller's own note is dropped while logging is off.
  device_->Note("a line of the caller's own");
  EXPECT_EQ(device_->Log(), std::vector<std::string>{});
  EXPECT_EQ(device_->State().renderTargets[0].Get(), rtv.Get());
  EXPECT_EQ(device_->State().program.Get(), program.Get());
  EXPECT_EQ(device_->State().indexBuffer.Get(), ib.Get());
  ASSERT_NE(device_->BufferBytes(ib.Get()), nullptr);
  EXPECT_EQ(std::vector<uint8_t>(device_->BufferBytes(ib.Get())->begin(), device_->BufferBytes(ib.Get())->end()),
            std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(indices),
                                 reinterpret_cast<const uint8_t*>(indices) + sizeof(indices)));
  // Names are still assigned while logging is off, so the index buffer is #1.
  EXPECT_EQ(device_->NameOf(ib.Get()), "#1");

  device_->SetLogging(true);
  // The program and index buffer stay bound from the calls made while logging was off. There is
  // still no layout, so the skip reason is the layout, not a missing program.
  device_->DrawIndexed(3, 0, 0);
  EXPECT_EQ(device_->Log(), std::vector<std::string>{"DrawIndexed 3 0 0 skipped: layout does not feed the program"});
}

}  // namespace
}  // namespace gpu

namespace gpu {
namespace {

// Sends the failure's details to stderr, where death tests look, and ends the process.
void DetailsToStderr(const char*, const char* details, const char*, int) {
  // Only the details are written; the other three parameters are ignored. EXPECT_DEATH matches its
  // pattern against this stderr text.
  std::fprintf(stderr, "%s\n", details);
  // Aborting ends the process abnormally, which EXPECT_DEATH requires.
  std::abort();
}

TEST(RecordingDeviceDeathTest, BindingAnotherDevicesObjectFails) {
  // The handler is installed before the failing call, so the assertion's details reach stderr.
  SetAssertHandler(DetailsToStderr);
  GpuRef<RecordingDevice> first = GpuRef<RecordingDevice>::Adopt(new RecordingDevice());
  GpuRef<RecordingDevice> second = GpuRef<RecordingDevice>::Adopt(new RecordingDevice());
  // The state is created by first, so binding it into second fails with details that contain "did
  // not make it".
  GpuRef<RasterizerState> state = GpuRef<RasterizerState>::Adopt(first->CreateRasterizerState(RasterizerDesc()));
  EXPECT_DEATH(second->SetRasterizerState(state.Get()), "did not make it");
}

}  // namespace
}  // namespace gpu
