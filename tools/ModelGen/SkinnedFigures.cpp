// The skinned figures: Tamsel, the players' figure, and the Wiggler, a four-bone creature.
#include <vector>

#include "tools/ModelGen/FigureRig.h"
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

Shapes::MeshArrays Cylinder(float bottom, float top, float height, uint32_t slices, uint32_t stacks = 1) {
  Shapes::MeshArrays out;
  Shapes::MakeCylinder(bottom, top, height, slices, stacks, out);
  return out;
}

Shapes::MeshArrays Sphere(float radius, uint32_t slices, uint32_t stacks) {
  Shapes::MeshArrays out;
  Shapes::MakeSphere(radius, slices, stacks, out);
  return out;
}

const XMFLOAT3 kAcross(1, 0, 0);   // swings forward and back
const XMFLOAT3 kUp(0, 1, 0);       // turns left and right
const XMFLOAT3 kForward(0, 0, 1);  // leans sideways
const XMFLOAT3 kStill(0, 0, 0);

// Tamsel's bones; the figure stands on y = 0 facing +z, about 1.85 tall.
enum TamselBone { kHips, kChest, kHead, kArmL, kArmR, kLegL, kLegR };

const std::vector<Joint>& TamselJoints() {
  static const std::vector<Joint> joints = {
      {"Hips", -1, {0, 0.95f, 0}},         {"Chest", kHips, {0, 1.15f, 0}},      {"Head", kChest, {0, 1.55f, 0}},
      {"ArmL", kChest, {0.29f, 1.48f, 0}}, {"ArmR", kChest, {-0.29f, 1.48f, 0}}, {"LegL", kHips, {0.12f, 0.9f, 0}},
      {"LegR", kHips, {-0.12f, 0.9f, 0}},
  };
  return joints;
}

// A looping run: legs and arms swing in opposition, the body leans forward and bobs.
std::vector<Pose> TamselRun() {
  std::vector<Pose> poses;
  const float swing[] = {35, 0, -35, 0, 35};
  for (int i = 0; i < 5; ++i) {
    const float s = swing[i];
    poses.push_back(Pose{0.15f * i,
                         {0, i % 2 ? 0.05f : 0.0f, 0},
                         {{kChest, kAcross, 12},
                          {kLegL, kAcross, -s},
                          {kLegR, kAcross, s},
                          {kArmL, kAcross, s * 0.9f},
                          {kArmR, kAcross, -s * 0.9f}}});
  }
  return poses;
}

// Standing: breathing, a glance aside, arms a little away from the body.
std::vector<Pose> TamselIdle() {
  const Pose rest{0, kStill, {{kArmL, kForward, 8}, {kArmR, kForward, -8}}};
  Pose breathe{
      1, {0, -0.02f, 0}, {{kChest, kAcross, 3}, {kHead, kUp, 12}, {kArmL, kForward, 5}, {kArmR, kForward, -5}}};
  Pose back = rest;
  back.time = 2;
  return {rest, breathe, back};
}

// Arms up and a hop.
std::vector<Pose> TamselCelebrate() {
  const Pose up{0, kStill, {{kArmL, kForward, 140}, {kArmR, kForward, -140}}};
  Pose hop{0.5f, {0, 0.15f, 0}, {{kArmL, kForward, 165}, {kArmR, kForward, -165}, {kHead, kAcross, -15}}};
  Pose down = up;
  down.time = 1;
  return {up, hop, down};
}

// The same poses with both arms raised straight over the head, the hands a little inwards, where
// the player who has the potato holds it up.
std::vector<Pose> HoldingUp(std::vector<Pose> poses) {
  for (Pose& pose : poses) {
    std::erase_if(pose.turns, [](const BoneTurn& turn) { return turn.bone == kArmL || turn.bone == kArmR; });
    pose.turns.push_back({kArmL, kForward, 185});
    pose.turns.push_back({kArmR, kForward, -185});
  }
  return poses;
}

// The Wiggler's four bones, stacked up its body.
enum WigglerBone { kBase, kLower, kUpper, kTop };

const std::vector<Joint>& WigglerJoints() {
  static const std::vector<Joint> joints = {
      {"Base", -1, {0, 0, 0}},
      {"Lower", kBase, {0, 0.4f, 0}},
      {"Upper", kLower, {0, 0.8f, 0}},
      {"Top", kUpper, {0, 1.2f, 0}},
  };
  return joints;
}

}  // namespace

// Tamsel: a suited figure of seven bones with a glowing visor; clips "Idle", "Run" and
// "Celebrate", and "CarryIdle" and "CarryRun" with the potato held up. Every part follows one bone.
SkinnedModelData MakeTamsel() {
  MeshAssembler model;
  // A mid grey suit: an object's tint is added to these colours, and on white it would not show.
  const int suit =
      model.AddMaterial("TamselSuit.png", "none", "TamselSuitNormal.png", Colours(0.6f, 0.6f, 0.6f, 0.2f, 16));
  const int skin = model.AddMaterial("none", "none", "none", Colours(0.95f, 0.75f, 0.6f, 0.1f, 8));
  const int visor = model.AddMaterial("TamselVisor.tif", "none", "none", Colours(0.6f, 0.9f, 1, 0.9f, 64));
  const int boots = model.AddMaterial("none", "none", "none", Colours(0.12f, 0.1f, 0.1f, 0.3f, 16));
  model.AddShape(Box(0.36f, 0.22f, 0.22f), At(0, 0.93f, 0), suit, RigidTo(kHips));
  model.AddShape(Cylinder(0.17f, 0.21f, 0.5f, 16), At(0, 1.28f, 0), suit, RigidTo(kChest));
  model.AddShape(Sphere(0.15f, 16, 12), At(0, 1.7f, 0), skin, RigidTo(kHead));
  model.AddShape(Box(0.2f, 0.07f, 0.04f), At(0, 1.72f, 0.135f), visor, RigidTo(kHead));
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? 1.0f : -1.0f;
    const int arm = side == 0 ? kArmL : kArmR;
    const int leg = side == 0 ? kLegL : kLegR;
    model.AddShape(Cylinder(0.055f, 0.065f, 0.62f, 10), At(0.29f * x, 1.18f, 0), suit, RigidTo(arm));
    model.AddShape(Sphere(0.07f, 10, 8), At(0.29f * x, 0.83f, 0), skin, RigidTo(arm));
    model.AddShape(Cylinder(0.07f, 0.085f, 0.82f, 12), At(0.12f * x, 0.48f, 0), suit, RigidTo(leg));
    model.AddShape(Box(0.13f, 0.08f, 0.26f), At(0.12f * x, 0.04f, 0.05f), boots, RigidTo(leg));
  }
  SkeletonData skeleton = MakeSkeleton(TamselJoints());
  skeleton.Animations["Idle"] = MakeClip(TamselJoints(), TamselIdle());
  skeleton.Animations["Run"] = MakeClip(TamselJoints(), TamselRun());
  skeleton.Animations["Celebrate"] = MakeClip(TamselJoints(), TamselCelebrate());
  skeleton.Animations["CarryIdle"] = MakeClip(TamselJoints(), HoldingUp(TamselIdle()));
  skeleton.Animations["CarryRun"] = MakeClip(TamselJoints(), HoldingUp(TamselRun()));
  return model.BuildSkinned(skeleton);
}

// The Wiggler: a 1.6 tall column of four bones whose body bends smoothly at its joints (the
// vertices near a joint are shared by both bones), with glowing eyes; clips "Idle" (a sway)
// and "Run" (a bending hop).
SkinnedModelData MakeWiggler() {
  MeshAssembler model;
  const int body = model.AddMaterial("Checker.png", "none", "none", Colours(0.5f, 0.9f, 0.4f, 0.3f, 16));
  const int eyes = model.AddMaterial("TamselVisor.tif", "none", "none", Colours(1, 1, 1, 0.9f, 64));
  model.AddShape(Cylinder(0.25f, 0.18f, 1.2f, 16, 12), At(0, 0.6f, 0), body,
                 ChainAlongY({kBase, kLower, kUpper, kTop}, {0, 0.4f, 0.8f, 1.2f}, 0.2f), {2, 3});
  model.AddShape(Sphere(0.24f, 16, 12), At(0, 1.38f, 0), body, RigidTo(kTop));
  for (float x : {-0.09f, 0.09f}) model.AddShape(Sphere(0.05f, 8, 6), At(x, 1.45f, 0.2f), eyes, RigidTo(kTop));

  const std::vector<Joint>& joints = WigglerJoints();
  SkeletonData skeleton = MakeSkeleton(joints);
  skeleton.Animations["Idle"] =
      MakeClip(joints, {Pose{0, kStill, {{kLower, kForward, 6}, {kUpper, kForward, 6}, {kTop, kForward, -6}}},
                        Pose{0.8f, kStill, {{kLower, kForward, -6}, {kUpper, kForward, -6}, {kTop, kForward, 6}}},
                        Pose{1.6f, kStill, {{kLower, kForward, 6}, {kUpper, kForward, 6}, {kTop, kForward, -6}}}});
  skeleton.Animations["Run"] = MakeClip(
      joints, {Pose{0, kStill, {{kLower, kAcross, 15}, {kUpper, kAcross, -15}}},
               Pose{0.25f, {0, 0.2f, 0}, {{kLower, kAcross, -15}, {kUpper, kAcross, 20}, {kTop, kAcross, -10}}},
               Pose{0.5f, kStill, {{kLower, kAcross, 15}, {kUpper, kAcross, -15}}}});
  return model.BuildSkinned(skeleton);
}

}  // namespace modelgen
