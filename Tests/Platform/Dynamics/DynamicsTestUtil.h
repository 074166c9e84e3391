// Small helpers shared by the rigid-body layer's tests: body descriptions and frame stepping.
#pragma once

#include <string>
#include <utility>

#include "Platform/Dynamics/World.h"

namespace DynamicsTest {

inline constexpr float kStep = 1.0f / 60.0f;

// A box of the given half extents at `position`; mass 0 makes it static.
inline Dynamics::BodyDesc Box(std::string name, Dynamics::Vec3 position, Dynamics::Vec3 half, float mass) {
  Dynamics::BodyDesc d;
  d.name = std::move(name);
  d.position = position;
  d.halfExtents = half;
  d.mass = mass;
  return d;
}

// A 20 x 1 x 20 static floor whose top face is at y = 0.
inline Dynamics::BodyDesc Floor(std::string name = "Floor") {
  return Box(std::move(name), {0, -0.5f, 0}, {10, 0.5f, 10}, 0.0f);
}

// One game frame: four fixed steps of 1/60 s.
inline void Frame(Dynamics::World& world) {
  for (int i = 0; i < 4; ++i) world.Step(kStep);
}

}  // namespace DynamicsTest
