// OpenGL buffers: creation and mapping.

#include "Core/Print.h"
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"

namespace gpu {

// feedbackName is 0 unless the buffer was created with BindStreamOutput.
GlBuffer::GlBuffer(GlDevice& device, const BufferDesc& desc, GLuint bufferName, GLuint feedbackName)
    : Buffer(device, desc), name(bufferName), feedback(feedbackName) {}

GlBuffer::~GlBuffer() {
  // A buffer still mapped is unmapped before its name is deleted.
  if (mapped) glUnmapNamedBuffer(name);
  if (feedback) glDeleteTransformFeedbacks(1, &feedback);
  glDeleteBuffers(1, &name);
}

void* GlBuffer::Map(MapType type) {
  GLbitfield access = 0;
  // WriteDiscard invalidates the whole buffer, so the driver need not keep the old contents.
  // WriteNoOverwrite skips synchronisation, so it never waits for the GPU. Any other pair leaves
  // access at 0.
  if (desc_.usage == Usage::Dynamic && type == MapType::WriteDiscard)
    access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
  else if (desc_.usage == Usage::Dynamic && type == MapType::WriteNoOverwrite)
    access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  else if (desc_.usage == Usage::Staging && type == MapType::Read)
    access = GL_MAP_READ_BIT;
  else if (desc_.usage == Usage::Staging && type == MapType::Write)
    access = GL_MAP_WRITE_BIT;
  else if (desc_.usage == Usage::Staging && type == MapType::ReadWrite)
    access = GL_MAP_READ_BIT | GL_MAP_WRITE_BIT;
  if (access == 0 || mapped) {
    Print(PrintArea::Gpu, "buffer Map refused: %s\n",
          mapped ? "already mapped" : "the usage does not allow this map type");
    return nullptr;
  }
  // Always maps the whole buffer.
  void* data = glMapNamedBufferRange(name, 0, desc_.byteWidth, access);
  // When GL returns null, the call fails without a printed line and the buffer stays unmapped.
  mapped = data != nullptr;
  return data;
}

void GlBuffer::Unmap() {
  if (!mapped) return;
  glUnmapNamedBuffer(name);
  mapped = false;
}

Buffer* GlDevice::CreateBuffer(const BufferDesc& desc, const SubresourceData* initialData) {
  const void* data = initialData ? initialData->data : nullptr;
  if (desc.byteWidth == 0 || (desc.usage == Usage::Immutable && data == nullptr)) {
    Print(PrintArea::Gpu, "buffer not created: %s\n", desc.byteWidth == 0 ? "zero size" : "immutable without data");
    return nullptr;
  }
  // Immutable storage allows no later update or map. Map bits have to be requested here, because a
  // map may only use access that the storage was created with.
  GLbitfield flags = 0;
  switch (desc.usage) {
    case Usage::Immutable: break;
    case Usage::Default: flags = GL_DYNAMIC_STORAGE_BIT; break;
    case Usage::Dynamic: flags = GL_DYNAMIC_STORAGE_BIT | GL_MAP_WRITE_BIT; break;
    case Usage::Staging: flags = GL_DYNAMIC_STORAGE_BIT | GL_MAP_READ_BIT | GL_MAP_WRITE_BIT; break;
  }
  GLuint name = 0, feedback = 0;
  glCreateBuffers(1, &name);
  // Storage made by glNamedBufferStorage has a fixed size that cannot be reallocated later.
  glNamedBufferStorage(name, desc.byteWidth, data, flags);
  // Stream-output buffers get their own transform feedback object, which the buffer deletes on
  // destruction.
  if (desc.bindFlags & BindStreamOutput) glCreateTransformFeedbacks(1, &feedback);
  return new GlBuffer(*this, desc, name, feedback);
}

}  // namespace gpu
