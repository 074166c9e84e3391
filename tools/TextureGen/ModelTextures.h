// Procedural images for the game's models: wood, concrete, metal, potato skin, suit cloth and glow panels.
#pragma once

#include <vector>

#include "tools/TextureGen/ProceduralTextures.h"

namespace texgen {

// A tangent-space normal map of a tiling height field (values about 0 to 1, size x size):
// RGB = normal x 0.5 + 0.5, z up, steeper with `strength`.
Image NormalMapFromHeight(const std::vector<float>& height, int size, float strength);

// Crate boards inside a frame: the colour, its relief (frame and boards raised, gaps sunk) as
// a normal map, and a dull specular map with brighter nail heads.
Image MakeCrate(int size);
Image MakeCrateNormal(int size);
Image MakeCrateSpecular(int size);
// Speckled grey concrete and its pitted relief.
Image MakeConcrete(int size);
Image MakeConcreteNormal(int size);
// Brushed metal (streaks along x) and its specular map (bright, streaked).
Image MakeMetal(int size);
Image MakeMetalSpecular(int size);
// Brown potato skin with dark eyes, and its lumpy relief with the eyes sunk in.
Image MakePotato(int size);
Image MakePotatoNormal(int size);
// Light suit cloth: a fine weave with seams, and the weave's relief.
Image MakeSuit(int size);
Image MakeSuitNormal(int size);
// A bright panel of one colour crossed by soft bands every `period` pixels (what glows).
Image MakeGlowPanel(int size, float r, float g, float b, int period);

}  // namespace texgen
