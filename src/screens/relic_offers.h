#pragma once
// The relic offer pool (src/items/relics/relic_offers.h) and the run summary's button.

#include "engine/core/value.h"
#include "src/items/relics/relic_offers.h"

namespace skirmada {

// The run summary button "relic_summary_button" of the top-right frame.
engine::Value relic_summary_button();

}  // namespace skirmada
