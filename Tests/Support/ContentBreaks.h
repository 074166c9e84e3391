// Test support: each mistake a content reader refuses, from its own tables, and the line it must print, spelled out.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"
#include "Core/Print.h"

namespace content_test {

// How a refusal line names a kind, written out here rather than taken from the describer it tests.
inline const char* SaidKind(content::Kind kind) {
  switch (kind) {
    case content::Kind::Double: return "double";
    case content::Kind::Int: return "int";
    case content::Kind::Float: return "float";
    case content::Kind::String: return "string";
    case content::Kind::Char: return "char";
    case content::Kind::Vec4: return "vec4";
    case content::Kind::Matrix: return "xmmatrix4";
    case content::Kind::Colour: return "xmfloat4 or vec4";
    case content::Kind::Poses: return "std::vector";
    case content::Kind::Database: return "database";
  }
  return "?";
}

// One mistake in an object's content: a key of one of its components, or with `need` null the
// component's whole database, removed or replaced by a value of another kind.
struct ContentBreak {
  KnownKey component;
  const content::Need* need;
  bool otherKind;

  std::string Component() const { return KnownKeyTable[component]; }

  // An object's name for the mistake: "NoTransformScale", "BadLight".
  std::string ObjectName() const {
    return (otherKind ? "Bad" : "No") + Component() + (need != nullptr ? KnownKeyTable[need->key] : "");
  }

  // "Transform.Scale missing", "Light of another kind".
  std::string Name() const {
    std::string name = Component();
    if (need != nullptr) name += std::string(".") + KnownKeyTable[need->key];
    return name + (otherKind ? " of another kind" : " missing");
  }

  // Makes the mistake in `object`, which holds the component.
  void Apply(Database& object) const {
    Database& holder = need == nullptr ? object : *object.GetHandle<Database>(KeyId(component));
    const KnownKey key = need == nullptr ? component : need->key;
    if (!otherKind) {
      holder.Remove(KeyId(key));
    } else if (need != nullptr && need->kind == content::Kind::Double) {
      holder.Add<std::string>("1", KnownKeyTable[key]);
    } else {
      holder.Add<double>(1.0, KnownKeyTable[key]);
    }
  }

  // The line `reader` prints for the object described as `described` (`object "X" in level "L"`),
  // without its line end.
  std::string Line(const content::Reader& reader, const std::string& described) const {
    std::string line = std::string(PrintAreaName(reader.area)) + ": " + described + ": ";
    if (need == nullptr)
      line += "it has no database \"" + Component() + "\"; ";
    else
      line += "its \"" + Component() + "\" has no " + SaidKind(need->kind) + " \"" + KnownKeyTable[need->key] + "\"; ";
    if (component == reader.component) return line + "not " + reader.notDone;
    return line + "its \"" + KnownKeyTable[reader.component] + "\" is not " + reader.notDone;
  }
};

// True when `reader` keeps a check on `key` of `component` (its lack ends the engine instead).
inline bool IsKept(const content::Reader& reader, KnownKey component, KnownKey key) {
  for (const content::KeptNeed& kept : reader.kept)
    if (kept.component == component && kept.need.key == key) return true;
  return false;
}

// Every mistake the reader refuses and goes on: each key of each part removed and given as
// another kind (once, however many parts name it; its kept keys aside; an optional number on its
// own only given as another kind); each part's whole database given as another kind, and removed
// where the part is always read. The reader's own component as a whole (given as another kind)
// only with `ownComponent`: it is met when the object is made.
inline std::vector<ContentBreak> BreaksOf(const content::Reader& reader, bool ownComponent = false) {
  std::vector<ContentBreak> breaks;
  std::set<unsigned> keys, wholes;
  if (ownComponent) {
    breaks.push_back({reader.component, nullptr, true});
    wholes.insert(reader.component);
  }
  for (const content::Part& part : reader.parts) {
    for (const content::Need& need : part.needs) {
      if (IsKept(reader, part.component, need.key) || !keys.insert(part.component * 1000 + need.key).second) continue;
      const bool soleOptional = part.presence == content::Presence::IfAnyKey && part.needs.size() == 1;
      if (!soleOptional) breaks.push_back({part.component, &need, false});
      breaks.push_back({part.component, &need, true});
    }
    if (part.component == reader.component || !wholes.insert(part.component).second) continue;
    bool required = false;
    for (const content::Part& other : reader.parts)
      required = required || (other.component == part.component && other.presence == content::Presence::Required);
    if (required) breaks.push_back({part.component, nullptr, false});
    breaks.push_back({part.component, nullptr, true});
  }
  return breaks;
}

// One kept key of one reader, removed (`missing`) or given as another kind.
struct KeptBreak {
  const content::Reader* reader;
  const content::KeptNeed* kept;
  bool missing;
};

inline void PrintTo(const KeptBreak& c, std::ostream* out) { *out << c.reader->name; }

// The kept checks as the level-file test runs them: each kept key once (every run starts the
// whole engine), removed and given as another kind by turns, so both ways into each check are
// taken across the list.
inline std::vector<KeptBreak> KeptBreaks() {
  std::vector<KeptBreak> cases;
  for (const content::Reader* reader : content::kReaders)
    for (const content::KeptNeed& kept : reader->kept) cases.push_back(KeptBreak{reader, &kept, cases.size() % 2 == 0});
  return cases;
}

}  // namespace content_test
