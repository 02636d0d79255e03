#include "src/zuvov/mutant_dude.h"

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/screens/scoreboard_source_info.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kRUnstablePlasmid("r_unstable_plasmid");

double hp_percent(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? real(r->hp_percent) : 0;
}

}  // namespace

void mutant_dude_globals_init() {
  if (!ds_exists(FLOOFBALL_HEALING, ds_type_map)) FLOOFBALL_HEALING = ds_map_create();
  MUTANT_BALL_SCOREBOARD_SOURCE = Value(
      struct_new<ScoreboardSourceInfo>(Value("mutant_ball"), Value("dude_synergy_name_mutant_0"),
                                       assets_sprite_find("sp_floofball")));
}

void init_mutant_relics() {}

void mutant_create_ball() {
  o_combatant* self = dynamic_cast<o_combatant*>(self_instance());
  if (!self) return;
  const double max = real(self->get("mutant_ball_max"));
  const Value queue = ds_priority_create();
  with<o_dude>(o_roster_dude_object(), [&](o_dude& d) {
    if (!real_gt(d.record_hp(), 0)) return;
    const double balls = ds_list_size(d.mutant_balls);
    if (real_lt(balls, max)) ds_priority_add(queue, d.id.value(), balls + 0.1 * hp_percent(d));
  });
  bool made = false;
  while (!ds_priority_empty(queue)) {
    const Value host_id = ds_priority_delete_min(queue);
    o_dude* host = instance_get<o_dude>(host_id);
    if (!host) continue;
    auto* ball = instance_get<o_mutant_ball>(
        instance_create_pooled(self->x, self->y, o_mutant_ball_object(), "ip_mball"));
    if (!ball) break;
    ball->xstart = self->x;
    ball->ystart = self->y;
    ball->finished = false;
    ball->num_regrows = 0;
    ball->timer = 0;
    ball->healing_adjustment_cooldown = 0;
    ball->spawn_timer = 0;
    ball->target_instance = host->id.value();
    ball->caster = self->id.value();
    ball->target_type = host->type;
    ball->target_combatant_id = host->combatant_id;
    ball->current_healing = 0;
    ds_list_add(host->mutant_balls, ball->id.value());
    made = true;
    if (!relic_owned(kRUnstablePlasmid) ||
        !random_roll(relic_get_variables(kRUnstablePlasmid)["chance"])) {
      break;
    }
  }
  ds_priority_destroy(queue);
  if (made) combatant_sound_play("sfx_mutant_ball_create");
}

void mutant_ball_check(o_combatant& self) {
  if (!instance_exists(self.id.value())) return;
  const auto* dude = instance_cast<o_dude>(&self);
  if (!dude || !ds_exists(dude->mutant_balls, ds_type_list)) return;
  const Value balls = dude->mutant_balls;
  if (ds_list_empty(balls) || !real_lt(hp_percent(self), 0.95)) return;
  for (double i = ds_list_size(balls) - 1; i >= 0; --i) {
    if (!real_lt(hp_percent(self), 0.95)) break;
    if (i >= ds_list_size(balls)) continue;
    if (auto* ball = instance_get<o_mutant_ball>(ds_list_find_value(balls, i))) {
      with(ball->id.value(), [ball] { ball->_mutant_ball_detonate(); });
    }
  }
}

}  // namespace skirmada
