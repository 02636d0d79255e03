#include "src/core/patterns/struct_pool.h"

#include <unordered_set>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "src/core/lists/ds_list.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

Value constructor_get_pooled(const StructType& constructor, const Value& pool_list,
                             const Value& return_list) {
  Value record;
  // The last struct leaves the pool list with the list resolved once.
  if (!ds_list_pop_last(pool_list, record)) {
    if (!constructor.factory()) {
      runtime_error("constructor_get_pooled :: " + constructor.name() + " cannot be constructed");
    }
    record = Value(constructor.factory()());
  }
  if (!return_list.is_undefined()) ds_list_add(return_list, record);
  return record;
}

void struct_add_to_pool(const Value& return_list, const Value& record) {
  if (ds_list_find_index(return_list, record) >= 0) {
    assert(false, "A pooled struct was handed back twice before the pools were resolved.");
  }
  ds_list_add(return_list, record);
}

void struct_add_all_to_pool(const Value& return_list, const std::vector<Value>& records) {
  if (records.empty()) return;
  // The engine's list search matches a struct by identity; any other value goes through it.
  std::unordered_set<const void*> returned;
  {
    const DsListView held(return_list);
    returned.reserve(held.size() + records.size());
    for (size_t i = 0; i < held.size(); ++i) {
      if (held[i].is_struct_value()) returned.insert(held[i].struct_obj());
    }
  }
  for (const Value& record : records) {
    if (!record.is_struct_value()) {
      struct_add_to_pool(return_list, record);
      continue;
    }
    if (!returned.insert(record.struct_obj()).second) {
      assert(false, "A pooled struct was handed back twice before the pools were resolved.");
    }
    ds_list_add(return_list, record);
  }
}

void constructor_pool_resolve(const Value& pool_list, const Value& return_list) {
  // What merging the return list into the pool list and clearing it does, with the structs moved.
  if (!ds_exists_safe(pool_list, ds_type_list) || !ds_exists_safe(return_list, ds_type_list)) {
    return;
  }
  ds_list_move_all(pool_list, return_list);
}

}  // namespace skirmada
