# Flat-coloured geometry: vertex colours tinted by one colour.
variables {
  mat4 gWVP = 1;
  vec4 gColor = { 1, 1, 1, 1 };
}

glsl vertex ColorVS {
  in vec3 POSITION;
  in vec4 COLOR;
  out vec4 vColor;
  void main() {
    gl_Position = vec4(POSITION, 1.0) * gWVP;
    vColor = COLOR * gColor;
  }
}

glsl fragment ColorPS {
  in vec4 vColor;
  out vec4 outColor;
  void main() { outColor = vColor; }
}

technique ColorTech {
  pass P0 { vertex = ColorVS; fragment = ColorPS; }
}
