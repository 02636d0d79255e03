/*
 * Changes or inserts queue entries after a lookup: an undefined priority counts as absence, and
 * both writers branch on that test, so a value already queued is not added again.
 */
#include "src/core/lists/ds_priority.h"

#include "engine/core/ds.h"

using namespace engine;

namespace skirmada {

bool ds_priority_exists(const Value& priority, const Value& value) {
  return !is_undefined(ds_priority_find_priority(priority, value));
}

void ds_priority_set(const Value& priority, const Value& value, const Value& amount) {
  if (ds_priority_exists(priority, value)) {
    ds_priority_change_priority(priority, value, amount);
  } else {
    ds_priority_add(priority, value, amount);
  }
}

void ds_priority_increment(const Value& priority, const Value& value, const Value& amount) {
  if (ds_priority_exists(priority, value)) {
    // A value queued at 5 and raised by 3 is changed to 8.
    ds_priority_change_priority(priority, value,
                                ds_priority_find_priority(priority, value) + amount);
  } else {
    ds_priority_add(priority, value, amount);
  }
}

}  // namespace skirmada
