#pragma once
// The druid dude: a fantasy-family class who counts the direct hits he lands in Dude Form and,
// after druid_direct_hits_max of them (10), shapeshifts into a bear for three seconds: the
// "b_bear" buff, worth +2.0 cleave, +0.3 damage and a larger bear sprite. His seven class
// relics (Bear Grill, Bear Arms, Bear Mace, Bear Knuckle, Bear Hug, Bear Back, Bear Down)
// strengthen the bear form, his strikes and save him once per cooldown from a fatal hit.

namespace skirmada {

// Registers the druid dude type; called once by the dude-type registrar.
void init_druid_dude();
// On the druid's fighter (self): resets his hit counter, plays the bear sound, applies his
// bear_buff and hands out what Bear Hug and Bear Back give on entering bear form.
void druid_enter_bear_form();
// Registers the seven druid relics (declared with the relic sets); called by the relic
// registrar after the family relic sets.
void init_druid_relics();

}  // namespace skirmada
