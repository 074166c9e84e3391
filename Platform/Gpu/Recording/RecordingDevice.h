// A device without a GPU that logs every call, for call-level tests of the renderer.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Gpu/Device.h"

namespace gpu {

// Implements the whole device interface in memory. Every call leaves one line in the log
// ("SetRenderTargets [#4] depth=#5"); objects are named #1, #2, ... in creation order.
// Buffers keep their bytes so tests can check what was uploaded. Programs read their
// vertex inputs from the vertex source's `in` declarations.
class RecordingDevice final : public Device {
 public:
  RecordingDevice();

  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // Whether calls leave lines in the log (on at first). Off, the device keeps no line and builds
  // none, and still does everything else (objects, names, buffer bytes, draw validation): what
  // remains is the caller's own cost, which is what a benchmark measures.
  void SetLogging(bool on) { logging_ = on; }
  bool IsLogging() const { return logging_; }
  // Adds a line of the caller's own (for example an effect-variable write) while logging.
  void Note(std::string line) {
    if (logging_) log_.push_back(std::move(line));
  }
  // "#n" for an object made by this device, "null" for null.
  std::string NameOf(const void* object) const;
  // Bytes of a buffer as last written (creation, Map, UpdateSubresource); null if unknown.
  const std::vector<uint8_t>* BufferBytes(const Buffer* buffer) const;

  // What Present returns from now on (Ok at first).
  void SetPresentStatus(PresentStatus status) { presentStatus_ = status; }
  PresentStatus PresentStatusToReturn() const { return presentStatus_; }
  // What CheckMultisampleQualityLevels answers for 2, 4 and 8 samples (4 at first).
  void SetMultisampleQualityLevels(uint32_t levels) { qualityLevels_ = levels; }

  Buffer* CreateBuffer(const BufferDesc& desc, const SubresourceData* initialData) override;
  Texture1D* CreateTexture1D(const Texture1DDesc& desc, const SubresourceData* initialData) override;
  Texture2D* CreateTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData) override;
  ShaderResourceView* CreateShaderResourceView(Texture* texture, const ShaderResourceViewDesc* desc) override;
  RenderTargetView* CreateRenderTargetView(Texture* texture, const RenderTargetViewDesc* desc) override;
  DepthStencilView* CreateDepthStencilView(Texture* texture, const DepthStencilViewDesc* desc) override;
  RasterizerState* CreateRasterizerState(const RasterizerDesc& desc) override;
  BlendState* CreateBlendState(const BlendDesc& desc) override;
  DepthStencilState* CreateDepthStencilState(const DepthStencilDesc& desc) override;
  SamplerState* CreateSamplerState(const SamplerDesc& desc) override;
  Program* CreateProgram(const ProgramDesc& desc, std::string* errors) override;
  InputLayout* CreateInputLayout(const InputElementDesc* elements, uint32_t count, const Program& signature) override;
  SwapChain* CreateSwapChain(const SwapChainDesc& desc) override;
  uint32_t CheckMultisampleQualityLevels(Format format, uint32_t sampleCount) override;
  Query* CreateQuery(QueryKind kind) override;

  void ClearRenderTargetView(RenderTargetView* view, const float rgba[4]) override;
  void ClearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil) override;
  void GenerateMips(ShaderResourceView* view) override;
  void UpdateSubresource(Resource* resource, uint32_t subresource, const void* data, uint32_t rowPitch,
                         uint32_t depthPitch) override;
  void CopyResource(Resource* dest, Resource* source) override;

  // Used by the recorded objects themselves.
  uint32_t Register(const void* object);
  void Forget(const void* object);

 protected:
  void ApplyInputLayout() override;
  void ApplyVertexBuffers(uint32_t startSlot, uint32_t count) override;
  void ApplyIndexBuffer() override;
  void ApplyPrimitiveTopology() override;
  void ApplyProgram() override;
  void ApplyConstantBuffers(uint32_t startSlot, uint32_t count) override;
  void ApplyShaderResources(uint32_t startSlot, uint32_t count) override;
  void ApplySamplers(uint32_t startSlot, uint32_t count) override;
  void ApplyStreamOutTarget() override;
  void ApplyRasterizerState() override;
  void ApplyViewports() override;
  void ApplyScissorRects() override;
  void ApplyRenderTargets() override;
  void ApplyBlendState() override;
  void ApplyDepthStencilState() override;
  void ExecuteDraw(const DrawCall& call) override;
  void OnDrawSkipped(const DrawCall& call, const char* reason) override;
  void OnShutdown() override { shuttingDown_ = true; }

 private:
  template <class T>
  std::string List(const GpuRef<T>* refs, uint32_t start, uint32_t count) const;

  std::vector<std::string> log_;
  std::unordered_map<const void*, uint32_t> ids_;
  uint32_t nextId_ = 1;
  PresentStatus presentStatus_ = PresentStatus::Ok;
  uint32_t qualityLevels_ = 4;
  bool shuttingDown_ = false;  // the bindings dropped at the end are not logged
  bool logging_ = true;
  // Whether a binding or draw makes a line: while logging, and not for the bindings dropped at the end.
  bool LogsCalls() const { return logging_ && !shuttingDown_; }
};

}  // namespace gpu
