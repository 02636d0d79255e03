#pragma once
// Developer facilities: the memory report, the garbage collector's built-ins and the message box.
//
// The collector itself is engine/core/gc.h: reference counts free what nothing references, and
// the cycle collector frees what only reference cycles keep alive. It runs at gc_collect() and,
// on its own, between frames (gc_maybe_collect_between_frames, which the frame calls), in
// increments that keep within gc_target_frame_time.

#include "engine/core/gc.h"
#include "engine/core/value.h"

namespace engine {

// debug_event("DumpMemory"): a struct of the process's memory, in bytes: "totalUsed" (resident
// now, from /proc/self/statm), "peakUsage" (the highest resident size so far, VmHWM) and "free"
// (memory the system could still give, MemAvailable); a figure that cannot be read is 0. Unless
// silent, the report is printed to the debug output too. Other commands give undefined.
Value debug_event(StrArg command, bool silent = false);

// A full collection of the cycles nothing else references, now.
void gc_collect();
// Switches the collector's automatic runs between frames (on until switched off); gc_collect
// still collects.
void gc_enable(bool enable);
bool gc_is_enabled();
// The time the collector may take between two frames, in microseconds (100 until set).
void gc_target_frame_time(double microseconds);
double gc_get_target_frame_time();
// The collector's automatic run: called by the frame once a frame, after every event of the
// frame and the room change, never inside an event. When enabled, runs one increment of about
// gc_target_frame_time if the tracked containers have grown past the threshold since the last
// pass (or a pass is under way).
void gc_maybe_collect_between_frames();
// The collector's figures: "objects_alive" (containers tracked now), "objects_touched" and
// "objects_collected" (containers examined and freed by the last run), "traversal_time" and
// "collection_time" (the last run's time finding and freeing garbage, in microseconds),
// "gc_frame" (the frame of the last run, -1 before one), "generation_collected" (the last run: 1
// for a full collection, 0 for an increment, -1 before any), "num_generations" (1),
// "num_objects_in_generation" ([objects_alive]), "objects_collected_total", and "collections",
// the number of runs (full and increments) since the program started.
Value gc_get_stats();

// The engine's modal message: a message box while a window is up, else the debug output. The
// text "force_crash" is the engine's crash test: the process ends at once.
void show_message(const Value& message);

}  // namespace engine
