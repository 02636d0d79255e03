#pragma once
// The gorilla family: its three enemy types (called in the middle of the base table) and its two
// traits, Apes Together Strong and Backhand (called first of the trait tables).

namespace skirmada {

void init_gorilla_enemies();
void init_gorilla_traits();

}  // namespace skirmada
