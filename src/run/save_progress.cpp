/*
 * Writes the run and the global save in that order, and builds the forced save and the player
 * reset on top of that one step.
 */
#include "src/run/save_progress.h"

#include "engine/core/error.h"
#include "engine/core/json.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_save.h"
#include "src/meta/achievement_progress.h"
#include "src/online/tandry_client.h"
#include "src/run/global_save.h"
#include "src/run/progress_clear.h"
#include "src/run/run_save.h"
#include "src/run/save_files.h"
#include "src/text/loctext.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

void save_progress() {
  if (save_files_loaded(SaveKind::run)) {
    // Only the JSON is caught: an error the save itself raises (a name the platform refuses)
    // ends the game as it says.
    std::string text;
    // Stays false when the JSON step throws, so the run file on disk is left as it was and the
    // global save still follows.
    bool made = false;
    try {
      const Value snapshot(struct_new<GameplaySaveContents>());
      text = json_stringify(snapshot);
      made = true;
    } catch (const EngineThrow& e) {
      echo("save_progress: the run cannot be written as JSON:", e.what());
    }
    if (made) skd_save(save_file_location(), text);
  } else {
    echo("save_progress: this user's run save was never loaded; the run is not written.");
  }
  save_global_progress();
}

void force_save_everything() {
  save_progress();
  tandry_save_all();
  async_manager_force_save_all();
}

void reset_local_save_progress() {
  // Held across the reset and put back before anything is saved, so the written profile carries
  // it.
  const Value achievements = ACHIEVEMENT_PROGRESS;
  global_progress_reset();
  ACHIEVEMENT_PROGRESS = achievements;
  progress_clear();
  // Both marks must come before save_progress, which skips the run file of a user whose files are
  // not marked.
  save_files_mark_loaded(SaveKind::global);
  save_files_mark_loaded(SaveKind::run);
  save_progress();
  skd_infostream_spawn(loctext("progress_reset_popup"));
}

}  // namespace skirmada
