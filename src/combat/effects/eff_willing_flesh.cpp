/*
 * Darkens the view and plays a ghost over each zombie brought back. The overlay object and the
 * ghosts each run a StateManager made in on_create, and on_step acts on the state it is in. The
 * two wait on each other: ghosts stand still until willing_flesh_holding reports a held overlay,
 * and the overlay stays held until no ghost instance is left. Ghosts therefore have to exist
 * before the fade-in ends, or the overlay goes straight on to its fade-out.
 */
#include "src/combat/effects/eff_willing_flesh.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/battle_effects_fields.h"
#include "src/combat/effects/eff_color_overlay.h"
#include "src/core/patterns/state_manager.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/easing_sf.h"
#include "src/items/gameplay_frames.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

StateManager& machine(const Value& states) { return *struct_cast<StateManager>(states); }

void sound_on(const Value& zombie, const char* sound) {
  with(zombie, [&] { combatant_sound_play(sound); });
}

}  // namespace

Value eff_willing_flesh_register() {
  using W = eff_willing_flesh;
  return object_register<W>("eff_willing_flesh",
                            {.vars = {ENGINE_VAR(W, overlay), ENGINE_VAR(W, states)}});
}
Value eff_willing_flesh_object() { return object_of<eff_willing_flesh>(); }

Value eff_willing_flesh_ghost_register() {
  using G = eff_willing_flesh_ghost;
  return object_register<G>("eff_willing_flesh_ghost",
                            {.vars = {ENGINE_VAR(G, instance_target), ENGINE_VAR(G, xscale),
                                      ENGINE_VAR(G, altitude_start), ENGINE_VAR(G, states)}});
}
Value eff_willing_flesh_ghost_object() { return object_of<eff_willing_flesh_ghost>(); }

// With no overlay object alive the loop body does not run and the answer is false, which keeps
// ghosts frozen.
bool willing_flesh_holding() {
  bool holding = false;
  with<eff_willing_flesh>(eff_willing_flesh_object(), [&](eff_willing_flesh& w) {
    if (real(machine(w.states).state) == eff_willing_flesh::kHolding) holding = true;
  });
  return holding;
}

void eff_willing_flesh::on_create() {
  overlay = eff_spawn_color_overlay(c_black, 0);
  states = Value(struct_new<StateManager>());
  StateManager& s = machine(states);
  s.set_maxtime(kFadingIn, 0.3);
  // The hold has no set length; on_step ends it with advance() once the ghosts are gone.
  s.set_maxtime(kHolding, -1);
  s.set_maxtime(kFadingOut, 0.15);
  s.set_maxtime(kClosing, -1);
}

void eff_willing_flesh::on_step() {
  StateManager& s = machine(states);
  // Updated before progress and state are read, so both belong to the same state on the step where
  // it changes.
  s.update(false);
  const double p = real(s.progress);
  auto* o = instance_get<eff_color_overlay>(overlay);
  auto set_alpha = [&](double a) {
    if (o) o->alpha = a;
  };
  switch (static_cast<int>(real(s.state))) {
    case kFadingIn:
      set_alpha(p * WILLING_FLESH_OVERLAY_ALPHA);
      break;
    case kHolding:
      set_alpha(WILLING_FLESH_OVERLAY_ALPHA);
      if (instance_number(eff_willing_flesh_ghost_object()) == 0) s.advance();
      break;
    case kFadingOut:
      set_alpha((1 - p) * WILLING_FLESH_OVERLAY_ALPHA);
      break;
    default:
      // The overlay is a separate instance and would stay on screen if it were not destroyed along
      // with this one.
      if (instance_exists(overlay)) instance_destroy(overlay);
      instance_destroy(id.value());
      break;
  }
}

void eff_willing_flesh_ghost::on_create() {
  sprite_index = asset_get_index("sp_willing_flesh_ghost");
  depth = real(COLOR_OVERLAY_DEPTH) - 2;
  // Whoever spawns the ghost has to set the target afterwards, since on_step and on_draw both
  // follow it.
  instance_target = noone;
  xscale = real(choose({-1, 1}));
  altitude_start = random_range(500, 700);
  altitude = altitude_start;
  states = Value(struct_new<StateManager>());
  StateManager& s = machine(states);
  s.set_maxtime(kWaiting, random_range(0.1, 0.2));
  s.set_maxtime(kAppearing, random_range(0.2, 0.3));
  s.set_maxtime(kHovering, 0.25);
  s.set_maxtime(kDescending, 0.25);
  s.set_maxtime(kFlashing, 0.5);
  s.set_maxtime(kEnded, 1);
}

int eff_willing_flesh_ghost::state() const { return static_cast<int>(real(machine(states).state)); }
double eff_willing_flesh_ghost::progress() const { return real(machine(states).progress); }

void eff_willing_flesh_ghost::on_step() {
  // Returning before update keeps the ghost's clock at its start during the fade-in. The target is
  // not checked until the hold either.
  if (!willing_flesh_holding()) return;
  EffectTargetBody z;
  if (!effect_target_body(instance_target, z)) {
    instance_destroy(id.value());
    return;
  }
  StateManager& s = machine(states);
  const bool changed = s.update(false);
  const double p = real(s.progress);
  altitude = altitude_start;
  x = z.x;
  // The body centre on screen: y 400, z 20 and height 100 give 400 - 20 - 50 = 330, and an
  // altitude of 600 then lifts the ghost to -270.
  y = z.y - z.z - z.height * 0.5;
  switch (state()) {
    case kWaiting:
      break;
    case kAppearing:
      // The state lasts many steps; testing changed keeps the counter and the sound to its first
      // one.
      if (changed) {
        gameplay_frame_increment_counter("willing_flesh");
        sound_on(instance_target, "sfx_combat_stun_recover");
      }
      y -= altitude;
      break;
    case kHovering:
      y -= altitude;
      break;
    case kDescending:
      altitude = ease_in_cubic_sf(altitude_start, 0, p);
      y -= altitude;
      break;
    case kFlashing:
      if (changed) sound_on(instance_target, "sfx_consumable_strange_spores_tick");
      break;
    default:
      instance_destroy(id.value());
      break;
  }
}

double eff_willing_flesh_ghost::ghost_scale() const {
  switch (state()) {
    case kAppearing:
      return ease_out_elastic_sf(0.6, 1, progress());
    case kDescending:
      return lerp(1, 0.5, progress());
    default:
      return 1;
  }
}

// Full for the first two thirds, then fading: progress 0.5 gives min(1, 1.5) = 1, and 0.9 gives
// 0.3.
double eff_willing_flesh_ghost::flash_alpha() const { return std::min(1.0, 3 * (1 - progress())); }

// Progress is doubled and clamped, so the shrink from 1.8 to 1 takes the first half of the flash,
// 0.25 of its 0.5 seconds, and the scale then stays at 1.
double eff_willing_flesh_ghost::flash_scale() const {
  return ease_out_cubic_sf(1.8, 1, std::clamp(progress() / 0.5, 0.0, 1.0));
}

void eff_willing_flesh_ghost::on_draw() {
  if (!instance_exists(instance_target)) return;
  const int st = state();
  if (st == kAppearing || st == kHovering || st == kDescending) {
    const double s = ghost_scale();
    blend_additive();
    draw_sprite_ext(sprite_index, 0, x, y, xscale * s, s, 0, WILLING_FLESH_GHOST_COLOR, 1);
    // Restored before the early return, or whatever draws next would be additive too.
    blend_normal();
    return;
  }
  EffectTargetDrawing z;
  if (st == kFlashing && effect_target_drawing(instance_target, z) && sprite_exists(z.sprite)) {
    const double s = flash_scale();
    shader_set(shd_revival_flash);
    shader_set_uniform_f(shader_get_uniform(shd_revival_flash, "alpha"), flash_alpha());
    draw_sprite_ext(z.sprite, z.subimage, z.xdraw, z.ydraw, z.xscale_draw * s, z.yscale_draw * s,
                    z.rotation, c_white, 1);
    shader_reset();
  }
}

}  // namespace skirmada
