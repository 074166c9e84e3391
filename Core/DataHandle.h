// A non-owning two-pointer reference to one database value.
#pragma once

#include <string>

#include "Core/Assert.h"

class MetaDatabaseEntry;

// Refers to one entry (not to a key): it must be dropped before that entry is removed or
// replaced, which IsValid() cannot detect. Copied freely by value; owns nothing.
template <class T>
class DataHandle {
 public:
  DataHandle() = default;
  DataHandle(T* data, MetaDatabaseEntry* entry) : pData_(data), pEntry_(entry) {}
  DataHandle(const DataHandle&) = default;
  DataHandle& operator=(const DataHandle&) = default;
  ~DataHandle() {
    pData_ = nullptr;
    pEntry_ = nullptr;
  }

  // True when the handle points at a value and its entry.
  bool IsValid() const { return pData_ != nullptr && pEntry_ != nullptr; }

  // The value; a null handle reports "Attempt to dereference null data pointer".
  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }

  // On a handle to a Database: the lookups of that database (the handle must be valid).
  template <class U>
  DataHandle<U> GetHandle(const std::string& name) const {
    return Checked()->template GetHandle<U>(name);
  }
  template <class U>
  DataHandle<U> GetHandle(unsigned id) const {
    return Checked()->template GetHandle<U>(id);
  }

  T* pData_ = nullptr;
  MetaDatabaseEntry* pEntry_ = nullptr;

 private:
  T* Checked() const {
    HP_FAIL_IF(pData_ == NULL, "Attempt to dereference null data pointer");
    return pData_;
  }
};
