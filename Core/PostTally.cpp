// Posts the bus dropped or refused: counting them by name and describing them for a printed line.
#include "Core/PostTally.h"

void PostTally::Add(unsigned nameId) {
  ++uTotal_;
  for (unsigned i = 0; i < uNamed_; ++i) {
    if (auIds_[i] == nameId) {
      ++auCounts_[i];
      return;
    }
  }
  if (uNamed_ == kNamed) return;
  auIds_[uNamed_] = nameId;
  auCounts_[uNamed_] = 1;
  ++uNamed_;
}

std::string PostTally::Describe(const NameTable& names) const {
  std::string text;
  std::uint64_t named = 0;
  for (unsigned i = 0; i < uNamed_; ++i) {
    if (i > 0) text += ", ";
    text += "\"" + names.NameAt(auIds_[i]) + "\" " + std::to_string(auCounts_[i]);
    named += auCounts_[i];
  }
  if (uTotal_ > named) text += ", " + std::to_string(uTotal_ - named) + " more";
  return text;
}

void PostTally::Clear() {
  uNamed_ = 0;
  uTotal_ = 0;
}
