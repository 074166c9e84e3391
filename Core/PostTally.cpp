// Posts the bus dropped or refused: counting them by name and describing them for a printed line.
#include "Core/PostTally.h"

void PostTally::Add(const std::string& name) {
  ++uTotal_;
  for (unsigned i = 0; i < uNamed_; ++i) {
    if (asNames_[i] == name) {
      ++auCounts_[i];
      return;
    }
  }
  if (uNamed_ == kNamed) return;
  asNames_[uNamed_] = name;
  auCounts_[uNamed_] = 1;
  ++uNamed_;
}

std::string PostTally::Describe() const {
  std::string text;
  std::uint64_t named = 0;
  for (unsigned i = 0; i < uNamed_; ++i) {
    if (i > 0) text += ", ";
    text += "\"" + asNames_[i] + "\" " + std::to_string(auCounts_[i]);
    named += auCounts_[i];
  }
  if (uTotal_ > named) text += ", " + std::to_string(uTotal_ - named) + " more";
  return text;
}

void PostTally::Clear() {
  uNamed_ = 0;
  uTotal_ = 0;
}
