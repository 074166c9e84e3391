// Size-class pools: classes, page growth, hand-out order, fill patterns, alignment and the checks.
#include "Core/MemoryManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Support/Pools.h"

namespace {

// GetSizeClass rounds a request up to the next power of two and never goes below 4: 1 through 4
// give 4, 5 gives 8, 44 and 60 give 64, and 65 gives 128.
TEST(SizeClassTest, RoundsUpToAPowerOfTwoOfAtLeastFour) {
  // clang-format off
  const std::pair<unsigned, unsigned> cases[] = {{1, 4},  {2, 4},   {3, 4},   {4, 4},    {5, 8},
                                                  {44, 64}, {60, 64}, {64, 64}, {65, 128}, {510, 512}};
  // clang-format on
  for (auto [n, expected] : cases) EXPECT_EQ(GetSizeClass(n), expected) << "n = " << n;
}

using MemoryManagerTest = PoolTest;

// A pool is made on the first request in a class and keyed in table_ by its class. With 64 blocks
// live the 16-byte pool still has one page, so the 65th request is the first that finds no free
// block and must add a page.
TEST_F(MemoryManagerTest, FirstAllocationCreatesOnePageAndThe65thInUseAddsAnother) {
  std::vector<void*> blocks;
  blocks.push_back(AllocateMemory(16));
  // The request for 16 bytes made exactly one pool, for class 16.
  ASSERT_EQ(table_.size(), 1u);
  MemoryManager* pool = table_.at(16);
  EXPECT_EQ(pool->GetPageCount(), 1u);
  while (blocks.size() < 64) blocks.push_back(AllocateMemory(16));
  EXPECT_EQ(pool->GetPageCount(), 1u);
  // All 64 blocks of the first page are live, so this request grows the pool.
  blocks.push_back(AllocateMemory(16));
  EXPECT_EQ(pool->GetPageCount(), 2u);
  EXPECT_EQ(pool->GetBlocksInUse(), 65u);
  // Every block goes back, so the in-use count falls to zero whichever page a block came from.
  for (void* block : blocks) FreeMemory(block, 16);
  EXPECT_EQ(pool->GetBlocksInUse(), 0u);
}

// Blocks of a fresh page are handed out from its highest address downward, and a released block is
// the next one handed out.
TEST_F(MemoryManagerTest, HandsOutFromThePageEndAndReusesTheLastReleasedBlock) {
  auto* first = static_cast<unsigned char*>(AllocateMemory(32));
  auto* second = static_cast<unsigned char*>(AllocateMemory(32));
  // The stride comes from the pool, because a block holds more than the 32 object bytes.
  const unsigned stride = table_.at(32)->GetBlockSize();
  // The first block sits one stride above the second, so hand-out walks down the page.
  EXPECT_EQ(first - second, static_cast<std::ptrdiff_t>(stride));  // block 63, then block 62
  FreeMemory(first, 32);
  // The block released last comes back first.
  EXPECT_EQ(AllocateMemory(32), first);
  FreeMemory(first, 32);
  FreeMemory(second, 32);
}

// Each class from 4 to 512 is checked: every address must be a multiple of 16, and every pool must
// keep 3 padding bytes after the object.
TEST_F(MemoryManagerTest, EveryBlockIsAlignedForAnyValueAndKeepsThreeGuardBytes) {
  // The classes are 4, 8, 16, 32, 64, 128, 256 and 512, which is eight pools.
  for (unsigned sizeClass = 4; sizeClass <= 512; sizeClass *= 2) {
    std::vector<void*> blocks;
    // 70 is more than the 64 blocks one 16-byte page held above, so at least that class is checked
    // past its first page.
    for (int i = 0; i < 70; ++i) {
      blocks.push_back(AllocateMemory(sizeClass));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % 16, 0u) << "class " << sizeClass;
    }
    EXPECT_EQ(table_.at(sizeClass)->GetPaddingSize(), 3u);
    for (void* block : blocks) FreeMemory(block, sizeClass);
  }
}

// Three patterns are checked. A fresh allocation is IN_USE_PATTERN through its guards, with the
// flag bit set. A never-used block keeps NEW_PAGE_PATTERN in its guards. A released block is
// FREED_PATTERN, with the flag bit clear.
TEST_F(MemoryManagerTest, FillPatternsMarkFreshInUseAndFreedBlocks) {
  for (unsigned sizeClass : {4u, 8u, 64u}) {
    auto* block = static_cast<unsigned char*>(AllocateMemory(sizeClass));
    const MemoryManager* pool = table_.at(sizeClass);
    // The object bytes as well as the 3 guard bytes carry the in-use pattern, so the check runs to
    // sizeClass + 3.
    for (unsigned i = 0; i < sizeClass + 3; ++i) ASSERT_EQ(block[i], IN_USE_PATTERN) << i;
    // Bit 0 of the byte just past the guards is the in-use flag.
    EXPECT_EQ(block[sizeClass + 3] & 1, 1) << "in-use flag";

    // A never-used neighbour (the next block handed out) still carries the fresh-page guards.
    unsigned char* neighbour = block - pool->GetBlockSize();
    // Blocks are handed out downward, so the block one stride lower is the one handed out next and
    // has not been touched since its page was made.
    RevealFreedBlock(neighbour, pool->GetBlockSize());
    for (unsigned i = sizeClass; i < sizeClass + 3; ++i) EXPECT_EQ(neighbour[i], NEW_PAGE_PATTERN);

    FreeMemory(block, sizeClass);
    RevealFreedBlock(block, pool->GetBlockSize());
    // When the link offset is 0, the first pointer-sized bytes of a released block are skipped by
    // the pattern check. With any other offset, every byte from 0 through the guards must hold
    // FREED_PATTERN.
    const unsigned linkEnd = pool->GetLinkOffset() == 0 ? sizeof(void*) : 0;
    for (unsigned i = linkEnd; i < sizeClass + 3; ++i) ASSERT_EQ(block[i], FREED_PATTERN) << "class " << sizeClass;
    // Releasing a block clears its in-use bit.
    EXPECT_EQ(block[sizeClass + 3] & 1, 0) << "in-use flag";
  }
}

// GetSizeClass(sizeof(int)) is 4 here, so all 200 ints share the smallest class.
TEST_F(MemoryManagerTest, FourByteClassKeepsTwoHundredLiveIntsIntact) {
  std::vector<int*> values;
  for (int i = 0; i < 200; ++i) values.push_back(MemoryManager::Allocate<int>(i * 7));
  // Every even-indexed value is released while its odd neighbours stay live.
  for (int i = 0; i < 200; i += 2) MemoryManager::Free(values[i]);
  // Releasing a block must not touch the neighbouring blocks that are still live.
  for (int i = 1; i < 200; i += 2) EXPECT_EQ(*values[i], i * 7);
  // The released blocks are reused for new values: an odd i keeps i * 7 and an even i now holds
  // -i, so 3 keeps 21 and 4 holds -4.
  for (int i = 0; i < 200; i += 2) values[i] = MemoryManager::Allocate<int>(-i);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(*values[i], i % 2 ? i * 7 : -i);
  for (int* value : values) MemoryManager::Free(value);
  EXPECT_EQ(BlocksInUse(), 0u);
}

// Allocate<T>(args) constructs a T in a pooled block, and Free<T> destroys it before the block
// goes back.
TEST_F(MemoryManagerTest, TypedAllocationConstructsAndFreeDestroys) {
  std::string* text = MemoryManager::Allocate<std::string>(std::string(100, 'x'));
  EXPECT_EQ(*text, std::string(100, 'x'));
  // The value comes from this placement new, so the check does not depend on what
  // Allocate<double>() with no argument leaves in the block.
  double* zero = new (MemoryManager::Allocate<double>()) double();
  EXPECT_EQ(*zero, 0.0);
  MemoryManager::Free(text);  // the string's own heap buffer goes too (LeakSanitizer would tell)
  MemoryManager::Free(zero);
  EXPECT_EQ(BlocksInUse(), 0u);
}

// DestroyMemoryManagers tears the pools down while two blocks are still live and leaves table_
// empty.
TEST_F(MemoryManagerTest, DestroyingPoolsWithBlocksInUseReportsNothing) {
  AllocateMemory(8);
  // A uint64_t is 8 bytes, so this block shares the class-8 pool with the one above.
  MemoryManager::Allocate<std::uint64_t>(5u);
  DestroyMemoryManagers();
  EXPECT_TRUE(table_.empty());
}

// ReportBlocksInUse returns the total of live blocks and prints one line per class that still has
// any. Here the class-8 line comes before the string's class.
TEST_F(MemoryManagerTest, ReportListsTheClassesWithBlocksStillInUse) {
  EXPECT_EQ(ReportBlocksInUse(), 0u) << "no pool yet";
  void* kept8 = AllocateMemory(8);
  // An allocate-and-release pair leaves the class-8 count as it was.
  FreeMemory(AllocateMemory(8), 8);
  std::string* kept64 = MemoryManager::Allocate<std::string>("kept");
  // This value is never released, so it is the second live block of class 8.
  MemoryManager::Allocate<std::uint64_t>(1u);
  FreeMemory(AllocateMemory(128), 128);  // a class with every block back is not listed
  // The three live blocks are kept8, the uint64_t and the string.
  EXPECT_EQ(CountBlocksInUse(), 3u);

  testing::internal::CaptureStdout();
  EXPECT_EQ(ReportBlocksInUse(), 3u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "MemoryManager: Pool of class 8: 2 blocks still in use\n"
            "MemoryManager: Pool of class " +
                std::to_string(GetSizeClass(sizeof(std::string))) + ": 1 blocks still in use\n");
  FreeMemory(kept8, 8);
  MemoryManager::Free(kept64);
}

// Pages come from a source that gives `gPagesLeft` more pages and then refuses.
int gPagesLeft = 0;
// Gives out gPagesLeft more pages, each aligned to kPoolBlockAlignment, and returns nullptr from
// then on. For example, gPagesLeft = 2 lets two page requests succeed, and the third gets nullptr.
void* CountedPage(std::size_t bytes) {
  if (gPagesLeft == 0) return nullptr;
  --gPagesLeft;
  return std::aligned_alloc(kPoolBlockAlignment, bytes);
}

// Installs CountedPage as the page source for each test and puts back the source it replaced,
// which SetPageAllocator returns, when the test ends.
class PageRefusalTest : public PoolTest {
 protected:
  PageRefusalTest() { previous_ = SetPageAllocator(&CountedPage); }
  ~PageRefusalTest() override { SetPageAllocator(previous_); }
  PageAllocator previous_ = nullptr;
};

// With one page allowed, the pool built with (16, 4, 1) holds 4 blocks in its one page. The fifth
// request therefore needs a page the source refuses.
TEST_F(PageRefusalTest, ARefusedPageLeavesThePoolAsItWas) {
  gPagesLeft = 1;
  // This construction uses the one page allowed, so gPagesLeft is 0 from here on.
  MemoryManager pool(16, 4, 1);
  std::vector<void*> blocks;
  for (int i = 0; i < 4; ++i) blocks.push_back(pool.AllocateBlock());
  // A refused page makes AllocateBlock return nullptr, with no abort.
  EXPECT_EQ(pool.AllocateBlock(), nullptr);
  // Grow reports the refusal as false and changes neither the page count nor the in-use count.
  EXPECT_FALSE(pool.Grow());
  EXPECT_EQ(pool.GetPageCount(), 1u);
  EXPECT_EQ(pool.GetBlocksInUse(), 4u);
  pool.FreeBlock(blocks.back());
  // A free block is handed out without asking for a page.
  EXPECT_EQ(pool.AllocateBlock(), blocks.back()) << "a block given back is still handed out";
  gPagesLeft = 1;
  // All 4 blocks are live again, so this request grows the pool into the newly allowed page.
  EXPECT_NE(pool.AllocateBlock(), nullptr) << "the next page the system gives is used";
  EXPECT_EQ(pool.GetPageCount(), 2u);
}

// The pool asks for 5 pages but the source gives only 2. Construction keeps those 2, reports
// nothing, and hands out no block.
TEST_F(PageRefusalTest, TheConstructorStopsSilentlyAtTheFirstRefusal) {
  gPagesLeft = 2;
  MemoryManager pool(32, 8, 5);
  EXPECT_EQ(pool.GetPageCount(), 2u);
  EXPECT_EQ(pool.GetBlocksInUse(), 0u);
}

using PageRefusalDeathTest = PageRefusalTest;

// Both the untyped and the typed pooled paths end the process with exit code 1 when no page can be
// had.
TEST_F(PageRefusalDeathTest, PooledAllocationWithoutMemoryFailsTheCheck) {
  gPagesLeft = 0;
  // EXPECT_EXIT matches its pattern against the child's stderr. The dup2 sends stdout there too,
  // so the check's printed lines can be matched.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        AllocateMemory(24);
      },
      testing::ExitedWithCode(1), "block == NULL.*\n(.*\n)*DETAILS: Out of memory: no page for a pooled block");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        MemoryManager::Allocate<double>(1.0);
      },
      testing::ExitedWithCode(1), "DETAILS: Out of memory: no page for a pooled object");
}

using MemoryManagerDeathTest = PoolTest;

// An 8-byte object has 3 guard bytes after it, and a write into any one of them is caught when the
// block is released.
TEST_F(MemoryManagerDeathTest, WritingPastTheObjectIsReportedOnRelease) {
  // Untyped and typed releases check the guards apart (the typed one knows the class).
  for (const bool typed : {false, true}) {
    // Overrun 1 writes block[8], the first guard byte, and overrun 3 writes block[10], the last.
    for (int overrun = 1; overrun <= 3; ++overrun) {
      EXPECT_EXIT(
          {
            dup2(2, 1);
            auto* block = typed ? reinterpret_cast<unsigned char*>(MemoryManager::Allocate<std::uint64_t>())
                                : static_cast<unsigned char*>(AllocateMemory(8));
            block[8 + overrun - 1] = 0x11;
            if (typed) {
              // The typed release uses Free<uint64_t>, so the class comes from the type and not
              // from a size argument.
              MemoryManager::Free(reinterpret_cast<std::uint64_t*>(block));
            } else {
              FreeMemory(block, 8);
            }
          },
          testing::ExitedWithCode(1),
          "The expression !ValidatePattern\\(reinterpret_cast<char\\*>\\(block\\) \\+ uObjectSize_, uPaddingSize_, "
          "IN_USE_PATTERN\\) failed\\.\n(.*\n)*DETAILS: Padding Corrupted")
          << overrun << " bytes past the end" << (typed ? ", typed" : ", untyped");
    }
  }
}

// After the first release the guards hold FREED_PATTERN instead of IN_USE_PATTERN, so the second
// release fails the padding check.
TEST_F(MemoryManagerDeathTest, ReleasingTwiceIsReportedAsCorruptedPadding) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        void* block = AllocateMemory(16);
        FreeMemory(block, 16);
        FreeMemory(block, 16);
      },
      testing::ExitedWithCode(1), "DETAILS: Padding Corrupted");
  // A typed release checks the block before it runs the destructor: the second destructor of a
  // string would free whatever the freed block's bytes now say.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        std::string* text = MemoryManager::Allocate<std::string>(std::string(100, 'x'));
        MemoryManager::Free(text);
        MemoryManager::Free(text);
      },
      testing::ExitedWithCode(1), "DETAILS: Padding Corrupted");
}

// An address that is not one of a page's blocks fails the page lookup with the same report each
// time: a stack variable, an address 4 bytes into a block, a page header, the place just past the
// last block, and nullptr.
TEST_F(MemoryManagerDeathTest, BlocksOutsideEveryPageOrOffABoundaryAreReported) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        AllocateMemory(16);
        int local = 0;
        FreeMemory(&local, 16);
      },
      testing::ExitedWithCode(1), "pageList == NULL.*\n(.*\n)*DETAILS: Block to free not found in any pages");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        auto* block = static_cast<char*>(AllocateMemory(64));
        FreeMemory(block + 4, 64);
      },
      testing::ExitedWithCode(1), "DETAILS: Block to free not found in any pages");
  // Inside a page's aligned span but not one of its blocks: its header, and the first block
  // place after its last block.
  for (const int place : {0, 1}) {
    // The page start is found by taking the page as 16 header bytes plus its blocks, rounding that
    // span up to a power of two, and masking the block address. For example, 1040 bytes round up
    // to an alignment of 2048, and a block at offset 1500 in that span gives page = block - 1500.
    EXPECT_EXIT(
        {
          dup2(2, 1);
          auto* block = static_cast<char*>(AllocateMemory(16));
          const MemoryManager* pool = table_.at(16);
          const std::size_t pageBytes = 16 + std::size_t{pool->GetBlocksPerPage()} * pool->GetBlockSize();
          const std::uintptr_t alignment = std::bit_ceil(pageBytes);
          char* page = block - (reinterpret_cast<std::uintptr_t>(block) & (alignment - 1));
          FreeMemory(place == 0 ? page : page + pageBytes, 16);
        },
        testing::ExitedWithCode(1), "DETAILS: Block to free not found in any pages")
        << (place == 0 ? "the page header" : "past the last block");
  }
  // Allocating 4 bytes first makes a pool for int's class, so releasing nullptr fails the page
  // lookup and not the pool lookup.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        AllocateMemory(4);
        MemoryManager::Free<int>(nullptr);
      },
      testing::ExitedWithCode(1), "DETAILS: Block to free not found in any pages");
}

// Only the class-8 pool exists, so releasing to class 256 fails because no pool of that class
// exists.
TEST_F(MemoryManagerDeathTest, ReleasingToAClassWithoutAPoolIsReported) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        void* block = AllocateMemory(8);
        FreeMemory(block, 256);
      },
      testing::ExitedWithCode(1),
      "\\(uimMemoryManagers_->find\\(size\\) == uimMemoryManagers_->end\\(\\)\\)(.*\n)*DETAILS: Memory Manager being "
      "freed to does not exist\\.\\.\\.");
}

#if defined(HP_ADDRESS_SANITIZER)
// Released blocks are poisoned, so reading one after Free is reported as use-after-poison.
TEST_F(MemoryManagerDeathTest, UsingAReleasedBlockIsCaughtUnderAddressSanitizer) {
  EXPECT_DEATH(
      {
        auto* value = MemoryManager::Allocate<std::uint64_t>(42u);
        MemoryManager::Free(value);
        volatile std::uint64_t read = *value;
        (void)read;
      },
      "use-after-poison");
}
#endif

}  // namespace
