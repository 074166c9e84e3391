// The ray cast that code outside physics (the scripts' RayCast) calls without knowing Physics.
#pragma once

#include <string>

// Physics::RayCast on the process-wide physics object: the distance from the origin to the
// closest body within 200 units toward the target, or -1.0; *hitName gets its object's name or
// "BODY_NOT_FOUND" (when `hitName` is not null).
double PhysicsRayCast(double originX, double originY, double originZ, double targetX, double targetY, double targetZ,
                      std::string* hitName);
