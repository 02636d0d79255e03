#pragma once
// The larger enemy table: after the Vevizodaz and the Vozezer, nineteen animals of the higher
// tiers (ten on tier 3 alone, nine on tiers 2 and 3), in their fixed order. Their behaviour
// comes from their stats and traits alone; hit and thrown sounds are chosen once, here, by what
// the sound registry holds.

namespace skirmada {

void init_full_game_animal_types();

}  // namespace skirmada
