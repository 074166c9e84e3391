# Full-screen quad drawing: the frame's composition and the post effects.
variables {
  float gBlendFactor = 1;
  float gDist = 0.2;
  float gRange = 0.5;
  float gHue = 20;
  mat4 gWorldViewProj = 1;
}

# The SSAO noise: tiled over the screen, one texel per pixel.
texture2D gRandomTexture { filter = point; address = wrap; maxlod = 0; }
texture2D gTexture { filter = linear; address = clamp; }
# Read only by passes drawn 1 : 1, at the top level, each pixel at its texel's centre: a point
# sampler reads there what a linear one would, at about half the cost in a software rasterizer.
texture2D gTexture2 { filter = point; address = clamp; maxlod = 0; }
texture2D gGlowTexture { filter = point; address = clamp; maxlod = 0; }

# Full-screen passes draw over whatever is there: no depth test, no culling.
state NoDepth { depth = off; depthwrite = off; cull = none; }
# The HUD over the scene. The HUD texture holds its colour already weighed by its opacity (every
# sprite and text pass blends by its own alpha into a target cleared to transparent black), so the
# composition adds it as it is and lets the scene show through by what the HUD leaves uncovered;
# weighing it by its alpha a second time would dim every half-covered pixel, letter edges most.
state AlphaBlend { blend = on; srcblend = one; destblend = invsrcalpha; srcblendalpha = one; destblendalpha = zero; }
state NoBlend { blend = off; }

# Passes drawn 1 : 1 onto a target of their input's size read its top level by name (textureLod
# at 0.0, the level they would reach anyway): the device then knows that those draws need none of
# the levels below, which it makes only for a draw that can read them. The occlusion's taps turn
# from pixel to pixel, which makes their level of detail, and so what they read, their own.
glsl common Filters {
  float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

  // Nine taps `step` apart, read from the half-size mip level: each pass spreads over about
  // sixteen full-size texels, so two passes in each direction make a glow that reads as a halo at
  // the full render size. Only level 1 is read and its size is never asked (the step comes from
  // the caller), so the device may read that level alone.
  vec4 Blur(vec2 uv, vec2 step) {
    const float weights[5] = float[5](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec4 sum = textureLod(gTexture, uv, 1.0) * weights[0];
    for (int i = 1; i < 5; ++i) {
      sum += textureLod(gTexture, uv + step * float(i), 1.0) * weights[i];
      sum += textureLod(gTexture, uv - step * float(i), 1.0) * weights[i];
    }
    return sum;
  }

  // Sobel gradient magnitude of each channel: bright where the image changes, black where it is flat.
  vec3 Edge(vec2 uv) {
    vec2 t = 1.0 / vec2(textureSize(gTexture, 0));
    vec3 tl = textureLod(gTexture, uv + t * vec2(-1, -1), 0.0).rgb;
    vec3 tc = textureLod(gTexture, uv + t * vec2(0, -1), 0.0).rgb;
    vec3 tr = textureLod(gTexture, uv + t * vec2(1, -1), 0.0).rgb;
    vec3 ml = textureLod(gTexture, uv + t * vec2(-1, 0), 0.0).rgb;
    vec3 mr = textureLod(gTexture, uv + t * vec2(1, 0), 0.0).rgb;
    vec3 bl = textureLod(gTexture, uv + t * vec2(-1, 1), 0.0).rgb;
    vec3 bc = textureLod(gTexture, uv + t * vec2(0, 1), 0.0).rgb;
    vec3 br = textureLod(gTexture, uv + t * vec2(1, 1), 0.0).rgb;
    vec3 gx = -tl - 2.0 * ml - bl + tr + 2.0 * mr + br;
    vec3 gy = -tl - 2.0 * tc - tr + bl + 2.0 * bc + br;
    return clamp(sqrt(gx * gx + gy * gy), 0.0, 1.0);
  }

  vec3 HueShift(vec3 c, float angle) {
    const vec3 k = vec3(0.57735);
    float cosA = cos(angle);
    return c * cosA + cross(k, c) * sin(angle) + k * dot(k, c) * (1.0 - cosA);
  }

  vec3 Sepia(vec3 c) {
    return clamp(vec3(dot(c, vec3(0.393, 0.769, 0.189)), dot(c, vec3(0.349, 0.686, 0.168)),
                      dot(c, vec3(0.272, 0.534, 0.131))), 0.0, 1.0);
  }

  // Screen-space ambient occlusion from the colour alone: brightness stands in for nearness, so a
  // pixel is occluded by those of its neighbours that are clearly brighter than itself. Eight
  // taps on a spiral up to nine pixels out, the spiral turned per pixel by the noise texture
  // (tiled one texel per pixel); the blur that follows smooths the noise away.
  float Occlusion(vec2 uv) {
    vec2 size = vec2(textureSize(gTexture, 0));
    vec2 noiseScale = size / vec2(textureSize(gRandomTexture, 0));
    float turn = textureLod(gRandomTexture, uv * noiseScale, 0.0).r * 6.2831853;
    float centre = Luma(texture(gTexture, uv).rgb), occlusion = 0.0;
    for (int i = 0; i < 8; ++i) {
      float angle = turn + float(i) * 2.3999632;  // the golden angle spreads the taps evenly
      vec2 offset = vec2(cos(angle), sin(angle)) * (2.0 + float(i)) / size;
      occlusion += smoothstep(0.02, 0.2, Luma(texture(gTexture, uv + offset).rgb) - centre);
    }
    return 1.0 - occlusion / 8.0;
  }
}

glsl vertex QuadVS {
  in vec3 POSITION;
  in vec3 NORMAL;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    gl_Position = vec4(POSITION, 1.0) * gWorldViewProj;
    vTex = TEXCOORD;
  }
}

glsl fragment DrawImagePS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = texture(gTexture, vTex); }
}

# The passes draw their input's size 1 : 1, so two texels of the half-size level are four pixels.
glsl fragment BlurHorizontalPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = Blur(vTex, vec2(4.0 * abs(dFdx(vTex.x)), 0.0)); }
}

glsl fragment BlurVerticalPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = Blur(vTex, vec2(0.0, 4.0 * abs(dFdy(vTex.y)))); }
}

glsl fragment SobelPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(Edge(vTex), 1.0); }
}

glsl fragment GlowPS {
  in vec2 vTex;
  out vec4 outColor;
  // The scene brightened by the blurred glow map, scaled by gBlendFactor; the scene's alpha is kept.
  void main() {
    vec4 scene = texelFetch(gTexture, ivec2(gl_FragCoord.xy), 0);
    outColor = vec4(scene.rgb + textureLod(gGlowTexture, vTex, 0.0).rgb * gBlendFactor, scene.a);
  }
}

glsl fragment BloomPS {
  in vec2 vTex;
  out vec4 outColor;
  // The scene plus its blurred edges (gGlowTexture) gBlendFactor times: shapes bleed light of
  // their own colour into their surroundings. The scene's alpha is kept.
  void main() {
    vec4 scene = textureLod(gTexture, vTex, 0.0);
    outColor = vec4(scene.rgb + textureLod(gGlowTexture, vTex, 0.0).rgb * gBlendFactor, scene.a);
  }
}

glsl fragment OutlinePS {
  in vec2 vTex;
  out vec4 outColor;
  // The scene darkened by the strongest channel of its edges (gGlowTexture): dark outlines.
  void main() {
    vec4 scene = textureLod(gTexture, vTex, 0.0);
    vec3 edge = textureLod(gGlowTexture, vTex, 0.0).rgb;
    outColor = vec4(scene.rgb * (1.0 - max(edge.r, max(edge.g, edge.b))), scene.a);
  }
}

glsl fragment AddPS {
  in vec2 vTex;
  out vec4 outColor;
  // This frame's blurred glow, or last frame's faded by gBlendFactor where that is brighter: a
  // glow left behind decays by that factor each frame instead of adding up without bound. The
  // glow maps hold 8 bits a channel, and written back to the nearest step 1/255 and 2/255 times
  // 0.8 would stay where they are for good: the faded value is rounded down to a whole step, so
  // every step above zero loses at least one each frame. (The small lift keeps a product that is
  // exactly a whole step, read back a hair below it, on that step.)
  void main() {
    vec4 faded = floor(textureLod(gTexture2, vTex, 0.0) * (255.0 * gBlendFactor) + 0.001) / 255.0;
    outColor = max(texelFetch(gTexture, ivec2(gl_FragCoord.xy), 0), faded);
  }
}

glsl fragment DOFPS {
  in vec2 vTex;
  out vec4 outColor;
  // Sharp (gTexture) within gDist of the screen's centre, fading into the blurred copy
  // (gTexture2) over the next gRange; distances are in screen heights, so the sharp area is round.
  void main() {
    vec2 size = vec2(textureSize(gTexture, 0));
    float radius = length((vTex - 0.5) * vec2(size.x / size.y, 1.0));
    float blur = clamp((radius - gDist) / max(gRange, 0.0001), 0.0, 1.0);
    outColor = mix(textureLod(gTexture, vTex, 0.0), textureLod(gTexture2, vTex, 0.0), blur);
  }
}

glsl fragment HuePS {
  in vec2 vTex;
  out vec4 outColor;
  // Every colour turned by gHue degrees about the grey axis; greys stay as they are.
  void main() {
    vec4 c = textureLod(gTexture, vTex, 0.0);
    outColor = vec4(HueShift(c.rgb, radians(gHue)), c.a);
  }
}

glsl fragment SSAOPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(vec3(Occlusion(vTex)), 1.0); }
}

glsl fragment BlackAndWhitePS {
  in vec2 vTex;
  out vec4 outColor;
  // Black below half brightness, white from it on.
  void main() {
    vec4 c = textureLod(gTexture, vTex, 0.0);
    outColor = vec4(vec3(step(0.5, Luma(c.rgb))), c.a);
  }
}

glsl fragment GreyScalePS {
  in vec2 vTex;
  out vec4 outColor;
  void main() {
    vec4 c = textureLod(gTexture, vTex, 0.0);
    outColor = vec4(vec3(Luma(c.rgb)), c.a);
  }
}

glsl fragment SepiaPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() {
    vec4 c = textureLod(gTexture, vTex, 0.0);
    outColor = vec4(Sepia(c.rgb), c.a);
  }
}

technique DrawImageTech {
  pass P0 { vertex = QuadVS; fragment = DrawImagePS; state = NoDepth, NoBlend; }
}

technique DrawImageAlphaBlendTech {
  pass P0 { vertex = QuadVS; fragment = DrawImagePS; state = NoDepth, AlphaBlend; }
}

technique BlurHorizontalTech {
  pass P0 { vertex = QuadVS; fragment = BlurHorizontalPS; state = NoDepth, NoBlend; }
}

technique BlurVerticalTech {
  pass P0 { vertex = QuadVS; fragment = BlurVerticalPS; state = NoDepth, NoBlend; }
}

technique SobelTech {
  pass P0 { vertex = QuadVS; fragment = SobelPS; state = NoDepth, NoBlend; }
}

technique GlowTech {
  pass P0 { vertex = QuadVS; fragment = GlowPS; state = NoDepth, NoBlend; }
}

technique BloomTech {
  pass P0 { vertex = QuadVS; fragment = BloomPS; state = NoDepth, NoBlend; }
}

technique OutlineTech {
  pass P0 { vertex = QuadVS; fragment = OutlinePS; state = NoDepth, NoBlend; }
}

technique AddTech {
  pass P0 { vertex = QuadVS; fragment = AddPS; state = NoDepth, NoBlend; }
}

technique DOFTech {
  pass P0 { vertex = QuadVS; fragment = DOFPS; state = NoDepth, NoBlend; }
}

technique HueTech {
  pass P0 { vertex = QuadVS; fragment = HuePS; state = NoDepth, NoBlend; }
}

technique SSAOTech {
  pass P0 { vertex = QuadVS; fragment = SSAOPS; state = NoDepth, NoBlend; }
}

technique BlackAndWhiteTech {
  pass P0 { vertex = QuadVS; fragment = BlackAndWhitePS; state = NoDepth, NoBlend; }
}

technique GreyScaleTech {
  pass P0 { vertex = QuadVS; fragment = GreyScalePS; state = NoDepth, NoBlend; }
}

technique SepiaTech {
  pass P0 { vertex = QuadVS; fragment = SepiaPS; state = NoDepth, NoBlend; }
}
