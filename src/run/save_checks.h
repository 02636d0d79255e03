#pragma once
// Refusing damaged and hostile save files, the one way every loader of a saved file reads it.
//
// A loader names its file and hands over a function that looks at the parsed object: it checks
// the shape the loader restores (the keys it needs, their kinds, counts within what the game
// itself writes) and restores it, answering "" when the object is accepted, or the first reason
// it is refused. skd_json_load_checked then:
//   1. reads the main file; a file cut short, empty, not JSON, not an object, or an object
//      without members is refused without asking the loader; a missing file is no refusal;
//   2. asks the loader about the main file; when it accepts, that is the load;
//   3. for a refused file: writes one log line naming the file and the first reason, keeps the
//      file beside it as a dated copy ("save_data.refused-20250101-120000.json", at most
//      SAVE_REFUSED_COPIES_KEPT of each file, the oldest removed; a copy identical to the newest
//      one is not made again), marks it so that the next skd_save never copies it over the
//      backup, and tells the player once on screen;
//   4. tries the backup the same way (a refused backup is logged and kept as well).
// The loader's function may be called twice (main file, then backup): it must start from the
// state it reset before, which every loader does by clearing first.
//
// Use from a loader:
//   const SaveSource from = skd_json_load_checked(path, "load_settings",
//       [](const engine::Value& data) -> std::string {
//         SaveShape shape(data);
//         shape.need("volume", SaveValueKind::number).may("keys", SaveValueKind::record);
//         if (!shape.ok()) return shape.reason();
//         ... restore data ...
//         return "";
//       });
// A loader that keeps state across a refused main file (nothing to clear) checks first with
// SaveShape and restores only once it accepts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "src/run/save_files.h"

namespace skirmada {

// Dated copies of refused files kept beside each file; older ones are removed.
inline constexpr int SAVE_REFUSED_COPIES_KEPT = 3;
// A save file larger than this is refused unread: the game's own files stay far below it (a late
// run save is some 40 KB, the largest profile a few hundred KB).
inline constexpr double SAVE_FILE_BYTES_MAX = 16.0 * 1024 * 1024;

// "" accepts the parsed object (and has restored it); any other text refuses it, naming the
// first reason ("\"week\" is not a number").
using SaveAccept = std::function<std::string(const engine::Value& parsed)>;

// Where the loaded contents came from.
enum class SaveSource { none, main, backup };

// Loads the path and, when it is refused or missing, its backup, through the loader's function
// (above). `loader` names the loader in the log lines. A path of "" loads nothing.
SaveSource skd_json_load_checked(const std::string& path, std::string_view loader,
                                 const SaveAccept& accept);

// The first reason a parsed file has no content: "" for an object with members, else "it is
// empty", "it is an array, not an object", "it is an empty object" (json_parse_safe gives an
// empty object for text that is no JSON too; the loader tells the two apart).
std::string save_content_refusal(const engine::Value& parsed, bool read_empty);

// The entries of an array or the members of an object; 0 for anything else (absent included).
double save_count(const engine::Value& v);

// Whether the id (a string) names an entry of the registry (a content table keyed by id).
bool save_registered(const engine::Value& registry, const engine::Value& id);
// A file from another build, or edited by hand, may name things this build does not have: the
// loader drops each such id with one log line, "<loader>: skipped the <what> <id> which is not
// registered.". The ids of the array that name something (a new array; anything that is no
// array gives an empty one), and the record without the members whose names name nothing (the
// record itself, changed in place).
engine::Value save_known_ids(const engine::Value& ids, const engine::Value& registry,
                             std::string_view loader, std::string_view what);
engine::Value save_known_keys(const engine::Value& record, const engine::Value& registry,
                              std::string_view loader, std::string_view what);

// Shape checks of a parsed save object, stopping at the first failure.
class SaveShape {
 public:
  explicit SaveShape(const engine::Value& data, std::string prefix = "");
  // The key is present, not null, and of the kind.
  SaveShape& need(std::string_view key, SaveValueKind kind);
  // The key is absent, null, or of the kind.
  SaveShape& may(std::string_view key, SaveValueKind kind);
  // A count read from the file is at most the largest the game makes.
  SaveShape& at_most(std::string_view what, double count, double max);
  // A number read from the file is finite and within [lo, hi].
  SaveShape& within(std::string_view key, double lo, double hi);
  // Records a reason of the loader's own (the first one counts).
  SaveShape& fail(const std::string& reason);
  bool ok() const { return reason_.empty(); }
  const std::string& reason() const { return reason_; }

 private:
  engine::Value data_;
  std::string prefix_;
  std::string reason_;
};

// A refusal as the layer recorded it, for the notices and for tests.
struct SaveRefusal {
  std::string path;     // the refused file
  std::string reason;   // the first reason
  std::string kept_as;  // the dated copy ("" when none could be made)
};
// The refusals of this process, oldest first.
const std::vector<SaveRefusal>& save_refusals();
// The player's notices not shown yet (no screen existed when the file was refused).
int save_refusal_notices_pending();
// Shows the pending notices when a screen exists; every load and save of the layer calls it.
void save_refusal_notices_show();
// Forgets the refusals and notices (a new launch).
void save_refusals_clear();

}  // namespace skirmada
