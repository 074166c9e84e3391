// Interned key names: every database key name maps to a small id, the same in every node.
#pragma once

#include <string>

// Modulus of the id sequence; 7000 distinct names fit.
constexpr unsigned MAX_STRING_NUM = 7001;

// The id of `name`, interning it on first sight: 7, 14, ... 7000, then 6, 13, ... Interning the
// 7001st distinct name reports "Collision in HashValue function \n Increase MAX_STRING_NUM".
unsigned HashValue(const std::string& name);

// The name interned under `id`; empty when none is.
const std::string& ReverseHashValue(unsigned id);
