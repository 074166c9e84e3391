# Dust kicked up and settling slowly.
# Particles live in stream-out buffers: StreamOutTech ages them and spawns new ones from the
# emitter particle (type 0); DrawTech turns each living particle into a camera-facing quad.
variables {
  mat4 gViewProj = 1;
  float gGameTime;
  float gTimeStep;
  vec4 gEyePosW;
  vec4 gEmitPosW;
  vec4 gEmitDirW = { 0, 1, 0, 0 };
}

texture2DArray gTexArray { filter = linear; address = wrap; }
texture1D gRandomTex { filter = linear; address = wrap; }

state Additive { depthwrite = off; blend = on; srcblend = srcalpha; destblend = one; }

glsl common Particles {
  const float kLifetime = 2.0;
  const float kEmitInterval = 0.01;
  const float kSpeed = 0.3;
  const vec3 kAcceleration = vec3(0.0, -0.5, 0.0);
  // A random unit vector for this moment and an offset.
  vec3 RandomUnitVec3(float offset) {
    vec3 v = texture(gRandomTex, gGameTime + offset).xyz;
    return length(v) > 0.0001 ? normalize(v) : vec3(0.0, 1.0, 0.0);
  }
}

glsl vertex StreamOutVS {
  in vec3 POSITION;
  in vec3 CURPOSITION;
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
  layout(points, max_vertices = 2) out;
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
    soCurPosition = position + velocity * age + 0.5 * kAcceleration * age * age;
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
      // The emitter keeps itself and, once per interval, releases one particle.
      if (age > kEmitInterval) {
        vec3 dir = normalize(gEmitDirW.xyz + RandomUnitVec3(0.0) * 0.5);
        Emit(gEmitPosW.xyz, dir * kSpeed * 4.0, vec2(1.0), 0.0, RandomUnitVec3(0.5).x * 3.14159, 1u);
        age = 0.0;
      }
      Emit(vPosition[0], vVelocity[0], vSize[0], age, vRotAngle[0], 0u);
    } else if (age <= kLifetime) {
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
  out float vOpacity;
  out float vAngle;
  flat out uint vType;
  void main() {
    vPosW = CURPOSITION;
    vSize = SIZE;
    vOpacity = 1.0 - smoothstep(0.0, 1.0, AGE / kLifetime);
    vAngle = ROTANGLE;
    vType = TYPE;
  }
}

glsl geometry DrawGS {
  layout(points) in;
  layout(triangle_strip, max_vertices = 4) out;
  in vec3 vPosW[];
  in vec2 vSize[];
  in float vOpacity[];
  in float vAngle[];
  flat in uint vType[];
  out vec2 gTex;
  out float gOpacity;
  void main() {
    if (vType[0] == 0u) return;  // the emitter is never drawn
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
      gOpacity = vOpacity[0];
      EmitVertex();
    }
    EndPrimitive();
  }
}

glsl fragment DrawPS {
  in vec2 gTex;
  in float gOpacity;
  out vec4 outColor;
  void main() {
    vec4 color = texture(gTexArray, vec3(gTex, 0.0));
    outColor = vec4(color.rgb, color.a * gOpacity);
  }
}

technique StreamOutTech {
  pass P0 {
    vertex = StreamOutVS; geometry = StreamOutGS; fragment = none;
    streamout = soPosition, soCurPosition, soVelocity, soSize, soAge, soRotAngle, soType;
  }
}

technique DrawTech {
  pass P0 { vertex = DrawVS; geometry = DrawGS; fragment = DrawPS; state = Additive; }
}
