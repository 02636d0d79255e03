#include "src/settings/settings_reset.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/exists.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/settings_log.h"
#include "src/text/loctext.h"
#include "src/ui_kit/ql_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

bool flag(const Value& v, bool fallback) { return v.is_undefined() ? fallback : bool(v); }

// Stores one part read for the setting: nothing for a missing or null part; a part that is
// neither number nor boolean (which a record may not hold) is skipped with a log line.
void read_part(const Value& id, const Value& part, const char* what,
               void (*store)(const Value&, const Value&)) {
  if (!exists(part)) return;
  if (part.is_numeric() || part.is_bool()) {
    store(id, part);
  } else {
    settings_log("settings: the " + std::string(what) + " of " + string(id) +
                 " is neither number nor boolean; skipped.");
  }
}

// Why a value read for the setting cannot be its value, or "" when it can: a number that is not
// finite, or one outside the setting's range (a damaged file's volume would drive the mixer's
// gain without bound). Anything else is stored as it stands: a choice the list does not hold
// reads as its first position, and a toggle between off and on as on.
std::string value_problem(const Value& id, const Value& value) {
  SettingInfo* info = setting_info_find(id);
  if (!info || value.is_bool()) return "";
  const double v = real(value);
  if (!std::isfinite(v)) return "is no finite number";
  const double type = real(info->type);
  if (type == SettingType::INCREMENT_LOOKUP || type == SettingType::PRESET_COLORS) return "";
  const double low = std::min(real(info->min_value), real(info->max_value));
  const double high = std::max(real(info->min_value), real(info->max_value));
  // As the settings compare: a value within the tolerance of a bound is that bound.
  if (real_lt(v, low) || real_gt(v, high)) return "lies outside its range";
  return "";
}

// The value read for the setting, kept only when it is one the setting can take.
void store_value(const Value& id, const Value& value) {
  const std::string problem = value_problem(id, value);
  if (problem.empty()) {
    setting_set_value(id, value);
    return;
  }
  settings_log("settings: the value of " + string(id) + " (" + string(value) + ") " + problem +
               "; it keeps its default.");
}

// An enabled flag is a boolean or a finite number.
void store_enabled(const Value& id, const Value& enabled) {
  if (enabled.is_bool() || std::isfinite(real(enabled))) {
    setting_set_enabled(id, enabled);
    return;
  }
  settings_log("settings: the enabled flag of " + string(id) +
               " is no finite number; it keeps its default.");
}

}  // namespace

void settings_reset_all(const Value& toast, const Value& user, const Value& global) {
  const bool reset_user = flag(user, true);
  const bool reset_global = flag(global, true);
  const double n = array_length(SETTINGS_ORDER);
  for (double i = 0; i < n; ++i) {
    const Value id = SETTINGS_ORDER.at(i);
    const bool is_global = setting_is_global(id);
    if (is_global == reset_global || (!is_global && reset_user)) setting_set_to_default(id);
  }
  settings_interpret();
  if (flag(toast, false)) spawn_ql_infostream(loctext("settings_reset_popup"), 16777215);
}

void settings_reset_developer() {
  const double n = array_length(SETTINGS_ORDER);
  for (double i = 0; i < n; ++i) {
    const Value id = SETTINGS_ORDER.at(i);
    if (setting_is_dev_only(id)) setting_set_to_default(id);
  }
}

std::string setting_values_to_json(const Value& global) {
  const bool group = flag(global, false);
  const Value out = struct_create();
  const double n = array_length(SETTINGS_ORDER);
  for (double i = 0; i < n; ++i) {
    const Value id = SETTINGS_ORDER.at(i);
    if (setting_is_global(id) != group) continue;
    if (setting_get_value(id) == setting_get_default_value(id)) continue;
    struct_set(out, string(id), struct_get(SETTINGS_VALUES, string(id)));
  }
  return json_stringify(out);
}

void setting_values_from_json(const Value& text, const Value& global) {
  const bool group = flag(global, false);
  const char* group_name = group ? "global" : "user";
  if (!text.is_string()) {
    settings_log(std::string("settings: the ") + group_name +
                 " settings are no text; they read as none.");
    return;
  }
  Value parsed;
  try {
    parsed = json_parse(text);
  } catch (const EngineThrow&) {
    parsed = Value();
  }
  if (!parsed.is_struct_value()) {
    settings_log(std::string("settings: the ") + group_name +
                 " settings are no JSON object; they read as none.");
    return;
  }
  const double n = array_length(SETTINGS_ORDER);
  for (double i = 0; i < n; ++i) {
    const Value id = SETTINGS_ORDER.at(i);
    const std::string name = string(id);
    if (!struct_exists(parsed, name)) continue;
    if (setting_is_global(id) != group) continue;
    const Value member = struct_get(parsed, name);
    if (!member.is_struct_value()) {
      read_part(id, member, "value", store_value);
      continue;
    }
    read_part(id, struct_get(member, "value"), "value", store_value);
    read_part(id, struct_get(member, "enabled"), "enabled flag", store_enabled);
  }
}

}  // namespace skirmada
