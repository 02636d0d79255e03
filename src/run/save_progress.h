#pragma once
// Saving the run: the run save, then the global save.

namespace skirmada {

// Writes the run save (a GameplaySaveContents of the run globals) to the current user's run
// save path, then the global save. A saver refuses (logs, writes nothing) while this process has
// not loaded or reset the current user's files of its kind: a save before then would put a new
// player's state over the player's files.
void save_progress();
// save_progress, then the online client's files, then every file the file manager holds back.
void force_save_everything();
// Starts the player over on this device: the profile and the run back to a new player's (the
// achievement progress kept), both saved, and the toast "progress_reset_popup".
void reset_local_save_progress();

}  // namespace skirmada
