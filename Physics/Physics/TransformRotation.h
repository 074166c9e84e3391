// Writes a body's orientation into a Transform's "Rotation" matrix.
#pragma once

#include "Platform/Dynamics/DynamicsTypes.h"
#include "Platform/Math/Types.h"

namespace GetPhysical {

// Puts the row-vector rotation of `q` (v' = v x M) into the upper-left 3x3 of `matrix`; the
// fourth row and column keep what they hold.
void WriteRotationRows(DirectX::XMMATRIX& matrix, const Dynamics::Quat& q);

}  // namespace GetPhysical
