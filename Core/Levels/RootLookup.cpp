// Finding the root's own values, each checked for its type before the handle is taken, so that no look-up prints.
#include "Core/Levels/RootLookup.h"

#include "Core/CoreServices.h"

namespace levels {

namespace {

// Root <key> as a T; null without a root, for a missing key, or for a value of another type
// (checked first: taking the handle of another type prints).
template <class T>
DataHandle<T> FindRootValue(KnownKey key) {
  Database* root = GetCoreServices().pRootDatabase;
  const unsigned id = KeyId(key);
  if (root == nullptr || !root->Holds<T>(id)) return DataHandle<T>();
  return root->GetHandle<T>(id);
}

}  // namespace

DataHandle<Database> FindRootChild(KnownKey key) { return FindRootValue<Database>(key); }

DataHandle<std::string> FindRootText(KnownKey key) { return FindRootValue<std::string>(key); }

DataHandle<bool> FindRootFlag(KnownKey key) { return FindRootValue<bool>(key); }

DataHandle<double> FindRootNumber(KnownKey key) { return FindRootValue<double>(key); }

}  // namespace levels
