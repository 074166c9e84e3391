// The graphics system and the Graphics object that picks, creates and owns the renderer.
#pragma once

#include "Core/ISystem.h"
#include "Platform/Window/WindowHandle.h"

class RenderInterface;

// Owns the renderer. Reads the client size from root "WindowWidth"/"WindowHeight" once.
class Graphics {
 public:
  // The system always builds renderer kind 1; tests pass 2 to build the second renderer
  // (which falls back to kind 1 when its Init fails).
  explicit Graphics(int rendererKind = 1);
  // Deletes the renderer.
  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // CreateRenderer; on failure shows "Sorry, your graphics card is not supported" and returns false.
  bool InitRenderer();
  // Replaces any renderer with a new one of the renderer kind on root "MainWindowHandle"; kind 2
  // falls back to kind 1 when its Init fails. False, holding no renderer, when the last Init
  // tried fails (it has shown its own box) or the kind is unknown.
  bool CreateRenderer();
  // The renderer's Update and Render; nothing when no renderer exists.
  void Update(float dt);
  void Render(float dt);

  RenderInterface* GetRenderer() const { return pRenderer_; }
  int RendererKind() const { return iRendererKind_; }

 private:
  // Creates a renderer of `kind` and runs its Init; false, holding none, when Init fails.
  bool TryRenderer(int kind, HWND window);

  RenderInterface* pRenderer_ = nullptr;
  int iRendererKind_;  // 1: the scene renderer; 2: the second renderer, chosen only by tests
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
