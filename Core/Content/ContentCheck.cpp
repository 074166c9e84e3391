// Checking a level object against what a reader reads of it, quietly, before it is read.
#include "Core/Content/ContentCheck.h"

#include <algorithm>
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

// The alpha of a colour held in either of the engine's four-float types; 0 for anything else.
float AlphaOf(MetaDatabaseEntry* entry) {
  if (Is<DirectX::XMFLOAT4>(*entry)) return GetEntryHandle<DirectX::XMFLOAT4>(entry)->w;
  if (Is<Vector4>(*entry)) return GetEntryHandle<Vector4>(entry)->w;
  return 0.0f;
}

bool LetterIn(char letter, const char* letters) {
  const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  for (const char* at = letters; *at != '\0'; ++at)
    if (*at == upper) return true;
  return false;
}

// A part that is not always read is read when the object holds any of its keys there.
bool HoldsAnyKey(const Database& component, std::span<const Need> needs) {
  for (const Need& need : needs)
    if (component.GetType(KeyId(need.key)) != META_MISSING) return true;
  return false;
}

// One test of `when` on the database that holds its value (null when the object has none).
bool Passes(const Database* holder, const When& when) {
  MetaDatabaseEntry* entry = holder != nullptr ? holder->Find(KeyId(when.key)) : nullptr;
  const bool isInt = entry != nullptr && entry->GetType() == META_INT;
  switch (when.test) {
    case When::Test::IntIs: return isInt && CodedValue<int>(entry) == when.value;
    case When::Test::IntIsNot: return !isInt || CodedValue<int>(entry) != when.value;
    case When::Test::FlagOn: return isInt && CodedValue<int>(entry) != 0;
    case When::Test::LetterIn:
      return entry != nullptr && Is<char>(*entry) && LetterIn(*GetEntryHandle<char>(entry), when.letters);
    case When::Test::Shown: return entry != nullptr && AlphaOf(entry) != 0.0f;
  }
  return false;
}

bool SameWhen(const When& a, const When& b) {
  return a.component == b.component && a.key == b.key && a.test == b.test && a.value == b.value &&
         a.letters == b.letters;
}

// One walk over an object's parts, remembering the last component found and the last value
// decided: a reader's parts come in runs on one component, deciding on the same value (a mesh's
// seven parts, each textured or not; a sprite's, each shown or not). These checks run for every
// drawn object in every pass.
class Walk {
 public:
  explicit Walk(const Database& object) : object_(object) {}

  // The object's entry under `component`; null for none.
  MetaDatabaseEntry* EntryOf(KnownKey component) {
    if (!held_ || component != component_) {
      held_ = true;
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

  // Whether every one of `when` holds.
  bool Meets(std::span<const When> when) {
    for (const When& test : when) {
      if (last_ != &test && (last_ == nullptr || !SameWhen(*last_, test))) {
        answer_ = Passes(DatabaseIn(test.component), test);
        last_ = &test;
      }
      if (!answer_) return false;
    }
    return true;
  }

 private:
  const Database& object_;
  bool held_ = false;
  KnownKey component_{};
  MetaDatabaseEntry* entry_ = nullptr;
  Database* database_ = nullptr;
  const When* last_ = nullptr;
  bool answer_ = false;
};

// Whether a reader reads `part` of the object: its `when` holds and its presence rule asks for it
// (a database of another kind under its name is read, and refused). `found` is the database under
// its name (null when none, or another kind).
bool ReadsPart(Walk& walk, const Part& part, Database** found) {
  *found = nullptr;
  if (!walk.Meets(part.when)) return false;
  if (walk.EntryOf(part.component) == nullptr) return part.presence == Presence::Required;
  *found = walk.DatabaseIn(part.component);
  if (*found == nullptr) return true;
  if (part.presence == Presence::IfAnyKey) return HoldsAnyKey(**found, part.needs);
  return true;
}

// HoldsPart on a walk over the object's parts; `read` is set when the part is read.
bool HoldsPartIn(Walk& walk, const Part& part, Lack* lack, bool* read = nullptr) {
  Database* found = nullptr;
  const bool reads = ReadsPart(walk, part, &found);
  if (read != nullptr) *read = reads;
  if (!reads) return true;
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

Database* Reads(const Database& object, const Part& part) {
  Walk walk(object);
  Database* found = nullptr;
  return ReadsPart(walk, part, &found) ? found : nullptr;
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

bool Meets(const Database& object, std::span<const When> when) {
  Walk walk(object);
  return walk.Meets(when);
}

const Reader* ReaderFor(const Database& object, KnownKey component, std::span<const Reader* const> readers) {
  Walk walk(object);
  for (const Reader* reader : readers)
    if (reader->component == component && walk.Meets(reader->when)) return reader;
  return nullptr;
}

const KeptNeed* FirstKeptLack(const Reader& reader, const Database& component) {
  const Database* object = component.GetParent();
  for (const KeptNeed& kept : reader.kept) {
    if (!kept.when.empty() && (object == nullptr || !Meets(*object, kept.when))) continue;
    if (!HoldsKind(component, KeyId(kept.need.key), kept.need.kind)) return &kept;
  }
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

// A reader's parts fit the bits of PartsRead.
constexpr bool PartsFit(std::span<const Reader* const> readers) {
  for (const Reader* reader : readers)
    if (reader->parts.size() > 8 * sizeof(PartsRead)) return false;
  return true;
}
static_assert(PartsFit(kReaders) && PartsFit(kSpriteReaders));

bool Holds(Database& object, const Reader& reader, Lack* lack, PartsRead* read) {
  Walk walk(object);
  PartsRead found = 0;
  for (std::size_t i = 0; i < reader.parts.size(); ++i) {
    bool reads = false;
    if (!HoldsPartIn(walk, reader.parts[i], lack, &reads)) return false;
    if (reads) found |= PartsRead{1} << i;
  }
  if (read != nullptr) *read = found;
  return true;
}

bool WasRead(const Reader& reader, PartsRead read, const Part& part) {
  for (std::size_t i = 0; i < reader.parts.size(); ++i) {
    const Part& own = reader.parts[i];
    if (own.component == part.component && own.needs.data() == part.needs.data() &&
        own.when.data() == part.when.data() && own.presence == part.presence)
      return (read >> i & 1) != 0;
  }
  return false;
}

}  // namespace content
