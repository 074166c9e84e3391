// Database nodes: adding, replacing, removing, copying, paths and printing.
#include "Core/Database.h"

Database::Database(const Database& other)
    : sParentName_(other.sParentName_), pParent_(other.pParent_), sName_(other.sName_) {
  for (const auto& [id, entry] : other.uimEntries_) {
    MetaDatabaseEntry* clone = entry->Clone();
    clone->SetType(entry->GetType());
    uimEntries_[id] = clone;
  }
  vecKeys_.reserve(other.vecKeys_.size());
  for (const auto& key : other.vecKeys_) vecKeys_.emplace_back(key.first, uimEntries_[HashValue(key.first)]);
}

Database::~Database() {
  for (auto& [id, entry] : uimEntries_) DestroyEntry(entry);
}

void Database::DestroyEntry(MetaDatabaseEntry* entry) {
  const unsigned size = entry->GetSize();
  entry->~MetaDatabaseEntry();
  FreeMemory(entry, size);
}

void Database::AppendEntry(unsigned id, const std::string& name, MetaDatabaseEntry* entry) {
  vecKeys_.emplace_back(name, entry);
  uimEntries_[id] = entry;
}

void Database::LinkChild(Database* parent, MetaDatabaseEntry* entry) {
  Database& child = *static_cast<DatabaseEntry<Database>*>(entry)->GetHandle();
  child.sParentName_ = parent->sName_;
  child.pParent_ = parent;
  for (auto& [id, grandChild] : child.uimEntries_) {
    if (grandChild->GetType() == META_DATABASE) LinkChild(&child, grandChild);
  }
}

unsigned Database::GetType(unsigned id) const {
  auto found = uimEntries_.find(id);
  return found == uimEntries_.end() ? static_cast<unsigned>(META_MISSING) : found->second->GetType();
}

void Database::Remove(unsigned id) {
  auto found = uimEntries_.find(id);
  if (found == uimEntries_.end()) return;
  DestroyEntry(found->second);
  uimEntries_.erase(found);
  const std::string& name = ReverseHashValue(id);
  for (auto it = vecKeys_.begin(); it != vecKeys_.end(); ++it) {
    if (it->first == name) {
      vecKeys_.erase(it);
      break;
    }
  }
}

std::string Database::GetFullPath() const {
  std::string path = sName_;
  for (const Database* p = pParent_; p != nullptr && !p->sName_.empty(); p = p->pParent_) {
    path = p->sName_ + "." + path;
  }
  return path;
}

void Database::Print(int indent) const {
  for (const auto& [id, entry] : uimEntries_) entry->Print(indent + 1);
}
