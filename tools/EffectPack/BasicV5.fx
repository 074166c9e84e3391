# BasicV5: Phong lighting by up to three directional lights over PosNormalTex vertices, with an
# optional diffuse texture, alpha clipping and linear fog. The packer appends one technique per
# variant name (Light<N>[Tex][AlphaClip][Fog]), each selecting its variant through LIGHT_COUNT,
# TEXTURE, ALPHA_CLIP and FOG.
variables {
  struct DirectionalLight {
    vec4 Ambient;
    vec4 Diffuse;
    vec4 Specular;
    vec3 Direction;
    float Pad;
  };
  struct Material {
    vec4 Ambient;
    vec4 Diffuse;
    vec4 Specular;  # w is the specular power
    vec4 Reflect;
  };
  mat4 gWorldViewProj;
  mat4 gWorld;
  mat4 gWorldInvTranspose;
  mat4 gTexTransform = 1;
  vec3 gEyePosW;
  vec4 gFogColor = { 0.75, 0.75, 0.75, 1 };
  float gFogStart = 5;
  float gFogRange = 140;
  DirectionalLight gDirLights[3];
  Material gMaterial;
}

texture2D gDiffuseMap { filter = anisotropic; maxanisotropy = 4; address = wrap; }

glsl common Lighting {
  // Adds one directional light's ambient, diffuse and specular terms at a surface point.
  void AddDirectionalLight(DirectionalLight L, vec3 n, vec3 toEye,
                           inout vec4 ambient, inout vec4 diffuse, inout vec4 specular) {
    ambient += gMaterial.Ambient * L.Ambient;
    vec3 l = -L.Direction;
    float d = dot(l, n);
    if (d > 0.0) {
      vec3 r = reflect(-l, n);
      float s = pow(max(dot(r, toEye), 0.0), max(gMaterial.Specular.w, 1.0));
      diffuse += d * gMaterial.Diffuse * L.Diffuse;
      specular += s * gMaterial.Specular * L.Specular;
    }
  }
}

glsl vertex BasicVS {
  in vec3 POSITION;
  in vec3 NORMAL;
  in vec2 TEXCOORD;
  out vec3 vPosW;
  out vec3 vNormalW;
  out vec2 vTex;
  void main() {
    vPosW = (vec4(POSITION, 1.0) * gWorld).xyz;
    vNormalW = (vec4(NORMAL, 0.0) * gWorldInvTranspose).xyz;
    vTex = (vec4(TEXCOORD, 0.0, 1.0) * gTexTransform).xy;
    gl_Position = vec4(POSITION, 1.0) * gWorldViewProj;
  }
}

glsl fragment BasicPS {
  in vec3 vPosW;
  in vec3 vNormalW;
  in vec2 vTex;
  out vec4 outColor;
  void main() {
    vec3 n = normalize(vNormalW);
    vec3 toEye = gEyePosW - vPosW;
    float distToEye = length(toEye);
    toEye /= max(distToEye, 0.0001);
    vec4 texColor = vec4(1.0);
#ifdef TEXTURE
    texColor = texture(gDiffuseMap, vTex);
#ifdef ALPHA_CLIP
    // Cut-out texels leave no colour and no depth.
    if (texColor.a < 0.1) discard;
#endif
#endif
    vec4 litColor = texColor;
#if LIGHT_COUNT > 0
    vec4 ambient = vec4(0.0), diffuse = vec4(0.0), specular = vec4(0.0);
    for (int i = 0; i < LIGHT_COUNT; ++i) AddDirectionalLight(gDirLights[i], n, toEye, ambient, diffuse, specular);
    litColor = texColor * (ambient + diffuse) + specular;
#endif
#ifdef FOG
    float fogAmount = clamp((distToEye - gFogStart) / max(gFogRange, 0.0001), 0.0, 1.0);
    litColor = mix(litColor, gFogColor, fogAmount);
#endif
    litColor.a = gMaterial.Diffuse.a * texColor.a;
    outColor = litColor;
  }
}
