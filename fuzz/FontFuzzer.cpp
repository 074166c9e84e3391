// Fuzz target: the ".fnt" reader on arbitrary file contents, glyph buffers made on the recording
// device, with a real one-texel page beside the file.
#include <cstddef>
#include <cstdint>

#include "Graphics/RenderInterface/DirectX/DirectX10/Font/Font.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A 1 x 1 white RGBA PNG: what the seeds name as their page ("page.png"). A file naming another
// page takes the missing-texture path.
const uint8_t kPagePng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                            0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
                            0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0xfb, 0x5e, 0x6b, 0x2b,
                            0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

gpu::RecordingDevice* device = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartProcess(argc, argv);
  fuzz::WriteInput("Assets/Fonts/page.png", kPagePng, sizeof(kPagePng));
  device = new gpu::RecordingDevice();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WriteInput("Assets/Fonts/input.fnt", data, size);
  fuzz::RunInput([] { Font font("input", device); });
  device->ClearLog();  // the log would otherwise grow with every input
  fuzz::TakeFiredChecks();
  return 0;
}
