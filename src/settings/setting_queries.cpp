/*
 * Answers questions about a setting by looking its definition up in SETTINGS and reading one
 * field. setting_info_find is the common entry: the getters and both changes go through it, and
 * its nullptr leads to their neutral answers. The value text alone also needs the current value,
 * which it takes from setting_get_value.
 */
#include "src/settings/setting_queries.h"

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/text/numberstring.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_values.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

// The pointer is borrowed from the registry and must not be deleted. Ids that are not strings are
// turned away before string_obj() is used on them.
SettingInfo* setting_info_find(const Value& id) {
  if (!id.is_string() || !SETTINGS.is_struct_value()) return nullptr;
  return struct_cast<SettingInfo>(struct_get(SETTINGS, id.string_obj()->text));
}

Value setting_get_info(const Value& id) {
  return setting_info_find(id) ? struct_get(SETTINGS, id.string_obj()->text) : Value();
}

namespace {

// Keeps the lookup and the unknown-id case in one place. The bool getters cast its undefined
// answer, which gives false.
template <class F>
Value field_of(const Value& id, F field) {
  SettingInfo* info = setting_info_find(id);
  return info ? field(*info) : Value();
}

}  // namespace

Value setting_get_category(const Value& id) {
  return field_of(id, [](SettingInfo& s) { return s.category; });
}
Value setting_get_type(const Value& id) {
  return field_of(id, [](SettingInfo& s) { return s.type; });
}
Value setting_get_min_value(const Value& id) {
  return field_of(id, [](SettingInfo& s) { return s.min_value; });
}
Value setting_get_max_value(const Value& id) {
  return field_of(id, [](SettingInfo& s) { return s.max_value; });
}
Value setting_get_interval(const Value& id) {
  return field_of(id, [](SettingInfo& s) { return s.interval; });
}
bool setting_is_dev_only(const Value& id) {
  return static_cast<bool>(field_of(id, [](SettingInfo& s) { return s.dev_only; }));
}
bool setting_is_hidden(const Value& id) {
  return static_cast<bool>(field_of(id, [](SettingInfo& s) { return s.hidden; }));
}
bool setting_is_global(const Value& id) {
  return static_cast<bool>(field_of(id, [](SettingInfo& s) { return s.all_users; }));
}
// Calls get_default() instead of reading default_value; new value records start from this answer,
// so the platform's default reaches them here.
Value setting_get_default_value(const Value& id) {
  return field_of(id, [](SettingInfo& s) { return s.get_default(); });
}

std::string setting_get_name(const Value& id, const Value& language) {
  SettingInfo* info = setting_info_find(id);
  return info ? loctext(string(info->name), language) : std::string();
}

std::string setting_get_description(const Value& id, const Value& language) {
  SettingInfo* info = setting_info_find(id);
  if (!info) return std::string();
  const std::string key = string(info->description);
  return key.empty() ? std::string() : loctext(key, language);
}

std::string setting_get_value_text(const Value& id, const Value& language) {
  SettingInfo* info = setting_info_find(id);
  if (!info) return std::string();
  // This is the value after the enabled flag: a SLIDER_TOGGLE at 0.7 that is switched off is
  // looked up as 0. A value without an entry, say 30, is shown as its own text.
  const std::string form = string(setting_get_value(id));
  if (!info->value_terms.is_struct_value() || !struct_exists(info->value_terms, form)) {
    return form;
  }
  const std::string entry = string(struct_get(info->value_terms, form));
  // An entry such as "50%" is formatted as a number; one with no "%" or with several is treated as
  // a text key.
  if (string_count("%", entry) == 1) return numberstring_as_percent(Value(entry), 0);
  return loctext(entry, language);
}

void setting_add_value_text(const Value& id, const Value& value, const Value& text) {
  SettingInfo* info = setting_info_find(id);
  if (!info) return;
  struct_set(info->value_terms, string(value), text);
  // Other kinds gain the text alone; their possible values stay as they were.
  if (info->type == SettingType::INCREMENT_LOOKUP) info->add_lookup_value(value);
}

void setting_hide(const Value& id, const Value& hidden) {
  SettingInfo* info = setting_info_find(id);
  // An omitted flag means hide, which settings_hide relies on; pass false to show the setting
  // again.
  if (info) info->hidden = hidden.is_undefined() ? Value(true) : hidden;
}

void settings_hide(const Value& ids) {
  if (!ids.is_array()) return;
  const double n = array_length(ids);
  for (double i = 0; i < n; ++i) setting_hide(ids.at(i));
}

}  // namespace skirmada
