// Watches on game objects, kept in the object's database entry.
#include "Core/ObjectWatch.h"

#include <typeinfo>

ObjectWatch::ObjectWatch(const DataHandle<Database>& object) : watched_(object) {
  // Only an entry holding a Database can be watched; anything else is treated as gone.
  if (watched_.pEntry_ == nullptr || watched_.pEntry_->GetValueType() != typeid(Database)) {
    watched_ = DataHandle<Database>();
    return;
  }
  Entry()->Watch(&watched_);
}

ObjectWatch::~ObjectWatch() {
  if (Entry() != nullptr) Entry()->Unwatch(&watched_);
}

DatabaseEntry<Database>* ObjectWatch::Entry() const { return static_cast<DatabaseEntry<Database>*>(watched_.pEntry_); }
