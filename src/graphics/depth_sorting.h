#pragma once
// Depth sorting: an instance keeps, in its variable depth_sorting, an array of instance
// references (itself first, then what it spawned), and each step gives them consecutive depths,
// each element one unit in front of the one before.

#include "engine/core/value.h"

namespace skirmada {

// Sets the caller's depth_sorting to a new array of exactly the arguments, in order (empty for
// none).
void depthsorting_setup(engine::Args refs);
template <class... A>
void depthsorting_setup(const A&... refs) {
  if constexpr (sizeof...(A) == 0) {
    depthsorting_setup(engine::Args());
  } else {
    const engine::Value list[] = {engine::Value(refs)...};
    depthsorting_setup(engine::Args(list, sizeof...(A)));
  }
}

// Gives every instance designated by element i of the caller's depth_sorting (through `with`)
// the depth start - i. An element naming no instance is skipped but keeps its place; a
// depth_sorting that is no array does nothing.
void depthsorting_process(const engine::Value& start = 0);

}  // namespace skirmada
