// Plain value types of the rigid-body layer: vectors, quaternions, body handles and descriptions.
#pragma once

#include <cstdint>
#include <string>

namespace Dynamics {

// A point or direction in world units (y is up).
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// A unit quaternion (x, y, z vector part, w scalar part); the default is no turn.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;
};

// Handle of a body in a World: a slot and the generation the slot had when the body was made.
// A handle outlives its body safely: every call with a stale or default handle does nothing.
struct BodyId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 is never issued: a default handle names no body

  bool operator==(const BodyId&) const = default;
};

// Which turns a body may make in response to contacts, forces and impulses.
enum class AngularLock {
  None,            // turns freely about every axis
  AllButVertical,  // may spin about +Y only, never tips over
  All,             // never turns (velocities set directly still apply)
};

// What to build. A box is given by half extents (its full size is twice that, edges rounded
// by the 0.05 collision margin), centred `boxOffset` away from the body's origin in the body's
// frame. A trigger volume places its box from the origin to origin + 2 * halfExtents (plus
// `boxOffset`), lets everything pass through it and is never hit by ray casts.
struct BodyDesc {
  std::string name;       // reported in contact events and ray hits
  std::uint64_t tag = 0;  // free for the caller (a record id, say)
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  Vec3 boxOffset;  // box centre relative to the body's origin
  Vec3 position;   // the body's origin in the world
  Quat orientation;
  float mass = 0.0f;         // 0 makes a fixed (static) body
  float restitution = 0.0f;  // combined per contact as sqrt(a * b)
  float friction = 0.0f;
  float gravityFactor = 1.0f;  // multiplies the world's gravity for this body
  AngularLock angularLock = AngularLock::None;
  bool trigger = false;
  // Moving bodies pass through it and it through them: their contacts are reported like any
  // other, but neither pushes the other. Fixed bodies stop it as usual.
  bool passesThroughMoving = false;
};

// A pair of bodies that started or stopped touching during a step. When one side is a trigger
// volume it is named first; otherwise the order is the one the pair had when it began, and the
// end event repeats that order.
struct ContactEvent {
  bool begin = true;  // true: started touching; false: separated
  BodyId bodyA;
  BodyId bodyB;
  std::string nameA;
  std::string nameB;
};

// The closest body along a ray segment; `hit` false means nothing was hit (distance -1).
struct RayHit {
  bool hit = false;
  float distance = -1.0f;  // from the ray's start, in world units
  BodyId body;
  std::string name;
};

}  // namespace Dynamics
