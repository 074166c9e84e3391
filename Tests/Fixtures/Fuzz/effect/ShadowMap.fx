# Depth-only drawing of shadow casters into a light's shadow map.
variables {
  mat4 gViewProj;
  mat4 gWorldViewProj;
  mat4 gWorld;
  mat4 gWorldInvTranspose;
  mat4 gTexTransform = 1;
  vec3 gEyePosW;
  float gHeightScale;
  float gMaxTessDistance = 1;
  float gMinTessDistance = 25;
  float gMinTessFactor = 1;
  float gMaxTessFactor = 5;
}

texture2D gDiffuseMap { filter = linear; address = wrap; }

# Slope-scaled bias keeps lit surfaces from shadowing themselves.
state ShadowBias { depthbias = 10000; slopescaledbias = 1.0; depthbiasclamp = 0.0; }

glsl vertex MeshVS {
  in vec3 POSITION;
  in vec3 NORMAL;
  in vec2 TEXCOORD;
  in vec3 TANGENT;
  out vec2 vTex;
  void main() {
    gl_Position = vec4(POSITION, 1.0) * gWorldViewProj;
    vTex = (vec4(TEXCOORD, 0.0, 1.0) * gTexTransform).xy;
  }
}

glsl vertex InstancedVS {
  in vec3 POSITION;
  in vec3 NORMAL;
  in vec2 TEXCOORD;
  in vec3 TANGENT;
  in vec4 WORLD;
  in vec4 WORLD1;
  in vec4 WORLD2;
  in vec4 WORLD3;
  out vec2 vTex;
  void main() {
    mat4 world = transpose(mat4(WORLD, WORLD1, WORLD2, WORLD3));
    gl_Position = vec4(POSITION, 1.0) * world * gViewProj;
    vTex = (vec4(TEXCOORD, 0.0, 1.0) * gTexTransform).xy;
  }
}

glsl vertex SkinnedVS {
  in vec3 POSITION;
  in vec3 NORMAL;
  in vec2 TEXCOORD;
  in vec3 TANGENT;
  out vec2 vTex;
  void main() {
    // No bone matrices reach the shadow pass: skinned models cast the shadow of their bind pose.
    gl_Position = vec4(POSITION, 1.0) * gWorldViewProj;
    vTex = (vec4(TEXCOORD, 0.0, 1.0) * gTexTransform).xy;
  }
}

glsl fragment AlphaClipPS {
  in vec2 vTex;
  void main() {
    // Leaves of cut-out textures cast no shadow where they are transparent.
    if (texture(gDiffuseMap, vTex).a < 0.15) discard;
  }
}

technique BuildShadowMapTech {
  pass P0 { vertex = MeshVS; fragment = none; state = ShadowBias; }
}
technique BuildShadowMapTechInstanced {
  pass P0 { vertex = InstancedVS; fragment = none; state = ShadowBias; }
}
technique BuildShadowMapTechSkinned {
  pass P0 { vertex = SkinnedVS; fragment = none; state = ShadowBias; }
}
technique BuildShadowMapAlphaClipTech {
  pass P0 { vertex = MeshVS; fragment = AlphaClipPS; state = ShadowBias; }
}
# No tessellation stage on this device: the tessellated techniques draw the untessellated mesh.
technique TessBuildShadowMapTech {
  pass P0 { vertex = MeshVS; fragment = none; state = ShadowBias; }
}
technique TessBuildShadowMapAlphaClipTech {
  pass P0 { vertex = MeshVS; fragment = AlphaClipPS; state = ShadowBias; }
}
