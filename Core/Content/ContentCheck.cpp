// Checking a level object against what a reader reads of it, quietly, before it is read.
#include "Core/Content/ContentCheck.h"

#include <string>
#include <vector>

#include "Core/Vector4.h"
#include "Platform/Math/Math.h"

namespace content {

namespace {

// A part that is not always read is read when the object holds any of its keys there.
bool HoldsAnyKey(const Database& component, std::span<const Need> needs) {
  for (const Need& need : needs)
    if (component.GetType(KeyId(need.key)) != META_MISSING) return true;
  return false;
}

// A model's own colours are tinted by its "Material" only with int "UseDefault" 0.
bool Tinted(Database& material) {
  const unsigned key = KeyId(KEY_UseDefault);
  return material.Holds<int>(key) && *material.GetHandle<int>(key) == 0;
}

}  // namespace

bool HoldsKind(const Database& db, unsigned key, Kind kind) {
  switch (kind) {
    case Kind::Double: return db.Holds<double>(key);
    case Kind::Int: return db.Holds<int>(key);
    case Kind::Float: return db.Holds<float>(key);
    case Kind::String: return db.Holds<std::string>(key);
    case Kind::Char: return db.Holds<char>(key);
    case Kind::Vec4: return db.Holds<Vector4>(key);
    case Kind::Matrix: return db.Holds<DirectX::XMMATRIX>(key);
    case Kind::Colour: return db.Holds<Vector4>(key) || db.Holds<DirectX::XMFLOAT4>(key);
    case Kind::Poses: return db.Holds<std::vector<DirectX::XMFLOAT4X4>>(key);
    case Kind::Database: return db.GetType(key) == META_DATABASE;
  }
  return false;
}

const Need* FirstLack(const Database& component, std::span<const Need> needs) {
  for (const Need& need : needs)
    if (!HoldsKind(component, KeyId(need.key), need.kind)) return &need;
  return nullptr;
}

Database* FindPart(Database& object, KnownKey component) {
  if (object.GetType(KeyId(component)) != META_DATABASE) return nullptr;
  return object.GetHandle<Database>(KeyId(component)).pData_;
}

Database* Checked(Database& object, KnownKey component, std::span<const Need> needs, Lack* lack) {
  *lack = Lack{KnownKeyTable[component]};
  Database* found = FindPart(object, component);
  if (found == nullptr) return nullptr;
  lack->need = FirstLack(*found, needs);
  return lack->need == nullptr ? found : nullptr;
}

bool HoldsPart(Database& object, const Part& part, Lack* lack) {
  *lack = Lack{KnownKeyTable[part.component]};
  const unsigned type = object.GetType(KeyId(part.component));
  if (type == META_MISSING && part.presence != Presence::Required) return true;
  if (type != META_DATABASE) return false;
  Database& found = *object.GetHandle<Database>(KeyId(part.component));
  if (part.presence == Presence::IfAnyKey && !HoldsAnyKey(found, part.needs)) return true;
  if (part.presence == Presence::IfTinted && !Tinted(found)) return true;
  lack->need = FirstLack(found, part.needs);
  return lack->need == nullptr;
}

bool Holds(Database& object, const Reader& reader, Lack* lack) {
  for (const Part& part : reader.parts)
    if (!HoldsPart(object, part, lack)) return false;
  return true;
}

}  // namespace content
