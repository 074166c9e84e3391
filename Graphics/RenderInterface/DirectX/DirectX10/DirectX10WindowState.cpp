// The renderer's window-state listeners: client size, resize, resolution, full screen, activation.
#include <string>

#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/Levels/ScreenLevels.h"
#include "Core/MessageArguments.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"

namespace D3D10 {

namespace {

// A name that can be chosen for the render size, with the width and height it selects.
struct Resolution {
  const char* name;
  unsigned width;
  unsigned height;
};

// Compared exactly: "800X450" or "800x450 " are not resolutions.
const Resolution kResolutions[7] = {
    {"1920x1080", 1920, 1080}, {"1600x900", 1600, 900}, {"1280x720", 1280, 720}, {"1024x576", 1024, 576},
    {"960x540", 960, 540},     {"800x450", 800, 450},   {"640x360", 640, 360},
};

}  // namespace

// The flag is set first and the swap chain is rebuilt from the device. OnResize then remakes the
// back-buffer view, depth buffer, viewport and projection at the client size, and ShowWindow is
// posted last.
void DirectX10Interface::SetFullScreen(bool on) {
  bFullScreen_ = on;
  CreateSwapChain(pDevice_);
  OnResize();
  Messages().PostMessage(msg::ShowWindow);
}

void DirectX10Interface::OnResizeMessage(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (DirectX10Interface* renderer = Instance()) renderer->OnResize();
}

// This only stores the client size and rebuilds nothing. Both arguments are checked before either
// is written, so a message without a height leaves the width unchanged too.
void DirectX10Interface::OnSetClientWindow(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* renderer = Instance();
  if (renderer == nullptr) return;
  const unsigned* width = ValueArgument<unsigned, 0>(msg::SetClientWindow, args);
  if (width == nullptr) return;
  const unsigned* height = ValueArgument<unsigned, 1>(msg::SetClientWindow, args);
  if (height == nullptr) return;
  renderer->uClientWidth_ = *width;
  renderer->uClientHeight_ = *height;
}

// This changes the render size, not the window: "1280x720" calls InitRenderTextures(1280, 720),
// and a name missing from the table changes nothing.
void DirectX10Interface::OnChangeResolution(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* renderer = Instance();
  if (renderer == nullptr) return;
  const std::string& name = StringArgument(args, 0);
  for (const Resolution& resolution : kResolutions) {
    if (name == resolution.name) {
      renderer->InitRenderTextures(resolution.width, resolution.height);
      return;
    }
  }
}

void DirectX10Interface::OnFullScreen(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (DirectX10Interface* renderer = Instance()) renderer->SetFullScreen(!renderer->bFullScreen_);
}

// Leaving full screen on deactivation is remembered for OnWindowActivated. A windowed deactivation
// clears the flag, so an earlier full-screen state is not restored later.
void DirectX10Interface::OnWindowDeactivated(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* renderer = Instance();
  if (renderer == nullptr) return;
  if (renderer->bFullScreen_) {
    renderer->bRestoreFullScreen_ = true;
    Messages().PostMessage(msg::MinimizeWindow);
    renderer->SetFullScreen(false);
  } else {
    renderer->bRestoreFullScreen_ = false;
  }
}

// The minimised flag is cleared before anything else, since Render draws nothing while it is set.
void DirectX10Interface::OnWindowActivated(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  DirectX10Interface* renderer = Instance();
  if (renderer == nullptr) return;
  renderer->bMinimized_ = false;
  if (renderer->bRestoreFullScreen_) renderer->SetFullScreen(true);
  DataHandle<std::string> level = levels::CurrentLevelEntry();
  // The screens open no pause menu to resume from: activating the window there always unpauses.
  if (level.IsValid() && levels::IsScreenLevel(*level)) {
    // A root without the flag is passed over.
    const DataHandle<bool> paused = levels::FindRootFlag(KEY_isGamePaused);
    if (paused.IsValid()) *paused = false;
  }
  // This is posted in every case; after a full-screen restore SetFullScreen has already posted
  // one, so two go out.
  Messages().PostMessage(msg::ShowWindow);
}

}  // namespace D3D10
