#pragma once
// A choice between a few constants in one expression.

#include "engine/core/value.h"

namespace skirmada {

// switch_set(value, default, key1, result1, key2, result2, ...): the result paired with the
// first key equal to the value (engine equality), undefined when that key has no result, or the
// default when no key matches. Missing arguments count as undefined.
engine::Value switch_set(engine::Args args);
template <class... A>
engine::Value switch_set(const A&... args) {
  const engine::Value list[] = {engine::Value(args)..., engine::undefined};
  return switch_set(engine::Args(list, sizeof...(args)));
}

}  // namespace skirmada
