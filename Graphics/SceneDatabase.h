// Reads the scene drawing shares: colour and number values, world matrices and listed components.
#pragma once

#include <string>

#include "Core/Database.h"
#include "Platform/Math/Math.h"

namespace scene {

// These read without looking: level content is outside input, so callers check the object
// against their reader first (content::Readable); what gets here holds every key it reads.

// The value under `key` read as four floats, from an "xmfloat4" or a "vec4" entry.
DirectX::XMFLOAT4 ReadFloat4(Database& db, unsigned key);
// The double under `key`, as a float.
inline float ReadFloat(Database& db, unsigned key) { return static_cast<float>(*db.GetHandle<double>(key)); }
// Scaling x rotation x translation of an object's "Transform" ("Scale", "Rotation", "PositionX",
// "PositionY", "PositionZ", content::kTransformNeeds), with the scale multiplied by `scaleFactor`.
DirectX::XMMATRIX WorldMatrix(Database& transform, float scaleFactor = 1.0f);
// The database a list entry refers to: the value of a DataHandle<Database> entry; a null handle
// for an entry of another type.
DataHandle<Database> ListedComponent(MetaDatabaseEntry* entry);

}  // namespace scene
