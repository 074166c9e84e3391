// How printed lines name level content: who names a file, what an object lacks, and each refusal printed once.
#include "Core/Content/ContentLines.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "Core/Assert.h"
#include "Core/Content/SharedChecks.h"
#include "Core/Levels/LevelLookup.h"

namespace content {

namespace {

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

// The refusals printed, by the path of their object, each until the object is made again or
// retired: forgetting one object is one look-up, and objects a session makes under ever new names
// leave nothing behind.
std::unordered_map<std::string, std::unordered_set<std::string>>& Printed() {
  // A function-local static, built on the first call, so it exists before any line is remembered;
  // nothing here locks it, which is why the printing functions are main thread only.
  static std::unordered_map<std::string, std::unordered_set<std::string>> printed;
  return printed;
}

// True the first time `text` is said of `object` since it was last made.
bool FirstTime(const Database& object, const std::string& text) {
  // operator[] makes an empty set for a path not yet seen, and insert's second is true only when
  // `text` was not already there: the first refusal of an object returns true, the same text again
  // returns false, and a different text for that object returns true once more.
  return Printed()[object.GetFullPath()].insert(text).second;
}

}  // namespace

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Double: return "double";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::Char: return "char";
    case Kind::Vec4: return "vec4";
    case Kind::Matrix: return "xmmatrix4";
    case Kind::Colour: return "xmfloat4 or vec4";
    case Kind::Poses: return "std::vector";
    case Kind::Database: return "database";
  }
  // Reached only for a value outside the kinds listed.
  return "value";
}

std::string HasNo(const Need& need) {
  return std::string("has no ") + KindName(need.kind) + " " + Quoted(KnownKeyTable[need.key]);
}

std::string WhoNames(const Database& object, const char* component, KnownKey key) {
  return "the " + Quoted(component) + " " + Quoted(KnownKeyTable[key]) + " of " + levels::DescribeObject(object);
}

// Callers can append this unconditionally, since an empty `who` adds nothing to the line.
std::string NamedBy(const std::string& who) { return who.empty() ? std::string() : " (named by " + who + ")"; }

std::string KeptDetails(const KeptNeed& kept, const Database& component) {
  return std::string(kept.text) + " (no " + KindName(kept.need.kind) + " " + Quoted(KnownKeyTable[kept.need.key]) +
         " in the " + Quoted(component.GetName().c_str()) + " of " + levels::DescribeObject(OwnerOf(component)) + ")";
}

const KeptNeed& KeptOn(const Reader& reader, KnownKey key) {
  for (const KeptNeed& kept : reader.kept)
    if (kept.need.key == key) return kept;
  // When the failure handler returns, the reader's first kept need is returned instead, so the
  // caller still gets a reference.
  HP_FAIL_IF(true, "The reader keeps no check on that key");
  return reader.kept.front();
}

bool HoldsKept(const KeptNeed& kept, const Database& component, const char* file, int line) {
  // A key held as its kind passes at once, before the owner's content is looked at.
  if (HoldsKind(component, KeyId(kept.need.key), kept.need.kind)) return true;
  // A need whose `when` the owning object does not meet is not kept for it, so it passes without a
  // line.
  if (!kept.when.empty() && !Meets(OwnerOf(component), kept.when)) return true;
  ReportAssertion(kept.expression, KeptDetails(kept, component).c_str(), file, line);
  return false;
}

bool HoldsKept(const Reader& reader, const Database& component, const char* file, int line) {
  const KeptNeed* lack = FirstKeptLack(reader, component);
  // Only the first lack is checked and reported; any later kept need is not looked at once one
  // fails.
  return lack == nullptr || HoldsKept(*lack, component, file, line);
}

std::string MissingComponentList(const DataHandle<Database>& level, KnownKey list) {
  if (level.pData_ == nullptr) return "no level is in play";
  const std::string where = levels::DescribeObject(*level.pData_);
  // The outer database is checked first, so when "ComponentLists" itself is missing, the line
  // names it rather than the inner list.
  if (!levels::FindChild(level, KeyId(KEY_ComponentLists)).IsValid())
    return "no database \"ComponentLists\" in " + where;
  return "no database " + Quoted(KnownKeyTable[list]) + " in the \"ComponentLists\" of " + where;
}

std::string ComponentListDetails(const DataHandle<Database>& level, KnownKey list) {
  return std::string(kComponentListText) + " (" + MissingComponentList(level, list) + ")";
}

const Database& OwnerOf(const Database& component) {
  const Database* parent = component.GetParent();
  // A component with no parent is its own owner, so a line about it still names something.
  return parent != nullptr ? *parent : component;
}

// This delegates to the const overload; the argument was non-const, so the result is the caller's
// own component or its parent.
Database& OwnerOf(Database& component) { return const_cast<Database&>(OwnerOf(std::as_const(component))); }

std::string NamesNothing(const char* component, KnownKey key, const std::string& value, const std::string& which) {
  return "its " + Quoted(component) + " " + Quoted(KnownKeyTable[key]) + " names " + value + ", which " + which;
}

std::string Describe(const Lack& lack) {
  if (lack.need == nullptr) return "it has no database " + Quoted(lack.component);
  if (lack.unknown == nullptr || lack.need->known == nullptr)
    return "its " + Quoted(lack.component) + " " + HasNo(*lack.need);
  // An unknown value is either an int, printed bare, or else read as a string in quotes, matching
  // the two kinds IsKnown accepts.
  const std::string value = lack.unknown->GetType() == META_INT
                                ? std::to_string(*GetEntryHandle<int>(lack.unknown))
                                : Quoted(GetEntryHandle<std::string>(lack.unknown)->c_str());
  return NamesNothing(lack.component, lack.need->key, value, std::string("is no ") + lack.need->known->what);
}

std::string Outcome(const Reader& reader, const char* component) {
  const char* own = KnownKeyTable[reader.component];
  // A reader by slot counts any lack as its own, so its line always ends `not <notDone>`.
  if (reader.bySlot || std::string_view(component) == own) return std::string("not ") + reader.notDone;
  return "its " + Quoted(own) + " is not " + reader.notDone;
}

void PrintOnce(PrintArea area, const Database& object, const std::string& line) {
  // The whole line is the remembered text, kept in the same record RefuseOnce uses for this
  // object.
  if (FirstTime(object, line)) Print(area, "%s\n", line.c_str());
}

void RefuseOnce(PrintArea area, const Database& object, const std::string& what) {
  // The object is described only the first time: a refused object is met again every frame.
  if (FirstTime(object, what)) Print(area, "%s: %s\n", levels::DescribeObject(object).c_str(), what.c_str());
}

void Refuse(const Reader& reader, const Database& object, const Lack& lack) {
  // The remembered text joins the description and the outcome, so a different lack on the same
  // object is printed anew.
  RefuseOnce(reader.area, object, Describe(lack) + "; " + Outcome(reader, lack.component));
}

void RefuseName(const Reader& reader, const Database& object, KnownKey component, KnownKey key, const std::string& name,
                const std::string& which, const char* outcome) {
  const char* own = KnownKeyTable[component];
  RefuseOnce(reader.area, object,
             NamesNothing(own, key, Quoted(name.c_str()), which) + "; " +
                 (outcome != nullptr ? std::string(outcome) : Outcome(reader, own)));
}

bool Readable(Database& object, const Reader& reader, PartsRead* read) {
  Answer answer;
  // A shared answer prints nothing: its refusal was printed when the answer was first worked out.
  if (const Answer* shared = SharedAnswer(object, reader)) {
    answer = *shared;
  } else {
    Lack lack;
    answer.readable = Holds(object, reader, &lack, &answer.read);
    // The answer is shared before the refusal, so later calls for this object and reader while the
    // checks live reuse it without running Holds again.
    ShareAnswer(object, reader, answer);
    if (!answer.readable) Refuse(reader, object, lack);
  }
  // `read` is written only for a readable object; on refusal the caller's value is left as it was.
  if (answer.readable && read != nullptr) *read = answer.read;
  return answer.readable;
}

bool Readable(const Reader& reader, const Database& component, std::span<const Need> needs) {
  Lack lack;
  if (FirstLack(component, needs, &lack) == nullptr) return true;
  // The component's own name, so that a script slot is named as it is written.
  const std::string name = component.GetName();
  // `name` lives until Refuse returns, so the pointer stays valid for the whole refusal.
  lack.component = name.c_str();
  Refuse(reader, OwnerOf(component), lack);
  return false;
}

bool Readable(Database& object, const Reader& reader, const Part& part) {
  Lack lack;
  if (HoldsPart(object, part, &lack)) return true;
  Refuse(reader, object, lack);
  return false;
}

Database* ReadablePart(const Reader& reader, Database& object, KnownKey component, std::span<const Need> needs) {
  Lack lack;
  // Checked names the component in `lack` before looking, so even a missing database is refused by
  // its name.
  Database* part = Checked(object, component, needs, &lack);
  if (part == nullptr) Refuse(reader, object, lack);
  return part;
}

bool KeptReadable(Database& object, const Reader& reader, const Database& component) {
  const KeptNeed* kept = FirstKeptLack(reader, component);
  if (kept == nullptr) return true;
  // With `need` set and `unknown` null, Describe says `its "<component>" has no <kind> "<key>"`.
  Refuse(reader, object, Lack{KnownKeyTable[kept->component], &kept->need});
  return false;
}

Database* OwnComponent(Database& object, const Reader& reader) {
  // One look-up: the sprite passes ask this of every object of the level each frame.
  MetaDatabaseEntry* entry = object.Find(KeyId(reader.component));
  if (entry == nullptr) return nullptr;
  // A database under the reader's name is returned without any print.
  if (entry->GetType() == META_DATABASE) return GetEntryHandle<Database>(entry).pData_;
  // A Lack holding only the component makes Describe say `it has no database "<component>"`.
  Refuse(reader, object, Lack{KnownKeyTable[reader.component]});
  return nullptr;
}

// One erase drops every line remembered for the path; a path with no record is left as it is.
void ForgetRefusals(const std::string& objectPath) { Printed().erase(objectPath); }

// This counts objects, by path, not the lines remembered for them.
std::size_t RememberedRefusals() { return Printed().size(); }

}  // namespace content
