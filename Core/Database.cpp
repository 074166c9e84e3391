// Database nodes: adding, replacing, removing, copying, paths and printing.
#include "Core/Database.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Trees come from files and may nest as deep as a file does, so every walk over a sub-tree below
// (copy, destruction, relinking, printing) keeps its own work list instead of recursing.

namespace {

// The sub-database an entry holds; null for every other value (or a value the pool could not give).
Database* SubDatabaseOf(MetaDatabaseEntry* entry) { return GetEntryHandle<Database>(entry).pData_; }

}  // namespace

Database::Database(const Database& other)
    : sParentName_(other.sParentName_), pParent_(other.pParent_), sName_(other.sName_) {
  std::vector<std::pair<const Database*, Database*>> pending{{&other, this}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    to->uimEntries_.reserve(from->uimEntries_.size());
    for (const auto& [id, slot] : from->uimEntries_) {
      MetaDatabaseEntry* entry = slot.entry;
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
      to->uimEntries_[id] = Slot{clone, 0};
    }
    // The copy keeps the source's key order, without its holes.
    to->vecKeys_.reserve(from->vecKeys_.size() - from->uHoles_);
    for (const Key& key : from->vecKeys_) {
      if (key.entry == nullptr) continue;
      Slot& slot = to->uimEntries_.find(key.id)->second;
      slot.position = static_cast<std::uint32_t>(to->vecKeys_.size());
      to->vecKeys_.push_back(Key{key.name, slot.entry, key.id});
    }
  }
}

Database::~Database() {
  for (auto& [id, slot] : uimEntries_) DestroyEntry(slot.entry);
}

void Database::DestroyEntry(MetaDatabaseEntry* entry) {
  // Children go back to the pools before their node, in key-table order, as a recursive walk would
  // free them: the pools hand out the last freed block first, so the order is observable.
  std::vector<std::pair<MetaDatabaseEntry*, bool>> pending{{entry, false}};
  while (!pending.empty()) {
    auto& [next, expanded] = pending.back();
    Database* sub = expanded ? nullptr : SubDatabaseOf(next);
    if (sub != nullptr && !sub->uimEntries_.empty()) {
      expanded = true;
      // Pushed in reverse so the first child is taken first; the node's own destructor must find
      // nothing left to destroy.
      const std::size_t first = pending.size();
      for (auto& [id, slot] : sub->uimEntries_) pending.emplace_back(slot.entry, false);
      std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
      sub->uimEntries_.clear();
      sub->vecKeys_.clear();
      sub->uHoles_ = 0;
      continue;
    }
    MetaDatabaseEntry* done = next;
    pending.pop_back();
    const unsigned size = done->GetSize();
    done->~MetaDatabaseEntry();
    FreeMemory(done, size);
  }
}

void Database::PlaceEntry(unsigned id, const std::string& name, MetaDatabaseEntry* entry) {
  const auto position = static_cast<std::uint32_t>(vecKeys_.size());
  auto [found, added] = uimEntries_.try_emplace(id, Slot{entry, position});
  vecKeys_.push_back(Key{name, entry, id});
  if (added) return;
  // Replacing: the old entry goes and its key leaves a hole; the new key is at the end.
  const Slot replaced = found->second;
  found->second = Slot{entry, position};
  DropKey(replaced.position);
  DestroyEntry(replaced.entry);
}

void Database::DropKey(std::uint32_t position) {
  Key& key = vecKeys_[position];
  key.entry = nullptr;
  std::string().swap(key.name);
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
  for (Key& key : vecKeys_) {
    if (key.entry == nullptr) continue;
    uimEntries_.find(key.id)->second.position = kept;
    if (&vecKeys_[kept] != &key) vecKeys_[kept] = std::move(key);
    ++kept;
  }
  vecKeys_.resize(kept);
  uHoles_ = 0;
}

void Database::GetEntries(EntryList& out) const {
  out.clear();
  out.reserve(vecKeys_.size() - uHoles_);
  for (const Key& key : vecKeys_) {
    if (key.entry != nullptr) out.emplace_back(key.name, key.entry);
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
    for (auto& [id, slot] : child->uimEntries_) {
      if (slot.entry->GetType() == META_DATABASE) pending.emplace_back(child, slot.entry);
    }
  }
}

unsigned Database::GetType(unsigned id) const {
  auto found = uimEntries_.find(id);
  return found == uimEntries_.end() ? static_cast<unsigned>(META_MISSING) : found->second.entry->GetType();
}

void Database::Remove(unsigned id) {
  auto found = uimEntries_.find(id);
  if (found == uimEntries_.end()) return;
  const Slot slot = found->second;
  uimEntries_.erase(found);
  DropKey(slot.position);
  DestroyEntry(slot.entry);
}

std::string Database::GetFullPath() const {
  std::string path = sName_;
  for (const Database* p = pParent_; p != nullptr && !p->sName_.empty(); p = p->pParent_) {
    path = p->sName_ + "." + path;
  }
  return path;
}

void Database::Print(int indent) const {
  // Depth first in id-map order, as printing each entry in turn would: a node's line, then its
  // entries one level deeper, then the node's next sibling.
  std::vector<std::pair<MetaDatabaseEntry*, int>> pending;
  auto pushEntriesOf = [&pending](const Database& node, int depth) {
    const std::size_t first = pending.size();
    for (const auto& [id, slot] : node.uimEntries_) pending.emplace_back(slot.entry, depth);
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
    for (int i = 0; i < depth; ++i) std::fputs("  ", stdout);
    PrintEntryLine(entry->GetName(), *sub);
    pushEntriesOf(*sub, depth + 1);
  }
}
