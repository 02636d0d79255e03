#pragma once
// The gorilla family: its three enemy types (called in the middle of the base table) and its
// traits (the first of the trait table). The family is not defined yet: both add nothing.

namespace skirmada {

void init_gorilla_enemies();
void init_gorilla_traits();

}  // namespace skirmada
