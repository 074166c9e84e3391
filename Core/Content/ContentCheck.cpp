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

// The value of an entry whose kind code says it holds a T (a coded kind: int, string, database),
// without asking its type again.
template <class T>
T& CodedValue(MetaDatabaseEntry* entry) {
  return *static_cast<DatabaseEntry<T>*>(entry)->GetHandle();
}

// The database an entry holds; null for a missing entry or another kind.
Database* DatabaseOf(MetaDatabaseEntry* entry) {
  if (entry == nullptr || entry->GetType() != META_DATABASE) return nullptr;
  return &CodedValue<Database>(entry);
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
  const int value = CodedValue<int>(entry);
  if (when.ints.empty()) return value != 0;
  return std::find(when.ints.begin(), when.ints.end(), value) != when.ints.end();
}

bool SameWhen(const When& a, const When& b) {
  return a.component == b.component && a.key == b.key && a.ints.data() == b.ints.data() &&
         a.ints.size() == b.ints.size() && a.letters == b.letters && a.ifAbsent == b.ifAbsent;
}

// One walk over an object's parts, remembering the last component found and the last value
// decided: a reader's parts come in runs on one component, deciding on the same flag (a mesh's
// seven parts, each textured or not). These checks run for every drawn object in every pass.
class Walk {
 public:
  explicit Walk(Database& object) : object_(object) {}

  // The object's entry under `component`; null for none.
  MetaDatabaseEntry* EntryOf(KnownKey component) {
    if (component != component_) {
      component_ = component;
      entry_ = object_.Find(KeyId(component));
      database_ = DatabaseOf(entry_);
    }
    return entry_;
  }
  // The database that entry holds; null for none or another kind.
  Database* DatabaseIn(KnownKey component) {
    EntryOf(component);
    return database_;
  }

  // Whether every `when` of `part` holds.
  bool AllDecide(const Part& part) {
    for (const When& when : part.when) {
      if (last_ != &when && (last_ == nullptr || !SameWhen(*last_, when))) {
        answer_ = DecidesIn(DatabaseIn(when.component), when);
        last_ = &when;
      }
      if (!answer_) return false;
    }
    return true;
  }

 private:
  Database& object_;
  unsigned component_ = ~0u;
  MetaDatabaseEntry* entry_ = nullptr;
  Database* database_ = nullptr;
  const When* last_ = nullptr;
  bool answer_ = false;
};

// HoldsPart on a walk over the object's parts; `lack` is written only when the part is lacking.
bool HoldsPartIn(Walk& walk, const Part& part, Lack* lack) {
  if (!part.when.empty() && !walk.AllDecide(part)) return true;
  MetaDatabaseEntry* entry = walk.EntryOf(part.component);
  if (entry == nullptr && part.presence != Presence::Required) return true;
  Database* found = walk.DatabaseIn(part.component);
  if (found != nullptr && part.presence == Presence::IfAnyKey && !HoldsAnyKey(*found, part.needs)) return true;
  *lack = Lack{KnownKeyTable[part.component]};
  return found != nullptr && FirstLack(*found, part.needs, lack) == nullptr;
}

}  // namespace

bool IsKnown(MetaDatabaseEntry& entry, const Known& known) {
  if (entry.GetType() == META_INT) {
    const int value = CodedValue<int>(&entry);
    return std::find(known.ints.begin(), known.ints.end(), value) != known.ints.end();
  }
  if (entry.GetType() != META_STRING) return false;
  const std::string& value = CodedValue<std::string>(&entry);
  for (const char* name : known.names)
    if (value == name) return true;
  return false;
}

Database* Reads(Database& object, const Part& part) {
  Walk walk(object);
  if (!part.when.empty() && !walk.AllDecide(part)) return nullptr;
  Database* found = walk.DatabaseIn(part.component);
  if (found != nullptr && part.presence == Presence::IfAnyKey && !HoldsAnyKey(*found, part.needs)) return nullptr;
  return found;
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
  Walk walk(object);
  return HoldsPartIn(walk, part, lack);
}

bool Holds(Database& object, const Reader& reader, Lack* lack) {
  Walk walk(object);
  for (const Part& part : reader.parts)
    if (!HoldsPartIn(walk, part, lack)) return false;
  return true;
}

}  // namespace content
