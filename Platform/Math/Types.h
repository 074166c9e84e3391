// The math value types the renderer stores and passes around: float packs, the 4-lane vector, the 4x4 matrix.
#pragma once

#include <cstddef>

// Calling-convention marker some signatures carry; nothing special is needed on this platform.
#ifndef XM_CALLCONV
#define XM_CALLCONV
#endif

// Everything lives in `DirectX` so engine code may name it either way (`DirectX::XMMATRIX` or, after
// the using-directive at the end of Math.h, plain `XMMATRIX`); every name starts with XM, so the
// directive cannot clash with engine names.
namespace DirectX {

// Two, three and four packed floats: storage forms, converted to XMVECTOR for computing.
struct XMFLOAT2 {
  float x = 0.0f;
  float y = 0.0f;
  constexpr XMFLOAT2() = default;
  constexpr XMFLOAT2(float px, float py) : x(px), y(py) {}
};

struct XMFLOAT3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr XMFLOAT3() = default;
  constexpr XMFLOAT3(float px, float py, float pz) : x(px), y(py), z(pz) {}
};

struct XMFLOAT4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
  constexpr XMFLOAT4() = default;
  constexpr XMFLOAT4(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}
};

// A 4x4 matrix stored row by row (m[row][column]); 64 bytes, no padding.
struct XMFLOAT4X4 {
  float m[4][4] = {};
  constexpr XMFLOAT4X4() = default;
  constexpr XMFLOAT4X4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                       float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
      : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}
  constexpr float operator()(std::size_t row, std::size_t column) const { return m[row][column]; }
  constexpr float& operator()(std::size_t row, std::size_t column) { return m[row][column]; }
};

// The computing vector: four float lanes x, y, z, w (f[0] to f[3]), 16-byte aligned. A default one is zero.
struct alignas(16) XMVECTOR {
  float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  constexpr float operator[](std::size_t lane) const { return f[lane]; }
  constexpr float& operator[](std::size_t lane) { return f[lane]; }
};

// The computing matrix: four row vectors. Row-vector convention: a point p is transformed as p x M,
// in A x B the matrix A applies first, and a translation sits in row 3. A default one is zero.
struct alignas(16) XMMATRIX {
  XMVECTOR r[4];
  constexpr XMMATRIX() = default;
  constexpr XMMATRIX(const XMVECTOR& r0, const XMVECTOR& r1, const XMVECTOR& r2, const XMVECTOR& r3)
      : r{r0, r1, r2, r3} {}
  // clang-format off
  constexpr XMMATRIX(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                     float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
      : r{{{m00, m01, m02, m03}}, {{m10, m11, m12, m13}}, {{m20, m21, m22, m23}}, {{m30, m31, m32, m33}}} {}
  constexpr float operator()(std::size_t row, std::size_t column) const { return r[row].f[column]; }
  constexpr float& operator()(std::size_t row, std::size_t column) { return r[row].f[column]; }
};
// clang-format on

// Parameter spellings the engine's signatures use; all plain value or const-reference passing here.
using FXMVECTOR = XMVECTOR;
using GXMVECTOR = XMVECTOR;
using HXMVECTOR = XMVECTOR;
using CXMVECTOR = const XMVECTOR&;
using FXMMATRIX = const XMMATRIX&;
using CXMMATRIX = const XMMATRIX&;

constexpr float XM_PI = 3.141592654f;
constexpr float XM_2PI = 6.283185307f;
constexpr float XM_PIDIV2 = 1.570796327f;
constexpr float XM_PIDIV4 = 0.785398163f;

}  // namespace DirectX
