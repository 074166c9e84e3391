// Camera matrices: look-at / look-to views and perspective / orthographic projections (depth 0..1).
#pragma once

#include "Platform/Math/Types.h"

namespace DirectX {

// View of a camera at `eye` looking along `direction` with `up` roughly up (left-handed: the camera
// looks down +z of view space). Axes: z = normalise(direction), x = normalise(up x z), y = z x x;
// row 3 moves the eye to the origin. Degenerate input (zero direction, up parallel to it) gives
// zero axes, never NaN.
XMMATRIX XMMatrixLookToLH(const XMVECTOR& eye, const XMVECTOR& direction, const XMVECTOR& up);
// Left-handed view from `eye` towards `focus`: look-to along focus - eye.
XMMATRIX XMMatrixLookAtLH(const XMVECTOR& eye, const XMVECTOR& focus, const XMVECTOR& up);

// Right-handed view (the camera looks down -z of view space): the left-handed look-to along -direction.
XMMATRIX XMMatrixLookToRH(const XMVECTOR& eye, const XMVECTOR& direction, const XMVECTOR& up);
// Right-handed view from `eye` towards `focus`: XMMatrixLookToLH(eye, eye - focus, up).
XMMATRIX XMMatrixLookAtRH(const XMVECTOR& eye, const XMVECTOR& focus, const XMVECTOR& up);

// Right-handed perspective projection, vertical field of view `fovY` radians, width / height
// `aspect`, view-space depths -nearZ..-farZ mapped to 0..1. With h = cos(fovY/2) / sin(fovY/2),
// w = h / aspect and r = farZ / (nearZ - farZ) the rows are (w,0,0,0), (0,h,0,0), (0,0,r,-1),
// (0,0,r nearZ,0). Degenerate input (aspect 0, nearZ = farZ) gives non-finite elements.
XMMATRIX XMMatrixPerspectiveFovRH(float fovY, float aspect, float nearZ, float farZ);

// Right-handed orthographic projection of a width x height box centred on the view axis, depths
// -nearZ..-farZ mapped to 0..1: m00 = 2/width, m11 = 2/height, m22 = 1/(nearZ - farZ),
// m32 = nearZ/(nearZ - farZ), m33 = 1, all else 0.
XMMATRIX XMMatrixOrthographicRH(float width, float height, float nearZ, float farZ);

}  // namespace DirectX
