// The binding rules every back end shares: references held, targets unbound from inputs, draw checks.
#include "Platform/Gpu/Device.h"

#include <algorithm>

#include "Core/Assert.h"
#include "Core/Print.h"

namespace gpu {

namespace {

// True when `view` reads a texture that one of the bound targets writes.
bool ReadsBoundTarget(const PipelineState& state, const ShaderResourceView* view) {
  // A null view reads nothing, so it never conflicts. Views are compared by their texture, so two
  // different views of one texture count as the same.
  if (view == nullptr) return false;
  const Texture* texture = view->GetResource();
  for (uint32_t i = 0; i < state.renderTargetCount; ++i) {
    if (state.renderTargets[i] && state.renderTargets[i]->GetResource() == texture) return true;
  }
  // The depth-stencil view is checked even when no color target is bound.
  return state.depthStencil && state.depthStencil->GetResource() == texture;
}

// Objects carry their own device's GPU names: binding one on another device is a bug.
void CheckOwner(const Device* device, const DeviceChild* object) {
  // Null always passes, since every binding call accepts null to unbind.
  HP_FAIL_IF(object != nullptr && &object->GetDevice() != device, "GPU object bound on a device that did not make it");
}

const char* DrawName(DrawKind kind) {
  switch (kind) {
    case DrawKind::Draw: return "Draw";
    case DrawKind::DrawIndexed: return "DrawIndexed";
    case DrawKind::DrawInstanced: return "DrawInstanced";
    case DrawKind::DrawIndexedInstanced: return "DrawIndexedInstanced";
    case DrawKind::DrawAuto: return "DrawAuto";
  }
  // Reached only for a value outside the enumerators.
  return "Draw";
}

}  // namespace

Device::~Device() = default;

// The device deletes itself once both conditions hold: its outside reference is gone (released_)
// and its last child has been destroyed. Whichever of the two happens last triggers the delete.
void Device::ReleaseChild() {
  HP_FAIL_IF(childRefs_ == 0, "GPU device child count underflow");
  if (--childRefs_ == 0 && released_) delete this;
}

// The temporary child count keeps ReleaseChild from deleting the device while ClearState drops
// references whose destructors call back into it. The closing ReleaseChild deletes the device only
// if no children are left; otherwise the last child's destructor does it.
void Device::OnLastRelease() {
  // Hold ourselves while the bindings go: dropping them may release the last child.
  RetainChild();
  released_ = true;
  OnShutdown();
  ClearState();
  ReleaseChild();
}

void Device::SetInputLayout(InputLayout* layout) {
  CheckOwner(this, layout);
  state_.inputLayout = GpuRef<InputLayout>(layout);
  ApplyInputLayout();
}

void Device::SetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers, const uint32_t* strides,
                              const uint32_t* offsets) {
  HP_FAIL_IF(startSlot + count > kMaxInputSlots, "Vertex buffer slot out of range");
  bool unbindStreamOut = false;
  for (uint32_t i = 0; i < count; ++i) {
    // A null `buffers` array unbinds every slot in the range, and null strides or offsets store 0.
    Buffer* buffer = buffers ? buffers[i] : nullptr;
    CheckOwner(this, buffer);
    state_.vertexBuffers[startSlot + i] = GpuRef<Buffer>(buffer);
    state_.strides[startSlot + i] = strides ? strides[i] : 0;
    state_.offsets[startSlot + i] = offsets ? offsets[i] : 0;
    // Only buffers actually being bound are compared, so binding null never disturbs stream
    // output.
    unbindStreamOut |= buffer != nullptr && buffer == state_.streamOutTarget.Get();
  }
  // A buffer is either read as vertices or written by stream output, never both at once.
  if (unbindStreamOut) {
    // The offset is cleared along with the target, and the stream-out hook runs before the vertex
    // hook, so the back end learns of the unbind before the buffer arrives as vertices.
    state_.streamOutTarget.Reset();
    state_.streamOutOffset = 0;
    ApplyStreamOutTarget();
  }
  ApplyVertexBuffers(startSlot, count);
}

void Device::SetIndexBuffer(Buffer* buffer, Format format, uint32_t offset) {
  CheckOwner(this, buffer);
  // The format is checked only when binding a buffer; unbinding accepts any format.
  HP_FAIL_IF(buffer != nullptr && format != Format::R16_Uint && format != Format::R32_Uint,
             "Index buffers hold R16_UINT or R32_UINT indices");
  state_.indexBuffer = GpuRef<Buffer>(buffer);
  state_.indexFormat = format;
  state_.indexOffset = offset;
  ApplyIndexBuffer();
}

void Device::SetPrimitiveTopology(PrimitiveTopology topology) {
  state_.topology = topology;
  ApplyPrimitiveTopology();
}

void Device::SetProgram(Program* program) {
  CheckOwner(this, program);
  state_.program = GpuRef<Program>(program);
  ApplyProgram();
}

void Device::SetConstantBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers) {
  HP_FAIL_IF(startSlot + count > kMaxConstantBuffers, "Constant buffer slot out of range");
  for (uint32_t i = 0; i < count; ++i) {
    CheckOwner(this, buffers ? buffers[i] : nullptr);
    state_.constantBuffers[startSlot + i] = GpuRef<Buffer>(buffers ? buffers[i] : nullptr);
  }
  ApplyConstantBuffers(startSlot, count);
}

void Device::SetShaderResources(uint32_t startSlot, uint32_t count, ShaderResourceView* const* views) {
  HP_FAIL_IF(startSlot + count > kMaxShaderResources, "Shader resource slot out of range");
  for (uint32_t i = 0; i < count; ++i) {
    ShaderResourceView* view = views ? views[i] : nullptr;
    CheckOwner(this, view);
    // Reading a texture that is being drawn into is undefined; it reads as null instead.
    if (ReadsBoundTarget(state_, view)) view = nullptr;
    state_.shaderResources[startSlot + i] = GpuRef<ShaderResourceView>(view);
  }
  ApplyShaderResources(startSlot, count);
}

void Device::SetSamplers(uint32_t startSlot, uint32_t count, SamplerState* const* samplers) {
  // Sampler slots share the texture-unit limit because each sampler slot pairs with a
  // shader-resource slot.
  HP_FAIL_IF(startSlot + count > kMaxShaderResources, "Sampler slot out of range");
  for (uint32_t i = 0; i < count; ++i) {
    CheckOwner(this, samplers ? samplers[i] : nullptr);
    state_.samplers[startSlot + i] = GpuRef<SamplerState>(samplers ? samplers[i] : nullptr);
  }
  ApplySamplers(startSlot, count);
}

void Device::SetStreamOutTarget(Buffer* buffer, uint32_t offset) {
  CheckOwner(this, buffer);
  HP_FAIL_IF(buffer != nullptr && !(buffer->Desc().bindFlags & BindStreamOutput),
             "Stream-out target created without BindStreamOutput");
  state_.streamOutTarget = GpuRef<Buffer>(buffer);
  // The offset is kept only when there is a buffer; unbinding stores 0.
  state_.streamOutOffset = buffer ? offset : 0;
  if (buffer != nullptr) {
    // first and last bound the span of vertex slots that held the buffer, so the hook runs only
    // once. For example, slots 2 and 5 give ApplyVertexBuffers(2, 4), which also re-applies the
    // unchanged slots 3 and 4.
    uint32_t first = kMaxInputSlots, last = 0;
    for (uint32_t i = 0; i < kMaxInputSlots; ++i) {
      if (state_.vertexBuffers[i].Get() != buffer) continue;
      state_.vertexBuffers[i].Reset();
      first = std::min(first, i);
      last = i;
    }
    // first stays at kMaxInputSlots when no slot held the buffer, and in that case no vertex hook
    // runs.
    if (first < kMaxInputSlots) ApplyVertexBuffers(first, last - first + 1);
  }
  ApplyStreamOutTarget();
}

void Device::SetRasterizerState(RasterizerState* state) {
  CheckOwner(this, state);
  state_.rasterizer = GpuRef<RasterizerState>(state);
  ApplyRasterizerState();
}

void Device::SetViewports(uint32_t count, const Viewport* viewports) {
  HP_FAIL_IF(count > kMaxViewports, "Too many viewports");
  // Entries past `count` keep their old values but lie beyond viewportCount.
  for (uint32_t i = 0; i < count; ++i) state_.viewports[i] = viewports[i];
  state_.viewportCount = count;
  ApplyViewports();
}

void Device::SetScissorRects(uint32_t count, const ScissorRect* rects) {
  HP_FAIL_IF(count > kMaxViewports, "Too many scissor rectangles");
  for (uint32_t i = 0; i < count; ++i) state_.scissors[i] = rects[i];
  state_.scissorCount = count;
  ApplyScissorRects();
}

void Device::SetRenderTargets(uint32_t count, RenderTargetView* const* views, DepthStencilView* depthStencil) {
  HP_FAIL_IF(count > kMaxRenderTargets, "Too many render targets");
  // A null `views` array binds every color target as null while still recording `count`.
  for (uint32_t i = 0; i < count && views; ++i) CheckOwner(this, views[i]);
  CheckOwner(this, depthStencil);
  // Every slot past `count` is cleared, so targets from an earlier, larger call do not stay bound.
  for (uint32_t i = 0; i < kMaxRenderTargets; ++i)
    state_.renderTargets[i] = GpuRef<RenderTargetView>(i < count && views ? views[i] : nullptr);
  state_.renderTargetCount = count;
  state_.depthStencil = GpuRef<DepthStencilView>(depthStencil);
  // Runs after the new targets are stored in state_, because ReadsBoundTarget reads them from
  // there, and before the target hook, so conflicting inputs are unbound before the back end
  // applies the targets.
  UnbindTargetsFromShaderResources();
  ApplyRenderTargets();
}

void Device::UnbindTargetsFromShaderResources() {
  for (uint32_t i = 0; i < kMaxShaderResources; ++i) {
    // Each cleared slot gets its own one-slot hook call.
    if (!ReadsBoundTarget(state_, state_.shaderResources[i].Get())) continue;
    state_.shaderResources[i].Reset();
    ApplyShaderResources(i, 1);
  }
}

void Device::SetBlendState(BlendState* state, const float* blendFactor, uint32_t sampleMask) {
  CheckOwner(this, state);
  state_.blend = GpuRef<BlendState>(state);
  for (int i = 0; i < 4; ++i) state_.blendFactor[i] = blendFactor ? blendFactor[i] : 1.0f;
  state_.sampleMask = sampleMask;
  ApplyBlendState();
}

void Device::SetDepthStencilState(DepthStencilState* state, uint32_t stencilRef) {
  CheckOwner(this, state);
  state_.depthStencilState = GpuRef<DepthStencilState>(state);
  state_.stencilRef = stencilRef;
  ApplyDepthStencilState();
}

void Device::Draw(uint32_t vertexCount, uint32_t startVertex) {
  // Plain draws run as a single instance with no base vertex or instance offset.
  RunDraw({DrawKind::Draw, vertexCount, 1, startVertex, 0, 0});
}

void Device::DrawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) {
  RunDraw({DrawKind::DrawIndexed, indexCount, 1, startIndex, baseVertex, 0});
}

void Device::DrawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertex,
                           uint32_t startInstance) {
  RunDraw({DrawKind::DrawInstanced, vertexCountPerInstance, instanceCount, startVertex, 0, startInstance});
}

void Device::DrawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount, uint32_t startIndex,
                                  int32_t baseVertex, uint32_t startInstance) {
  RunDraw(
      {DrawKind::DrawIndexedInstanced, indexCountPerInstance, instanceCount, startIndex, baseVertex, startInstance});
}

void Device::DrawAuto() { RunDraw({DrawKind::DrawAuto, 0, 1, 0, 0, 0}); }

// Checks run in this order: program, then layout against program, then index buffer for the
// indexed kinds. The first two print once per device lifetime, since their flags are never
// cleared, while the index-buffer skip prints nothing. OnDrawSkipped is told of every refusal.
void Device::RunDraw(const DrawCall& call) {
  const Program* program = state_.program.Get();
  if (program == nullptr) {
    if (!warnedNoProgram_) Print(PrintArea::Gpu, "%s without a program draws nothing\n", DrawName(call.kind));
    warnedNoProgram_ = true;
    OnDrawSkipped(call, "no program");
    return;
  }
  const InputLayout* layout = state_.inputLayout.Get();
  // Without a layout, only a program whose input mask is 0 can draw.
  bool fed = layout ? layout->Feeds(*program) : program->InputMask() == 0;
  if (!fed) {
    if (!warnedLayout_)
      Print(PrintArea::Gpu, "%s skipped: the input layout does not feed the inputs of \"%s\"\n", DrawName(call.kind),
            program->Name().c_str());
    warnedLayout_ = true;
    OnDrawSkipped(call, "layout does not feed the program");
    return;
  }
  if ((call.kind == DrawKind::DrawIndexed || call.kind == DrawKind::DrawIndexedInstanced) && !state_.indexBuffer) {
    OnDrawSkipped(call, "no index buffer");
    return;
  }
  ExecuteDraw(call);
}

// The base class ignores skipped draws.
void Device::OnDrawSkipped(const DrawCall&, const char*) {}

// Assigning a default PipelineState drops every held reference. Every hook then runs over its full
// slot range so the back end matches the defaults.
void Device::ClearState() {
  state_ = PipelineState();
  ApplyInputLayout();
  ApplyVertexBuffers(0, kMaxInputSlots);
  ApplyIndexBuffer();
  ApplyPrimitiveTopology();
  ApplyProgram();
  ApplyConstantBuffers(0, kMaxConstantBuffers);
  ApplyShaderResources(0, kMaxShaderResources);
  ApplySamplers(0, kMaxShaderResources);
  ApplyStreamOutTarget();
  ApplyRasterizerState();
  ApplyViewports();
  ApplyScissorRects();
  ApplyRenderTargets();
  ApplyBlendState();
  ApplyDepthStencilState();
}

ShaderResourceView* Device::GetShaderResource(uint32_t slot) const {
  // An out-of-range slot reads as null rather than failing.
  return slot < kMaxShaderResources ? state_.shaderResources[slot].Get() : nullptr;
}

// Each child counts toward childRefs_ from construction to destruction, which keeps the device
// alive until the last child is gone.
DeviceChild::DeviceChild(Device& device) : device_(&device) { device.RetainChild(); }

DeviceChild::~DeviceChild() { device_->ReleaseChild(); }

}  // namespace gpu
