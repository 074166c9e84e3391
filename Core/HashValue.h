// Interned key names: every database key name maps to a small id, the same in every node.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Modulus of the id sequence; 1,000,000 distinct names fit. Not a multiple of 7, so the sequence
// visits every id before it comes round.
constexpr unsigned MAX_STRING_NUM = 1000001;

// The id of no name: FindHashValue's answer for a name never interned. No key is stored under it,
// so a look-up by it finds nothing in any database.
constexpr unsigned kNoHashValue = 0;

// The id of `name`, interning it on first sight: 7, 14, ... 999999, then 5, 12, ... Interning
// the 1,000,001st distinct name reports "Collision in HashValue function \n Increase
// MAX_STRING_NUM", naming the name and the count. Names are kept for the process's life: only
// what writes a key (a new entry, an object made) interns.
unsigned HashValue(const std::string& name);
// HashValue for a caller that has the name only as a view and has already hashed it:
// `hash` must be HashShortString(name).
unsigned InternName(std::string_view name, std::uint64_t hash);

// The id HashValue gave `name`, or kNoHashValue when it was never interned; interns nothing.
// Every look-up by name goes through here: a name no key was ever written under is in no database.
unsigned FindHashValue(std::string_view name);

// The name interned under `id`; empty when none is. The reference lasts until the next name is
// interned.
const std::string& ReverseHashValue(unsigned id);
