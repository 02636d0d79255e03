#pragma once
// The storage layer under the run save and the global save: the save folder of a user, the
// backup path of a file, writing a save so that its last good version survives as the backup,
// and reading a JSON save with a fall-back to that backup. Everything goes through the file
// manager, whose writes are atomic (temporary file, flush, rename).
//
// A save file has content when it exists, parses as JSON and holds an object with at least one
// member. Only a file with content is ever copied over a backup, and only text with content is
// ever written, so a damaged or empty main file never replaces a good backup.
//
// The savers write only files this process has loaded (or deliberately reset) for the current
// user: until then a save would put defaults over the player's run or profile. The marks follow
// the user: a change of TANDRY_CURRENT_USER leaves the new user's files unmarked.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// False for an id that cannot name a folder: one holding "/", "\", "..", ":" or a control
// character, or one that is no string (undefined takes TANDRY_CURRENT_USER).
bool save_user_id_allowed(const engine::Value& user = engine::undefined);
// The user's save folder: the online client's directory of the user's id, "Game" for the empty
// id; its backup path with the backup flag. "" (logged) for an id that cannot name a folder.
std::string top_level_save_folder(const engine::Value& backup = false,
                                  const engine::Value& user = engine::undefined);
// "Backup/" followed by the path.
std::string filepath_get_backup_path(const std::string& path);
// The user's run save: the save folder followed by "/save_data.json"; "" for a refused id.
std::string save_file_location(const engine::Value& user = engine::undefined);

// The parsed object of one file when it has content, else undefined. Reads, never writes.
engine::Value skd_json_read(const std::string& path);
// Writes the text to the path. The text must parse as a non-empty object; a main file with
// content is first copied to the backup path (a main file without content is not, and the old
// backup stays). A copy that fails is logged and the text written all the same: the newest
// version is never dropped for the sake of the backup. True when the new text is on disk;
// false, logged, with nothing touched, when the path is empty or the text has no content, and
// false while a write that failed waits for the file manager to retry it.
bool skd_save(const std::string& path, const std::string& text);
// The parsed object of the path, or of its backup when the path has no content, or undefined.
// A main file or backup without content is refused as save_checks.h tells (logged, kept beside
// as a dated copy, never copied over the backup); loaders with a shape of their own call
// skd_json_load_checked.
engine::Value skd_json_load(const std::string& path);

// The next skd_save of the path writes without copying the main file to the backup: its
// contents failed to restore, and the backup that was restored instead must stay.
void skd_save_keep_backup(const std::string& path);

// The kinds of value a loader expects under a key; a boolean may be stored as a number.
enum class SaveValueKind { boolean, number, string, array, record };
bool save_value_is(const engine::Value& v, SaveValueKind kind);
// "a boolean", "a number", ... for a loader's messages.
const char* save_value_kind_name(SaveValueKind kind);

// The files a saver writes: the run save and the global save.
enum class SaveKind { run, global };
// Marks the current user's files of the kind as loaded (or deliberately reset) by this process.
void save_files_mark_loaded(SaveKind kind);
// Whether the current user's files of the kind are marked.
bool save_files_loaded(SaveKind kind);
// Forgets every mark and every refusal (a new launch).
void save_files_marks_clear();

}  // namespace skirmada
