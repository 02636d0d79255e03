#include "src/zuvov/western.h"

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/lasso.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/screens/gameplay_frames.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

namespace {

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

}  // namespace

bool western_dude_cast_lasso(const Value& given) {
  auto* caster = dynamic_cast<o_combatant*>(self_instance());
  if (!caster) return false;
  Value target = given.is_undefined() ? Value(noone) : given;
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
      if (!(e.record_hp() > 0) || !real_lt(e.throw_resistance_realtime, 1) || e.throw_immune) {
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

}  // namespace skirmada
