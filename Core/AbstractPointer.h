// Message argument boxes: a polymorphic owner of one pooled value with a type code.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "Core/MemoryManager.h"

// Argument type codes: only these three kinds are told apart; everything else is 7.
enum ArgumentType : unsigned {
  ARG_DOUBLE = 0,
  ARG_INT = 1,
  ARG_STRING = 2,
  ARG_OTHER = 7,
};

// The argument type code of T.
template <class T>
constexpr unsigned ArgumentTypeOf() {
  if constexpr (std::is_same_v<T, double>)
    return ARG_DOUBLE;
  else if constexpr (std::is_same_v<T, int>)
    return ARG_INT;
  else if constexpr (std::is_same_v<T, std::string>)
    return ARG_STRING;
  else
    return ARG_OTHER;
}

// A box as the bus and the listeners see it. Listeners read GetValue() as the type the message
// names for that position, after checking GetType() where scripts can send the message.
class AbstractPointerBase {
 public:
  AbstractPointerBase() = default;
  virtual ~AbstractPointerBase() = default;
  // Gives the value back to its pool; afterwards the box holds nothing.
  virtual void ReleaseValue() = 0;
  // Byte size of the box object itself, used to give the box back to its pool.
  virtual unsigned GetSize() const { return uSize_; }
  // The value, or null once released.
  virtual void* GetValue() = 0;
  // For a box made by PoolBox: releases the value and gives the box itself back to its pool.
  virtual void DestroyPooled() = 0;
  unsigned GetType() const { return uType_; }

 protected:
  unsigned uType_ = ARG_OTHER;
  unsigned uSize_ = 0;
};

// A box holding one pooled T. Move-only: exactly one box owns a value at a time, so a value
// is never released twice, and a box that is never handed to a sender frees its value itself.
template <class T>
class AbstractPointer final : public AbstractPointerBase {
 public:
  explicit AbstractPointer(const T& value) : pValue_(MemoryManager::Allocate<T>(value)) {
    uSize_ = sizeof(AbstractPointer<T>);
    uType_ = ArgumentTypeOf<T>();
  }
  AbstractPointer(AbstractPointer&& other) noexcept : pValue_(std::exchange(other.pValue_, nullptr)) {
    uSize_ = other.uSize_;
    uType_ = other.uType_;
  }
  AbstractPointer(const AbstractPointer&) = delete;
  AbstractPointer& operator=(const AbstractPointer&) = delete;
  AbstractPointer& operator=(AbstractPointer&&) = delete;
  ~AbstractPointer() override { ReleaseValue(); }

  void ReleaseValue() override {
    if (pValue_ != nullptr) MemoryManager::Free<T>(std::exchange(pValue_, nullptr));
  }
  void* GetValue() override { return pValue_; }
  void DestroyPooled() override { MemoryManager::Free(this); }

 private:
  T* pValue_;
};

// The one way to box a value for a sender: builds the box by value.
template <class T>
AbstractPointer<T> MakeAbstractPointer(const T& value) {
  return AbstractPointer<T>(value);
}

// Moves a by-value box into a pooled box of its own (the value is taken over, not copied).
template <class T>
AbstractPointerBase* PoolBox(AbstractPointer<T>&& box) {
  return MemoryManager::Construct<AbstractPointer<T>>(std::move(box));
}

// Releases a pooled box's value and gives the box back to its pool.
void DestroyPooledBox(AbstractPointerBase* box);

// Destroys `count` pooled boxes and the pointer array holding them (from AllocateMemory).
void DestroyPooledBoxArray(AbstractPointerBase** boxes, unsigned count);

// String literals travel as std::string.
inline AbstractPointer<std::string> MakeAbstractPointer(const char* text) {
  return AbstractPointer<std::string>(std::string(text));
}
