// Element-wise comparisons of vectors and matrices for the math tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Math/Math.h"

// Compares all four lanes of actual with x, y, z, w, each within tolerance; a failure names the
// lane, so a mismatch in w can be told apart from one in x.
inline void ExpectVectorNear(const DirectX::XMVECTOR& actual, float x, float y, float z, float w,
                             float tolerance = 1e-5f) {
  const float expected[4] = {x, y, z, w};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual.f[i], expected[i], tolerance) << "lane " << i;
}

// Checks all 16 elements through actual(r, c); the message prints r and c with nothing between
// them, so "element 32" means row 3, column 2.
inline void ExpectMatrixNear(const DirectX::XMMATRIX& actual, const DirectX::XMMATRIX& expected,
                             float tolerance = 1e-5f) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "element " << r << c;
  }
}

// Stops at the first NaN or infinity among the 16 elements and returns false; true only when every
// element is finite.
inline bool AllFinite(const DirectX::XMMATRIX& m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (!std::isfinite(m(r, c))) return false;
    }
  }
  return true;
}
