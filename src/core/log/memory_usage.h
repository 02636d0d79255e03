#pragma once
// One change between two memory snapshots of a MemoryTrace, in units of its divisor.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class MemoryUsage : public engine::Struct {
 public:
  engine::Value totalUsed = 0;  // change in memory in use
  engine::Value peakUsage = 0;  // change in the peak memory figure

  static const engine::StructType& type_info();
  MemoryUsage();
};

}  // namespace skirmada
