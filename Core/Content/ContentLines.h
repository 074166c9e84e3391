// How printed lines name level content: who names a file, what an object lacks, and each refusal printed once.
#pragma once

#include <string>

#include "Core/Content/ContentCheck.h"
#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"
#include "Core/Print.h"

// Every line about a level object names it the same way (levels::DescribeObject): `object "X" in
// level "L"`, with `, made from archetype "A"` for one a script made. The phrases around it are
// built here and nowhere else.
namespace content {

// The level file's name of a kind, as a line says it ("double", "xmfloat4 or vec4").
const char* KindName(Kind kind);

// `has no <kind> "<key>"`.
std::string HasNo(const Need& need);

// `the "<component>" "<key>" of <object>`: who named a file or a shape, for a check's details or
// a line's `(named by ...)`.
std::string NamedBy(const Database& object, const char* component, KnownKey key);

// A kept check's details: its text, then ` (no <kind> "<key>" in the "<component>" of <object>)`.
std::string KeptDetails(const KeptNeed& kept, const Database& object);
// The same for a check on `component` itself, whichever object holds it.
std::string KeptDetails(const char* text, const Need& need, const Database& component);

// The text of the check a component fails when the level it is made in lacks the list it goes
// into (a kept check: the lists come with every level file).
inline constexpr const char* kComponentListText = "Um hello? component list much?";

// What `level` lacks when it has no list `list`: `no database "<list>" in the "ComponentLists" of
// level "<level>"`, `no database "ComponentLists" in level "<level>"`, or `no level is in play`
// when `level` is null.
std::string MissingComponentList(const DataHandle<Database>& level, KnownKey list);

// That check's details: its text, then ` (<MissingComponentList>)`.
std::string ComponentListDetails(const DataHandle<Database>& level, KnownKey list);

// The object a component belongs to, for a line; the component itself when it has no parent (a
// test's loose component).
const Database& OwnerOf(const Database& component);
Database& OwnerOf(Database& component);

// What `lack` says: `it has no database "<component>"` or `its "<component>" has no <kind> "<key>"`.
std::string Describe(const Lack& lack);

// The end of one of `reader`'s refusals when the lack is in `component`: `not <notDone>` for the
// reader's own component, `its "<own component>" is not <notDone>` for another.
std::string Outcome(const Reader& reader, const char* component);

// Prints `<area>: <object>: <what>` the first time for this object and `what` since the object
// was last made (ForgetRefusals). Main thread only.
void RefuseOnce(PrintArea area, const Database& object, const std::string& what);

// `reader`'s refusal of `object` for `lack`, printed once: `<object>: <Describe>; <Outcome>`.
void Refuse(const Reader& reader, const Database& object, const Lack& lack);

// True when `object` holds every part `reader` reads; else false, with its refusal printed once.
bool Readable(Database& object, const Reader& reader);

// True when `component` of `object` still holds every kept need of `reader` (a kept check that
// failed when the component was made may have returned); else false, with the refusal printed once.
bool KeptReadable(Database& object, const Reader& reader, const Database& component);

// The reader's own component of `object`: null, quietly, when the object has none; null, with a
// refusal printed once, when it holds another kind of value under that name (`it has no database
// "ModelStatic"; not drawn`).
Database* OwnComponent(Database& object, const Reader& reader);

// Forgets the refusals printed for the object at `objectPath`: an object made again, or a level
// loaded again, is reported anew.
void ForgetRefusals(const std::string& objectPath);

}  // namespace content
