// How printed lines name level content: who names a file, what an object lacks, and each refusal printed once.
#pragma once

#include <cstddef>
#include <span>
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

// `the "<component>" "<key>" of <object>`: who named a file, a shape or a value, for a check's
// details or a line's ` (named by ...)`.
std::string WhoNames(const Database& object, const char* component, KnownKey key);

// ` (named by <who>)`, or nothing when `who` is empty: the one form every line and check about a
// file or a name ends with.
std::string NamedBy(const std::string& who);

// A kept check's details: its text, then ` (no <kind> "<key>" in the "<component>" of <object>)`,
// `component` being the database the key belongs in (a test's loose one names itself).
std::string KeptDetails(const KeptNeed& kept, const Database& component);

// `reader`'s kept need on `key`, its table entry; a programmer error when it keeps none there.
const KeptNeed& KeptOn(const Reader& reader, KnownKey key);

// True when `component` holds `kept`'s key as its kind, or its object's content does not keep it
// (its `when`); else the kept check fails with its details, reported at `file` and `line`
// (HP_HOLDS_KEPT gives the caller's), and false when a test's handler returns.
bool HoldsKept(const KeptNeed& kept, const Database& component, const char* file, int line);
// The same for every kept need of `reader`, the first lack failing.
bool HoldsKept(const Reader& reader, const Database& component, const char* file, int line);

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

// `its "<component>" "<key>" names <value>, which <which>`: a value that finds nothing, `value`
// written as a line shows it (a name in quotes, a number bare).
std::string NamesNothing(const char* component, KnownKey key, const std::string& value, const std::string& which);

// What `lack` says: `it has no database "<component>"`, `its "<component>" has no <kind> "<key>"`,
// or for a value its need does not know `its "<component>" "<key>" names <value>, which is no
// <what>`.
std::string Describe(const Lack& lack);

// The end of one of `reader`'s refusals when the lack is in `component`: `not <notDone>` for the
// reader's own component (any slot, for a reader by slot), `its "<own component>" is not
// <notDone>` for another.
std::string Outcome(const Reader& reader, const char* component);

// Prints `<area>: <line>` the first time for this object and `line` since the object was last made
// (ForgetRefusals): for a line about `object` that names it in its own place (a file's failure,
// ` (named by ...)`). Main thread only.
void PrintOnce(PrintArea area, const Database& object, const std::string& line);

// Prints `<area>: <object>: <what>` once, as PrintOnce does. Main thread only.
void RefuseOnce(PrintArea area, const Database& object, const std::string& what);

// `reader`'s refusal of `object` for `lack`, printed once: `<object>: <Describe>; <Outcome>`.
void Refuse(const Reader& reader, const Database& object, const Lack& lack);

// `reader`'s line, printed once, for a name of `object` that the engine resolves and finds
// nothing for (a texture file, a clip): `<object>: <NamesNothing>; <outcome>`, the reader's own
// Outcome for `component` unless `outcome` says what is done instead ("drawn without it").
void RefuseName(const Reader& reader, const Database& object, KnownKey component, KnownKey key, const std::string& name,
                const std::string& which, const char* outcome = nullptr);

// True when `object` holds every part `reader` reads, with `read` (when given) the parts it reads
// (WasRead); else false, with its refusal printed once. While a content::SharedChecks lives, the
// first call's answer (Core/Content/SharedChecks.h).
bool Readable(Database& object, const Reader& reader, PartsRead* read = nullptr);

// True when `object` holds what `part`, one of `reader`'s, makes it read (HoldsPart); else false,
// with its refusal printed once.
bool Readable(Database& object, const Reader& reader, const Part& part);

// True when `component`, a database of an object that `reader` reads, holds every one of `needs`;
// else false, with the refusal of its object printed once (the lack named by the component's own
// name, so a script slot is named as it is written).
bool Readable(const Reader& reader, const Database& component, std::span<const Need> needs);

// The database `object` holds under `component` when it holds every one of `needs`; else null,
// with `reader`'s refusal of the object printed once.
Database* ReadablePart(const Reader& reader, Database& object, KnownKey component, std::span<const Need> needs);

// True when `component` of `object` still holds every kept need of `reader` (a kept check that
// failed when the component was made may have returned); else false, with the refusal printed once.
bool KeptReadable(Database& object, const Reader& reader, const Database& component);

// The reader's own component of `object`: null, quietly, when the object has none; null, with a
// refusal printed once, when it holds another kind of value under that name (`it has no database
// "ModelStatic"; not drawn`).
Database* OwnComponent(Database& object, const Reader& reader);

// Forgets the refusals printed for the object at `objectPath`: an object made again, or a level
// loaded again, is reported anew; a retired object keeps no record.
void ForgetRefusals(const std::string& objectPath);

// How many objects have refusals remembered (a read-back for tests).
std::size_t RememberedRefusals();

}  // namespace content

// A kept check on `component`, failed where the read is made so that its lines name the reading
// file: `if (!HP_HOLDS_KEPT(content::kMeshReader, *mesh)) return;`.
#define HP_HOLDS_KEPT(keptOrReader, component) content::HoldsKept((keptOrReader), (component), __FILE__, __LINE__)
