#pragma once
// The current value of every registered setting: one SettingValue per setting in
// SETTINGS_VALUES, and the operations through which the game reads and changes them.
//
// A reader gets the effective value, the stored value times the enabled flag (true counts 1),
// so a disabled setting reads 0; only the slider row reads the bare value. A lookup setting
// stores the chosen element itself; its position is found again by searching its values.
// Numbers within 0.00001 count as equal; a number never equals a string.
//
// Storing a value does not apply it (settings_interpret does) and writes no file. A storing
// operation given an id that names no setting logs it and stores nothing.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class SettingValue : public engine::Struct {
 public:
  engine::Value enabled = true;
  engine::Value value;

  SettingValue() : Struct(type_info()) {}
  explicit SettingValue(const engine::Value& initial) : SettingValue() { value = initial; }
  static const engine::StructType& type_info();
};

// Stores a new SettingValue of the id's default under the id, replacing any record.
void _setting_setup_value(const engine::Value& id);

// The value times the enabled flag (apply_enabled undefined or true), or the bare value as a
// number (false); 0 for an id that names no setting, which gains no record.
engine::Value setting_get_value(const engine::Value& key,
                                const engine::Value& apply_enabled = engine::undefined);
// False for an id that names no setting.
bool setting_is_enabled(const engine::Value& id);
void setting_set_value(const engine::Value& id, const engine::Value& value);
void setting_set_enabled(const engine::Value& id, const engine::Value& enabled);
// The default value, enabled again.
void setting_set_to_default(const engine::Value& id);
// SLIDER_TOGGLE: the enabled flag; any other kind: whether the value differs from min_value.
bool setting_toggle_is_checked(const engine::Value& id);
void setting_toggle_enabled(const engine::Value& id);
// min_value becomes max_value, anything else min_value.
void setting_toggle_value(const engine::Value& id);
// Steps by interval times the sign of the direction; past an end the value goes to the other.
void setting_increment_value(const engine::Value& id, const engine::Value& direction);
// The last position of the values (-1 when there are none).
double setting_get_lookup_max_position(const engine::Value& id);
// The first position whose element equals the effective value; 0 when none does.
double setting_get_lookup_position(const engine::Value& id);
// Stores the element at the position, clamped to the values and cut to a whole number.
void setting_set_lookup_position(const engine::Value& id, const engine::Value& position);

}  // namespace skirmada
