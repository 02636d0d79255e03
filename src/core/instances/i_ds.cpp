/*
 * Creates containers and files each id in the calling instance's registry, in the slot whose index
 * is the engine's type code, so that one cleanup can free them kind by kind. i_ds_setup must run
 * on the instance first, since registering pushes into the slot arrays it makes.
 */
#include "src/core/instances/i_ds.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kRegistry = "_data_structures";

Instance& owner(const char* fn) {
  Instance* self = self_instance_for(fn);
  if (!self) runtime_error(std::string(fn) + " :: not called by an instance");
  return *self;
}

void register_in(const char* fn, double slot, double id) {
  array_push(owner(fn).get(kRegistry).at(static_cast<int64_t>(slot)), id);
}

// Destroys the containers of one slot that still exist.
void destroy_slot(const Value& registry, double slot, void (*destroy)(const Value&)) {
  const Value ids = registry.at(static_cast<int64_t>(slot));
  for (double i = 0; i < array_length(ids); ++i) {
    const Value id = ids.at(static_cast<int64_t>(i));
    // The slot index doubles as the type code, which the test needs because ids are numbered
    // separately for each kind.
    if (ds_exists(id, slot)) destroy(id);
  }
}

}  // namespace

void i_ds_setup() {
  std::vector<Value> slots;
  // Each slot needs an array of its own; one shared by all seven would show every id in every
  // slot.
  for (int i = 0; i < 7; ++i) slots.push_back(array_of({}));
  owner("i_ds_setup").set(kRegistry, array_from(std::move(slots)));
}

double i_ds_list_create(Args values) {
  const double list = ds_list_create();
  for (const Value& v : values) ds_list_add(list, v);
  register_in("i_ds_list_create", ds_type_list, list);
  return list;
}

double i_ds_map_create(Args pairs) {
  const double map = ds_map_create();
  register_in("i_ds_map_create", ds_type_map, map);
  // Three arguments k1, v1, k2 take two passes: i = 0 adds k1 with v1, and i = 2 adds k2 with
  // undefined, which arg supplies past the end.
  for (size_t i = 0; i < pairs.size(); i += 2) ds_map_add(map, pairs[i], arg(pairs, i + 1));
  return map;
}

double i_ds_priority_create() {
  const double q = ds_priority_create();
  register_in("i_ds_priority_create", ds_type_priority, q);
  return q;
}

double i_ds_grid_create(const Value& width, const Value& height) {
  const double g = ds_grid_create(real(width), real(height));
  register_in("i_ds_grid_create", ds_type_grid, g);
  return g;
}

double i_ds_queue_create() {
  const double q = ds_queue_create();
  register_in("i_ds_queue_create", ds_type_queue, q);
  return q;
}

double i_ds_stack_create() {
  const double s = ds_stack_create();
  register_in("i_ds_stack_create", ds_type_stack, s);
  return s;
}

void i_ds_cleanup() {
  const Value registry = owner("i_ds_cleanup").get(kRegistry);
  destroy_slot(registry, ds_type_grid, ds_grid_destroy);
  destroy_slot(registry, ds_type_list, ds_list_destroy);
  destroy_slot(registry, ds_type_priority, ds_priority_destroy);
  destroy_slot(registry, ds_type_map, ds_map_destroy);
  destroy_slot(registry, ds_type_queue, ds_queue_destroy);
  destroy_slot(registry, ds_type_stack, ds_stack_destroy);
  // The slots are emptied so that a later cleanup does not meet a freed id again once the engine
  // has given that number to a new container.
  for (int slot = 6; slot >= 0; --slot) array_resize(registry.at(slot), 0);
}

}  // namespace skirmada
