#pragma once
// A developer's view of the difficulty curve, written to the console through echo: nothing in
// the game calls it.

namespace skirmada {

// For rounds 1 to 120, one line "Round <n> : <entry>", the entry a record of round_number and the
// budgets normal, challenge (1.5 x normal) and boss (the challenge-flag score, at 1.4 x the round
// from round 100 on), the boss one defined only on boss rounds (multiples of 20 and from 100 on)
// and the other two only on the rest. Every round that is not a boss round adds the line
// "  Nearest entourage enemy: <id> with difference of <d>": the first enemy type, in table
// order and starting before week 100, whose difficulty is nearest to 0.7 x the challenge budget
// (the empty id and 1000000 when none is within 1000000). Nothing shows while echo is off.
void difficulty_plot_spawn();

}  // namespace skirmada
