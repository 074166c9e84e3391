// The frame a line of world text is laid out in: billboarded towards the eye or turned, and its text matrix.
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/TextFrame.h"

using namespace DirectX;

namespace {

Vector4 Normalized(Vector4 v) {
  v.Normalize();
  return v;
}

// Only the first three columns are taken and w is set to 0, so a matrix row acts as a direction.
Vector4 Row(const XMMATRIX& m, int row) { return Vector4(m.r[row].f[0], m.r[row].f[1], m.r[row].f[2], 0.0f); }

}  // namespace

TextFrame BillboardFrame(const Vector4& anchor, const Vector4& up, const Vector4& eye) {
  TextFrame frame;
  frame.P = anchor;
  // L points from the anchor towards the eye.
  frame.L = Normalized(eye - anchor);
  // With up (0,1,0) and L (0,0,1), up × L gives R = (1,0,0).
  frame.R = Normalized(up.Cross(frame.L));
  // L and R are unit and perpendicular, so their cross product is already unit and needs no
  // normalizing: (0,0,1) × (1,0,0) = (0,1,0).
  frame.U = frame.L.Cross(frame.R);
  return frame;
}

TextFrame RotatedFrame(const Vector4& anchor, float angleX, float angleY, float angleZ, const XMMATRIX& rotation) {
  // The rotations multiply left to right, so a row vector is turned about X first, then Y, then Z,
  // and last by the object's rotation.
  const XMMATRIX m = XMMatrixRotationAxis(XMVectorSet(1, 0, 0, 0), angleX) *
                     XMMatrixRotationAxis(XMVectorSet(0, 1, 0, 0), angleY) *
                     XMMatrixRotationAxis(XMVectorSet(0, 0, 1, 0), angleZ) * rotation;
  TextFrame frame;
  frame.P = anchor;
  frame.R = Row(m, 0);
  frame.U = Row(m, 1);
  frame.L = Row(m, 2);
  return frame;
}

XMMATRIX TextMatrix(const TextFrame& frame, float scale) {
  const Vector4& r = frame.R;
  const Vector4& u = frame.U;
  const Vector4& l = frame.L;
  const Vector4& p = frame.P;
  // Row 1 is negated so that a glyph's downward y runs along -U; L stays unscaled; P is the
  // translation row. For example, with scale 0.5 and R = (1,0,0), a glyph x of 2 moves 1 world
  // unit along R.
  return XMMatrixSet(scale * r.x, scale * r.y, scale * r.z, 0.0f,     //
                     -scale * u.x, -scale * u.y, -scale * u.z, 0.0f,  //
                     l.x, l.y, l.z, 0.0f,                             //
                     p.x, p.y, p.z, 1.0f);
}
