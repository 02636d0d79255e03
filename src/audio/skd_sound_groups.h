#pragma once
// The game's own sound groups, filled by sound id prefix: "combat" (ids beginning
// "sfx_combat_"), "zuvov", shown as "Zarav" ("sfx_dude_") and "animals" ("sfx_animal_"), all
// under "sonavel_sounds". Other sounds keep the group discovery gave them. Joining a group also
// gives a sound the group's falloff distances.

namespace skirmada {

// Creates the three groups, then moves each registered sound whose id begins with one of the
// prefixes (case-sensitive, at its first character only) into its group. Runs once, first in the
// game's audio set-up, after every sound is registered.
void _skd_combat_sounds_setup();

}  // namespace skirmada
