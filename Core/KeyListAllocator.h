// The allocator of database key lists: lists of a new node's first size are kept for reuse.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "Core/PoolPoisoning.h"

namespace key_list_detail {

// Released lists of one byte size, linked through their own first bytes, per thread. Loading a
// level makes and frees thousands of small nodes; their lists come and go at the rate of the
// node pool's blocks, and the general heap, asked for each in turn, costs more than the node.
template <std::size_t kBytes>
class ListCache {
 public:
  // A kept list, or null when none is.
  static void* Take() {
    State& state = tState_;
    Link* link = state.pHead_;
    if (link == nullptr) return nullptr;
    state.pHead_ = link->pNext_;
    --state.uCount_;
    return link;
  }
  // Keeps `list` for reuse; false (the caller frees it) when enough are kept already, or when
  // the thread is ending and its kept lists are gone.
  static bool Keep(void* list) {
    State& state = tState_;
    if (state.bClosed_ || state.uCount_ == MAX_KEPT) return false;
    if (!state.bArmed_) {
      thread_local Releaser releaser;
      state.bArmed_ = true;
    }
    state.pHead_ = new (list) Link{state.pHead_};
    ++state.uCount_;
    return true;
  }

 private:
  static constexpr std::size_t MAX_KEPT = 4096;
  struct Link {
    Link* pNext_;
  };
  // Plain data, so it stays usable while the thread's other objects end (a node destroyed after
  // the releaser below finds the cache closed and frees its list itself).
  struct State {
    Link* pHead_;
    std::size_t uCount_;
    bool bArmed_;
    bool bClosed_;
  };
  // Gives the kept lists back to the heap when the thread ends.
  struct Releaser {
    ~Releaser() {
      State& state = tState_;
      while (state.pHead_ != nullptr) ::operator delete(std::exchange(state.pHead_, state.pHead_->pNext_));
      state.uCount_ = 0;
      state.bClosed_ = true;
    }
  };
  static thread_local State tState_;
};

template <std::size_t kBytes>
thread_local typename ListCache<kBytes>::State ListCache<kBytes>::tState_{};

}  // namespace key_list_detail

// A std::allocator that keeps released lists of kSmall elements (the capacity a node's list
// starts with) for the next list of that size on the same thread. Under AddressSanitizer every
// list goes back to the heap, so a use after release is still caught.
template <class T, std::size_t kSmall>
class KeyListAllocator {
 public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = KeyListAllocator<U, kSmall>;
  };

  KeyListAllocator() = default;
  template <class U>
  KeyListAllocator(const KeyListAllocator<U, kSmall>&) {}

  T* allocate(std::size_t n) {
#if !defined(HP_ADDRESS_SANITIZER)
    if (n == kSmall) {
      if (void* list = Cache::Take()) return static_cast<T*>(list);
    }
#endif
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* list, std::size_t n) {
#if !defined(HP_ADDRESS_SANITIZER)
    if (n == kSmall && Cache::Keep(list)) return;
#endif
    std::allocator<T>().deallocate(list, n);
  }

  friend bool operator==(const KeyListAllocator&, const KeyListAllocator&) { return true; }

 private:
  static_assert(sizeof(T) * kSmall >= sizeof(void*), "a kept list holds its link");
  using Cache = key_list_detail::ListCache<sizeof(T) * kSmall>;
};
