// The integer mix every hashed table of the engine uses: Fibonacci hashing.
#pragma once

#include <cstdint>

// 2^64 divided by the golden ratio. A product with it carries each bit of a key into every higher
// bit, so evenly spaced keys (key ids step by 7, page addresses by a page) still spread out.
inline constexpr std::uint64_t kFibonacciMultiplier = 0x9E3779B97F4A7C15ull;

// The mixed key; a table takes its slot from the high half, whose bits depend on all the bits of
// the key below them.
constexpr std::uint64_t FibonacciMix(std::uint64_t key) { return key * kFibonacciMultiplier; }
