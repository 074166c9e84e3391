// World set-up, the fixed step and world-wide settings.
#include "Platform/Dynamics/World.h"

#include <cmath>

#include "Platform/Dynamics/Bullet/WorldImpl.h"

namespace Dynamics {

namespace {

// Bullet multiplies the two restitutions; the game's bounces are tuned for the geometric mean,
// so a body of 0.95 on a floor of 0.95 comes back at 0.95 of its speed.
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const btScalar product = a->getRestitution() * b->getRestitution();
  return product > 0 ? btSqrt(product) : btScalar(0);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

WorldImpl::WorldImpl() {
  // Process-wide in Bullet; every world of ours wants the same rule.
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
  world.setGravity(gravity);
  world.getSolverInfo().m_numIterations = 8;
  world.getDispatchInfo().m_useContinuous = true;
  // Push overlapping bodies apart without giving them real velocity, however shallow the
  // overlap: floating bodies that touch would otherwise drift apart for ever (no damping).
  world.getSolverInfo().m_splitImpulse = true;
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

WorldImpl::~WorldImpl() {
  // Bodies must leave the world before they (and their shapes) are freed.
  for (std::uint32_t i = 0; i < slots.size(); ++i)
    if (slots[i].body) Release(i);
}

BodySlot* WorldImpl::Find(BodyId id) {
  if (id.slot >= slots.size()) return nullptr;
  BodySlot& slot = slots[id.slot];
  return slot.body && slot.generation == id.generation ? &slot : nullptr;
}

const BodySlot* WorldImpl::Find(BodyId id) const { return const_cast<WorldImpl*>(this)->Find(id); }

BodyId WorldImpl::IdOf(const btCollisionObject* object) const {
  const int index = object ? object->getUserIndex() : -1;
  if (index < 0 || std::size_t(index) >= slots.size()) return BodyId{};
  return BodyId{std::uint32_t(index), slots[index].generation};
}

World::World() : impl_(std::make_unique<WorldImpl>()) {}

World::~World() = default;

bool World::Step(float dt) {
  if (!(std::isfinite(dt) && dt > 0.0f)) return false;
  // No substeps: with maxSubSteps 0 Bullet takes exactly one step of dt and interpolates nothing.
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->TrackContacts();
  return true;
}

const std::vector<ContactEvent>& World::Events() const { return impl_->contacts.Events(); }

bool World::SetGravity(Vec3 gravity) {
  if (!Finite(gravity)) return false;
  impl_->gravity = ToBt(gravity);
  impl_->world.setGravity(impl_->gravity);
  // Bodies keep their own gravity (world gravity disabled on them), so scale it here.
  for (BodySlot& slot : impl_->slots)
    if (slot.body) slot.body->setGravity(impl_->gravity * slot.gravityFactor);
  return true;
}

Vec3 World::Gravity() const { return FromBt(impl_->gravity); }

int World::SolverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

}  // namespace Dynamics
