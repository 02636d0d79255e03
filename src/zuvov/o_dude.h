#pragma once
// o_dude: the dude fighter (instances of o_dude itself are the dudes of temporary types) and
// o_roster_dude, the fighters of roster dudes of every other type. The create event runs the
// fighter's, then sets the dude's sides and its per-fighter slots for the dude classes; each
// combat frame a conscious dude adds the battle clock's seconds to its type's fighting time on
// the scoreboard; the clean-up frees the dude's three lists.

#include "engine/core/value.h"
#include "src/combat/o_all_zuvov.h"

namespace skirmada {

class o_dude : public o_all_zuvov {
 public:
  engine::Value blessing_source = -4;  // the paladin whose blessing is on this dude
  engine::Value agent_escorting = -4;  // the agent escorting this dude
  engine::Value lich_damage = 0;       // damage a lich holds for this dude
  // The slowed match time of the last refresh of spartans_in_range by the spartans' block check
  // (-1: never).
  engine::Value spartan_check_timestamp = -1;
  engine::Value spartans_in_range = -1;  // engine list of spartan fighters near this dude
  engine::Value time_anomalies = -1;     // engine list of attached time anomalies
  engine::Value mutant_balls = -1;       // engine list of attached mutant balls

  void on_create() override;
  void fighter_step() override;
  void on_clean_up() override;
};

class o_roster_dude : public o_dude {};

engine::Value o_dude_register();
engine::Value o_roster_dude_register();
engine::Value o_dude_object();
engine::Value o_roster_dude_object();

}  // namespace skirmada
