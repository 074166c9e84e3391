// Platform-internal: which touching pairs push each other apart, and the mark that exempts a body.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace Dynamics {

// Marks a body that moving bodies pass through (BodyDesc::passesThroughMoving), or clears the mark.
void MarkPassesThroughMoving(btCollisionObject& body, bool passes);
// Whether the body carries that mark.
bool PassesThroughMoving(const btCollisionObject& body);

// Bullet's dispatcher with one more rule: a marked body and a moving one still collide (so their
// contact is reported) but get no response, in the solver or in the continuous-collision sweeps.
// Against fixed bodies a marked body responds as any other.
class ResponseDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

}  // namespace Dynamics
