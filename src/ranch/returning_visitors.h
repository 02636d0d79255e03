#pragma once
// The run state of the returning ranch visitors: the cash invested with the business dude, and
// the family and relic choices of the smuggler's order.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value BUSINESS_DUDE_INVESTMENT = 0;  // 0 for none
inline engine::Value SMUGGLER_FAMILY;               // a family id, undefined when none
inline engine::Value SMUGGLER_RELICS_CHOSEN = engine::array_create(0);

}  // namespace skirmada
