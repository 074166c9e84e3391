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
    for (const auto& [id, entry] : from->uimEntries_) {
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
      to->uimEntries_[id] = clone;
    }
    to->vecKeys_.reserve(from->vecKeys_.size());
    for (const auto& key : from->vecKeys_) to->vecKeys_.emplace_back(key.first, to->uimEntries_[HashValue(key.first)]);
  }
}

Database::~Database() {
  for (auto& [id, entry] : uimEntries_) DestroyEntry(entry);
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
      std::vector<MetaDatabaseEntry*> children;
      children.reserve(sub->uimEntries_.size());
      for (auto& [id, child] : sub->uimEntries_) children.push_back(child);
      // The node's own destructor must find nothing left to destroy.
      sub->uimEntries_.clear();
      sub->vecKeys_.clear();
      for (auto it = children.rbegin(); it != children.rend(); ++it) pending.emplace_back(*it, false);
      continue;
    }
    MetaDatabaseEntry* done = next;
    pending.pop_back();
    const unsigned size = done->GetSize();
    done->~MetaDatabaseEntry();
    FreeMemory(done, size);
  }
}

void Database::AppendEntry(unsigned id, const std::string& name, MetaDatabaseEntry* entry) {
  vecKeys_.emplace_back(name, entry);
  uimEntries_[id] = entry;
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
    for (auto& [id, grandChild] : child->uimEntries_) {
      if (grandChild->GetType() == META_DATABASE) pending.emplace_back(child, grandChild);
    }
  }
}

unsigned Database::GetType(unsigned id) const {
  auto found = uimEntries_.find(id);
  return found == uimEntries_.end() ? static_cast<unsigned>(META_MISSING) : found->second->GetType();
}

void Database::Remove(unsigned id) {
  auto found = uimEntries_.find(id);
  if (found == uimEntries_.end()) return;
  MetaDatabaseEntry* entry = found->second;
  uimEntries_.erase(found);
  // The key list holds the same entry pointer as the id map, so the key is found by it: a
  // pointer comparison per key instead of a name comparison.
  for (auto it = vecKeys_.begin(); it != vecKeys_.end(); ++it) {
    if (it->second == entry) {
      vecKeys_.erase(it);
      break;
    }
  }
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
  // Depth first in id-map order, as printing each entry in turn would: a node's line, then its
  // entries one level deeper, then the node's next sibling.
  std::vector<std::pair<MetaDatabaseEntry*, int>> pending;
  auto pushEntriesOf = [&pending](const Database& node, int depth) {
    const std::size_t first = pending.size();
    for (const auto& [id, entry] : node.uimEntries_) pending.emplace_back(entry, depth);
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
