#include "src/zuvov/mutant_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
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
#include "src/screens/glossary.h"
#include "src/screens/scoreboard_source_info.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kRUnstablePlasmid("r_unstable_plasmid");
const Value kMutant("mutant");

double hp_percent(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? real(r->hp_percent) : 0;
}

o_combatant* self_fighter() { return dynamic_cast<o_combatant*>(self_instance()); }

Value mutant_setup(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  self->set("mutant_ball_healing", dude_synergy_get_variable_value(kMutant, "ball_healing"));
  self->set("mutant_ball_chance", dude_synergy_get_variable_value(kMutant, "chance"));
  self->set("mutant_ball_max", dude_synergy_get_variable_value(kMutant, "ball_max"));
  return undefined;
}

Value mutant_deal_damage(const Value&, Args args) {
  o_combatant* self = self_fighter();
  if (!self || args.empty()) return undefined;
  if (!static_cast<bool>(args[0]["direct_attack"])) return undefined;
  if (random_roll(self->get("mutant_ball_chance"))) mutant_create_ball();
  return undefined;
}

}  // namespace

void mutant_dude_globals_init() {
  if (!ds_exists(FLOOFBALL_HEALING, ds_type_map)) FLOOFBALL_HEALING = ds_map_create();
}

void init_mutant_dude() {
  const std::string description = engine::string(
      "His {0} has a {variables|chance|percent} chance to create a Floofball that {1} for "
      "{variables|ball_healing|percent} of his {2}. He attaches it to a {3} in danger, and it "
      "bursts as needed. Zarav can have up to {variables|ball_max} Floofballs.",
      keyword("Direct Damage"), keyword("Heals"), keyword_stat("damage"), keyword("Roster Dude"));
  const Value synergy = struct_create(
      {{"name", "Floofballs"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("gt_roster_dude"), Value("gt_heal"),
                              Value("damage")})},
       {"variables", struct_create({{"chance", 0.5}, {"ball_healing", 1.0}, {"ball_max", 4}})},
       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("mutant"))},
       {"icon", asset_get_index(assets_dude_icon_name("mutant"))},
       {"color", 0x98F713},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_mutant_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_mutant_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("healing")})},
       {"size", 2},
       {"hpmax", 1.3},
       {"attack_speed", 0.7},
       {"dps", 1.0},
       {"speed", 1.8},
       {"cleave", 0.2},
       {"regeneration", 0.02},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(mutant_setup)},
       {"on_deal_damage", function_value(mutant_deal_damage)}});
  struct_new<DudeType>(kMutant, Value("Mutant Dude"), literal);
  MUTANT_BALL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("mutant_ball"), Value(dude_synergy_get_name_tag(kMutant)),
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
