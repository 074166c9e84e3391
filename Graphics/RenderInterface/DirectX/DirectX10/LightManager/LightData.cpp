// Reading lights from their "Light" components, and the view, projection and shadow transform of each kind.
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightData.h"

#include <string>

#include "Core/Content/ContentLines.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;

namespace {

using scene::ReadFloat;
using scene::ReadFloat4;

XMFLOAT3 ReadDirection(Database& light) {
  return XMFLOAT3(ReadFloat(light, KeyId(KEY_DirectionX)), ReadFloat(light, KeyId(KEY_DirectionY)),
                  ReadFloat(light, KeyId(KEY_DirectionZ)));
}

// Maps clip space to shadow-map texture space: x and y from [-1, 1] to [0, 1], y downwards.
const XMMATRIX kToTexture(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, -0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0.0f,
                          1.0f);

// A right-handed view from `eye` along `direction`, its up vector made square to the direction
// from `reference`.
XMMATRIX LightView(const XMVECTOR& eye, const XMVECTOR& direction, const XMVECTOR& reference) {
  const XMVECTOR right = XMVector3Normalize(XMVector3Cross(direction, reference));
  const XMVECTOR up = XMVector3Cross(right, direction);
  return XMMatrixLookAtRH(eye, eye + direction, up);
}

ShadowMatrices Finish(const XMMATRIX& view, const XMMATRIX& projection) {
  return ShadowMatrices{view, projection, view * projection * kToTexture};
}

// True when the object holds what kLightReader reads and its "type" is still `kind`, the kind its
// record was made as (a script may change the number, never its kind); else false, said once.
bool ReadableAs(Database& object, int kind) {
  if (!content::Readable(object, content::kLightReader)) return false;
  const int now = *content::FindPart(object, KEY_Light)->GetHandle<int>(KeyId(KEY_type));
  if (now == kind) return true;
  content::RefuseOnce(content::kLightReader.area, object,
                      std::string("its \"") + KnownKeyTable[KEY_Light] + "\" \"" + KnownKeyTable[KEY_type] + "\" was " +
                          std::to_string(kind) + " when it was made and is " + std::to_string(now) + " now; " +
                          content::Outcome(content::kLightReader, KnownKeyTable[KEY_Light]));
  return false;
}

}  // namespace

bool ReadDirectionalLight(Database& object, DirectionalLight& out) {
  if (!ReadableAs(object, LIGHT_DIRECTIONAL)) return false;
  Database& light = *content::FindPart(object, KEY_Light);
  out.Ambient = ReadFloat4(light, KeyId(KEY_Ambient));
  out.Diffuse = ReadFloat4(light, KeyId(KEY_Diffuse));
  out.Specular = ReadFloat4(light, KeyId(KEY_Specular));
  out.Direction = ReadDirection(light);
  return true;
}

bool ReadSpotLight(Database& object, SpotLight& out) {
  if (!ReadableAs(object, LIGHT_SPOT)) return false;
  Database& light = *content::FindPart(object, KEY_Light);
  out.Ambient = ReadFloat4(light, KeyId(KEY_Ambient));
  out.Diffuse = ReadFloat4(light, KeyId(KEY_Diffuse));
  out.Specular = ReadFloat4(light, KeyId(KEY_Specular));
  out.Direction = ReadDirection(light);
  out.Spot = ReadFloat(light, KeyId(KEY_SpotExponent));
  out.InnerAngle = ReadFloat(light, KeyId(KEY_SpotInnerAngle));
  out.OuterAngle = ReadFloat(light, KeyId(KEY_SpotOuterAngle));
  out.Range = ReadFloat(light, KeyId(KEY_Range));
  const XMFLOAT4 attenuation = ReadFloat4(light, KeyId(KEY_Attenuation));
  out.Att = XMFLOAT3(attenuation.x, attenuation.y, attenuation.z);
  Database& transform = *content::FindPart(object, KEY_Transform);
  out.Position = XMFLOAT3(ReadFloat(transform, KeyId(KEY_PositionX)) + ReadFloat(light, KeyId(KEY_PositionOffsetX)),
                          ReadFloat(transform, KeyId(KEY_PositionY)) + ReadFloat(light, KeyId(KEY_PositionOffsetY)),
                          ReadFloat(transform, KeyId(KEY_PositionZ)) + ReadFloat(light, KeyId(KEY_PositionOffsetZ)));
  return true;
}

ShadowMatrices DirectionalShadowMatrices(const XMFLOAT3& direction) {
  const XMVECTOR d = XMLoadFloat3(&direction);
  const XMVECTOR eye = XMVectorSetW(d * -150.0f, 1.0f);
  // Straight up or down, the cross product with y vanishes: take z as the reference instead.
  const XMVECTOR yAxis = XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f);
  const bool alongY =
      XMVectorGetX(XMVector3LengthSq(XMVector3Cross(d, yAxis))) <= 1e-12f * XMVectorGetX(XMVector3LengthSq(d));
  const XMVECTOR reference = alongY ? XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f) : yAxis;
  return Finish(LightView(eye, d, reference), XMMatrixOrthographicRH(300.0f, 300.0f, 1.0f, 500.0f));
}

ShadowMatrices SpotShadowMatrices(const XMFLOAT3& position, const XMFLOAT3& direction) {
  const XMVECTOR eye = XMVectorSetW(XMLoadFloat3(&position), 1.0f);
  const XMVECTOR reference = XMVectorSet(0.0f, 0.703f, 0.703f, 0.0f);
  return Finish(LightView(eye, XMLoadFloat3(&direction), reference),
                XMMatrixPerspectiveFovRH(XM_PIDIV2, 1.0f, 1.0f, 150.0f));
}
