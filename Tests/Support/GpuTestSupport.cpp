// Shared pieces of the GPU tests.
#include "Support/GpuTestSupport.h"

#include <cstdlib>

#include "Platform/Gpu/OpenGL/GlDevice.h"

namespace gpu::test {

// Passes each vertex's position straight through as clip coordinates with w of 1 and hands its
// colour to the fragment stage unchanged.
const char* const kColorVertexShader = R"(
in vec3 POSITION;
in vec4 COLOR;
out vec4 vColor;
void main() {
  gl_Position = vec4(POSITION, 1.0);
  vColor = COLOR;
})";

const char* const kColorFragmentShader = R"(
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; })";

// Offsets follow ColorVertex: POSITION is three floats at byte 0, so COLOR starts at 12 (3 × 4
// bytes) and takes 16 more, all from input slot 0.
const InputElementDesc kColorLayout[2] = {
    {"POSITION", 0, Format::R32G32B32_Float, 0, 0, InputClassification::PerVertex, 0},
    {"COLOR", 0, Format::R32G32B32A32_Float, 0, 12, InputClassification::PerVertex, 0},
};

void GlDeviceTest::SetUp() {
  // An ASSERT failure leaves SetUp early, so window_ can stay null; the destructor checks for
  // that.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  window_ = SDL_CreateWindow("gpu test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(window_, nullptr) << SDL_GetError();
  device_ = GpuRef<Device>::Adopt(CreateGlDevice(window_));
  ASSERT_TRUE(device_);
}

// Runs after a derived fixture's members are gone, so their GPU objects are released before the
// device, and the device before its window.
GlDeviceTest::~GlDeviceTest() {
  device_.Reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

ColorTarget GlDeviceTest::MakeColorTarget(uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t misc) {
  Texture2DDesc desc;
  desc.width = width;
  desc.height = height;
  desc.mipLevels = mipLevels;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.bindFlags = BindRenderTarget | BindShaderResource;
  desc.miscFlags = misc;
  ColorTarget target;
  // A non-fatal check, so a failed creation is recorded and the target is still returned.
  target.texture = GpuRef<Texture2D>::Adopt(device_->CreateTexture2D(desc, nullptr));
  EXPECT_TRUE(target.texture);
  target.rtv = GpuRef<RenderTargetView>::Adopt(device_->CreateRenderTargetView(target.texture.Get(), nullptr));
  target.srv = GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(target.texture.Get(), nullptr));
  return target;
}

void GlDeviceTest::BindTarget(const ColorTarget& target, DepthStencilView* depth) {
  RenderTargetView* rtv = target.rtv.Get();
  device_->SetRenderTargets(1, &rtv, depth);
  Viewport viewport;
  // The viewport spans the texture's full width and height.
  viewport.width = static_cast<float>(target.texture->Width());
  viewport.height = static_cast<float>(target.texture->Height());
  device_->SetViewports(1, &viewport);
}

std::vector<Rgba> GlDeviceTest::ReadPixels(Texture2D* texture, uint32_t level) {
  return ReadTexture(*device_, texture, level);
}

Rgba GlDeviceTest::PixelAt(Texture2D* texture, uint32_t x, uint32_t y) {
  std::vector<Rgba> pixels = ReadPixels(texture);
  // Rows are laid out one after another, so for a 64-wide texture pixel (3, 2) is at 2 × 64 + 3 =
  // 131; an index past the end gives transparent black instead of a read out of range.
  size_t index = static_cast<size_t>(y) * texture->Width() + x;
  return index < pixels.size() ? pixels[index] : Rgba{0, 0, 0, 0};
}

GpuRef<Program> GlDeviceTest::MakeProgram(const std::string& vertex, const std::string& fragment,
                                          const std::string& geometry, std::vector<std::string> streamOut) {
  ProgramDesc desc;
  desc.name = "test";
  desc.vertexSource = vertex;
  desc.fragmentSource = fragment;
  desc.geometrySource = geometry;
  desc.streamOutVaryings = std::move(streamOut);
  std::string errors;
  // The compiler's text gathered in `errors` is printed only when creation fails.
  GpuRef<Program> program = GpuRef<Program>::Adopt(device_->CreateProgram(desc, &errors));
  EXPECT_TRUE(program) << errors;
  return program;
}

GpuRef<Buffer> GlDeviceTest::MakeBuffer(const void* data, uint32_t bytes, uint32_t bind, Usage usage) {
  BufferDesc desc;
  desc.byteWidth = bytes;
  desc.usage = usage;
  desc.bindFlags = bind;
  // Only dynamic buffers get CPU write access; every other usage gets none.
  desc.cpuAccessFlags = usage == Usage::Dynamic ? uint32_t{CpuAccessWrite} : 0u;
  SubresourceData init{data, 0, 0};
  // The initial data goes in only when `data` is non-null; otherwise the buffer is created with no
  // contents.
  return GpuRef<Buffer>::Adopt(device_->CreateBuffer(desc, data ? &init : nullptr));
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (int i = 0; i < 4; ++i) {
    // Channels are compared as ints, so 250 against 253 with tolerance 2 differs by 3 and fails,
    // printing both colours.
    if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << int(actual[0]) << "," << int(actual[1]) << "," << int(actual[2]) << "," << int(actual[3])
             << ") expected (" << int(expected[0]) << "," << int(expected[1]) << "," << int(expected[2]) << ","
             << int(expected[3]) << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace gpu::test
