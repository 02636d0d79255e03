/*
 * Keeps the current state of the settings: a SettingValue record per id in SETTINGS_VALUES,
 * holding a value and an enabled flag. Reads and stores reach it through record_of, which makes a
 * missing record from the definition's default, though setting_get_value tries a faster lookup by
 * hash first. Toggling, stepping and choosing by position work out a new value from the definition
 * and then store it with setting_set_value. Stores for an unknown id change nothing, and reads
 * give a neutral answer.
 */
#include "src/settings/setting_values.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"
#include "src/core/geometry/number_helpers.h"
#include "src/core/lists/exists.h"
#include "src/core/log/echo.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/settings_log.h"

namespace skirmada {

using namespace engine;

const StructType& SettingValue::type_info() {
  static const StructType t(
      "SettingValue", nullptr,
      {ENGINE_FIELD(SettingValue, enabled), ENGINE_FIELD(SettingValue, value)},
      struct_factory<SettingValue>);
  return t;
}

namespace {

// The record under the id, or nullptr when it is missing.
SettingValue* record_find(const Value& id) {
  if (!id.is_string()) return nullptr;
  const Value v = struct_get(SETTINGS_VALUES, id.string_obj()->text);
  return exists(v) ? struct_cast<SettingValue>(v) : nullptr;
}

// The record of a registered id, made when missing; nullptr for an id that names no setting.
SettingValue* record_of(const Value& id) {
  SettingValue* r = record_find(id);
  if (r) return r;
  // Without this test an unknown id would get a record holding an undefined default.
  if (!setting_info_find(id)) return nullptr;
  _setting_setup_value(id);
  return record_find(id);
}

// The record for storing; an id that names no setting is logged and gets none.
SettingValue* record_for_store(const Value& id, const char* op) {
  SettingValue* r = record_of(id);
  if (!r) settings_log(std::string(op) + ": no setting is registered under " + string(id));
  return r;
}

// Switching off changes the result, not the record: a stored 0.8 reads as 0 while disabled and as
// 0.8 again once enabled. real() means that values are read as numbers.
double effective(const SettingValue& r, bool apply_enabled) {
  const double v = real(r.value);
  if (!apply_enabled) return v;
  return static_cast<bool>(r.enabled) ? v : v * 0;
}

}  // namespace

// Puts a new record in place of the old one, so the enabled flag returns to its initial state
// along with the value. Fetch a SettingValue pointer again after this call, as record_of does.
void _setting_setup_value(const Value& id) {
  if (!id.is_string()) return;
  struct_set(SETTINGS_VALUES, id.string_obj()->text,
             Value(struct_new<SettingValue>(setting_get_default_value(id))));
}

Value setting_get_value(const Value& key, const Value& apply_enabled) {
  // Read every frame: the record found by one hash of the id, the slow path only to make one.
  SettingValue* r = nullptr;
  if (key.is_string()) {
    const int32_t hash = variable_get_hash(key.string_obj()->text);
    r = struct_cast<SettingValue>(struct_get_from_hash(SETTINGS_VALUES, hash));
    // The same hash serves both structs. An id with neither record nor definition ends here with
    // 0; one with a definition but no record goes on to record_of, which makes it.
    if (!r && !struct_cast<SettingInfo>(struct_get_from_hash(SETTINGS, hash))) return 0;
  }
  if (!r) r = record_of(key);
  if (!r) return 0;
  return effective(*r, apply_enabled.is_undefined() || static_cast<bool>(apply_enabled));
}

// Asking can write: a registered setting without a record gets one here.
bool setting_is_enabled(const Value& id) {
  SettingValue* r = record_of(id);
  return r && static_cast<bool>(r->enabled);
}

// The value is stored as given, without a check against the range or the list of choices; callers
// have to pass a fitting one.
void setting_set_value(const Value& id, const Value& value) {
  if (SettingValue* r = record_for_store(id, "setting_set_value")) r->value = value;
}

void setting_set_enabled(const Value& id, const Value& enabled) {
  if (SettingValue* r = record_for_store(id, "setting_set_enabled")) r->enabled = enabled;
}

void setting_set_to_default(const Value& id) {
  if (!setting_info_find(id)) {
    settings_log("setting_set_to_default: no setting is registered under " + string(id));
    return;
  }
  _setting_setup_value(id);
}

// A SLIDER_TOGGLE is judged by its box alone, so level 0 with the box on counts as checked. For
// other kinds anything different from min_value does: with a range of 0 to 1, 0.5 is checked.
bool setting_toggle_is_checked(const Value& id) {
  SettingInfo* info = setting_info_find(id);
  if (!info) return false;
  if (info->type == SettingType::SLIDER_TOGGLE) return setting_is_enabled(id);
  return setting_get_value(id) != info->min_value;
}

void setting_toggle_enabled(const Value& id) { setting_set_enabled(id, !setting_is_enabled(id)); }

void setting_toggle_value(const Value& id) {
  SettingInfo* info = setting_info_find(id);
  if (!info) {
    settings_log("setting_toggle_value: no setting is registered under " + string(id));
    return;
  }
  setting_set_value(id, toggle(setting_get_value(id), info->min_value, info->max_value));
}

void setting_increment_value(const Value& id, const Value& direction) {
  SettingInfo* info = setting_info_find(id);
  if (!info) {
    settings_log("setting_increment_value: no setting is registered under " + string(id));
    return;
  }
  const double d = real(direction);
  // The size of direction is dropped and its sign kept: with interval 10, a direction of -5 gives
  // a step of -10, and 0 gives no step.
  const double sign = d > 0 ? 1 : (d < 0 ? -1 : 0);
  const Value step = real(info->interval) * sign;
  setting_set_value(
      id, increment_looping(setting_get_value(id), step, info->min_value, info->max_value));
}

// Three choices give 2. An empty list gives -1, the same answer as an unknown id.
double setting_get_lookup_max_position(const Value& id) {
  SettingInfo* info = setting_info_find(id);
  if (!info || !info->values_array.is_array()) return -1;
  return array_length(info->values_array) - 1;
}

double setting_get_lookup_position(const Value& id) {
  SettingInfo* info = setting_info_find(id);
  if (!info || !info->values_array.is_array()) return 0;
  const Value v = setting_get_value(id);
  const double n = array_length(info->values_array);
  for (double i = 0; i < n; ++i) {
    if (info->values_array.at(i) == v) return i;
  }
  // A value that is not in the list reports position 0, so this answer does not prove that the
  // first choice is the current one.
  return 0;
}

void setting_set_lookup_position(const Value& id, const Value& position) {
  echo("Changing setting to new lookup position:", position);
  SettingInfo* info = setting_info_find(id);
  // An empty list must stop here: last would be -1, and std::clamp is undefined when its upper
  // bound lies below its lower one.
  if (!info || array_empty(info->values_array)) {
    echo("   Nothing in values array.");
    return;
  }
  const double last = setting_get_lookup_max_position(id);
  // Positions stop at the ends instead of wrapping, and fractions are cut off. With five choices,
  // 7.6 becomes 4, 2.9 becomes 2 and -3 becomes 0.
  const double at = std::trunc(std::clamp(real(position), 0.0, last));
  const Value element = info->values_array.at(at);
  echo("Values array:", info->values_array);
  echo("New value:", element);
  setting_set_value(id, element);
}

}  // namespace skirmada
