// The begin/end diff of touching pairs between consecutive steps.
#include "Platform/Dynamics/Bullet/ContactTracker.h"

namespace Dynamics {

ContactTracker::Key ContactTracker::KeyOf(BodyId a, BodyId b) {
  const std::uint64_t ka = (std::uint64_t(a.slot) << 32) | a.generation;
  const std::uint64_t kb = (std::uint64_t(b.slot) << 32) | b.generation;
  return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

void ContactTracker::BeginStep() {
  current_.clear();
  events_.clear();
}

void ContactTracker::Touching(BodyId a, BodyId b, const std::string& nameA, const std::string& nameB) {
  const Key key = KeyOf(a, b);
  if (current_.count(key) != 0) return;  // several manifolds of one pair count once
  const auto before = previous_.find(key);
  if (before != previous_.end()) {
    current_.insert(previous_.extract(before));  // keeps the order the pair began with
    return;
  }
  current_.emplace(key, Pair{a, b, nameA, nameB});
  events_.push_back(ContactEvent{true, a, b, nameA, nameB});
}

void ContactTracker::EndStep() {
  // Pairs still touching moved over to current_; whatever is left has ended.
  for (auto& [key, pair] : previous_)
    events_.push_back(ContactEvent{false, pair.a, pair.b, std::move(pair.nameA), std::move(pair.nameB)});
  previous_.swap(current_);
  current_.clear();
}

void ContactTracker::Forget(BodyId body) {
  for (auto it = previous_.begin(); it != previous_.end();) {
    if (it->second.a == body || it->second.b == body)
      it = previous_.erase(it);
    else
      ++it;
  }
}

void ContactTracker::ForgetAll() { previous_.clear(); }

}  // namespace Dynamics
