// The abstract renderer: window and render sizes, full-screen flag, field of view, the frame operations.
#pragma once

#include "Platform/Window/WindowHandle.h"
#include "Platform/Window/WindowMessages.h"

// Base of every renderer. The graphics system calls Init once, then Update and Render every
// frame, and deletes the renderer through this class.
class RenderInterface {
 public:
  // `width` x `height` is the window's client size.
  RenderInterface(unsigned width, unsigned height) : uClientWidth_(width), uClientHeight_(height) {}
  virtual ~RenderInterface() = default;
  RenderInterface(const RenderInterface&) = delete;
  RenderInterface& operator=(const RenderInterface&) = delete;

  // Rebuilds what depends on the client size.
  virtual void OnResize() = 0;
  // Creates the device and everything made once. False when the renderer cannot run here.
  virtual bool Init(HWND window) = 0;
  virtual void Update(float dt) = 0;
  // Draws and presents one frame.
  virtual void Render(float dt) = 0;
  virtual void SetMultisampling(bool enable) = 0;
  virtual void SetRenderOption(int option, int value) = 0;
  virtual void OnMouseDown(WPARAM, int, int) {}
  virtual void OnMouseUp(WPARAM, int, int) {}
  virtual void OnMouseMove(WPARAM, int, int) {}
  virtual void OnMouseWheel(WPARAM, int, int) {}
  // Sets the vertical field of view in radians (a renderer may clamp it).
  virtual void SetFieldOfView(float) {}

  // Read-outs for the frame code and for tests.
  HWND Window() const { return hWnd_; }
  unsigned ClientWidth() const { return uClientWidth_; }
  unsigned ClientHeight() const { return uClientHeight_; }
  unsigned RenderWidth() const { return uRenderWidth_; }
  unsigned RenderHeight() const { return uRenderHeight_; }
  bool IsFullScreen() const { return bFullScreen_; }
  float FieldOfView() const { return fFovY_; }

 protected:
  HWND hWnd_ = nullptr;
  bool bEnable4xMsaa_ = false;  // 4 samples per pixel for the swap chain and the depth buffer
  bool bFullScreen_ = true;     // the swap chain is made full screen while set
  unsigned uClientWidth_;
  unsigned uClientHeight_;
  unsigned uRenderWidth_ = 1280;  // size of every off-screen render texture and the projection's aspect
  unsigned uRenderHeight_ = 720;
  int iPrevMouseX_ = 0;
  int iPrevMouseY_ = 0;
  float fFovY_ = 0.785398f;  // pi / 4
};
