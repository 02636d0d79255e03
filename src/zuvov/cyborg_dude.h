#pragma once
// The Cyborg dude: his type with the Extermination ability. A direct hit of his on his primary
// target may add a stack of the `exterminate` global buff on the cyborg type, which every Cyborg
// fighter of the battle (present or entering later) carries once per stack: 1 % more damage and
// a little more size each. The stacks last until the battle's buffs are cleared.

namespace skirmada {

// On a Cyborg's battlefield instance (self, set up): one Extermination stack: the HUD counter
// "cyborg_extermination" goes up, the fighter's `damage_boost_buff` is added to the global type,
// and with Retractable Shield owned every `num_stacks`-th stack of the battle also applies the
// shield's buff and flashes its frame.
void cyborg_add_extermination_stack();

}  // namespace skirmada
