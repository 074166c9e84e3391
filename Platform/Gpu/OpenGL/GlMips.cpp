// OpenGL mip chains: GenerateMips makes level 1 at once and the levels below it when something can read them.
//
// A 1280 x 720 chain is ten levels below the top, and llvmpipe draws each level as a pass of its
// own, whose fixed cost (every rasterizer thread woken and waited for) is most of what the nine
// small levels cost; most chains never have anything below level 1 read. Level 1 is made at once,
// since the top level may be drawn over before anything reads it; the levels below it are made
// from level 1, which stays as it is until they are made or moot. They are made before a draw that
// can sample them (the program, the bound view and the sampler say how deep it reads), before a
// copy or read-back of the texture, and before anything writes level 1 or below; a new GenerateMips
// makes them moot.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Gpu/OpenGL/GlDeviceImpl.h"
#include "Platform/Gpu/OpenGL/GlFormat.h"

namespace gpu {

namespace {

// Where a texel of a level `below` texels wide samples the level `above` texels wide: the texel
// to its left (edges clamped) and the weight of the one after it, in 1/256, as llvmpipe's blits
// place and weigh their samples.
struct Tap {
  uint32_t first, second;
  int32_t weight;
};

Tap TapOf(uint32_t x, uint32_t above, uint32_t below) {
  const float s =
      std::max((static_cast<float>(x) + 0.5f) * static_cast<float>(above) / static_cast<float>(below) - 0.5f, 0.0f);
  const uint32_t first = std::min(static_cast<uint32_t>(s), above - 1);
  return {first, std::min(first + 1, above - 1),
          static_cast<int32_t>(std::lrint((s - static_cast<float>(first)) * 256.0f))};
}

// a + (b - a) x weight / 256, rounded as llvmpipe's 8-bit filtering rounds.
int32_t Lerp(int32_t a, int32_t b, int32_t weight) { return a + (((b - a) * weight + 128) >> 8); }

// One level of an RGBA8 chain from the level above, as a linear blit makes it: each texel is the
// level above sampled at its centre's place between the four nearest texels, filtered across then
// down (a 2 : 1 reduction averages 2 x 2). The same values as the driver's blits.
void Reduce(const std::vector<uint8_t>& above, uint32_t aw, uint32_t ah, std::vector<uint8_t>* below, uint32_t bw,
            uint32_t bh) {
  below->resize(static_cast<size_t>(bw) * bh * 4);
  if (aw == 2 * bw && ah == 2 * bh) {
    // Every weight is a half: each lerp is (a + b + 1) / 2, which the compiler makes whole rows of.
    for (uint32_t y = 0; y < bh; ++y) {
      const uint8_t* r0 = &above[static_cast<size_t>(2 * y) * aw * 4];
      const uint8_t* r1 = r0 + static_cast<size_t>(aw) * 4;
      uint8_t* out = &(*below)[static_cast<size_t>(y) * bw * 4];
      for (uint32_t i = 0; i < bw * 4; ++i) {
        const uint32_t at = (i & ~3u) * 2 + (i & 3u);
        const uint32_t top = (r0[at] + r0[at + 4] + 1u) >> 1, bottom = (r1[at] + r1[at + 4] + 1u) >> 1;
        out[i] = static_cast<uint8_t>((top + bottom + 1u) >> 1);
      }
    }
    return;
  }
  std::vector<Tap> across(bw);
  for (uint32_t x = 0; x < bw; ++x) across[x] = TapOf(x, aw, bw);
  for (uint32_t y = 0; y < bh; ++y) {
    const Tap ty = TapOf(y, ah, bh);
    const uint8_t* r0 = &above[static_cast<size_t>(ty.first) * aw * 4];
    const uint8_t* r1 = &above[static_cast<size_t>(ty.second) * aw * 4];
    for (uint32_t x = 0; x < bw; ++x) {
      const Tap& tx = across[x];
      for (uint32_t c = 0; c < 4; ++c) {
        const int32_t top = Lerp(r0[tx.first * 4 + c], r0[tx.second * 4 + c], tx.weight);
        const int32_t bottom = Lerp(r1[tx.first * 4 + c], r1[tx.second * 4 + c], tx.weight);
        (*below)[(static_cast<size_t>(y) * bw + x) * 4 + c] = static_cast<uint8_t>(Lerp(top, bottom, ty.weight));
      }
    }
  }
}

}  // namespace

void GlDevice::GenerateMips(ShaderResourceView* view) {
  if (view == nullptr) return;
  const Texture& texture = *view->GetResource();
  const GlTextureStorage& gl = StorageOf(texture);
  const ShaderResourceViewDesc& d = view->Desc();
  const bool wholeChain = gl.target == GL_TEXTURE_2D && d.mostDetailedMip == 0 && d.mipLevels == texture.MipLevels();
  if (!wholeChain || texture.MipLevels() < 3) {
    MakeDeferredMips(texture);
    glGenerateTextureMipmap(static_cast<GlShaderResourceView*>(view)->name);
    return;
  }
  if (gl.firstTwoLevels == 0) {
    glGenTextures(1, &gl.firstTwoLevels);
    glTextureView(gl.firstTwoLevels, GL_TEXTURE_2D, gl.name, gl.internalFormat, 0, 2, 0, 1);
  }
  // Every level below the top is made anew: those still to be made from the old level 1 are moot.
  glGenerateTextureMipmap(gl.firstTwoLevels);
  gl.mipsFrom = 1;
}

void GlDevice::MakeDeferredMips(const Texture& texture) {
  const GlTextureStorage& gl = StorageOf(texture);
  if (gl.mipsFrom == 0 || gl.name == 0) return;
  const uint32_t from = gl.mipsFrom;
  gl.mipsFrom = 0;
  if (gl.internalFormat != GL_RGBA8) {
    // The driver's own blits, level from level.
    GLuint below = 0;
    glGenTextures(1, &below);
    glTextureView(below, gl.target, gl.name, gl.internalFormat, from, texture.MipLevels() - from, 0, 1);
    glGenerateTextureMipmap(below);
    glDeleteTextures(1, &below);
    return;
  }
  // On the CPU: the few small levels cost less than one driver pass each. Reading level `from`
  // waits for the draws that made it.
  uint32_t w = texture.MipWidth(from), h = texture.MipHeight(from);
  std::vector<uint8_t> above(static_cast<size_t>(w) * h * 4), below;
  glGetTextureSubImage(gl.name, static_cast<GLint>(from), 0, 0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 1,
                       GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(above.size()), above.data());
  for (uint32_t level = from + 1; level < texture.MipLevels(); ++level) {
    const uint32_t bw = texture.MipWidth(level), bh = texture.MipHeight(level);
    Reduce(above, w, h, &below, bw, bh);
    glTextureSubImage2D(gl.name, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(bw), static_cast<GLsizei>(bh),
                        GL_RGBA, GL_UNSIGNED_BYTE, below.data());
    above.swap(below);
    w = bw;
    h = bh;
  }
}

void GlDevice::MakeSampledMips() {
  const Program& program = *state_.program;
  for (uint32_t unit = 0; unit < kMaxShaderResources; ++unit) {
    const ShaderResourceView* view = state_.shaderResources[unit].Get();
    if (view == nullptr || StorageOf(*view->GetResource()).mipsFrom == 0) continue;
    const uint8_t deepest = program.DeepestLevel(unit);
    if (deepest == kLevelNotSampled) continue;
    // The deepest level the draw can reach: bounded by the program, the view and the sampler.
    const ShaderResourceViewDesc& d = view->Desc();
    uint32_t reach = d.mipLevels - 1;
    if (deepest != kAnyLevel) reach = std::min<uint32_t>(reach, deepest);
    if (const SamplerState* sampler = state_.samplers[unit].Get()) {
      const float maxLod = std::max(sampler->Desc().maxLod, 0.0f);
      if (maxLod < static_cast<float>(reach)) reach = static_cast<uint32_t>(std::ceil(maxLod));
    }
    if (d.mostDetailedMip + reach > StorageOf(*view->GetResource()).mipsFrom) MakeDeferredMips(*view->GetResource());
  }
}

}  // namespace gpu
