#pragma once
// The global save "global.json": the player's profile, everything that outlives a run. The
// snapshot record GlobalSaveContents holds the file's eighteen keys; the profile reset puts
// every profile global back to a new player's; loading restores them, gives absent keys their
// defaults, converts older records and rebuilds what is derived from the profile.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The profile globals of the global save itself.
inline engine::Value DUDE_JUICE_USED = false;  // dude juice has been used at least once
inline engine::Value COHORT;                   // the version that began the profile
inline engine::Value REORDERED_ROSTER = false;
inline engine::Value RUN_ENDED = false;  // not saved and not reset here
inline engine::Value CHECKED_GUEST_SAVE = false;
inline engine::Value FRESHLY_DELETED_SAVE = false;  // not saved and not reset here
// Platform names the profile was played on ("windows", "ios", "android"), each once.
inline engine::Value PLATFORMS_PLAYED = engine::array_create(0);

class GlobalSaveContents : public engine::Struct {
 public:
  engine::Value version, follow_beg_dismissed, cloudsave_minutes_played_at_last_upload,
      platforms_played, tandry_item_id, checked_guest_save, dude_juice_used, ensemble_cache,
      rematch_dude_types, achievement_progress, reordered_roster, saves_manager_viewed,
      collectibles_by_tier, collectible_counts_cached, best_runs, minutes_played, cohort,
      gold_pairings;

  // The eighteen keys from their globals, in the file's order (arrays and records as they are).
  GlobalSaveContents();
  static const engine::StructType& type_info();
};

// Adds the running platform's name to PLATFORMS_PLAYED unless it is there; nothing on systems
// other than Windows, iOS and Android.
void platforms_played_refresh();
// The user's global save (TANDRY_CURRENT_USER when undefined), or its backup copy; "" for a user
// id that cannot name a folder.
std::string global_save_file_location(const engine::Value& backup = false,
                                      const engine::Value& user = engine::undefined);
// Writes the profile to the current user's global save; false (logged) when nothing was
// written: the user's profile was never loaded or reset by this process, or the write failed.
bool save_global_progress();
// Every profile global takes a new player's value; writes nothing. PLATFORMS_PLAYED keeps its
// names and gains the running platform's.
void global_progress_reset();
// Replaces the profile in memory with the user's stored one (TANDRY_CURRENT_USER when
// undefined), or a new player's when there is no readable global save. A refused file (see
// global_save_refusal) is logged and kept beside as a dated copy, and its backup is tried
// (save_checks.h); only the refused files' dated copies are written.
void load_global_progress(const engine::Value& user = engine::undefined);
// Why a parsed global save is refused, "" when it holds at least one of the profile's keys
// besides "version".
std::string global_save_refusal(const engine::Value& data);
// Drops from an accepted global save, with a log line each, the values no save of the game holds,
// so that the restore gives them their defaults and keeps the rest of the profile: a play time
// that is not finite or below 0; a best run past the last round, or whose roster or dude counts
// name more types than there are; gold pairings naming more types than there are; a rematch
// roster longer than the largest roster.
void global_save_drop_unsound_values(const engine::Value& data);

}  // namespace skirmada
