// The engine's own four-float vector: the value of "vec4" database entries.
#pragma once

// Four floats; every operation treats w like x, y and z, except Cross, which sets it to 0.
struct Vector4 {
  float x;
  float y;
  float z;
  float w;

  // (0, 0, 0, 0).
  Vector4();
  Vector4(float x, float y, float z, float w);
  Vector4(const Vector4& other) = default;
  Vector4& operator=(const Vector4& other) = default;

  // (x s, y s, z s, w s).
  Vector4 operator*(float s) const;
  // Componentwise sum and difference of all four components.
  Vector4 operator+(const Vector4& v) const;
  Vector4 operator-(const Vector4& v) const;
  // The same, stored in this vector; both return it.
  Vector4& operator+=(const Vector4& v);
  Vector4& operator-=(const Vector4& v);

  // this x v on the x, y, z parts; w of the result is 0 whatever the inputs' w.
  Vector4 Cross(const Vector4& v) const;

  // Scales all four components by 1 / sqrt(x x + y y + z z + w w), so w counts: (1, 1, 1, 1)
  // becomes (0.5, 0.5, 0.5, 0.5). A sum of exactly 0 leaves the vector unchanged; a NaN sum
  // makes every component NaN.
  void Normalize();
};
