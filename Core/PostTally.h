// Posts the bus dropped or refused, counted by message name for the one line that reports them.
#pragma once

#include <cstdint>
#include <string>

// The first few names in the order they were first counted, each with its count; the posts of
// any later name only add to the total.
class PostTally {
 public:
  // Counts one post of the message `name`.
  void Add(const std::string& name);
  // Every post counted since the last Clear.
  std::uint64_t Total() const { return uTotal_; }
  // The named counts and the rest, for a printed line: "\"Echo\" 49999, \"Tick\" 1, 3 more".
  std::string Describe() const;
  void Clear();

 private:
  static constexpr unsigned kNamed = 4;  // names a line shows
  // Names, not the bus's ids: a post under a name nothing listens for has no id.
  std::string asNames_[kNamed];
  std::uint64_t auCounts_[kNamed] = {};
  unsigned uNamed_ = 0;
  std::uint64_t uTotal_ = 0;
};
