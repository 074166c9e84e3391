// Checking a level object against what a reader reads of it, quietly, before it is read.
#include "Core/Content/ContentCheck.h"

#include <algorithm>
#include <cstring>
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

// What `when` says of the database that holds its value (null: the object has none).
bool DecidesIn(const Database* holder, const When& when) {
  MetaDatabaseEntry* entry = holder != nullptr ? holder->Find(KeyId(when.key)) : nullptr;
  if (when.letters != nullptr) {
    if (entry == nullptr || !Is<char>(*entry)) return when.ifAbsent;
    const char letter = *GetEntryHandle<char>(entry);
    return letter != '\0' && std::strchr(when.letters, letter) != nullptr;
  }
  if (entry == nullptr || entry->GetType() != META_INT) return when.ifAbsent;
  const int value = *GetEntryHandle<int>(entry);
  if (when.ints.empty()) return value != 0;
  return std::find(when.ints.begin(), when.ints.end(), value) != when.ints.end();
}

// Whether every `when` of `part` holds; `own` is the object's database under the part's own
// component (null for none), which most of them look in.
bool AllDecide(Database& object, const Part& part, const Database* own) {
  for (const When& when : part.when)
    if (!DecidesIn(when.component == part.component ? own : DatabaseOf(object.Find(KeyId(when.component))), when))
      return false;
  return true;
}

}  // namespace

bool IsKnown(MetaDatabaseEntry& entry, const Known& known) {
  if (entry.GetType() == META_INT) {
    const int value = *GetEntryHandle<int>(&entry);
    return std::find(known.ints.begin(), known.ints.end(), value) != known.ints.end();
  }
  if (entry.GetType() != META_STRING) return false;
  const std::string& value = *GetEntryHandle<std::string>(&entry);
  for (const char* name : known.names)
    if (value == name) return true;
  return false;
}

bool Reads(Database& object, const Part& part) {
  MetaDatabaseEntry* entry = object.Find(KeyId(part.component));
  Database* found = DatabaseOf(entry);
  if (!AllDecide(object, part, found)) return false;
  switch (part.presence) {
    case Presence::Required: return true;
    case Presence::IfPresent: return entry != nullptr;
    case Presence::IfAnyKey: return found != nullptr && HoldsAnyKey(*found, part.needs);
  }
  return false;
}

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

const Need* FirstLack(const Database& component, std::span<const Need> needs, Lack* lack) {
  for (const Need& need : needs) {
    if (!HoldsKind(component, KeyId(need.key), need.kind)) {
      lack->need = &need;
      return &need;
    }
    if (need.known == nullptr) continue;
    MetaDatabaseEntry* entry = component.Find(KeyId(need.key));
    if (IsKnown(*entry, *need.known)) continue;
    lack->need = &need;
    lack->unknown = entry;
    return &need;
  }
  return nullptr;
}

const Need* FirstLack(const Database& component, std::span<const Need> needs) {
  Lack lack;
  return FirstLack(component, needs, &lack);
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
  return FirstLack(*found, needs, lack) == nullptr ? found : nullptr;
}

bool HoldsPart(Database& object, const Part& part, Lack* lack) {
  *lack = Lack{KnownKeyTable[part.component]};
  MetaDatabaseEntry* entry = object.Find(KeyId(part.component));
  Database* found = DatabaseOf(entry);
  if (!part.when.empty() && !AllDecide(object, part, found)) return true;
  if (entry == nullptr) return part.presence != Presence::Required;
  if (found == nullptr) return false;
  if (part.presence == Presence::IfAnyKey && !HoldsAnyKey(*found, part.needs)) return true;
  return FirstLack(*found, part.needs, lack) == nullptr;
}

bool Holds(Database& object, const Reader& reader, Lack* lack) {
  for (const Part& part : reader.parts)
    if (!HoldsPart(object, part, lack)) return false;
  return true;
}

}  // namespace content
