/*
 * Turns the arguments of a creation call into a SettingInfo and enters it in the shared registry.
 * The three setting_create functions differ in the kind, range and source of choices they pass;
 * each builds a definition and gives it to setting_register. The constructor fills in defaults,
 * turns the alternating arrays into structs, collects the lookup values and finally swaps the
 * English texts for text keys. get_default is used again whenever a current value is made or
 * reset, so the platform is asked at that moment and not at registration.
 */
#include "src/settings/setting_info.h"

#include <string>

#include "src/core/data/array_basics.h"
#include "src/core/data/array_reshape.h"
#include "src/core/data/struct_fields.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/settings/setting_values.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// A missing or null argument takes the default.
Value or_default(const Value& v, const Value& fallback) { return exists(v) ? v : fallback; }

}  // namespace

// The descriptor is a function-local static: it is built on the first call, so a SettingInfo can
// be constructed at any point of start-up. A new member needs its ENGINE_FIELD entry here to be
// part of the described type.
const StructType& SettingInfo::type_info() {
  static const StructType t(
      "SettingInfo", nullptr,
      {ENGINE_FIELD(SettingInfo, id), ENGINE_FIELD(SettingInfo, name),
       ENGINE_FIELD(SettingInfo, all_users), ENGINE_FIELD(SettingInfo, category),
       ENGINE_FIELD(SettingInfo, description), ENGINE_FIELD(SettingInfo, type),
       ENGINE_FIELD(SettingInfo, min_value), ENGINE_FIELD(SettingInfo, max_value),
       ENGINE_FIELD(SettingInfo, default_value), ENGINE_FIELD(SettingInfo, platform_defaults),
       ENGINE_FIELD(SettingInfo, interval), ENGINE_FIELD(SettingInfo, dev_only),
       ENGINE_FIELD(SettingInfo, hidden), ENGINE_FIELD(SettingInfo, value_terms),
       ENGINE_FIELD(SettingInfo, values_array)},
      struct_factory<SettingInfo>);
  return t;
}

// Delegates to the default constructor first, which attaches the type descriptor, and then
// overwrites the fields. The order inside matters: id is set before the assertions that print it,
// type before the choice of lookup source, category before the text paths that contain it.
SettingInfo::SettingInfo(const Value& id_, const Value& name_, const Value& all_users_,
                         const Value& category_, const Value& description_, const Value& type_,
                         const Value& min_value_, const Value& max_value_,
                         const Value& default_value_, const Value& platform_defaults_,
                         const Value& interval_, const Value& dev_only_, const Value& value_terms_,
                         const Value& lookup_values_)
    : SettingInfo() {
  id = id_;
  name = name_;
  all_users = or_default(all_users_, false);
  category = or_default(category_, "");
  description = or_default(description_, "");
  // With the defaults here and below, a setting created from an id and a name alone is a toggle
  // with range 0 to 1 that starts switched on.
  type = or_default(type_, SettingType::TOGGLE);
  min_value = or_default(min_value_, 0);
  max_value = or_default(max_value_, 1);
  default_value = or_default(default_value_, 1);

  assert(!skirmada::exists(platform_defaults_) || platform_defaults_.is_array(),
         "Platform defaults for setting", id, "is not an array.");
  // The array alternates key and value, so ["mobile", 0] becomes an entry "mobile" holding 0.
  // Without an array the field stays undefined, which get_default checks for.
  platform_defaults =
      skirmada::exists(platform_defaults_) ? array_to_struct(platform_defaults_) : Value();

  interval = or_default(interval_, 1);
  dev_only = or_default(dev_only_, false);
  hidden = false;

  const Value terms = or_default(value_terms_, array_create(0));
  assert(terms.is_array(), "Value text for setting", id, "is not an array.");
  value_terms = array_to_struct(terms);
  values_array = array_create(0);

  // The choices are read from the terms array and not from value_terms, because struct keys are
  // text and would lose both the number and the order. With terms [0, "off", 30, "30"] the loop
  // visits positions 0 and 2 and adds 0 and 30.
  if (type == SettingType::INCREMENT_LOOKUP) {
    const double n = array_length(terms);
    for (double i = 0; i < n; i += 2) add_lookup_value(terms.at(i));
  } else if (type == SettingType::PRESET_COLORS) {
    const Value colors = or_default(lookup_values_, array_create(0));
    const double n = array_length_safe(colors);
    for (double i = 0; i < n; ++i) add_lookup_value(colors.at(i));
  }

  if (!static_cast<bool>(dev_only)) {
    const std::string id_text = string(id);
    // Kept before name is overwritten with its key, since the translator's note for the
    // description below quotes the English name.
    const std::string english_name = string(name);
    name = Value(loctext_setup(string("sin_{0}", id), english_name,
                               array_of({"settings", category, id, "_name"}),
                               "The name of a setting.", array_create(0)));
    // An empty description registers no text and stays "", which setting_get_description takes as
    // the sign to skip the lookup.
    if (string(description) != "") {
      const Value path = array_of({"settings", category, id, "description"});
      // The const on path covers the handle, not the array behind it: the push lengthens the same
      // array that loctext_setup receives next.
      if (id_text == "js_deadzone") array_push(path, "cert_switch");
      description = Value(loctext_setup(
          string("sid_{0}", id), string(description), path,
          string("The description of the setting '{0}'.", english_name), array_create(0)));
    }
  }
}

// With default_value 1 and platform defaults of "mobile" 0, a phone gets 0, while a Steam Deck
// finds no entry of its own and gets 1.
Value SettingInfo::get_default() const {
  if (!platform_defaults.is_struct_value() || struct_is_empty(platform_defaults)) {
    return default_value;
  }
  const char* key = nullptr;
  if (on_mobile(false)) {
    key = "mobile";
  } else if (on_steam_deck()) {
    key = "steamdeck";
  }
  // The null test must come first; on other platforms key is still null and must not reach
  // struct_exists.
  if (key == nullptr || !struct_exists(platform_defaults, key)) return default_value;
  const Value entry = struct_get(platform_defaults, key);
  return skirmada::exists(entry) ? entry : default_value;
}

void SettingInfo::add_lookup_value(const Value& value) { array_push_unique(values_array, value); }

namespace {

// The definition has to be in SETTINGS before _setting_setup_value runs, because that call looks
// the default up by id. Ids must be unique: a repeated one would replace the definition and yet be
// appended to the order a second time.
void setting_register(const Ref<SettingInfo>& info) {
  const Value id = info->id;
  struct_set(SETTINGS, string(id), Value(info));
  array_push(SETTINGS_ORDER, id);
  _setting_setup_value(id);
}

}  // namespace

void setting_create(const Value& id, const Value& name, const Value& all_users,
                    const Value& category, const Value& description, const Value& type,
                    const Value& min_value, const Value& max_value, const Value& default_value,
                    const Value& platform_defaults, const Value& interval, const Value& dev_only,
                    const Value& value_terms) {
  setting_register(struct_new<SettingInfo>(id, name, all_users, category, description, type,
                                           min_value, max_value, default_value, platform_defaults,
                                           interval, dev_only, value_terms));
}

// The range is 0 to 0 because the choices come from values_array, not from min and max. An omitted
// default becomes 1 and is not compared with the terms, so pass one that is among them.
void setting_create_increment_lookup(const Value& id, const Value& name, const Value& all_users,
                                     const Value& category, const Value& description,
                                     const Value& default_value, const Value& platform_defaults,
                                     const Value& dev_only, const Value& value_terms) {
  setting_register(struct_new<SettingInfo>(id, name, all_users, category, description,
                                           SettingType::INCREMENT_LOOKUP, 0, 0, default_value,
                                           platform_defaults, 1, dev_only, value_terms));
}

void setting_create_preset_colors(const Value& id, const Value& name, const Value& all_users,
                                  const Value& category, const Value& description,
                                  const Value& default_value, const Value& platform_defaults,
                                  const Value& dev_only, const Value& colors) {
  // pointer_null fills the value terms position so that colors lands in the last one; the
  // constructor turns it into an empty array.
  setting_register(struct_new<SettingInfo>(id, name, all_users, category, description,
                                           SettingType::PRESET_COLORS, 0, 0, default_value,
                                           platform_defaults, 1, dev_only, pointer_null, colors));
}

// The id itself is the text key here, without a prefix as setting names have. Returning it lets
// the result serve as the category argument of the creation calls.
Value setting_category_create(const Value& id, const Value& name) {
  skd_loctext_setup(string(id), string(name), "The name of a settings category.");
  return id;
}

}  // namespace skirmada
