/*
 * Registers the two dude object types and runs the fighter's life cycle, in which the lists made
 * at creation live until clean-up and each step feeds the scoreboard.
 */
#include "src/zuvov/o_dude.h"

#include "engine/core/ds.h"
#include "engine/world/object.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/core/data/struct_fields.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value o_dude_register() {
  return object_register<o_dude, o_all_zuvov>(
      "o_dude",
      {.vars = {ENGINE_VAR(o_dude, blessing_source), ENGINE_VAR(o_dude, agent_escorting),
                ENGINE_VAR(o_dude, lich_damage), ENGINE_VAR(o_dude, spartan_check_timestamp),
                ENGINE_VAR(o_dude, spartans_in_range), ENGINE_VAR(o_dude, time_anomalies),
                ENGINE_VAR(o_dude, mutant_balls)}});
}
Value o_roster_dude_register() { return object_register<o_roster_dude, o_dude>("o_roster_dude"); }
Value o_dude_object() { return object_of<o_dude>(); }
Value o_roster_dude_object() { return object_of<o_roster_dude>(); }

// Each fighter gets lists of its own, which on_clean_up must free.
void o_dude::on_create() {
  o_combatant::on_create();
  blessing_source = -4;
  agent_escorting = -4;
  friendly_object = o_all_zuvov_object();
  hostile_object = o_enemy_object();
  lich_damage = 0;
  spartan_check_timestamp = -1;
  spartans_in_range = ds_list_create();
  time_anomalies = ds_list_create();
  mutant_balls = ds_list_create();
}

void o_dude::fighter_step() {
  o_combatant::fighter_step();
  // Checked after the base step, so a dude knocked out during it adds nothing. Time is summed by
  // type: three dudes of one type over 2 seconds add 6.
  if (GAMEPLAY_STATE == Value(1) && !knocked_out) {
    struct_increment(SCOREBOARD_DUDE_SECONDS, type, SLOMO_SECONDS);
  }
}

void o_dude::on_clean_up() {
  o_combatant::on_clean_up();
  // Resetting each handle to -1 keeps a repeated clean-up from destroying a list that has since
  // reused the old id.
  for (Value* list : {&spartans_in_range, &time_anomalies, &mutant_balls}) {
    if (ds_exists(*list, ds_type_list)) ds_list_destroy(*list);
    *list = -1;
  }
}

}  // namespace skirmada
