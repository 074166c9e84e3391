// Platform-internal: settings shared by body creation and later changes to a body.
#pragma once

#include "Platform/Dynamics/Bullet/WorldImpl.h"

namespace Dynamics {

// Applies an angular lock through Bullet's angular factor. Locked bodies also lose the implicit
// gyroscopic term: Bullet adds it outside the angular factor, so with any off-axis spin it
// would turn them about the locked axes.
void ApplyAngularLock(btRigidBody& body, AngularLock lock);

}  // namespace Dynamics
