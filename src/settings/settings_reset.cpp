#include "src/settings/settings_reset.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/core/lists/exists.h"
#include "src/screens/ql_infostream.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/settings_log.h"
#include "src/text/loctext.h"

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
      read_part(id, member, "value", setting_set_value);
      continue;
    }
    read_part(id, struct_get(member, "value"), "value", setting_set_value);
    read_part(id, struct_get(member, "enabled"), "enabled flag", setting_set_enabled);
  }
}

}  // namespace skirmada
