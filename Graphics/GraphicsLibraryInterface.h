// The graphics system and the Graphics object that picks, creates and owns the renderer.
#pragma once

#include "Core/ISystem.h"

class RenderInterface;

// Owns the renderer. Reads the client size from root "WindowWidth"/"WindowHeight" once.
class Graphics {
 public:
  Graphics();
  // Deletes the renderer.
  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // CreateRenderer; on failure shows "Sorry, your graphics card is not supported" and returns false.
  bool InitRenderer();
  // Replaces any renderer with a new one of the renderer kind on root "MainWindowHandle".
  // False, holding no renderer, when its Init fails (it has shown its own box) or the kind is unknown.
  bool CreateRenderer();
  // The renderer's Update and Render; nothing when no renderer exists.
  void Update(float dt);
  void Render(float dt);

  RenderInterface* GetRenderer() const { return pRenderer_; }
  int RendererKind() const { return iRendererKind_; }

 private:
  RenderInterface* pRenderer_ = nullptr;
  int iRendererKind_ = 1;  // 1: the GPU-device (Direct3D 10 shaped) renderer; 2 is never chosen
  unsigned uWindowWidth_ = 0;
  unsigned uWindowHeight_ = 0;
};

class GraphicsInterface final : public ISystem {
 public:
  // Keeps the shared core pointers; fewer than four arguments fail the check.
  void Synchronize(void** args, int icount) override;
  void Load() override;
  // Creates the Graphics object and its renderer (a failure is reported, start-up goes on).
  void Start() override;
  // The renderer's Update then Render.
  void Update(float dt) override;
  // Destroys the Graphics object and with it the renderer.
  void Exit() override;
  void Unload() override;

  // The process-wide Graphics object; null before Start and after Exit.
  static Graphics* GetGraphics();
};
