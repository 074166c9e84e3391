// Checking a level object against what a reader reads of it, quietly, before it is read.
#include "Core/Content/ContentCheck.h"

#include <string>
#include <vector>

#include "Core/Vector4.h"
#include "Platform/Math/Math.h"

namespace content {

namespace {

template <class T>
bool Is(const MetaDatabaseEntry& entry) {
  return entry.GetValueType() == typeid(T);
}

// The database an entry holds; null for a missing entry or another kind.
Database* DatabaseOf(MetaDatabaseEntry* entry) {
  if (entry == nullptr || entry->GetType() != META_DATABASE) return nullptr;
  return GetEntryHandle<Database>(entry).pData_;
}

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
  // One look-up, and the coded kinds told by their code: these checks run for every drawn object
  // every frame.
  const MetaDatabaseEntry* entry = db.Find(key);
  if (entry == nullptr) return false;
  switch (kind) {
    case Kind::Double: return entry->GetType() == META_DOUBLE;
    case Kind::Int: return entry->GetType() == META_INT;
    case Kind::String: return entry->GetType() == META_STRING;
    case Kind::Database: return entry->GetType() == META_DATABASE;
    case Kind::Float: return Is<float>(*entry);
    case Kind::Char: return Is<char>(*entry);
    case Kind::Vec4: return Is<Vector4>(*entry);
    case Kind::Matrix: return Is<DirectX::XMMATRIX>(*entry);
    case Kind::Colour: return Is<DirectX::XMFLOAT4>(*entry) || Is<Vector4>(*entry);
    case Kind::Poses: return Is<std::vector<DirectX::XMFLOAT4X4>>(*entry);
  }
  return false;
}

const Need* FirstLack(const Database& component, std::span<const Need> needs) {
  for (const Need& need : needs)
    if (!HoldsKind(component, KeyId(need.key), need.kind)) return &need;
  return nullptr;
}

const KeptNeed* FirstKeptLack(const Reader& reader, const Database& component) {
  for (const KeptNeed& kept : reader.kept)
    if (!HoldsKind(component, KeyId(kept.need.key), kept.need.kind)) return &kept;
  return nullptr;
}

Database* FindPart(Database& object, KnownKey component) { return DatabaseOf(object.Find(KeyId(component))); }

Database* Checked(Database& object, KnownKey component, std::span<const Need> needs, Lack* lack) {
  *lack = Lack{KnownKeyTable[component]};
  Database* found = FindPart(object, component);
  if (found == nullptr) return nullptr;
  lack->need = FirstLack(*found, needs);
  return lack->need == nullptr ? found : nullptr;
}

bool HoldsPart(Database& object, const Part& part, Lack* lack) {
  *lack = Lack{KnownKeyTable[part.component]};
  MetaDatabaseEntry* entry = object.Find(KeyId(part.component));
  if (entry == nullptr) return part.presence != Presence::Required;
  Database* found = DatabaseOf(entry);
  if (found == nullptr) return false;
  if (part.presence == Presence::IfAnyKey && !HoldsAnyKey(*found, part.needs)) return true;
  if (part.presence == Presence::IfTinted && !Tinted(*found)) return true;
  lack->need = FirstLack(*found, part.needs);
  return lack->need == nullptr;
}

bool Holds(Database& object, const Reader& reader, Lack* lack) {
  for (const Part& part : reader.parts)
    if (!HoldsPart(object, part, lack)) return false;
  return true;
}

}  // namespace content
