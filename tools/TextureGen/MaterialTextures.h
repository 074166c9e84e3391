// Procedural material images for the second renderer's sample scene: cardboard, grass, brick, marble, water, frosted
// glass.
#pragma once

#include "tools/TextureGen/ProceduralTextures.h"

namespace texgen {

// Each is size x size and tiles seamlessly; RGB unless noted.
Image MakeCardboard(int size);
Image MakeGrass(int size);
Image MakeBrick(int size);
Image MakeMarble(int size);
Image MakeWater(int size);
// RGBA: a pale blue-white with alpha between about 0.35 and 0.6, for alpha blending.
Image MakeFrostedGlass(int size);

}  // namespace texgen
