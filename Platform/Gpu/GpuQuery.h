// Queries: counters the device keeps over a bracket of draws, read back by the caller.
#pragma once

#include <cstdint>

#include "Platform/Gpu/DeviceChild.h"

namespace gpu {

// What a query counts.
enum class QueryKind : uint32_t {
  StreamOutStatistics,  // primitives written into the stream-out target
};

// Result of a StreamOutStatistics query.
struct StreamOutStatistics {
  uint64_t primitivesWritten = 0;  // whole primitives that reached the stream-out buffer
};

// One query of one kind. Begin and End bracket the draws to count; a query cannot be begun
// twice without an End in between (the second Begin is ignored with a printed line).
class Query : public DeviceChild {
 public:
  QueryKind Kind() const { return kind_; }

  // Starts counting from zero.
  virtual void Begin() = 0;
  // Stops counting; the result is available to GetData afterwards.
  virtual void End() = 0;
  // Waits for and writes the result of the last Begin/End pair. False (and `out` untouched)
  // when no pair has ended or the back end measures nothing.
  virtual bool GetData(StreamOutStatistics* out) = 0;

 protected:
  Query(Device& device, QueryKind kind) : DeviceChild(device), kind_(kind) {}
  QueryKind kind_;
};

}  // namespace gpu
