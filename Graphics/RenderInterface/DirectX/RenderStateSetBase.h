// The fixed catalogue of rasterizer, blend and depth-stencil states, selected by index; shared by both renderers.
#pragma once

#include <cstdint>
#include <vector>

namespace gpu {
class Device;
class RasterizerState;
class BlendState;
class DepthStencilState;
}  // namespace gpu

// Rasterizer indices.
enum RasterizerStateIndex : uint32_t { RS_SOLID = 0, RS_WIREFRAME = 1, RS_NO_CULL = 2, RS_CLOCKWISE_FRONT = 3 };
// Blend indices; 0 is the device default.
enum BlendStateIndex : uint32_t { BS_DEFAULT = 0, BS_ALPHA_TO_COVERAGE = 1, BS_TRANSPARENT = 2, BS_NO_COLOR_WRITE = 3 };
// Depth-stencil indices; 0 is the device default.
enum DepthStencilStateIndex : uint32_t {
  DSS_DEFAULT = 0,
  DSS_STENCIL_MARK = 1,
  DSS_STENCIL_EQUAL = 2,
  DSS_STENCIL_INCREMENT = 3,
  DSS_STENCIL_EQUAL_NO_DEPTH = 4,
};

// The state objects are made once by Init and only bound afterwards. An index outside its list
// throws std::out_of_range before any device call. The two renderers differ in one rule: the
// Direct3D 11 flavour skips a selection whose index equals the current one.
class RenderStateSetBase {
 public:
  // Releases every state it holds.
  ~RenderStateSetBase();
  RenderStateSetBase(const RenderStateSetBase&) = delete;
  RenderStateSetBase& operator=(const RenderStateSetBase&) = delete;

  // Creates rasterizer states 0-3, blend states 1-3 and depth-stencil states 1-4 (a failed
  // creation leaves its entry empty, which selects the device default).
  void Init(gpu::Device* device);
  // Releases every state and forgets the selection, as after construction (a renderer whose
  // Init fails gives its device objects back at once).
  void Release();

  void SetRasterizerState(gpu::Device* device, uint32_t index);
  // Index 0 binds the default blend state; the factor and mask go to the device unchanged.
  void SetBlendState(gpu::Device* device, uint32_t index, const float blendFactor[4], uint32_t sampleMask);
  // Index 0 binds the default depth-stencil state with reference 0 whatever `stencilRef` says.
  void SetDepthStencilState(gpu::Device* device, uint32_t index, uint32_t stencilRef);

  uint32_t CurrentRasterizer() const { return uCurRasterizer_; }
  uint32_t CurrentBlend() const { return uCurBlend_; }
  uint32_t CurrentDepthStencil() const { return uCurDepthStencil_; }
  // The state object at an index (no reference added); null for an empty entry.
  gpu::RasterizerState* Rasterizer(uint32_t index) const { return vecRasterizer_.at(index); }
  gpu::BlendState* Blend(uint32_t index) const { return vecBlend_.at(index); }
  gpu::DepthStencilState* DepthStencil(uint32_t index) const { return vecDepthStencil_.at(index); }

 protected:
  explicit RenderStateSetBase(bool skipRepeatedIndex);

 private:
  void CreateRasterizerStates(gpu::Device* device);
  void CreateBlendStates(gpu::Device* device);
  void CreateDepthStencilStates(gpu::Device* device);

  std::vector<gpu::RasterizerState*> vecRasterizer_;
  uint32_t uCurRasterizer_;
  std::vector<gpu::BlendState*> vecBlend_;
  uint32_t uCurBlend_;
  std::vector<gpu::DepthStencilState*> vecDepthStencil_;
  uint32_t uCurDepthStencil_;
  bool bSkipRepeatedIndex_;
};
