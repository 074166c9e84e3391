# A mine blast: a shockwave and a column of fire, smoke and sparks thrown upwards.
# Particles live in two stream-out buffers. StreamOutTech keeps the emitter particle (type 0),
# lets it release new particles as the behaviour block says, ages the others and drops them past
# their lifetime; DrawTech turns every living particle into a camera-facing quad textured from
# the texture-array slice of its type (type k reads slice k - 1). Only the behaviour block and
# the draw passes differ between the particle effects.
variables {
  mat4 gViewProj = 1;
  float gGameTime;
  float gTimeStep;
  vec4 gEyePosW;
  vec4 gEmitPosW;
  vec4 gEmitDirW = { 0, 1, 0, 0 };
}

texture2DArray gTexArray { filter = linear; address = clamp; }
texture1D gRandomTex { filter = linear; address = wrap; }

# Depth is tested but never written, so particles do not hide each other.
state Additive { depthwrite = off; blend = on; srcblend = srcalpha; destblend = one; cull = none; }
state AlphaBlend { depthwrite = off; blend = on; srcblend = srcalpha; destblend = invsrcalpha; cull = none; }

glsl common Random {
  // Four numbers in [-1, 1], different for each frame, emitter position and `i`.
  vec4 RandomVec4(float i) {
    float seed = gGameTime * 0.6180339 + dot(gEmitPosW.xyz, vec3(0.0131, 0.0173, 0.0117)) + i * 0.0371;
    return texture(gRandomTex, fract(seed));
  }
  vec3 RandomUnitVec3(float i) {
    vec3 v = RandomVec4(i).xyz;
    return length(v) > 0.0001 ? normalize(v) : vec3(0.0, 1.0, 0.0);
  }
  // A unit vector within a cone of half-angle about acos(1 - spread) around `axis`.
  vec3 RandomInCone(vec3 axis, float spread, float i) {
    vec3 a = length(axis) > 0.0001 ? normalize(axis) : vec3(0.0, 1.0, 0.0);
    vec3 v = normalize(a + RandomUnitVec3(i) * spread);
    return v;
  }
}

glsl common Behaviour {
  // A mine going off under something: a wide flat shockwave, a column of fire and smoke thrown
  // along the emit direction (up unless the component says otherwise) and sparks raining down,
  // all released at once in the emitter's first frame.
  const uint kFlash = 1u;
  const uint kSmoke = 2u;
  const uint kSpark = 3u;
  const uint kShockwave = 4u;
  const int kBurstCount = 63;  // the emitter releases up to 63 particles a frame

  float Lifetime(uint type) {
    if (type == kFlash) return 0.6;
    if (type == kSmoke) return 2.5;
    if (type == kSpark) return 1.6;
    return 0.7;
  }
  vec3 Acceleration(uint type) {
    if (type == kSpark) return vec3(0.0, -9.8, 0.0);
    if (type == kSmoke) return vec3(0.0, 0.4, 0.0);
    if (type == kFlash) return vec3(0.0, -3.0, 0.0);
    return vec3(0.0);
  }
  // The first frame in which the emitter's clock moved: the clock then equals that frame's step,
  // however long it was. The whole burst leaves then, so it is the same at any frame rate.
  bool FirstFrame() { return gGameTime > 0.0 && gGameTime <= gTimeStep; }
  int ReleaseCount(float clock) { return FirstFrame() ? kBurstCount : 0; }
  void Release(int i, int n, out vec3 offset, out vec3 velocity, out vec2 size, out float angle, out uint type) {
    float k = float(i);
    vec4 r = RandomVec4(k);
    offset = RandomUnitVec3(k + 61.0) * 0.3;
    offset.y = abs(offset.y);
    angle = r.w * 3.14159;
    if (FirstFrame() && i == 0) {
      type = kShockwave;
      offset = vec3(0.0);
      velocity = vec3(0.0);
      size = vec2(2.0);
    } else if (i % 6 == 1) {
      type = kFlash;
      velocity = RandomInCone(gEmitDirW.xyz, 0.3, k) * (5.0 + 2.0 * r.x);
      size = vec2(1.8 + 0.4 * r.y);
    } else if (i % 3 == 0) {
      type = kSmoke;
      velocity = RandomInCone(gEmitDirW.xyz, 0.4, k) * (3.0 + 1.5 * r.y);
      size = vec2(1.5 + 0.5 * r.z);
    } else {
      type = kSpark;
      velocity = RandomInCone(gEmitDirW.xyz, 0.8, k) * (8.0 + 3.0 * r.x);
      size = vec2(0.3);
    }
  }
  bool Blended(uint type) { return type == kSmoke; }
  float Growth(uint type, float t) {
    if (type == kSmoke) return 1.0 + 2.5 * t;
    if (type == kShockwave) return 1.0 + 6.0 * t;
    if (type == kFlash) return 1.0 - 0.4 * t;
    return 1.0 - 0.6 * t;
  }
  vec4 Tint(uint type, float t) {
    if (type == kFlash) return vec4(1.0, 0.6 + 0.3 * (1.0 - t), 0.3, 1.0 - t);
    if (type == kSmoke) return vec4(vec3(0.18), 0.8 * (1.0 - t) * smoothstep(0.0, 0.08, t));
    if (type == kSpark) return vec4(1.0, 0.6, 0.25, 1.0 - t * t);
    return vec4(1.0, 0.7, 0.4, 0.9 * (1.0 - t));
  }
  float Spin(uint type) { return type == kSmoke ? 0.4 : 0.0; }
}

glsl vertex StreamOutVS {
  in vec3 POSITION;
  in vec3 VELOCITY;
  in vec2 SIZE;
  in float AGE;
  in float ROTANGLE;
  in uint TYPE;
  out vec3 vPosition;
  out vec3 vVelocity;
  out vec2 vSize;
  out float vAge;
  out float vRotAngle;
  flat out uint vType;
  void main() {
    vPosition = POSITION;
    vVelocity = VELOCITY;
    vSize = SIZE;
    vAge = AGE;
    vRotAngle = ROTANGLE;
    vType = TYPE;
  }
}

glsl geometry StreamOutGS {
  layout(points) in;
  layout(points, max_vertices = 64) out;
  in vec3 vPosition[];
  in vec3 vVelocity[];
  in vec2 vSize[];
  in float vAge[];
  in float vRotAngle[];
  flat in uint vType[];
  out vec3 soPosition;
  out vec3 soCurPosition;
  out vec3 soVelocity;
  out vec2 soSize;
  out float soAge;
  out float soRotAngle;
  flat out uint soType;
  void Emit(vec3 position, vec3 velocity, vec2 size, float age, float angle, uint type) {
    soPosition = position;
    soCurPosition = position + velocity * age + 0.5 * Acceleration(type) * age * age;
    soVelocity = velocity;
    soSize = size;
    soAge = age;
    soRotAngle = angle;
    soType = type;
    EmitVertex();
  }
  void main() {
    float age = vAge[0] + gTimeStep;
    if (vType[0] == 0u) {
      // The emitter goes first, so a full buffer drops old particles rather than the emitter.
      // Its age is the time since its last release.
      int count = clamp(ReleaseCount(age), 0, 63);
      Emit(vPosition[0], vVelocity[0], vSize[0], count > 0 ? 0.0 : age, vRotAngle[0], 0u);
      for (int i = 0; i < count; ++i) {
        vec3 offset, velocity;
        vec2 size;
        float angle;
        uint type;
        Release(i, count, offset, velocity, size, angle, type);
        Emit(gEmitPosW.xyz + offset, velocity, size, 0.0, angle, type);
      }
    } else if (age <= Lifetime(vType[0])) {
      Emit(vPosition[0], vVelocity[0], vSize[0], age, vRotAngle[0], vType[0]);
    }
  }
}

glsl vertex DrawVS {
  in vec3 CURPOSITION;
  in vec2 SIZE;
  in float AGE;
  in float ROTANGLE;
  in uint TYPE;
  out vec3 vPosW;
  out vec2 vSize;
  out vec4 vTint;
  out float vAngle;
  flat out uint vType;
  void main() {
    float t = TYPE == 0u ? 0.0 : clamp(AGE / Lifetime(TYPE), 0.0, 1.0);
    vPosW = CURPOSITION;
    vSize = SIZE * Growth(TYPE, t);
    vTint = Tint(TYPE, t);
    vAngle = ROTANGLE + Spin(TYPE) * AGE;
    vType = TYPE;
  }
}

glsl geometry DrawGS {
  layout(points) in;
  layout(triangle_strip, max_vertices = 4) out;
  in vec3 vPosW[];
  in vec2 vSize[];
  in vec4 vTint[];
  in float vAngle[];
  flat in uint vType[];
  out vec2 gTex;
  out vec4 gTint;
  flat out float gSlice;
  void main() {
    uint type = vType[0];
    if (type == 0u) return;  // the emitter is never drawn
#ifdef ALPHA_PASS
    if (!Blended(type)) return;
#else
    if (Blended(type)) return;
#endif
    vec3 look = gEyePosW.xyz - vPosW[0];
    look = length(look) > 0.0001 ? normalize(look) : vec3(0.0, 0.0, 1.0);
    vec3 right = cross(vec3(0.0, 1.0, 0.0), look);
    right = length(right) > 0.0001 ? normalize(right) : vec3(1.0, 0.0, 0.0);
    vec3 up = cross(look, right);
    float c = cos(vAngle[0]), s = sin(vAngle[0]);
    vec3 r = (c * right + s * up) * 0.5 * vSize[0].x;
    vec3 u = (-s * right + c * up) * 0.5 * vSize[0].y;
    const vec2 corners[4] = vec2[4](vec2(-1, -1), vec2(-1, 1), vec2(1, -1), vec2(1, 1));
    for (int i = 0; i < 4; ++i) {
      gl_Position = vec4(vPosW[0] + corners[i].x * r + corners[i].y * u, 1.0) * gViewProj;
      gTex = corners[i] * vec2(0.5, -0.5) + 0.5;
      gTint = vTint[0];
      gSlice = float(type - 1u);
      EmitVertex();
    }
    EndPrimitive();
  }
}

glsl fragment DrawPS {
  in vec2 gTex;
  in vec4 gTint;
  flat in float gSlice;
  out vec4 outColor;
  void main() { outColor = texture(gTexArray, vec3(gTex, gSlice)) * gTint; }
}

technique StreamOutTech {
  pass P0 {
    vertex = StreamOutVS; geometry = StreamOutGS; fragment = none;
    streamout = soPosition, soCurPosition, soVelocity, soSize, soAge, soRotAngle, soType;
  }
}

technique DrawTech {
  pass Smoke { vertex = DrawVS; geometry = DrawGS; fragment = DrawPS; defines = ALPHA_PASS; state = AlphaBlend; }
  pass Fire { vertex = DrawVS; geometry = DrawGS; fragment = DrawPS; state = Additive; }
}
