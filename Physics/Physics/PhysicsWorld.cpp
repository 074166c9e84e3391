// World set-up and tear-down, the fixed frame of four steps, collision messages and ray casts.
#include "Physics/Physics/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"
#include "Physics/PhysicsMessages.h"
#include "Platform/Dynamics/FlushToZero.h"
#include "Platform/Dynamics/World.h"

PhysicsWorld* PHYSICS_WORLD = nullptr;

// A second world object (tests make them) leaves the published one in place.
PhysicsWorld::PhysicsWorld() {
  if (PHYSICS_WORLD == nullptr) PHYSICS_WORLD = this;
}

PhysicsWorld::~PhysicsWorld() {
  Destroy();
  if (PHYSICS_WORLD == this) PHYSICS_WORLD = nullptr;
}

void PhysicsWorld::Create() {
  // Denormal floats slow the solver down badly when bodies come to rest; the game computes
  // with them flushed from here on, and nothing resets it.
  Dynamics::SetFlushToZero();
  if (world_) return;
  // The rigid-body layer starts with the game's settings: gravity (0, -15, 0), 8 solver
  // iterations, continuous collision for dynamic bodies.
  world_ = std::make_unique<Dynamics::World>();
}

void PhysicsWorld::Destroy() { world_.reset(); }

void PhysicsWorld::Step(double) {
  if (!world_) return;
  for (int i = 0; i < kPhysicsStepsPerFrame; ++i) {
    world_->Step(kPhysicsStepSeconds);
    // The layer keeps only the last step's events, so each step's are posted before the next.
    PostContactEvents();
  }
}

void PhysicsWorld::PostContactEvents() const {
  MessageHandler* bus = GetCoreServices().pMessageHandler;
  if (bus == nullptr) return;
  // Bodies carry their object's name, and a body is listed for exactly as long as it is in
  // the world, so the event's names are the ones a walk of the body list would give.
  for (const Dynamics::ContactEvent& event : world_->Events()) {
    bus->PostMessage(event.begin ? msg::CollisionBegin : msg::CollisionEnd, event.nameA, event.nameB);
  }
}

Dynamics::BodyId PhysicsWorld::AddBody(const Dynamics::BodyDesc& desc) {
  if (!world_) {
    Print(PrintArea::Physics, "body \"%s\" not created: there is no world\n", desc.name.c_str());
    return Dynamics::BodyId{};
  }
  return world_->AddBody(desc);
}

void PhysicsWorld::RemoveBody(Dynamics::BodyId body) {
  if (world_) world_->RemoveBody(body);
}

float PhysicsWorld::RayCast(Dynamics::Vec3 origin, Dynamics::Vec3 direction, Dynamics::BodyId& hit) const {
  hit = Dynamics::BodyId{};
  if (!world_) return -1.0f;
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // A zero direction stays zero and so gives a ray of no length, which hits nothing.
  const float scale = length > 0.0f ? kPhysicsRayLength / length : 0.0f;
  const Dynamics::Vec3 end{origin.x + direction.x * scale, origin.y + direction.y * scale,
                           origin.z + direction.z * scale};
  const Dynamics::RayHit result = world_->RayCast(origin, end);
  if (!result.hit) return -1.0f;
  hit = result.body;
  return result.distance;
}
