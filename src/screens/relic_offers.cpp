#include "src/screens/relic_offers.h"

#include "engine/core/array.h"

namespace skirmada {

engine::Value relics_get_stash_contents(const engine::Value&) { return engine::array_create(0); }

}  // namespace skirmada
