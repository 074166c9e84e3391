// The second renderer: its own device, swap chain, states, BasicV5 effect and an orbiting camera; each frame clears to
// the fog colour.
#pragma once

#include <cstdint>

#include "Graphics/RenderInterface/DirectX/DirectX11/RenderStateSet.h"
#include "Graphics/RenderInterface/DirectX/iDirectX.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Gpu/EffectVariables.h"
#include "Platform/Math/Math.h"

namespace D3D11 {

// Kinds of device to ask for; only the hardware one is made.
enum class DriverType : uint32_t { Unknown = 0, Hardware = 1 };

// Capability classes of a device; the renderer runs only on 11_0.
enum class FeatureLevel : uint32_t { Level_10_0 = 0xa000, Level_10_1 = 0xa100, Level_11_0 = 0xb000 };

// Makes the device for a window, reporting its capability class in `obtained`; the caller owns
// one reference. Null when no device can be made.
using DeviceFactory = gpu::Device* (*)(HWND window, DriverType type, FeatureLevel* obtained);

// Whether a virtual key is down at this moment (the light-count keys).
using KeyQuery = bool (*)(int virtualKey);

// One directional light as "gDirLights" receives it: 64 bytes, three back to back.
struct DirectionalLight {
  DirectX::XMFLOAT4 Ambient;
  DirectX::XMFLOAT4 Diffuse;
  DirectX::XMFLOAT4 Specular;
  DirectX::XMFLOAT3 Direction;
  float Pad;  // reserved, never set
};
static_assert(sizeof(DirectionalLight) == 64, "the effect reads 64-byte light records");

// The fog colour every frame is cleared to and the effect fogs towards.
constexpr float kFogColor[4] = {0.471f, 0.471f, 0.565f, 1.0f};
// Textures Init loads (bound to nothing); a file that does not load leaves its slot null.
constexpr int kTextureCount = 6;
extern const char* const kTextureFiles[kTextureCount];

// Built only for renderer kind 2. Subscribes to no message and reads nothing from the database.
class DirectXllInterface final : public iDirectX {
 public:
  // `width` x `height` is the client size. Makes no device object.
  DirectXllInterface(unsigned width, unsigned height);
  // Leaves full screen and releases every device object, the effect and the layout.
  ~DirectXllInterface() override;

  // Rebuilds the back-buffer view, depth buffer, viewport and projection. An empty device or
  // swap chain fails its check.
  void OnResize() override;
  // Device ("Direct3D11 Device Creation Failed." and false when none can be made; "Sorry, your
  // machine does not support DirectX11" and false below level 11_0), swap chain, states, the
  // packed effect (false when it does not build), layout, textures, then OnResize. Every false
  // return has released what this call made, the device and its context included.
  bool Init(HWND window) override;
  // Orbits the camera by dt, rebuilds the view, reads the light-count keys '0'-'3'.
  void Update(float dt) override;
  // Clears to the fog colour, uploads lights, eye and fog, takes the technique of the light
  // count, selects the default blend and depth-stencil states, presents. Draws nothing.
  void Render(float dt) override;
  // Stores the flag (kept off when the device offers no 4x quality level), then a new swap
  // chain and OnResize.
  void SetMultisampling(bool on) override;
  // Option 0: multisampling on for value 0, off otherwise. Option 1: rasterizer RS_SOLID for 0,
  // RS_WIREFRAME for 1. Option 2: full screen for value 0, windowed otherwise. Others: nothing.
  void SetRenderOption(int option, int value) override;
  // Remembers the position and captures the mouse for the window.
  void OnMouseDown(WPARAM buttons, int x, int y) override;
  // Ends the mouse capture.
  void OnMouseUp(WPARAM buttons, int x, int y) override;
  // Left button: orbits (a pixel is a quarter degree; the polar angle stays in [0.1, pi - 0.1]).
  // Right button: vertical motion changes the field of view. Both: both, left first.
  void OnMouseMove(WPARAM buttons, int x, int y) override;
  // Each whole notch (120) forward brings the camera 0.5 nearer; the radius stays at least 0.5.
  void OnMouseWheel(WPARAM wParam, int x, int y) override;
  // A non-negative value becomes the field of view, clamped to [0.001, pi]; then the projection
  // is rebuilt for the client aspect.
  void SetFieldOfView(float fovY) override;

  // Replaces how Init makes its device (tests); null restores the window's GPU device.
  // Returns the previous factory.
  static DeviceFactory SetDeviceFactory(DeviceFactory factory);
  // Replaces the key query Update uses (tests); null restores the window layer's key state.
  // Returns the previous query.
  static KeyQuery SetKeyQuery(KeyQuery query);

  // Read-outs (no reference added).
  gpu::Device* GetDevice() const { return pDevice_; }
  gpu::Device* GetImmediateContext() const { return pImmediateContext_; }
  gpu::RenderTargetView* GetRenderTargetView() const { return pRenderTargetView_; }
  gpu::Texture2D* GetDepthStencilBuffer() const { return pDepthStencilBuffer_; }
  gpu::DepthStencilView* GetDepthStencilView() const { return pDepthStencilView_; }
  const gpu::Viewport& GetViewport() const { return viewport_; }
  const RenderStateSet& States() const { return renderStates_; }
  const DirectionalLight& DirLight(int index) const { return dirLights_[index]; }
  gpu::ShaderResourceView* Texture(int index) const { return pTextures_[index]; }
  const DirectX::XMMATRIX& View() const { return mView_; }
  const DirectX::XMMATRIX& Projection() const { return mProj_; }
  int LightCount() const { return iLightCount_; }
  const DirectX::XMFLOAT3& EyePosition() const { return vEyePosW_; }
  float Phi() const { return fPhi_; }
  float Theta() const { return fTheta_; }
  float Radius() const { return fRadius_; }
  bool IsMultisampling() const { return bEnable4xMsaa_; }
  unsigned MultisampleQuality() const { return u4xMsaaQuality_; }
  // The description of the technique the last Render took (empty before the first).
  const gpu::EffectTechniqueDesc& LastTechnique() const { return lastTechnique_; }

 private:
  // Everything Init makes, given back in the destructor's order; safe on a partial Init.
  void ReleaseDeviceObjects();
  // Init's failure exit: releases what was made and returns false.
  bool FailInit();
  void LoadTextures();
  // The BasicV5 technique Render takes for the current light count.
  gpu::EffectTechnique TechniqueForLightCount() const;

  gpu::Device* pDevice_ = nullptr;            // one reference owned
  gpu::Device* pImmediateContext_ = nullptr;  // the device as its own context: one more reference
  gpu::RenderTargetView* pRenderTargetView_ = nullptr;
  gpu::Texture2D* pDepthStencilBuffer_ = nullptr;
  gpu::DepthStencilView* pDepthStencilView_ = nullptr;
  gpu::Viewport viewport_{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  RenderStateSet renderStates_;
  DriverType eDriverType_ = DriverType::Hardware;
  DirectionalLight dirLights_[3];
  gpu::ShaderResourceView* pTextures_[kTextureCount] = {};
  DirectX::XMMATRIX mView_;
  DirectX::XMMATRIX mProj_;
  // The light count is read by every Render, so it starts at one light rather than unset.
  int32_t iLightCount_ = 1;
  DirectX::XMFLOAT3 vEyePosW_{0.0f, 0.0f, 0.0f};
  float fPhi_;
  float fTheta_;
  float fRadius_ = 20.0f;
  gpu::EffectTechniqueDesc lastTechnique_;
};

}  // namespace D3D11
