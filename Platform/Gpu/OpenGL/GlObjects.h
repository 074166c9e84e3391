// Platform-internal: the OpenGL objects behind the device's resources, views, states and programs.
#pragma once

#include <epoxy/gl.h>

#include <array>

#include "Platform/Gpu/Device.h"

namespace gpu {

class GlDevice;

class GlBuffer final : public Buffer {
 public:
  GlBuffer(GlDevice& device, const BufferDesc& desc, GLuint name, GLuint feedback);
  ~GlBuffer() override;
  void* Map(MapType type) override;
  void Unmap() override;

  GLuint name;
  GLuint feedback;            // transform-feedback object of stream-out buffers, else 0
  bool streamedOnce = false;  // a stream-out pass has written it, so DrawAuto has a count
  bool mapped = false;
};

// Texture storage shared by the 1-D and 2-D kinds.
struct GlTextureStorage {
  GLuint name = 0;  // 0 for staging textures, which live in CPU memory
  GLenum target = 0;
  GLenum internalFormat = 0;
  // Mip levels GenerateMips left to make: those below level `mipsFrom` are still to be made from
  // it (0: none are). The device makes them before anything can read or overwrite them.
  mutable uint32_t mipsFrom = 0;
  mutable GLuint firstTwoLevels = 0;  // a view of levels 0 and 1, made at the first GenerateMips
  // Views of one level each (index: the level; 0 unused), made when a draw reads that level alone.
  mutable std::array<GLuint, 16> levelViews{};
};

class GlTexture1D final : public Texture1D {
 public:
  GlTexture1D(GlDevice& device, const Texture1DDesc& desc, uint32_t mipLevels, GlTextureStorage storage);
  ~GlTexture1D() override;
  void UploadMapped(uint32_t subresource, const void* data, uint32_t rowPitch) override;
  GlTextureStorage gl;
};

class GlTexture2D final : public Texture2D {
 public:
  GlTexture2D(GlDevice& device, const Texture2DDesc& desc, uint32_t mipLevels, GlTextureStorage storage);
  ~GlTexture2D() override;
  void UploadMapped(uint32_t subresource, const void* data, uint32_t rowPitch) override;
  GlTextureStorage gl;
};

// GL storage of either texture kind.
const GlTextureStorage& StorageOf(const Texture& texture);

class GlShaderResourceView final : public ShaderResourceView {
 public:
  // `ownsName`: the name is a texture view made for this view, deleted with it.
  GlShaderResourceView(GlDevice& device, Texture& texture, const ShaderResourceViewDesc& desc, GLuint name,
                       bool ownsName);
  ~GlShaderResourceView() override;
  GLuint name;
  bool ownsName;
};

class GlRenderTargetView final : public RenderTargetView {
 public:
  GlRenderTargetView(GlDevice& device, Texture& texture, const RenderTargetViewDesc& desc);
};

class GlDepthStencilView final : public DepthStencilView {
 public:
  GlDepthStencilView(GlDevice& device, Texture& texture, const DepthStencilViewDesc& desc);
};

class GlRasterizerState final : public RasterizerState {
 public:
  GlRasterizerState(GlDevice& device, const RasterizerDesc& desc);
};

class GlBlendState final : public BlendState {
 public:
  GlBlendState(GlDevice& device, const BlendDesc& desc);
};

class GlDepthStencilState final : public DepthStencilState {
 public:
  GlDepthStencilState(GlDevice& device, const DepthStencilDesc& desc);
};

class GlSamplerState final : public SamplerState {
 public:
  GlSamplerState(GlDevice& device, const SamplerDesc& desc, GLuint name);
  ~GlSamplerState() override;
  GLuint name;
  mutable GLuint oneLevel = 0;  // the same sampler without mip filter, made when first needed
};

class GlProgram final : public Program {
 public:
  GlProgram(GlDevice& device, const ProgramDesc& desc, std::vector<ProgramInput> inputs, GLuint name,
            GLenum feedbackPrimitive);
  ~GlProgram() override;
  GLuint name;
  GLenum feedbackPrimitive;  // primitive kind the geometry stage emits; 0 without one
};

class GlInputLayout final : public InputLayout {
 public:
  GlInputLayout(GlDevice& device, std::vector<ResolvedInputElement> elements, GLuint vao);
  ~GlInputLayout() override;
  GLuint vao;
  uint32_t slotMask = 0;  // vertex slots the layout reads
};

// Makes the sampler object of a description (shared by sampler states and the default sampler).
GLuint MakeGlSampler(const SamplerDesc& desc);

}  // namespace gpu
