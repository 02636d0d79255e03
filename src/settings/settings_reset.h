#pragma once
// Resetting settings to their defaults, and the values' JSON form that the settings file keeps
// for each of its two groups: the per-user settings and the global (all_users) ones.
//
// The JSON text is one object from setting id to {"enabled": bool, "value": number}, holding only
// the settings of its group whose effective value differs from their default; the stored record
// is written. As read, a member may also be a bare value, which sets only the value; a null part
// changes nothing, and members of the other group or of no setting are ignored.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Resets every setting of the global flag (default true), and the user settings as well when
// user (default true) is true; then applies all settings, and with toast (default false) shows
// "settings_reset_popup" in white.
void settings_reset_all(const engine::Value& toast = engine::undefined,
                        const engine::Value& user = engine::undefined,
                        const engine::Value& global = engine::undefined);
// Resets the developer-only settings; applies nothing.
void settings_reset_developer();
// The JSON text of the group's settings that differ from their defaults (global true: the
// all_users settings; default false).
std::string setting_values_to_json(const engine::Value& global = engine::undefined);
// Reads the group's members of the text into the values; applies nothing. A text that is no
// string, no JSON or no object reads as an empty object, and a value that is neither number nor
// boolean is skipped, each with a log line.
void setting_values_from_json(const engine::Value& text,
                              const engine::Value& global = engine::undefined);

}  // namespace skirmada
