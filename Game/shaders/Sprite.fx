# HUD and world sprites and bitmap-font text on 20-byte position-and-texture-coordinate quads.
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

state Overlay { depth = off; depthwrite = off; cull = none; }

glsl common Screen {
  // Pixels from the top-left corner of a gScreenWidth x gScreenHeight screen to clip space.
  vec4 ScreenToClip(vec2 pixels) {
    return vec4(pixels.x / gScreenWidth * 2.0 - 1.0, 1.0 - pixels.y / gScreenHeight * 2.0, 0.0, 1.0);
  }
}

glsl vertex TextHUDVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    // Glyph quads are in line-height units, y down.
    gl_Position = ScreenToClip(gPosition.xy + POSITION.xy * gFontScale);
    vTex = TEXCOORD;
  }
}

glsl vertex TextWorldVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    vec3 p = gPosition.xyz + vec3(POSITION.x, -POSITION.y, 0.0) * gFontScale;
    gl_Position = vec4(p, 1.0) * gWVP;
    vTex = TEXCOORD;
  }
}

glsl vertex SpriteHUDVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    vec2 size = vec2(gSpriteWidth * gWidthPercentage, gSpriteHeight);
    gl_Position = ScreenToClip(gPosition.xy + POSITION.xy * size);
    vTex = (vec4(TEXCOORD.x * gWidthPercentage, TEXCOORD.y, 0.0, 1.0) * gTexTransform).xy;
  }
}

glsl vertex SpriteWorldVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    vec3 p = gPosition.xyz + vec3(POSITION.x * gSpriteWidth, -POSITION.y * gSpriteHeight, 0.0);
    gl_Position = vec4(p, 1.0) * gWVP;
    vTex = TEXCOORD;
  }
}

glsl fragment SpritePS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = texture(gFontTexture, vTex) * gColor; }
}

technique TextHUDTech {
  pass P0 { vertex = TextHUDVS; fragment = SpritePS; state = Overlay; }
}
technique TextWorldTech {
  pass P0 { vertex = TextWorldVS; fragment = SpritePS; }
}
technique SpriteHUDTech {
  pass P0 { vertex = SpriteHUDVS; fragment = SpritePS; state = Overlay; }
}
technique SpriteHUDScrollTech {
  pass P0 { vertex = SpriteHUDVS; fragment = SpritePS; state = Overlay; }
}
technique SpriteWorldTech {
  pass P0 { vertex = SpriteWorldVS; fragment = SpritePS; }
}
