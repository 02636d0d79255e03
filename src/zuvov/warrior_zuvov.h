#pragma once
// The warrior family: its registrar, which registers the samurai, general, viking and spartan
// dude types it defines itself and calls the knight, medic and ninja registrations at their
// places among them, and the records and globals those classes share with the rest of the game:
// the general's command record, the viking's berserk buff and the spartans' block reach and
// chance, which the damage pipeline reads.
//
// The registrar, init_warrior_dude_types, is declared with the other class registrations
// (dude_class_registrations.h). It registers the warrior types in the order ninja, samurai,
// general, knight, viking, medic, spartan, with them the texts "tactical_redirect_target" and
// "viking_berserk" and the two spartan globals, and leaves the text table's default sort key at
// "zuvov". The viking goes berserk on direct hits; each spartan's set-up works out the spartans'
// block chance for the battle.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One command of a general: the general, the dude he made taunt and the enemies whose taunt
// landed, in taunt order. Made fresh for each command and handed to "on_redirect_general".
class RedirectInfo : public engine::Struct {
 public:
  engine::Value redirector_id = "";  // the general's combatant id
  engine::Value taunter_id = "";     // the commanded dude's combatant id
  engine::Value enemy_ids = engine::array_create(0);

  RedirectInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// Run as a samurai's fighter: picks the enemy he dashes to and starts the dash, his attacks locked
// onto it for a second. The nearest enemy that one hit (with Katana Sharpener's bonus to come, when
// he has not got it yet) can finish comes first, then the weakest with at least hp_floor hit points
// (20 when undefined), then the weakest of all; enemies that are down, invisible, invulnerable or
// at 1 hit point or less never. False, and no dash target, when none qualifies.
bool samurai_set_dash_target(const engine::Value& hp_floor = engine::undefined);

// The viking's berserk buff, shared by every viking: faster attacks and runs, a bigger body. Its
// duration, icon, name and stat values follow the owned relics once the viking's stat push
// refreshes it; until then it holds its first values (a second of +50 % attack speed and speed,
// a body 15 % bigger) and no icon or name. Built at every launch, before the registrar runs.
inline engine::Value VIKING_BERSERK_BUFF_STRUCT;

// Brings the berserk buff up to date with the owned viking relics: duration, attack speed and
// speed, toughness, cleave, and the viking's icon and the buff's name.
void viking_berserk_buff_refresh_values();
// Sends the fighter berserk (or renews it): the buff, an overhead mark, "on_berserk" with his
// combatant id, and a shout the first time. Nothing for an id that designates no fighter.
void viking_enter_berserk(const engine::Value& target);

// How far (edge to edge, pixels) a spartan may stand from a dude and still block for it; set by
// the registrar, never changed.
inline engine::Value SPARTAN_BLOCK_RADIUS;
// One spartan's chance to block a hit aimed at another dude; set by the registrar and worked out
// again whenever a spartan is set up for a battle.
inline engine::Value SPARTAN_BLOCK_CHANCE;

}  // namespace skirmada
