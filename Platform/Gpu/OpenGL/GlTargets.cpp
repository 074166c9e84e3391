// OpenGL targets: the framebuffer cache behind bound views, and clears.

#include "Core/Print.h"
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"

namespace gpu {

// Each colour slot takes three key entries (texture name, mip, and layer + 1 or 0). The depth slot
// is at 3 * kMaxRenderTargets, and count is in the last entry. Keys are looked up in
// framebuffers_, and a new framebuffer is made only on a miss. Empty slots keep the name 0 from
// the zeroed key.
GLuint GlDevice::FramebufferFor(uint32_t count, RenderTargetView* const* views, DepthStencilView* depth) {
  FramebufferKey key{};
  auto describe = [&key](size_t at, const Texture* texture, uint32_t mip, uint32_t firstSlice, uint32_t slices) {
    key[at] = StorageOf(*texture).name;
    key[at + 1] = mip;
    // 0: the whole texture (every layer of an array); else one layer + 1.
    bool whole = texture->ArraySize() == 1 || slices > 1;
    key[at + 2] = whole ? 0 : firstSlice + 1;
  };
  bool any = depth != nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    if (views[i] == nullptr) continue;
    const RenderTargetViewDesc& d = views[i]->Desc();
    describe(3 * i, views[i]->GetResource(), d.mipSlice, d.firstArraySlice, d.arraySize);
    any = true;
  }
  // With no colour view and no depth view, the shared empty framebuffer is returned and the cache
  // is not touched.
  if (!any) return emptyFramebuffer_;
  if (depth != nullptr) {
    const DepthStencilViewDesc& d = depth->Desc();
    describe(3 * kMaxRenderTargets, depth->GetResource(), d.mipSlice, d.firstArraySlice, d.arraySize);
  }
  // The count keeps {A} and {A, null} apart, because they need different draw-buffer lists.
  key.back() = count;
  auto found = framebuffers_.find(key);
  if (found != framebuffers_.end()) return found->second;

  GLuint fbo = 0;
  glCreateFramebuffers(1, &fbo);
  auto attach = [fbo, &key](GLenum point, size_t at) {
    if (key[at + 2] == 0)
      glNamedFramebufferTexture(fbo, point, key[at], key[at + 1]);
    else
      glNamedFramebufferTextureLayer(fbo, point, key[at], key[at + 1], key[at + 2] - 1);
  };
  GLenum drawBuffers[kMaxRenderTargets];
  for (uint32_t i = 0; i < count; ++i) {
    // Empty slots get GL_NONE, so each fragment output keeps its index.
    drawBuffers[i] = key[3 * i] ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
    if (key[3 * i]) attach(GL_COLOR_ATTACHMENT0 + i, 3 * i);
  }
  if (count > 0)
    glNamedFramebufferDrawBuffers(fbo, count, drawBuffers);
  else
    glNamedFramebufferDrawBuffer(fbo, GL_NONE);
  // Slot 0 becomes the read buffer, which is what the swap chain's blits read from.
  glNamedFramebufferReadBuffer(fbo, count > 0 && key[0] ? GL_COLOR_ATTACHMENT0 : GL_NONE);
  if (depth != nullptr) {
    // Only GL_DEPTH24_STENCIL8 counts as having stencil; other depth formats attach as depth only.
    bool stencil = StorageOf(*depth->GetResource()).internalFormat == GL_DEPTH24_STENCIL8;
    attach(stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, 3 * kMaxRenderTargets);
  }
  GLenum status = glCheckNamedFramebufferStatus(fbo, GL_DRAW_FRAMEBUFFER);
  // An incomplete framebuffer is only reported; it is still cached and returned.
  if (status != GL_FRAMEBUFFER_COMPLETE) Print(PrintArea::Gpu, "incomplete target set (0x%x)\n", status);
  framebuffers_[key] = fbo;
  return fbo;
}

// Deletes each cached framebuffer whose key names this texture in any colour or depth slot, so a
// later texture given the same name cannot match a stale entry.
void GlDevice::ForgetTexture(GLuint name) {
  for (auto it = framebuffers_.begin(); it != framebuffers_.end();) {
    bool uses = false;
    // Steps one triple at a time and compares only the name entries. The trailing count entry is
    // never reached, since the test stops with fewer than three entries left.
    for (size_t at = 0; at + 2 < it->first.size(); at += 3) uses |= it->first[at] == name;
    if (uses) {
      glDeleteFramebuffers(1, &it->second);
      it = framebuffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlDevice::ApplyRenderTargets() {
  RenderTargetView* views[kMaxRenderTargets];
  for (uint32_t i = 0; i < kMaxRenderTargets; ++i) {
    views[i] = state_.renderTargets[i].Get();
    // Drawing into a lower level overwrites deferred levels or what they are made from.
    if (views[i] != nullptr && views[i]->Desc().mipSlice > 0) MakeDeferredMips(*views[i]->GetResource());
  }
  if (DepthStencilView* depth = state_.depthStencil.Get(); depth != nullptr && depth->Desc().mipSlice > 0)
    MakeDeferredMips(*depth->GetResource());
  boundFramebuffer_ = FramebufferFor(state_.renderTargetCount, views, state_.depthStencil.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, boundFramebuffer_);
}

// A clear of a bound target goes through the bound framebuffer: clearing through a framebuffer of
// its own has the driver switch framebuffers, and llvmpipe then runs the clear as a pass of its
// own instead of with the draws that follow (a depth clear so costs as much as a cheap
// full-screen pass).
GLuint GlDevice::BoundFramebufferWith(const RenderTargetView* color, const DepthStencilView* depth, GLint* drawBuffer) {
  *drawBuffer = 0;
  // A depth clear uses the bound framebuffer only if this exact view is the bound depth target;
  // any colour argument is ignored.
  if (depth != nullptr) return state_.depthStencil.Get() == depth ? boundFramebuffer_ : 0;
  for (uint32_t i = 0; i < state_.renderTargetCount; ++i) {
    if (state_.renderTargets[i].Get() != color) continue;
    *drawBuffer = static_cast<GLint>(i);
    return boundFramebuffer_;
  }
  return 0;
}

void GlDevice::ClearRenderTargetView(RenderTargetView* view, const float rgba[4]) {
  if (view == nullptr) return;
  if (view->Desc().mipSlice > 0) MakeDeferredMips(*view->GetResource());
  GLint drawBuffer = 0;
  GLuint fbo = BoundFramebufferWith(view, nullptr, &drawBuffer);
  // In a framebuffer made for this view alone, the target is draw buffer 0, which drawBuffer
  // already holds.
  if (fbo == 0) fbo = FramebufferFor(1, &view, nullptr);
  // A clear writes every channel of the whole target, whatever the states say.
  glColorMaski(static_cast<GLuint>(drawBuffer), GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_RASTERIZER_DISCARD);
  glClearNamedFramebufferfv(fbo, GL_COLOR, drawBuffer, rgba);
  // Puts back the colour masks, scissor and discard settings that the clear overrode.
  ApplyBlendState();
  ApplyRasterizerState();
}

void GlDevice::ClearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil) {
  if (view == nullptr) return;
  if (view->Desc().mipSlice > 0) MakeDeferredMips(*view->GetResource());
  GLint unused = 0;
  GLuint fbo = BoundFramebufferWith(nullptr, view, &unused);
  // Tells GlDevice which depth/stencil ranges to clear on depth-only formats.
  if (fbo == 0) fbo = FramebufferFor(0, nullptr, view);
  bool hasStencil = StorageOf(*view->GetResource()).internalFormat == GL_DEPTH24_STENCIL8;
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_RASTERIZER_DISCARD);
  // Depth and stencil together on a stencil format clear in one call. Depth on its own, or on a
  // format without stencil, clears depth only. Stencil on a format without stencil clears nothing,
  // yet the states are still applied again.
  if ((clearFlags & ClearDepth) && (clearFlags & ClearStencil) && hasStencil)
    glClearNamedFramebufferfi(fbo, GL_DEPTH_STENCIL, 0, depth, stencil);
  else if (clearFlags & ClearDepth)
    glClearNamedFramebufferfv(fbo, GL_DEPTH, 0, &depth);
  else if ((clearFlags & ClearStencil) && hasStencil) {
    GLint value = stencil;
    glClearNamedFramebufferiv(fbo, GL_STENCIL, 0, &value);
  }
  ApplyDepthStencilState();
  ApplyRasterizerState();
}

}  // namespace gpu
