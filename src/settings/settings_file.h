#pragma once
// The settings file: "settings.json" in the current user's save folder, one JSON object with
// the key bindings ("hotkeys", an object) and the two groups of setting values
// ("user_settings" and "global_settings", each the JSON text of the values nested as a string).
// Writing keeps the previous file as the backup and saves through the file manager.
//
// Reading goes through skd_json_load_checked (src/run/save_checks.h): a file that is damaged or
// whose shape is not a settings file's is refused as a whole (one log line naming the file and
// the first reason, a dated copy kept beside it, the player told once), the backup is read
// instead and is never overwritten by the refused file; without an accepted file the values
// stay as they are. Inside an accepted file a damaged group reads as empty (with a log line),
// the other group and the bindings still load.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// A snapshot of the current bindings and setting values, in the file's three members.
class SettingFileContents : public engine::Struct {
 public:
  engine::Value hotkeys;
  engine::Value user_settings;
  engine::Value global_settings;

  SettingFileContents();
  static const engine::StructType& type_info();
};

// The current user's save folder followed by "/settings.json".
std::string settings_filename();
// Writes the file.
void save_settings();
// Reads the file (or its backup) into the setting values and the bindings: every setting is
// reset (and applied once) first, so what the file does not mention comes back at its default.
// Without a usable file nothing changes. Applies nothing else; the caller applies the values.
// The loaded screen mode is taken as the one in use, so that applying them keeps the resolution
// saved with it.
void load_settings();

// The first reason why the parsed file is no settings file, or "" for one that may be read: it
// names one of the three members, at least one of them is of its kind (the bindings an object,
// a group a text), and no group text is longer than any settings text.
std::string settings_file_shape_problem(const engine::Value& data);

}  // namespace skirmada
