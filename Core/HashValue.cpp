// Interning tables: name -> id and id -> name, process-wide and never emptied.
#include "Core/HashValue.h"

#include <unordered_map>

#include "Core/Assert.h"

namespace {

struct InternTables {
  std::unordered_map<std::string, unsigned> cLookupTable_{MAX_STRING_NUM};
  std::unordered_map<unsigned, std::string> cReverseLookupTable_{MAX_STRING_NUM};
  unsigned nextOpenHash = 7;
};

InternTables& Tables() {
  static InternTables tables;
  return tables;
}

}  // namespace

unsigned HashValue(const std::string& name) {
  InternTables& t = Tables();
  auto found = t.cLookupTable_.find(name);
  if (found != t.cLookupTable_.end() && found->second != 0) return found->second;

  const unsigned id = t.nextOpenHash;
  t.cLookupTable_[name] = id;
  t.cReverseLookupTable_[id] = name;
  t.nextOpenHash = (t.nextOpenHash + 7) % MAX_STRING_NUM;
  HP_FAIL_IF_TEXT(t.cReverseLookupTable_.count(t.nextOpenHash) != 0, "cReverseLookupTable_[nextOpenHash] != \"\"",
                  "Collision in HashValue function \n Increase MAX_STRING_NUM");
  return id;
}

const std::string& ReverseHashValue(unsigned id) {
  static const std::string empty;
  const InternTables& t = Tables();
  auto found = t.cReverseLookupTable_.find(id);
  return found == t.cReverseLookupTable_.end() ? empty : found->second;
}
