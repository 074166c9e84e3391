// Checking a level object against what a reader reads of it, quietly, before it is read.
#pragma once

#include <cstdint>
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

// True when every one of `when` holds of `object`'s content (each test on its database and key);
// true for none. Quiet.
bool Meets(const Database& object, std::span<const When> when);

// Of `readers`, the first of those reading `component` whose `when` `object` meets; null when none.
const Reader* ReaderFor(const Database& object, KnownKey component, std::span<const Reader* const> readers);

// The first of `reader`'s kept needs that `component` (its own component) does not hold as its
// kind, of those its object's content keeps (their `when`); null when it holds them all. Quiet:
// the caller fails the kept check or refuses.
const KeptNeed* FirstKeptLack(const Reader& reader, const Database& component);

// The database of `object` under `component` when it holds every one of `needs`, else null with
// `lack` set. Quiet: a missing or wrongly typed key is for the caller to report.
Database* Checked(Database& object, KnownKey component, std::span<const Need> needs, Lack* lack);

// The database of `object` under `part`'s component where a reader reads the part: every one of
// its `when` holds and, by its presence rule, the object has the database or, for IfAnyKey, one
// of its keys there; else null. The reading code asks this of the part it is about to read, after
// the object passed its reader (Readable), so a change to the table changes both. Quiet: what
// the part's needs ask is not checked (a part that is read but missing, or of another kind, is
// null here and refused by HoldsPart).
Database* Reads(const Database& object, const Part& part);

// True when `object` holds what `part` makes a reader read of it, by the part's presence rule
// and its `when`; else false with `lack` set. Quiet.
bool HoldsPart(Database& object, const Part& part, Lack* lack);

// Which of a reader's parts a check found read, its part i as bit i: the reading code asks it
// (WasRead) rather than testing the values that decide a part again.
using PartsRead = std::uint32_t;

// True when `object` holds every part of `reader` (its kept needs aside, which are checked when
// the component is made); else false with `lack` set to the first thing missing. With `read`, the
// parts the object makes the reader read. Quiet.
bool Holds(Database& object, const Reader& reader, Lack* lack, PartsRead* read = nullptr);

// True when `part`, one of `reader`'s own parts, is among `read`.
bool WasRead(const Reader& reader, PartsRead read, const Part& part);

}  // namespace content
