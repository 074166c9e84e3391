// The renderer the graphics system creates: device, swap chain, window state, render textures, the frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Core/KnownKeys.h"
#include "Core/MessageListener.h"
#include "Graphics/MeshCompHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/OverlayLayer.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ParticleManager/ParticleManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderStateSet.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/SpriteManager.h"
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
  // Unless the game is paused: follows the current level's "MainCamera" (eye, view, and the
  // number keys of the level's "CurrentCamera" record), swaps the glow targets, moves the
  // particle emitters. A camera looking straight up or down (or nowhere) keeps the last view
  // matrix; the record still gets its values. A main camera lacking what content::kCameraReader
  // reads keeps the last good view and record, its refusal printed once. Root "isGamePaused" and
  // "CurrentLevel" must exist (the null-data check otherwise).
  void Update(float dt) override;
  // Draws and presents one frame: shadow maps, the lit scene with fog and particles, the glow
  // map, the glow post effect and the active chain, the HUD, the composition. Nothing while
  // minimised. A failed present enters the minimised state and posts "MinimizeWindow". The
  // composition reads root "GlobalVariables"."DrawSceneOverMenu" (the null-data check without it).
  void Render(float dt) override;
  void SetMultisampling(bool) override {}
  void SetRenderOption(int, int) override {}
  // A negative value keeps the field of view, any other is clamped to [0.001, pi]; then the
  // projection is rebuilt from the render size's aspect.
  void SetFieldOfView(float fovY) override;

  // Sets the render size and rebuilds everything of that size, then OnResize.
  void InitRenderTextures(unsigned width, unsigned height);
  // Creates the full-screen quad's buffers; view and projection become identity.
  void BuildFullScreenQuad();
  // Enters or leaves full screen: new swap chain, OnResize, posts "ShowWindow".
  void SetFullScreen(bool on);
  // A loaded level's graphics: its sprites, the sky mesh, a fresh "CurrentCamera" record of nine
  // zeros, and both glow maps cleared to black. A level that is not loaded fails "!dhCurLevel.IsValid()".
  void InitLevelScene(const std::string& level);
  // Writes `count` floats of `rgba`, from component `first` on, into the "Color" of `component`
  // ("SpriteHUD" or "SpriteWorld") of the named object of the current level; the other
  // components keep their values. An unknown object name changes nothing. Returns false, having
  // written nothing, for a known object without that colour.
  static bool WriteSpriteColor(const std::string& object, KnownKey component, const float* rgba, unsigned first,
                               unsigned count);
  // The picture's scale in the client area: the render aspect fitted without stretching, one
  // of the two factors 1 (pillar- or letter-boxed). 1, 1 for a zero client size.
  static void FitRenderAspect(unsigned clientWidth, unsigned clientHeight, unsigned renderWidth, unsigned renderHeight,
                              float& sx, float& sy);

  // The published renderer; null when none exists.
  static DirectX10Interface* Instance();
  // Replaces how Init makes its device (tests); null restores the window's GPU device.
  // Returns the previous factory.
  static DeviceFactory SetDeviceFactory(DeviceFactory factory);

  // Message listeners (free-function shape of the bus); each acts on Instance(). The renderer's
  // listener table registers them behind the one argument check.
  static Listener OnResizeMessage;
  static Listener OnSetClientWindow;
  static Listener OnChangeResolution;
  static Listener OnFullScreen;
  static Listener OnWindowDeactivated;
  static Listener OnWindowActivated;
  // "msgObjectCreated" and "msgLevelObjectCreated"(object, name, level): the object's mesh,
  // model, light and particle components, in that order.
  static Listener OnObjectCreated;
  // "msgObjectDestroyed"(name, level): the same four managers drop the object, in the same order.
  static Listener OnObjectDestroyed;
  // "LevelInitializeComplete"(level): InitLevelScene; a level that is not loaded (a script can name
  // any) is ignored with one line.
  static Listener OnLevelInitializeComplete;
  // "msgUnloadLevel"(level): the level's particle emitters go; the lights go when the level is
  // loaded and has game objects. The current level (a script can name it) is ignored with one line.
  static Listener OnUnloadLevel;
  // Sprite colours of an object of the current level, from scripts: "SetHUDObjectColor" and
  // "SetWorldObjectColor"(name, r, g, b) write red, green and blue of the "SpriteHUD" or
  // "SpriteWorld" colour; "SetObjectAlpha", "SetSpriteWorldObjectAlpha" and
  // "msgSetWorldObjectAlpha"(name, alpha) its alpha. An unknown name changes nothing; an object
  // without that sprite colour is ignored with one line.
  static Listener OnSetHUDObjectColor;
  static Listener OnSetObjectAlpha;
  static Listener OnSetWorldObjectColor;
  static Listener OnSetSpriteWorldObjectAlpha;
  static Listener OnSetWorldObjectAlpha;
  // "LoadShaders": the scene effects (once) and the scene layouts (every time).
  static Listener OnLoadShaders;
  // "LoadRemainingShaders": the scene effects (once) without the layouts.
  static Listener OnLoadRemainingShaders;

  // Read-outs (no reference added).
  gpu::Device* GetDevice() const { return pDevice_; }
  gpu::RenderTargetView* GetBackBufferView() const { return pRenderTargetView_; }
  gpu::Texture2D* GetDepthStencilBuffer() const { return pDepthStencilBuffer_; }
  const gpu::Viewport& GetScreenViewport() const { return vpScreen_; }
  const DirectX::XMMATRIX& GetProjection() const { return mProj_; }
  const DirectX::XMMATRIX& GetView() const { return mView_; }
  const DirectX::XMFLOAT3& GetEyePosition() const { return vEyePos_; }
  bool IsMinimized() const { return bMinimized_; }
  bool RestoresFullScreen() const { return bRestoreFullScreen_; }
  RenderStateSet& States() { return rssStates_; }
  TextureCache& Textures() { return tcTextures_; }
  MeshCompHandler& Meshes() { return mchMeshes_; }
  LightManager& Lights() { return lmLights_; }
  ParticleManager& Particles() { return pmParticles_; }
  RenderTexture& SceneTexture() { return rtScene_; }
  RenderTexture& HudTexture() { return rtHUD_; }
  RenderTexture& GlowTextureA() { return rtGlowA_; }
  RenderTexture& GlowTextureB() { return rtGlowB_; }
  RenderTexture* CurrentGlowTexture() const { return pGlowCurrent_; }
  RenderTexture* PreviousGlowTexture() const { return pGlowPrevious_; }
  RenderTexture* PostResult() const { return pPostResult_; }
  ModelManager& Models() { return mmModels_; }
  SpriteManager& Sprites() { return smSprites_; }
  gpu::Buffer* QuadVertexBuffer() const { return pQuadVB_; }
  gpu::Buffer* QuadIndexBuffer() const { return pQuadIB_; }

 private:
  void RegisterListeners();
  void RemoveListeners();
  void ResetStates();
  // Both glow maps to opaque black: no glow, nothing carried into the next frame.
  void ClearGlowMaps();
  // Update's parts.
  void FollowMainCamera(const std::string& level);
  void SwapGlowTargets();
  // Render's parts, in frame order.
  void BindBackBuffer();
  void SetSceneEffectConstants();
  void DrawScene(const DirectX::XMMATRIX& viewProj, float dt);
  void DrawGlowMap(const DirectX::XMMATRIX& viewProj, float dt);
  void ApplyPostEffects();
  void DrawHud(const DirectX::XMMATRIX& viewProj);
  void Present();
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
  ModelManager mmModels_;
  MeshCompHandler mchMeshes_;
  LightManager lmLights_;
  SpriteManager smSprites_;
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
  ParticleManager pmParticles_;
  OverlayLayer olOverlay_;
  bool bListening_ = false;
  bool bErrorBoxInstalled_ = false;
};

}  // namespace D3D10
