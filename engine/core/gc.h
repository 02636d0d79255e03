#pragma once
// The cycle collector: frees the arrays, structs and methods that only reference cycles keep
// alive.
//
// Reference counts free everything else the moment its last reference goes; what they cannot
// free is a group of containers that reference each other (a buff that names its owner, an
// emitter whose listener is bound to the record that owns it). The collector finds such groups
// by trial deletion over the counts: for a set of tracked containers it subtracts, from each
// one's strong count, the references held by the other containers of the set. What keeps a
// count above zero is referenced from outside the set (an instance variable, a global, a C++
// local, a queued callback, a ds container, a closure) and stays, with everything it reaches
// through the set; the rest is garbage. Garbage is freed in three steps: every member is first
// condemned, so that weak references to it read as dead; then each drops its contents; then each
// goes as its last count does. Each C++ destructor runs once, when the memory goes.
//
// References the collector does not see (a C++ member that is no listed field, a value captured
// by a native closure) count as outside references: they keep what they reach alive, never the
// other way round.
//
// The containers tracked are those made by make_ref on the main thread (the collector runs
// there). A tracked container released on another thread is freed on the main thread, at the
// next collection or between frames.

#include <cstddef>
#include <cstdint>

namespace engine {

struct GcRunStats {
  size_t examined = 0;       // containers the run looked at
  size_t collected = 0;      // containers it freed
  double traversal_us = 0;   // finding the garbage
  double collection_us = 0;  // freeing it
  bool full = false;         // a full collection (else one increment of the automatic one)
};

// A full collection over every tracked container. Safe anywhere: references held by running
// code are outside references. A collection asked for while one runs (from a destructor) does
// nothing.
GcRunStats gc_collect_all();

// One increment of the automatic collector, sized to take about budget_us. A pass over the
// tracked containers starts once their number has grown past the threshold since the last
// pass ended (or since the last full collection); each increment then takes the next
// containers of the pass in order, with what they reference (so a cycle is examined whole),
// and collects them. Returns whether an increment ran.
bool gc_collect_increment(double budget_us);

// The containers tracked now.
size_t gc_tracked_count();
// Totals since the program started: collections run (full and increments), containers freed.
int64_t gc_run_count();
size_t gc_collected_total();
// The last run's figures.
const GcRunStats& gc_last_run();

// The growth that starts an automatic pass: the larger of this number (1000 until set) and a
// quarter of the containers tracked when the last pass ended.
void gc_set_threshold(size_t containers);
size_t gc_get_threshold();

}  // namespace engine
