#pragma once
// Starting over: the settings screen's "RESET PROGRESS" asks first; confirming deletes the
// signed-in user's cloud save and then resets the local progress (the profile and the run back
// to a new player's, the progress toward achievements kept), both files written at once.

namespace skirmada {

// Refuses with a toast while signed in but offline; otherwise opens the "Start Over?" dialog
// whose confirm button runs reset_all_save_progress.
void progress_reset_confirmation_spawn();
// A guest resets at once. A signed-in user's cloud save is deleted first; on success the local
// progress is reset, FRESHLY_DELETED_SAVE set and the user transition entered again; on failure
// the toast "cloudsave_delete_error" and nothing changes. A success that arrives after another
// profile was loaded (the account signed out, or the player switched) leaves that profile alone.
void reset_all_save_progress();

}  // namespace skirmada
