// Object announcements delivered only while the announced object lives.
#include "Core/ObjectAnnouncement.h"

#include <typeinfo>

#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"

namespace {

// Holds while the watched database entry lives: the entry clears the handle when it ends.
class ObjectWatch final : public DeliveryGuard {
 public:
  explicit ObjectWatch(const DataHandle<Database>& object) : watched_(object) {
    if (Entry() != nullptr) Entry()->Watch(&watched_);
  }
  ~ObjectWatch() {
    if (Entry() != nullptr) Entry()->Unwatch(&watched_);
  }
  ObjectWatch(const ObjectWatch&) = delete;
  ObjectWatch& operator=(const ObjectWatch&) = delete;

  bool Holds() const override { return watched_.IsValid(); }

 private:
  DatabaseEntry<Database>* Entry() const { return static_cast<DatabaseEntry<Database>*>(watched_.pEntry_); }

  DataHandle<Database> watched_;
};

}  // namespace

bool AnnounceObject(const char* message, DataHandle<Database> object, const std::string& name,
                    const std::string& level) {
  // Only a handle with its entry can be watched; every object of a level has one.
  HP_FAIL_IF(!object.IsValid() || object.pEntry_->GetValueType() != typeid(Database),
             "An announced object needs its database entry");
  if (!object.IsValid()) return false;
  ObjectWatch watch(object);
  Messages().SendImmediateWhile(watch, message, MakeAbstractPointer(object), MakeAbstractPointer(name),
                                MakeAbstractPointer(level));
  return watch.Holds();
}
