// Rotation conversions shared by the world and its callers; plain arithmetic, no kit types.
#include "Platform/Dynamics/Rotation.h"

#include <cmath>

namespace Dynamics {

bool QuatFromAxisAngle(Vec3 axis, float angle, Quat& out) {
  const double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
  if (!std::isfinite(length) || !std::isfinite(angle) || length == 0.0) return false;
  const double s = std::sin(0.5 * angle) / length;
  out = Quat{float(axis.x * s), float(axis.y * s), float(axis.z * s), float(std::cos(0.5 * angle))};
  return true;
}

Quat HeadingQuat(float angle) {
  Quat q;
  QuatFromAxisAngle(Vec3{0.0f, 1.0f, 0.0f}, angle, q);
  return q;
}

double HeadingOf(const Quat& q) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  return std::atan2(2.0 * (w * y - z * x), 1.0 - 2.0 * (y * y - z * z));
}

void RotationRows(const Quat& q, float rows[3][3]) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  // Column-vector matrix R; row-vector rows are its transpose: rows[r][c] = R[c][r].
  const float r[3][3] = {
      {1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
      {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
      {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)},
  };
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) rows[row][col] = r[col][row];
}

}  // namespace Dynamics
