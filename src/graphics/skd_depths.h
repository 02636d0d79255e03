#pragma once
// The rows of the depth table (depths.h).

namespace skirmada {

// Writes the four rows into DEPTHS (adding or replacing), in this order: o_shadows 100000,
// o_ground_pop 99997, o_buff_effect 99995, o_gameplay 99000. The four objects must be
// registered and DEPTHS made (init_depths) first.
void init_skd_depths();

}  // namespace skirmada
