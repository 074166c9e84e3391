// The recording back end: every device call becomes one log line; no GPU is touched.
#include "Platform/Gpu/Recording/RecordingDevice.h"

#include "Core/Print.h"
#include "Platform/Gpu/Recording/RecordingObjects.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace gpu {

using namespace recording;

namespace {

// %g gives the shortest form, so 0.5 prints as "0.5" and 1.0 as "1".
std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", v);
  return text;
}

// clang-format off
const char* kTopologyNames[] = {"Undefined", "PointList", "LineList", "LineStrip", "TriangleList",
                                "TriangleStrip", "LineListAdj", "LineStripAdj", "TriangleListAdj",
                                "TriangleStripAdj"};
// clang-format on

const char* kDrawNames[] = {"Draw", "DrawIndexed", "DrawInstanced", "DrawIndexedInstanced", "DrawAuto"};

std::string DrawText(const DrawCall& call) {
  // kDrawNames is indexed by the enum's value, so its order must follow DrawKind.
  std::string text = kDrawNames[static_cast<int>(call.kind)];
  switch (call.kind) {
    case DrawKind::Draw: return text + " " + std::to_string(call.count) + " " + std::to_string(call.start);
    case DrawKind::DrawIndexed:
      return text + " " + std::to_string(call.count) + " " + std::to_string(call.start) + " " +
             std::to_string(call.baseVertex);
    case DrawKind::DrawInstanced:
      return text + " " + std::to_string(call.count) + " " + std::to_string(call.instanceCount) + " " +
             std::to_string(call.start) + " " + std::to_string(call.startInstance);
    case DrawKind::DrawIndexedInstanced:
      return text + " " + std::to_string(call.count) + " " + std::to_string(call.instanceCount) + " " +
             std::to_string(call.start) + " " + std::to_string(call.baseVertex) + " " +
             std::to_string(call.startInstance);
    case DrawKind::DrawAuto: return text;
  }
  return text;
}

}  // namespace

RecordingDevice::RecordingDevice() = default;

// Ids rise by one for each object and are never handed out again. Registering an address again
// overwrites its id.
uint32_t RecordingDevice::Register(const void* object) {
  ids_[object] = nextId_;
  return nextId_++;
}

// After this, NameOf reports "?" for the object until it is registered again under a new id.
void RecordingDevice::Forget(const void* object) { ids_.erase(object); }

std::string RecordingDevice::NameOf(const void* object) const {
  if (object == nullptr) return "null";
  auto found = ids_.find(object);
  // Null prints "null", an unknown pointer "?", and a known one "#" plus its id.
  return found == ids_.end() ? "?" : "#" + std::to_string(found->second);
}

const std::vector<uint8_t>* RecordingDevice::BufferBytes(const Buffer* buffer) const {
  // A buffer that is not in ids_ (never registered, or forgotten) gets null instead of a cast.
  if (buffer == nullptr || ids_.count(buffer) == 0) return nullptr;
  return &static_cast<const RecBuffer*>(buffer)->bytes;
}

Buffer* RecordingDevice::CreateBuffer(const BufferDesc& desc, const SubresourceData* initialData) {
  const void* data = initialData ? initialData->data : nullptr;
  // Zero size, or Immutable usage without data, is refused; the refusal is logged too.
  if (desc.byteWidth == 0 || (desc.usage == Usage::Immutable && data == nullptr)) {
    Note("CreateBuffer refused");
    return nullptr;
  }
  auto* buffer = new RecBuffer(*this, desc);
  // Copies byteWidth bytes, so the initial data must hold at least that many.
  if (data) std::memcpy(buffer->bytes.data(), data, desc.byteWidth);
  std::ostringstream line;
  // Once std::hex is applied, every later integer in the stream prints in hex, so both bind and
  // cpu print in hex.
  line << "CreateBuffer " << NameOf(buffer) << " bytes=" << desc.byteWidth << " usage=" << static_cast<int>(desc.usage)
       << " bind=0x" << std::hex << desc.bindFlags << " cpu=0x" << desc.cpuAccessFlags << (data ? " data" : "");
  Note(line.str());
  return buffer;
}

Texture1D* RecordingDevice::CreateTexture1D(const Texture1DDesc& desc, const SubresourceData* initialData) {
  if (desc.width == 0 || desc.arraySize == 0 || FormatBytes(desc.format) == 0 ||
      (desc.usage == Usage::Immutable && initialData == nullptr)) {
    Note("CreateTexture1D refused");
    return nullptr;
  }
  // A mipLevels of 0 means the full chain for the width.
  uint32_t mips = desc.mipLevels ? desc.mipLevels : FullMipCount(desc.width, 1);
  auto* texture = new RecTexture<Texture1D, Texture1DDesc>(*this, desc, mips);
  std::ostringstream line;
  line << "CreateTexture1D " << NameOf(texture) << " " << desc.width << " mips=" << mips << " array=" << desc.arraySize
       << " " << FormatName(desc.format) << " usage=" << static_cast<int>(desc.usage) << " bind=0x" << std::hex
       << desc.bindFlags << (initialData ? " data" : "");
  Note(line.str());
  return texture;
}

Texture2D* RecordingDevice::CreateTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData) {
  if (desc.width == 0 || desc.height == 0 || desc.arraySize == 0 || FormatBytes(desc.format) == 0 ||
      (desc.usage == Usage::Immutable && initialData == nullptr)) {
    Note("CreateTexture2D refused");
    return nullptr;
  }
  // A mipLevels of 0 means the full chain for the larger of width and height, as FullMipCount
  // computes it.
  uint32_t mips = desc.mipLevels ? desc.mipLevels : FullMipCount(desc.width, desc.height);
  auto* texture = new RecTexture<Texture2D, Texture2DDesc>(*this, desc, mips);
  std::ostringstream line;
  line << "CreateTexture2D " << NameOf(texture) << " " << desc.width << "x" << desc.height << " mips=" << mips
       << " array=" << desc.arraySize << " " << FormatName(desc.format) << " samples=" << desc.sampleCount << "/"
       << desc.sampleQuality << " usage=" << static_cast<int>(desc.usage) << " bind=0x" << std::hex << desc.bindFlags
       << " misc=0x" << desc.miscFlags << (initialData ? " data" : "");
  Note(line.str());
  return texture;
}

ShaderResourceView* RecordingDevice::CreateShaderResourceView(Texture* texture, const ShaderResourceViewDesc* asked) {
  // Only the null and bind-flag checks apply: unlike the GL device, mip and slice ranges are not
  // checked.
  if (texture == nullptr || !(texture->BindFlagsOf() & BindShaderResource)) {
    Note("CreateShaderResourceView refused");
    return nullptr;
  }
  ShaderResourceViewDesc desc;
  if (asked)
    desc = *asked;
  else
    desc.format = texture->GetFormat(), desc.arraySize = texture->ArraySize();
  auto* view = new RecView<ShaderResourceView, ShaderResourceViewDesc>(*this, *texture, desc);
  Note("CreateShaderResourceView " + NameOf(view) + " of " + NameOf(texture) + " " + FormatName(desc.format));
  return view;
}

RenderTargetView* RecordingDevice::CreateRenderTargetView(Texture* texture, const RenderTargetViewDesc* asked) {
  if (texture == nullptr || !(texture->BindFlagsOf() & BindRenderTarget)) {
    Note("CreateRenderTargetView refused");
    return nullptr;
  }
  RenderTargetViewDesc desc;
  if (asked)
    desc = *asked;
  else
    desc.format = texture->GetFormat(), desc.arraySize = texture->ArraySize();
  auto* view = new RecView<RenderTargetView, RenderTargetViewDesc>(*this, *texture, desc);
  Note("CreateRenderTargetView " + NameOf(view) + " of " + NameOf(texture));
  return view;
}

DepthStencilView* RecordingDevice::CreateDepthStencilView(Texture* texture, const DepthStencilViewDesc* asked) {
  if (texture == nullptr || !(texture->BindFlagsOf() & BindDepthStencil)) {
    Note("CreateDepthStencilView refused");
    return nullptr;
  }
  DepthStencilViewDesc desc;
  if (asked)
    desc = *asked;
  else
    desc.format = texture->GetFormat(), desc.arraySize = texture->ArraySize();
  auto* view = new RecView<DepthStencilView, DepthStencilViewDesc>(*this, *texture, desc);
  Note("CreateDepthStencilView " + NameOf(view) + " of " + NameOf(texture) + " " + FormatName(desc.format));
  return view;
}

// State objects are never refused; each gets an id and a log line.
RasterizerState* RecordingDevice::CreateRasterizerState(const RasterizerDesc& desc) {
  auto* state = new RecState<RasterizerState, RasterizerDesc>(*this, desc);
  Note("CreateRasterizerState " + NameOf(state) + " fill=" + std::to_string(static_cast<int>(desc.fillMode)) +
       " cull=" + std::to_string(static_cast<int>(desc.cullMode)) +
       " ccw=" + std::to_string(desc.frontCounterClockwise) + " clip=" + std::to_string(desc.depthClipEnable) +
       " msaa=" + std::to_string(desc.multisampleEnable));
  return state;
}

BlendState* RecordingDevice::CreateBlendState(const BlendDesc& desc) {
  auto* state = new RecState<BlendState, BlendDesc>(*this, desc);
  Note("CreateBlendState " + NameOf(state) + " a2c=" + std::to_string(desc.alphaToCoverageEnable) +
       " blend=" + std::to_string(desc.blendEnable[0]) + " color=" + std::to_string(static_cast<int>(desc.srcBlend)) +
       "," + std::to_string(static_cast<int>(desc.destBlend)) + "," + std::to_string(static_cast<int>(desc.blendOp)) +
       " alpha=" + std::to_string(static_cast<int>(desc.srcBlendAlpha)) + "," +
       std::to_string(static_cast<int>(desc.destBlendAlpha)) + "," +
       std::to_string(static_cast<int>(desc.blendOpAlpha)) + " mask=" + std::to_string(desc.renderTargetWriteMask[0]));
  return state;
}

DepthStencilState* RecordingDevice::CreateDepthStencilState(const DepthStencilDesc& desc) {
  auto* state = new RecState<DepthStencilState, DepthStencilDesc>(*this, desc);
  Note("CreateDepthStencilState " + NameOf(state) + " depth=" + std::to_string(desc.depthEnable) +
       " write=" + std::to_string(static_cast<int>(desc.depthWriteMask)) +
       " func=" + std::to_string(static_cast<int>(desc.depthFunc)) + " stencil=" + std::to_string(desc.stencilEnable));
  return state;
}

SamplerState* RecordingDevice::CreateSamplerState(const SamplerDesc& desc) {
  auto* state = new RecState<SamplerState, SamplerDesc>(*this, desc);
  Note("CreateSamplerState " + NameOf(state) + " filter=" + std::to_string(static_cast<int>(desc.filter)));
  return state;
}

Query* RecordingDevice::CreateQuery(QueryKind kind) {
  auto* query = new RecQuery(*this, kind);
  Note("CreateQuery " + NameOf(query) + " kind=" + std::to_string(static_cast<int>(kind)));
  return query;
}

Program* RecordingDevice::CreateProgram(const ProgramDesc& desc, std::string* errors) {
  std::string error;
  // The vertex inputs are parsed first. An empty vertex source replaces any parse error with "no
  // vertex stage".
  std::vector<ProgramInput> inputs = ParseVertexInputs(desc.vertexSource, &error);
  if (desc.vertexSource.empty()) error = "no vertex stage";
  if (!error.empty()) {
    // errors is optional; when given, it receives the program name with the reason.
    if (errors) *errors = desc.name + ": " + error;
    Note("CreateProgram refused " + desc.name);
    return nullptr;
  }
  auto* program = new RecProgram(*this, desc, std::move(inputs));
  Note("CreateProgram " + NameOf(program) + " " + desc.name);
  return program;
}

InputLayout* RecordingDevice::CreateInputLayout(const InputElementDesc* elements, uint32_t count,
                                                const Program& signature) {
  std::vector<ResolvedInputElement> resolved;
  std::string error;
  // A failure is both printed and written to the log.
  if (!ResolveInputLayout(elements, count, signature, &resolved, &error)) {
    Print(PrintArea::Gpu, "input layout not created: %s\n", error.c_str());
    Note("CreateInputLayout refused: " + error);
    return nullptr;
  }
  auto* layout = new RecInputLayout(*this, std::move(resolved));
  Note("CreateInputLayout " + NameOf(layout) + " elements=" + std::to_string(count) + " for " + NameOf(&signature));
  return layout;
}

SwapChain* RecordingDevice::CreateSwapChain(const SwapChainDesc& desc) {
  std::ostringstream line;
  line << "CreateSwapChain " << desc.width << "x" << desc.height << " " << desc.refreshNumerator << "/"
       << desc.refreshDenominator << " " << FormatName(desc.format) << " samples=" << desc.sampleCount << "/"
       << desc.sampleQuality << " buffers=" << desc.bufferCount << " windowed=" << desc.windowed;
  // The description is logged before the chain exists, and its id goes on a second line once it is
  // built.
  Note(line.str());
  auto* chain = new RecSwapChain(*this, desc);
  Note("SwapChain " + NameOf(chain));
  return chain;
}

uint32_t RecordingDevice::CheckMultisampleQualityLevels(Format format, uint32_t sampleCount) {
  // Create and query calls log whether or not logging_ is on; the per-frame calls below check it
  // first.
  Note("CheckMultisampleQualityLevels " + std::string(FormatName(format)) + " " + std::to_string(sampleCount));
  if (sampleCount <= 1) return 1;
  // Only 2, 4 and 8 samples are accepted; they get the configured qualityLevels_, and any other
  // count gets 0.
  return sampleCount == 2 || sampleCount == 4 || sampleCount == 8 ? qualityLevels_ : 0;
}

void RecordingDevice::ClearRenderTargetView(RenderTargetView* view, const float rgba[4]) {
  if (!logging_) return;
  Note("ClearRenderTargetView " + NameOf(view) + " (" + Num(rgba[0]) + "," + Num(rgba[1]) + "," + Num(rgba[2]) + "," +
       Num(rgba[3]) + ")");
}

void RecordingDevice::ClearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil) {
  if (!logging_) return;
  Note("ClearDepthStencilView " + NameOf(view) + " flags=" + std::to_string(clearFlags) + " depth=" + Num(depth) +
       " stencil=" + std::to_string(stencil));
}

void RecordingDevice::GenerateMips(ShaderResourceView* view) {
  if (logging_) Note("GenerateMips " + NameOf(view));
}

void RecordingDevice::UpdateSubresource(Resource* resource, uint32_t subresource, const void* data, uint32_t rowPitch,
                                        uint32_t) {
  if (logging_)
    Note("UpdateSubresource " + NameOf(resource) + " " + std::to_string(subresource) +
         " pitch=" + std::to_string(rowPitch));
  // Only buffers keep contents. The whole buffer is overwritten from data whatever subresource or
  // pitch says, so data must cover bytes.size(); textures are only logged.
  if (resource && data && resource->Dimension() == ResourceDimension::Buffer) {
    auto* buffer = static_cast<RecBuffer*>(resource);
    std::memcpy(buffer->bytes.data(), data, buffer->bytes.size());
  }
}

void RecordingDevice::CopyResource(Resource* dest, Resource* source) {
  if (logging_) Note("CopyResource " + NameOf(dest) + " " + NameOf(source));
  if (dest && source && dest->Dimension() == ResourceDimension::Buffer &&
      source->Dimension() == ResourceDimension::Buffer) {
    auto* d = static_cast<RecBuffer*>(dest);
    auto* s = static_cast<RecBuffer*>(source);
    // Buffers of different sizes are left unchanged, though the call is still logged.
    if (d->bytes.size() == s->bytes.size()) d->bytes = s->bytes;
  }
}

template <class T>
std::string RecordingDevice::List(const GpuRef<T>* refs, uint32_t start, uint32_t count) const {
  // Example: start 2, count 3 gives "2 [#4 #5 null]".
  std::string text = std::to_string(start) + " [";
  for (uint32_t i = 0; i < count; ++i) text += (i ? " " : "") + NameOf(refs[start + i].Get());
  return text + "]";
}

void RecordingDevice::ApplyInputLayout() {
  if (LogsCalls()) Note("SetInputLayout " + NameOf(state_.inputLayout.Get()));
}

void RecordingDevice::ApplyVertexBuffers(uint32_t startSlot, uint32_t count) {
  if (!LogsCalls()) return;
  std::string text = "SetVertexBuffers " + std::to_string(startSlot) + " [";
  // Each entry prints as name/stride/offset for one slot.
  for (uint32_t i = startSlot; i < startSlot + count; ++i)
    text += (i > startSlot ? " " : "") + NameOf(state_.vertexBuffers[i].Get()) + "/" +
            std::to_string(state_.strides[i]) + "/" + std::to_string(state_.offsets[i]);
  Note(text + "]");
}

void RecordingDevice::ApplyIndexBuffer() {
  if (LogsCalls())
    Note("SetIndexBuffer " + NameOf(state_.indexBuffer.Get()) + " " + FormatName(state_.indexFormat) + " " +
         std::to_string(state_.indexOffset));
}

void RecordingDevice::ApplyPrimitiveTopology() {
  // The topology enum's value indexes kTopologyNames, so the two must keep the same order.
  if (LogsCalls()) Note(std::string("SetPrimitiveTopology ") + kTopologyNames[static_cast<int>(state_.topology)]);
}

void RecordingDevice::ApplyProgram() {
  if (LogsCalls()) Note("SetProgram " + NameOf(state_.program.Get()));
}

void RecordingDevice::ApplyConstantBuffers(uint32_t startSlot, uint32_t count) {
  if (LogsCalls()) Note("SetConstantBuffers " + List(state_.constantBuffers, startSlot, count));
}

void RecordingDevice::ApplyShaderResources(uint32_t startSlot, uint32_t count) {
  if (LogsCalls()) Note("SetShaderResources " + List(state_.shaderResources, startSlot, count));
}

void RecordingDevice::ApplySamplers(uint32_t startSlot, uint32_t count) {
  if (LogsCalls()) Note("SetSamplers " + List(state_.samplers, startSlot, count));
}

void RecordingDevice::ApplyStreamOutTarget() {
  if (LogsCalls())
    Note("SetStreamOutTarget " + NameOf(state_.streamOutTarget.Get()) + " " + std::to_string(state_.streamOutOffset));
}

void RecordingDevice::ApplyRasterizerState() {
  if (LogsCalls()) Note("SetRasterizerState " + NameOf(state_.rasterizer.Get()));
}

void RecordingDevice::ApplyViewports() {
  if (!LogsCalls()) return;
  std::string text = "SetViewports " + std::to_string(state_.viewportCount);
  for (uint32_t i = 0; i < state_.viewportCount; ++i) {
    const Viewport& v = state_.viewports[i];
    text += " (" + Num(v.topLeftX) + "," + Num(v.topLeftY) + "," + Num(v.width) + "," + Num(v.height) + "," +
            Num(v.minDepth) + "," + Num(v.maxDepth) + ")";
  }
  Note(text);
}

void RecordingDevice::ApplyScissorRects() {
  if (!LogsCalls()) return;
  std::string text = "SetScissorRects " + std::to_string(state_.scissorCount);
  for (uint32_t i = 0; i < state_.scissorCount; ++i) {
    const ScissorRect& r = state_.scissors[i];
    text += " (" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
            std::to_string(r.bottom) + ")";
  }
  Note(text);
}

void RecordingDevice::ApplyRenderTargets() {
  if (LogsCalls())
    Note("SetRenderTargets " + List(state_.renderTargets, 0, state_.renderTargetCount).substr(2) +
         " depth=" + NameOf(state_.depthStencil.Get()));
}

void RecordingDevice::ApplyBlendState() {
  if (!LogsCalls()) return;
  const float* f = state_.blendFactor;
  char mask[16];
  // "0x" plus eight hex digits and the terminator fit within the 16 bytes.
  std::snprintf(mask, sizeof(mask), "0x%08X", state_.sampleMask);
  Note("SetBlendState " + NameOf(state_.blend.Get()) + " (" + Num(f[0]) + "," + Num(f[1]) + "," + Num(f[2]) + "," +
       Num(f[3]) + ") " + mask);
}

void RecordingDevice::ApplyDepthStencilState() {
  if (LogsCalls())
    Note("SetDepthStencilState " + NameOf(state_.depthStencilState.Get()) + " " + std::to_string(state_.stencilRef));
}

void RecordingDevice::ExecuteDraw(const DrawCall& call) {
  if (logging_) Note(DrawText(call));
}

void RecordingDevice::OnDrawSkipped(const DrawCall& call, const char* reason) {
  // The draw is logged as usual, with the skip reason added after it.
  if (logging_) Note(DrawText(call) + " skipped: " + reason);
}

}  // namespace gpu
