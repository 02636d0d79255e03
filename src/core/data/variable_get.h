#pragma once
#include "engine/core/value.h"

namespace skirmada {

// The variable of the first instance that the target designates (as `with` visits them) that
// has it; the default (0 when undefined) when none has it or the target designates none.
engine::Value variable_get(const engine::Value& target, const engine::Value& name,
                           const engine::Value& fallback = engine::undefined);

}  // namespace skirmada
