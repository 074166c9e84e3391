// OpenGL views: shader-resource views (whole textures or texture views), target views.

#include "Core/Print.h"
#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"

namespace gpu {

// ownsName is true only for a texture view this view created; otherwise the texture's own name is
// shared and the destructor leaves it alone.
GlShaderResourceView::GlShaderResourceView(GlDevice& device, Texture& texture, const ShaderResourceViewDesc& desc,
                                           GLuint textureName, bool ownsTexture)
    : ShaderResourceView(device, texture, desc), name(textureName), ownsName(ownsTexture) {}

GlShaderResourceView::~GlShaderResourceView() {
  if (ownsName) glDeleteTextures(1, &name);
}

GlRenderTargetView::GlRenderTargetView(GlDevice& device, Texture& texture, const RenderTargetViewDesc& desc)
    : RenderTargetView(device, texture, desc) {}

GlDepthStencilView::GlDepthStencilView(GlDevice& device, Texture& texture, const DepthStencilViewDesc& desc)
    : DepthStencilView(device, texture, desc) {}

namespace {

// The view dimension that sees the whole texture.
ViewDimension WholeDimension(const Texture& texture) {
  // Both cube targets map to TextureCube. TargetOf then tells them apart by array size, and any
  // other target falls back to Texture2D.
  GLenum target = StorageOf(texture).target;
  switch (target) {
    case GL_TEXTURE_1D: return ViewDimension::Texture1D;
    case GL_TEXTURE_1D_ARRAY: return ViewDimension::Texture1DArray;
    case GL_TEXTURE_2D_ARRAY: return ViewDimension::Texture2DArray;
    case GL_TEXTURE_2D_MULTISAMPLE: return ViewDimension::Texture2DMultisample;
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_CUBE_MAP_ARRAY: return ViewDimension::TextureCube;
    default: return ViewDimension::Texture2D;
  }
}

GLenum TargetOf(ViewDimension dimension, uint32_t arraySize) {
  switch (dimension) {
    case ViewDimension::Texture1D: return GL_TEXTURE_1D;
    case ViewDimension::Texture1DArray: return GL_TEXTURE_1D_ARRAY;
    case ViewDimension::Texture2D: return GL_TEXTURE_2D;
    case ViewDimension::Texture2DArray: return GL_TEXTURE_2D_ARRAY;
    case ViewDimension::Texture2DMultisample: return GL_TEXTURE_2D_MULTISAMPLE;
    // Example: arraySize 12 (two cubes) gives a cube-map array; 6 gives a single cube map.
    case ViewDimension::TextureCube: return arraySize > 6 ? GL_TEXTURE_CUBE_MAP_ARRAY : GL_TEXTURE_CUBE_MAP;
  }
  return GL_TEXTURE_2D;
}

// Format a view sees when its description leaves it open.
Format ViewFormat(const Texture& texture, Format asked, bool depthView) {
  // Typeless formats are resolved according to whether the view reads depth or colour.
  if (asked != Format::Unknown) return asked;
  switch (texture.GetFormat()) {
    case Format::R24G8_Typeless: return depthView ? Format::D24_Unorm_S8_Uint : Format::R24_Unorm_X8_Typeless;
    case Format::R32_Typeless: return depthView ? Format::D32_Float : Format::R32_Float;
    case Format::R8G8B8A8_Typeless: return Format::R8G8B8A8_Unorm;
    default: return texture.GetFormat();
  }
}

// Always returns false, so callers can write return Refuse(...).
bool Refuse(const char* what, const char* why) {
  Print(PrintArea::Gpu, "%s not created: %s\n", what, why);
  return false;
}

// A texture that can be viewed: created by this device, on the GPU, with the bind flag.
bool Viewable(const Texture* texture, uint32_t bindFlag, const char* what) {
  if (texture == nullptr) return Refuse(what, "no texture");
  // A texture whose storage name is 0 has no GL texture behind it.
  if (StorageOf(*texture).name == 0) return Refuse(what, "staging textures cannot be viewed");
  if (!(texture->BindFlagsOf() & bindFlag)) return Refuse(what, "the texture lacks the bind flag");
  return true;
}

}  // namespace

ShaderResourceView* GlDevice::CreateShaderResourceView(Texture* texture, const ShaderResourceViewDesc* asked) {
  if (!Viewable(texture, BindShaderResource, "shader-resource view")) return nullptr;
  ShaderResourceViewDesc desc;
  if (asked)
    desc = *asked;
  else
    desc.dimension = WholeDimension(*texture), desc.arraySize = texture->ArraySize();
  desc.format = ViewFormat(*texture, desc.format, false);
  // ~0u or a range past the end is clamped to the remaining levels. Example: with 10 levels and
  // mostDetailedMip 3, the view gets 7; with mostDetailedMip 12 it gets 0 and is refused below.
  if (desc.mipLevels == ~0u || desc.mostDetailedMip + desc.mipLevels > texture->MipLevels())
    desc.mipLevels = texture->MipLevels() > desc.mostDetailedMip ? texture->MipLevels() - desc.mostDetailedMip : 0;
  if (desc.mipLevels == 0 || desc.firstArraySlice + desc.arraySize > texture->ArraySize()) {
    Refuse("shader-resource view", "mip or slice range outside the texture");
    return nullptr;
  }
  const GlTextureStorage& gl = StorageOf(*texture);
  GLenum target = TargetOf(desc.dimension, desc.arraySize);
  // A view that covers the whole texture with the same target shares the texture's name instead of
  // creating a texture view.
  bool whole = target == gl.target && desc.mostDetailedMip == 0 && desc.mipLevels == texture->MipLevels() &&
               desc.firstArraySlice == 0 && desc.arraySize == texture->ArraySize();
  if (whole) return new GlShaderResourceView(*this, *texture, desc, gl.name, false);
  GLuint name = 0;
  glGenTextures(1, &name);
  glTextureView(name, target, gl.name, gl.internalFormat, desc.mostDetailedMip, desc.mipLevels, desc.firstArraySlice,
                desc.arraySize);
  // Sampling the view returns depth values rather than stencil.
  if (FormatIsDepth(texture->GetFormat())) glTextureParameteri(name, GL_DEPTH_STENCIL_TEXTURE_MODE, GL_DEPTH_COMPONENT);
  return new GlShaderResourceView(*this, *texture, desc, name, true);
}

// No GL object is made here: FramebufferFor builds framebuffers later from the view's desc.
RenderTargetView* GlDevice::CreateRenderTargetView(Texture* texture, const RenderTargetViewDesc* asked) {
  if (!Viewable(texture, BindRenderTarget, "render-target view")) return nullptr;
  RenderTargetViewDesc desc;
  if (asked)
    desc = *asked;
  else
    desc.dimension = WholeDimension(*texture), desc.arraySize = texture->ArraySize();
  desc.format = ViewFormat(*texture, desc.format, false);
  if (desc.mipSlice >= texture->MipLevels() || desc.firstArraySlice + desc.arraySize > texture->ArraySize()) {
    Refuse("render-target view", "mip or slice outside the texture");
    return nullptr;
  }
  return new GlRenderTargetView(*this, *texture, desc);
}

DepthStencilView* GlDevice::CreateDepthStencilView(Texture* texture, const DepthStencilViewDesc* asked) {
  if (!Viewable(texture, BindDepthStencil, "depth-stencil view")) return nullptr;
  DepthStencilViewDesc desc;
  if (asked)
    desc = *asked;
  else
    desc.dimension = WholeDimension(*texture), desc.arraySize = texture->ArraySize();
  // Example: an R24G8_Typeless texture resolves to D24_Unorm_S8_Uint and passes the depth check; a
  // colour format fails it and the view is refused.
  desc.format = ViewFormat(*texture, desc.format, true);
  if (!FormatIsDepth(desc.format) || desc.mipSlice >= texture->MipLevels() ||
      desc.firstArraySlice + desc.arraySize > texture->ArraySize()) {
    Refuse("depth-stencil view", "not a depth format, or mip or slice outside the texture");
    return nullptr;
  }
  return new GlDepthStencilView(*this, *texture, desc);
}

}  // namespace gpu
