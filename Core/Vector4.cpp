// The engine's own four-float vector.
#include "Core/Vector4.h"

#include <cmath>

Vector4::Vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}

Vector4::Vector4(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}

Vector4 Vector4::operator*(float s) const { return Vector4(x * s, y * s, z * s, w * s); }

Vector4 Vector4::operator+(const Vector4& v) const { return Vector4(x + v.x, y + v.y, z + v.z, w + v.w); }

Vector4 Vector4::operator-(const Vector4& v) const { return Vector4(x - v.x, y - v.y, z - v.z, w - v.w); }

Vector4& Vector4::operator+=(const Vector4& v) {
  x += v.x;
  y += v.y;
  z += v.z;
  w += v.w;
  return *this;
}

Vector4& Vector4::operator-=(const Vector4& v) {
  x -= v.x;
  y -= v.y;
  z -= v.z;
  w -= v.w;
  return *this;
}

Vector4 Vector4::Cross(const Vector4& v) const {
  return Vector4(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x, 0.0f);
}

void Vector4::Normalize() {
  // Summed in single precision in this order, so results match bit for bit wherever it runs.
  const float sum = ((x * x + y * y) + z * z) + w * w;
  if (sum == 0.0f) return;
  const float r = 1.0f / std::sqrt(sum);
  x *= r;
  y *= r;
  z *= r;
  w *= r;
}
