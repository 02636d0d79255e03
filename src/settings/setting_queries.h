#pragma once
// Reading a setting's definition by id: one getter per field, the translated name and
// description, the text shown for the current value, and the two changes a definition still
// takes after creation: value texts and the hidden flag.
//
// A value text is keyed by the value's text form (the engine's string conversion, so 3 and 3.0
// share a key) and holds a text key, a literal text ("30"), or a percentage literal: a text with
// exactly one "%", shown as a percentage in the current language whatever language was asked.
//
// Only setting_get_info accepts an id that names no setting (it answers undefined); the other
// getters answer undefined, "" or false for one, and the changes change nothing.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

class SettingInfo;

// The definition, or undefined.
engine::Value setting_get_info(const engine::Value& id);
// The definition, or nullptr.
SettingInfo* setting_info_find(const engine::Value& id);

engine::Value setting_get_category(const engine::Value& id);
engine::Value setting_get_type(const engine::Value& id);
engine::Value setting_get_min_value(const engine::Value& id);
engine::Value setting_get_max_value(const engine::Value& id);
engine::Value setting_get_interval(const engine::Value& id);
bool setting_is_dev_only(const engine::Value& id);
bool setting_is_hidden(const engine::Value& id);
bool setting_is_global(const engine::Value& id);
// The definition's get_default(): the platform default where one applies.
engine::Value setting_get_default_value(const engine::Value& id);

// The name and description texts in the language (undefined: the current one); a setting
// without description gives "".
std::string setting_get_name(const engine::Value& id,
                             const engine::Value& language = engine::undefined);
std::string setting_get_description(const engine::Value& id,
                                    const engine::Value& language = engine::undefined);
// The text of the current (effective) value: its value text looked up in the language, a
// percentage literal in the current language, or the value's plain text form.
std::string setting_get_value_text(const engine::Value& id,
                                   const engine::Value& language = engine::undefined);

// Stores the text under the value's text form, replacing an earlier one; an INCREMENT_LOOKUP
// setting also gains the value at the end of its values unless it has it already.
void setting_add_value_text(const engine::Value& id, const engine::Value& value,
                            const engine::Value& text);
// Sets the hidden flag (default true).
void setting_hide(const engine::Value& id, const engine::Value& hidden = engine::undefined);
// Hides every id of the array; anything but an array hides nothing.
void settings_hide(const engine::Value& ids);

}  // namespace skirmada
