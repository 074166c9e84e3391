// Shared pieces of the GPU tests: a hidden SDL window with the GL device, targets and read-back.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Platform/Gpu/Device.h"
#include "Support/GpuErrorCheck.h"
#include "Support/TextureReadBack.h"

namespace gpu::test {

// Full-screen triangle from gl_VertexID (needs no vertex input); passes vUv 0..1 across the target.
inline constexpr const char* kFullScreenVertexShader = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * vec2(2.0, -2.0) + vec2(-1.0, 1.0), 0.5, 1.0);
})";

// A colour texture with its target and shader views.
struct ColorTarget {
  GpuRef<Texture2D> texture;
  GpuRef<RenderTargetView> rtv;
  GpuRef<ShaderResourceView> srv;
};

// Each test gets its own hidden 64 x 64 window and a GL device on it; a test during which the
// driver reported an error fails.
class GlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { gpuErrors_.Check(); }
  // The window goes last, after every object the test fixture holds.
  ~GlDeviceTest() override;

  ColorTarget MakeColorTarget(uint32_t width, uint32_t height, uint32_t mipLevels = 1, uint32_t misc = 0);
  // Binds `target` (and `depth`) with a viewport covering it.
  void BindTarget(const ColorTarget& target, DepthStencilView* depth = nullptr);
  // Every pixel of mip `level` of a colour texture, rows from the top.
  std::vector<Rgba> ReadPixels(Texture2D* texture, uint32_t level = 0);
  // One pixel of the result of ReadPixels.
  Rgba PixelAt(Texture2D* texture, uint32_t x, uint32_t y);
  // Compiles a program or fails the test with the compiler's text.
  GpuRef<Program> MakeProgram(const std::string& vertex, const std::string& fragment, const std::string& geometry = "",
                              std::vector<std::string> streamOut = {});
  GpuRef<Buffer> MakeBuffer(const void* data, uint32_t bytes, uint32_t bind, Usage usage = Usage::Immutable);

  GpuErrorWatch gpuErrors_;  // first, so reports are synchronous before the device exists
  SDL_Window* window_ = nullptr;
  GpuRef<Device> device_;
};

// Position (12 bytes) and colour (16 bytes): the vertex most tests draw.
struct ColorVertex {
  float x, y, z;
  float r, g, b, a;
};

// Program and layout for ColorVertex; colours pass straight through.
extern const char* const kColorVertexShader;
extern const char* const kColorFragmentShader;
extern const InputElementDesc kColorLayout[2];

// True when every channel of `actual` is within `tolerance` of `expected`.
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 2);

}  // namespace gpu::test
