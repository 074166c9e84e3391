// Closest-hit ray casts that pass through trigger volumes.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "Platform/Dynamics/Bullet/WorldImpl.h"
#include "Platform/Dynamics/World.h"

namespace Dynamics {

namespace {

// Closest hit among bodies that respond to contacts: trigger volumes are invisible to rays.
struct SolidClosestRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object->hasContactResponse();
  }
};

}  // namespace

RayHit World::RayCast(Vec3 from, Vec3 to) const {
  RayHit result;
  const btVector3 start = ToBt(from), end = ToBt(to);
  const btScalar length = (end - start).length();
  if (!std::isfinite(length) || length == 0) return result;

  SolidClosestRay ray(start, end);
  // The GJK cast sees a box as contacts do: faces at the half extents, edges rounded by the
  // margin (the default cast would report the sharp corner instead).
  ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  impl_->world.rayTest(start, end, ray);
  if (!ray.hasHit()) return result;

  result.body = impl_->IdOf(ray.m_collisionObject);
  const BodySlot* slot = impl_->Find(result.body);
  if (!slot) return RayHit{};
  result.hit = true;
  result.distance = ray.m_closestHitFraction * length;
  result.name = slot->name;
  return result;
}

}  // namespace Dynamics
