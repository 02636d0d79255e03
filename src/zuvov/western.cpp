#include "src/zuvov/western.h"

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/lasso.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/screens/gameplay_frames.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kWestern("western");

// The first charge comes this long after a random share of the cooldown.
constexpr double kFirstChargeDelay = 0.05;
// Seconds without casting after a cast that found nobody.
constexpr double kFailedCastPause = 1;

// Whether the fighter is at either end of a live lasso (one letting go included).
bool in_a_lasso(const Value& fighter) {
  bool found = false;
  with<o_lasso>(o_lasso_object(), [&](o_lasso& l) {
    found = l.target_instance == fighter || l.source_instance == fighter;
    return !found;
  });
  return found;
}

void launch(const o_combatant& caster, const Value& target, bool pulling_enemy) {
  auto* lasso = instance_get<o_lasso>(
      instance_create_pooled(caster.x, caster.y, o_lasso_object(), "i_lasso"));
  lasso->pulling_enemy = pulling_enemy;
  lasso->target_instance = target;
  lasso->source_instance = caster.id;
  lasso->reset();
}

// Set-up: the charge timer (the first charge 0.05 to 3.05 seconds into the fight), no charges
// and no pause.
Value western_setup(const Value& self, Args) {
  const Value cooldown = dude_synergy_get_variable_value(kWestern, "cooldown");
  variable_instance_set(self, "lasso_cooldown", cooldown);
  variable_instance_set(self, "lasso_cooldown_timer", random(real(cooldown)) + kFirstChargeDelay);
  variable_instance_set(self, "lasso_charges", 0);
  variable_instance_set(self, "lasso_failed_cooldown", 0);
  return Value();
}

// Each combat step: at most one charge gained, and at most one cast, only with a charge, no
// pause running and the next attack being readied.
Value western_step(const Value& self, Args) {
  const auto* cowboy = dynamic_cast<const o_combatant*>(self_instance());
  if (!cowboy) return Value();
  Value timer = variable_instance_get(self, "lasso_cooldown_timer") - SLOMO_SECONDS;
  const Value failed = variable_instance_get(self, "lasso_failed_cooldown") - SLOMO_SECONDS;
  Value charges = variable_instance_get(self, "lasso_charges");
  if (real_le(timer.number(), 0)) {
    timer += variable_instance_get(self, "lasso_cooldown");
    charges += 1;
  }
  variable_instance_set(self, "lasso_cooldown_timer", timer);
  variable_instance_set(self, "lasso_failed_cooldown", failed);
  variable_instance_set(self, "lasso_charges", charges);
  if (real_le(charges.number(), 0) || real_gt(failed.number(), 0)) return Value();
  if (!real_gt(cowboy->attack_timer, 0)) return Value();
  if (western_dude_cast_lasso()) {
    variable_instance_set(self, "lasso_charges", charges - 1);
  } else {
    variable_instance_set(self, "lasso_failed_cooldown", kFailedCastPause);
  }
  return Value();
}

Value lasso_ability() {
  return struct_create(
      {{"name", "Lasso"},
       {"glossary", array_of({Value("gt_roster_dude"), Value("gt_dash")})},
       {"variables", struct_create({{"cooldown", 3}})},
       {"description",
        engine::string(
            Value("Every {variables|cooldown} seconds, the {0} Lassoes a {1} and forces him to "
                  "{2} to his side, prioritizing Zarav who are farther away."),
            Value(keyword_variable("Cowboy Dude")), keyword("Roster Dude"), keyword("Dash"))}});
}

}  // namespace

void init_western_dude() {
  const Value definition = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("western"))},
       {"icon", asset_get_index(assets_dude_icon_name("western"))},
       {"color", make_color_rgb(255, 223, 17)},
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_western_thrown", "sfx_dude_finance_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_western_recruit", "sfx_dude_finance_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 1},
       {"hpmax", 1.2},
       {"attack_speed", 0.8},
       {"dps", 1},
       {"speed", 1.5},
       {"toughness", 0.1},
       {"synergies", array_of({lasso_ability()})},
       {"on_setup", function_value(western_setup)},
       {"on_step", function_value(western_step)}});
  struct_new<DudeType>(kWestern, Value("Cowboy Dude"), definition);
}

bool western_dude_cast_lasso(const Value& given) {
  auto* caster = dynamic_cast<o_combatant*>(self_instance());
  if (!caster) return false;
  Value target = given.is_undefined() || (given.is_ptr() && given.raw_pointer() == nullptr)
                     ? Value(noone)
                     : given;
  if (target == Value(noone)) {
    double best = 0;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (real_le(d.record_hp(), 0) || &d == caster || d.dash_target != Value(noone) ||
          d.incapacitated) {
        return;
      }
      const double gap =
          point_distance(d.x, d.y, caster->x, caster->y) - (d.radius + caster->radius);
      if (real_ge(gap, best) && !in_a_lasso(d.id)) {
        best = gap;
        target = d.id;
      }
    });
  }
  if (!instance_exists(target)) return false;
  combatant_sound_play("sfx_cowboy_lasso_cast");
  launch(*caster, target, false);
  if (relic_owned("r_saddle_horn") && random_roll(relic_get_variables("r_saddle_horn")["chance"])) {
    Value enemy = noone;
    double best = 0;
    with<o_combatant>(caster->hostile_object, [&](o_combatant& e) {
      if (!real_gt(e.record_hp(), 0) || !real_lt(e.throw_resistance_realtime, 1) ||
          e.throw_immune) {
        return;
      }
      const double distance = point_distance(e.x, e.y, caster->x, caster->y);
      if (real_gt(distance, best) && !in_a_lasso(e.id)) {
        best = distance;
        enemy = e.id;
      }
    });
    if (instance_exists(enemy)) launch(*caster, enemy, true);
  }
  if (relic_owned("r_cowbell") && random_roll(relic_get_variables("r_cowbell")["chance"])) {
    gameplay_frame_flash("r_cowbell");
    western_dude_cast_lasso();
  }
  return true;
}

void init_western_relics() {}

}  // namespace skirmada
