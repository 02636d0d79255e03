#pragma once
// The file manager's developer diagnostics: the overlay of rates and cached files drawn in the
// GUI layer while it is switched on, the debug log of save and load tallies, the dump of one
// operation, the counter reset and the start of the file-manager self-test. None of them changes
// what is saved or loaded.

#include "engine/core/value.h"

namespace skirmada {

class o_async_manager;

// Switches the overlay on or off (the value is stored as given).
void async_manager_debug_display(const engine::Value& show);
// Sets the run-time clock, the save window, the counters and the rates back to 0 and empties
// the save-call, write and per-folder load tallies.
void async_manager_reset_counters();
// Echoes "Status of async operation:", the id, ":" and the operation as JSON; nothing for an id
// the manager does not hold.
void async_manager_print_status(const engine::Value& id);
// Writes "AsyncManagerFileWrites.txt": the save calls as short JSON, then the save attempts,
// the writes (debug runs) and the loads per folder (debug runs, most first), one per line.
void async_manager_debug_write_log();
// Creates one more self-test object.
void async_manager_spawn_tester();

// The overlay, as the manager's GUI draw event draws it: the panel's [label, value] pairs, and
// one {text, colour} line per cached file (the active files first, in their status colour with
// their status; the inactive ones grey).
engine::Value async_manager_debug_panel(o_async_manager& m);
engine::Value async_manager_debug_file_lines(o_async_manager& m);
void async_manager_debug_draw(o_async_manager& m);

}  // namespace skirmada
