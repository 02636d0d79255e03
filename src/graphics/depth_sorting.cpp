/*
 * Stores a list of instances on the calling instance and later turns list positions into depths;
 * setup comes first, and process may then run repeatedly.
 */
#include "src/graphics/depth_sorting.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

namespace {

Instance& caller(const char* fn) {
  Instance* self = self_instance_for(fn);
  // Stops here without a calling instance, so the reference below is never taken from null.
  if (!self) runtime_error(std::string(fn) + " :: not called by an instance");
  return *self;
}

}  // namespace

void depthsorting_setup(Args refs) {
  Instance& me = caller("depthsorting_setup");
  Value list = array_create(static_cast<double>(refs.size()));
  for (size_t i = 0; i < refs.size(); ++i) array_set(list, static_cast<double>(i), refs[i]);
  me.set("depth_sorting", list);
}

void depthsorting_process(const Value& start) {
  const Value list = caller("depthsorting_process").get("depth_sorting");
  const double s = real(start);
  const double n = array_length_safe(list);
  for (double i = 0; i < n; ++i) {
    // With start 100, three elements get 100, 99 and 98.
    with(list.at(static_cast<int64_t>(i)), [&](Instance& inst) { inst.depth = s - i; });
  }
}

}  // namespace skirmada
