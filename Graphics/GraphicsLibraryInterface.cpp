// The graphics system's phases.
#include "Graphics/GraphicsLibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"

void GraphicsInterface::Synchronize(void** args, int icount) { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER); }

void GraphicsInterface::Load() { std::printf("LoadGraphics\n"); }
void GraphicsInterface::Start() {
  // The renderer shows the window once its device exists; until the renderer is built the
  // window is shown empty, so the game can be seen and closed.
  Messages().PostMessage("ShowWindow");
  std::printf("StartGraphics\n");
}
void GraphicsInterface::Update(float) {}
void GraphicsInterface::Exit() { std::printf("ExitGraphics\n"); }
void GraphicsInterface::Unload() { std::printf("UnloadGraphics\n"); }
