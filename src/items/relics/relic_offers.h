#pragma once
// The offer pool: which relics the run may still offer, which belong to the run at all, and the
// contents of one relic stash. Every call reads the run state afresh and returns a new array
// (or a bool) that the caller owns.

#include "engine/core/value.h"

namespace skirmada {

// The relics that may be offered at the round (default WEEK): while the round is at most 2 and
// BEST_RUN below 15, the three starter relics, owned or not, with no test at all; otherwise the
// ids of RELICS in its key order, without developer relics outside developer mode, relics whose
// promoter flag differs from the argument, non-free relics when only free ones are asked for,
// relics whose requirements fail (progress checks included) and owned relics; then without the
// relics promised or lent by each accepted scavenger offer.
engine::Value relics_get_available_ids(const engine::Value& round = engine::undefined,
                                       const engine::Value& only_free = false,
                                       const engine::Value& promoter = false);
// A stash: up to three distinct relics drawn in turn, uniformly, from the free non-promoter pool
// of WEEK without the excluded ids (undefined: none), in draw order.
engine::Value relics_get_stash_contents(const engine::Value& exclude = engine::undefined);
// The pool relics_get_stash_contents draws from before its exclusions: read once, it serves
// every stash drawn while the run state stays as it was.
engine::Value relics_stash_pool();
// A stash drawn as relics_get_stash_contents draws it, from a pool that relics_stash_pool gave
// (left as it is) without the excluded ids (undefined: none).
engine::Value relics_draw_stash(const engine::Value& pool,
                                const engine::Value& exclude = engine::undefined);
// True when the relic is promised or lent by an accepted scavenger offer.
bool relic_is_in_scavenger(const engine::Value& relic_id);
// Whether the relic can occur in this run at all: not a developer relic outside developer mode,
// not a promoter relic, and its presence requirements (posted flyers, owned relics) met; the
// week, the best run, ownership and the scavenger are not looked at.
bool relic_is_in_run_pool(const engine::Value& relic_id);

}  // namespace skirmada
