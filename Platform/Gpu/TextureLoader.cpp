// Image decoding through stb_image and libtiff, mip chains on the CPU, textures from the results.
#include "Platform/Gpu/TextureLoader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Core/Print.h"
#include "Platform/Files/Paths.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Gpu/DdsImage.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace gpu {

namespace {

// Looks only at the text after the last dot, case-insensitively: "a/b.TIF" is a TIFF, "a.tiff.png"
// is not.
bool HasTiffExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == "tif" || ext == "tiff";
}

// libtiff prints warnings about unknown tags on stderr; a texture load needs none of them.
void QuietTiffWarning(const char*, const char*, va_list) {}

// libtiff's last error, kept for the load's own line instead of printed on stderr by the library.
thread_local std::string tiffError;

// vsnprintf truncates the message to 255 characters; the thread_local store keeps loads on
// different threads from mixing messages.
void KeepTiffError(const char*, const char* format, va_list args) {
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  tiffError = text;
}

bool DecodeTiff(const std::string& nativePath, DecodedImage* out) {
  // The handlers are set before each open and the error cleared, so a message from an earlier load
  // is never reported for this one.
  TIFFSetWarningHandler(&QuietTiffWarning);
  TIFFSetErrorHandler(&KeepTiffError);
  tiffError.clear();
  TIFF* tiff = TIFFOpen(nativePath.c_str(), "r");
  if (tiff == nullptr) return false;
  uint32_t width = 0, height = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  // Missing size tags leave 0 and fail here; the product is taken in 64 bits so it cannot wrap,
  // and 16384 x 16384 (exactly 1 << 28 pixels) is refused.
  bool ok = width > 0 && height > 0 && static_cast<uint64_t>(width) * height < (1u << 28);
  std::vector<uint32_t> raster;
  if (ok) {
    raster.resize(static_cast<size_t>(width) * height);
    // Top-left orientation puts row 0 at the top, the same row order as the stb_image path.
    ok = TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0) != 0;
  }
  TIFFClose(tiff);
  if (!ok) return false;
  out->width = width;
  out->height = height;
  // A single level; any mip chain is built by the caller.
  out->levels.assign(1, std::vector<uint8_t>(raster.size() * 4));
  // libtiff packs ABGR in a native word: R in the lowest byte.
  for (size_t i = 0; i < raster.size(); ++i) {
    out->levels[0][i * 4 + 0] = static_cast<uint8_t>(TIFFGetR(raster[i]));
    out->levels[0][i * 4 + 1] = static_cast<uint8_t>(TIFFGetG(raster[i]));
    out->levels[0][i * 4 + 2] = static_cast<uint8_t>(TIFFGetB(raster[i]));
    out->levels[0][i * 4 + 3] = static_cast<uint8_t>(TIFFGetA(raster[i]));
  }
  return true;
}

}  // namespace

void BuildMipChain(DecodedImage* image) {
  // Drops any existing mips and rebuilds from level 0, which must hold width x height RGBA8
  // texels.
  image->levels.resize(1);
  uint32_t w = image->width, h = image->height;
  // Halves each side, never below 1, until 1 x 1: a 5 x 2 image gives 2 x 1, then 1 x 1, three
  // levels in all.
  while (w > 1 || h > 1) {
    const uint32_t nw = std::max(1u, w / 2), nh = std::max(1u, h / 2);
    const std::vector<uint8_t>& src = image->levels.back();
    std::vector<uint8_t> dst(static_cast<size_t>(nw) * nh * 4);
    for (uint32_t y = 0; y < nh; ++y) {
      for (uint32_t x = 0; x < nw; ++x) {
        // Average the 2 x 2 block (or the 1 x 2 / 2 x 1 edge of an odd or thin level).
        const uint32_t x0 = std::min(x * 2, w - 1), x1 = std::min(x * 2 + 1, w - 1);
        const uint32_t y0 = std::min(y * 2, h - 1), y1 = std::min(y * 2 + 1, h - 1);
        for (uint32_t c = 0; c < 4; ++c) {
          const uint32_t sum = src[(y0 * w + x0) * 4 + c] + src[(y0 * w + x1) * 4 + c] + src[(y1 * w + x0) * 4 + c] +
                               src[(y1 * w + x1) * 4 + c];
          // Adding 2 rounds to nearest: a sum of 6 gives 2 (average 1.5), a sum of 5 gives 1
          // (average 1.25).
          dst[(y * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
        }
      }
    }
    image->levels.push_back(std::move(dst));
    w = nw;
    h = nh;
  }
}

bool DecodeImageMemory(const void* bytes, size_t size, bool withMips, DecodedImage* out) {
  // stb_image takes the length as an int, so larger inputs are refused before the call.
  if (bytes == nullptr || size == 0 || size > 0x7FFFFFFF) return false;
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &width, &height, &channels, 4);
  if (pixels == nullptr) return false;
  out->width = static_cast<uint32_t>(width);
  out->height = static_cast<uint32_t>(height);
  out->levels.assign(1, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(width) * height * 4));
  stbi_image_free(pixels);
  if (withMips) BuildMipChain(out);
  return true;
}

namespace {

// Why a file load failed: told to `why` where the caller says it in a line of its own, else
// printed as the texture layer's line, `<what> "<path>"<detail>`.
bool Failed(const char* what, const char* phrase, const std::string& enginePath, const std::string& detail,
            std::string* why) {
  // The detail is bracketed only when there is one, e.g. ` (bad header)`.
  const std::string bracketed = detail.empty() ? std::string() : " (" + detail + ")";
  if (why != nullptr)
    *why = phrase + bracketed;
  else
    Print(PrintArea::Texture, "%s \"%s\"%s\n", what, enginePath.c_str(), bracketed.c_str());
  return false;
}

}  // namespace

bool DecodeImageFile(const std::string& enginePath, bool withMips, DecodedImage* out, std::string* why) {
  if (HasTiffExtension(enginePath)) {
    // libtiff opens the file itself through the native path; the fopen probe lets an unopenable
    // file report "cannot open" rather than a decode failure.
    const std::string nativePath = ResolvePath(enginePath);
    if (std::FILE* file = std::fopen(nativePath.c_str(), "rb"))
      std::fclose(file);
    else
      return Failed("cannot open", "cannot be opened", enginePath, "", why);
    if (!DecodeTiff(nativePath, out))
      return Failed("cannot load", "cannot be read as a TIFF image", enginePath, tiffError, why);
    if (withMips) BuildMipChain(out);
    return true;
  }
  std::string bytes;
  if (!ReadWholeFile(enginePath, &bytes)) return Failed("cannot open", "cannot be opened", enginePath, "", why);
  // DDS is recognised by content, not extension; with withMips, BuildMipChain discards any levels
  // the DDS decode produced and rebuilds them from level 0.
  if (LooksLikeDds(bytes.data(), bytes.size())) {
    std::string reason;
    if (!DecodeDdsMemory(bytes.data(), bytes.size(), out, &reason))
      return Failed("cannot decode", "cannot be decoded", enginePath, reason, why);
    if (withMips) BuildMipChain(out);
    return true;
  }
  // Every other format goes to stb_image, whose failure reason becomes the detail.
  if (!DecodeImageMemory(bytes.data(), bytes.size(), withMips, out))
    return Failed("cannot decode", "cannot be decoded", enginePath, stbi_failure_reason(), why);
  return true;
}

ShaderResourceView* CreateTextureView(Device& device, const DecodedImage& image) {
  // An empty or zero-sized image yields null without touching the device.
  if (image.levels.empty() || image.width == 0 || image.height == 0) return nullptr;
  Texture2DDesc desc;
  desc.width = image.width;
  desc.height = image.height;
  // One mip level per decoded level, so an image decoded without mips gives a single-level
  // texture.
  desc.mipLevels = static_cast<uint32_t>(image.levels.size());
  desc.format = Format::R8G8B8A8_Unorm;
  desc.usage = Usage::Immutable;
  desc.bindFlags = BindShaderResource;
  std::vector<SubresourceData> data(image.levels.size());
  for (uint32_t i = 0; i < data.size(); ++i) {
    data[i].data = image.levels[i].data();
    // Levels are tightly packed at 4 bytes per texel, so the row pitch is the level's width times
    // 4.
    data[i].rowPitch = image.LevelWidth(i) * 4;
  }
  // Adopt takes the creation reference; the local reference is dropped on return and only the view
  // is handed to the caller.
  GpuRef<Texture2D> texture = GpuRef<Texture2D>::Adopt(device.CreateTexture2D(desc, data.data()));
  if (!texture) return nullptr;
  return device.CreateShaderResourceView(texture.Get(), nullptr);
}

ShaderResourceView* CreateShaderResourceViewFromFile(Device& device, const std::string& enginePath, std::string* why) {
  DecodedImage image;
  // Always decodes with a full mip chain; a decode failure is reported through `why` or printed,
  // and returns null.
  if (!DecodeImageFile(enginePath, true, &image, why)) return nullptr;
  return CreateTextureView(device, image);
}

}  // namespace gpu
