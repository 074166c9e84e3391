// The physics system's world: settings, the fixed four-step frame, collision messages, ray casts.
#pragma once

#include <memory>

#include "Platform/Dynamics/DynamicsTypes.h"

namespace Dynamics {
class World;
}

// Length of one simulation step in seconds; a frame is always four of them.
inline constexpr float kPhysicsStepSeconds = 0.016666668f;
inline constexpr int kPhysicsStepsPerFrame = 4;
// Rays end this many units from their origin.
inline constexpr float kPhysicsRayLength = 200.0f;

// Owns the rigid-body world between Create and Destroy. Main thread only.
class PhysicsWorld {
 public:
  // Publishes this object as PHYSICS_WORLD unless another one already is.
  PhysicsWorld();
  // Destroys the world if it still exists and clears PHYSICS_WORLD when it points here.
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Sets flush-to-zero on the calling thread (for good), then makes a world with gravity
  // (0, -15, 0) and 8 solver iterations. A second call keeps the existing world.
  void Create();
  // Frees the world and every body still in it; nothing when there is none.
  void Destroy();
  bool IsCreated() const { return world_ != nullptr; }

  // Four steps of kPhysicsStepSeconds whatever `dt` is; after each step posts
  // "CollisionBegin"/"CollisionEnd"(name A, name B) for the pairs that started or stopped
  // touching (a trigger volume named first). Nothing without a world.
  void Step(double dt);

  // Puts a body in the world; a default handle (one printed line) when the description is
  // unusable or there is no world.
  Dynamics::BodyId AddBody(const Dynamics::BodyDesc& desc);
  // Takes a body out silently (no "CollisionEnd" for its contacts); stale handles do nothing.
  void RemoveBody(Dynamics::BodyId body);

  // Closest body within kPhysicsRayLength from `origin` along `direction` (normalised here),
  // trigger volumes excepted. Returns the distance and sets `hit`, or -1.0 and a default
  // handle when nothing is hit, the direction is zero or not finite, or there is no world.
  float RayCast(Dynamics::Vec3 origin, Dynamics::Vec3 direction, Dynamics::BodyId& hit) const;

  // The world, or null before Create and after Destroy.
  Dynamics::World* GetWorld() const { return world_.get(); }

 private:
  void PostContactEvents() const;

  std::unique_ptr<Dynamics::World> world_;
};

// The process-wide world object (set by its constructor), through which bodies are added.
extern PhysicsWorld* PHYSICS_WORLD;
