// OpenGL textures: creation, mapping, updates and copies (buffer copies included).
#include <cstring>
#include <vector>

#include "Core/Print.h"
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"
#include "Platform/Gpu/OpenGL/GlFormat.h"

namespace gpu {

// --- textures

GlTexture1D::GlTexture1D(GlDevice& device, const Texture1DDesc& desc, uint32_t mipLevels, GlTextureStorage storage)
    : Texture1D(device, desc, mipLevels), gl(storage) {}

// Staging textures (name 0) hold no GL objects, so they have nothing to forget or delete.
GlTexture1D::~GlTexture1D() {
  if (gl.name == 0) return;
  static_cast<GlDevice&>(GetDevice()).ForgetTexture(gl.name);
  glDeleteTextures(1, &gl.name);
}

void GlTexture1D::UploadMapped(uint32_t subresource, const void* data, uint32_t rowPitch) {
  static_cast<GlDevice&>(GetDevice()).UploadSubresource(*this, subresource, data, rowPitch);
}

GlTexture2D::GlTexture2D(GlDevice& device, const Texture2DDesc& desc, uint32_t mipLevels, GlTextureStorage storage)
    : Texture2D(device, desc, mipLevels), gl(storage) {}

// The 2-D kind also deletes the views made lazily for mip generation and for single-level reads.
// Slots that were never made hold 0 and are skipped.
GlTexture2D::~GlTexture2D() {
  if (gl.name == 0) return;
  static_cast<GlDevice&>(GetDevice()).ForgetTexture(gl.name);
  if (gl.firstTwoLevels != 0) glDeleteTextures(1, &gl.firstTwoLevels);
  for (GLuint view : gl.levelViews)
    if (view != 0) glDeleteTextures(1, &view);
  glDeleteTextures(1, &gl.name);
}

void GlTexture2D::UploadMapped(uint32_t subresource, const void* data, uint32_t rowPitch) {
  static_cast<GlDevice&>(GetDevice()).UploadSubresource(*this, subresource, data, rowPitch);
}

// Any dimension other than 1-D is treated as 2-D storage.
const GlTextureStorage& StorageOf(const Texture& texture) {
  if (texture.Dimension() == ResourceDimension::Texture1D) return static_cast<const GlTexture1D&>(texture).gl;
  return static_cast<const GlTexture2D&>(texture).gl;
}

// For 2-D textures `size` is width times height, so a zero in either dimension fails. A format
// whose texel size is 0 is also refused.
bool GlDevice::CheckTexture(const char* what, Format format, uint32_t size, uint32_t arraySize) {
  const char* problem = size == 0 || arraySize == 0 ? "zero size" : FormatBytes(format) == 0 ? "no format" : nullptr;
  if (problem != nullptr) Print(PrintArea::Gpu, "%s not created: %s\n", what, problem);
  return problem == nullptr;
}

void GlDevice::UploadSubresource(const Texture& texture, uint32_t subresource, const void* data, uint32_t rowPitch) {
  const GlTextureStorage& gl = StorageOf(texture);
  // Subresource indices are slice-major: with 3 mips, subresource 7 gives mip 1 of slice 2.
  uint32_t mip = subresource % texture.MipLevels(), slice = subresource / texture.MipLevels();
  if (mip > 0) MakeDeferredMips(texture);  // what they are made from, or one of them, is overwritten
  GlFormat f = ToGl(texture.GetFormat(), (texture.BindFlagsOf() & BindDepthStencil) != 0);
  uint32_t bytes = FormatBytes(texture.GetFormat());
  // GL_UNPACK_ROW_LENGTH is counted in pixels, so the byte pitch is divided by the texel size: a
  // 1024-byte pitch in a 4-byte format gives 256. 0 means tightly packed rows, and the value is
  // reset to 0 afterwards so later uploads are not affected.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch ? static_cast<GLint>(rowPitch / bytes) : 0);
  GLsizei w = texture.MipWidth(mip), h = texture.MipHeight(mip);
  // 1-D arrays address the slice as a row (y). 2-D arrays, cube maps and cube arrays address it as
  // a layer (z).
  switch (gl.target) {
    case GL_TEXTURE_1D: glTextureSubImage1D(gl.name, mip, 0, w, f.pixelFormat, f.pixelType, data); break;
    case GL_TEXTURE_1D_ARRAY:
      glTextureSubImage2D(gl.name, mip, 0, slice, w, 1, f.pixelFormat, f.pixelType, data);
      break;
    case GL_TEXTURE_2D: glTextureSubImage2D(gl.name, mip, 0, 0, w, h, f.pixelFormat, f.pixelType, data); break;
    default: glTextureSubImage3D(gl.name, mip, 0, 0, slice, w, h, 1, f.pixelFormat, f.pixelType, data); break;
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

namespace {

// Uploads every subresource of the initial data, slice by slice, mips of a slice in order.
void UploadAll(GlDevice& device, const Texture& texture, const SubresourceData* initialData) {
  if (initialData == nullptr) return;
  // `initialData` must hold one entry per subresource, MipLevels × ArraySize of them, in the same
  // slice-major order. Null entries are left unwritten.
  for (uint32_t s = 0; s < texture.MipLevels() * texture.ArraySize(); ++s) {
    if (initialData[s].data == nullptr) continue;
    device.UploadSubresource(texture, s, initialData[s].data, initialData[s].rowPitch);
  }
}

// Fills the CPU copy of a staging texture from initial data.
void CopyToStaging(Texture& texture, const SubresourceData* initialData) {
  if (initialData == nullptr) return;
  for (uint32_t s = 0; s < texture.MipLevels() * texture.ArraySize(); ++s) {
    MappedSubresource mapped;
    if (initialData[s].data == nullptr || !texture.Map(s, MapType::Write, &mapped)) continue;
    uint32_t mip = s % texture.MipLevels();
    // Source rows step by the given pitch, or by the mapped pitch when that is 0. Each copy moves
    // one mapped row of mapped.rowPitch bytes. A subresource that fails to map is skipped.
    uint32_t pitch = initialData[s].rowPitch ? initialData[s].rowPitch : mapped.rowPitch;
    for (uint32_t y = 0; y < texture.MipHeight(mip); ++y)
      std::memcpy(static_cast<uint8_t*>(mapped.data) + y * mapped.rowPitch,
                  static_cast<const uint8_t*>(initialData[s].data) + y * pitch, mapped.rowPitch);
    texture.Unmap(s);
  }
}

}  // namespace

Texture1D* GlDevice::CreateTexture1D(const Texture1DDesc& desc, const SubresourceData* initialData) {
  if (!CheckTexture("1-D texture", desc.format, desc.width, desc.arraySize)) return nullptr;
  if (desc.usage == Usage::Immutable && initialData == nullptr) {
    Print(PrintArea::Gpu, "1-D texture not created: immutable without data\n");
    return nullptr;
  }
  // mipLevels 0 asks for the full chain of a width × 1 texture.
  uint32_t mips = desc.mipLevels ? desc.mipLevels : FullMipCount(desc.width, 1);
  GlTextureStorage storage;
  // Staging textures get no GL storage: the name stays 0, and their data lives in the CPU copy
  // reached through Map.
  if (desc.usage != Usage::Staging) {
    GlFormat f = ToGl(desc.format, (desc.bindFlags & BindDepthStencil) != 0);
    // With an array size of 1 the texture is a plain 1-D texture. Otherwise it is a 1-D array,
    // whose storage is two-dimensional with one row per layer.
    storage.target = desc.arraySize > 1 ? GL_TEXTURE_1D_ARRAY : GL_TEXTURE_1D;
    storage.internalFormat = f.internalFormat;
    glCreateTextures(storage.target, 1, &storage.name);
    if (desc.arraySize > 1)
      glTextureStorage2D(storage.name, mips, f.internalFormat, desc.width, desc.arraySize);
    else
      glTextureStorage1D(storage.name, mips, f.internalFormat, desc.width);
  }
  auto* texture = new GlTexture1D(*this, desc, mips, storage);
  // GL textures take their initial data by upload, and staging textures through Map.
  if (storage.name)
    UploadAll(*this, *texture, initialData);
  else
    CopyToStaging(*texture, initialData);
  return texture;
}

Texture2D* GlDevice::CreateTexture2D(const Texture2DDesc& desc, const SubresourceData* initialData) {
  if (!CheckTexture("2-D texture", desc.format, desc.width * desc.height, desc.arraySize)) return nullptr;
  bool cube = (desc.miscFlags & MiscTextureCube) != 0;
  // Refused: immutable without data, a cube whose layer count is not a multiple of 6, and a
  // multisample texture with mips, layers or staging usage.
  if ((desc.usage == Usage::Immutable && initialData == nullptr) || (cube && desc.arraySize % 6 != 0) ||
      (desc.sampleCount > 1 && (desc.mipLevels > 1 || desc.arraySize > 1 || desc.usage == Usage::Staging))) {
    Print(PrintArea::Gpu, "2-D texture not created: bad description (immutable without data, cube, or multisample)\n");
    return nullptr;
  }
  // A multisample texture always has one level. Otherwise 0 asks for the full chain.
  uint32_t mips = desc.sampleCount > 1 ? 1 : desc.mipLevels ? desc.mipLevels : FullMipCount(desc.width, desc.height);
  GlTextureStorage storage;
  if (desc.usage != Usage::Staging) {
    bool depthBound = (desc.bindFlags & BindDepthStencil) != 0;
    GlFormat f = ToGl(desc.format, depthBound);
    storage.internalFormat = f.internalFormat;
    // A cube with arraySize 6 is a single cube map, and with 12 it is a cube map array of two
    // cubes.
    if (desc.sampleCount > 1)
      storage.target = GL_TEXTURE_2D_MULTISAMPLE;
    else if (cube)
      storage.target = desc.arraySize > 6 ? GL_TEXTURE_CUBE_MAP_ARRAY : GL_TEXTURE_CUBE_MAP;
    else
      storage.target = desc.arraySize > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    glCreateTextures(storage.target, 1, &storage.name);
    // A single cube map uses 2-D storage, where the six faces are implied. Arrays and cube arrays
    // use 3-D storage with arraySize as the depth, which for cube arrays is 6 faces per cube.
    switch (storage.target) {
      case GL_TEXTURE_2D_MULTISAMPLE:
        glTextureStorage2DMultisample(storage.name, desc.sampleCount, f.internalFormat, desc.width, desc.height,
                                      GL_TRUE);
        break;
      case GL_TEXTURE_2D:
      case GL_TEXTURE_CUBE_MAP:
        glTextureStorage2D(storage.name, mips, f.internalFormat, desc.width, desc.height);
        break;
      default: glTextureStorage3D(storage.name, mips, f.internalFormat, desc.width, desc.height, desc.arraySize); break;
    }
    // A depth-stencil texture is sampled as depth rather than stencil. Multisample textures are
    // left as they are.
    if (FormatIsDepth(desc.format) && storage.target != GL_TEXTURE_2D_MULTISAMPLE)
      glTextureParameteri(storage.name, GL_DEPTH_STENCIL_TEXTURE_MODE, GL_DEPTH_COMPONENT);
  }
  auto* texture = new GlTexture2D(*this, desc, mips, storage);
  if (storage.name)
    UploadAll(*this, *texture, initialData);
  else
    CopyToStaging(*texture, initialData);
  return texture;
}

// --- data

void GlDevice::UpdateSubresource(Resource* resource, uint32_t subresource, const void* data, uint32_t rowPitch,
                                 uint32_t) {
  // Buffers are always overwritten whole, byteWidth bytes from offset 0, so `subresource` and
  // `rowPitch` are not used for them. The last parameter is ignored for every resource.
  if (resource == nullptr || data == nullptr) return;
  if (resource->Dimension() == ResourceDimension::Buffer) {
    auto* buffer = static_cast<GlBuffer*>(resource);
    if (buffer->Desc().usage == Usage::Default || buffer->Desc().usage == Usage::Staging)
      glNamedBufferSubData(buffer->name, 0, buffer->Desc().byteWidth, data);
    else
      Print(PrintArea::Gpu, "UpdateSubresource needs a default-usage buffer\n");
    return;
  }
  auto* texture = static_cast<Texture*>(resource);
  // Only default and staging textures accept updates, and only for an index below MipLevels ×
  // ArraySize.
  if (subresource >= texture->MipLevels() * texture->ArraySize() || texture->GetUsage() == Usage::Immutable ||
      texture->GetUsage() == Usage::Dynamic) {
    Print(PrintArea::Gpu, "UpdateSubresource refused: subresource out of range or usage not default\n");
    return;
  }
  if (StorageOf(*texture).name) {
    UploadSubresource(*texture, subresource, data, rowPitch);
    return;
  }
  // CopyToStaging walks a full table, so one set entry among null ones writes just that
  // subresource.
  SubresourceData one{data, rowPitch, 0};
  std::vector<SubresourceData> all(texture->MipLevels() * texture->ArraySize());
  all[subresource] = one;
  CopyToStaging(*texture, all.data());
}

namespace {

// Reads one subresource of a GL texture into `out` (tightly packed, the texture's format); its
// deferred mip levels must have been made.
void ReadSubresource(const Texture& texture, uint32_t subresource, uint8_t* out) {
  const GlTextureStorage& gl = StorageOf(texture);
  uint32_t mip = subresource % texture.MipLevels(), slice = subresource / texture.MipLevels();
  GlFormat f = ToGl(texture.GetFormat(), (texture.BindFlagsOf() & BindDepthStencil) != 0);
  GLsizei w = texture.MipWidth(mip), h = texture.MipHeight(mip);
  // The output is tightly packed: a 64×32 level of a 4-byte format gives 8192 bytes.
  GLsizei bytes = w * h * FormatBytes(texture.GetFormat());
  GLint y = 0, z = 0;
  // The layer is chosen the same way as in UploadSubresource.
  if (gl.target == GL_TEXTURE_1D_ARRAY)
    y = slice, h = 1;
  else if (gl.target != GL_TEXTURE_1D && gl.target != GL_TEXTURE_2D)
    z = slice;
  glGetTextureSubImage(gl.name, mip, 0, y, z, w, h, 1, f.pixelFormat, f.pixelType, bytes, out);
  if (f.internalFormat == GL_DEPTH24_STENCIL8) {
    // GL packs depth in the high 24 bits; the renderer's layout keeps depth low, stencil high.
    auto* words = reinterpret_cast<uint32_t*>(out);
    // Each word is rotated right by 8 bits: 0xAABBCC11 (depth AABBCC, stencil 11) becomes
    // 0x11AABBCC.
    for (GLsizei i = 0; i < w * h; ++i) words[i] = (words[i] >> 8) | (words[i] << 24);
  }
}

// Only texel sizes are compared, so two formats with the same byte size count as the same shape.
bool SameShape(const Texture& a, const Texture& b) {
  return a.Dimension() == b.Dimension() && a.Width() == b.Width() && a.Height() == b.Height() &&
         a.MipLevels() == b.MipLevels() && a.ArraySize() == b.ArraySize() &&
         FormatBytes(a.GetFormat()) == FormatBytes(b.GetFormat());
}

}  // namespace

void GlDevice::CopyResource(Resource* dest, Resource* source) {
  if (dest == nullptr || source == nullptr || dest == source) return;
  // If either side is a buffer, both must be buffers of the same byteWidth, and the whole buffer
  // is copied.
  if (dest->Dimension() == ResourceDimension::Buffer || source->Dimension() == ResourceDimension::Buffer) {
    auto* d = static_cast<GlBuffer*>(dest);
    auto* s = static_cast<GlBuffer*>(source);
    if (dest->Dimension() != source->Dimension() || d->Desc().byteWidth != s->Desc().byteWidth) {
      Print(PrintArea::Gpu, "CopyResource between different resources refused\n");
      return;
    }
    glCopyNamedBufferSubData(s->name, d->name, 0, 0, s->Desc().byteWidth);
    return;
  }
  auto* d = static_cast<Texture*>(dest);
  auto* s = static_cast<Texture*>(source);
  if (!SameShape(*d, *s)) {
    Print(PrintArea::Gpu, "CopyResource between different textures refused\n");
    return;
  }
  const GlTextureStorage &dg = StorageOf(*d), &sg = StorageOf(*s);
  // Pending source levels are made before anything reads them.
  MakeDeferredMips(*s);
  dg.mipsFrom = 0;  // every level of the destination is overwritten
  uint32_t count = d->MipLevels() * d->ArraySize();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t mip = i % d->MipLevels(), slice = i / d->MipLevels();
    // There are four paths, depending on which side has GL storage. For GL to staging,
    // ReadSubresource writes tight rows straight into the destination's mapped memory.
    if (dg.name == 0 && sg.name != 0) {
      MappedSubresource m;
      // A failed Map stops the whole copy, and the subresources already copied stay changed.
      if (!d->Map(i, MapType::Write, &m)) return;
      ReadSubresource(*s, i, static_cast<uint8_t*>(m.data));
      d->Unmap(i);
    } else if (dg.name != 0 && sg.name == 0) {
      MappedSubresource m;
      if (!s->Map(i, MapType::Read, &m)) return;
      UploadSubresource(*d, i, m.data, m.rowPitch);
      s->Unmap(i);
    } else if (dg.name != 0) {
      // For GL to GL, the matching level and layer are copied on the GPU. 1-D arrays address the
      // layer as y with height 1; 2-D arrays and cubes address it as z.
      bool oneD = dg.target == GL_TEXTURE_1D_ARRAY;
      GLint y = oneD ? slice : 0, z = oneD || dg.target == GL_TEXTURE_2D || dg.target == GL_TEXTURE_1D ? 0 : slice;
      glCopyImageSubData(sg.name, sg.target, mip, 0, y, z, dg.name, dg.target, mip, 0, y, z, d->MipWidth(mip),
                         oneD ? 1 : d->MipHeight(mip), 1);
    } else {
      MappedSubresource from, to;
      if (!s->Map(i, MapType::Read, &from)) return;
      if (d->Map(i, MapType::Write, &to)) {
        // For staging to staging, depthPitch bytes are copied, which is the whole mapped
        // subresource.
        std::memcpy(to.data, from.data, to.depthPitch);
        d->Unmap(i);
      }
      s->Unmap(i);
    }
  }
}

}  // namespace gpu
