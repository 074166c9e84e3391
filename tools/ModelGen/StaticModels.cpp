// The static models: arena props, the potato, the missile and the power-up, from procedural shapes.
#include "tools/ModelGen/GameModels.h"
#include "tools/ModelGen/MeshAssembler.h"
#include "tools/ModelGen/Placement.h"

namespace modelgen {

using namespace DirectX;
using Shapes = ProceduralMeshBuilder;

namespace {

Shapes::MeshArrays Box(float w, float h, float d) {
  Shapes::MeshArrays out;
  Shapes::MakeBox(w, h, d, out);
  return out;
}

Shapes::MeshArrays Cylinder(float bottom, float top, float height, uint32_t slices) {
  Shapes::MeshArrays out;
  Shapes::MakeCylinder(bottom, top, height, slices, 1, out);
  return out;
}

Shapes::MeshArrays Sphere(float radius, uint32_t slices, uint32_t stacks) {
  Shapes::MeshArrays out;
  Shapes::MakeSphere(radius, slices, stacks, out);
  return out;
}

}  // namespace

// A wooden crate one unit on a side, centred: diffuse, specular and normal maps.
StaticModelData MakeCrate() {
  MeshAssembler model;
  const int wood = model.AddMaterial("Crate.png", "CrateSpecular.png", "CrateNormal.png", Colours(1, 1, 1, 0.3f, 16));
  model.AddShape(Box(1, 1, 1), XMMatrixIdentity(), wood);
  return model.BuildStatic();
}

// A lamp post standing on y = 0 whose parts use every map combination the effects know:
// a plinth with all three maps, a concrete base with a normal map, a metal pole with a
// specular map, a glowing lamp with a ".tif" diffuse map only, and a painted cap with none.
StaticModelData MakeBeacon() {
  MeshAssembler model;
  const int plinth = model.AddMaterial("Crate.png", "CrateSpecular.png", "CrateNormal.png", Colours(1, 1, 1, 0.3f, 16));
  const int base = model.AddMaterial("Concrete.jpg", "none", "ConcreteNormal.png", Colours(1, 1, 1, 0.1f, 8));
  const int pole = model.AddMaterial("Metal.png", "MetalSpecular.png", "none", Colours(0.9f, 0.9f, 0.95f, 0.8f, 48));
  const int lamp = model.AddMaterial("BeaconLamp.tif", "none", "none", Colours(1, 0.95f, 0.7f, 0.5f, 32));
  const int cap = model.AddMaterial("none", "none", "none", Colours(0.8f, 0.1f, 0.1f, 0.4f, 24));
  model.AddShape(Box(1.2f, 0.1f, 1.2f), At(0, 0.05f, 0), plinth);
  model.AddShape(Cylinder(0.45f, 0.35f, 0.4f, 24), At(0, 0.3f, 0), base);
  model.AddShape(Cylinder(0.08f, 0.08f, 2.4f, 16), At(0, 1.7f, 0), pole, RigidTo(0), {2, 4});
  model.AddShape(Sphere(0.25f, 20, 12), At(0, 3.1f, 0), lamp);
  model.AddShape(Cylinder(0.3f, 0.02f, 0.25f, 20), At(0, 3.42f, 0), cap);
  return model.BuildStatic();
}

// A concrete road barrier, 2 long (x), 0.9 high, standing on y = 0: a wide foot under a
// tapering wall (four-sided truncated cones turned to face the axes).
StaticModelData MakeBarrier() {
  MeshAssembler model;
  const int concrete =
      model.AddMaterial("Concrete.jpg", "none", "ConcreteNormal.png", Colours(0.85f, 0.85f, 0.8f, 0.1f, 8));
  const XMMATRIX square = XMMatrixRotationY(kPi * 0.25f);
  // A four-sided cone of radius r spans r / sqrt(2) either side once turned by 45 degrees.
  model.AddShape(Cylinder(0.42f, 0.3f, 0.3f, 4), Place({1, 1, 1}, square, {0, 0.15f, 0}) * XMMatrixScaling(3.4f, 1, 1),
                 concrete, RigidTo(0), {3, 1});
  model.AddShape(Cylinder(0.3f, 0.16f, 0.6f, 4), Place({1, 1, 1}, square, {0, 0.6f, 0}) * XMMatrixScaling(4.7f, 1, 1),
                 concrete, RigidTo(0), {3, 1});
  return model.BuildStatic();
}

// The arena's ground: a 40 x 40 sheet at y = 0 with the asphalt maps repeated ten times.
StaticModelData MakeArenaFloor() {
  MeshAssembler model;
  const int asphalt =
      model.AddMaterial("Asphalt.jpg", "AsphaltSpecular.png", "AsphaltNormal.png", Colours(1, 1, 1, 0.2f, 8));
  Shapes::MeshArrays sheet;
  Shapes::MakeGrid(40, 40, 11, 11, sheet);
  model.AddShape(sheet, XMMatrixIdentity(), asphalt, RigidTo(0), {10, 10});
  return model.BuildStatic();
}

// The hot potato: a lumpy-skinned ellipsoid about 0.5 long, centred, with a short fuse on top.
StaticModelData MakePotato() {
  MeshAssembler model;
  const int skin = model.AddMaterial("Potato.jpg", "none", "PotatoNormal.png", Colours(1, 1, 1, 0.15f, 12));
  const int fuse = model.AddMaterial("none", "none", "none", Colours(0.15f, 0.12f, 0.1f, 0.1f, 4));
  model.AddShape(Sphere(1, 24, 16), Place({0.28f, 0.2f, 0.22f}, XMMatrixRotationZ(0.2f), {0, 0, 0}), skin, RigidTo(0),
                 {2, 1});
  model.AddShape(Cylinder(0.02f, 0.012f, 0.12f, 8), Place({1, 1, 1}, XMMatrixRotationZ(-0.3f), {0.03f, 0.23f, 0}),
                 fuse);
  return model.BuildStatic();
}

// A missile 1.2 long pointing along +z, centred: a metal body, a red nose cone, four fins
// and a glowing exhaust at the tail.
StaticModelData MakeMissile() {
  MeshAssembler model;
  const int body = model.AddMaterial("Metal.png", "MetalSpecular.png", "none", Colours(0.9f, 0.9f, 0.9f, 0.9f, 64));
  const int nose = model.AddMaterial("none", "none", "none", Colours(0.85f, 0.1f, 0.05f, 0.6f, 32));
  const int fin = model.AddMaterial("none", "none", "none", Colours(0.2f, 0.2f, 0.22f, 0.3f, 16));
  const int exhaust = model.AddMaterial("Exhaust.tif", "none", "none", Colours(1, 0.6f, 0.2f, 0, 1));
  const XMMATRIX alongZ = XMMatrixRotationX(kPi * 0.5f);  // the shapes' y axis onto +z
  model.AddShape(Cylinder(0.1f, 0.1f, 0.8f, 20), Place({1, 1, 1}, alongZ, {0, 0, 0}), body, RigidTo(0), {1, 2});
  model.AddShape(Cylinder(0.1f, 0.0f, 0.3f, 20), Place({1, 1, 1}, alongZ, {0, 0, 0.55f}), nose);
  for (int i = 0; i < 4; ++i)
    model.AddShape(Box(0.02f, 0.36f, 0.2f), Place({1, 1, 1}, XMMatrixRotationZ(kPi * 0.5f * i), {0, 0, -0.3f}), fin);
  model.AddShape(Cylinder(0.07f, 0.05f, 0.06f, 16), Place({1, 1, 1}, alongZ, {0, 0, -0.43f}), exhaust);
  return model.BuildStatic();
}

// A power-up: a glowing crystal (a box stood on its corner) over a metal ring, centred on
// the crystal.
StaticModelData MakePowerUp() {
  MeshAssembler model;
  const int crystal = model.AddMaterial("PowerUp.tif", "none", "none", Colours(0.6f, 1, 1, 0.9f, 64));
  const int ring = model.AddMaterial("Metal.png", "MetalSpecular.png", "none", Colours(0.8f, 0.8f, 0.85f, 0.8f, 48));
  const XMMATRIX onCorner = XMMatrixRotationX(kPi * 0.25f) * XMMatrixRotationZ(kPi * 0.25f);
  model.AddShape(Box(0.4f, 0.4f, 0.4f), Place({1, 1, 1}, onCorner, {0, 0, 0}), crystal);
  model.AddShape(Cylinder(0.35f, 0.35f, 0.05f, 24), At(0, -0.45f, 0), ring, RigidTo(0), {4, 1});
  return model.BuildStatic();
}

}  // namespace modelgen
