#pragma once
// Asynchronous buffer saves and loads, alone or in groups, reported by the Save/Load event.
//
// A group is opened with buffer_async_group_begin(name), filled with buffer_save_async or
// buffer_load_async calls (saves only or loads only: mixing them raises the engine's error),
// and handed over with buffer_async_group_end(), which returns the group's id. A save or load
// made while no group is open is an operation of its own, and its call returns its id.
//
// Files. The file of a group named G and a name R is G/R in the save area; an operation outside
// a group uses R as it is. Names are checked as every file name is (file.h); a refused name
// fails its operation. Loads read the save area first, then the included files.
//
// Saves take a copy of their bytes when they are called: the buffer may change or be deleted at
// once. Loads fill the buffer they were given, which must stay alive until the completion; the
// bytes are written into it on the main thread, after the worker has read every file of the
// operation and before the event is delivered, from the given offset on, the buffer growing
// when they do not fit. A size of -1 (any negative size) loads the whole file, a size of 0 or
// more at most that many bytes.
//
// The work runs on one worker thread, one operation after the other, in the order they were
// handed over; every write is atomic (file_write_atomic). The completion is one Save/Load event
// (on_async_save_load) for the whole operation, delivered no earlier than the frame after the
// work has finished, with async_load holding:
//   "id"      the id the call returned;
//   "status"  true when every file of the operation was written or read, false otherwise;
//   "error"   0 on success, else a text naming what failed.
// The event goes to the instance whose event made the call (for a group: the call of
// buffer_async_group_end), or to every instance when no instance's event was running. An event
// for an instance that is gone is dropped, and so are the loaded bytes of a buffer that has been
// deleted meanwhile.
//
// Behaviour chosen where the engine leaves it open:
// - A save group goes on writing its other files when one fails; the status then says false
//   and the error names the files that failed. A load group that cannot read one of its files
//   fails as a whole and changes none of its buffers.
// - An operation given a buffer that does not exist returns -1; in a group the call adds
//   nothing and the group as a whole fails.
// - A group with no operations completes at once with status true.
// - Options (buffer_async_group_option) concern save dialogs and slots of consoles: the four
//   the engine knows are accepted and have no effect on a desktop.
//
// At program exit the worker finishes every operation it holds before the program ends: a save
// that was handed over is never lost.

#include <cstddef>

#include "engine/core/value.h"

namespace engine {

// Opens a group; one is already open: the engine's error.
void buffer_async_group_begin(StrArg group_name);
// Sets an option of the open group: "showdialog", "savepadindex", "slottitle" or "subtitle".
// Another name, or no open group, raises the engine's error.
void buffer_async_group_option(StrArg option, const Value& value);
// Hands the open group over; returns its id. No open group: the engine's error.
double buffer_async_group_end();

// Saves size bytes (negative: up to the end) of the buffer from offset to the file name.
// Returns the operation's id (in a group: the group's id), or -1 when the buffer does not
// exist.
double buffer_save_async(double buffer, StrArg name, double offset, double size);
// Loads the file name into the buffer at offset, at most size bytes (negative: the whole
// file). Returns the operation's id (in a group: the group's id), or -1 when the buffer does
// not exist.
double buffer_load_async(double buffer, StrArg name, double offset, double size);

// Operations handed over whose event has not yet been posted.
size_t buffer_async_pending();

// A test hook: while held, the worker starts no new operation (one already running finishes).
// Program exit and detail::buffer_async_shutdown release the hold.
void buffer_async_set_hold(bool hold);

namespace detail {
// Finishes every operation handed over, then stops the worker (it starts again when needed).
// Completed operations are still reported.
void buffer_async_shutdown();
// What engine_reset needs: finishes and stops the worker as buffer_async_shutdown does, then
// forgets every completion not yet reported and any open group.
void buffer_async_reset();
// Moves the completed operations to the asynchronous queue, filling the loaded buffers; the
// engine does it once a frame on the main thread.
void buffer_async_dispatch();
}  // namespace detail

}  // namespace engine
