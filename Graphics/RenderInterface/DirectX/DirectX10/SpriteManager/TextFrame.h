// The frame a line of world text is laid out in: an anchor and its reading, up and third axes.
#pragma once

#include "Core/Vector4.h"
#include "Platform/Math/Math.h"

// All four with w = 0: the anchor P, the reading direction R along which characters advance,
// up U (a glyph's downward y runs along -U) and the third axis L.
struct TextFrame {
  Vector4 P, R, U, L;
};

// Faces the eye from the anchor, like a look-at frame: L towards the eye, R perpendicular to
// the camera's up and to L, U completing the frame. An anchor at the eye, or an up parallel to
// the line of sight, gives zero R and U (every glyph then collapses onto the anchor).
TextFrame BillboardFrame(const Vector4& anchor, const Vector4& up, const Vector4& eye);

// Turned about X, then Y, then Z by the angles (radians), then by the object's rotation: R, U
// and L are rows 0, 1 and 2 of the product.
TextFrame RotatedFrame(const Vector4& anchor, float angleX, float angleY, float angleZ,
                       const DirectX::XMMATRIX& rotation);

// Scales a glyph quad (line-height units, y down) by `scale`, lays its x along R and its y
// along -U, and moves it to P.
DirectX::XMMATRIX TextMatrix(const TextFrame& frame, float scale);
