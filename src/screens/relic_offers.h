#pragma once
// Relic offers: the stashes of free relics the relic chooser offers. The offer pool comes with
// the relic chooser; until then a stash holds no relic.

#include "engine/core/value.h"

namespace skirmada {

// A new stash of distinct random relics leaving out the relics of the array given (the previous
// stash); for now a new empty array.
engine::Value relics_get_stash_contents(const engine::Value& exclude = engine::undefined);

// The relics that may be offered at the round (default WEEK): while the round is at most 2 and
// BEST_RUN below 15, exactly the three starter relics; otherwise every registered relic except
// developer relics outside developer mode, relics whose promoter flag differs from the argument,
// non-free relics when only free ones are asked for, relics whose requirements fail, owned
// relics, and the relics lent or promised by accepted scavenger offers.
engine::Value relics_get_available_ids(const engine::Value& round = engine::undefined,
                                       const engine::Value& only_free = false,
                                       const engine::Value& promoter = false);
// True when the relic is promised or lent by an accepted scavenger offer.
bool relic_is_in_scavenger(const engine::Value& relic_id);
// The badge "Relic Source" naming where the relic comes from: the icon of the dude type that is
// its first group, round(72 x scale) square. Undefined for a relic without groups or whose
// first group has no icon.
engine::Value relic_source_frame(const engine::Value& relic_id,
                                 const engine::Value& scale = engine::undefined);

// The run summary button "relic_summary_button" of the top-right frame.
engine::Value relic_summary_button();

}  // namespace skirmada
