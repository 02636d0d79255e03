/*
 * Maps user ids to save paths, writes saves after copying the last good version to a backup, and
 * reads them back. skd_save refuses text without content, copies the main file only while that
 * file has content, then writes. Two pieces of process-wide state steer the savers: the paths
 * whose backup must survive the next write, and one user id per SaveKind telling whose files were
 * loaded.
 */
#include "src/run/save_files.h"

#include <optional>
#include <set>

#include "engine/core/struct.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_copy.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_user_key.h"
#include "src/run/save_checks.h"

namespace skirmada {

using namespace engine;

namespace {

// A path enters through skd_save_keep_backup and leaves after a successful write or when the marks
// are cleared.
std::set<std::string>& keep_backup_paths() {
  static std::set<std::string> paths;
  return paths;
}

// An unset optional means nothing was marked, which differs from a mark holding the empty string,
// the value current_user gives for an empty or non-string id.
std::optional<std::string>& mark(SaveKind kind) {
  static std::optional<std::string> run, global;
  return kind == SaveKind::run ? run : global;
}

std::string current_user() {
  return TANDRY_CURRENT_USER.is_string() ? TANDRY_CURRENT_USER.str() : std::string();
}

// json_parse_safe also gives an empty object for text that is no JSON, so the member count is what
// tells real content apart.
bool has_content(const Value& parsed) {
  return parsed.is_struct_value() && struct_names_count(parsed) > 0;
}

}  // namespace

bool save_user_id_allowed(const Value& user) {
  const Value& who = user.is_undefined() ? TANDRY_CURRENT_USER : user;
  if (!who.is_string()) return false;
  const std::string& id = who.str();
  if (id.find('/') != std::string::npos || id.find('\\') != std::string::npos ||
      id.find("..") != std::string::npos || id.find(':') != std::string::npos) {
    return false;
  }
  // Bytes are compared as unsigned char, so those of a non-ASCII id, 0x80 and up, do not turn
  // negative and fall under 0x20.
  for (unsigned char c : id) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string top_level_save_folder(const Value& backup, const Value& user) {
  const Value& who = user.is_undefined() ? TANDRY_CURRENT_USER : user;
  if (!save_user_id_allowed(who)) {
    echo("save files: the user id", who, "cannot name a save folder; no file is used.");
    return "";
  }
  const std::string folder = tandry_get_file_directory(who.str().empty() ? "Game" : who.str());
  return static_cast<bool>(backup) ? filepath_get_backup_path(folder) : folder;
}

std::string filepath_get_backup_path(const std::string& path) { return "Backup/" + path; }

std::string save_file_location(const Value& user) {
  const std::string folder = top_level_save_folder(false, user);
  // Without the empty test a refused id would give "/save_data.json" instead of no path.
  return folder.empty() ? "" : folder + "/save_data.json";
}

Value skd_json_read(const std::string& path) {
  if (path.empty() || !async_manager_file_exists(Value(path))) return undefined;
  const Value text = async_manager_load_sync(Value(path), true);
  const Value parsed = json_parse_safe(text);
  return has_content(parsed) ? parsed : Value();
}

bool skd_save(const std::string& path, const std::string& text) {
  save_refusal_notices_show();
  if (path.empty()) {
    echo("skd_save: no path; nothing is written.");
    return false;
  }
  if (!has_content(json_parse_safe(Value(text)))) {
    echo("skd_save:", path, "the text is no JSON object with members; nothing is written.");
    return false;
  }
  const std::string backup = filepath_get_backup_path(path);
  const bool keep = keep_backup_paths().count(path) > 0;
  // A backup that cannot be written keeps whatever it held; the new text is still written, as
  // the write is atomic and the main file never ends up holding less than a whole version.
  if (!keep && skd_json_read(path).is_struct_value() &&
      !async_manager_copy_sync(Value(path), Value(backup), true)) {
    echo("skd_save:", path, "could not be copied to its backup; the new text is written.");
  }
  const Value op = async_manager_save_string(Value(text), Value(path), 0, false, true);
  if (!async_manager_succeeded(op)) {
    echo("skd_save:", path, "could not be written now; the file manager retries it.");
    return false;
  }
  // Cleared only once the write succeeded: after a failure the next skd_save of this path still
  // leaves the restored backup alone.
  keep_backup_paths().erase(path);
  return true;
}

Value skd_json_load(const std::string& path) {
  Value loaded;
  // The function may run for the main file and again for the backup; loaded stays undefined when
  // neither is accepted.
  skd_json_load_checked(path, "skd_json_load", [&loaded](const Value& data) -> std::string {
    loaded = data;
    return "";
  });
  return loaded;
}

bool save_value_is(const Value& v, SaveValueKind kind) {
  switch (kind) {
    case SaveValueKind::boolean:
      // A boolean stored as 1 passes here, whereas the number case below turns a true away.
      return v.is_bool() || v.is_numeric();
    case SaveValueKind::number:
      return v.is_numeric() && !v.is_bool();
    case SaveValueKind::string:
      return v.is_string();
    case SaveValueKind::array:
      return v.is_array();
    case SaveValueKind::record:
      return v.is_struct_value();
  }
  return false;
}

const char* save_value_kind_name(SaveValueKind kind) {
  switch (kind) {
    case SaveValueKind::boolean:
      return "a boolean";
    case SaveValueKind::number:
      return "a number";
    case SaveValueKind::string:
      return "a string";
    case SaveValueKind::array:
      return "an array";
    case SaveValueKind::record:
      return "an object";
  }
  return "";
}

void skd_save_keep_backup(const std::string& path) {
  if (!path.empty()) keep_backup_paths().insert(path);
}

void save_files_mark_loaded(SaveKind kind) { mark(kind) = current_user(); }

bool save_files_loaded(SaveKind kind) {
  // The id is compared at each call: after a switch from user A to B this is false until B is
  // marked, and marking B drops A's mark.
  const std::optional<std::string>& m = mark(kind);
  return m.has_value() && *m == current_user();
}

void save_files_marks_clear() {
  mark(SaveKind::run).reset();
  mark(SaveKind::global).reset();
  keep_backup_paths().clear();
  save_refusals_clear();
}

}  // namespace skirmada
