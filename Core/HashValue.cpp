// The process-wide interning table, never emptied.
#include "Core/HashValue.h"

#include "Core/Tables/InternedNames.h"
#include "Core/Tables/ShortStringHash.h"

// Both rules are checked when compiling, so a MAX_STRING_NUM of a million or less, or a multiple
// of 7, stops the build.
static_assert(MAX_STRING_NUM > 1000000 && MAX_STRING_NUM % 7 != 0,
              "a million names fit, and the sequence of ids visits every id");
static_assert(kNoHashValue == InternedNames::kNoId);

namespace {

InternedNames& Names() {
  // A function-local static is built on first call, so the table exists even for interning done by
  // another file's static initialiser.
  static InternedNames names(MAX_STRING_NUM);
  return names;
}

}  // namespace

unsigned HashValue(const std::string& name) { return Names().Intern(name, HashShortString(name)); }

unsigned InternName(std::string_view name, std::uint64_t hash) { return Names().Intern(name, hash); }

unsigned FindHashValue(std::string_view name) { return Names().Find(name, HashShortString(name)); }

const std::string& ReverseHashValue(unsigned id) { return Names().NameOf(id); }
