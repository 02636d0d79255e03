/*
 * Decides whether a save file can be loaded and falls back to its backup when it cannot.
 * skd_json_load_checked runs try_file on the main file, which checks size and content before the
 * caller's accept function sees the parsed object. A refused file is copied under a dated name,
 * recorded and logged, and the backup then goes through the same checks. Notices for the player
 * wait in a queue until the screen exists. SaveShape and the save_known functions are tools for
 * checking fields and dropping unregistered ids. The refusals, the queue and the set of files
 * already told about last for the whole process.
 */
#include "src/run/save_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/instance.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_load.h"
#include "src/text/loctext.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// The list lives inside a function so that it is constructed on first use, whatever the order in
// which other statics start up.
std::vector<SaveRefusal>& refusals() {
  static std::vector<SaveRefusal> list;
  return list;
}

// Notices stay here until save_refusal_notices_show finds a screen, since a save may be loaded
// before there is one.
std::vector<std::string>& pending_notices() {
  static std::vector<std::string> list;
  return list;
}

// Main files the player has been told about in this process.
std::set<std::string>& told() {
  static std::set<std::string> paths;
  return paths;
}

// Names a value's kind for the refusal reasons, as in "it is an array, not an object". Booleans
// are tested before numbers, so true is called a boolean even if is_numeric accepts it too.
std::string kind_of(const Value& v) {
  if (v.is_array()) return "an array";
  if (v.is_string()) return "a string";
  if (v.is_bool()) return "a boolean";
  if (v.is_numeric()) return "a number";
  if (v.is_undefined()) return "null";
  if (v.is_struct_value()) return "an object";
  return "no JSON object";
}

// "save_data.json" -> ["save_data", ".json"]; a name without an extension has "".
std::pair<std::string, std::string> split_name(const std::string& name) {
  // The last dot counts, so "a.b.json" splits into "a.b" and ".json". A name whose only dot comes
  // first, such as ".profile", is all stem.
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {name, ""};
  return {name.substr(0, dot), name.substr(dot)};
}

// The UTC date of now as "20250101-120000".
std::string date_stamp() {
  const double now = date_current_datetime();
  // The engine's date counts days, with 25569 standing for 1 January 1970, and a day has 86400
  // seconds: 25570.5 becomes 129600 seconds. Rounding is needed because a fraction of a day seldom
  // hits a whole second exactly, and cutting it off could name the second before.
  const auto seconds = static_cast<std::time_t>(std::llround((now - 25569.0) * 86400.0));
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// The dated copies of the file on disk, oldest first (storage names).
std::vector<std::string> kept_copies(const std::string& storage) {
  // The folder keeps its slash, so folder, stem and extension joined give the storage name again:
  // "saves/save_data.json" becomes "saves/", "save_data" and ".json". Without a slash the folder
  // is empty.
  const size_t slash = storage.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : storage.substr(0, slash + 1);
  const auto [stem, ext] = split_name(storage.substr(folder.size()));
  std::vector<std::string> names;
  for (std::string n = file_find_first(folder + stem + ".refused-*" + ext, fa_none); !n.empty();
       n = file_find_next()) {
    names.push_back(folder + n);
  }
  file_find_close();
  // By date, then by the number a second copy within one second carries ("...-120000-2.json").
  const size_t stamp_at = folder.size() + stem.size() + std::string(".refused-").size();
  // The stamp is 15 characters long, as in "20250101-120000", and a copy without a number counts
  // as 1. Comparing whole names as text would put "-10" before "-2", and "-2.json" before the
  // plain ".json" made earlier.
  const auto order = [stamp_at](const std::string& name) {
    const std::string stamp = name.substr(stamp_at, 15);
    const std::string rest = name.size() > stamp_at + 15 ? name.substr(stamp_at + 15) : "";
    const long n =
        rest.size() > 1 && rest[0] == '-' ? std::strtol(rest.c_str() + 1, nullptr, 10) : 1;
    return std::pair(stamp, n);
  };
  std::sort(names.begin(), names.end(),
            [&](const std::string& a, const std::string& b) { return order(a) < order(b); });
  return names;
}

// Gives nullopt when the name does not resolve to a file, which lets callers tell a file that is
// not there from one with no bytes.
std::optional<std::vector<uint8_t>> bytes_of(const std::string& storage) {
  const std::optional<std::string> real = file_resolve(storage, false);
  if (!real) return std::nullopt;
  return file_read_all(*real);
}

// Keeps the refused file beside itself as a dated copy; "" when none could be made. A copy
// identical to the newest kept one is not made again (the same file refused on a later launch):
// that copy's name is answered and *fresh is false.
std::string keep_dated_copy(const std::string& path, bool* fresh) {
  *fresh = false;
  const std::string storage = async_manager_storage_name(Value(path));
  const auto bytes = bytes_of(storage);
  if (!bytes) return "";
  std::vector<std::string> copies = kept_copies(storage);
  // Only the newest copy is compared, so contents matching an older copy are kept again. A newest
  // copy that cannot be resolved gives nullopt, never equals the bytes in hand, and so leads to a
  // new copy.
  if (!copies.empty() && bytes_of(copies.back()) == bytes) return copies.back();
  const size_t slash = storage.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : storage.substr(0, slash + 1);
  const auto [stem, ext] = split_name(storage.substr(folder.size()));
  std::string copy = folder + stem + ".refused-" + date_stamp() + ext;
  // Numbering starts at 2 because the plain name is the first copy of that second. The loop goes
  // on until a free name is found, so an existing copy is not overwritten.
  for (int n = 2; file_exists(copy); ++n) {
    copy = folder + stem + ".refused-" + date_stamp() + "-" + std::to_string(n) + ext;
  }
  if (!file_copy(storage, copy)) return "";
  *fresh = true;
  // The list is read again so that the new copy counts towards the limit.
  copies = kept_copies(storage);
  // Deletes from the oldest end. With a limit of 5 and 7 copies, indexes 0 and 1 go. The limit is
  // added to i rather than subtracted from the size, because an unsigned size smaller than the
  // limit would wrap to a huge number.
  for (size_t i = 0; i + SAVE_REFUSED_COPIES_KEPT < copies.size(); ++i) file_delete(copies[i]);
  return copy;
}

bool screen_exists() {
  try {
    return instance_exists(o_trellaneframes_object());
  } catch (const EngineThrow&) {
    return false;  // no UI framework in this program
  }
}

// Sets a refused file aside: the dated copy and the record. *fresh tells whether the copy is new
// (the player has not been told about this file's contents yet). The copy's name, or "".
std::string set_aside(const std::string& path, const std::string& reason, bool* fresh) {
  const std::string kept = keep_dated_copy(path, fresh);
  // The refusal is recorded even when no copy could be made or an earlier one was reused.
  refusals().push_back({path, reason, kept});
  return kept;
}

// The one log line of a refused file.
void log_refusal(std::string_view loader, const std::string& path, const std::string& reason,
                 const std::string& kept, const std::string& outcome) {
  echo(std::string(loader) + ": " + path + " refused: " + reason +
       (kept.empty() ? "; no copy could be kept" : "; kept as " + kept) + outcome);
}

// Reads one file and hands it to the loader; "" when accepted, else the reason. *missing is
// set when the file does not exist at all.
std::string try_file(const std::string& path, const SaveAccept& accept, bool* missing) {
  *missing = !async_manager_file_exists(Value(path));
  if (*missing) return "it is missing";
  // The size is checked before the file is read, so an oversized file is not loaded into memory
  // just to be refused. A file of exactly the maximum size passes.
  const double size = file_size(async_manager_storage_name(Value(path)));
  if (size > SAVE_FILE_BYTES_MAX) {
    return "it holds " + std::to_string(static_cast<int64_t>(size)) +
           " bytes, more than the game writes";
  }
  const Value text = async_manager_load_sync(Value(path), true);
  const bool read_empty = !text.is_string() || text.str().empty();
  // With nothing read, an empty struct takes the place of a parse result; save_content_refusal
  // then answers by the flag and does not look at the value.
  const Value parsed = read_empty ? Value(struct_create()) : json_parse_safe(text);
  std::string why = save_content_refusal(parsed, read_empty);
  // The second parse separates two cases that look alike so far: "{}" parses and keeps the reason
  // "it is an empty object", while a text broken off after its first brace throws and is reported
  // as cut short.
  if (!why.empty() && !read_empty && parsed.is_struct_value()) {
    // No members: an empty object, or text that does not parse at all.
    try {
      json_parse(text.str());
    } catch (const EngineThrow&) {
      return "it is cut short or not JSON";
    }
  }
  if (!why.empty()) return why;
  // accept sees only an object with at least one member, and an exception from it counts as a
  // refusal like a returned reason. Since it may be called again with the backup after refusing
  // the main file, it must leave nothing half applied when it refuses.
  try {
    why = accept(parsed);
  } catch (const EngineThrow& e) {
    why = e.what();
  } catch (const std::exception& e) {
    why = e.what();
  }
  return why;
}

}  // namespace

// The flag has to be tested first, because an unread file arrives here as an empty struct and
// would otherwise be called an empty object.
std::string save_content_refusal(const Value& parsed, bool read_empty) {
  if (read_empty) return "it is empty";
  if (!parsed.is_struct_value()) return "it is " + kind_of(parsed) + ", not an object";
  if (struct_names_count(parsed) == 0) return "it is an empty object";
  return "";
}

// The parsed data reaches the caller only through accept; the return value tells which file was
// taken. A missing main file is not a refusal: it is neither copied nor recorded, but its backup
// is still tried.
SaveSource skd_json_load_checked(const std::string& path, std::string_view loader,
                                 const SaveAccept& accept) {
  // Shows notices left over from loads that ran before the screen existed.
  save_refusal_notices_show();
  if (path.empty()) return SaveSource::none;
  const std::string backup = filepath_get_backup_path(path);
  bool missing = false, backup_missing = false, fresh = false, backup_fresh = false;
  const std::string why = try_file(path, accept, &missing);
  if (why.empty()) return SaveSource::main;
  std::string kept;
  if (!missing) {
    kept = set_aside(path, why, &fresh);
    // Whatever follows, the refused main file never becomes the backup.
    skd_save_keep_backup(path);
  }
  const std::string backup_why = try_file(backup, accept, &backup_missing);
  const bool restored = backup_why.empty();
  if (!missing) {
    log_refusal(loader, path, why, kept,
                restored         ? "; its backup is loaded."
                : backup_missing ? "; it has no backup: nothing is loaded."
                                 : "; its backup is refused too: nothing is loaded.");
  } else if (restored) {
    echo(std::string(loader) + ": " + path + " is missing; its backup is loaded.");
  }
  // A missing backup is no fault and leaves no record. One that exists but is refused is set aside
  // too, even when the main file was merely missing.
  if (!restored && !backup_missing) {
    log_refusal(loader, backup, backup_why, set_aside(backup, backup_why, &backup_fresh), ".");
  }
  const bool tell = fresh || backup_fresh;
  // A file whose contents were already kept on an earlier launch brings no new notice. The path is
  // entered in told only when there is something to tell, so a silent refusal does not use up the
  // one notice per path.
  if (tell && told().insert(path).second) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    pending_notices().push_back(
        restored ? loctext_ph_fill("The save file {0} was damaged. It was set aside, and its last "
                                   "good copy was loaded.",
                                   struct_create({{"0", name}}))
                 : loctext_ph_fill("The save file {0} was damaged. It was set aside, and no good "
                                   "copy of it was found.",
                                   struct_create({{"0", name}})));
    save_refusal_notices_show();
  }
  return restored ? SaveSource::backup : SaveSource::none;
}

// The checks are chained on one object, and the first failure sets the reason; later checks return
// at once, so the reason names the first problem found. Data that is not a struct fails here
// already, which keeps need, may and within from looking up keys in it.
SaveShape::SaveShape(const Value& data, std::string prefix)
    : data_(data), prefix_(std::move(prefix)) {
  if (!data_.is_struct_value()) reason_ = prefix_ + "is " + kind_of(data_) + ", not an object";
}

// Both an absent key and one holding undefined are reported as missing.
SaveShape& SaveShape::need(std::string_view key, SaveValueKind kind) {
  if (!ok()) return *this;
  const Value v = struct_get(data_, key);
  if (v.is_undefined()) {
    reason_ = prefix_ + "\"" + std::string(key) + "\" is missing";
  } else if (!save_value_is(v, kind)) {
    reason_ = prefix_ + "\"" + std::string(key) + "\" is " + kind_of(v) + ", not " +
              save_value_kind_name(kind);
  }
  return *this;
}

// Differs from need only in that an undefined value passes; a value that is present must still be
// of the kind.
SaveShape& SaveShape::may(std::string_view key, SaveValueKind kind) {
  if (!ok()) return *this;
  const Value v = struct_get(data_, key);
  if (!v.is_undefined() && !save_value_is(v, kind)) {
    reason_ = prefix_ + "\"" + std::string(key) + "\" is " + kind_of(v) + ", not " +
              save_value_kind_name(kind);
  }
  return *this;
}

SaveShape& SaveShape::at_most(std::string_view what, double count, double max) {
  // Written as a negated comparison so that NaN is refused as well: count > max would be false for
  // it. A count equal to the maximum passes.
  if (ok() && !(count <= max)) {
    reason_ = prefix_ + std::string(what) + " counts " + string(Value(count)) +
              ", more than the game makes (" + string(Value(max)) + ")";
  }
  return *this;
}

// Both bounds are allowed values. A missing key or a value that is not a number passes, so a
// required number needs a call of need as well.
SaveShape& SaveShape::within(std::string_view key, double lo, double hi) {
  if (!ok()) return *this;
  const Value v = struct_get(data_, key);
  if (!v.is_numeric() || v.is_bool()) return *this;  // kinds are need's and may's
  const double x = real(v);
  // NaN is neither below lo nor above hi, so without the finite test it would count as inside the
  // range.
  if (!std::isfinite(x) || x < lo || x > hi) {
    reason_ = prefix_ + "\"" + std::string(key) + "\" is " + string(Value(x)) + ", outside " +
              string(Value(lo)) + " to " + string(Value(hi));
  }
  return *this;
}

// Lets a loader add a finding of its own to the chain; an earlier reason is not replaced.
SaveShape& SaveShape::fail(const std::string& reason) {
  if (ok()) reason_ = prefix_ + reason;
  return *this;
}

bool save_registered(const Value& registry, const Value& id) {
  return id.is_string() && registry.is_struct_value() && struct_exists(registry, id.str());
}

// Builds a new array and leaves ids as it was. Order and duplicates are kept, and anything that is
// not an array gives an empty one.
Value save_known_ids(const Value& ids, const Value& registry, std::string_view loader,
                     std::string_view what) {
  const Value out = array_create(0);
  for (int64_t i = 0; ids.is_array() && i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value id = ids.at(i);
    if (save_registered(registry, id)) {
      array_push(out, id);
    } else {
      echo(std::string(loader) + ": skipped the " + std::string(what), id,
           "which is not registered.");
    }
  }
  return out;
}

// Unlike save_known_ids, this removes the unregistered keys from the record passed in and returns
// that same record. A value that is not a struct comes back unchanged.
Value save_known_keys(const Value& record, const Value& registry, std::string_view loader,
                      std::string_view what) {
  if (!record.is_struct_value()) return record;
  for (const std::string& id : struct_get_names_list(record)) {
    if (!save_registered(registry, Value(id))) {
      echo(std::string(loader) + ": skipped the " + std::string(what), Value(id),
           "which is not registered.");
      struct_remove(record, id);
    }
  }
  return record;
}

// Anything but an array or a struct counts as 0, so an absent list passes an at_most check.
double save_count(const Value& v) {
  if (v.is_array()) return array_length(v);
  if (v.is_struct_value()) return struct_names_count(v);
  return 0;
}

const std::vector<SaveRefusal>& save_refusals() { return refusals(); }

int save_refusal_notices_pending() { return static_cast<int>(pending_notices().size()); }

void save_refusal_notices_show() {
  if (pending_notices().empty() || !screen_exists()) return;
  // The queue is emptied before the first text is shown, so a call that comes back here while
  // spawning cannot show a notice twice.
  const std::vector<std::string> notices = std::move(pending_notices());
  pending_notices().clear();
  for (const std::string& text : notices) skd_infostream_spawn(Value(text));
}

// Forgets what this process has recorded, including which files were told about, so a later
// refusal can bring a notice again. The dated copies on disk stay.
void save_refusals_clear() {
  refusals().clear();
  pending_notices().clear();
  told().clear();
}

}  // namespace skirmada
