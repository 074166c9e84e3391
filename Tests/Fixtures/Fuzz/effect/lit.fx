# Lit drawing with the three raw records the light manager writes, for the effect tests.
variables {
  struct DirectionalLight {
    vec4 Ambient;
    vec4 Diffuse;
    vec4 Specular;
    vec3 Direction;
    float Pad;
  };
  struct SpotLight {
    vec4 Ambient;
    vec4 Diffuse;
    vec4 Specular;
    vec3 Position;
    float Range;
    vec3 Direction;
    float Spot;
    vec3 Att;
    float InnerAngle;
    float OuterAngle;
  };
  struct Material {
    vec4 Ambient;
    vec4 Diffuse;
    vec4 Specular;
    vec4 Reflect;
  };
  mat4 gWorldViewProj;
  mat4 gWorld;
  vec3 gEyePosW;
  float gFogStart = 5;
  vec4 gFogColor = { 0.75, 0.75, 0.75, 1 };
  float gDirFloateans[3];
  DirectionalLight gDirLights[3];
  SpotLight gSpotLights[9];
  Material gMaterial;
  mat4 gDirShadowTransforms[3];
  vec2 gScale;
  int gHasShadow;
  mat3 gRotation;
  bool gUseFog;
}

texture2D gDiffuseMap { filter = linear; address = wrap; }
texture2D gDirShadowMaps[3] { filter = linear; address = border; border = 1 1 1 1; compare = less; }

state NoDepth { depth = off; depthwrite = off; }
state Additive { blend = on; srcblend = one; destblend = one; }

glsl common Lighting {
  vec3 Fog(vec3 color, float distance) {
    float s = clamp((distance - gFogStart) / 10.0, 0.0, 1.0);
    return mix(color, gFogColor.rgb, s);
  }
}

glsl vertex LitVS {
  in vec3 POSITION;
  in vec3 NORMAL;
  in vec2 TEXCOORD;
  out vec3 vNormal;
  out vec2 vUv;
  void main() {
    gl_Position = vec4(POSITION, 1.0) * gWorldViewProj;
    vNormal = (vec4(NORMAL, 0.0) * gWorld).xyz;
    vUv = TEXCOORD;
  }
}

glsl fragment LitPS {
  in vec3 vNormal;
  in vec2 vUv;
  out vec4 outColor;
  void main() {
    vec4 lit = gMaterial.Diffuse * gDirLights[0].Diffuse * gDirFloateans[0];
    vec4 color = texture(gDiffuseMap, vUv) * lit;
#ifdef FOGGED
    color.rgb = Fog(color.rgb, 0.0);
#endif
    outColor = color;
  }
}

technique LitTech {
  pass P0 { vertex = LitVS; fragment = LitPS; defines = FOGGED; }
}

technique LitAdditiveTech {
  pass P0 { vertex = LitVS; fragment = LitPS; state = NoDepth, Additive; }
  pass P1 { vertex = LitVS; fragment = none; state = NoDepth; }
}
