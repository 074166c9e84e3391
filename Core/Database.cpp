// Database nodes: adding, replacing, removing, copying, paths and printing.
#include "Core/Database.h"
#include "Core/Print.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

// Trees come from files and may nest as deep as a file does, so every walk over a sub-tree below
// (copy, destruction, relinking, printing) keeps its own work list instead of recursing.

namespace {

// The sub-database an entry of a node holds (found by its kind code); null for every other value
// (or a value the pool could not give).
Database* SubDatabaseOf(MetaDatabaseEntry* entry) {
  if (entry->GetType() != META_DATABASE) return nullptr;
  return static_cast<DatabaseEntry<Database>*>(entry)->GetHandle().pData_;
}

}  // namespace

Database::Database(const Database& other)
    : sParentName_(other.sParentName_), pParent_(other.pParent_), sName_(other.sName_) {
  std::vector<std::pair<const Database*, Database*>> pending{{&other, this}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    // The copy keeps the source's key order, without its holes.
    const std::uint32_t count = static_cast<std::uint32_t>(from->vecKeys_.size()) - from->uHoles_;
    to->vecKeys_.reserve(count);
    if (count > kScannedKeys) to->uimEntries_.Reserve(count);
    for (const Key& key : from->vecKeys_) {
      MetaDatabaseEntry* entry = key.entry;
      if (entry == nullptr) continue;
      MetaDatabaseEntry* clone = nullptr;
      if (const Database* sub = SubDatabaseOf(entry)) {
        // An empty node with the source's names and parent, filled when its turn comes.
        auto* copy = MemoryManager::Construct<DatabaseEntry<Database>>(entry->GetName());
        Database& node = *copy->GetHandle().pData_;
        node.sParentName_ = sub->sParentName_;
        node.pParent_ = sub->pParent_;
        node.sName_ = sub->sName_;
        pending.emplace_back(sub, &node);
        clone = copy;
      } else {
        clone = entry->Clone();
      }
      clone->SetType(entry->GetType());
      if (count > kScannedKeys) to->uimEntries_.Set(key.id, static_cast<std::uint32_t>(to->vecKeys_.size()));
      to->vecKeys_.push_back(Key{clone, key.id});
    }
  }
}

Database::~Database() {
  if (vecKeys_.size() > uHoles_) DestroyEntries(vecKeys_.data(), vecKeys_.data() + vecKeys_.size());
}

void Database::DestroyEntry(MetaDatabaseEntry* entry) {
  Database* top = SubDatabaseOf(entry);
  if (top == nullptr || top->vecKeys_.empty()) {
    entry->Destroy();
    return;
  }
  const Key key{entry, 0};
  DestroyEntries(&key, &key + 1);
}

void Database::DestroyEntries(const Key* first, const Key* last) {
  // Children go back to the pools before their node, last key first: the reverse of the order
  // in which a file adds them. The pools hand out the last freed block first, so the next tree
  // read gets the same blocks back in the order it was given them before, and the walk starts
  // with what was added last, which is the likeliest to be still in the cache. (In key order,
  // each read would get its blocks in the reverse order of the one before, and the walk would
  // start with the coldest entries: about a tenth slower on a 1 MB level.)
  // Replacing a sub-tree is common while a level loads, so the work list keeps its storage from
  // one destruction to the next. An entry's own destructor may free another tree meanwhile (a
  // value holding a Database); that inner walk gets a list of its own.
  thread_local PendingEntries reused;
  thread_local bool reusedBusy = false;
  PendingEntries own;
  const bool reuse = !reusedBusy;
  PendingEntries& pending = reuse ? reused : own;
  reusedBusy = true;
  // Pushed in key order, so the last key is taken first.
  for (const Key* key = first; key != last; ++key) {
    if (key->entry != nullptr) pending.emplace_back(key->entry, false);
  }
  while (!pending.empty()) {
    auto& [next, expanded] = pending.back();
    Database* sub = expanded ? nullptr : SubDatabaseOf(next);
    if (sub != nullptr && !sub->vecKeys_.empty()) {
      expanded = true;
      // The node's own destructor must find nothing left to destroy.
      for (const Key& key : sub->vecKeys_) {
        if (key.entry != nullptr) pending.emplace_back(key.entry, false);
      }
      sub->vecKeys_.clear();
      sub->uHoles_ = 0;
      sub->uimEntries_.Clear();
      continue;
    }
    MetaDatabaseEntry* done = next;
    pending.pop_back();
    done->Destroy();
  }
  if (reuse) reusedBusy = false;
}

void Database::PlaceFirstKey(unsigned id, MetaDatabaseEntry* entry) {
  // A list never made holds no key, so the node has no index either.
  assert(vecKeys_.capacity() == 0 && !uimEntries_.Active());
  vecKeys_.reserve(kFirstKeys);
  vecKeys_.emplace_back(entry, id);
}

void Database::PlaceEntryInGeneral(unsigned id, MetaDatabaseEntry* entry) {
  // A node's first list is made by PlaceFirstKey; from here on it only grows.
  assert(vecKeys_.capacity() != 0);
  const auto position = static_cast<std::uint32_t>(vecKeys_.size());
  std::uint32_t replaced = KeyIndex::kNone;
  if (uimEntries_.Active()) {
    replaced = uimEntries_.Set(id, position);
  } else {
    replaced = FindKey(id);
    if (position + 1 > kScannedKeys) {
      // Growing beyond a scan: index every live key, the new one included.
      for (std::uint32_t i = 0; i < position; ++i) {
        if (vecKeys_[i].entry != nullptr && i != replaced) uimEntries_.Set(vecKeys_[i].id, i);
      }
      uimEntries_.Set(id, position);
    }
  }
  vecKeys_.emplace_back(entry, id);
  if (replaced == KeyIndex::kNone) return;
  // Replacing: the old entry goes and its key leaves a hole; the new key is at the end.
  MetaDatabaseEntry* old = vecKeys_[replaced].entry;
  DropKey(replaced);
  DestroyEntry(old);
}

void Database::DropKey(std::uint32_t position) {
  vecKeys_[position].entry = nullptr;
  ++uHoles_;
  // Holes at the end are simply dropped.
  while (!vecKeys_.empty() && vecKeys_.back().entry == nullptr) {
    vecKeys_.pop_back();
    --uHoles_;
  }
  if (uHoles_ * 2 > vecKeys_.size()) CompactKeys();
}

void Database::CompactKeys() {
  std::uint32_t kept = 0;
  for (const Key& key : vecKeys_) {
    if (key.entry == nullptr) continue;
    if (uimEntries_.Active()) uimEntries_.Set(key.id, kept);
    vecKeys_[kept++] = key;
  }
  vecKeys_.resize(kept);
  uHoles_ = 0;
}

void Database::GetEntries(EntryList& out) const {
  out.clear();
  out.reserve(vecKeys_.size() - uHoles_);
  for (const Key& key : vecKeys_) {
    if (key.entry != nullptr) out.emplace_back(key.entry->GetName(), key.entry);
  }
}

void Database::LinkChild(Database* parent, MetaDatabaseEntry* entry) {
  std::vector<std::pair<Database*, MetaDatabaseEntry*>> pending{{parent, entry}};
  while (!pending.empty()) {
    const auto [above, childEntry] = pending.back();
    pending.pop_back();
    Database* child = SubDatabaseOf(childEntry);
    if (child == nullptr) continue;
    child->sParentName_ = above->sName_;
    child->pParent_ = above;
    for (const Key& key : child->vecKeys_) {
      if (key.entry != nullptr && key.entry->GetType() == META_DATABASE) pending.emplace_back(child, key.entry);
    }
  }
}

unsigned Database::GetType(unsigned id) const {
  const MetaDatabaseEntry* entry = FindEntry(id);
  return entry == nullptr ? static_cast<unsigned>(META_MISSING) : entry->GetType();
}

void Database::Remove(unsigned id) {
  const std::uint32_t position = uimEntries_.Active() ? uimEntries_.Erase(id) : FindKey(id);
  if (position == KeyIndex::kNone) return;
  MetaDatabaseEntry* entry = vecKeys_[position].entry;
  DropKey(position);
  DestroyEntry(entry);
}

std::string Database::GetFullPath() const {
  std::string path = sName_;
  for (const Database* p = pParent_; p != nullptr && !p->sName_.empty(); p = p->pParent_) {
    path = p->sName_ + "." + path;
  }
  return path;
}

void Database::Print(int indent) const {
  // Depth first in key order, as printing each entry in turn would: a node's line, then its
  // entries one level deeper, then the node's next sibling.
  std::vector<std::pair<MetaDatabaseEntry*, int>> pending;
  auto pushEntriesOf = [&pending](const Database& node, int depth) {
    const std::size_t first = pending.size();
    for (const Key& key : node.vecKeys_) {
      if (key.entry != nullptr) pending.emplace_back(key.entry, depth);
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
  };
  pushEntriesOf(*this, indent + 1);
  while (!pending.empty()) {
    const auto [entry, depth] = pending.back();
    pending.pop_back();
    const Database* sub = SubDatabaseOf(entry);
    if (sub == nullptr) {
      entry->Print(depth);
      continue;
    }
    for (int i = 0; i < depth; ++i) PrintRawText("  ");
    PrintEntryLine(entry->GetName(), *sub);
    pushEntriesOf(*sub, depth + 1);
  }
}
