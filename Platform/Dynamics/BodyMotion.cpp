// Pose, velocities, forces, impulses and per-body settings of live bodies.
#include <cmath>

#include "Platform/Dynamics/Bullet/BodyRules.h"
#include "Platform/Dynamics/Bullet/WorldImpl.h"
#include "Platform/Dynamics/Rotation.h"
#include "Platform/Dynamics/World.h"

namespace Dynamics {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The body a handle names when it may be moved by velocities and forces: live and dynamic.
btRigidBody* Movable(WorldImpl& w, BodyId id) {
  // Static and kinematic bodies give null, so the velocity and force setters return false for
  // them, while the pose setters still move them.
  BodySlot* s = w.Find(id);
  return s && !s->body->isStaticOrKinematicObject() ? s->body.get() : nullptr;
}

// Teleports a body; the interpolation pose follows so that nothing blends the old pose in.
void SetPose(btRigidBody& body, const btTransform& pose) {
  // Both transforms are set so that interpolation blends nothing from the old pose.
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
}

}  // namespace

Vec3 World::Position(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  // A stale handle reads as the origin, which a live body at (0, 0, 0) also returns; IsAlive tells
  // the two apart.
  return s ? FromBt(s->body->getWorldTransform().getOrigin()) : Vec3{};
}

bool World::SetPosition(BodyId body, Vec3 position) {
  BodySlot* s = impl_->Find(body);
  if (!s || !Finite(position)) return false;
  // Only the origin changes; the rotation is kept.
  btTransform pose = s->body->getWorldTransform();
  pose.setOrigin(ToBt(position));
  SetPose(*s->body, pose);
  return true;
}

Quat World::Orientation(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  // A stale handle gives the default quaternion, which means no turn.
  return s ? FromBt(s->body->getWorldTransform().getRotation()) : Quat{};
}

bool World::SetOrientation(BodyId body, Quat orientation) {
  BodySlot* s = impl_->Find(body);
  const btQuaternion q = ToBt(orientation);
  const btScalar length2 = q.length2();
  if (!s || !std::isfinite(length2) || length2 == 0) return false;
  btTransform pose = s->body->getWorldTransform();
  // The quaternion is normalised here: (0, 0, 0, 2) has length2 4 and becomes (0, 0, 0, 1). An
  // infinite length2 rejects components large enough to overflow when squared.
  pose.setRotation(q / btSqrt(length2));
  SetPose(*s->body, pose);
  return true;
}

bool World::SetHeading(BodyId body, float angle) {
  Quat q;
  // A turn about +Y only; when QuatFromAxisAngle returns false, the orientation is left unchanged.
  return QuatFromAxisAngle(Vec3{0, 1, 0}, angle, q) && SetOrientation(body, q);
}

bool World::SetAxisAngle(BodyId body, Vec3 axis, float angle) {
  Quat q;
  return QuatFromAxisAngle(axis, angle, q) && SetOrientation(body, q);
}

double World::Heading(BodyId body) const { return HeadingOf(Orientation(body)); }

Vec3 World::LinearVelocity(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  return s ? FromBt(s->body->getLinearVelocity()) : Vec3{};
}

bool World::SetLinearVelocity(BodyId body, Vec3 velocity) {
  btRigidBody* b = Movable(*impl_, body);
  if (!b || !Finite(velocity)) return false;
  b->setLinearVelocity(ToBt(velocity));
  return true;
}

Vec3 World::AngularVelocity(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  return s ? FromBt(s->body->getAngularVelocity()) : Vec3{};
}

bool World::SetAngularVelocity(BodyId body, Vec3 velocity) {
  btRigidBody* b = Movable(*impl_, body);
  if (!b || !Finite(velocity)) return false;
  b->setAngularVelocity(ToBt(velocity));
  return true;
}

bool World::ApplyCentralForce(BodyId body, Vec3 force) {
  btRigidBody* b = Movable(*impl_, body);
  if (!b || !Finite(force)) return false;
  b->applyCentralForce(ToBt(force));
  return true;
}

bool World::ApplyRelativeForce(BodyId body, Vec3 localForce) {
  btRigidBody* b = Movable(*impl_, body);
  if (!b || !Finite(localForce)) return false;
  // The force is given in the body's own axes and rotated into world axes by the current basis
  // before it is applied at the centre.
  b->applyCentralForce(b->getWorldTransform().getBasis() * ToBt(localForce));
  return true;
}

bool World::ApplyImpulse(BodyId body, Vec3 impulse, Vec3 relativePoint) {
  btRigidBody* b = Movable(*impl_, body);
  if (!b || !Finite(impulse) || !Finite(relativePoint)) return false;
  // As in Bullet, relativePoint is an offset from the centre of mass in world axes, so a non-zero
  // offset adds spin.
  b->applyImpulse(ToBt(impulse), ToBt(relativePoint));
  return true;
}

float World::GravityFactor(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  // A stale handle reads 0, not the default factor of 1.
  return s ? s->gravityFactor : 0.0f;
}

bool World::SetGravityFactor(BodyId body, float factor) {
  BodySlot* s = impl_->Find(body);
  if (!s || !std::isfinite(factor)) return false;
  s->gravityFactor = factor;
  // The gravity is recomputed from the world's: with the default (0, -15, 0) and factor 0.5, the
  // body gets (0, -7.5, 0).
  s->body->setGravity(impl_->gravity * factor);
  return true;
}

bool World::SetAngularLock(BodyId body, AngularLock lock) {
  // Also works on static bodies, and can be changed at any time after creation.
  BodySlot* s = impl_->Find(body);
  if (!s) return false;
  ApplyAngularLock(*s->body, lock);
  return true;
}

float World::Restitution(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  // A stale handle reads 0.
  return s ? s->body->getRestitution() : 0.0f;
}

}  // namespace Dynamics
