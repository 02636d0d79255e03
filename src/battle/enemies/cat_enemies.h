#pragma once
// The big-cat family: its seven enemy types (called in the middle of the base table) and its
// four traits (called in the middle of the trait table), Pack Mentality, Proud, Pounce and
// Sharp Claws.

#include "engine/core/value.h"

namespace skirmada {

void init_cat_enemies();
void init_cat_traits();
// Proud's death hooks: every living Lion takes the round's Proud buff (its own application, on
// its own timer). `effects` is Proud's effects record.
void proud_buff_apply(const engine::Value& effects);

}  // namespace skirmada
