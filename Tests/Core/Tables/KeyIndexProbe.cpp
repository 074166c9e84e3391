// A plain program for KeyIndexTest to run under valgrind: a key index of a large node, ids it
// holds and ids it never held removed, the rest looked up. Exit status 0 when every answer is right.
#include "Core/Tables/KeyIndex.h"

int main() {
  KeyIndex index;
  int wrong = 0;
  // Ids step by 7, as interned key ids do; twenty keys are more than a scan of the key list serves.
  for (unsigned i = 1; i <= 20; ++i) wrong += index.Set(7 * i, i - 1) != KeyIndex::kNone;
  // Missing ids land on free slots first: the removal must tell a free slot before reading its id.
  for (unsigned id = 1000; id < 1100; ++id) wrong += index.Erase(id) != KeyIndex::kNone;
  for (unsigned i = 1; i <= 20; i += 2) wrong += index.Erase(7 * i) != i - 1;
  for (unsigned i = 1; i <= 20; ++i) wrong += index.Find(7 * i) != (i % 2 == 0 ? i - 1 : KeyIndex::kNone);
  return wrong == 0 ? 0 : 1;
}
