// The dispatcher's response rule for bodies that moving bodies pass through.
#include "Platform/Dynamics/Bullet/ContactResponse.h"

namespace Dynamics {

namespace {

// Kept in the collision object's second user index, which nothing else here uses.
constexpr int kPassesThroughMoving = 1;

bool Moving(const btCollisionObject* body) { return !body->isStaticOrKinematicObject(); }

}  // namespace

void MarkPassesThroughMoving(btCollisionObject& body, bool passes) {
  body.setUserIndex2(passes ? kPassesThroughMoving : -1);
}

bool PassesThroughMoving(const btCollisionObject& body) { return body.getUserIndex2() == kPassesThroughMoving; }

bool ResponseDispatcher::needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) {
  if (!btCollisionDispatcher::needsResponse(body0, body1)) return false;
  if (PassesThroughMoving(*body0) && Moving(body1)) return false;
  if (PassesThroughMoving(*body1) && Moving(body0)) return false;
  return true;
}

}  // namespace Dynamics
