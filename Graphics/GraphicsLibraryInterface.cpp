// The graphics system's phases.
#include "Graphics/GraphicsLibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"

void GraphicsInterface::Synchronize(void** args, int icount) { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER); }

void GraphicsInterface::Load() { std::printf("LoadGraphics\n"); }
void GraphicsInterface::Start() { std::printf("StartGraphics\n"); }
void GraphicsInterface::Update(float) {}
void GraphicsInterface::Exit() { std::printf("ExitGraphics\n"); }
void GraphicsInterface::Unload() { std::printf("UnloadGraphics\n"); }
