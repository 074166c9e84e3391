// Turns between headings, axis-angle pairs, quaternions and row-vector rotation matrices.
#pragma once

#include "Platform/Dynamics/DynamicsTypes.h"

namespace Dynamics {

// The turn by `angle` radians about `axis` (normalised here). Returns false and leaves `out`
// untouched when the axis is zero-length or any input is not finite.
bool QuatFromAxisAngle(Vec3 axis, float angle, Quat& out);

// The turn by `angle` radians about +Y; a non-finite angle gives no turn.
Quat HeadingQuat(float angle);

// The heading about +Y of `q`: atan2(2(wy - zx), 1 - 2(yy - zz)). For a pure turn about +Y by
// an angle this is that angle brought into (-pi, pi].
double HeadingOf(const Quat& q);

// The 3x3 rotation of `q` for row vectors (v' = v * rows), the transpose of the column-vector
// matrix. Callers with a 4x4 matrix copy these into its upper-left block and keep the rest.
void RotationRows(const Quat& q, float rows[3][3]);

}  // namespace Dynamics
