#pragma once
// Setting definitions and their registry: SettingInfo, the six kinds of setting, the three
// creation operations through which the game's settings table registers its settings, and the
// registration of settings categories.
//
// Definitions are built once, by the settings table at start-up, and never removed; afterwards
// only their `hidden` flag changes. Every creation stores the definition in SETTINGS under its
// id, appends the id to SETTINGS_ORDER (the one order in which the list, the resets and the
// settings file walk the settings) and makes the setting's current value at its default.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The kinds of setting: the number a definition's `type` holds.
struct SettingType {
  static constexpr double SLIDER = 0;            // a number from min to max in steps of interval
  static constexpr double TOGGLE = 1;            // max_value on, min_value off
  static constexpr double INCREMENT = 2;         // a number stepped by interval, shown by a cycler
  static constexpr double SLIDER_TOGGLE = 3;     // a slider level plus an on/off box (enabled)
  static constexpr double INCREMENT_LOOKUP = 4;  // one of values_array, stepped through in order
  static constexpr double PRESET_COLORS = 5;     // one of a plain list of preset colours
};

class SettingInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value name;  // the text key "sin_<id>"; a developer-only setting's English name
  engine::Value all_users = false;
  engine::Value category = "";
  engine::Value description = "";  // "sid_<id>", "" when none; developer-only: the English text
  engine::Value type = SettingType::TOGGLE;
  engine::Value min_value = 0;
  engine::Value max_value = 1;
  engine::Value default_value = 1;
  engine::Value platform_defaults;  // undefined, or "mobile" / "steamdeck" -> value
  engine::Value interval = 1;
  engine::Value dev_only = false;
  engine::Value hidden = false;
  engine::Value value_terms;   // a value's text form -> text key, literal text or "50%"
  engine::Value values_array;  // the values a lookup setting can take, each once

  SettingInfo() : Struct(type_info()) {}
  // The 14 positions: id, English name, all_users, category, English description, type,
  // min_value, max_value, default_value, platform defaults (alternating key and value),
  // interval, dev_only, value terms (alternating value and text), preset colours. A missing or
  // null argument takes its default. Registers the name and description texts unless dev_only.
  SettingInfo(const engine::Value& id, const engine::Value& name,
              const engine::Value& all_users = engine::undefined,
              const engine::Value& category = engine::undefined,
              const engine::Value& description = engine::undefined,
              const engine::Value& type = engine::undefined,
              const engine::Value& min_value = engine::undefined,
              const engine::Value& max_value = engine::undefined,
              const engine::Value& default_value = engine::undefined,
              const engine::Value& platform_defaults = engine::undefined,
              const engine::Value& interval = engine::undefined,
              const engine::Value& dev_only = engine::undefined,
              const engine::Value& value_terms = engine::undefined,
              const engine::Value& lookup_values = engine::undefined);
  static const engine::StructType& type_info();

  // The default for the running platform, decided at every call: on a real phone or tablet
  // (the platform test mode ignored) the "mobile" entry, else on a Steam Deck the "steamdeck"
  // entry; a missing or null entry falls back to default_value, a present 0 does not.
  engine::Value get_default() const;
  // Appends the value to values_array unless it is already there.
  void add_lookup_value(const engine::Value& value);
};

// Every registered definition by id, the ids in creation order, and the current values by id
// (filled by the values). Empty from program load.
inline engine::Value SETTINGS = engine::struct_create();
inline engine::Value SETTINGS_ORDER = engine::array_create(0);
inline engine::Value SETTINGS_VALUES = engine::struct_create();

// Registers a setting of kind 0 to 3 (the 13 positions of SettingInfo, no preset colours).
void setting_create(const engine::Value& id, const engine::Value& name,
                    const engine::Value& all_users = engine::undefined,
                    const engine::Value& category = engine::undefined,
                    const engine::Value& description = engine::undefined,
                    const engine::Value& type = engine::undefined,
                    const engine::Value& min_value = engine::undefined,
                    const engine::Value& max_value = engine::undefined,
                    const engine::Value& default_value = engine::undefined,
                    const engine::Value& platform_defaults = engine::undefined,
                    const engine::Value& interval = engine::undefined,
                    const engine::Value& dev_only = engine::undefined,
                    const engine::Value& value_terms = engine::undefined);
// Registers an INCREMENT_LOOKUP setting (range 0 to 0, step 1) whose values are those of its
// value terms, in order.
void setting_create_increment_lookup(const engine::Value& id, const engine::Value& name,
                                     const engine::Value& all_users = engine::undefined,
                                     const engine::Value& category = engine::undefined,
                                     const engine::Value& description = engine::undefined,
                                     const engine::Value& default_value = engine::undefined,
                                     const engine::Value& platform_defaults = engine::undefined,
                                     const engine::Value& dev_only = engine::undefined,
                                     const engine::Value& value_terms = engine::undefined);
// Registers a PRESET_COLORS setting (range 0 to 0, step 1, no value terms) choosing among the
// colours.
void setting_create_preset_colors(const engine::Value& id, const engine::Value& name,
                                  const engine::Value& all_users = engine::undefined,
                                  const engine::Value& category = engine::undefined,
                                  const engine::Value& description = engine::undefined,
                                  const engine::Value& default_value = engine::undefined,
                                  const engine::Value& platform_defaults = engine::undefined,
                                  const engine::Value& dev_only = engine::undefined,
                                  const engine::Value& colors = engine::undefined);
// Registers the category's English name as the text of the key id and returns the id.
engine::Value setting_category_create(const engine::Value& id, const engine::Value& name);

}  // namespace skirmada
