#include "src/core/lists/ql_list_bell_sort.h"

#include "engine/core/ds.h"
#include "engine/core/math.h"

using namespace engine;

namespace skirmada {

void ql_list_bell_sort(const Value& list) {
  const double sorted = ds_list_create();
  ds_list_copy(sorted, list);
  ds_list_sort(sorted, true);
  ds_list_clear(list);
  // Inserting each next-larger value at the middle pushes the earlier ones outwards.
  for (double i = 0; i < ds_list_size(sorted); ++i) {
    const double k = ds_list_size(list);
    ds_list_insert(list, engine::floor(k * 0.5), ds_list_find_value(sorted, i));
  }
  ds_list_destroy(sorted);
}

}  // namespace skirmada
