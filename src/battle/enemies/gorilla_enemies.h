#pragma once
// The gorilla family: its three enemy types (called in the middle of the base table) and its
// traits (the first of the trait table). The enemy types are not defined yet; the traits
// register their records, without hooks until their behaviour is built.

namespace skirmada {

void init_gorilla_enemies();
void init_gorilla_traits();

}  // namespace skirmada
