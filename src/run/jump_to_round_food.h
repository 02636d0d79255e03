#pragma once
// The jump's meal of a replayed food round.

namespace skirmada {

// Feeds a random meal to a random non-regular roster type that has not eaten yet: types are
// drawn from ROSTER_ORDER, a regular or a fed one drawn again. A roster without such a type gets
// no meal (the draws would never end).
void jump_to_round_feed_random_type();

}  // namespace skirmada
