// The engine services and the renderer the drawing benchmarks set up and tear down alike.
#pragma once

#include <memory>

#include "Core/Database.h"
#include "Core/MemoryManager.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Platform/Window/Window.h"

namespace bench {

// The pools, the known keys, a root database and a message bus, set as the core services for
// the life of the object (one at a time); the root holds "isGamePaused" = false.
class BenchCore {
 public:
  BenchCore();
  ~BenchCore();
  BenchCore(const BenchCore&) = delete;
  BenchCore& operator=(const BenchCore&) = delete;

  Database& Root() { return *root_; }
  MessageHandler& Bus() { return *bus_; }

 private:
  MemoryManagerTable table_;
  std::unique_ptr<Database> root_;
  std::unique_ptr<MessageHandler> bus_;
};

// The renderer at 1280 x 720 with the working folder `gameFolder`, after Init and the messages
// Init posts: on a hidden window of class `name` with the GL device when `onGl`, otherwise on
// the recording device with no window. A renderer that failed to start has no device
// (Renderer().GetDevice() is null); the benchmark skips then.
class BenchRenderer {
 public:
  BenchRenderer(const char* gameFolder, const char* name, bool onGl);
  ~BenchRenderer();
  BenchRenderer(const BenchRenderer&) = delete;
  BenchRenderer& operator=(const BenchRenderer&) = delete;

  D3D10::DirectX10Interface& Renderer() const { return *renderer_; }
  Database& Root() { return core_.Root(); }
  MessageHandler& Bus() { return core_.Bus(); }

 private:
  BenchCore core_;
  const char* name_;
  HWND window_ = nullptr;
  std::unique_ptr<D3D10::DirectX10Interface> renderer_;
};

}  // namespace bench
