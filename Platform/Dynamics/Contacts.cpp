// Reads the touching pairs out of Bullet's contact manifolds after a step.
#include "Platform/Dynamics/Bullet/WorldImpl.h"

namespace Dynamics {

namespace {

bool Touches(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() <= kTouchDistance) return true;
  return false;
}

}  // namespace

void WorldImpl::TrackContacts() {
  contacts.BeginStep();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (!Touches(manifold)) continue;
    BodyId a = IdOf(manifold.getBody0());
    BodyId b = IdOf(manifold.getBody1());
    const BodySlot* sa = Find(a);
    const BodySlot* sb = Find(b);
    if (!sa || !sb) continue;
    // The trigger volume is the one to name first; otherwise Bullet's pair order stands.
    if (sb->trigger && !sa->trigger) {
      std::swap(a, b);
      std::swap(sa, sb);
    }
    contacts.Touching(a, b, sa->name, sb->name);
  }
  contacts.EndStep();
}

}  // namespace Dynamics
