// Test support: a fresh size-class table installed for one test, and pool inspection helpers.
#pragma once

#include <gtest/gtest.h>

#include "Core/MemoryManager.h"

#if defined(HP_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

// Installs an empty size-class table for the test and tears every pool down afterwards. Set up
// in the constructor and torn down in the destructor, so members of a derived fixture (a
// Database, a MessageHandler) are built after the table exists and destroyed before it goes.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() { SetMemoryManagers(&table_); }
  ~PoolTest() override {
    DestroyMemoryManagers();
    SetMemoryManagers(nullptr);
  }

  // Blocks handed out over every pool of the table.
  unsigned BlocksInUse() const { return CountBlocksInUse(); }

  MemoryManagerTable table_;
};

// Lets a test read a released block's bytes, which AddressSanitizer keeps poisoned.
inline void RevealFreedBlock(void* block, unsigned size) {
#if defined(HP_ADDRESS_SANITIZER)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
  (void)block;
  (void)size;
#endif
}
