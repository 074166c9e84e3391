# HUD and world sprites and bitmap-font text on 20-byte position-and-texture-coordinate quads.
#
# Every technique colours a pixel as gColor times the texel of gFontTexture (the font page or
# the image), so gColor tints and fades. Texels with no coverage at all are dropped, so that the
# transparent margins of one glyph quad never hide a neighbour through the depth buffer. HUD text
# also gets a dark outline, drawn in the empty margin the font generator leaves around each glyph,
# so that pale letters stay readable over a bright scene.
#
# HUD text ("TextHUDTech"): the glyph quad's vertices are in line heights with y down; a vertex
# lands at pixel gPosition.xy + gFontScale x (x, y), pixels counted right and down from the
# top-left corner of a gScreenWidth x gScreenHeight target. gPosition.z is not a depth: every
# HUD element is drawn at depth 0 in the order given, later ones over earlier ones.
#
# HUD images ("SpriteHUDTech", "SpriteHUDScrollTech"): the unit quad spans -1..1 on both axes.
# Positions are measured in the image's own half extents from the centre of the screen:
#   half width  hx = gWidthPercentage                       (clip units: Width 1 fills the width)
#   half height hy = hx x (gSpriteHeight / gSpriteWidth) x (gScreenWidth / gScreenHeight)
#                                                            (the image keeps its aspect ratio)
#   clip position of a quad vertex (x, y) = ((gPosition.x + x) hx, (gPosition.y + y) hy)
# so the image's centre is at clip (gPosition.x hx, gPosition.y hy) and its rectangle reaches
# one half extent around it. The alignment offset of plus or minus 1 in gPosition is one half
# extent: with 'L' the left edge, with 'R' the right edge, with 'T' the top and with 'B' the
# bottom edge sit at ScreenPosition x half extent. Examples: Width 0.25 with 'L' and
# ScreenPositionX -4 puts the left edge on the screen's left edge (clip -1); 'C' and 0 centres.
# Clip y grows upwards, so 'T' at a positive ScreenPositionY hangs the image below that height.
# The scroll technique maps the texture coordinate through gTexTransform and repeats the image.
#
# World text ("TextWorldTech"): a glyph vertex (x, y) lands at (x, y, 0, 1) x gWVP. It is depth
# tested against what earlier world text wrote; the scene's depth is not there.
#
# World images ("SpriteWorldTech"): the unit quad scaled to gSpriteWidth x gSpriteHeight world
# units, placed with gWVP. No pass draws world images today.
variables {
  mat4 gWVP = 1;
  vec4 gColor = { 1, 1, 1, 1 };
  vec4 gPosition;
  float gScreenWidth = 1280;
  float gScreenHeight = 720;
  float gFontScale = 1;
  float gSpriteWidth = 1;
  float gSpriteHeight = 1;
  float gWidthPercentage = 1;
  mat4 gTexTransform = 1;
}

texture2D gFontTexture { filter = linear; address = clamp; }

# HUD elements: painter's order, no depth; quads are drawn from either side. An element adds its
# opacity to what the HUD texture holds (colour over, alpha one and inverse source alpha) rather
# than replacing it: text over a panel or a backdrop would otherwise punch a see-through fringe
# round every letter, which the frame shows as a dark halo.
state Overlay {
  depth = off; depthwrite = off; cull = none;
  blend = on; srcblend = srcalpha; destblend = invsrcalpha; srcblendalpha = one; destblendalpha = invsrcalpha;
}
# World text: the renderer's depth test, drawn from either side (it may be turned away). Opacity
# adds up as for HUD elements, so that where one label's fringe lies over another's letters the
# HUD texture still holds colour weighed by its opacity, as the composition reads it.
state TwoSided {
  cull = none;
  blend = on; srcblend = srcalpha; destblend = invsrcalpha; srcblendalpha = one; destblendalpha = invsrcalpha;
}

glsl common Screen {
  // Pixels from the top-left corner of a gScreenWidth x gScreenHeight target to clip space.
  vec4 PixelsToClip(vec2 pixels) {
    return vec4(pixels.x / gScreenWidth * 2.0 - 1.0, 1.0 - pixels.y / gScreenHeight * 2.0, 0.0, 1.0);
  }

  // The image's half extents in clip units (see the top of the file).
  vec2 ImageHalfExtent() {
    float hx = gWidthPercentage;
    float hy = hx * (gSpriteHeight / max(gSpriteWidth, 1.0)) * (gScreenWidth / max(gScreenHeight, 1.0));
    return vec2(hx, hy);
  }
}

glsl vertex TextHUDVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    gl_Position = PixelsToClip(gPosition.xy + POSITION.xy * gFontScale);
    vTex = TEXCOORD;
  }
}

glsl vertex SpriteHUDVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    gl_Position = vec4((gPosition.xy + POSITION.xy) * ImageHalfExtent(), 0.0, 1.0);
    vTex = TEXCOORD;
  }
}

glsl vertex SpriteHUDScrollVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    gl_Position = vec4((gPosition.xy + POSITION.xy) * ImageHalfExtent(), 0.0, 1.0);
    vTex = (vec4(TEXCOORD, 0.0, 1.0) * gTexTransform).xy;
  }
}

glsl vertex TextWorldVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    gl_Position = vec4(POSITION, 1.0) * gWVP;
    vTex = TEXCOORD;
  }
}

glsl vertex SpriteWorldVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    gl_Position = vec4(POSITION.x * gSpriteWidth, POSITION.y * gSpriteHeight, 0.0, 1.0) * gWVP;
    vTex = TEXCOORD;
  }
}

glsl fragment SpritePS {
  in vec2 vTex;
  out vec4 outColor;
  void main() {
    vec4 texel = texture(gFontTexture, vTex);
    if (texel.a <= 0.0) discard;
    outColor = gColor * texel;
  }
}

glsl fragment TextHUDPS {
  in vec2 vTex;
  out vec4 outColor;
  // The outline: the glyph's coverage spread by this many texels of the font page (the generator
  // leaves two empty ones round each glyph inside its quad), drawn under the letters.
  const float kOutlineReach = 1.5;
  const vec3 kOutlineColour = vec3(0.05, 0.035, 0.02);
  const float kOutlineOpacity = 0.85;
  void main() {
    vec4 texel = texture(gFontTexture, vTex);
    vec2 step = kOutlineReach / vec2(textureSize(gFontTexture, 0));
    float ring = 0.0;
    for (int i = 0; i < 8; ++i) {
      float angle = float(i) * 0.7853982;
      ring = max(ring, texture(gFontTexture, vTex + vec2(cos(angle), sin(angle)) * step).a);
    }
    float alpha = max(texel.a, ring * kOutlineOpacity);
    if (alpha <= 0.0) discard;
    // The letter over its outline.
    vec3 colour = mix(kOutlineColour, gColor.rgb * texel.rgb, texel.a / alpha);
    outColor = vec4(colour, alpha * gColor.a);
  }
}

glsl fragment SpriteScrollPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() {
    // The image repeats: the wrapped coordinate samples with the unwrapped one's gradients, so
    // the seam does not fall to the smallest mip level.
    vec4 texel = textureGrad(gFontTexture, fract(vTex), dFdx(vTex), dFdy(vTex));
    if (texel.a <= 0.0) discard;
    outColor = gColor * texel;
  }
}

technique TextHUDTech {
  pass P0 { vertex = TextHUDVS; fragment = TextHUDPS; state = Overlay; }
}
technique TextWorldTech {
  pass P0 { vertex = TextWorldVS; fragment = SpritePS; state = TwoSided; }
}
technique SpriteHUDTech {
  pass P0 { vertex = SpriteHUDVS; fragment = SpritePS; state = Overlay; }
}
technique SpriteHUDScrollTech {
  pass P0 { vertex = SpriteHUDScrollVS; fragment = SpriteScrollPS; state = Overlay; }
}
technique SpriteWorldTech {
  pass P0 { vertex = SpriteWorldVS; fragment = SpritePS; state = TwoSided; }
}
