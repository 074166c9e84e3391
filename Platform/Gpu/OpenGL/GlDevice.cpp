// The OpenGL device: context, pipeline bindings, framebuffer cache, clears and draws.
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"

#include <algorithm>

#include "Core/Print.h"
#include "Platform/Gpu/OpenGL/GlDebugOutput.h"
#include "Platform/Gpu/OpenGL/GlDevice.h"

namespace gpu {

namespace {
// Declared ahead so that CreateGlDevice, above its definition, can hand the window to
// `releaseWindow` when no device is made.
Device* CreateGlDeviceOn(SDL_Window* window);
}

Device* CreateGlDevice(SDL_Window* window, void (*releaseWindow)(SDL_Window*)) {
  Device* device = CreateGlDeviceOn(window);
  if (device == nullptr) {
    if (releaseWindow != nullptr && window != nullptr) releaseWindow(window);
    return nullptr;
  }
  // CreateGlDeviceOn returns only a new GlDevice or null, so the cast holds. The release is stored
  // only now, so a failed creation releases the window at once and a successful one leaves it to
  // the destructor.
  static_cast<GlDevice*>(device)->SetWindowRelease(releaseWindow);
  return device;
}

namespace {
Device* CreateGlDeviceOn(SDL_Window* window) {
  if (window == nullptr) {
    Print(PrintArea::Gpu, "no window to create the device on\n");
    return nullptr;
  }
  // These attributes apply to the next context SDL creates, so they must be set before
  // SDL_GL_CreateContext. They ask for a 4.5 core profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    Print(PrintArea::Gpu, "no OpenGL 4.5 core context: %s\n", SDL_GetError());
    return nullptr;
  }
  // The driver may grant an older context than asked for. epoxy_gl_version (45 for 4.5) is read
  // only once the context is current. No device owns the context yet, so it is deleted here.
  if (SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < 45) {
    Print(PrintArea::Gpu, "the OpenGL context is older than 4.5 (%d)\n", epoxy_gl_version());
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  return new GlDevice(window, context);
}
}  // namespace

// Runs with the context made current by CreateGlDeviceOn. Every GL call below, and the objects it
// makes, belongs to that context.
GlDevice::GlDevice(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
  // First, so a fault in what follows is reported like any other.
  InstallGlDebugOutput();
  // Upper-left origin and 0..1 depth: every off-screen target is laid out the way the
  // renderer's projections and texture coordinates expect; only Present flips.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  // Rows are packed without padding both ways, so a 3-texel RGB8 row of 9 bytes uploads and reads
  // back as 9 bytes, not rounded up to 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  glEnable(GL_PROGRAM_POINT_SIZE);
  // Recorded once here so the rasterizer state can tell whether the clamped polygon offset is
  // available.
  hasOffsetClamp_ = epoxy_has_gl_extension("GL_ARB_polygon_offset_clamp");
  glCreateVertexArrays(1, &emptyVao_);
  glCreateFramebuffers(1, &emptyFramebuffer_);
  // A framebuffer with no attachments is complete only with a nonzero default size. With 1 x 1 it
  // can be bound for passes with no targets.
  glNamedFramebufferParameteri(emptyFramebuffer_, GL_FRAMEBUFFER_DEFAULT_WIDTH, 1);
  glNamedFramebufferParameteri(emptyFramebuffer_, GL_FRAMEBUFFER_DEFAULT_HEIGHT, 1);
  defaultSampler_ = MakeGlSampler(SamplerDesc());
  // With maxLod 0 the sampler is the default's twin without mip filter. BindOneLevelReads binds it
  // to units that have no sampler state.
  SamplerDesc oneLevel;
  oneLevel.maxLod = 0.0f;
  defaultOneLevelSampler_ = MakeGlSampler(oneLevel);
  CreateNullTextures();
  ClearState();
}

GlDevice::~GlDevice() {
  // The deletes act on the current context, which may not be this one when the device is
  // destroyed.
  SDL_GL_MakeCurrent(window_, context_);
  // The cache's values are the GL framebuffer names. The keys need no cleanup.
  for (auto& entry : framebuffers_) glDeleteFramebuffers(1, &entry.second);
  glDeleteFramebuffers(1, &emptyFramebuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  // All four null textures: 1-D, 2-D, 2-D array and cube.
  glDeleteTextures(4, nullTextures_);
  glDeleteSamplers(1, &defaultSampler_);
  glDeleteSamplers(1, &defaultOneLevelSampler_);
  // The context goes last, after every object made in it.
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  // The window is released only after its context is deleted, as the header promises.
  if (releaseWindow_ != nullptr) releaseWindow_(window_);
}

void GlDevice::CreateNullTextures() {
  // 24 zero bytes are one RGBA8 texel for each of the six cube faces, the largest upload below.
  // Every null texel is transparent black.
  const uint8_t black[4 * 6] = {};
  glCreateTextures(GL_TEXTURE_1D, 1, &nullTextures_[0]);
  glTextureStorage1D(nullTextures_[0], 1, GL_RGBA8, 1);
  glTextureSubImage1D(nullTextures_[0], 0, 0, 1, GL_RGBA, GL_UNSIGNED_BYTE, black);
  glCreateTextures(GL_TEXTURE_2D, 1, &nullTextures_[1]);
  glTextureStorage2D(nullTextures_[1], 1, GL_RGBA8, 1, 1);
  glTextureSubImage2D(nullTextures_[1], 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, black);
  glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &nullTextures_[2]);
  glTextureStorage3D(nullTextures_[2], 1, GL_RGBA8, 1, 1, 1);
  glTextureSubImage3D(nullTextures_[2], 0, 0, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, black);
  glCreateTextures(GL_TEXTURE_CUBE_MAP, 1, &nullTextures_[3]);
  glTextureStorage2D(nullTextures_[3], 1, GL_RGBA8, 1, 1);
  // A depth of 6 in a cube map's 3-D sub-image writes all six faces in one call.
  glTextureSubImage3D(nullTextures_[3], 0, 0, 0, 0, 1, 1, 6, GL_RGBA, GL_UNSIGNED_BYTE, black);
}

void GlDevice::ApplyProgram() {
  auto* program = static_cast<GlProgram*>(state_.program.Get());
  glUseProgram(program ? program->name : 0);
}

void GlDevice::ApplyConstantBuffers(uint32_t startSlot, uint32_t count) {
  for (uint32_t slot = startSlot; slot < startSlot + count; ++slot) {
    auto* buffer = static_cast<GlBuffer*>(state_.constantBuffers[slot].Get());
    glBindBufferBase(GL_UNIFORM_BUFFER, slot, buffer ? buffer->name : 0);
  }
}

void GlDevice::ApplyShaderResources(uint32_t startSlot, uint32_t count) {
  for (uint32_t slot = startSlot; slot < startSlot + count; ++slot) {
    // Clearing the unit's bit marks it as holding its own binding again. BindOneLevelReads must
    // then rebind its swap at the next draw instead of assuming it is still there.
    oneLevelUnits_ &= ~(1u << slot);
    auto* view = static_cast<GlShaderResourceView*>(state_.shaderResources[slot].Get());
    // Binding 0 unbinds every target of the unit. Null textures left from an earlier empty slot
    // then never sit beside the new view.
    glBindTextureUnit(slot, 0);
    if (view != nullptr) {
      glBindTextureUnit(slot, view->name);
    } else {
      // Whatever sampler type reads the slot finds transparent black.
      for (GLuint name : nullTextures_) glBindTextureUnit(slot, name);
    }
  }
}

void GlDevice::ApplySamplers(uint32_t startSlot, uint32_t count) {
  for (uint32_t slot = startSlot; slot < startSlot + count; ++slot) {
    oneLevelUnits_ &= ~(1u << slot);
    auto* sampler = static_cast<GlSamplerState*>(state_.samplers[slot].Get());
    // A slot with no sampler state reads through the device's default sampler.
    glBindSampler(slot, sampler ? sampler->name : defaultSampler_);
  }
}

void GlDevice::ApplyViewports() {
  for (uint32_t i = 0; i < state_.viewportCount; ++i) {
    const Viewport& v = state_.viewports[i];
    glViewportIndexedf(i, v.topLeftX, v.topLeftY, v.width, v.height);
    glDepthRangeIndexed(i, v.minDepth, v.maxDepth);
  }
}

void GlDevice::ApplyScissorRects() {
  // Targets keep row 0 at the top, so the rectangle's top is the GL y as it stands.
  for (uint32_t i = 0; i < state_.scissorCount; ++i) {
    const ScissorRect& r = state_.scissors[i];
    // Negative sizes are clamped. For example, left 10 and right 4 give width 0, where a negative
    // width would be a GL error.
    glScissorIndexed(i, r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
  }
}

namespace {

// Undefined and any unlisted value fall back to GL_TRIANGLES. ExecuteDraw skips Undefined before
// it gets here.
GLenum ModeOf(PrimitiveTopology topology) {
  switch (topology) {
    case PrimitiveTopology::PointList: return GL_POINTS;
    case PrimitiveTopology::LineList: return GL_LINES;
    case PrimitiveTopology::LineStrip: return GL_LINE_STRIP;
    case PrimitiveTopology::TriangleList: return GL_TRIANGLES;
    case PrimitiveTopology::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveTopology::LineListAdj: return GL_LINES_ADJACENCY;
    case PrimitiveTopology::LineStripAdj: return GL_LINE_STRIP_ADJACENCY;
    case PrimitiveTopology::TriangleListAdj: return GL_TRIANGLES_ADJACENCY;
    case PrimitiveTopology::TriangleStripAdj: return GL_TRIANGLE_STRIP_ADJACENCY;
    case PrimitiveTopology::Undefined: break;
  }
  return GL_TRIANGLES;
}

// Primitive kind transform feedback records for a draw mode without a geometry stage.
GLenum FeedbackPrimitiveOf(GLenum mode) {
  switch (mode) {
    case GL_POINTS: return GL_POINTS;
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINES_ADJACENCY:
    case GL_LINE_STRIP_ADJACENCY: return GL_LINES;
    default: return GL_TRIANGLES;
  }
}

}  // namespace

// Runs lazily: the Apply* overrides for layout, vertex and index buffers only set inputsDirty_,
// and the first draw after them binds everything at once. Only slots in the layout's slotMask get
// a buffer.
void GlDevice::BindInputs() {
  auto* layout = static_cast<GlInputLayout*>(state_.inputLayout.Get());
  // A core profile draws nothing without a vertex array bound, so programs without a layout use
  // the empty one.
  GLuint vao = layout ? layout->vao : emptyVao_;
  glBindVertexArray(vao);
  if (layout != nullptr) {
    for (uint32_t slot = 0; slot < kMaxInputSlots; ++slot) {
      if (!(layout->slotMask & (1u << slot))) continue;
      auto* buffer = static_cast<GlBuffer*>(state_.vertexBuffers[slot].Get());
      glVertexArrayVertexBuffer(vao, slot, buffer ? buffer->name : 0, state_.offsets[slot],
                                static_cast<GLsizei>(state_.strides[slot]));
    }
  }
  auto* indices = static_cast<GlBuffer*>(state_.indexBuffer.Get());
  // The element buffer is vertex-array state, so it is set on whichever array was just bound, the
  // empty one included.
  glVertexArrayElementBuffer(vao, indices ? indices->name : 0);
  inputsDirty_ = false;
}

void GlDevice::ExecuteDraw(const DrawCall& call) {
  if (state_.topology == PrimitiveTopology::Undefined) {
    Print(PrintArea::Gpu, "draw without a primitive topology skipped\n");
    return;
  }
  // Deferred mip levels the draw can reach are made first, before BindOneLevelReads picks level
  // views of the same textures.
  MakeSampledMips();
  BindOneLevelReads();
  GLenum mode = ModeOf(state_.topology);
  if (inputsDirty_) BindInputs();
  auto* program = static_cast<GlProgram*>(state_.program.Get());
  auto* target = static_cast<GlBuffer*>(state_.streamOutTarget.Get());
  // Transform feedback runs only when a target is bound and the program writes stream output.
  bool streaming = target != nullptr && program->StreamsOut();
  if (streaming) {
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, target->feedback);
    // The range covers the target from the offset to its end. For example, byteWidth 1024 with
    // offset 256 gives 768 bytes.
    glBindBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0, target->name, state_.streamOutOffset,
                      target->Desc().byteWidth - state_.streamOutOffset);
    // Without a fragment stage nothing is rasterized. Only the feedback is recorded.
    if (!program->HasFragmentStage()) glEnable(GL_RASTERIZER_DISCARD);
    // The program's own feedback primitive wins when it is nonzero. Otherwise it follows the draw
    // mode.
    glBeginTransformFeedback(program->feedbackPrimitive ? program->feedbackPrimitive : FeedbackPrimitiveOf(mode));
  }
  bool wide = state_.indexFormat == Format::R32_Uint;
  GLenum indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  // The start index becomes a byte offset into the bound element buffer. For example, indexOffset
  // 64, start 10 and 16-bit indices give 64 + 20 = 84.
  auto indexStart =
      reinterpret_cast<const void*>(static_cast<uintptr_t>(state_.indexOffset + call.start * (wide ? 4u : 2u)));
  switch (call.kind) {
    case DrawKind::Draw: glDrawArrays(mode, call.start, call.count); break;
    case DrawKind::DrawIndexed:
      glDrawElementsBaseVertex(mode, call.count, indexType, indexStart, call.baseVertex);
      break;
    case DrawKind::DrawInstanced:
      glDrawArraysInstancedBaseInstance(mode, call.start, call.count, call.instanceCount, call.startInstance);
      break;
    case DrawKind::DrawIndexedInstanced:
      glDrawElementsInstancedBaseVertexBaseInstance(mode, call.count, indexType, indexStart, call.instanceCount,
                                                    call.baseVertex, call.startInstance);
      break;
    case DrawKind::DrawAuto: {
      // DrawAuto draws from vertex slot 0's buffer. The vertex count is the one its feedback
      // object recorded when it was last a stream-out target.
      auto* source = static_cast<GlBuffer*>(state_.vertexBuffers[0].Get());
      // A buffer no stream-out pass has written has no count yet: nothing to draw.
      if (source != nullptr && source->feedback != 0 && source->streamedOnce)
        glDrawTransformFeedback(mode, source->feedback);
      break;
    }
  }
  if (streaming) {
    glEndTransformFeedback();
    // Disabled even when the draw did not enable it, so discard never outlives a stream-out draw.
    glDisable(GL_RASTERIZER_DISCARD);
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    // Marks the buffer as having a recorded count, which DrawAuto requires.
    target->streamedOnce = true;
  }
}

}  // namespace gpu
