/*
 * Feeds targets from an argument list, a ds list or an array through one helper that destroys
 * whatever `with` visits; destroy_similar instead visits the caller's object and skips the caller
 * by id.
 */
#include "src/core/instances/destroy_instances.h"

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/core/data/array_basics.h"

namespace skirmada {

using namespace engine;

namespace {

void destroy_target(const Value& target) {
  with(target, [](Instance& inst) { instance_destroy(inst.id.value()); });
}

}  // namespace

void destroy_instances(Args targets) {
  for (const Value& t : targets) destroy_target(t);
}

void destroy_similar() {
  Instance* me = self_instance_for("destroy_similar");
  if (!me) runtime_error("destroy_similar :: not called by an instance");
  const Value my_id = me->id.value();
  // `with` on an object also reaches instances of its descendants, so those are destroyed too.
  with(me->object_index.value(), [&](Instance& inst) {
    if (!inst.id.value().same(my_id)) instance_destroy(inst.id.value());
  });
}

void destroy_instances_in_list(const Value& list, const Value& destroy_list) {
  // The size is read anew on each pass, so entries that a Destroy event appends meanwhile are
  // handled too.
  for (double i = 0; i < ds_list_size(list); ++i) destroy_target(ds_list_find_value(list, i));
  ds_list_clear(list);
  if (static_cast<bool>(destroy_list)) ds_list_destroy(list);
}

void destroy_instances_in_array(const Value& array) {
  for (double i = 0; i < array_length_safe(array); ++i) {
    destroy_target(array.at(static_cast<int64_t>(i)));
  }
}

}  // namespace skirmada
