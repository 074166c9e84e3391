// Size-class block pools: pages, free lists, guard patterns and the process-wide class table.
#include "Core/MemoryManager.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HP_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define HP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define HP_POISON(address, size) ((void)(address), (void)(size))
#define HP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

MemoryManagerTable* uimMemoryManagers_ = nullptr;

// The pools of the installed table by class exponent, so a hot allocation skips the hash map.
MemoryManager* gPoolsByExponent[32] = {};

void ForgetCachedPools() {
  for (MemoryManager*& pool : gPoolsByExponent) pool = nullptr;
}

constexpr unsigned RoundUp(unsigned value, unsigned multiple) { return (value + multiple - 1) / multiple * multiple; }

bool ValidatePattern(const char* start, unsigned count, unsigned char pattern) {
  for (unsigned i = 0; i < count; ++i) {
    if (static_cast<unsigned char>(start[i]) != pattern) return false;
  }
  return true;
}

}  // namespace

MemoryManager::MemoryManager(unsigned objectSize, unsigned blocksPerPage, unsigned initialPages)
    : uInitialPages_(initialPages), uObjectSize_(objectSize), uBlocksPerPage_(blocksPerPage) {
  const unsigned remainder = (uObjectSize_ + 1) % 4;
  uPaddingSize_ = remainder != 0 ? 4 - remainder : 0;
  const unsigned usedBytes = uObjectSize_ + uPaddingSize_ + 1;
  // A free block's link goes over the object bytes when they can hold it, else after the flag.
  uLinkOffset_ = uObjectSize_ >= sizeof(void*) ? 0 : RoundUp(usedBytes, alignof(void*));
  uBlockSize_ = RoundUp(uLinkOffset_ == 0 ? usedBytes : uLinkOffset_ + sizeof(void*), POOL_BLOCK_ALIGNMENT);
  uPageSize_ = PAGE_HEADER_SIZE + uBlocksPerPage_ * uBlockSize_;
  uBlockReciprocal_ = static_cast<unsigned>(((std::uint64_t{1} << 32) + uBlockSize_ - 1) / uBlockSize_);
  for (unsigned i = 0; i < uInitialPages_; ++i) {
    if (!Grow()) break;
  }
}

MemoryManager::~MemoryManager() {
  while (pPageList_ != nullptr) {
    void* page = pPageList_;
    HP_UNPOISON(page, uPageSize_);
    pPageList_ = *static_cast<void**>(page);
    std::free(page);
  }
  pFreeList_ = nullptr;
}

void*& MemoryManager::LinkOf(void* block) const {
  return *reinterpret_cast<void**>(static_cast<unsigned char*>(block) + uLinkOffset_);
}

// While free, a block is unreadable under AddressSanitizer, so a dangling use is caught.
void MemoryManager::PoisonFreeBlock(void* block) const { HP_POISON(block, uBlockSize_); }
void MemoryManager::UnpoisonBlock(void* block) const { HP_UNPOISON(block, uBlockSize_); }

bool MemoryManager::Grow() {
  void* page = std::aligned_alloc(POOL_BLOCK_ALIGNMENT, RoundUp(uPageSize_, POOL_BLOCK_ALIGNMENT));
  if (page == nullptr) return false;
  *static_cast<void**>(page) = pPageList_;
  pPageList_ = page;
  mapPages_.emplace(static_cast<const unsigned char*>(page), page);
  unsigned char* block = FirstBlock(page);
  for (unsigned i = 0; i < uBlocksPerPage_; ++i, block += uBlockSize_) {
    *FlagByte(block) = 0;
    LinkOf(block) = pFreeList_;
    pFreeList_ = block;
    std::memset(block + uObjectSize_, NEW_PAGE_PATTERN, uPaddingSize_);
    PoisonFreeBlock(block);
  }
  return true;
}

void* MemoryManager::AllocateBlock() {
  if (pFreeList_ == nullptr && !Grow()) return nullptr;
  void* block = pFreeList_;
  UnpoisonBlock(block);
  pFreeList_ = LinkOf(block);
  *FlagByte(block) |= 1;
  std::memset(block, IN_USE_PATTERN, uObjectSize_ + uPaddingSize_);
  ++uBlocksInUse_;
  return block;
}

// The page holding `block`, or null when it is in none or not on a block boundary.
void* MemoryManager::FindPage(void* block) const {
  const auto* address = static_cast<const unsigned char*>(block);
  // Most releases land in the page of the previous one; try it before the ordered lookup.
  if (pLastPage_ != nullptr && IsBlockOfPage(address, pLastPage_)) return pLastPage_;
  auto it = mapPages_.upper_bound(address);
  if (it == mapPages_.begin()) return nullptr;
  --it;
  if (!IsBlockOfPage(address, it->second)) return nullptr;
  pLastPage_ = it->second;
  return it->second;
}

bool MemoryManager::IsBlockOfPage(const unsigned char* address, void* page) const {
  const unsigned char* first = FirstBlock(page);
  if (address < first || address > static_cast<const unsigned char*>(page) + uPageSize_ - uBlockSize_) return false;
  // offset / uBlockSize_ by a multiply and shift: exact for the offsets a page can hold.
  const std::uint64_t offset = static_cast<std::uint64_t>(address - first);
  const std::uint64_t index = (offset * uBlockReciprocal_) >> 32;
  return index * uBlockSize_ == offset;
}

void MemoryManager::FreeBlock(void* block) {
  void* pageList = FindPage(block);
  HP_FAIL_IF(pageList == NULL, "Block to free not found in any pages");
  if (pageList == NULL) return;
  UnpoisonBlock(block);
  HP_FAIL_IF(!ValidatePattern(reinterpret_cast<char*>(block) + uObjectSize_, uPaddingSize_, IN_USE_PATTERN),
             "Padding Corrupted");
  std::memset(block, FREED_PATTERN, uObjectSize_ + uPaddingSize_);
  LinkOf(block) = pFreeList_;
  pFreeList_ = block;
  *FlagByte(block) &= static_cast<unsigned char>(~1u);
  --uBlocksInUse_;
  PoisonFreeBlock(block);
}

unsigned GetSizeClass(unsigned n) {
  HP_FAIL_IF(n > (1u << 31), "Pooled allocation too large");
  return n <= 4 ? 4u : std::bit_ceil(n);
}

MemoryManagerTable* GetMemoryManagers() { return uimMemoryManagers_; }

void SetMemoryManagers(MemoryManagerTable* table) {
  if (table != uimMemoryManagers_) ForgetCachedPools();
  uimMemoryManagers_ = table;
}

void DestroyMemoryManagers() {
  if (uimMemoryManagers_ == nullptr) return;
  for (auto& [sizeClass, pool] : *uimMemoryManagers_) delete pool;
  uimMemoryManagers_->clear();
  ForgetCachedPools();
}

MemoryManager* GetPoolForClass(unsigned sizeClass) {
  MemoryManager*& cached = gPoolsByExponent[std::countr_zero(sizeClass)];
  if (cached != nullptr) return cached;
  HP_FAIL_IF(uimMemoryManagers_ == NULL, "No memory manager table installed");
  MemoryManager*& pool = (*uimMemoryManagers_)[sizeClass];
  if (pool == nullptr) pool = new MemoryManager(sizeClass, 64, 1);
  cached = pool;
  return pool;
}

MemoryManager* FindPoolForClass(unsigned size) {
  if (MemoryManager* cached = gPoolsByExponent[std::countr_zero(size)]) return cached;
  HP_FAIL_IF(uimMemoryManagers_ == NULL, "Memory Manager being freed to does not exist...");
  if (uimMemoryManagers_ == NULL) return nullptr;
  HP_FAIL_IF((uimMemoryManagers_->find(size) == uimMemoryManagers_->end()),
             "Memory Manager being freed to does not exist...");
  auto it = uimMemoryManagers_->find(size);
  return it == uimMemoryManagers_->end() ? nullptr : it->second;
}

void* AllocateMemory(unsigned n) {
  void* block = GetPoolForClass(GetSizeClass(n))->AllocateBlock();
  HP_FAIL_IF(block == NULL, "Out of memory: no page for a pooled block");
  return block;
}

void FreeMemory(void* pointer, unsigned n) {
  if (MemoryManager* pool = FindPoolForClass(GetSizeClass(n))) pool->FreeBlock(pointer);
}
