#pragma once
// The undead family: its registrar, the three classes it defines itself (the ghost, the
// necromancer "Necrodude" and his temporary skeleton "Skeledude"), the necromancer's summoning,
// the ghost's Phase Shift, and the lifesteal step of the damage pipeline.
//
// init_undead_dude_types (declared with the other registrations in dude_class_registrations.h)
// registers, in this order: the zombie, the vampire, the ghost, GHOST_HEAL_SCOREBOARD_SOURCE, the
// frankendude, the necromancer and the skeleton.
//
// Lifesteal is a chance per direct hit (the attacker's lifesteal_realtime): when it comes up,
// take_damage calls lifesteal_perform with the hit's whole damage, which heals the attacker under
// LIFESTEAL_SCOREBOARD_SOURCE and reports the heal with a pooled LifestealInfo: to the attacker's
// own on_lifesteal hook always, and for a dude also as "on_lifesteal_dude" and "on_lifesteal_"
// + his type, adding the amount to LIFESTEAL_INCREMENTED.

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One lifesteal heal: the fighter healed and the amount asked for (before his healing modifiers
// and the cap at his missing hit points).
class LifestealInfo : public engine::Struct {
 public:
  engine::Value attacker = -4;
  engine::Value amount = 0;

  LifestealInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// Free and handed-out LifestealInfo records; the battle object's begin step recycles them once a
// frame, so a record handed out stays valid until then.
inline engine::Value LIFESTEAL_POOL = engine::ds_list_create();
inline engine::Value LIFESTEAL_TO_POOL = engine::ds_list_create();

// "ghost_heal": the ghost's Phase Shift heals are credited under it; made by the registrar right
// after the ghost type.
inline engine::Value GHOST_HEAL_SCOREBOARD_SOURCE;

// Heals the attacker (an instance id) by amount and reports it as above; nothing when the id
// names no live instance. The hook, the events and the tracker get the amount asked for, also
// when the attacker was at full health.
void lifesteal_perform(const engine::Value& attacker, const engine::Value& amount);

// One skeleton slot of a necromancer: made with a new skeleton spawned at (x, y). cooldown runs
// down once the skeleton is lost; dude_id and instance are cleared ("" and -4) when it is found
// knocked out.
class NecromancerSkeletonInfo : public engine::Struct {
 public:
  engine::Value cooldown = 0;
  engine::Value cooldown_max = 0;
  engine::Value dude_id = "";
  engine::Value instance = -4;

  NecromancerSkeletonInfo() : Struct(type_info()) {}
  NecromancerSkeletonInfo(const engine::Value& x, const engine::Value& y);
  static const engine::StructType& type_info();
};

// Raises one skeleton at (x, y) that nobody tracks or replaces.
void skeledude_summon(const engine::Value& x, const engine::Value& y);

// The ghost's Phase Shift, cast by the ghost with that instance id: the most-injured roster dude
// (by fraction) and the healthiest (by hit points) share their hit points in proportion to their
// maxima, then both are healed by the ghost's damage times his heal percent; the ghost relics
// owned add their buffs, temporary health and the doll's curse. Nothing for a ghost that is not
// alive or has no hit points.
void ghost_phase_shift(const engine::Value& ghost);

// The ghost's seven class relics, the first class set of the undead family's relics.
void init_ghost_relics();
// The necrodude's seven class relics, with the roster text of the Necrodudicon.
void init_necrodude_relics();
// Brings the zombie fighter's Loose Tooth stacks ("r_old_tooth") to the number of other living
// roster zombies within its old_tooth_variables' radius (centre to centre, boundary included),
// at most their stack_max: none removes the buff, a first stack applies the whole count at
// once, an unchanged count restarts the timer. Nothing for an instance that does not exist.
void zombie_refresh_loose_tooth(const engine::Value& zombie);

}  // namespace skirmada
