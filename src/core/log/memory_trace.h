#pragma once
// Memory trace: snapshots of the engine's memory report taken where the developer marks them,
// and the changes between neighbouring snapshots, printed through echo.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class MemoryTrace : public engine::Struct {
 public:
  engine::Value snapshots;  // the memory reports taken by mark, oldest first

  static const engine::StructType& type_info();
  MemoryTrace();

  // The methods, shared by every trace (also reachable by name on the type's static struct).
  // Takes a snapshot (the engine's "DumpMemory" report, not printed by the engine).
  void mark();
  // An array of MemoryUsage: snapshot i+1 minus snapshot i, divided by the divisor (default
  // 1000000, megabytes). A trace with fewer than two snapshots has no changes.
  engine::Value diffs(const engine::Value& divisor = engine::undefined) const;
  // When the label is not empty, echoes it as a heading and then the changes.
  void echo_diffs(const engine::Value& label = engine::undefined) const;
  // mark, then echo_diffs with the label.
  void mark_and_echo(const engine::Value& label = engine::undefined);
};

// A new trace with one snapshot taken.
engine::Ref<MemoryTrace> start_memory_trace();
// A new array of count distinct MemoryUsage records with both fields 0 (none for a count of 0
// or less).
engine::Value array_of_memory_usage(const engine::Value& count = engine::undefined);

}  // namespace skirmada
