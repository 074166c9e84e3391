# Glowing objects into the glow render texture: their texture tinted by the glow colour.
variables {
  mat4 gWorldViewProj = 1;
  mat4 gBoneTransforms[96];
  vec4 gGlowColor = { 1, 1, 1, 1 };
}

texture2D gDiffuseMap { filter = linear; address = wrap; }

glsl vertex SkinnedVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  in float WEIGHTSA;
  in float WEIGHTSB;
  in float WEIGHTSC;
  in float WEIGHTSD;
  in float WEIGHTSE;
  in uint BONEINDICESA;
  in uint BONEINDICESB;
  in uint BONEINDICESC;
  in uint BONEINDICESD;
  in uint BONEINDICESE;
  out vec2 vTex;
  void main() {
    mat4 skin = gBoneTransforms[min(BONEINDICESA, 95u)] * WEIGHTSA + gBoneTransforms[min(BONEINDICESB, 95u)] * WEIGHTSB +
                gBoneTransforms[min(BONEINDICESC, 95u)] * WEIGHTSC + gBoneTransforms[min(BONEINDICESD, 95u)] * WEIGHTSD +
                gBoneTransforms[min(BONEINDICESE, 95u)] * WEIGHTSE;
    gl_Position = vec4(POSITION, 1.0) * skin * gWorldViewProj;
    vTex = TEXCOORD;
  }
}

glsl vertex MeshVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vTex;
  void main() {
    gl_Position = vec4(POSITION, 1.0) * gWorldViewProj;
    vTex = TEXCOORD;
  }
}

glsl fragment GlowPS {
  in vec2 vTex;
  out vec4 outColor;
  void main() { outColor = texture(gDiffuseMap, vTex) * gGlowColor; }
}

technique D3D10_MainTech {
  pass P0 { vertex = SkinnedVS; fragment = GlowPS; }
}
technique D3D10_NonSkinnedTech {
  pass P0 { vertex = MeshVS; fragment = GlowPS; }
}
