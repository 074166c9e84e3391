// Platform-internal: the Bullet objects behind a World and the table of its bodies.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dynamics/Bullet/ContactResponse.h"
#include "Platform/Dynamics/Bullet/ContactTracker.h"
#include "Platform/Dynamics/DynamicsTypes.h"

namespace Dynamics {

// Every box gets this rounding; its outer size stays the given half extents.
inline constexpr float kBoxMargin = 0.05f;

// Contact points at most this far apart (negative is penetration) count as touching. A little
// above zero so that a resting body whose gap flickers around zero keeps one touching period.
inline constexpr float kTouchDistance = 0.01f;

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3{v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}; }

// One entry of the body table. A slot is reused after its body is removed, with a new
// generation, so old handles stop matching.
struct BodySlot {
  std::uint32_t generation = 1;
  std::unique_ptr<btBoxShape> box;
  std::unique_ptr<btCompoundShape> compound;  // only for boxes away from the body's origin
  std::unique_ptr<btRigidBody> body;          // null while the slot is free
  std::string name;
  std::uint64_t tag = 0;
  bool trigger = false;
  float gravityFactor = 1.0f;
};

struct WorldImpl {
  WorldImpl();
  ~WorldImpl();

  // The live slot a handle names, or null.
  BodySlot* Find(BodyId id);
  const BodySlot* Find(BodyId id) const;
  // The handle of a body in this world (its slot index is the collision object's user index).
  BodyId IdOf(const btCollisionObject* object) const;

  // Frees a live slot: out of the world, contacts forgotten, generation moved on.
  void Release(std::uint32_t slot);
  // Collects the touching pairs after a step into the tracker.
  void TrackContacts();

  btDefaultCollisionConfiguration configuration;
  ResponseDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btVector3 gravity{0.0f, -15.0f, 0.0f};

  std::vector<BodySlot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::size_t liveCount = 0;
  ContactTracker contacts;
};

}  // namespace Dynamics
