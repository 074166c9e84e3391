// Size-class block pools: pages, free lists, guard patterns and the process-wide class table.
#include "Core/MemoryManager.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "Core/Print.h"

// Indexed by the class's exponent (countr_zero of a power of two), so 32 slots cover every class
// from 4 up to 2^31. GetPoolForClass fills a slot on first use, and ForgetCachedPools clears them
// all.
MemoryManager* pool_detail::gPoolsByExponent[32] = {};

namespace {

MemoryManagerTable* uimMemoryManagers_ = nullptr;

using pool_detail::gPoolsByExponent;

// The default page source. AllocatePage recognises it by its address and calls posix_memalign
// itself, with the page's own alignment.
void* SystemPage(std::size_t bytes) { return std::aligned_alloc(kPoolBlockAlignment, bytes); }

// A page's alignment: the smallest power of two that holds the whole page.
std::size_t PageAlignment(unsigned pageSize) { return std::bit_ceil(static_cast<std::size_t>(pageSize)); }

PageAllocator gPageAllocator = &SystemPage;

// Cached pools belong to the table that was installed when they were looked up. Keeping them after
// a table change would serve blocks from pools the new table does not hold.
void ForgetCachedPools() {
  for (MemoryManager*& pool : gPoolsByExponent) pool = nullptr;
}

constexpr unsigned RoundUp(unsigned value, unsigned multiple) { return (value + multiple - 1) / multiple * multiple; }

}  // namespace

MemoryManager::MemoryManager(unsigned objectSize, unsigned blocksPerPage, unsigned initialPages)
    : uInitialPages_(initialPages), uObjectSize_(objectSize), uBlocksPerPage_(blocksPerPage) {
  assert(blocksPerPage > 0 && "a page holds at least one block");
  // Guards bring object plus guards plus flag to a multiple of 4. For objectSize 8: (8+1)%4 = 1,
  // so padding is 3 and usedBytes is 12. With 8-byte pointers the link offset is 0 and the block
  // size is RoundUp(12,16) = 16.
  const unsigned remainder = (uObjectSize_ + 1) % 4;
  uPaddingSize_ = remainder != 0 ? 4 - remainder : 0;
  const unsigned usedBytes = uObjectSize_ + uPaddingSize_ + 1;
  // A free block's link goes over the object bytes when they can hold it, else after the flag.
  uLinkOffset_ = uObjectSize_ >= sizeof(void*) ? 0 : RoundUp(usedBytes, alignof(void*));
  // For the 4-byte class with 8-byte pointers: usedBytes is 8, so the link sits at offset 8 and
  // the block rounds to 16.
  uBlockSize_ = RoundUp(uLinkOffset_ == 0 ? usedBytes : uLinkOffset_ + sizeof(void*), kPoolBlockAlignment);
  // For example, 64 blocks of 16 bytes plus the 16-byte header give 1040 bytes. PageAlignment
  // makes that 2048, and the mask then clears the low 11 bits.
  uPageSize_ = kPageHeaderSize + uBlocksPerPage_ * uBlockSize_;
  uBlockReciprocal_ = static_cast<unsigned>(((std::uint64_t{1} << 32) + uBlockSize_ - 1) / uBlockSize_);
  uLastBlockOffset_ = std::uintptr_t{uBlocksPerPage_ - 1} * uBlockSize_;
  const std::size_t alignment = PageAlignment(uPageSize_);
  uPageMask_ = ~static_cast<std::uintptr_t>(alignment - 1);
  // A refused page just ends the loop. AllocateBlock calls Grow again when its free list runs dry.
  for (unsigned i = 0; i < uInitialPages_; ++i) {
    if (!Grow()) break;
  }
}

MemoryManager::~MemoryManager() {
  while (pPageList_ != nullptr) {
    void* page = pPageList_;
    // The whole page is unpoisoned so its header links can be read. Word 1 is freed, not the page,
    // because a replacement source's storage may start before the aligned page.
    HP_UNPOISON(page, uPageSize_);
    pPageList_ = static_cast<void**>(page)[0];
    std::free(static_cast<void**>(page)[1]);
  }
  pFreeList_ = nullptr;
}

// Storage for one page on its alignment boundary, its header's two links set (next page: none
// yet); null when refused. The system allocator aligns it itself; a replacement source only
// promises 16 bytes, so the page is cut out of a block one alignment larger.
void* MemoryManager::AllocatePage() const {
  // The mask's complement plus one is the power-of-two alignment itself.
  const std::size_t alignment = ~uPageMask_ + 1;
  const std::size_t bytes = RoundUp(uPageSize_, kPoolBlockAlignment);
  void* storage = nullptr;
  void* page = nullptr;
  if (gPageAllocator == &SystemPage) {
    if (posix_memalign(&storage, alignment, bytes) != 0) return nullptr;
    page = storage;
  } else {
    // The storage is at least 16-aligned, so reaching the next boundary skips at most alignment −
    // 16 bytes. For example, storage at 2048k+16 gives a page at 2048(k+1), skipping 2032 bytes.
    storage = gPageAllocator(bytes + alignment - kPoolBlockAlignment);
    if (storage == nullptr) return nullptr;
    page = reinterpret_cast<void*>((reinterpret_cast<std::uintptr_t>(storage) + alignment - 1) & uPageMask_);
  }
  static_cast<void**>(page)[0] = nullptr;
  static_cast<void**>(page)[1] = storage;
  return page;
}

bool MemoryManager::Grow() {
  void* page = AllocatePage();
  if (page == nullptr) return false;
  // An address the set refuses to insert gives up the page and fails the growth.
  if (!setPages_.Insert(page)) {
    std::free(static_cast<void**>(page)[1]);
    return false;
  }
  static_cast<void**>(page)[0] = pPageList_;
  pPageList_ = page;
  unsigned char* block = FirstBlock(page);
  // Each block is pushed onto the free list, so this page's last block is handed out first.
  for (unsigned i = 0; i < uBlocksPerPage_; ++i, block += uBlockSize_) {
    *FlagByte(block) = 0;
    LinkOf(block) = pFreeList_;
    pFreeList_ = block;
    std::memset(block + uObjectSize_, NEW_PAGE_PATTERN, uPaddingSize_);
    PoisonFreeBlock(block);
  }
  return true;
}

unsigned GetSizeClass(unsigned n) {
  // Above 2^31 there is no power of two an unsigned can hold. For example, n=3 gives class 4, n=5
  // gives 8, and n=16 stays 16.
  HP_FAIL_IF(n > (1u << 31), "Pooled allocation too large");
  return n <= 4 ? 4u : std::bit_ceil(n);
}

PageAllocator SetPageAllocator(PageAllocator allocator) {
  const PageAllocator previous = gPageAllocator;
  gPageAllocator = allocator != nullptr ? allocator : &SystemPage;
  return previous;
}

MemoryManagerTable* GetMemoryManagers() { return uimMemoryManagers_; }

void SetMemoryManagers(MemoryManagerTable* table) {
  if (table != uimMemoryManagers_) ForgetCachedPools();
  uimMemoryManagers_ = table;
}

void DestroyMemoryManagers() {
  if (uimMemoryManagers_ == nullptr) return;
  // Only the pools go. The emptied table lets GetPoolForClass build fresh ones later.
  for (auto& [sizeClass, pool] : *uimMemoryManagers_) delete pool;
  uimMemoryManagers_->clear();
  ForgetCachedPools();
}

unsigned CountBlocksInUse() {
  if (uimMemoryManagers_ == nullptr) return 0;
  unsigned total = 0;
  for (const auto& [sizeClass, pool] : *uimMemoryManagers_) total += pool->GetBlocksInUse();
  return total;
}

unsigned ReportBlocksInUse() {
  if (uimMemoryManagers_ == nullptr) return 0;
  // The table's own order is the hash map's; a report reads better by class.
  const std::map<unsigned, MemoryManager*> byClass(uimMemoryManagers_->begin(), uimMemoryManagers_->end());
  unsigned total = 0;
  for (const auto& [sizeClass, pool] : byClass) {
    if (pool->GetBlocksInUse() == 0) continue;
    Print(PrintArea::MemoryManager, "Pool of class %u: %u blocks still in use\n", sizeClass, pool->GetBlocksInUse());
    total += pool->GetBlocksInUse();
  }
  return total;
}

MemoryManager* GetPoolForClass(unsigned sizeClass) {
  MemoryManager*& cached = gPoolsByExponent[std::countr_zero(sizeClass)];
  if (cached != nullptr) return cached;
  HP_FAIL_IF(uimMemoryManagers_ == NULL, "No memory manager table installed");
  // For a new class, operator[] inserts a null entry, which is then filled with a pool of one
  // 64-block page.
  MemoryManager*& pool = (*uimMemoryManagers_)[sizeClass];
  if (pool == nullptr) pool = new MemoryManager(sizeClass, 64, 1);
  cached = pool;
  return pool;
}

// The cache is read but never written here, and no pool is ever created.
MemoryManager* FindPoolForClass(unsigned size) {
  if (MemoryManager* cached = gPoolsByExponent[std::countr_zero(size)]) return cached;
  HP_FAIL_IF(uimMemoryManagers_ == NULL, "Memory Manager being freed to does not exist...");
  // This return is reached only if the failure handler returns.
  if (uimMemoryManagers_ == NULL) return nullptr;
  HP_FAIL_IF((uimMemoryManagers_->find(size) == uimMemoryManagers_->end()),
             "Memory Manager being freed to does not exist...");
  auto it = uimMemoryManagers_->find(size);
  return it == uimMemoryManagers_->end() ? nullptr : it->second;
}

void* pool_detail::AllocateMemorySlow(unsigned n) {
  void* block = GetPoolForClass(GetSizeClass(n))->AllocateBlock();
  HP_FAIL_IF(block == NULL, "Out of memory: no page for a pooled block");
  return block;
}

void pool_detail::FreeMemorySlow(void* pointer, unsigned n) {
  // When no pool exists for the class, the release is dropped after the report.
  if (MemoryManager* pool = FindPoolForClass(GetSizeClass(n))) pool->FreeBlock(pointer);
}
