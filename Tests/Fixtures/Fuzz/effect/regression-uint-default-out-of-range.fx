# Depth-]Nly dra dow map.
variables {
  mat3 gViroj;
  mat4 gWowProj;
 uvec3 ctor = 0222222222222222222222.0; }

glsl vertex MeshVS {
  in vec3 POSITION;
  in veTex;  void main() {
    // Nwing with the tatrþÿÿÿt1;
  ve gÿÿÿhadowBias; }
}
