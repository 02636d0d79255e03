#pragma once
// The run map's shop interval: the merchant visits on every positive multiple of it.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ROUNDS_PER_SHOP = 5;

}  // namespace skirmada
