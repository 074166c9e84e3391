// Platform-internal: turns the touching pairs seen after each step into begin and end events.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Dynamics/DynamicsTypes.h"

namespace Dynamics {

// Remembers which pairs touched after the previous step. A pair is keyed by its two handles
// whatever their order, and keeps the order (and names) it had when it began.
class ContactTracker {
 public:
  // Starts collecting the pairs of a new step and clears the last step's events.
  void BeginStep();
  // Records that a and b touch in this step; a is the side to name first.
  void Touching(BodyId a, BodyId b, const std::string& nameA, const std::string& nameB);
  // Ends the step: pairs touching now but not before began, pairs touching before but not now ended.
  void EndStep();

  // Drops every pair that involves `body`, reporting nothing (the body is going away).
  void Forget(BodyId body);
  void ForgetAll();

  const std::vector<ContactEvent>& Events() const { return events_; }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  static Key KeyOf(BodyId a, BodyId b);

  struct Pair {
    BodyId a, b;
    std::string nameA, nameB;
  };
  std::map<Key, Pair> previous_;
  std::map<Key, Pair> current_;
  std::vector<ContactEvent> events_;
};

}  // namespace Dynamics
