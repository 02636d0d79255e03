#pragma once
// Relic offers: the stashes of free relics the relic chooser offers. The offer pool comes with
// the relic chooser; until then a stash holds no relic.

#include "engine/core/value.h"

namespace skirmada {

// A new stash of distinct random relics leaving out the relics of the array given (the previous
// stash); for now a new empty array.
engine::Value relics_get_stash_contents(const engine::Value& exclude = engine::undefined);

// The run summary button "relic_summary_button" of the top-right frame.
engine::Value relic_summary_button();

}  // namespace skirmada
