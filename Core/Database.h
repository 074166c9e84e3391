// The Database: one node of the engine's tree of typed values under interned key names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Core/DataHandle.h"
#include "Core/DatabaseEntry.h"
#include "Core/HashValue.h"
#include "Core/KnownKeys.h"
#include "Core/Print.h"
#include "Core/Tables/KeyIndex.h"

// One node: named entries of any value type (sub-databases included), found by key id, kept in
// the order they were added. Adding under a name that exists replaces the entry, whatever its
// type, and moves the key to the end. Main thread only.
class Database {
 public:
  using EntryList = std::vector<std::pair<std::string, MetaDatabaseEntry*>>;

  // Not defaulted: a defaulted constructor would have `Database()` clear every byte of the node
  // before the members' own initialisers run, on each of the thousands of nodes a level makes.
  Database() {}
  // Deep copy: every entry cloned, same key order; parents are relinked when the copy is added.
  Database(const Database& other);
  Database& operator=(const Database&) = delete;
  // Destroys every entry and gives its block back.
  ~Database();

  // Adds a copy of `value` under `name`; returns a handle to the new entry.
  template <class T>
  DataHandle<T> Add(const T& value, const std::string& name) {
    return AddEntry(MemoryManager::Construct<DatabaseEntry<T>>(value, name), kInternName);
  }
  // Adds a value-initialised T (an empty Database for T = Database) under `name`.
  template <class T>
  DataHandle<T> Add(const std::string& name) {
    return AddEntry(MemoryManager::Construct<DatabaseEntry<T>>(name), kInternName);
  }
  // As the two above, for a caller that looked the key up already: `id` is HashValue(name), or
  // kInternName to have it looked up here.
  static constexpr unsigned kInternName = ~0u;
  template <class T>
  DataHandle<T> AddInterned(const T& value, std::string_view name, unsigned id) {
    return AddEntry(MemoryManager::Construct<DatabaseEntry<T>>(value, name), id);
  }
  template <class T>
  DataHandle<T> AddInterned(std::string_view name, unsigned id) {
    return AddEntry(MemoryManager::Construct<DatabaseEntry<T>>(name), id);
  }
  // As AddInterned(value, ...) with the value made in its pooled block from `source`.
  template <class T, class Source>
  DataHandle<T> AddInternedFrom(const Source& source, std::string_view name, unsigned id) {
    return AddEntry(MemoryManager::Construct<DatabaseEntry<T>>(std::in_place, source, name), id);
  }

  // A handle to the value under `name` or `id`. A missing key gives a null handle; a key holding
  // another type than T gives a null handle and one printed line. Looking a name up interns
  // nothing (FindHashValue): only adding does.
  template <class T>
  DataHandle<T> GetHandle(const std::string& name) {
    return GetHandle<T>(FindHashValue(name));
  }
  template <class T>
  DataHandle<T> GetHandle(unsigned id);

  // True when the entry under `id` holds a T; false, without a printed line, for a missing key
  // or another type (for values that may come in more than one type).
  template <class T>
  bool Holds(unsigned id) const {
    const MetaDatabaseEntry* entry = FindEntry(id);
    return entry != nullptr && entry->GetValueType() == typeid(T);
  }

  // The entry under `id`, or null; quiet. For a check that looks at an entry's kind and value in
  // one look-up.
  MetaDatabaseEntry* Find(unsigned id) const { return FindEntry(id); }

  // The kind code of the entry (META_MISSING = 7 when the key is missing).
  unsigned GetType(const std::string& name) const { return GetType(FindHashValue(name)); }
  unsigned GetType(unsigned id) const;

  // Destroys the entry; nothing when the key is missing.
  void Remove(const std::string& name) { Remove(FindHashValue(name)); }
  void Remove(unsigned id);

  // Replaces `out` with the (name, entry) pairs in key order.
  void GetEntries(EntryList& out) const;

  std::string GetName() const { return sName_; }
  Database* GetParent() const { return pParent_; }
  std::string GetParentName() const { return sParentName_; }
  // The dotted path from below the root ("Levels.Arena.GameObjects.Potato"); empty for the root.
  std::string GetFullPath() const;

  // Prints every entry one level deeper than `indent`.
  void Print(int indent) const;

 private:
  // Places a new entry under `id` (kInternName: the id of the entry's name).
  template <class T>
  DataHandle<T> AddEntry(DatabaseEntry<T>* entry, unsigned id);
  // The entry under `id`, or null.
  MetaDatabaseEntry* FindEntry(unsigned id) const {
    const std::uint32_t position = FindKey(id);
    return position == KeyIndex::kNone ? nullptr : vecKeys_[position].entry;
  }
  // The position of the live key `id` in vecKeys_, or KeyIndex::kNone.
  std::uint32_t FindKey(unsigned id) const {
    if (uimEntries_.Active()) return uimEntries_.Find(id);
    for (std::uint32_t i = 0; i < vecKeys_.size(); ++i) {
      if (vecKeys_[i].id == id && vecKeys_[i].entry != nullptr) return i;
    }
    return KeyIndex::kNone;
  }
  // Points a child node (and its sub-tree) at its real parent.
  static void LinkChild(Database* parent, MetaDatabaseEntry* entry);
  static void DestroyEntry(MetaDatabaseEntry* entry);
  struct Key;
  // Destroys the entries of [first, last) and their sub-trees, last key first, children first.
  static void DestroyEntries(const Key* first, const Key* last);
  // The destruction walk's work list: entries still to destroy, last to be taken first, each
  // marked once its children are on the list.
  using PendingEntries = std::vector<std::pair<MetaDatabaseEntry*, bool>>;
  // Puts `entry` under `id` at the end of the key order, destroying an entry the id held.
  void PlaceEntry(unsigned id, MetaDatabaseEntry* entry);
  // PlaceEntry for a node's first key ever: its list is made (with room for kFirstKeys).
  void PlaceFirstKey(unsigned id, MetaDatabaseEntry* entry);
  // PlaceEntry for every other case than a new key in a small node with room left.
  void PlaceEntryInGeneral(unsigned id, MetaDatabaseEntry* entry);
  // Leaves a hole at `position` of the key list; compacts the list when half of it is holes.
  void DropKey(std::uint32_t position);
  void CompactKeys();

  // One key in add order; its name is the entry's own. A removed key leaves a hole (null entry)
  // instead of moving every later key up, so replacing keys of a large node stays linear.
  struct Key {
    Key() = default;
    // Spelled out so that emplace_back can build a key in place on every compiler.
    Key(MetaDatabaseEntry* e, unsigned i) : entry(e), id(i) {}
    MetaDatabaseEntry* entry;
    unsigned id;
  };

  // A node with no more keys than this finds them by scanning vecKeys_ (a cache line or two), and
  // makes its index only when it grows beyond: most nodes are small, and stay smaller without it.
  static constexpr std::uint32_t kScannedKeys = 8;

  // Most nodes hold a handful of keys: room for four at once spares the first regrowths.
  static constexpr std::size_t kFirstKeys = 4;
  // The storage of a list of the first size, as the pools see it.
  template <class T>
  struct FirstList {
    alignas(T) unsigned char bytes[sizeof(T) * kFirstKeys];
  };
  // Key lists of that first size are one pool block each (the pools hand a block out and take it
  // back in a few instructions, where the heap takes a call each way); longer lists come from
  // the heap.
  template <class T>
  struct FirstListAllocator {
    using value_type = T;
    FirstListAllocator() = default;
    template <class U>
    FirstListAllocator(const FirstListAllocator<U>&) {}
    T* allocate(std::size_t n) {
      if (n == kFirstKeys) return reinterpret_cast<T*>(MemoryManager::Allocate<FirstList<T>>());
      return std::allocator<T>().allocate(n);
    }
    void deallocate(T* list, std::size_t n) {
      if (n == kFirstKeys) {
        MemoryManager::Free(reinterpret_cast<FirstList<T>*>(list));
      } else {
        std::allocator<T>().deallocate(list, n);
      }
    }
    friend bool operator==(const FirstListAllocator&, const FirstListAllocator&) { return true; }
  };
  std::vector<Key, FirstListAllocator<Key>> vecKeys_;  // key order, with holes; owns the entries
  std::uint32_t uHoles_ = 0;                           // holes in vecKeys_
  KeyIndex uimEntries_;                                // key id -> position in vecKeys_, once the node is large
  std::string sParentName_;
  Database* pParent_ = nullptr;
  std::string sName_;
};

template <class T>
DataHandle<T> Database::AddEntry(DatabaseEntry<T>* entry, unsigned id) {
  // The kind code first: the relinking below finds sub-databases by it.
  entry->SetType(MetaTypeOf<T>());
  if constexpr (std::is_same_v<T, Database>) {
    Database& child = *entry->GetHandle();
    child.sName_ = entry->GetName();
    if (child.vecKeys_.empty()) {
      // A new empty node (every "Database" element of a file starts as one) has no sub-tree
      // to relink.
      child.sParentName_ = sName_;
      child.pParent_ = this;
    } else {
      LinkChild(this, entry);
    }
  }
  PlaceEntry(id == kInternName ? HashValue(entry->GetName()) : id, entry);
  return entry->GetHandle();
}

// Most keys a file adds are new keys of small nodes: those are appended here, inline.
inline void Database::PlaceEntry(unsigned id, MetaDatabaseEntry* entry) {
  const std::size_t size = vecKeys_.size();
  if (size < kScannedKeys && size < vecKeys_.capacity() && !uimEntries_.Active()) {
    bool held = false;
    for (const Key& key : vecKeys_) held |= key.id == id && key.entry != nullptr;
    if (!held) {
      // Built in place: a Key made first would be stored as two fields and read back as one
      // 16-byte word, a read the processor cannot take from the pending narrower stores.
      vecKeys_.emplace_back(entry, id);
      return;
    }
  } else if (vecKeys_.capacity() == 0) {
    // Each node of a file starts so: no key to find or index, only a list to make.
    PlaceFirstKey(id, entry);
    return;
  }
  PlaceEntryInGeneral(id, entry);
}

template <class T>
DataHandle<T> Database::GetHandle(unsigned id) {
  MetaDatabaseEntry* entry = FindEntry(id);
  if (entry == nullptr) return DataHandle<T>();
  DataHandle<T> handle = GetEntryHandle<T>(entry);
  if (!handle.IsValid()) {
    ::Print(PrintArea::Database, "\"%s\" in \"%s\" holds another type than the one asked for\n",
            entry->GetName().c_str(), sName_.c_str());
  }
  return handle;
}
