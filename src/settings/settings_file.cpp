#include "src/settings/settings_file.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "src/input/actions/hotkeys.h"
#include "src/run/save_checks.h"
#include "src/run/save_files.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_log.h"
#include "src/settings/settings_reset.h"
#include "src/startup/init_qlory.h"
#include "src/tools/auto_screenshotter.h"

namespace skirmada {

using namespace engine;

namespace {

// The longest text a group may hold: every setting written with room to spare.
constexpr double GROUP_TEXT_MAX = 1 << 20;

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
  // One member of its kind is enough (the others read as empty); none at all is no settings file.
  SaveShape shape(data);
  shape.may("hotkeys", SaveValueKind::record)
      .may("user_settings", SaveValueKind::string)
      .may("global_settings", SaveValueKind::string);
  const bool readable = struct_get(data, "hotkeys").is_struct_value() ||
                        struct_get(data, "user_settings").is_string() ||
                        struct_get(data, "global_settings").is_string();
  if (!readable) {
    return shape.ok() ? "none of its members holds anything"
                      : shape.reason() + "; nothing else in it can be read";
  }
  for (const char* group : {"user_settings", "global_settings"}) {
    const Value text = struct_get(data, group);
    if (text.is_string() && static_cast<double>(text.string_obj()->text.size()) > GROUP_TEXT_MAX) {
      return std::string("its \"") + group + "\" text is longer than any settings text";
    }
  }
  return "";
}

void load_settings() {
  if (top_level_save_folder().empty()) {
    settings_log("settings: the current user has no save folder; no settings file is read.");
    return;
  }
  // A refused main file is logged, kept beside as a dated copy and never saved over its backup;
  // the backup is read instead. The values change only once a file is accepted.
  skd_json_load_checked(settings_filename(), "load_settings", [](const Value& data) {
    const std::string problem = settings_file_shape_problem(data);
    if (!problem.empty()) return problem;
    settings_reset_all();
    setting_values_from_json(group_text(data, "user_settings"), false);
    setting_values_from_json(group_text(data, "global_settings"), true);
    hotkeys_load(struct_get(data, "hotkeys"));
    // The screen mode the file brings back is the one in use, not a switch the player makes:
    // the next application keeps the resolution saved with it, where a switch to full screen or
    // a maximized window would set it back to automatic.
    if (!static_cast<bool>(AUTO_SCREENSHOTTING)) {
      SCREEN_MODE = std::min(3.0, real(setting_get_value("fs")));
    }
    return std::string();
  });
}

}  // namespace skirmada
