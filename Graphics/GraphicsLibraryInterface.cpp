// The graphics system's phases and the renderer's owner.
#include "Graphics/GraphicsLibraryInterface.h"

#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageBox.h"
#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/DirectX11Interface.h"
#include "Platform/Window/Window.h"

namespace {

Graphics* gGraphics = nullptr;

unsigned ReadRootUnsigned(KnownKey key, const char* name) {
  DataHandle<unsigned> value = Root().GetHandle<unsigned>(KeyId(key));
  HP_FAIL_IF_TEXT(!value.IsValid(), "!value.IsValid()", name);
  return *value;
}

}  // namespace

Graphics::Graphics(int rendererKind)
    : iRendererKind_(rendererKind),
      uWindowWidth_(ReadRootUnsigned(KEY_WindowWidth, "WindowWidth not found")),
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
  switch (iRendererKind_) {
    case 2:
      // The second renderer has shown its own box when it cannot run; the scene renderer follows.
      if (TryRenderer(2, *window)) return true;
      return TryRenderer(1, *window);
    case 1: return TryRenderer(1, *window);
    default: return false;
  }
}

bool Graphics::TryRenderer(int kind, HWND window) {
  if (kind == 2)
    pRenderer_ = new D3D11::DirectXllInterface(uWindowWidth_, uWindowHeight_);
  else
    pRenderer_ = new D3D10::DirectX10Interface(uWindowWidth_, uWindowHeight_);
  if (pRenderer_->Init(window)) return true;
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

// The phase lines are fixed texts that runs are read by: printed raw, without an area.
void GraphicsInterface::Load() { PrintRaw("LoadGraphics\n"); }

void GraphicsInterface::Start() {
  gGraphics = new Graphics();
  gGraphics->InitRenderer();
  PrintRaw("StartGraphics\n");
}

void GraphicsInterface::Update(float dt) {
  if (gGraphics == nullptr) return;
  gGraphics->Update(dt);
  gGraphics->Render(dt);
}

void GraphicsInterface::Exit() {
  PrintRaw("ExitGraphics\n");
  delete gGraphics;
  gGraphics = nullptr;
}

void GraphicsInterface::Unload() { PrintRaw("UnloadGraphics\n"); }
