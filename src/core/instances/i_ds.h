#pragma once
// Data-structure containers owned by an instance: the calling instance registers every list,
// map, priority queue, grid, queue and stack it creates through these functions in its variable
// _data_structures, and frees them all with one call (i_ds_cleanup, in its Clean-Up event).
//
// _data_structures is an array of seven arrays, one per kind, by the engine's type code:
// 1 maps, 2 lists, 3 stacks, 4 queues, 5 grids, 6 priority queues (slot 0 stays empty). Nesting
// is not tracked: each registered container is destroyed on its own, and one that is already
// gone (destroyed with a container it was marked in, or by its owner) is skipped.

#include "engine/core/value.h"

namespace skirmada {

// Gives the calling instance a new, empty registry (the containers of an earlier one are not
// destroyed and no longer reached).
void i_ds_setup();
// A new list holding the values in order.
double i_ds_list_create(engine::Args values);
template <class... A>
double i_ds_list_create(const A&... values) {
  const engine::Value list[] = {engine::Value(values)..., engine::undefined};
  return i_ds_list_create(engine::Args(list, sizeof...(values)));
}
// A new map of the key, value, key, value ... pairs; a repeated key keeps its first value, and a
// last key without a value gets undefined.
double i_ds_map_create(engine::Args pairs);
template <class... A>
double i_ds_map_create(const A&... pairs) {
  const engine::Value list[] = {engine::Value(pairs)..., engine::undefined};
  return i_ds_map_create(engine::Args(list, sizeof...(pairs)));
}
double i_ds_priority_create();
double i_ds_grid_create(const engine::Value& width, const engine::Value& height);
double i_ds_queue_create();
double i_ds_stack_create();
// Destroys every registered container (grids, lists, priority queues, maps, queues, stacks, each
// kind in creation order) and empties every slot; the registry stays ready for new containers.
void i_ds_cleanup();

}  // namespace skirmada
