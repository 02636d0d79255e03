/*
 * Builds, searches, thins out and prints ds lists by position, going upward to read and downward
 * to delete. List ids are plain numbers, so a list made here lasts until something destroys it.
 * Merging and the contains test answer false for a list that does not exist.
 */
#include "src/core/lists/ds_list.h"

#include <string>

#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "src/core/lists/exists.h"

using namespace engine;

namespace skirmada {

double ds_list_new(Args values) {
  double list = ds_list_create();
  for (const Value& v : values) ds_list_add(list, v);
  return list;
}

void ds_list_add_map(const Value& list, const Value& map) {
  ds_list_add(list, map);
  // The new entry is the last one, at size - 1. Marking it ties the map to the list, so destroying
  // the list destroys the map as well.
  ds_list_mark_as_map(list, ds_list_size(list) - 1);
}

void ds_list_add_unique(const Value& list, Args values) {
  for (const Value& v : values) {
    // The test runs against the list as it grows, so a value repeated among the arguments is added
    // only once.
    if (ds_list_contains(list, v)) continue;
    ds_list_add(list, v);
  }
}

bool ds_list_merge(const Value& target, const Value& source) {
  if (!ds_exists_safe(target, ds_type_list)) return false;
  if (!ds_exists_safe(source, ds_type_list)) return false;
  // The size is fixed before the loop, so merging a list into itself doubles it; a size read on
  // each pass would keep growing and the loop would not end.
  const double size = ds_list_size(source);
  for (double i = 0; i < size; ++i) ds_list_add(target, ds_list_find_value(source, i));
  return true;
}

bool ds_list_delete_element(const Value& list, const Value& value) {
  return ds_list_delete_element(list, value, false);
}

bool ds_list_delete_element(const Value& list, const Value& value, const Value& all) {
  if (!static_cast<bool>(all)) {
    const double index = ds_list_find_index(list, value);
    if (index == -1) return false;
    ds_list_delete(list, index);
    return true;
  }
  bool deleted = false;
  // Walking down keeps the indices still to visit valid after each deletion.
  for (double i = ds_list_size(list) - 1; i >= 0; --i) {
    if (ds_list_find_value(list, i) == value) {
      ds_list_delete(list, i);
      deleted = true;
    }
  }
  return deleted;
}

void ds_list_delete_duplicates(const Value& list) {
  const double seen = ds_map_create();
  // Walking from the end keeps the last occurrence of each value: a, b, a becomes b, a.
  for (double i = ds_list_size(list) - 1; i >= 0; --i) {
    const Value entry = ds_list_find_value(list, i);
    if (ds_map_exists(seen, entry)) {
      ds_list_delete(list, i);
    } else {
      ds_map_set(seen, entry, true);
    }
  }
  // The map is not freed on its own, so it has to be destroyed before returning.
  ds_map_destroy(seen);
}

double ds_list_purge(const Value& list) {
  ds_list_destroy(list);
  // The old id is dead after the destroy, so the caller must store the returned one in its place.
  return ds_list_create();
}

void ds_lists_destroy(Args lists) {
  for (const Value& l : lists) ds_list_destroy(l);
}

Value ds_list_get_random(const Value& list, const Value& del) {
  const double size = ds_list_size(list);
  // irandom includes its upper bound, so a list of three draws 0, 1 or 2.
  const double index = irandom(size - 1);
  // An empty list has no entry to give; irandom(-1) may answer -1, which must not reach the
  // list as a position.
  if (index < 0 || index >= size) return undefined;
  // The entry is read before the deletion, which would shift later entries into its position.
  Value entry = ds_list_find_value(list, index);
  if (static_cast<bool>(del)) ds_list_delete(list, index);
  return entry;
}

bool ds_list_contains(const Value& list, const Value& value) {
  if (!ds_exists_safe(list, ds_type_list)) return false;
  return ds_list_find_index(list, value) != -1;
}

Value ds_list_sum(const Value& list) {
  // Starting from 0 makes an empty list sum to 0.
  Value total = 0;
  for (double i = 0; i < ds_list_size(list); ++i) total = total + ds_list_find_value(list, i);
  return total;
}

std::string ds_list_to_string(const Value& list) { return ds_list_to_string(list, ", "); }

std::string ds_list_to_string(const Value& list, const Value& separator) {
  std::string text;
  for (double i = 0; i < ds_list_size(list); ++i) {
    text += engine::string(ds_list_find_value(list, i));
    // The separator goes only between entries: 1, 2 and 3 with "-" give "1-2-3", and an empty list
    // gives empty text.
    if (i < ds_list_size(list) - 1) text += engine::string(separator);
  }
  return text;
}

}  // namespace skirmada
