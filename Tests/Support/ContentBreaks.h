// Test support: each mistake a content reader refuses, from its own tables, and the line it must print, spelled out.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"
#include "Core/Print.h"
#include "Platform/Math/Math.h"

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

// A value of `need`'s kind that names nothing its list knows: an int past every listed one, or a
// name no list holds.
inline std::string UnknownValue(const content::Need& need) {
  if (need.kind != content::Kind::Int) return "Unknown";
  int value = 0;
  for (int known : need.known->ints) value = known >= value ? known + 1 : value;
  return std::to_string(value);
}

// The value a `when` is met by, as text: the int it names (one past it for IntIsNot), 1 for a
// flag, its first letter; none for a colour's alpha, which a plain colour meets.
inline std::optional<std::string> MeetingValue(const content::When& when) {
  switch (when.test) {
    case content::When::Test::IntIs: return std::to_string(when.value);
    case content::When::Test::IntIsNot: return std::to_string(when.value + 1);
    case content::When::Test::FlagOn: return std::string("1");
    case content::When::Test::LetterIn: return std::string(1, when.letters[0]);
    case content::When::Test::Shown: return std::nullopt;
  }
  return std::nullopt;
}

// A value for `need` of `component` that makes `reader` read every part it decides: the one a
// part's `when` is met by, else the first value its list knows; none where the value decides
// nothing and any value names something.
inline std::optional<std::string> UsableValue(const content::Reader& reader, KnownKey component,
                                              const content::Need& need) {
  for (const content::Part& part : reader.parts) {
    for (const content::When& when : part.when) {
      if (when.component != component || when.key != need.key) continue;
      if (std::optional<std::string> value = MeetingValue(when)) return value;
    }
  }
  if (need.known == nullptr) return std::nullopt;
  if (!need.known->ints.empty()) return std::to_string(need.known->ints.front());
  return std::string(need.known->names.front());
}

// Makes `when` false in `object`, which holds its component: another int, a flag off, a letter it
// does not list, a hidden colour.
inline void Falsify(Database& object, const content::When& when) {
  Database& component = *object.GetHandle<Database>(KeyId(when.component));
  const std::string key = KnownKeyTable[when.key];
  switch (when.test) {
    case content::When::Test::IntIs: component.Add<int>(when.value + 1, key); break;
    case content::When::Test::IntIsNot: component.Add<int>(when.value, key); break;
    case content::When::Test::FlagOn: component.Add<int>(0, key); break;
    case content::When::Test::LetterIn:
      component.Add<char>(std::string(when.letters).find('N') == std::string::npos ? 'N' : 'X', key);
      break;
    case content::When::Test::Shown: component.Add<DirectX::XMFLOAT4>(DirectX::XMFLOAT4(1, 1, 1, 0), key); break;
  }
}

// One mistake in an object's content: a key of one of its components, or with `need` null the
// component's whole database, removed or replaced by a value of another kind; or with `unknown`
// the key given a value of its kind that names nothing its need knows.
struct ContentBreak {
  KnownKey component;
  const content::Need* need;
  bool otherKind;
  bool unknown = false;

  std::string Component() const { return KnownKeyTable[component]; }

  // An object's name for the mistake: "NoTransformScale", "BadLight", "OddLighttype".
  std::string ObjectName() const {
    return (unknown     ? "Odd"
            : otherKind ? "Bad"
                        : "No") +
           Component() + (need != nullptr ? KnownKeyTable[need->key] : "");
  }

  // "Transform.Scale missing", "Light of another kind", "Light.type naming nothing".
  std::string Name() const {
    std::string name = Component();
    if (need != nullptr) name += std::string(".") + KnownKeyTable[need->key];
    if (unknown) return name + " naming nothing";
    return name + (otherKind ? " of another kind" : " missing");
  }

  // Makes the mistake in `object`, which holds the component.
  void Apply(Database& object) const {
    Database& holder = need == nullptr ? object : *object.GetHandle<Database>(KeyId(component));
    const KnownKey key = need == nullptr ? component : need->key;
    if (unknown && need->kind == content::Kind::Int) {
      holder.Add<int>(std::stoi(UnknownValue(*need)), KnownKeyTable[key]);
    } else if (unknown) {
      holder.Add<std::string>(UnknownValue(*need), KnownKeyTable[key]);
    } else if (!otherKind) {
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
    if (need == nullptr) {
      line += "it has no database \"" + Component() + "\"; ";
    } else if (unknown) {
      const std::string value =
          need->kind == content::Kind::Int ? UnknownValue(*need) : "\"" + UnknownValue(*need) + "\"";
      line += "its \"" + Component() + "\" \"" + KnownKeyTable[need->key] + "\" names " + value + ", which is no " +
              need->known->what + "; ";
    } else {
      line += "its \"" + Component() + "\" has no " + SaidKind(need->kind) + " \"" + KnownKeyTable[need->key] + "\"; ";
    }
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

// True when every part of `reader` that names `key` of `component` reads it only where the
// component holds it (an optional value on its own): its absence is no mistake.
inline bool OnlyOptional(const content::Reader& reader, KnownKey component, KnownKey key) {
  for (const content::Part& part : reader.parts) {
    if (part.component != component) continue;
    for (const content::Need& need : part.needs)
      if (need.key == key && !(part.presence == content::Presence::IfAnyKey && part.needs.size() == 1)) return false;
  }
  return true;
}

// Every mistake the reader refuses and goes on: each key of each part removed and given as
// another kind (once, however many parts name it; its kept keys aside; an optional value on its
// own only given as another kind), and a key whose need lists what it may name given a value
// naming nothing; each part's whole database given as another kind, and removed where the part is
// always read. The reader's own component as a whole (given as another kind) only with
// `ownComponent`: it is met when the object is made.
inline std::vector<ContentBreak> BreaksOf(const content::Reader& reader, bool ownComponent = false) {
  std::vector<ContentBreak> breaks;
  std::set<unsigned> keys, wholes;
  if (ownComponent) {
    breaks.push_back({reader.component, nullptr, true});
    wholes.insert(reader.component);
  }
  for (const content::Part& part : reader.parts) {
    for (const content::Need& need : part.needs) {
      if (!keys.insert(part.component * 1000 + need.key).second) continue;
      if (need.known != nullptr) breaks.push_back({part.component, &need, false, true});
      if (IsKept(reader, part.component, need.key)) continue;
      if (!OnlyOptional(reader, part.component, need.key)) breaks.push_back({part.component, &need, false});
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
