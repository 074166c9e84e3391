// The GPU device: creates resources, views, states and programs, holds the pipeline bindings, draws.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Gpu/GpuObject.h"
#include "Platform/Gpu/GpuProgram.h"
#include "Platform/Gpu/GpuQuery.h"
#include "Platform/Gpu/GpuResources.h"
#include "Platform/Gpu/GpuStates.h"
#include "Platform/Gpu/InputSemantics.h"
#include "Platform/Gpu/SwapChain.h"

namespace gpu {

constexpr uint32_t kMaxShaderResources = 16;  // texture units; sampler slots pair with them
constexpr uint32_t kMaxConstantBuffers = 14;
constexpr uint32_t kMaxViewports = 16;

// The pipeline bindings every back end shares. Bound objects hold a reference here, so
// releasing a bound object elsewhere never leaves the device with a dangling binding.
struct PipelineState {
  GpuRef<InputLayout> inputLayout;
  GpuRef<Buffer> vertexBuffers[kMaxInputSlots];
  uint32_t strides[kMaxInputSlots] = {};
  uint32_t offsets[kMaxInputSlots] = {};
  GpuRef<Buffer> indexBuffer;
  Format indexFormat = Format::R16_Uint;
  uint32_t indexOffset = 0;
  PrimitiveTopology topology = PrimitiveTopology::Undefined;
  GpuRef<Program> program;
  GpuRef<Buffer> constantBuffers[kMaxConstantBuffers];
  GpuRef<ShaderResourceView> shaderResources[kMaxShaderResources];
  GpuRef<SamplerState> samplers[kMaxShaderResources];
  GpuRef<Buffer> streamOutTarget;
  uint32_t streamOutOffset = 0;
  GpuRef<RasterizerState> rasterizer;
  Viewport viewports[kMaxViewports];
  uint32_t viewportCount = 0;
  ScissorRect scissors[kMaxViewports];
  uint32_t scissorCount = 0;
  GpuRef<RenderTargetView> renderTargets[kMaxRenderTargets];
  uint32_t renderTargetCount = 0;
  GpuRef<DepthStencilView> depthStencil;
  GpuRef<BlendState> blend;
  float blendFactor[4] = {1, 1, 1, 1};
  uint32_t sampleMask = 0xFFFFFFFFu;
  GpuRef<DepthStencilState> depthStencilState;
  uint32_t stencilRef = 0;
};

// What kind of draw a DrawCall is.
enum class DrawKind : uint32_t { Draw, DrawIndexed, DrawInstanced, DrawIndexedInstanced, DrawAuto };

struct DrawCall {
  DrawKind kind = DrawKind::Draw;
  uint32_t count = 0;  // vertices or indices (per instance)
  uint32_t instanceCount = 1;
  uint32_t start = 0;  // first vertex or first index
  int32_t baseVertex = 0;
  uint32_t startInstance = 0;
};

// A Direct3D-10-shaped device. Create* results carry one reference for the caller and are
// null on failure (with a printed line). Binding calls take effect for the following draws;
// a null state object selects the default state, a null view reads as transparent black.
// Off-screen targets use the upper-left origin and a 0..1 depth range, so projections and
// texture coordinates written for that convention work unchanged.
class Device : public GpuObject {
 public:
  // --- creation
  virtual Buffer* CreateBuffer(const BufferDesc& desc, const SubresourceData* initialData) = 0;
  // `initialData` holds one entry per subresource (mip levels of slice 0 first); required
  // for immutable textures.
  virtual Texture1D* CreateTexture1D(const Texture1DDesc& desc, const SubresourceData* initialData) = 0;
  virtual Texture2D* CreateTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData) = 0;
  // A null description views the whole texture in its own format.
  virtual ShaderResourceView* CreateShaderResourceView(Texture* texture, const ShaderResourceViewDesc* desc) = 0;
  virtual RenderTargetView* CreateRenderTargetView(Texture* texture, const RenderTargetViewDesc* desc) = 0;
  virtual DepthStencilView* CreateDepthStencilView(Texture* texture, const DepthStencilViewDesc* desc) = 0;
  virtual RasterizerState* CreateRasterizerState(const RasterizerDesc& desc) = 0;
  virtual BlendState* CreateBlendState(const BlendDesc& desc) = 0;
  virtual DepthStencilState* CreateDepthStencilState(const DepthStencilDesc& desc) = 0;
  virtual SamplerState* CreateSamplerState(const SamplerDesc& desc) = 0;
  // Compiles and links the stages. On failure returns null and, when `errors` is given,
  // the compiler's text prefixed with the desc's name.
  virtual Program* CreateProgram(const ProgramDesc& desc, std::string* errors) = 0;
  // Null (with a printed line) when the elements do not feed `signature` (see ResolveInputLayout).
  virtual InputLayout* CreateInputLayout(const InputElementDesc* elements, uint32_t count,
                                         const Program& signature) = 0;
  // The swap chain of the device's window. A second one replaces nothing: both present
  // into the same window.
  virtual SwapChain* CreateSwapChain(const SwapChainDesc& desc) = 0;
  // Number of quality levels for `sampleCount` samples of `format` (0: not supported).
  virtual uint32_t CheckMultisampleQualityLevels(Format format, uint32_t sampleCount) = 0;
  // A query of `kind`, not yet begun.
  virtual Query* CreateQuery(QueryKind kind) = 0;

  // --- input assembly
  void SetInputLayout(InputLayout* layout);
  void SetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers, const uint32_t* strides,
                        const uint32_t* offsets);
  // `format` is R16_Uint or R32_Uint.
  void SetIndexBuffer(Buffer* buffer, Format format, uint32_t offset);
  void SetPrimitiveTopology(PrimitiveTopology topology);

  // --- shaders: one program for every stage; resources and samplers share slot numbers
  void SetProgram(Program* program);
  void SetConstantBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers);
  // A view whose texture is bound as a target at the time is bound as null instead.
  void SetShaderResources(uint32_t startSlot, uint32_t count, ShaderResourceView* const* views);
  void SetSamplers(uint32_t startSlot, uint32_t count, SamplerState* const* samplers);

  // --- stream output: one buffer; a null buffer stops streaming. The buffer is unbound
  // from every vertex slot.
  void SetStreamOutTarget(Buffer* buffer, uint32_t offset);

  // --- rasterizer and output merger
  void SetRasterizerState(RasterizerState* state);
  void SetViewports(uint32_t count, const Viewport* viewports);
  // Rectangles used while the rasterizer state enables the scissor test.
  void SetScissorRects(uint32_t count, const ScissorRect* rects);
  // Targets are unbound from every shader-resource slot that reads their textures.
  void SetRenderTargets(uint32_t count, RenderTargetView* const* views, DepthStencilView* depthStencil);
  // `blendFactor` null means (1, 1, 1, 1).
  void SetBlendState(BlendState* state, const float* blendFactor, uint32_t sampleMask);
  void SetDepthStencilState(DepthStencilState* state, uint32_t stencilRef);

  // --- draws. A draw without a program, or whose layout does not feed the program's
  // inputs, draws nothing (printed once).
  void Draw(uint32_t vertexCount, uint32_t startVertex);
  void DrawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex);
  void DrawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertex,
                     uint32_t startInstance);
  void DrawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount, uint32_t startIndex,
                            int32_t baseVertex, uint32_t startInstance);
  // Draws as many vertices as the last stream-out pass wrote into the buffer of vertex slot 0.
  void DrawAuto();

  // --- clears write every channel whatever the bound blend and depth-stencil states say.
  virtual void ClearRenderTargetView(RenderTargetView* view, const float rgba[4]) = 0;
  virtual void ClearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil) = 0;

  // --- data
  // Rebuilds every mip level below the view's most detailed one.
  virtual void GenerateMips(ShaderResourceView* view) = 0;
  // Replaces a whole subresource (buffers: subresource 0, the whole buffer) with `data`.
  virtual void UpdateSubresource(Resource* resource, uint32_t subresource, const void* data, uint32_t rowPitch,
                                 uint32_t depthPitch) = 0;
  // Copies everything of `source` into `dest` (same kind, size and format). A staging
  // destination makes device data readable through Map.
  virtual void CopyResource(Resource* dest, Resource* source) = 0;

  // Unbinds everything and restores the default states.
  void ClearState();

  // --- what is bound (no reference added)
  const PipelineState& State() const { return state_; }
  ShaderResourceView* GetShaderResource(uint32_t slot) const;

 protected:
  Device() = default;
  ~Device() override;

  // Hooks: the back end applies the part of `state_` that a binding call changed.
  virtual void ApplyInputLayout() = 0;
  virtual void ApplyVertexBuffers(uint32_t startSlot, uint32_t count) = 0;
  virtual void ApplyIndexBuffer() = 0;
  virtual void ApplyPrimitiveTopology() = 0;
  virtual void ApplyProgram() = 0;
  virtual void ApplyConstantBuffers(uint32_t startSlot, uint32_t count) = 0;
  virtual void ApplyShaderResources(uint32_t startSlot, uint32_t count) = 0;
  virtual void ApplySamplers(uint32_t startSlot, uint32_t count) = 0;
  virtual void ApplyStreamOutTarget() = 0;
  virtual void ApplyRasterizerState() = 0;
  virtual void ApplyViewports() = 0;
  virtual void ApplyScissorRects() = 0;
  virtual void ApplyRenderTargets() = 0;
  virtual void ApplyBlendState() = 0;
  virtual void ApplyDepthStencilState() = 0;
  // Runs a draw that passed the checks.
  virtual void ExecuteDraw(const DrawCall& call) = 0;
  // Told about a draw the checks refused (the recording back end logs it).
  virtual void OnDrawSkipped(const DrawCall& call, const char* reason);

  // Called once when the last outside reference is gone, before the bindings are dropped.
  virtual void OnShutdown() {}

  PipelineState state_;

 private:
  friend class DeviceChild;
  void RetainChild() { ++childRefs_; }
  void ReleaseChild();
  void OnLastRelease() override;
  void RunDraw(const DrawCall& call);
  void UnbindTargetsFromShaderResources();

  uint32_t childRefs_ = 0;
  bool released_ = false;
  bool warnedNoProgram_ = false;
  bool warnedLayout_ = false;
};

}  // namespace gpu
