/*
 * Runs a scripted strike on the centre of the view: a wait, a falling bomb, a widening blast that
 * throws and damages enemies, and an aftermath, after which the controller destroys itself.
 * on_step drives the state machine, grows hit_radius and works through enemies_to_hit, the
 * controller's own list of enemies still to be struck. on_draw reads the same state and radius,
 * and advances the ages of the rings and the cloud. Motion and timers use the UI clock, which
 * counts nothing while paused. The centre is taken once at creation and stays put.
 */
#include "src/combat/projectiles/o_nuke_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/battle/arena.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combat_ui.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/random/chance.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/camera.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/perspective.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view_conversions.h"
#include "src/items/relics.h"
#include "src/settings/skd_settings.h"
#include "src/startup/view_globals.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kRelic("r_nuclear_codes");
constexpr double kWhite = 16777215;
constexpr double kOrange = 706815;
constexpr double kRingLife = 0.75;
constexpr double kFade = 0.35;

StateManager& machine(const Value& states) { return *struct_cast<StateManager>(states); }

bool paused() { return static_cast<bool>(PAUSED); }

// Real seconds of this frame on the UI clock; none while paused.
double ui_seconds() {
  // Returning zero during a pause, or before the frame clock exists, freezes the timers that add
  // this value.
  if (paused() || !TRELLANEFRAMES) return 0;
  return real(TRELLANEFRAMES->seconds_delta);
}

}  // namespace

Value o_nuke_controller_register() {
  return object_register<o_nuke_controller>(
      "o_nuke_controller",
      {.vars = {
           ENGINE_VAR(o_nuke_controller, dude_instance), ENGINE_VAR(o_nuke_controller, states),
           ENGINE_VAR(o_nuke_controller, bomb_height_proportion),
           ENGINE_VAR(o_nuke_controller, hit_radius), ENGINE_VAR(o_nuke_controller, enemies_to_hit),
           ENGINE_VAR(o_nuke_controller, lingering_shockwaves),
           ENGINE_VAR(o_nuke_controller, lingering_shockwave_timer),
           ENGINE_VAR(o_nuke_controller, lingering_shockwave_interval),
           ENGINE_VAR(o_nuke_controller, nuke_hit_enemy),
           ENGINE_VAR(o_nuke_controller, cloud_timer), ENGINE_VAR(o_nuke_controller, cloud_maxtime),
           ENGINE_VAR(o_nuke_controller, cloud_ps_back),
           ENGINE_VAR(o_nuke_controller, cloud_ps_front), ENGINE_VAR(o_nuke_controller, cloud_pt),
           ENGINE_VAR(o_nuke_controller, create_nuke_cloud_particles)}});
}

Value o_nuke_controller_object() { return object_of<o_nuke_controller>(); }

void o_nuke_controller::on_create() {
  sonavel_play("sfx_nuke_correct_guess");
  x = real(VIEW_CENTER_X);
  y = real(VIEW_CENTER_Y);
  // Damage is dealt in this instance's name, so whoever creates the controller has to set it
  // before the blast.
  dude_instance = noone;
  states = Value(struct_new<StateManager>());
  StateManager& m = machine(states);
  // Together the limits give 5.5 s from creation to the final state, which has no limit because
  // on_step destroys the controller there.
  m.set_maxtime(NUKE_STATE_ARMING, 0.5);
  m.set_maxtime(NUKE_STATE_FALLING, 1.5);
  m.set_maxtime(NUKE_STATE_BLAST, 2.5);
  m.set_maxtime(NUKE_STATE_AFTERMATH, 1.0);
  m.set_maxtime(NUKE_STATE_DONE, -1);
  bomb_height_proportion = 1;
  hit_radius = 500;
  // A copy of the living enemies, so entries can be removed as they are struck; clean-up destroys
  // it.
  enemies_to_hit = get_living_enemies_list_copy();
  lingering_shockwaves = array_create(0);
  lingering_shockwave_timer = 0;
  lingering_shockwave_interval = 0.05;
  depth = -y;
  const Value self = id.value();
  nuke_hit_enemy = method(self, [](const Value& s, Args args) {
    auto* n = instance_get<o_nuke_controller>(s);
    return Value(n && !args.empty() && n->hit_enemy(args[0]));
  });
  cloud_timer = 0;
  cloud_maxtime = 0;
  // Taken from the machine's own limits, here 2.5 + 1.0 = 3.5 s, so the cloud stays matched to the
  // two states it is drawn in if those are retimed.
  cloud_maxtime +=
      real(m.maxtimes.at(NUKE_STATE_BLAST)) + real(m.maxtimes.at(NUKE_STATE_AFTERMATH));
  cloud_ps_back = qlpt_create_system(self, true);
  cloud_ps_front = qlpt_create_system(self, true);
  cloud_pt = qlpt_create_type(cloud_ps_back);
  // Particle motion is per frame, so the values per second below are divided by the frame rate,
  // and the acceleration twice.
  const double fps = game_get_speed(gamespeed_fps);
  part_type_sprite(cloud_pt, assets_sprite_find("sp_nuke_puff"), false, false, true);
  part_type_direction(cloud_pt, 0, 360, 0, 0);
  part_type_orientation(cloud_pt, 0, 360, 50 / fps, 0, false);
  part_type_blend(cloud_pt, false);
  part_type_colour1(cloud_pt, kWhite);
  part_type_alpha3(cloud_pt, 1, 1, 0);
  part_type_speed(cloud_pt, 100 / fps, 300 / fps, -0.5 * (100 / fps) / fps, 0);
  qlpt_type_life(cloud_pt, 2, 3);
  qlpt_type_size(cloud_pt, 0.7, 1.0, 0.15, 0);
  part_type_scale(cloud_pt, 2.5, 2.5);
  part_system_depth(cloud_ps_back, -y + 100);
  part_system_depth(cloud_ps_front, -y - 100);
  create_nuke_cloud_particles = method(self, [](const Value& s, Args) {
    if (auto* n = instance_get<o_nuke_controller>(s)) n->emit_cloud();
    return Value();
  });
}

void o_nuke_controller::grow_radius(double dt, double progress) {
  double farthest = 0;
  const double ratio = real(ARENA_RATIO);
  // Distances are measured with the arena's vertical squash undone, from living enemies alone.
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (real_le(e.record_hp(), 0)) return;
    farthest = std::max(farthest, perspective_unsquish_xy_distance(e.x, e.y, x, y, ratio));
  });
  // The margin of 500 carries the blast past the farthest enemy, and the floor of 4000 keeps it
  // large when all are near: a farthest of 1200 still gives 4000, one of 5000 gives 5500.
  const double target = std::max(farthest + 500, 4000.0);
  // Halfway through the state with a target of 4000 the radius is 2250. When the farthest enemy
  // dies the target may drop, and the first term then keeps the ring growing by 100 a second
  // instead of shrinking.
  hit_radius = std::max(hit_radius + 100 * dt, lerp(500, target, progress));
}

// True means the enemy is settled, struck now or already dead, and can leave the list. False means
// it is still out of reach or no longer exists.
bool o_nuke_controller::hit_enemy(const Value& enemy) {
  const Value variables = relic_get_variables(kRelic);
  o_combatant* e = instance_exists(enemy) ? combatant_instance(enemy) : nullptr;
  if (!e) return false;
  if (real_le(e->record_hp(), 0)) return true;
  // Taking off the enemy's radius means it is struck when the ring has passed its whole body: at a
  // blast of 500, a body of 40 must be within 460.
  if (!perspective_in_range(e->x, e->y, x, y, hit_radius - e->radius, real(ARENA_RATIO))) {
    return false;
  }
  const double knock = e->get_knock_speed();
  // Thrown straight away from the centre at twice its own knock speed.
  e->get_thrown(point_direction(x, y, e->x, e->y), 2 * knock, 0.4);
  // Used when the relic's variables are not available as a struct.
  const Value damage = variables.is_struct_value() ? variables["damage"] : Value(20000);
  take_damage(e->id.value(), dude_instance, damage, false, kRelic, false);
  e->flash = 10;
  return true;
}

void o_nuke_controller::on_step() {
  StateManager& m = machine(states);
  // The machine is not updated while paused, so progress holds and no state is entered; sounds and
  // bursts tied to the change therefore happen once.
  const bool changed = paused() ? false : m.update(false);
  const double p = real(m.progress);
  const double dt = ui_seconds();
  const double state = real(m.state);
  if (state == NUKE_STATE_FALLING) {
    if (changed) sonavel_play("sfx_nuke_fall");
    // From 1 at the top of the fall to 0 on the ground; on_draw turns it into a height.
    bomb_height_proportion = lerp(1, 0, p);
  } else if (state == NUKE_STATE_BLAST) {
    if (changed) {
      sonavel_stop_sound("sfx_nuke_fall");
      sonavel_play("sfx_nuclear_explosion");
      spawn_color_flash(kWhite, 1, 0.4);
      camera_shake(4);
      create_nuke_cloud_particles();
    }
    // Grown before the hits below, so enemies are tested against this frame's radius.
    grow_radius(dt, p);
    if (paused()) return;
    // Counting down lets an entry be deleted safely: the ones that move up have been visited
    // already.
    for (double i = ds_list_size(enemies_to_hit) - 1; i >= 0; --i) {
      if (hit_enemy(ds_list_find_value(enemies_to_hit, i))) ds_list_delete(enemies_to_hit, i);
    }
    lingering_shockwave_timer -= dt;
    if (lingering_shockwave_timer <= 0) {
      // The interval is added, not assigned, so lateness carries over: 0.01 left and a frame of
      // 0.02 give -0.01, and the next ring is due in 0.04. A step adds at most one ring.
      lingering_shockwave_timer += lingering_shockwave_interval;
      // The newest ring goes to the front, so on_draw finds the oldest at the end. It records the
      // radius of this moment and does not grow.
      array_insert(lingering_shockwaves, 0, struct_create({{"radius", hit_radius}, {"timer", 0}}));
    }
  } else if (state == NUKE_STATE_AFTERMATH) {
    // The aftermath has work on its first step only.
    if (!changed) return;
    for (double i = ds_list_size(enemies_to_hit) - 1; i >= 0; --i) {
      // A last try at the blast's final radius for those still listed. The result is ignored
      // because the whole list is cleared next.
      hit_enemy(ds_list_find_value(enemies_to_hit, i));
    }
    ds_list_clear(enemies_to_hit);
  } else if (state == NUKE_STATE_DONE) {
    instance_destroy(id.value());
  }
}

void o_nuke_controller::on_clean_up() {
  if (ds_exists(enemies_to_hit, ds_type_list)) ds_list_destroy(enemies_to_hit);
  // Marks the list as gone, so the destroyed handle is not used again.
  enemies_to_hit = -1;
}

void o_nuke_controller::emit_cloud() {
  const double fps = game_get_speed(gamespeed_fps);
  const double ratio = real(ARENA_RATIO);
  double angle = 0;
  // Steps of about 2 degrees make a ring of roughly 180 puffs.
  while (angle < 360) {
    const double r = random_range(100, 300);
    const double dx = r * dcos(angle);
    // Negative because screen y grows downwards, and scaled by the arena's ratio so that the ring
    // lies flat on the ground.
    const double dy = -r * dsin(angle) * ratio;
    // The puff flies along its squashed offset, and its speed is squashed to match, so the cloud
    // keeps the ground's perspective as it spreads.
    const double d = point_direction(0, 0, dx, dy);
    const double q = perspective_squish_distance_in_direction(1, d, ratio);
    const double smin = q * 150 / fps, smax = q * 400 / fps;
    part_type_direction(cloud_pt, d, d, 0, 0);
    part_type_orientation(cloud_pt, 0, 360, random_range(-10, 10) / fps, 0, false);
    // The slowdown takes half the minimum speed off each second, so a puff that starts at that
    // minimum has stopped after 2 s.
    part_type_speed(cloud_pt, smin, smax, -0.5 * smin / fps, 0);
    // Puffs in the upper half of the ring lie farther off and go to the system behind the centre,
    // the others to the one in front.
    part_particles_create(angle <= 180 ? cloud_ps_back : cloud_ps_front, x + dx, y + dy - 50,
                          cloud_pt, 1);
    angle += real(vary(2, 0.1));
  }
}

void o_nuke_controller::on_draw() {
  const StateManager& m = machine(states);
  const double p = real(m.progress);
  const double dt = ui_seconds();
  const double state = real(m.state);
  const Value ring = assets_sprite_find("sp_nuke_ring");
  const double ring_w = sprite_get_width(ring);
  // The lingering rings, oldest first.
  for (double i = array_length(lingering_shockwaves) - 1; i >= 0; --i) {
    const Value rec = lingering_shockwaves.at(static_cast<int64_t>(i));
    // Capped at the ring's life so that the brightness below ends at exactly zero and not under
    // it.
    const double timer = std::min(real(rec["timer"]) + dt, kRingLife);
    struct_set(rec, "timer", timer);
    const double b = 0.5 * (1 - timer / kRingLife);
    // Makes the drawn width equal the diameter: a radius of 500 on a sprite 1000 wide gives scale
    // 1.
    const double s = 2 * real(rec["radius"]) / ring_w;
    blend_additive();
    draw_sprite_ext(ring, 0, x, y, s, s, 0, color_change(kOrange, b), 1);
    blend_normal();
    // Deleting while counting down leaves the rings still to be drawn at their places.
    if (timer >= kRingLife) array_delete(lingering_shockwaves, i, 1);
  }
  if (state == NUKE_STATE_FALLING) {
    // The fall starts 100 above the visible area, so the bomb enters from out of sight; at a
    // proportion of 0.5 it is halfway to the centre.
    const double top = real(VIEW_TOP) - 100;
    const double d = std::abs(y - top);
    draw_sprite_ext(assets_sprite_find("sp_nuke_bomb"), 0, x, y - bomb_height_proportion * d, 1, 1,
                    0, kWhite, 1);
  } else if (state == NUKE_STATE_BLAST) {
    const double s = 2 * hit_radius / ring_w;
    // Full brightness until progress reaches 0.95, then a drop to nothing over the last twentieth,
    // 0.125 s of the 2.5 s; at 0.98 it is 0.4.
    const double brightness = std::clamp(20 * (1 - p), 0.0, 1.0);
    blend_additive();
    draw_sprite_ext(ring, 0, x, y, s, s, 0, color_change(kWhite, brightness), 1);
    blend_normal();
  }
  // Relies on the order of the state values: from the blast onwards the cloud is drawn.
  if (state < NUKE_STATE_BLAST) return;
  cloud_timer = std::min(cloud_timer + dt, cloud_maxtime);
  const double c = cloud_timer / cloud_maxtime;
  const Value stem = assets_sprite_find("sp_nuke_stem");
  double h = 2200 * ease_out_cubic_sf(0.1, 1, c);
  double sy = h / sprite_get_height(stem);
  // The stem thins as it rises: a vertical scale of 0.25 gives a width of 4, one of 4 gives 1. The
  // cap of 3 on the root stops a very short stem from becoming wider than 6.
  double sx = 2 * std::min(std::pow(1 / sy, 0.5), 3.0);
  double k = ease_out_cubic_sf(0.5, 1.8, c);
  // Height and vertical scale are enlarged by the same factor, so the cap, drawn at y - h, still
  // sits on top of the stem.
  h *= 1.5;
  sx *= 1.5;
  sy *= 1.5;
  k *= 1.5;
  double cap_alpha = 1, stem_alpha = 1;
  // With 3.5 s in all, the stem fades from 2.8 s to 3.15 s and the cap follows from there to the
  // end.
  const double t_cap = cloud_maxtime - kFade, t_stem = t_cap - kFade;
  if (cloud_timer > t_cap) cap_alpha = 1 - (cloud_timer - t_cap) / kFade;
  if (cloud_timer > t_stem) stem_alpha = 1 - (cloud_timer - t_stem) / kFade;
  draw_sprite_ext(stem, 0, x, y, sx, sy, 0, kWhite, stem_alpha);
  draw_sprite_ext(assets_sprite_find("sp_nuke_cap"), 0, x, y - h, k, k, 0, kWhite, cap_alpha);
}

void o_nuke_controller::on_draw_gui_begin() {
  // Players can switch full-screen flashes off, and then nothing is drawn here.
  if (!static_cast<bool>(FULLSCREEN_FLASHES)) return;
  const StateManager& m = machine(states);
  const double timer = real(m.timer);
  if (real(m.state) != NUKE_STATE_BLAST || timer > 0.3) return;
  const double p = std::min(1.0, timer / 0.3);
  const Value flash = assets_sprite_find("sp_nuke_flash");
  // Starting at 1 the image fills the whole GUI, and it swells to 1.3 times that while it fades.
  const double g = ease_out_cubic_sf(1, 1.3, p);
  // Twice the remaining share keeps the opacity at 1 or more for the first 0.15 s, then takes it
  // to zero at 0.3 s, while the tint runs from white to black.
  draw_sprite_ext(flash, 0, x_to_gui(x), y_to_gui(y), g * GUIWIDTH / sprite_get_width(flash),
                  g * GUIHEIGHT / sprite_get_height(flash), 0, merge_colour(kWhite, 0, p),
                  2 * (1 - p));
}

}  // namespace skirmada
