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

// An object's databases by component name, the last one looked up kept: a reader's parts and the
// values that decide them mostly ask for the same database in a row, and these checks run for
// every drawn object every frame.
class Components {
 public:
  explicit Components(const Database& object) : object_(object) {}

  // The entry under `component`; null when there is none.
  MetaDatabaseEntry* Entry(KnownKey component) {
    if (!held_ || component != component_) {
      held_ = true;
      component_ = component;
      entry_ = object_.Find(KeyId(component));
      database_ = DatabaseOf(entry_);
    }
    return entry_;
  }
  // The database under `component`; null when there is none, or another kind of value.
  Database* Find(KnownKey component) {
    Entry(component);
    return database_;
  }

 private:
  const Database& object_;
  bool held_ = false;
  KnownKey component_{};
  MetaDatabaseEntry* entry_ = nullptr;
  Database* database_ = nullptr;
};

// One test of `when` on the database it names, `component` (null when the object has none).
bool Passes(const Database* component, const When& when) {
  MetaDatabaseEntry* entry = component != nullptr ? component->Find(KeyId(when.key)) : nullptr;
  const bool isInt = entry != nullptr && entry->GetType() == META_INT;
  switch (when.test) {
    case When::Test::IntIs: return isInt && *GetEntryHandle<int>(entry) == when.value;
    case When::Test::IntIsNot: return !isInt || *GetEntryHandle<int>(entry) != when.value;
    case When::Test::LetterIn:
      return entry != nullptr && Is<char>(*entry) && LetterIn(*GetEntryHandle<char>(entry), when.letters);
    case When::Test::Shown: return entry != nullptr && AlphaOf(entry) != 0.0f;
  }
  return false;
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

namespace {

bool MeetsIn(Components& components, std::span<const When> when) {
  for (const When& test : when)
    if (!Passes(components.Find(test.component), test)) return false;
  return true;
}

}  // namespace

bool Meets(const Database& object, std::span<const When> when) {
  Components components(object);
  return MeetsIn(components, when);
}

const Reader* ReaderFor(const Database& object, KnownKey component, std::span<const Reader* const> readers) {
  Components components(object);
  for (const Reader* reader : readers)
    if (reader->component == component && MeetsIn(components, reader->when)) return reader;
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
  lack->need = FirstLack(*found, needs);
  return lack->need == nullptr ? found : nullptr;
}

namespace {

// Whether `part` of the object is read (Reads), with the database found under its name (null when
// none, or another kind).
bool ReadsPart(Components& components, const Part& part, Database** found) {
  *found = nullptr;
  if (!MeetsIn(components, part.when)) return false;
  if (components.Entry(part.component) == nullptr) return part.presence == Presence::Required;
  *found = components.Find(part.component);
  if (*found == nullptr) return true;
  if (part.presence == Presence::IfAnyKey) return HoldsAnyKey(**found, part.needs);
  if (part.presence == Presence::IfTinted) return Tinted(**found);
  return true;
}

bool HoldsPartIn(Components& components, const Part& part, Lack* lack) {
  *lack = Lack{KnownKeyTable[part.component]};
  Database* found = nullptr;
  if (!ReadsPart(components, part, &found)) return true;
  if (found == nullptr) return false;
  lack->need = FirstLack(*found, part.needs);
  return lack->need == nullptr;
}

}  // namespace

bool Reads(const Database& object, const Part& part) {
  Components components(object);
  Database* found = nullptr;
  return ReadsPart(components, part, &found);
}

bool HoldsPart(Database& object, const Part& part, Lack* lack) {
  Components components(object);
  return HoldsPartIn(components, part, lack);
}

// A reader's parts fit the bits of PartsRead.
constexpr bool PartsFit(std::span<const Reader* const> readers) {
  for (const Reader* reader : readers)
    if (reader->parts.size() > 8 * sizeof(PartsRead)) return false;
  return true;
}
static_assert(PartsFit(kReaders) && PartsFit(kSpriteReaders));

bool Holds(Database& object, const Reader& reader, Lack* lack, PartsRead* read) {
  Components components(object);
  PartsRead found = 0;
  for (std::size_t i = 0; i < reader.parts.size(); ++i) {
    const Part& part = reader.parts[i];
    *lack = Lack{KnownKeyTable[part.component]};
    Database* database = nullptr;
    if (!ReadsPart(components, part, &database)) continue;
    if (database == nullptr) return false;
    lack->need = FirstLack(*database, part.needs);
    if (lack->need != nullptr) return false;
    found |= PartsRead{1} << i;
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
