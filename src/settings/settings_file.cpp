#include "src/settings/settings_file.h"

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "src/input/actions/hotkeys.h"
#include "src/run/save_files.h"
#include "src/settings/settings_log.h"
#include "src/settings/settings_reset.h"

namespace skirmada {

using namespace engine;

namespace {

// The longest text a group may hold: every setting written with room to spare.
constexpr double GROUP_TEXT_MAX = 1 << 20;

// The parsed file at the path when it holds data and has a settings file's shape; a file with
// data of another shape is refused. Undefined otherwise.
Value read_checked(const std::string& path) {
  const Value data = skd_json_read(path);
  if (!data.is_struct_value()) return undefined;
  const std::string problem = settings_file_shape_problem(data);
  if (!problem.empty()) {
    settings_file_refuse(path, problem);
    return undefined;
  }
  return data;
}

// A group's text as the values' reader takes it; a group that is missing or no string reads as
// an empty object, with a log line.
Value group_text(const Value& data, const char* name) {
  const Value text = struct_get(data, name);
  if (text.is_string()) return text;
  settings_log(std::string("settings: \"") + name +
               "\" of the settings file is missing or no text; it reads as no settings.");
  return "{}";
}

}  // namespace

const StructType& SettingFileContents::type_info() {
  static const StructType t(
      "SettingFileContents", nullptr,
      {ENGINE_FIELD(SettingFileContents, hotkeys), ENGINE_FIELD(SettingFileContents, user_settings),
       ENGINE_FIELD(SettingFileContents, global_settings)},
      struct_factory<SettingFileContents>);
  return t;
}

SettingFileContents::SettingFileContents() : Struct(type_info()) {
  hotkeys = hotkeys_to_save_struct();
  user_settings = Value(setting_values_to_json(false));
  global_settings = Value(setting_values_to_json(true));
}

std::string settings_filename() { return top_level_save_folder() + "/settings.json"; }

void save_settings() {
  if (top_level_save_folder().empty()) {
    settings_log(
        "settings: the current user has no save folder; the settings file is not written.");
    return;
  }
  const Value contents = Value(struct_new<SettingFileContents>());
  skd_save(settings_filename(), json_stringify(contents));
}

std::string settings_file_shape_problem(const Value& data) {
  if (!data.is_struct_value()) return "it holds no JSON object";
  const bool any = struct_exists(data, "hotkeys") || struct_exists(data, "user_settings") ||
                   struct_exists(data, "global_settings");
  if (!any) return "it holds none of \"hotkeys\", \"user_settings\" and \"global_settings\"";
  for (const char* group : {"user_settings", "global_settings"}) {
    const Value text = struct_get(data, group);
    if (text.is_string() && static_cast<double>(text.string_obj()->text.size()) > GROUP_TEXT_MAX) {
      return std::string("its \"") + group + "\" text is longer than any settings text";
    }
  }
  return "";
}

void settings_file_refuse(const std::string& path, const std::string& reason) {
  settings_log("settings: the settings file " + path + " is refused: " + reason +
               "; the settings keep their values.");
}

void load_settings() {
  if (top_level_save_folder().empty()) {
    settings_log("settings: the current user has no save folder; no settings file is read.");
    return;
  }
  const std::string path = settings_filename();
  Value data = read_checked(path);
  if (data.is_undefined()) data = read_checked(filepath_get_backup_path(path));
  if (data.is_undefined()) return;
  settings_reset_all();
  setting_values_from_json(group_text(data, "user_settings"), false);
  setting_values_from_json(group_text(data, "global_settings"), true);
  hotkeys_load(struct_get(data, "hotkeys"));
}

}  // namespace skirmada
