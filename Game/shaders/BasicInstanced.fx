# Lit drawing of instanced static models: one world matrix per instance.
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
  mat4 gViewProj;
  mat4 gWorld;
  mat4 gWorldInvTranspose;
  mat4 gTexTransform = 1;
  vec3 gEyePosW;
  vec4 gFogColor = { 0.75, 0.75, 0.75, 1 };
  float gFogStart = 15;
  float gFogRange = 175;
  float gDirFloateans[3];
  float gSpotFloateans[9];
  DirectionalLight gDirLights[3];
  SpotLight gSpotLights[9];
  Material gMaterial;
  mat4 gDirShadowTransforms[3];
  mat4 gSpotShadowTransforms[9];
}

texture2D gDiffuseMap { filter = anisotropic; maxanisotropy = 4; address = wrap; }
texture2D gSpecularMap { filter = linear; address = wrap; }
texture2D gNormalMap { filter = linear; address = wrap; }
texture2D gDirShadowMaps[3] { filter = linear; address = border; border = 1 1 1 1; compare = less; }
texture2D gSpotShadowMaps[9] { filter = linear; address = border; border = 1 1 1 1; compare = less; }

glsl common Lighting {
  // The next slot from `i` on that holds a light (1.0 marks one), or the slot count. The loops
  // over the lights step from one lit slot to the next: empty slots cost no pixel anything, where
  // a loop testing every slot would shade each one with its lanes switched off.
  int NextDirLight(int i) {
    while (i < 3 && gDirFloateans[i] == 0.0) ++i;
    return i;
  }
  int NextSpotLight(int i) {
    while (i < 9 && gSpotFloateans[i] == 0.0) ++i;
    return i;
  }

  // Share of light a shadow map lets through at a world position (1: lit).
  float ShadowFactor(sampler2DShadow map, mat4 shadowTransform, vec3 posW) {
    vec4 p = vec4(posW, 1.0) * shadowTransform;
    p.xyz /= p.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // 3 x 3 percentage-closer filter over the 256 x 256 map: nine bilinear comparisons one texel
    // apart, which weigh the 4 x 4 texels around the point by (1 - f, 1, 1, f) on each axis (f the
    // point's place between texel centres). Four gathers of 2 x 2 comparisons give those sixteen.
    vec2 size = vec2(textureSize(map, 0));
    vec2 t = p.xy * size - 0.5;
    vec2 first = floor(t), f = t - first;
    vec2 lo = first / size, hi = (first + 2.0) / size;  // gather points: 2 x 2 texels from first-1, first+1
    float ref = p.z - 0.001;
    vec4 wx = vec4(1.0 - f.x, 1.0, 1.0, f.x), wy = vec4(1.0 - f.y, 1.0, 1.0, f.y);
    // A gather returns (left, bottom), (right, bottom), (right, top), (left, top) of its 2 x 2.
    vec4 a = textureGather(map, vec2(lo.x, lo.y), ref), b = textureGather(map, vec2(hi.x, lo.y), ref);
    vec4 c = textureGather(map, vec2(lo.x, hi.y), ref), d = textureGather(map, vec2(hi.x, hi.y), ref);
    float lit = wy.x * (wx.x * a.w + wx.y * a.z + wx.z * b.w + wx.w * b.z) +
                wy.y * (wx.x * a.x + wx.y * a.y + wx.z * b.x + wx.w * b.y) +
                wy.z * (wx.x * c.w + wx.y * c.z + wx.z * d.w + wx.w * d.z) +
                wy.w * (wx.x * c.x + wx.y * c.y + wx.z * d.x + wx.w * d.y);
    return lit / 9.0;
  }

  void ApplyDirectional(DirectionalLight L, vec3 n, vec3 toEye, float specPower,
                        inout vec4 ambient, inout vec4 diffuse, inout vec4 specular, float shadow) {
    vec3 l = -L.Direction;
    ambient += gMaterial.Ambient * L.Ambient;
    float d = dot(l, n);
    if (d > 0.0) {
      vec3 r = reflect(-l, n);
      float s = pow(max(dot(r, toEye), 0.0), specPower);
      diffuse += shadow * d * gMaterial.Diffuse * L.Diffuse;
      specular += shadow * s * gMaterial.Specular * L.Specular;
    }
  }

  void ApplySpot(SpotLight L, vec3 posW, vec3 n, vec3 toEye, float specPower,
                 inout vec4 ambient, inout vec4 diffuse, inout vec4 specular, float shadow) {
    vec3 l = L.Position - posW;
    float distance = length(l);
    if (distance > L.Range || distance <= 0.0) return;
    l /= distance;
    // The cone angles come in degrees. Full inside the inner angle, fading to nothing at the outer
    // one, and narrowed towards the axis by the spot exponent.
    float cosAxis = clamp(dot(-l, normalize(L.Direction)), -1.0, 1.0);
    float inner = radians(L.InnerAngle);
    float outer = max(radians(L.OuterAngle), inner + 0.0001);
    float cone = (1.0 - smoothstep(inner, outer, acos(cosAxis))) * pow(max(cosAxis, 0.0001), L.Spot);
    float att = cone / max(dot(L.Att, vec3(1.0, distance, distance * distance)), 0.0001);
    ambient += cone * gMaterial.Ambient * L.Ambient;
    float d = dot(l, n);
    if (d > 0.0) {
      vec3 r = reflect(-l, n);
      float s = pow(max(dot(r, toEye), 0.0), specPower);
      diffuse += shadow * att * d * gMaterial.Diffuse * L.Diffuse;
      specular += shadow * att * s * gMaterial.Specular * L.Specular;
    }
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
  out vec3 vPosW;
  out vec3 vNormalW;
  out vec3 vTangentW;
  out vec2 vTex;
  void main() {
    // The instance's world matrix arrives as its four rows.
    mat4 world = transpose(mat4(WORLD, WORLD1, WORLD2, WORLD3));
    vec4 posW = vec4(POSITION, 1.0) * world;
    vPosW = posW.xyz;
    // Normals take the inverse transpose, so that a squashed crate keeps its faces' normals.
    vNormalW = NORMAL * transpose(inverse(mat3(world)));
    vTangentW = (vec4(TANGENT, 0.0) * world).xyz;
    vTex = (vec4(TEXCOORD, 0.0, 1.0) * gTexTransform).xy;
    gl_Position = posW * gViewProj;
  }
}

glsl fragment LitPS {
  in vec3 vPosW;
  in vec3 vNormalW;
  in vec3 vTangentW;
  in vec2 vTex;
  out vec4 outColor;
  // The diffuse map with its footprint bounded: as basic.fx's SampleDiffuse (why, there), written
  // out here because the effect format has no include.
  vec4 SampleDiffuse(vec2 uv) {
    vec2 dx = dFdxCoarse(uv), dy = dFdyCoarse(uv);
    bool wide = !(max(dot(dx, dx), dot(dy, dy)) <= 1.0);
    return texture(gDiffuseMap, wide ? gl_FragCoord.xy * 1.0e-6 : uv, wide ? 64.0 : 0.0);
  }
  void main() {
    vec3 n = normalize(vNormalW);
#ifdef NORMAL_MAP
    vec3 t = normalize(vTangentW - dot(vTangentW, n) * n);
    vec3 b = cross(n, t);
    vec3 m = texture(gNormalMap, vTex).rgb * 2.0 - 1.0;
    n = normalize(m.x * t + m.y * b + m.z * n);
#endif
    vec3 toEye = gEyePosW - vPosW;
    float distToEye = length(toEye);
    toEye /= max(distToEye, 0.0001);
    vec4 texColor = vec4(1.0);
#ifdef TEXTURED
    texColor = SampleDiffuse(vTex);
#endif
    float specPower = max(gMaterial.Specular.w, 1.0);
    vec4 specScale = vec4(1.0);
#ifdef SPECULAR_MAP
    specScale = texture(gSpecularMap, vTex);
#endif
    vec4 ambient = vec4(0.0), diffuse = vec4(0.0), specular = vec4(0.0);
    for (int i = NextDirLight(0); i < 3; i = NextDirLight(i + 1)) {
      float shadow = mix(1.0, ShadowFactor(gDirShadowMaps[i], gDirShadowTransforms[i], vPosW), 1.0);
      ApplyDirectional(gDirLights[i], n, toEye, specPower, ambient, diffuse, specular, shadow);
    }
    for (int i = NextSpotLight(0); i < 9; i = NextSpotLight(i + 1)) {
      ApplySpot(gSpotLights[i], vPosW, n, toEye, specPower, ambient, diffuse, specular, 1.0);
    }
    vec4 color = texColor * (ambient + diffuse) + specular * specScale;
    float fog = clamp((distToEye - gFogStart) / max(gFogRange, 0.0001), 0.0, 1.0);
    color.rgb = mix(color.rgb, gFogColor.rgb, fog);
    color.a = gMaterial.Diffuse.a * texColor.a;
    outColor = color;
  }
}

technique D3D10_Tex_Spec_Norm {
  pass P0 { vertex = InstancedVS; fragment = LitPS; defines = TEXTURED, SPECULAR_MAP, NORMAL_MAP; }
}
technique D3D10_Tex_Spec {
  pass P0 { vertex = InstancedVS; fragment = LitPS; defines = TEXTURED, SPECULAR_MAP; }
}
technique D3D10_Tex_Norm {
  pass P0 { vertex = InstancedVS; fragment = LitPS; defines = TEXTURED, NORMAL_MAP; }
}
technique D3D10_Tex {
  pass P0 { vertex = InstancedVS; fragment = LitPS; defines = TEXTURED; }
}
technique D3D10_NoTextures {
  pass P0 { vertex = InstancedVS; fragment = LitPS; }
}
