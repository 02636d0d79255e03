/*
 * Carries a healing orb from creation through its bursts to the pool. on_create leaves caster,
 * host, combatant id and type blank, so they have to be filled in afterwards. on_step then
 * forecasts the heal from both fighters and hands it to _adjust_healing_display, which books it in
 * a map shared between balls. on_end_step places the ball by its index in the host's mutant_balls
 * list. _mutant_ball_detonate runs on demand, not from these events: it heals and sets finished,
 * and the next on_end_step pools the ball and withdraws its forecast.
 */
#include "src/zuvov/o_mutant_ball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/effects/eff_tape_measure_hit.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/graphics/easing_sf.h"
#include "src/items/relics.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("ip_mball");
const Value kRZincFinger("r_zinc_finger");
const Value kRKeratinSheet("r_keratin_sheet");
const Value kRVenomGland("r_venom_gland");
const Value kRGrowthHormone("r_growth_hormone");
const Value kROveractiveAmygdala("r_overactive_amygdala");
const Value kSfxBurst("sfx_mutant_ball_burst");

// Gives null for an id whose instance is gone, so callers test the pointer before they read stats.
o_combatant* fighter(const Value& id) {
  return instance_exists(id) ? combatant_instance(id) : nullptr;
}

// The caster's heal per ball: his damage times his ball healing factor.
double ball_healing(const o_combatant& caster) {
  // The forecast in on_step and the burst both start from this figure, so a change here moves
  // both. 200 damage with a factor of 0.4 gives 80.
  return caster.damage_realtime * real(caster.get("mutant_ball_healing"));
}

}  // namespace

Value o_mutant_ball_register() {
  return object_register<o_mutant_ball>(
      "o_mutant_ball", {.vars = {ENGINE_VAR(o_mutant_ball, timer),
                                 ENGINE_VAR(o_mutant_ball, spawn_timer),
                                 ENGINE_VAR(o_mutant_ball, num_regrows),
                                 ENGINE_VAR(o_mutant_ball, emitter),
                                 ENGINE_VAR(o_mutant_ball, target_instance),
                                 ENGINE_VAR(o_mutant_ball, caster),
                                 ENGINE_VAR(o_mutant_ball, target_combatant_id),
                                 ENGINE_VAR(o_mutant_ball, target_type),
                                 ENGINE_VAR(o_mutant_ball, xscale),
                                 ENGINE_VAR(o_mutant_ball, anim_timer),
                                 ENGINE_VAR(o_mutant_ball, subimage),
                                 ENGINE_VAR(o_mutant_ball, subimage_timer),
                                 ENGINE_VAR(o_mutant_ball, x_target),
                                 ENGINE_VAR(o_mutant_ball, y_target),
                                 ENGINE_VAR(o_mutant_ball, z),
                                 ENGINE_VAR(o_mutant_ball, radius),
                                 ENGINE_VAR(o_mutant_ball, directional_offset),
                                 ENGINE_VAR(o_mutant_ball, finished),
                                 ENGINE_VAR(o_mutant_ball, current_healing),
                                 ENGINE_VAR(o_mutant_ball, healing_adjustment_cooldown),
                                 ENGINE_VAR(o_mutant_ball, zinc_finger_bonus)}});
}
Value o_mutant_ball_object() { return object_of<o_mutant_ball>(); }

void o_mutant_ball::on_create() {
  sprite_index = assets_sprite_find("sp_floofball");
  timer = 0;
  spawn_timer = 0;
  num_regrows = 0;
  emitter = combat_emitter_create();
  target_instance = noone;
  caster = noone;
  target_combatant_id = "";
  target_type = "";
  xscale = real(choose({Value(-1), Value(1)}));
  // Random starting phases keep balls made on the same frame from swinging and changing image
  // together.
  anim_timer = random(5);
  subimage = real(choose({Value(0), Value(1)}));
  subimage_timer = random_range(0.5, 1);
  x_target = x;
  y_target = y;
  z = 100;
  radius = 30;
  directional_offset = random(360);
  finished = false;
  current_healing = 0;
  healing_adjustment_cooldown = 0;
  // Read once and kept: the ball uses the bonus as it stood at creation, while the regrow chance
  // is looked up afresh at the burst.
  zinc_finger_bonus = real(relic_get_variables(kRZincFinger)["bonus"]);
}

void o_mutant_ball::_adjust_healing_display(double amount) {
  // The difference is booked, not the amount, because other balls on the same host share the
  // entry: with 100 in the map, a ball going from 20 to 30 writes 110. target_combatant_id must
  // not change while current_healing is above 0, or the old share would be taken from the wrong
  // entry.
  const double diff = amount - current_healing;
  if (real_eq(diff, 0)) return;
  const Value entry = ds_map_find_value(FLOOFBALL_HEALING, target_combatant_id);
  const double total = (entry.is_numeric() ? real(entry) : 0) + diff;
  if (real_lt(total, 0)) {
    show_error("Can't go below 0 healing.", true);
  } else if (real_eq(total, 0)) {
    ds_map_delete(FLOOFBALL_HEALING, target_combatant_id);
  } else {
    ds_map_replace(FLOOFBALL_HEALING, target_combatant_id, total);
  }
  // Reached only when the amount has changed, so a steady forecast does not flag this type again.
  struct_set(COMBATANT_TYPE_HP_CHANGED, engine::string(target_type), true);
  current_healing = amount;
}

void o_mutant_ball::on_step() {
  const double s = real(SLOMO_SECONDS);
  timer += s;
  spawn_timer += s;
  healing_adjustment_cooldown -= s;
  if (!real_le(healing_adjustment_cooldown, 0)) return;
  // Adding 0.2 instead of assigning it keeps the overshoot: with 0.01 left, a step of 0.016 leaves
  // -0.006 and the next wait is 0.194. The cooldown starts at 0, so the first step already makes a
  // forecast.
  healing_adjustment_cooldown += 0.2;
  double amount = 0;
  const o_combatant* c = fighter(caster);
  const o_combatant* host = fighter(target_instance);
  if (c && host) {
    amount = ball_healing(*c);
    if (num_regrows > 0) amount *= 1 + zinc_finger_bonus * num_regrows;
    // A base of 80 with 2 regrows and a bonus of 0.3 becomes 128; a surge of 1.5 and a resistance
    // of 0.5 then make it 96. The burst passes heal() the figure without these two factors. If
    // either fighter is gone, the amount stays 0 and the share is withdrawn.
    amount *= host->healing_surge_realtime * (1 - host->healing_resistance_realtime);
  }
  _adjust_healing_display(amount);
}

void o_mutant_ball::on_end_step() {
  if (finished) {
    instance_add_to_pool(id, kPool, true);
    // Brings current_healing to 0, so a pooled ball leaves no share behind in the map.
    _adjust_healing_display(0);
    return;
  }
  if (const o_dude* host =
          instance_exists(target_instance) ? instance_get<o_dude>(target_instance) : nullptr) {
    // One look at the host's list for both the ball's place and the count.
    const DsListView balls(host->mutant_balls);
    const Value me = id.value();
    double index = -1;
    for (size_t i = 0; i < balls.size() && index < 0; ++i) {
      if (balls[i] == me) index = static_cast<double>(i);
    }
    const double count = static_cast<double>(balls.size());
    const double spacing = count > 0 ? 360 / count : 360;
    // Four balls get slots 90 degrees apart, so index 2 sits at 180; a host timer of 1.5 adds 90
    // and gives 270. The balls turn by the host's timer, not their own, which keeps the spacing
    // even whatever their ages.
    directional_offset = index * spacing + host->timer * 60;
    if (real_lt(spawn_timer, 0.4)) {
      const double t = spawn_timer / 0.4;
      // Eased towards where the host is now, so a moving host is still met; at 0.2 seconds the
      // base point is midway between start and host. The circle offset below is added during the
      // flight too, so the ball does not jump when the flight ends.
      x_target = ease_inout_cubic(t, xstart, host->x - xstart, 1);
      y_target = ease_inout_cubic(t, ystart, host->y - ystart, 1);
    } else {
      x_target = host->x;
      y_target = host->y;
    }
    const double r = radius + host->radius;
    x_target += lengthdir_x(r, directional_offset);
    y_target += lengthdir_y(r, directional_offset) * real(ARENA_RATIO) * 0.5;
    x = x_target;
    y = y_target;
    z = host->z + 100;
  } else {
    // The branch at the top pools the ball on its next end step.
    finished = true;
  }
  depth = -y;
}

void o_mutant_ball::_mutant_ball_detonate() {
  if (finished) return;
  o_combatant* host = fighter(target_instance);
  o_combatant* c = fighter(caster);
  if (!host || !c) return;
  double amount = ball_healing(*c);
  Value source = MUTANT_BALL_SCOREBOARD_SOURCE, relic;
  // A regrown burst is credited to Zinc Finger instead of the ball's own source. num_regrows is
  // read before the roll below, so a first burst of 80 stays 80 and the next, with a bonus of 0.3,
  // is 104.
  if (num_regrows > 0) {
    source = undefined;
    relic = kRZincFinger;
    amount *= 1 + zinc_finger_bonus * num_regrows;
  }
  with(id.value(), [] { combatant_sound_play(kSfxBurst); });
  heal(host->id.value(), c->id.value(), amount, relic, undefined, undefined, source);
  // Set first, then taken back if the roll succeeds. A regrown ball keeps its list slot and its
  // spawn_timer, so it does not fly in again, and this method sets no limit on the number of
  // regrows.
  finished = true;
  if (relic_owned(kRZincFinger) && random_roll(relic_get_variables(kRZincFinger)["chance"])) {
    finished = false;
    num_regrows += 1;
  }
  if (relic_owned(kRKeratinSheet)) {
    buff_apply(host->combatant_id, relic_get_variables(kRKeratinSheet)["buff_struct"]);
  }
  if (relic_owned(kRVenomGland)) {
    // The strike is the host's: a share of his own damage, dealt in the Mutant's name.
    const double damage = real(relic_get_variables(kRVenomGland)["damage"]) * host->damage_realtime;
    deal_aoe_damage(c->id.value(), damage, x, y, 500, -1, "", kRVenomGland, undefined, true, 5);
  }
  if (relic_owned(kRGrowthHormone)) {
    buff_apply(host->combatant_id, relic_get_variables(kRGrowthHormone)["buff_struct"]);
  }
  if (relic_owned(kROveractiveAmygdala)) {
    // Bursts that end in a regrow count as well.
    c->set("mutant_balls_burst", c->get("mutant_balls_burst") + Value(1));
  }
  // Leaving the list now, ahead of pooling, lets the remaining balls close the gap when they are
  // next placed.
  if (finished) ds_list_delete_element(host->get("mutant_balls"), id.value());
  auto* flash = instance_get<eff_tape_measure_hit>(
      instance_create_pooled(x, y, eff_tape_measure_hit_object(), "tape_measure_fx"));
  if (flash) {
    // The fields are set outright because a pooled flash may still hold the values of its last
    // use.
    flash->sprite_index = assets_sprite_find("sp_floofball_burst");
    flash->x = x;
    flash->y = y;
    flash->z = z;
    flash->timer = 0;
    flash->instance_target = host->id.value();
    flash->depth = host->depth - 1;
  }
}

void o_mutant_ball::on_draw() {
  const double s = real(SLOMO_SECONDS);
  anim_timer += s;
  subimage_timer -= s;
  if (real_le(subimage_timer, 0)) {
    subimage = real(choose({Value(0), Value(1)}));
    subimage_timer = random_range(0.5, 1);
  }
  double scale = real_ge(spawn_timer, 0.25)
                     ? 1
                     : ease_out_elastic_sf(0.5, 1, std::min(1.0, spawn_timer / 0.25));
  // Two regrows draw the ball at 1.4 times its size; radius, and with it the circle, stays the
  // same.
  scale *= 1 + 0.2 * num_regrows;
  // The swing stays within 10 + 5 = 15 degrees either way. The two close frequencies drift in and
  // out of step, so it swells and fades.
  const double angle = 10 * std::sin(10.7 * anim_timer) + 5 * std::sin(12.5 * anim_timer);
  draw_sprite_ext(sprite_index, subimage, x, y - z - radius, xscale * scale, scale, angle, 16777215,
                  1);
}

// Pairs with combat_emitter_create in on_create.
void o_mutant_ball::on_clean_up() { sonavel_emitter_cleanup(emitter, 8); }

}  // namespace skirmada
