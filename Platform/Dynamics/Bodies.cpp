// Creating and removing bodies, and what a handle tells about its body.
#include <algorithm>
#include <cmath>

#include "Core/Print.h"
#include "Platform/Dynamics/Bullet/BodyRules.h"
#include "Platform/Dynamics/Bullet/ContactResponse.h"
#include "Platform/Dynamics/Bullet/WorldImpl.h"
#include "Platform/Dynamics/World.h"

namespace Dynamics {

namespace {

// NaN and both infinities fail these checks, so FaultOf rejects them before any Bullet object is
// built.
bool Finite(float f) { return std::isfinite(f); }
bool Finite(Vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(Quat q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

// Continuous collision sweeps a sphere at the body's origin; it must lie inside the box, so it
// is the largest sphere about the origin that fits (smaller for offset boxes), or none.
void EnableContinuousCollision(btRigidBody& body, btVector3 half, btVector3 centre) {
  // Per axis, this is how far the box reaches past the origin on its nearer side. Example: half
  // (1, 0.5, 2) and centre (0, 0.3, 0) give room (1, 0.2, 2); minAxis is y, so the radius is 0.2 *
  // 0.9 = 0.18.
  const btVector3 room = half - centre.absolute();
  const btScalar radius = room[room.minAxis()] * btScalar(0.9);
  // An offset that reaches or passes a box face puts the origin on or outside the box, so the body
  // gets no sweep sphere and no continuous collision.
  if (radius <= 0) return;
  body.setCcdSweptSphereRadius(radius);
  // With the threshold equal to the radius, a sweep runs only when one step moves the body farther
  // than the sphere's radius.
  body.setCcdMotionThreshold(radius);
}

}  // namespace

// Only the first fault in this order is reported; zero half extents with a negative mass report
// HalfExtents. A mass of zero passes and makes a static body. Restitution, friction and gravity
// factor need only be finite, so negative values pass.
BodyFault FaultOf(const BodyDesc& d) {
  if (!Finite(d.halfExtents) || d.halfExtents.x <= 0 || d.halfExtents.y <= 0 || d.halfExtents.z <= 0)
    return BodyFault::HalfExtents;
  if (!Finite(d.mass) || d.mass < 0) return BodyFault::Mass;
  if (!Finite(d.position) || !Finite(d.boxOffset)) return BodyFault::Position;
  // A zero quaternion cannot be normalised in BuildBody; any other length passes because BuildBody
  // normalises it.
  if (!Finite(d.orientation) || ToBt(d.orientation).length2() == 0) return BodyFault::Orientation;
  if (!Finite(d.restitution) || !Finite(d.friction) || !Finite(d.gravityFactor)) return BodyFault::Material;
  return BodyFault::None;
}

// Supplies the reason in AddBody's printed line; "unknown" covers values outside the enum.
const char* FaultText(BodyFault fault) {
  switch (fault) {
    case BodyFault::None: return "none";
    case BodyFault::HalfExtents: return "half extents must be positive";
    case BodyFault::Mass: return "mass must be zero or positive";
    case BodyFault::Position: return "position and offset must be finite";
    case BodyFault::Orientation: return "orientation must be a non-zero quaternion";
    case BodyFault::Material: return "material values must be finite";
  }
  return "unknown";
}

void ApplyAngularLock(btRigidBody& body, AngularLock lock) {
  switch (lock) {
    case AngularLock::None: body.setAngularFactor(btVector3(1, 1, 1)); break;
    case AngularLock::AllButVertical: body.setAngularFactor(btVector3(0, 1, 0)); break;
    case AngularLock::All: body.setAngularFactor(btVector3(0, 0, 0)); break;
  }
  // The gyroscopic flag stays on only for free bodies; any lock clears it so the locked axes stay
  // still.
  int flags = body.getFlags();
  if (lock == AngularLock::None)
    flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  else
    flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  body.setFlags(flags);
}

namespace {

// The box, and the compound that carries it away from the origin when it is offset; both are
// kept in the slot. Returns the shape the body uses.
btCollisionShape* BuildShape(BodySlot& s, const BodyDesc& d, btVector3& centre) {
  const btVector3 half = ToBt(d.halfExtents);
  s.box = std::make_unique<btBoxShape>(half);
  // The margin is capped at the smallest half extent, so a box thinner than 0.05 gets a margin
  // equal to its half thickness.
  s.box->setMargin(std::min(btScalar(kBoxMargin), half[half.minAxis()]));  // keeps the outer size
  // A trigger shifts its box by the half extents so it spans origin to origin + 2 * half; half (1,
  // 1, 1) with no offset gives centre (1, 1, 1) and therefore a compound.
  centre = ToBt(d.boxOffset) + (d.trigger ? half : btVector3(0, 0, 0));
  if (centre.isZero()) return s.box.get();
  s.compound = std::make_unique<btCompoundShape>();
  btTransform childPose;
  childPose.setIdentity();
  childPose.setOrigin(centre);
  // The compound points at the box owned by the same slot; Release frees both only after the body.
  s.compound->addChildShape(childPose, s.box.get());
  return s.compound.get();
}

std::unique_ptr<btRigidBody> BuildBody(btCollisionShape* shape, const BodyDesc& d, btVector3 centre) {
  btVector3 inertia(0, 0, 0);
  // A zero mass keeps zero inertia, and Bullet treats the body as static.
  if (d.mass > 0) shape->calculateLocalInertia(d.mass, inertia);
  // There is no motion state, so the pose lives only in the body's world transform.
  btRigidBody::btRigidBodyConstructionInfo info(d.mass, nullptr, shape, inertia);
  info.m_startWorldTransform = btTransform(ToBt(d.orientation).normalized(), ToBt(d.position));
  info.m_friction = d.friction;
  info.m_restitution = d.restitution;
  info.m_linearDamping = 0;
  info.m_angularDamping = btScalar(0.05);
  auto body = std::make_unique<btRigidBody>(info);
  // A trigger still collides, so its contacts reach the tracker, but it pushes nothing.
  if (d.trigger) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  MarkPassesThroughMoving(*body, d.passesThroughMoving);
  if (d.mass > 0) {
    // Dynamic bodies never go to sleep, so velocities and forces set later act without first
    // waking them.
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // its own factor, see AddBody
    // A trigger stops nothing, so nothing should stop it either.
    if (!d.trigger) EnableContinuousCollision(*body, ToBt(d.halfExtents), centre);
  }
  ApplyAngularLock(*body, d.angularLock);
  return body;
}

}  // namespace

BodyId World::AddBody(const BodyDesc& d) {
  if (const BodyFault fault = FaultOf(d); fault != BodyFault::None) {
    Print(PrintArea::Dynamics, "body \"%s\" not created: %s\n", d.name.c_str(), FaultText(fault));
    return BodyId{};
  }
  WorldImpl& w = *impl_;
  std::uint32_t index;
  // The most recently freed slot is reused first; Release has already moved its generation on, so
  // old handles to it no longer match.
  if (!w.freeSlots.empty()) {
    index = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    index = std::uint32_t(w.slots.size());
    // A new slot starts at generation 1.
    w.slots.emplace_back();
  }
  // The reference is taken after emplace_back, so growing the vector cannot leave it dangling.
  BodySlot& s = w.slots[index];
  btVector3 centre;
  btCollisionShape* shape = BuildShape(s, d, centre);
  s.body = BuildBody(shape, d, centre);
  // IdOf reads the slot index back from this user index when contacts are collected.
  s.body->setUserIndex(int(index));
  s.name = d.name;
  s.tag = d.tag;
  s.trigger = d.trigger;
  s.gravityFactor = d.gravityFactor;
  w.world.addRigidBody(s.body.get());
  // Adding a body resets its gravity to the world's, so its own factor goes on afterwards.
  s.body->setGravity(w.gravity * d.gravityFactor);
  ++w.liveCount;
  return BodyId{index, s.generation};
}

// The slot must hold a body; RemoveBody checks with Find and RemoveAllBodies checks the body
// pointer.
void WorldImpl::Release(std::uint32_t index) {
  BodySlot& s = slots[index];
  world.removeRigidBody(s.body.get());
  // The pair entries are dropped under the old generation before it changes, so no "CollisionEnd"
  // is produced for them.
  contacts.Forget(BodyId{index, s.generation});
  // The body goes before the compound and box that its shape pointer refers to.
  s.body.reset();
  s.compound.reset();
  s.box.reset();
  s.name.clear();
  s.tag = 0;
  s.trigger = false;
  s.gravityFactor = 1.0f;
  // If the counter wraps to 0, it skips to 1, so a default handle can never match.
  if (++s.generation == 0) s.generation = 1;  // 0 is never a live generation
  freeSlots.push_back(index);
  --liveCount;
}

// Returns false for stale or default handles and leaves the world unchanged.
bool World::RemoveBody(BodyId body) {
  if (!impl_->Find(body)) return false;
  impl_->Release(body.slot);
  return true;
}

void World::RemoveAllBodies() {
  // Release only appends to freeSlots and never resizes slots, so indexing stays valid throughout
  // the loop.
  for (std::uint32_t i = 0; i < impl_->slots.size(); ++i)
    if (impl_->slots[i].body) impl_->Release(i);
  impl_->contacts.ForgetAll();
}

bool World::IsAlive(BodyId body) const { return impl_->Find(body) != nullptr; }

std::size_t World::BodyCount() const { return impl_->liveCount; }

// A stale handle gets neutral answers here and below: an empty name, tag 0, and false.
std::string World::Name(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  return s ? s->name : std::string();
}

std::uint64_t World::Tag(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  return s ? s->tag : 0;
}

bool World::IsTrigger(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  return s && s->trigger;
}

bool World::PassesThroughMoving(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  // The mark is read from the collision object's second user index.
  return s && Dynamics::PassesThroughMoving(*s->body);
}

bool World::IsStatic(BodyId body) const {
  const BodySlot* s = impl_->Find(body);
  return s && s->body->isStaticObject();
}

}  // namespace Dynamics
