# The sky sphere: a cube map looked up by direction, always at the far plane.
variables {
  mat4 gWorldViewProj = 1;
}

textureCube gCubeMap { filter = linear; address = wrap; }

# The camera sits inside the sphere, and the sky is drawn at depth 1 behind everything.
state SkyStates { cull = none; depthfunc = lessequal; }

glsl vertex SkyVS {
  in vec3 POSITION;
  out vec3 vDir;
  void main() {
    gl_Position = (vec4(POSITION, 1.0) * gWorldViewProj).xyww;
    vDir = POSITION;
  }
}

glsl fragment SkyPS {
  in vec3 vDir;
  out vec4 outColor;
  void main() { outColor = texture(gCubeMap, vDir); }
}

technique SkyTech {
  pass P0 { vertex = SkyVS; fragment = SkyPS; state = SkyStates; }
}
