#pragma once
// Hangry: for its first four seconds of combat (not counting its attacks) the creature ignores
// its targets and runs along a heading that curls back towards the arena centre, hitting and
// throwing each dude it runs into once.

namespace skirmada {

void trait_hangry_init();

}  // namespace skirmada
