// Size-class block pools: every small engine object (entries, messages, boxes) comes from here.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>

#include "Core/Assert.h"
#include "Core/PoolPoisoning.h"
#include "Core/Tables/PageSet.h"

// Fill patterns written into a block's object and guard bytes.
constexpr unsigned char NEW_PAGE_PATTERN = 0xAA;
constexpr unsigned char IN_USE_PATTERN = 0xDA;
constexpr unsigned char FREED_PATTERN = 0xFE;

// Every pooled block starts on this boundary, so any value type can live in one.
constexpr unsigned kPoolBlockAlignment = 16;

// One pool of equal blocks carved out of pages of `uBlocksPerPage_` blocks.
//
// Block layout: object bytes, guard bytes (so that object + guards + flag is a multiple of 4),
// one flag byte (bit 0 = in use), then slack up to the next 16-byte boundary. A free block keeps
// its free-list link in its first bytes; when the object part is too small for a pointer (the
// 4-byte class) the link lives in the slack after the flag, so it never touches the guards.
//
// Pages start on a power-of-two boundary at least as large as a page, so a block's page is its
// address with the low bits cleared; a table of the pool's pages confirms it is one of them.
class MemoryManager {
 public:
  // Makes a pool and its initial pages; stops silently at the first page the system refuses.
  MemoryManager(unsigned objectSize, unsigned blocksPerPage, unsigned initialPages);
  // Releases every page; blocks still in use are not reported.
  ~MemoryManager();
  MemoryManager(const MemoryManager&) = delete;
  MemoryManager& operator=(const MemoryManager&) = delete;

  // One block (object and guard bytes filled with IN_USE_PATTERN); null when no page can be added.
  // kClass, when given, is this pool's object size known at compile time (a size class, so the
  // pool must have been made with that object size); it lets the fills be done inline.
  template <unsigned kClass = 0>
  void* AllocateBlock();
  // Adds one page of free blocks; false when the system allocator refuses it.
  bool Grow();
  // Takes a block back; reports a block outside every page, or with damaged guard bytes.
  // kClass as for AllocateBlock.
  template <unsigned kClass = 0>
  void FreeBlock(void* block);
  // The checks of FreeBlock alone: reports a block outside every page or with damaged guard
  // bytes, and returns false then (a replacement handler may return); true when the block may
  // be released. Lets a typed release check the block before it runs a destructor on it.
  template <unsigned kClass = 0>
  bool CheckBlockToFree(void* block);
  // The rest of FreeBlock, for a block CheckBlockToFree accepted: fills it with FREED_PATTERN
  // and puts it on the free list.
  template <unsigned kClass = 0>
  void ReleaseCheckedBlock(void* block);

  // Raw storage for one T from the class of sizeof(T); the caller constructs it in place.
  // Fails the check when no memory can be had (never returns null). Inline at every use, as
  // Free is: out of line the compiler made it a call of its own for each type.
  template <class T>
  [[gnu::always_inline]] static inline T* Allocate();
  // A pooled copy of `value`. Fails the check when no memory can be had.
  template <class T>
  static T* Allocate(const T& value);
  // A pooled T constructed from `args`. Fails the check when no memory can be had.
  template <class T, class... Args>
  static T* Construct(Args&&... args);
  // Runs T's destructor and gives the block back to the class of sizeof(T). Inline at every use:
  // a database entry's release is two of these (its value's block, then its own), and a call
  // each costs as much as the pool's own checks.
  template <class T>
  [[gnu::always_inline]] static inline void Free(T* pointer);

  unsigned GetObjectSize() const { return uObjectSize_; }
  unsigned GetPaddingSize() const { return uPaddingSize_; }
  unsigned GetBlockSize() const { return uBlockSize_; }
  unsigned GetBlocksPerPage() const { return uBlocksPerPage_; }
  unsigned GetBlocksInUse() const { return uBlocksInUse_; }
  // Number of pages this pool holds.
  std::size_t GetPageCount() const { return setPages_.Size(); }
  // Offset of the free-list link inside a free block (0 unless the object part is too small).
  unsigned GetLinkOffset() const { return uLinkOffset_; }

 private:
  // Holds the next-page link and the address the page's storage was allocated at.
  static constexpr unsigned kPageHeaderSize = kPoolBlockAlignment;

  unsigned char* FirstBlock(void* page) const { return static_cast<unsigned char*>(page) + kPageHeaderSize; }
  template <unsigned kClass = 0>
  unsigned char* FlagByte(void* block) const {
    return static_cast<unsigned char*>(block) + FilledBytes<kClass>();
  }
  template <unsigned kClass = 0>
  void*& LinkOf(void* block) const;
  void* FindPage(void* block) const;
  void* AllocatePage() const;
  // Object bytes, guard bytes and both together, as constants when the class is known.
  template <unsigned kClass>
  unsigned ObjectBytes() const;
  template <unsigned kClass>
  unsigned GuardBytes() const;
  template <unsigned kClass>
  unsigned FilledBytes() const {
    return ObjectBytes<kClass>() + GuardBytes<kClass>();
  }
  // True when `address` is on a block boundary of `page`, the start of its aligned span.
  bool IsBlockOfPage(std::uintptr_t address, std::uintptr_t page) const;
  static bool ValidatePattern(const char* start, unsigned count, unsigned char pattern);
  // True when the block's guard bytes still hold IN_USE_PATTERN.
  template <unsigned kClass>
  bool GuardsIntact(void* block) const;
  void PoisonFreeBlock(void* block) const { HP_POISON(block, uBlockSize_); }
  void UnpoisonBlock(void* block) const { HP_UNPOISON(block, uBlockSize_); }

  void* pPageList_ = nullptr;  // newest page first
  void* pFreeList_ = nullptr;  // last released or last carved first
  unsigned uPageSize_;
  unsigned uInitialPages_;
  unsigned uObjectSize_;
  unsigned uPaddingSize_;
  unsigned uBlocksPerPage_;
  unsigned uBlockSize_;
  unsigned uBlocksInUse_ = 0;
  unsigned uLinkOffset_;
  unsigned uBlockReciprocal_;        // ceil(2^32 / uBlockSize_), to find a block's index without dividing
  std::uintptr_t uLastBlockOffset_;  // the last block's offset from the first
  std::uintptr_t uPageMask_;         // clears the offset inside a page from an address
  PageSet setPages_;                 // every page's start address
  // Page of the latest release. Starts as an address no page has (pages are aligned), so a block
  // below the first alignment boundary, whose page would be null, is still looked up and refused.
  mutable void* pLastPage_ = reinterpret_cast<void*>(std::uintptr_t{1});
};

// The process-wide size-class table: class (a power of two, at least 4) -> its pool.
using MemoryManagerTable = std::unordered_map<unsigned, MemoryManager*>;

// Where pools get their pages: `bytes` of storage aligned to kPoolBlockAlignment that std::free
// releases, or null to refuse the page.
using PageAllocator = void* (*)(std::size_t bytes);
// Installs the source of every later page (null restores the system allocator) and returns the
// previous one; lets tests make the system refuse pages.
PageAllocator SetPageAllocator(PageAllocator allocator);

// The smallest power of two that is at least max(n, 4).
unsigned GetSizeClass(unsigned n);
// The installed table; null before SetMemoryManagers.
MemoryManagerTable* GetMemoryManagers();
// Installs the table every pooled allocation uses (start-up, and each system in Synchronize).
void SetMemoryManagers(MemoryManagerTable* table);
// Releases every page of every pool and every pool, and empties the table (not the table object).
void DestroyMemoryManagers();
// Blocks handed out and not yet given back, over every pool of the installed table (0 without one).
unsigned CountBlocksInUse();
// Prints one line per size class that still has blocks handed out, smallest class first, and
// returns their total: called before the pools go, it lists what was never given back.
unsigned ReportBlocksInUse();
// The pool of class `sizeClass`, created on first use with one page of 64 blocks.
MemoryManager* GetPoolForClass(unsigned sizeClass);
// An untyped block of the class of n. Fails the check when no memory can be had.
inline void* AllocateMemory(unsigned n);
// Gives back a block of the class of n (the byte count it was allocated with); runs no destructor.
inline void FreeMemory(void* pointer, unsigned n);
// The existing pool of class `size`; reports "Memory Manager being freed to does not exist..."
// and returns null when the class has no pool.
MemoryManager* FindPoolForClass(unsigned size);

namespace pool_detail {
// The pools of the installed table by class exponent, so a hot allocation skips the hash map.
extern MemoryManager* gPoolsByExponent[32];
constexpr unsigned SizeClassOf(std::size_t n) { return n <= 4 ? 4u : static_cast<unsigned>(std::bit_ceil(n)); }
// Guard bytes of a class pool's block: they bring object + guards + flag to a multiple of 4,
// which for a power of two of at least 4 is always three bytes.
constexpr unsigned GuardBytesOfClass(unsigned) { return 3; }
// The cached pool for n bytes, or null when the class has none cached yet (or n is too large).
inline MemoryManager* CachedPoolFor(unsigned n) {
  return n <= (1u << 31) ? gPoolsByExponent[std::countr_zero(SizeClassOf(n))] : nullptr;
}
// AllocateMemory and FreeMemory for a class whose pool is not cached: they create or find it.
void* AllocateMemorySlow(unsigned n);
void FreeMemorySlow(void* pointer, unsigned n);
}  // namespace pool_detail

inline void* AllocateMemory(unsigned n) {
  MemoryManager* pool = pool_detail::CachedPoolFor(n);
  if (pool == nullptr) [[unlikely]]
    return pool_detail::AllocateMemorySlow(n);
  void* block = pool->AllocateBlock();
  HP_FAIL_IF(block == NULL, "Out of memory: no page for a pooled block");
  return block;
}

inline void FreeMemory(void* pointer, unsigned n) {
  MemoryManager* pool = pool_detail::CachedPoolFor(n);
  if (pool == nullptr) [[unlikely]]
    return pool_detail::FreeMemorySlow(pointer, n);
  pool->FreeBlock(pointer);
}

template <unsigned kClass>
inline void*& MemoryManager::LinkOf(void* block) const {
  const unsigned offset = kClass >= sizeof(void*) ? 0 : uLinkOffset_;
  return *reinterpret_cast<void**>(static_cast<unsigned char*>(block) + offset);
}

inline bool MemoryManager::IsBlockOfPage(std::uintptr_t address, std::uintptr_t page) const {
  // Integers, not pointers: the address may lie in another allocation than the page.
  // An address before the first block wraps round to a large offset, so one comparison bounds both ends.
  const std::uintptr_t offset = address - page - kPageHeaderSize;
  if (offset > uLastBlockOffset_) return false;
  // offset / uBlockSize_ by a multiply and shift: exact for the offsets a page can hold.
  const std::uint64_t index = (static_cast<std::uint64_t>(offset) * uBlockReciprocal_) >> 32;
  return index * uBlockSize_ == offset;
}

// The page holding `block`, or null when it is in none or not on a block boundary.
inline void* MemoryManager::FindPage(void* block) const {
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t pageBits = address & uPageMask_;
  void* page = reinterpret_cast<void*>(pageBits);
  // Most releases land in the page of the previous one, which needs no look-up.
  if (page != pLastPage_) {
    if (!setPages_.Contains(page)) return nullptr;
    pLastPage_ = page;
  }
  return IsBlockOfPage(address, pageBits) ? page : nullptr;
}

template <unsigned kClass>
inline unsigned MemoryManager::ObjectBytes() const {
  if constexpr (kClass == 0) {
    return uObjectSize_;
  } else {
    assert(kClass == uObjectSize_);
    return kClass;
  }
}

template <unsigned kClass>
inline unsigned MemoryManager::GuardBytes() const {
  if constexpr (kClass == 0) {
    return uPaddingSize_;
  } else {
    return pool_detail::GuardBytesOfClass(kClass);
  }
}

inline bool MemoryManager::ValidatePattern(const char* start, unsigned count, unsigned char pattern) {
  for (unsigned i = 0; i < count; ++i) {
    if (static_cast<unsigned char>(start[i]) != pattern) return false;
  }
  return true;
}

template <unsigned kClass>
inline bool MemoryManager::GuardsIntact(void* block) const {
  const char* guards = static_cast<const char*>(block) + ObjectBytes<kClass>();
  if constexpr (kClass != 0 && std::endian::native == std::endian::little) {
    // A class pool's three guard bytes and its flag byte, read as one word: one comparison
    // instead of three, on every release.
    static_assert(pool_detail::GuardBytesOfClass(kClass) == 3);
    std::uint32_t word;
    std::memcpy(&word, guards, sizeof(word));
    return (word & 0x00FFFFFFu) == IN_USE_PATTERN * 0x00010101u;
  } else {
    return ValidatePattern(guards, GuardBytes<kClass>(), IN_USE_PATTERN);
  }
}

template <unsigned kClass>
inline void* MemoryManager::AllocateBlock() {
  if (pFreeList_ == nullptr && !Grow()) [[unlikely]]
    return nullptr;
  void* block = pFreeList_;
  UnpoisonBlock(block);
  pFreeList_ = LinkOf<kClass>(block);
  // Released blocks lie anywhere in the pool's pages: asking for the next one's line now spares
  // the next allocation a wait on the link it keeps. (A prefetch reads nothing, so a poisoned
  // block is no concern.) Not for an empty list: asking for address 0 is not free, and a pool
  // that is handed back each block at once (the message bus's) would pay for it every time.
  if (pFreeList_ != nullptr) __builtin_prefetch(pFreeList_);
  *FlagByte<kClass>(block) |= 1;
  std::memset(block, IN_USE_PATTERN, FilledBytes<kClass>());
  ++uBlocksInUse_;
  return block;
}

template <unsigned kClass>
inline bool MemoryManager::CheckBlockToFree(void* block) {
  void* pageList = FindPage(block);
  HP_FAIL_IF(pageList == NULL, "Block to free not found in any pages");
  if (pageList == NULL) return false;
  UnpoisonBlock(block);
  const bool intact = GuardsIntact<kClass>(block);
  HP_FAIL_IF_TEXT(!intact,
                  "!ValidatePattern(reinterpret_cast<char*>(block) + uObjectSize_, uPaddingSize_, IN_USE_PATTERN)",
                  "Padding Corrupted");
  return intact;
}

template <unsigned kClass>
inline void MemoryManager::FreeBlock(void* block) {
  if (CheckBlockToFree<kClass>(block)) ReleaseCheckedBlock<kClass>(block);
}

template <unsigned kClass>
inline void MemoryManager::ReleaseCheckedBlock(void* block) {
  std::memset(block, FREED_PATTERN, FilledBytes<kClass>());
  LinkOf<kClass>(block) = pFreeList_;
  pFreeList_ = block;
  *FlagByte<kClass>(block) &= static_cast<unsigned char>(~1u);
  --uBlocksInUse_;
  PoisonFreeBlock(block);
}

template <class T>
T* MemoryManager::Allocate() {
  static_assert(alignof(T) <= kPoolBlockAlignment, "pooled types need at most 16-byte alignment");
  constexpr unsigned sizeClass = pool_detail::SizeClassOf(sizeof(T));
  MemoryManager* pool = pool_detail::gPoolsByExponent[std::countr_zero(sizeClass)];
  if (pool == nullptr) pool = GetPoolForClass(sizeClass);
  void* block = pool->AllocateBlock<sizeClass>();
  HP_FAIL_IF(block == NULL, "Out of memory: no page for a pooled object");
  return static_cast<T*>(block);
}

template <class T>
T* MemoryManager::Allocate(const T& value) {
  return new (Allocate<T>()) T(value);
}

template <class T, class... Args>
T* MemoryManager::Construct(Args&&... args) {
  return new (Allocate<T>()) T(std::forward<Args>(args)...);
}

template <class T>
void MemoryManager::Free(T* pointer) {
  // The class and the block are checked before the destructor runs: a release never creates a
  // pool, and a block released twice is reported by its guards instead of being destroyed twice.
  constexpr unsigned sizeClass = pool_detail::SizeClassOf(sizeof(T));
  MemoryManager* pool = pool_detail::gPoolsByExponent[std::countr_zero(sizeClass)];
  if (pool == nullptr) pool = FindPoolForClass(sizeClass);
  if (pool == nullptr || !pool->CheckBlockToFree<sizeClass>(pointer)) return;
  pointer->~T();
  pool->ReleaseCheckedBlock<sizeClass>(pointer);
}
