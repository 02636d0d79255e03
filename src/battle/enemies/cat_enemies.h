#pragma once
// The big-cat family: its seven enemy types (called in the middle of the base table) and its
// traits (called in the middle of the trait table). The enemy types are not defined yet; the
// traits register their records, without hooks until their behaviour is built.

namespace skirmada {

void init_cat_enemies();
void init_cat_traits();

}  // namespace skirmada
