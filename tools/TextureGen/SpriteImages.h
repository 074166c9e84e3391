// Procedural HUD and menu images (panels, icons, the title logo, the menu highlight) and the table of their file names.
#pragma once

#include <vector>

#include "tools/TextureGen/ProceduralTextures.h"

namespace texgen {

// A rounded dark panel with a light rim, half transparent inside, clear outside its corners; RGBA.
Image MakeHudPanel(int width, int height);
// The potato: a brown, speckled oval with a highlight; RGBA, clear around it.
Image MakePotatoIcon(int size);
// Power-up badges on a round coloured disc: speed (two chevrons), shield (a crest), missile (a
// rocket); RGBA, clear around the disc.
Image MakeSpeedIcon(int size);
Image MakeShieldIcon(int size);
Image MakeMissileIcon(int size);
// The title logo: a potato wrapped in a flame that runs from red at the bottom to yellow; RGBA.
Image MakeTitleLogo(int width, int height);
// A white bar for the selected menu line, fading out towards its ends and edges; RGBA.
Image MakeMenuHighlight(int width, int height);
// Soft clouds that tile on both axes, for a scrolling menu background; RGB.
Image MakeMenuClouds(int size);

// Every sprite the generator can draw, by file name under "Assets/Sprites/".
const std::vector<TextureFile>& GameSprites();

}  // namespace texgen
