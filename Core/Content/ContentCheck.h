// Checking a level object against what a reader reads of it, quietly, before it is read.
#pragma once

#include <span>

#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"

namespace content {

// What an object lacks: in its component `component` (a name of static storage: a known key or
// a script slot), the first key it does not hold as its kind (`need`), or, with `need` null, the
// component itself (no database under that name). With `unknown` set, the key is held as its
// kind but names nothing its need knows: `unknown` is that value's entry.
struct Lack {
  const char* component = nullptr;
  const Need* need = nullptr;
  MetaDatabaseEntry* unknown = nullptr;
};

// True when `db` holds `key` as `kind` (a colour: an "xmfloat4" or a "vec4"); never prints.
bool HoldsKind(const Database& db, unsigned key, Kind kind);

// True when `entry` holds one of the values `known` lists (an int or a string by the list).
bool IsKnown(MetaDatabaseEntry& entry, const Known& known);

// The first of `needs` that `component` does not hold as its kind, or holds as a value its need
// does not know; null when it holds them all.
const Need* FirstLack(const Database& component, std::span<const Need> needs);
// The same, with `lack` told which need and, for a value that names nothing, its entry; the
// component's name is left to the caller.
const Need* FirstLack(const Database& component, std::span<const Need> needs, Lack* lack);

// The database `object` holds under `component`; null when it holds none there, or another kind
// of value. Quiet.
Database* FindPart(Database& object, KnownKey component);

// The first of `reader`'s kept needs that `component` (its own component) does not hold as its
// kind; null when it holds them all. Quiet: the caller fails the kept check or refuses.
const KeptNeed* FirstKeptLack(const Reader& reader, const Database& component);

// The database of `object` under `component` when it holds every one of `needs`, else null with
// `lack` set. Quiet: a missing or wrongly typed key is for the caller to report.
Database* Checked(Database& object, KnownKey component, std::span<const Need> needs, Lack* lack);

// The database of `object` under `part`'s component where a reader reads the part: every one of
// its `when` holds and, by its presence rule, the object has the database or, for IfAnyKey, one
// of its keys there; else null. The reading code asks this of the part it is about to read, after
// the object passed its reader (Readable), so a change to the table changes both. Quiet.
Database* Reads(Database& object, const Part& part);

// True when `object` holds what `part` makes a reader read of it, by the part's presence rule
// and its `when`; else false with `lack` set. Quiet.
bool HoldsPart(Database& object, const Part& part, Lack* lack);

// True when `object` holds every part of `reader` (its kept needs aside, which are checked when
// the component is made); else false with `lack` set to the first thing missing. Quiet.
bool Holds(Database& object, const Reader& reader, Lack* lack);

}  // namespace content
