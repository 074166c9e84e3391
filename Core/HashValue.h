// Interned key names: every database key name maps to a small id, the same in every node.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Modulus of the id sequence; 7000 distinct names fit.
constexpr unsigned MAX_STRING_NUM = 7001;

// The id of `name`, interning it on first sight: 7, 14, ... 7000, then 6, 13, ... Interning the
// 7001st distinct name reports "Collision in HashValue function \n Increase MAX_STRING_NUM".
unsigned HashValue(const std::string& name);
// HashValue for a caller that has the name only as a view and has already hashed it:
// `hash` must be HashShortString(name).
unsigned InternName(std::string_view name, std::uint64_t hash);

// The name interned under `id`; empty when none is.
const std::string& ReverseHashValue(unsigned id);
