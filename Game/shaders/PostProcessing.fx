# Full-screen quad drawing: the frame's composition and the post effects.
variables {
  float gBlendFactor = 1;
  float gDist = 0.2;
  float gRange = 0.5;
  float gHue = 20;
  mat4 gWorldViewProj = 1;
}

texture1D gRandomTexture { filter = point; address = wrap; }
texture2D gTexture { filter = linear; address = clamp; }
texture2D gTexture2 { filter = linear; address = clamp; }
texture2D gGlowTexture { filter = linear; address = clamp; }

# Full-screen passes draw over whatever is there: no depth test, no culling.
state NoDepth { depth = off; depthwrite = off; cull = none; }
state AlphaBlend { blend = on; srcblend = srcalpha; destblend = invsrcalpha; srcblendalpha = one; destblendalpha = zero; }
state NoBlend { blend = off; }

glsl common Filters {
  float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

  // Nine taps two texels apart along `direction`, read from the half-size mip level: each pass
  // spreads over about sixteen full-size texels, so two passes in each direction make a glow
  // that reads as a halo at the full render size.
  vec4 Blur(vec2 uv, vec2 direction) {
    vec2 step = 2.0 * direction / vec2(textureSize(gTexture, 1));
    const float weights[5] = float[5](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec4 sum = textureLod(gTexture, uv, 1.0) * weights[0];
    for (int i = 1; i < 5; ++i) {
      sum += textureLod(gTexture, uv + step * float(i), 1.0) * weights[i];
      sum += textureLod(gTexture, uv - step * float(i), 1.0) * weights[i];
    }
    return sum;
  }

  float Edge(vec2 uv) {
    vec2 t = 1.0 / vec2(textureSize(gTexture, 0));
    float tl = Luma(texture(gTexture, uv + t * vec2(-1, -1)).rgb), tc = Luma(texture(gTexture, uv + t * vec2(0, -1)).rgb);
    float tr = Luma(texture(gTexture, uv + t * vec2(1, -1)).rgb), ml = Luma(texture(gTexture, uv + t * vec2(-1, 0)).rgb);
    float mr = Luma(texture(gTexture, uv + t * vec2(1, 0)).rgb), bl = Luma(texture(gTexture, uv + t * vec2(-1, 1)).rgb);
    float bc = Luma(texture(gTexture, uv + t * vec2(0, 1)).rgb), br = Luma(texture(gTexture, uv + t * vec2(1, 1)).rgb);
    float gx = -tl - 2.0 * ml - bl + tr + 2.0 * mr + br;
    float gy = -tl - 2.0 * tc - tr + bl + 2.0 * bc + br;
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

  float Occlusion(vec2 uv) {
    // Depth differences to a few random neighbours, read from the colour's alpha.
    float centre = texture(gTexture, uv).a, occlusion = 0.0;
    for (int i = 0; i < 8; ++i) {
      vec2 offset = texture(gRandomTexture, (float(i) + 0.5) / 8.0).xy * 0.01;
      occlusion += step(0.02, centre - texture(gTexture, uv + offset).a);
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

glsl fragment BlurHorizontalPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = Blur(vTex, vec2(1.0, 0.0)); }
}

glsl fragment BlurVerticalPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = Blur(vTex, vec2(0.0, 1.0)); }
}

glsl fragment SobelPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(vec3(1.0 - Edge(vTex)), 1.0); }
}

glsl fragment GlowPS {
  in vec2 vTex;
  out vec4 outColor;
  // The scene brightened by the blurred glow map, scaled by gBlendFactor; the scene's alpha is kept.
  void main() {
    vec4 scene = texture(gTexture, vTex);
    outColor = vec4(scene.rgb + texture(gGlowTexture, vTex).rgb * gBlendFactor, scene.a);
  }
}

glsl fragment BloomPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = texture(gTexture, vTex) + max(texture(gTexture2, vTex) - 0.6, 0.0) * gBlendFactor; }
}

glsl fragment OutlinePS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(texture(gTexture, vTex).rgb * (1.0 - Edge(vTex)), 1.0); }
}

glsl fragment AddPS {
  in vec2 vTex;
  out vec4 outColor;
  // This frame's blurred glow, or last frame's faded by gBlendFactor where that is brighter: a
  // glow left behind decays by that factor each frame instead of adding up without bound.
  void main() { outColor = max(texture(gTexture, vTex), texture(gTexture2, vTex) * gBlendFactor); }
}

glsl fragment DOFPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = mix(texture(gTexture, vTex), texture(gTexture2, vTex), clamp(abs(texture(gTexture, vTex).a - gDist) / max(gRange, 0.0001), 0.0, 1.0)); }
}

glsl fragment HuePS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(HueShift(texture(gTexture, vTex).rgb, radians(gHue)), texture(gTexture, vTex).a); }
}

glsl fragment SSAOPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(vec3(Occlusion(vTex)), 1.0); }
}

glsl fragment BlackAndWhitePS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(vec3(step(0.5, Luma(texture(gTexture, vTex).rgb))), texture(gTexture, vTex).a); }
}

glsl fragment GreyScalePS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(vec3(Luma(texture(gTexture, vTex).rgb)), texture(gTexture, vTex).a); }
}

glsl fragment SepiaPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = vec4(Sepia(texture(gTexture, vTex).rgb), texture(gTexture, vTex).a); }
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
