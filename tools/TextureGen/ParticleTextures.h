// Procedural particle images: soft sprites with alpha that fades to nothing at the edges, all one size.
#pragma once

#include <vector>

#include "tools/TextureGen/ProceduralTextures.h"

namespace texgen {

// Side of every particle image: the particle types' texture arrays need one size.
constexpr int kParticleTextureSize = 64;

// Each returns an RGBA image of kParticleTextureSize squared whose border is fully transparent.
Image MakeFlash();              // a white-hot glow, brightest in the middle
Image MakeSmoke();              // a lumpy grey puff
Image MakeSpark();              // a four-rayed hot point
Image MakeShockwave();          // a thin bright ring, empty inside
Image MakeDust();               // a loose beige cloud
Image MakeShrapnel(int shape);  // an opaque jagged metal chip; shapes 1 and 2 differ
Image MakeBlink();              // a slim four-pointed star with a small halo

// The particle images by file name ("FlashPT01.png" ...), in the order the texture arrays use.
const std::vector<TextureFile>& ParticleTextures();

}  // namespace texgen
