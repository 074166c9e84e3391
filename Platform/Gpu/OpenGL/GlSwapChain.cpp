// The OpenGL swap chain: an off-screen back buffer, flipped and fitted into the window on Present.
#include <vector>

#include "Core/Print.h"
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"
#include "Platform/Gpu/OpenGL/GlFormat.h"

namespace gpu {

namespace {

// Holds one back-buffer texture (index 0) that rendering targets. Present copies it into the
// window's default framebuffer, flipped vertically and stretched to the drawable size. A
// multisampled back buffer is first resolved into a single-sample texture, which is created the
// first time it is needed.
class GlSwapChain final : public SwapChain {
 public:
  GlSwapChain(GlDevice& device, const SwapChainDesc& desc) : SwapChain(device, desc) {}
  ~GlSwapChain() override { DropResolve(); }

  // The new texture replaces the old one and the size and format in desc_ only if creation
  // succeeds, so a failed resize leaves the chain working at its previous size. The resolve
  // texture is dropped because it matched the old buffer; SourceFramebuffer rebuilds it. view_ is
  // kept here, and SourceFramebuffer replaces it once it sees that it points at an older texture.
  bool Build(uint32_t width, uint32_t height, Format format) {
    Texture2DDesc t;
    t.width = width;
    t.height = height;
    t.format = format;
    t.sampleCount = desc_.sampleCount;
    // Multisampled textures are not bound as shader resources, so that flag is added only at one
    // sample.
    t.bindFlags = BindRenderTarget | (desc_.sampleCount > 1 ? 0u : uint32_t{BindShaderResource});
    GpuRef<Texture2D> buffer = GpuRef<Texture2D>::Adopt(Gl().CreateTexture2D(t, nullptr));
    if (!buffer) return false;
    backBuffer_ = buffer;
    desc_.width = width;
    desc_.height = height;
    desc_.format = format;
    DropResolve();
    return true;
  }

  // Only index 0 exists. The caller gets an extra reference and must release it.
  Texture2D* GetBuffer(uint32_t index) override {
    if (index != 0 || !backBuffer_) return nullptr;
    backBuffer_->AddRef();
    return backBuffer_.Get();
  }

  // A zero size is refused and the current buffer is kept. A bufferCount of 0 keeps the stored
  // count; the count is only recorded, and one buffer is built either way. Format::Unknown keeps
  // the current format.
  bool ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, Format format) override {
    if (width == 0 || height == 0) return false;
    if (bufferCount != 0) desc_.bufferCount = bufferCount;
    return Build(width, height, format == Format::Unknown ? desc_.format : format);
  }

  bool SetFullscreenState(bool fullscreen) override {
    // Desktop full screen keeps the desktop resolution. On refusal, desc_.windowed keeps its old
    // value.
    if (SDL_SetWindowFullscreen(Gl().Window(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Print(PrintArea::Gpu, "full-screen switch refused: %s\n", SDL_GetError());
      return false;
    }
    desc_.windowed = !fullscreen;
    return true;
  }

  bool GetFullscreenState() const override {
    // Reads the window's flags rather than desc_.windowed, so the answer follows the window
    // itself.
    return (SDL_GetWindowFlags(Gl().Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  PresentStatus Present(uint32_t syncInterval) override {
    SDL_Window* window = Gl().Window();
    // A minimized window or an empty drawable reports Occluded without copying or swapping.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) return PresentStatus::Occluded;
    if (!backBuffer_) return PresentStatus::Failed;
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    if (drawableW <= 0 || drawableH <= 0) return PresentStatus::Occluded;
    GLuint source = SourceFramebuffer();
    // Blits obey the scissor test and the colour mask: open both for the copy.
    glDisable(GL_SCISSOR_TEST);
    glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLint w = static_cast<GLint>(desc_.width), h = static_cast<GLint>(desc_.height);
    // Row 0 of the back buffer is the top of the picture; the window's row 0 is its bottom.
    // One texel per pixel needs no filter: the same picture, with less work.
    const GLenum filter = w == drawableW && h == drawableH ? GL_NEAREST : GL_LINEAR;
    // The destination y runs from drawableH down to 0, which flips the picture. For example, a
    // 1280x720 buffer in a 1920x1080 drawable is stretched with GL_LINEAR.
    glBlitNamedFramebuffer(source, 0, 0, 0, w, h, 0, drawableH, drawableW, 0, GL_COLOR_BUFFER_BIT, filter);
    // Any non-zero interval becomes 1. The cache is updated only when SDL accepts the value, so a
    // refused value is tried again on the next Present.
    int interval = syncInterval > 0 ? 1 : 0;
    if (interval != swapInterval_ && SDL_GL_SetSwapInterval(interval) == 0) swapInterval_ = interval;
    SDL_GL_SwapWindow(window);
    // These run after the swap, so the device's own output and state setup is applied again after
    // the blit and the disables above.
    Gl().RestoreOutput();
    Gl().RestoreStates();
    return PresentStatus::Ok;
  }

 private:
  // The cast holds because GlDevice::CreateSwapChain constructs the chain with *this.
  GlDevice& Gl() const { return static_cast<GlDevice&>(GetDevice()); }

  // Framebuffer to copy from: the back buffer itself, or its single-sample resolve.
  GLuint SourceFramebuffer() {
    RenderTargetViewDesc v;
    v.format = desc_.format;
    v.dimension = desc_.sampleCount > 1 ? ViewDimension::Texture2DMultisample : ViewDimension::Texture2D;
    // Rebuilt after Build has replaced the back buffer; otherwise the same view is reused.
    if (!view_ || view_->GetResource() != backBuffer_.Get())
      view_ = GpuRef<RenderTargetView>::Adopt(Gl().CreateRenderTargetView(backBuffer_.Get(), &v));
    RenderTargetView* view = view_.Get();
    GLuint fbo = Gl().FramebufferFor(1, &view, nullptr);
    // A single-sample buffer is copied straight from its own framebuffer.
    if (desc_.sampleCount <= 1) return fbo;
    if (!resolve_) {
      Texture2DDesc t;
      t.width = desc_.width;
      t.height = desc_.height;
      t.format = desc_.format;
      t.bindFlags = BindRenderTarget;
      resolve_ = GpuRef<Texture2D>::Adopt(Gl().CreateTexture2D(t, nullptr));
      // Reuses the same format, with the dimension set for the single-sample resolve texture.
      v.dimension = ViewDimension::Texture2D;
      resolveView_ = GpuRef<RenderTargetView>::Adopt(Gl().CreateRenderTargetView(resolve_.Get(), &v));
    }
    RenderTargetView* resolveView = resolveView_.Get();
    GLuint resolveFbo = Gl().FramebufferFor(1, &resolveView, nullptr);
    GLint w = static_cast<GLint>(desc_.width), h = static_cast<GLint>(desc_.height);
    // A resolve needs equal rectangles with no flip, so it is done 1:1 here, and the flip and
    // scaling are left to the copy in Present.
    glBlitNamedFramebuffer(fbo, resolveFbo, 0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return resolveFbo;
  }

  void DropResolve() {
    resolveView_.Reset();
    resolve_.Reset();
  }

  GpuRef<Texture2D> backBuffer_;
  GpuRef<RenderTargetView> view_;
  GpuRef<Texture2D> resolve_;
  GpuRef<RenderTargetView> resolveView_;
  // -1 matches neither 0 nor 1, so the first Present always sets the interval.
  int swapInterval_ = -1;
};

}  // namespace

SwapChain* GlDevice::CreateSwapChain(const SwapChainDesc& desc) {
  uint32_t width = desc.width, height = desc.height;
  // A zero dimension means the drawable size is used, with each side clamped to at least 1.
  if (width == 0 || height == 0) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    width = static_cast<uint32_t>(w > 0 ? w : 1);
    height = static_cast<uint32_t>(h > 0 ? h : 1);
  }
  auto* chain = new GlSwapChain(*this, desc);
  // On failure the chain drops its only reference and the caller gets null.
  if (!chain->Build(width, height, desc.format)) {
    chain->Release();
    return nullptr;
  }
  // The result is ignored: if the switch is refused, the chain stays windowed.
  if (!desc.windowed) chain->SetFullscreenState(true);
  return chain;
}

// Single sampling always reports 1 level. An unknown format or an unlisted count reports 0. For
// example, a request for 4 when the driver lists {8, 4, 2} reports 1.
uint32_t GlDevice::CheckMultisampleQualityLevels(Format format, uint32_t sampleCount) {
  if (sampleCount <= 1) return 1;
  GLenum internalFormat = ToGl(format, false).internalFormat;
  if (internalFormat == 0) return 0;
  GLint counts = 0;
  // The first query gets how many sample counts exist; the second fills them in.
  glGetInternalformativ(GL_TEXTURE_2D_MULTISAMPLE, internalFormat, GL_NUM_SAMPLE_COUNTS, 1, &counts);
  if (counts <= 0) return 0;
  std::vector<GLint> samples(counts, 0);
  glGetInternalformativ(GL_TEXTURE_2D_MULTISAMPLE, internalFormat, GL_SAMPLES, counts, samples.data());
  for (GLint s : samples)
    if (s == static_cast<GLint>(sampleCount)) return 1;
  return 0;
}

}  // namespace gpu
