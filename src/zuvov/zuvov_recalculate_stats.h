#pragma once
// The recalculation of every dude's stats: the roster types' templates rebuilt from their types
// (then "skeleton" and "echo"), every stat change of the moment applied again (synergy pushes,
// the "on_stat_push" hooks, food, arena modifiers), and the conscious dude fighters in the
// arena given the new values.

namespace skirmada {

// Not re-entrant: a call from inside a running recalculation (a hook, a synergy method or a
// push that calls it) would rebuild the templates under the pushes; it is logged and refused.
void zuvov_recalculate_stats();

}  // namespace skirmada
