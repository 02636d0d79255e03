#pragma once
// Developer facilities: the memory report, the garbage-collector switches and the message box.
//
// Memory here is reference-counted: a value goes the moment its last reference goes, so there
// is no collector that could run later. gc_collect therefore has nothing to do beyond being
// counted, and the switches are settings that are recorded and reported, as a program that
// tunes them expects.

#include "engine/core/value.h"

namespace engine {

// debug_event("DumpMemory"): a struct of the process's memory, in bytes: "totalUsed" (resident
// now, from /proc/self/statm), "peakUsage" (the highest resident size so far, VmHWM) and "free"
// (memory the system could still give, MemAvailable); a figure that cannot be read is 0. Unless
// silent, the report is printed to the debug output too. Other commands give undefined.
Value debug_event(StrArg command, bool silent = false);

// A full collection: immediate, since nothing waits to be collected; counted in gc_get_stats.
void gc_collect();
void gc_enable(bool enable);
bool gc_is_enabled();
// The time the collector may take per frame, in microseconds (100 until set); stored only.
void gc_target_frame_time(double microseconds);
double gc_get_target_frame_time();
// The collector's figures: "objects_touched", "objects_collected", "traversal_time",
// "collection_time" (all 0), "gc_frame" (the frame of the last gc_collect, -1 before one),
// "generation_collected" (-1), "num_generations" (1), "num_objects_in_generation" ([0]), and
// "collections", the number of gc_collect calls since the program started.
Value gc_get_stats();

// The engine's modal message: a message box while a window is up, else the debug output. The
// text "force_crash" is the engine's crash test: the process ends at once.
void show_message(const Value& message);

}  // namespace engine
