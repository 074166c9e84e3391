// The marks ('<', '>', '"') of the 64 bytes from an element's start, taken off in order.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "Core/Xml/MarkMap.h"

// One window of a MarkMap: finding an element's marks is a bit scan per mark, the same work
// wherever the element lies.
class MarkWindow {
 public:
  // The bytes a window covers.
  static constexpr std::size_t kSize = MarkMap::kWindow;

  // The window at `p` whose marks are `marks` (bit i: p[i] is a mark).
  MarkWindow(const char* p, std::uint64_t marks) : pText_(p), uMarks_(marks) {}

  // Takes marks off the front up to and including the first that is `c`; its offset from the
  // window's start, or -1 when no mark left in the window is `c` (the window is then empty).
  int Take(char c) {
    while (uMarks_ != 0) {
      const int offset = std::countr_zero(uMarks_);
      uMarks_ &= uMarks_ - 1;
      if (pText_[offset] == c) return offset;
    }
    return -1;
  }

  // Drops the marks before offset `from` (at most kSize).
  void Skip(std::size_t from) { uMarks_ = from < kSize ? uMarks_ & (~std::uint64_t{0} << from) : 0; }

 private:
  const char* pText_;
  std::uint64_t uMarks_;
};
