// Platform-internal: settings shared by body creation and later changes to a body.
#pragma once

#include "Platform/Dynamics/WorldImpl.h"

namespace Dynamics {

// Applies an angular lock through Bullet's angular factor. Locked bodies also lose the implicit
// gyroscopic term, which Bullet adds without the angular factor and would tip them slowly.
void ApplyAngularLock(btRigidBody& body, AngularLock lock);

}  // namespace Dynamics
