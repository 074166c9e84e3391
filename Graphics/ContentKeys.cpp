// Checking what the drawing passes read of a level object's components, and printing each refusal once.
#include "Graphics/ContentKeys.h"

#include "Core/Levels/LevelLookup.h"
#include "Core/Vector4.h"
#include "Platform/Math/Math.h"

namespace content {

namespace {

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Double: return "double";
    case Kind::Int: return "int";
    case Kind::String: return "string";
    case Kind::Char: return "char";
    case Kind::Vec4: return "vec4";
    case Kind::Matrix: return "xmmatrix4";
    case Kind::Colour: return "xmfloat4 or vec4";
    case Kind::Database: return "database";
  }
  // Reached only for a value outside the named kinds.
  return "value";
}

std::string Quoted(KnownKey key) { return std::string("\"") + KnownKeyTable[key] + "\""; }

}  // namespace

bool HoldsKind(const Database& db, unsigned key, Kind kind) {
  switch (kind) {
    case Kind::Double: return db.Holds<double>(key);
    case Kind::Int: return db.Holds<int>(key);
    case Kind::String: return db.Holds<std::string>(key);
    case Kind::Char: return db.Holds<char>(key);
    case Kind::Vec4: return db.Holds<Vector4>(key);
    case Kind::Matrix: return db.Holds<DirectX::XMMATRIX>(key);
    // Either type is enough, so a key holding one of the two passes.
    case Kind::Colour: return db.Holds<Vector4>(key) || db.Holds<DirectX::XMFLOAT4>(key);
    // A database is told by its type tag rather than by Holds.
    case Kind::Database: return db.GetType(key) == META_DATABASE;
  }
  return false;
}

const Need* FirstLack(const Database& component, std::span<const Need> needs) {
  for (const Need& need : needs)
    if (!HoldsKind(component, KeyId(need.key), need.kind)) return &need;
  return nullptr;
}

Database* Checked(Database& object, KnownKey component, std::span<const Need> needs, Lack* lack) {
  *lack = Lack{component};
  // When no database sits under the component, `need` stays null, and Report reads that as the
  // missing-component case.
  if (object.GetType(KeyId(component)) != META_DATABASE) return nullptr;
  Database* found = object.GetHandle<Database>(KeyId(component)).pData_;
  lack->need = FirstLack(*found, needs);
  return lack->need == nullptr ? found : nullptr;
}

void Refusals::Report(const Database& object, const Lack& lack, KnownKey drawn) {
  std::string what;
  if (lack.need == nullptr)
    what = "it has no database " + Quoted(lack.component);
  else
    what = "its " + Quoted(lack.component) + " has no " + KindName(lack.need->kind) + " " + Quoted(lack.need->key);
  // Example: a lack in "Transform" while drawing "Mesh" ends with '; its "Mesh" is not drawn',
  // while a lack in "Mesh" itself ends with '; not drawn'.
  what += lack.component == drawn ? "; not drawn" : "; its " + Quoted(drawn) + " is not drawn";
  if (First(object, what)) Print(area_, "%s: %s\n", levels::DescribeObject(object).c_str(), what.c_str());
}

void Refusals::Report(const Database& object, KnownKey drawn, const char* what) {
  const std::string line = "its " + Quoted(drawn) + " has " + what + "; not drawn";
  if (First(object, line)) Print(area_, "%s: %s\n", levels::DescribeObject(object).c_str(), line.c_str());
}

void Refusals::Forget(const std::string& objectPath) {
  if (printed_.empty()) return;
  // The '|' ends the path, so forgetting "a/b" leaves the lines of "a/bc" alone.
  const std::string prefix = objectPath + "|";
  std::erase_if(printed_, [&prefix](const std::string& entry) { return entry.starts_with(prefix); });
}

bool Refusals::First(const Database& object, const std::string& what) {
  // insert's second is true only when the key is new, so each object and text pair prints once.
  return printed_.insert(object.GetFullPath() + "|" + what).second;
}

}  // namespace content
