#pragma once
// The block of changed collectibles on the run-end screen and the timed reveal that runs over
// it. The rows drop in; then, one tick every 0.07 s of UI clock, the new discoveries, then the
// new silver stars, then the new gold stars are revealed one by one: the cell flashes and
// pulses, the matching bar ("discovered_bar", "silver_bar", "gold_bar") goes up by one, a sound
// plays and the state leaves this run's change record, which is what makes the cell show it.
// The reveal waits while the unlocks screen is open.

#include "engine/core/value.h"

namespace skirmada {

// The block's definition "run_end_changed_collectibles_frame": the rows of every changed id
// (the current tier's record, then tier 1's), one column below 6 rows, two alternating
// columns from 6; its properties hold the three reveal queues and the sequence's clock and
// flags. A changed id that has no row is dropped from the change records (logged), so the
// reveal can still empty them.
engine::Value run_end_changed_collectibles_frame();

}  // namespace skirmada
