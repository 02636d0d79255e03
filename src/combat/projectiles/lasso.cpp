/*
 * Runs a thrown rope as a state machine split over two events. on_step makes the timed and
 * gameplay changes: from whirl to throw, from pause to pull through try_pull, and from dash to
 * release through arrive. on_end_step then reads where both combatants ended up, grows the rope,
 * makes the change from state 1 to 2, and pools the lasso from state 4. on_draw only reads the end
 * points stored there, so a frame relies on step, end step and draw running in that order.
 */
#include "src/combat/projectiles/lasso.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kPullPause = 0.1;
constexpr double kRelicRadius = 500;
// Measured between body edges, unlike kRelicRadius, which is passed to the area damage around the
// target's position.
constexpr double kSpursReach = 400;
constexpr double kKnotWhirlRadius = 40;
constexpr double kTipShortfall = 60;
constexpr double kRopeOuterColor = 65570;    // red 34, green 0, blue 1
constexpr double kRopeInnerColor = 9084082;  // red 178, green 156, blue 138

}  // namespace

Value o_lasso_register() {
  return object_register<o_lasso>(
      "o_lasso",
      {.vars = {ENGINE_VAR(o_lasso, source_instance), ENGINE_VAR(o_lasso, target_instance),
                ENGINE_VAR(o_lasso, pulling_enemy), ENGINE_VAR(o_lasso, x_source),
                ENGINE_VAR(o_lasso, y_source), ENGINE_VAR(o_lasso, x_target),
                ENGINE_VAR(o_lasso, y_target), ENGINE_VAR(o_lasso, extension_speed),
                ENGINE_VAR(o_lasso, extension_distance), ENGINE_VAR(o_lasso, extension_proportion),
                ENGINE_VAR(o_lasso, state), ENGINE_VAR(o_lasso, state_timer),
                ENGINE_VAR(o_lasso, reset), ENGINE_VAR(o_lasso, whip_maxtime),
                ENGINE_VAR(o_lasso, despawn_maxtime), ENGINE_VAR(o_lasso, knot_sprite)}});
}

Value o_lasso_object() { return object_of<o_lasso>(); }

void o_lasso::on_create() {
  source_instance = noone;
  target_instance = noone;
  pulling_enemy = false;
  x_source = y_source = x_target = y_target = 0;
  extension_speed = 7000;
  extension_distance = 0;
  extension_proportion = 0;
  state = 0;
  state_timer = 0;
  // Rewinds the throw only: source_instance, target_instance and pulling_enemy keep their values,
  // so a reused lasso needs them set separately. The instance is looked up at call time, and a
  // failed lookup does nothing.
  reset = method(id, [](const Value& self, Args) {
    if (auto* l = instance_get<o_lasso>(self)) {
      l->state = 0;
      l->state_timer = 0;
      l->extension_distance = 0;
      l->extension_proportion = 0;
    }
    return Value();
  });
  whip_maxtime = 0.35;
  despawn_maxtime = 0.1;
  knot_sprite = assets_sprite_find("sp_lasso_knot");
}

// The source only has to exist, while the target must also resolve to a combatant with health
// above 0 that is not incapacitated.
bool o_lasso::gone() const {
  const o_combatant* t = combatant_instance(target_instance);
  if (!instance_exists(source_instance) || !t) return true;
  return real_le(t->record_hp(), 0) || t->incapacitated;
}

void o_lasso::on_step() {
  state_timer += real(SLOMO_SECONDS);
  // Checked before the switch, so try_pull and arrive run only in a step where both ends still
  // stand. The test on state 4 keeps a lasso that is already letting go from restarting its
  // despawn timer every step.
  if (state != 4 && gone()) {
    state = 4;
    state_timer = 0;
  }
  switch (state) {
    case 0:
      if (real_ge(state_timer, whip_maxtime)) {
        state = 1;
        state_timer = 0;
      }
      break;
    case 2:
      // The pause is a minimum: state 2 holds and try_pull is called again each step until the
      // target is free to be pulled.
      if (real_ge(state_timer, kPullPause)) try_pull();
      break;
    case 3:
      arrive();
      break;
    default:
      break;
  }
}

// Leaves the state unchanged when the pull cannot start, which is what makes on_step retry. Once
// it starts, the relic effects run once, because the move to state 3 ends the calls.
void o_lasso::try_pull() {
  o_combatant* t = combatant_instance(target_instance);
  if (!t || t->dash_target != Value(noone)) return;  // still dashing: again next frame
  const Value source = source_instance;
  with(target_instance, [&] {
    t->stun_timer = 0;
    t->knock_speed = 0;
    t->lassoed = true;
    t->dash_start(source);
    combatant_sound_play("sfx_cowboy_lasso_pull");
    t->fixed_target_reset();
  });
  // An enemy caught through the Saddle Horn carries the relic's debuff (less damage, more taken).
  if (pulling_enemy && relic_owned("r_saddle_horn")) {
    const Value debuff = relic_get_variables("r_saddle_horn")["buff_struct"];
    if (struct_exists(debuff, "id")) buff_apply(t->combatant_id, debuff);
  }
  if (relic_owned("r_six_shooter") && !pulling_enemy) {
    if (const o_combatant* w = combatant_instance(source)) {
      const Value relic = relic_get_variables("r_six_shooter");
      // The relic scales the thrower's current figure: a dps_realtime of 50 and a relic value of 2
      // give 100. The blast is centred on the target's position as the pull begins, not on the
      // thrower.
      const double amount = w->dps_realtime * real(relic["dps"]);
      const double tx = t->x, ty = t->y;
      with(source, [&] {
        deal_aoe_damage(source, amount, tx, ty, kRelicRadius, -1, "", "r_six_shooter", undefined,
                        true, relic["num_enemies"], undefined, undefined, true);
      });
    }
  }
  state_timer = 0;
  state = 3;
}

void o_lasso::arrive() {
  o_combatant* t = combatant_instance(target_instance);
  // A dash_target of noone is read as the end of the dash, so the arrival effects wait until the
  // target has been released from it.
  if (!t || t->dash_target != Value(noone)) return;
  const Value source = source_instance;
  if (!pulling_enemy) {
    if (relic_owned("r_bandoleer")) {
      const Value relic = relic_get_variables("r_bandoleer");
      // Scales with the pulled target's maximum health, not with the thrower's damage: a relic
      // value of 0.1 against 2000 hpmax deals 200.
      const double amount = real(relic["damage"]) * real(t->stats["hpmax"]);
      const double tx = t->x, ty = t->y;
      with(source, [&] {
        deal_aoe_damage(source, amount, tx, ty, kRelicRadius, -1, "", "r_bandoleer", undefined,
                        true, relic["num_enemies"]);
      });
    }
    if (relic_owned("r_moonshine")) {
      buff_apply(t->combatant_id, relic_get_variables("r_moonshine")["buff_struct"]);
    }
    if (relic_owned("r_spurs")) {
      if (const o_combatant* w = combatant_instance(source)) {
        const Value buff = relic_get_variables("r_spurs")["buff_struct"];
        const double wx = w->x, wy = w->y, wr = w->radius;
        with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
          // Subtracting both radii gives the gap between the bodies: centres 480 apart with radii
          // of 50 each leave 380, which is within 400.
          if (real_lt(point_distance(d.x, d.y, wx, wy) - (d.radius + wr), kSpursReach)) {
            buff_apply(d.combatant_id, buff);
          }
        });
      }
    }
  }
  state = 4;
  state_timer = 0;
}

void o_lasso::on_end_step() {
  const double dt = real(SLOMO_SECONDS);
  state_timer += dt;
  // Pooling returns at once, so a parked lasso is not moved or extended again in the same event.
  if (state == 4 && real_ge(state_timer, despawn_maxtime)) {
    instance_add_to_pool(id, "i_lasso", true);
    return;
  }
  const o_combatant* s = combatant_instance(source_instance);
  const o_combatant* t = combatant_instance(target_instance);
  if (!s || !t) return;  // the ends keep their last positions
  x_source = s->x;
  // Screen y grows downward, so height is subtracted: y 500, z 0, height 100 and scale 1 put the
  // hand end at 450.
  y_source = s->y - (s->z + s->height * 0.5 * s->visual_scale_modifier);
  x_target = t->x;
  y_target = t->y - (t->z + t->y_offset * t->visual_scale_modifier);
  if (state >= 1) {
    const double dir = point_direction(x_source, y_source, x_target, y_target);
    const double length = point_distance(x_source, y_source, x_target, y_target);
    if (real_lt(extension_proportion, 1)) {
      // The length is measured afresh each frame, so the throw follows a moving target, and the
      // cap stops the tip from passing it. At 7000 pixels per second and a dt of 0.02 the rope
      // gains 140 a frame: over 700 pixels the proportion goes 0.2, 0.4 and so on, reaching 1 on
      // the fifth.
      extension_distance = std::min(extension_distance + extension_speed * dt, length);
      // Ends that coincide leave nothing to throw: the rope counts as arrived and the throw
      // completes on the next frame, with the tip at the source end.
      extension_proportion = real_le(length, 0) ? 1 : extension_distance / length;
      // While the rope grows, x_target and y_target hold its tip instead of the target. They are
      // reloaded from the target at the top of the next end step, so the shortening does not build
      // up.
      x_target = x_source + lengthdir_x(extension_distance, dir);
      y_target = y_source + lengthdir_y(extension_distance, dir);
    } else {
      extension_distance = length;
      extension_proportion = 1;
      // Reached one frame after the proportion hits 1. The timer restarts here so that the pause
      // before the pull is counted from the catch.
      if (state == 1) {
        state_timer = 0;
        state = 2;
      }
    }
  }
  // Sorts the rope halfway between the two bodies by their ground positions; height plays no part.
  depth = -(s->y + t->y) / 2;
}

void o_lasso::on_draw() {
  double xs = x_source, ys = y_source, xt = x_target, yt = y_target;
  double dir = point_direction(xs, ys, xt, yt);
  if (state == 0) {
    // Makes one full turn over the whirl, starting on the side facing the target: at half of
    // whip_maxtime the knot has turned 180 degrees and is on the far side.
    dir += 360 * state_timer / whip_maxtime;
    draw_sprite_ext(knot_sprite, 0, xs + lengthdir_x(kKnotWhirlRadius, dir),
                    ys + lengthdir_y(kKnotWhirlRadius, dir), 1, 1, dir, 16777215, 1);
    return;
  }
  if (state == 1) {
    // Stops the rope short of the tip and puts the knot there. Without the floor at 0, a tip 30
    // pixels out would give -30 and draw the rope backwards from the source.
    const double d = std::max(0.0, point_distance(xs, ys, xt, yt) - kTipShortfall);
    xt = xs + lengthdir_x(d, dir);
    yt = ys + lengthdir_y(d, dir);
  }
  // The wide line must come first: the 10 pixel line over the 18 pixel one leaves an outline of 4
  // pixels on each side.
  draw_line_width_colour(xs, ys, xt, yt, 18, kRopeOuterColor, kRopeOuterColor);
  draw_line_width_colour(xs, ys, xt, yt, 10, kRopeInnerColor, kRopeInnerColor);
  if (state == 1) draw_sprite_ext(knot_sprite, 0, xt, yt, 1, 1, dir, 16777215, 1);
}

}  // namespace skirmada
