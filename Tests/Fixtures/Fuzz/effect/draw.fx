# Textured quads, raw records read back as colours, blending, and a stream-out pass.
variables {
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
  mat4 gWorldViewProj = 1;
  vec4 gTint = { 1, 1, 1, 1 };
  float gWeights[3];
  SpotLight gSpotLights[2];
  Material gMaterial;
  float gStep = 0.25;
}

texture2D gTexture { filter = point; address = clamp; }

state Flat { depth = off; cull = none; }
state Additive { blend = on; srcblend = one; destblend = one; }

glsl vertex QuadVS {
  in vec3 POSITION;
  in vec2 TEXCOORD;
  out vec2 vUv;
  void main() {
    gl_Position = vec4(POSITION, 1.0) * gWorldViewProj;
    vUv = TEXCOORD;
  }
}

glsl fragment TexturePS {
  in vec2 vUv;
  out vec4 outColor;
  void main() { outColor = texture(gTexture, vUv) * gTint; }
}

glsl fragment RecordPS {
  in vec2 vUv;
  out vec4 outColor;
  void main() {
    outColor = vec4(gSpotLights[1].InnerAngle, gSpotLights[1].OuterAngle, gWeights[2], gMaterial.Specular.w);
  }
}

glsl vertex SeedVS {
  in vec3 POSITION;
  in float AGE;
  out vec3 vPos;
  out float vAge;
  void main() { vPos = POSITION; vAge = AGE; }
}

glsl geometry SeedGS {
  layout(points) in;
  layout(points, max_vertices = 2) out;
  in vec3 vPos[];
  in float vAge[];
  out vec3 outPos;
  out float outAge;
  void main() {
    for (int i = 0; i < 2; ++i) {
      outPos = vPos[0] + vec3(gStep * float(i), 0.0, 0.0);
      outAge = vAge[0] + 1.0;
      EmitVertex();
    }
  }
}

glsl vertex PointVS {
  in vec3 POSITION;
  void main() { gl_Position = vec4(POSITION, 1.0); gl_PointSize = 1.0; }
}

glsl fragment PointPS {
  out vec4 outColor;
  void main() { outColor = gTint; }
}

technique DrawImageTech {
  pass P0 { vertex = QuadVS; fragment = TexturePS; state = Flat; }
}

technique AddTech {
  pass P0 { vertex = QuadVS; fragment = TexturePS; state = Flat, Additive; }
}

technique RecordTech {
  pass P0 { vertex = QuadVS; fragment = RecordPS; state = Flat; }
}

technique StreamOutTech {
  pass P0 { vertex = SeedVS; geometry = SeedGS; fragment = none; streamout = outPos, outAge; }
}

technique DrawTech {
  pass P0 { vertex = PointVS; fragment = PointPS; }
}
