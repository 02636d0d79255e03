#pragma once
// Saving through the file manager. A save puts the new contents into the RAM cache at once
// (every later read sees them, and the returned operation is already SUCCEEDED) and leaves the
// disk write to the manager's step, which batches waiting files within the write throttle; a
// synchronous save writes the file before it returns. The caller's buffer stays the caller's.
//
// A save whose name is refused, or whose buffer does not exist, returns an operation that has
// FAILED and changes nothing; so does a synchronous save whose write fails, although its bytes
// stay cached and are written later.

#include "engine/core/value.h"

namespace skirmada {

// Saves the buffer's bytes under the name; returns the operation id. Only missing arguments take
// their defaults (cooldown 0, force false, sync false). The cooldown spaces this file's writes:
// the first save of a file that is not cooling down waits 0.1 s, and after each write the file
// rests for the larger of the cooldown and 0.1 s. Without a manager: the fatal error "No async
// manager object instantiated.".
engine::Value async_manager_save_buffer(const engine::Value& buffer, const engine::Value& name,
                                        const engine::Value& cooldown = 0,
                                        const engine::Value& force = false,
                                        const engine::Value& sync = false);
// Saves a text (its UTF-8 bytes) and marks the file as text; -1 for an undefined or empty
// text. Undefined arguments take their defaults. Without a manager: "No async manager.".
engine::Value async_manager_save_string(const engine::Value& text, const engine::Value& name,
                                        const engine::Value& cooldown = engine::undefined,
                                        const engine::Value& force = engine::undefined,
                                        const engine::Value& sync = engine::undefined);

// The most saves per minute of run time that unforced writes may reach.
void async_manager_set_write_throttling(const engine::Value& saves_per_minute);
// Whether a file is being written by a group (false without a manager).
bool async_manager_is_saving();
// Whether save operations exist that the manager has not purged yet (false without a manager).
bool async_manager_has_save_operations();
// Flags a waiting file to be written at the next step whatever its cooldown, the window, the
// pause and the throttle; true (even when the file was not waiting), false without a manager.
bool async_manager_force_file_save(const engine::Value& name);
// Resumes saving and writes every waiting file at the next step.
void async_manager_force_save_all();
void async_manager_pause_saving();
void async_manager_resume_saving();
// The names of the files whose last write failed and that wait to be written again.
engine::Value async_manager_failed_writes();

}  // namespace skirmada
