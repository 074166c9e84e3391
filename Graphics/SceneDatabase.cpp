// Reads the scene drawing shares: colour and number values, world matrices and listed components.
#include "Graphics/SceneDatabase.h"

#include "Core/Vector4.h"

using namespace DirectX;

namespace scene {

XMFLOAT4 ReadFloat4(Database& db, unsigned key) {
  // A "vec4" entry is tried first and copied field by field; anything else is read as an XMFLOAT4
  // handle.
  if (db.Holds<Vector4>(key)) {
    const Vector4& v = *db.GetHandle<Vector4>(key);
    return XMFLOAT4(v.x, v.y, v.z, v.w);
  }
  return *db.GetHandle<XMFLOAT4>(key);
}

XMMATRIX WorldMatrix(Database& transform, float scaleFactor) {
  const Vector4& scale = *transform.GetHandle<Vector4>(KeyId(KEY_Scale));
  const XMMATRIX& rotation = *transform.GetHandle<XMMATRIX>(KeyId(KEY_Rotation));
  const XMMATRIX translation =
      XMMatrixTranslation(ReadFloat(transform, KeyId(KEY_PositionX)), ReadFloat(transform, KeyId(KEY_PositionY)),
                          ReadFloat(transform, KeyId(KEY_PositionZ)));
  // DirectXMath multiplies row vectors, so a point is scaled, then rotated, then moved. Scale (2,
  // 4, 1) with scaleFactor 0.5 scales by (1, 2, 0.5).
  return XMMatrixScaling(scale.x * scaleFactor, scale.y * scaleFactor, scale.z * scaleFactor) * rotation * translation;
}

DataHandle<Database> ListedComponent(MetaDatabaseEntry* entry) {
  DataHandle<DataHandle<Database>> value = GetEntryHandle<DataHandle<Database>>(entry);
  // An invalid handle from the entry lookup becomes a default-constructed, null handle.
  return value.IsValid() ? *value : DataHandle<Database>();
}

}  // namespace scene
