// The graphics system's phases and the renderer's owner.
#include "Graphics/GraphicsLibraryInterface.h"

#include <cstdio>

#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageBox.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Window/Window.h"

namespace {

Graphics* gGraphics = nullptr;

unsigned ReadRootUnsigned(KnownKey key, const char* name) {
  DataHandle<unsigned> value = Root().GetHandle<unsigned>(KeyId(key));
  HP_FAIL_IF_TEXT(!value.IsValid(), "!value.IsValid()", name);
  return *value;
}

}  // namespace

Graphics::Graphics()
    : uWindowWidth_(ReadRootUnsigned(KEY_WindowWidth, "WindowWidth not found")),
      uWindowHeight_(ReadRootUnsigned(KEY_WindowHeight, "WindowHeight not found")) {}

Graphics::~Graphics() {
  // The window may already be gone (closing it ends the loop); the GPU layer keeps its surface,
  // and so the context, until the device is released here.
  delete pRenderer_;
  pRenderer_ = nullptr;
}

bool Graphics::InitRenderer() {
  if (CreateRenderer()) return true;
  ShowMessageBox(nullptr, "Sorry, your graphics card is not supported");
  return false;
}

bool Graphics::CreateRenderer() {
  delete pRenderer_;
  pRenderer_ = nullptr;
  DataHandle<HWND> window = Root().GetHandle<HWND>(KeyId(KEY_MainWindowHandle));
  HP_FAIL_IF_TEXT(!window.IsValid(), "!window.IsValid()", "MainWindowHandle not found");
  // Kind 2 (the Direct3D 11 renderer) is never selected and is not built; kind 1 is the renderer.
  if (iRendererKind_ != 1) return false;
  pRenderer_ = new D3D10::DirectX10Interface(uWindowWidth_, uWindowHeight_);
  if (pRenderer_->Init(*window)) return true;
  delete pRenderer_;
  pRenderer_ = nullptr;
  return false;
}

void Graphics::Update(float dt) {
  if (pRenderer_ != nullptr) pRenderer_->Update(dt);
}

void Graphics::Render(float dt) {
  if (pRenderer_ != nullptr) pRenderer_->Render(dt);
}

Graphics* GraphicsInterface::GetGraphics() { return gGraphics; }

void GraphicsInterface::Synchronize(void** args, int icount) {
  SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER);
}

void GraphicsInterface::Load() { std::printf("LoadGraphics\n"); }

void GraphicsInterface::Start() {
  gGraphics = new Graphics();
  gGraphics->InitRenderer();
  std::printf("StartGraphics\n");
}

void GraphicsInterface::Update(float dt) {
  if (gGraphics == nullptr) return;
  gGraphics->Update(dt);
  gGraphics->Render(dt);
}

void GraphicsInterface::Exit() {
  std::printf("ExitGraphics\n");
  delete gGraphics;
  gGraphics = nullptr;
}

void GraphicsInterface::Unload() { std::printf("UnloadGraphics\n"); }
