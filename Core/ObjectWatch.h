// A watch on one game object that tells, without touching it, whether the object still lives.
#pragma once

#include "Core/Database.h"
#include "Core/MessageHandler.h"

// Holds while the watched database entry lives: the entry clears the watch's handle when it ends,
// so an object destroyed and another made under its name (perhaps in the very same block) are
// told apart. A null handle, or one without its entry, never holds. Main thread only.
class ObjectWatch final : public DeliveryGuard {
 public:
  explicit ObjectWatch(const DataHandle<Database>& object);
  ~ObjectWatch();
  ObjectWatch(const ObjectWatch&) = delete;
  ObjectWatch& operator=(const ObjectWatch&) = delete;

  bool Holds() const override { return watched_.IsValid(); }
  // The watched object while it lives; null once it is gone.
  Database* Get() const { return watched_.pData_; }

 private:
  DatabaseEntry<Database>* Entry() const;

  DataHandle<Database> watched_;
};
