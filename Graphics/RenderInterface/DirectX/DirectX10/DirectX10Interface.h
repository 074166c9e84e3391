// The renderer the graphics system creates: device, swap chain, window state, render textures, the frame.
#pragma once

#include <utility>
#include <vector>

#include "Core/AbstractPointer.h"
#include "Core/MessageListener.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/OverlayLayer.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderStateSet.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Graphics/RenderInterface/DirectX/iDirectX.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Gpu/EffectVariables.h"
#include "Platform/Math/Math.h"

namespace D3D10 {

// Makes the device for a window; the caller owns one reference; null when none can be made.
using DeviceFactory = gpu::Device* (*)(HWND window);

// A process-wide singleton: the constructor publishes it for the message listeners, the
// destructor withdraws it. Main thread only.
class DirectX10Interface final : public iDirectX {
 public:
  // `width` x `height` is the client size. Makes no GPU object.
  DirectX10Interface(unsigned width, unsigned height);
  // Leaves full screen, releases every GPU object, removes the listeners, clears the global pointer.
  ~DirectX10Interface() override;

  // Device (message box "Direct3D10 Device Creation Failed." and false when it cannot be
  // made), swap chain, states, textures, render textures, the quad, listeners; then posts
  // "ShowWindow" and "WindowActivated".
  bool Init(HWND window) override;
  // Rebuilds the back-buffer view, depth buffer, viewport and projection for the client size.
  // Does nothing while minimised or for a 0 x 0 (minimised) client size.
  void OnResize() override;
  void Update(float dt) override;
  // Draws and presents one frame; nothing while minimised. A failed present enters the
  // minimised state and posts "MinimizeWindow".
  void Render(float dt) override;
  void SetMultisampling(bool) override {}
  void SetRenderOption(int, int) override {}
  // A negative value keeps the field of view, any other is clamped to [0.001, pi]; then the
  // projection is rebuilt from the render size's aspect.
  void SetFieldOfView(float fovY) override;
  // Removes the listeners and clears the global pointer, touching no GPU object.

  // Sets the render size and rebuilds everything of that size, then OnResize.
  void InitRenderTextures(unsigned width, unsigned height);
  // Creates the full-screen quad's buffers; view and projection become identity.
  void BuildFullScreenQuad();
  // Enters or leaves full screen: new swap chain, OnResize, posts "ShowWindow".
  void SetFullScreen(bool on);

  // The published renderer; null when none exists.
  static DirectX10Interface* Instance();
  // Replaces how Init makes its device (tests); null restores the window's GPU device.
  // Returns the previous factory.
  static DeviceFactory SetDeviceFactory(DeviceFactory factory);

  // Message listeners (free-function shape of the bus); each acts on Instance().
  static void OnResizeMessage(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
  static void OnSetClientWindow(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
  static void OnChangeResolution(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
  static void OnFullScreen(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
  static void OnWindowDeactivated(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
  static void OnWindowActivated(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
  // "LoadShaders": the scene effects (once) and the scene layouts (every time).
  static void OnLoadShaders(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);
  // "LoadRemainingShaders": the scene effects (once) without the layouts.
  static void OnLoadRemainingShaders(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned);

  // Read-outs (no reference added).
  gpu::Device* GetDevice() const { return pDevice_; }
  gpu::RenderTargetView* GetBackBufferView() const { return pRenderTargetView_; }
  gpu::Texture2D* GetDepthStencilBuffer() const { return pDepthStencilBuffer_; }
  const gpu::Viewport& GetScreenViewport() const { return vpScreen_; }
  const DirectX::XMMATRIX& GetProjection() const { return mProj_; }
  bool IsMinimized() const { return bMinimized_; }
  bool RestoresFullScreen() const { return bRestoreFullScreen_; }
  RenderStateSet& States() { return rssStates_; }
  TextureCache& Textures() { return tcTextures_; }
  RenderTexture& SceneTexture() { return rtScene_; }
  RenderTexture& HudTexture() { return rtHUD_; }
  RenderTexture& GlowTextureA() { return rtGlowA_; }
  RenderTexture& GlowTextureB() { return rtGlowB_; }
  gpu::Buffer* QuadVertexBuffer() const { return pQuadVB_; }
  gpu::Buffer* QuadIndexBuffer() const { return pQuadIB_; }

 private:
  static const std::vector<std::pair<const char*, ListenerFunction>>& ListenerTable();
  void RegisterListeners();
  void RemoveListeners();
  void ResetStates();
  void ComposeFrame();
  // Binds the full-screen quad's layout, buffers and topology.
  void BindFullScreenQuad();
  // Draws every pass of `technique` over the quad reading `texture` as "gTexture".
  void DrawQuad(const gpu::EffectTechnique& technique, gpu::ShaderResourceView* texture);

  bool bMinimized_ = false;
  bool bRestoreFullScreen_ = false;
  gpu::Device* pDevice_ = nullptr;
  gpu::RenderTargetView* pRenderTargetView_ = nullptr;
  gpu::Texture2D* pDepthStencilBuffer_ = nullptr;
  gpu::DepthStencilView* pDepthStencilView_ = nullptr;
  RenderStateSet rssStates_;
  gpu::Viewport vpScreen_{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  TextureCache tcTextures_;
  DirectX::XMMATRIX mView_;
  DirectX::XMMATRIX mProj_;
  DirectX::XMFLOAT3 vEyePos_{0.0f, 0.0f, 0.0f};
  gpu::Buffer* pQuadVB_ = nullptr;
  gpu::Buffer* pQuadIB_ = nullptr;
  RenderTexture* pGlowCurrent_ = nullptr;
  RenderTexture* pGlowPrevious_ = nullptr;
  RenderTexture rtScene_;
  RenderTexture rtHUD_;
  RenderTexture rtGlowA_;
  RenderTexture rtGlowB_;
  RenderTexture* pPostResult_ = nullptr;
  OverlayLayer olOverlay_;
  bool bListening_ = false;
  bool bErrorBoxInstalled_ = false;
};

}  // namespace D3D10
