// Platform-internal: the OpenGL device class, shared by the files that implement it.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <map>

#include "Platform/Gpu/Device.h"
#include "Platform/Gpu/OpenGL/GlObjects.h"

namespace gpu {

class GlDevice final : public Device {
 public:
  GlDevice(SDL_Window* window, SDL_GLContext context);
  ~GlDevice() override;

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

  SDL_Window* Window() const { return window_; }
  // Called with the window once the context is deleted (the window layer's retained surface).
  void SetWindowRelease(void (*releaseWindow)(SDL_Window*)) { releaseWindow_ = releaseWindow; }
  // Drops every cached framebuffer that uses texture `name` (called as a texture goes).
  void ForgetTexture(GLuint name);
  // Writes rows of one subresource of a GL texture.
  void UploadSubresource(const Texture& texture, uint32_t subresource, const void* data, uint32_t rowPitch);
  // Makes the mip levels GenerateMips left to make of `texture`, if any.
  void MakeDeferredMips(const Texture& texture);
  // Framebuffer for a set of targets, from the cache or made now.
  GLuint FramebufferFor(uint32_t count, RenderTargetView* const* views, DepthStencilView* depth);
  // Re-binds the current targets (after a present or a clear used other framebuffers).
  void RestoreOutput() { ApplyRenderTargets(); }
  // Re-applies the states a present or a clear opened up (scissor, write masks).
  void RestoreStates() {
    ApplyBlendState();
    ApplyRasterizerState();
  }

 protected:
  void ApplyInputLayout() override { inputsDirty_ = true; }
  void ApplyVertexBuffers(uint32_t, uint32_t) override { inputsDirty_ = true; }
  void ApplyIndexBuffer() override { inputsDirty_ = true; }
  void ApplyPrimitiveTopology() override {}
  void ApplyProgram() override;
  void ApplyConstantBuffers(uint32_t startSlot, uint32_t count) override;
  void ApplyShaderResources(uint32_t startSlot, uint32_t count) override;
  void ApplySamplers(uint32_t startSlot, uint32_t count) override;
  void ApplyStreamOutTarget() override {}
  void ApplyRasterizerState() override;
  void ApplyViewports() override;
  void ApplyScissorRects() override;
  void ApplyRenderTargets() override;
  void ApplyBlendState() override;
  void ApplyDepthStencilState() override;
  void ExecuteDraw(const DrawCall& call) override;

 private:
  // One attachment of a cached framebuffer: texture name, mip level, layer + 1 (0: all layers).
  using FramebufferKey = std::array<uint32_t, 3 * (kMaxRenderTargets + 1) + 1>;

  void CreateNullTextures();
  void BindInputs();
  // Makes the deferred mip levels that the coming draw can sample.
  void MakeSampledMips();
  // Binds, for the coming draw, a view of one level and a sampler without mip filter to every unit
  // the program samples at that one level only; gives the units of the last draw back their own.
  void BindOneLevelReads();
  // The GL texture and sampler through which `unit` reads `level` alone; false when the view or the
  // sampler is not of a kind read that way.
  bool OneLevelRead(uint32_t unit, uint8_t level, GLuint* texture, GLuint* sampler);
  // The bound framebuffer when `color` (at draw buffer *drawBuffer) or `depth` is one of its
  // targets, else 0.
  GLuint BoundFramebufferWith(const RenderTargetView* color, const DepthStencilView* depth, GLint* drawBuffer);
  bool CheckTexture(const char* what, Format format, uint32_t size, uint32_t arraySize);

  SDL_Window* window_;
  void (*releaseWindow_)(SDL_Window*) = nullptr;
  SDL_GLContext context_;
  std::map<FramebufferKey, GLuint> framebuffers_;
  GLuint emptyFramebuffer_ = 0;  // for passes with no target at all (stream output)
  GLuint boundFramebuffer_ = 0;  // what ApplyRenderTargets bound last
  GLuint emptyVao_ = 0;          // for programs that read no vertex input
  GLuint nullTextures_[4] = {};  // 1x1 transparent black: 1-D, 2-D, 2-D array, cube
  GLuint defaultSampler_ = 0;
  GLuint defaultOneLevelSampler_ = 0;  // the default sampler without mip filter
  uint32_t oneLevelUnits_ = 0;         // units BindOneLevelReads swapped, one bit each
  std::array<std::pair<GLuint, GLuint>, kMaxShaderResources> oneLevelBound_{};  // what it bound there
  bool hasOffsetClamp_ = false;                                                 // GL_ARB_polygon_offset_clamp present
  bool inputsDirty_ = true;
};

}  // namespace gpu
