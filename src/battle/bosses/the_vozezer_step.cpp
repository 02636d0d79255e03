// The Vozezer's step: the dormant wait, the emergence, the fight and wave states and the
// transition into the cosmic form, with the float above the ground, the camera requests and the
// published state.

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/bosses/the_vozezer.h"
#include "src/battle/bosses/the_vozezer_parts.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_buff_effect.h"
#include "src/core/log/echo.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/decals.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/perspective.h"
#include "src/graphics/visual_effects.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

namespace {

// Visits dudes without hit points as well; a caller that wants the living ones has to test
// record_hp itself.
template <typename F>
void each_dude(F&& f) {
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) { f(d); });
}

void heal_fully(o_combatant& v) { heal_percent(v.id.value(), v.id.value(), 1); }

// A new body form: its sprite and smear (the smear's origin moved to the body's), and the body
// geometry from its feet line.
void take_form(o_combatant& v, const char* body, const char* smear, double feet_line) {
  // The feet line is a y coordinate within the sprite. With a feet line of 1546 and an origin at
  // 1000, y_offset becomes 546 and height_base 1092, twice the distance from the origin to the
  // feet.
  const Value b = asset_get_index(body), s = asset_get_index(smear);
  v.sprite = b;
  v.smear_sprite = s;
  // Body and smear are drawn in turn for the same instance, so without a common origin the figure
  // would jump whenever the smear replaced the body.
  sprite_set_offset(s, sprite_get_xoffset(b), sprite_get_yoffset(b));
  v.sprite_base = b;
  v.y_offset = feet_line - sprite_get_yoffset(b);
  v.height_base = 2 * v.y_offset;
}

// Pushes every dude (only those with hit points unless all is true) away from the Vozezer: the
// push falls from strength px per second beside it to 0 at reach, shortened on screen.
void push_dudes(const o_combatant& v, double strength, double reach, double squash, bool all) {
  const double dt = real(SLOMO_SECONDS);
  each_dude([&](o_combatant& d) {
    if (!all && !real_gt(d.record_hp(), 0)) return;
    const double distance = point_distance(d.x, d.y, v.x, v.y);
    const double direction = point_direction(v.x, v.y, d.x, d.y);
    // With strength 20000 and reach 2000, a dude 500 px away is pushed at 0.75 of the strength,
    // 15000 px per second. The clamp matters beyond the reach, where the factor would turn
    // negative and pull dudes in.
    double push = dt * strength * std::clamp(1 - distance / reach, 0.0, 1.0);
    push = perspective_squish_distance_in_direction(push, direction, squash);
    d.x += lengthdir_x(push, direction);
    d.y += lengthdir_y(push, direction);
  });
}

// One pushback ring every 0.2 s, on the cooldown the emergence and the transition share.
void ring_every_fifth_second(o_combatant& v, double radius) {
  // The 0.2 s are added to what is left, so the overshoot counts towards the next ring: -0.03
  // becomes 0.17. A step spawns one ring at most; after a long frame the debt is worked off over
  // the following steps.
  double cooldown = vozezer_num(v, "transition_wave_cooldown") - real(SLOMO_SECONDS);
  if (real_le(cooldown, 0)) {
    cooldown += 0.2;
    eff_vozezer_spawn_pushback(radius);
  }
  v.set("transition_wave_cooldown", cooldown);
}

// Ends the dormant wait. It undoes what dormant_step set up, the chant and the slowed game speed,
// then swaps the body, throws the living dudes back at twice their knock speed and advances the
// state machine. The emergence itself is played by vozezer_step from the next step on.
void emerge(o_combatant& v) {
  heal_fully(v);
  sonavel_stop_sound("mus_vozezer_chant_ramp");
  eff_spawn_explosion(v.x, v.y, 400, 2, c_white, false, 1);
  combatant_sound_play(sound_fallback("sfx_vozezer_emerge", "sfx_combat_zombie_explode"));
  slomo_flash(1, 0.1);
  // dormant_step sets the override while a dude is near, and it does not run again after the state
  // has advanced, so the slowed speed has to be released here.
  GAME_SPEED_OVERRIDE = undefined;
  v.flash = 1.5;
  take_form(v, "sp_enemy_vozezer_emerged", "sp_smear_vozezer_emerged", 1546);
  v.set_radius(280);
  // Must follow take_form, which has just computed height_base for the new sprite.
  v.height = v.height_base * v.height_modifier;
  each_dude([&](o_combatant& d) {
    if (!real_gt(d.record_hp(), 0)) return;
    d.get_thrown(point_direction(v.x, v.y, d.x, d.y), 2 * d.get_knock_speed());
  });
  vozezer_states(v).advance();
  buff_apply(v.combatant_id, v.get("tough_buff"));
}

// Reacts to the nearest dude in three rings, measured from edge to edge: below 800 the game slows,
// below 400 the chant starts and the camera turns to the Vozezer, below 100 the timer towards the
// emergence runs.
void dormant_step(o_combatant& v) {
  // The large start value stands for no dude at all and keeps every threshold below from being
  // met.
  double gap = 1000000;
  each_dude([&](o_combatant& d) {
    gap = std::min(gap, point_distance(d.x, d.y, v.x, v.y) - (d.radius + v.radius));
  });
  // Speed falls in proportion to the gap: 0.5 at a gap of 400, and 0.1 from 80 downward, where the
  // floor also catches the negative gaps of overlapping bodies.
  if (gap < 800) GAME_SPEED_OVERRIDE = std::max(0.1, gap / 800);
  if (gap < 400) {
    if (!static_cast<bool>(v.get("played_ramp_sound"))) {
      v.set("played_ramp_sound", true);
      sonavel_play("mus_vozezer_chant_ramp");
    }
    camera_force_instance(v.id.value());
  }
  if (gap < 100) {
    // The timer counts time spent within 100 px, not hits. It is not reset when the dudes step
    // back, so several short visits add up to the 0.4 s.
    const double pummeled = vozezer_num(v, "p0_get_pummeled_timer") + real(SLOMO_SECONDS);
    v.set("p0_get_pummeled_timer", pummeled);
    if (real_ge(pummeled, 0.4)) emerge(v);
  }
}

void fight_step(o_combatant& v) {
  StateManager& states = vozezer_states(v);
  buff_remove_all_with_id(v.combatant_id, "vozezer_tough");
  // Once per entry from the emergence or the transition: a slow-motion flash and a full heal.
  const Value entered = v.get("fight_entry_greeted");
  // The prior state stays the same throughout the phase, so this test alone would hold on every
  // step and heal without end; the remembered state limits it to once. A return from a wave has
  // the wave as its prior state and therefore brings no heal.
  if ((states.state_prior == Value(VozezerState::EMERGING) ||
       states.state_prior == Value(VozezerState::TRANSITION)) &&
      entered != states.state) {
    v.set("fight_entry_greeted", states.state);
    slomo_flash(1, 0.1);
    heal_fully(v);
  }
  // The order shows when several cooldowns run out in one step: the nova throws the dudes away
  // from the old position, while the gust starts from the place the teleport has just reached.
  vozezer_nova_run_cooldown(v);
  vozezer_teleport_run_cooldown(v);
  vozezer_shockwave_run_cooldown(v);
  vozezer_lightning_run_cooldown(v);
}

// Of the four attacks only the lightning goes on during a wave. The cooldowns of the others are
// not counted down here, so they resume where they stood when the fight state returns.
void wave_step(o_combatant& v) {
  buff_remove_all_with_id(v.combatant_id, "vozezer_tough");
  vozezer_lightning_run_cooldown(v);
  v.visuals_override = true;
  v.subimage = 2;
  const Value ids = v.get("wave_enemy_ids");
  // Runs backwards because a deletion shifts the later entries down; going forwards, the entry
  // after a deleted one would be skipped.
  for (int i = array_length(ids) - 1; i >= 0; --i) {
    const Value record = animal_get(ids[i]);
    // A record already gone counts as dead.
    if (!record.is_struct_value() || record["hp"] <= Value(0)) array_delete(ids, i, 1);
  }
  if (array_length(ids) == 0) {
    buff_remove_all_with_id(v.combatant_id, "vozezer_invulnerable");
    StateManager& states = vozezer_states(v);
    // Each wave state is numbered one above its fight state, so subtracting 1 leads back to the
    // right one: 3 to 2 in the first phase, 6 to 5 in the cosmic phase. An empty list, as when
    // nothing could be summoned, ends the wave at once.
    states.advance(states.state - Value(1));
  }
}

// This table and the next are indexed by the transition step, 0 to 6, and need one entry for each
// step.
constexpr double kTransitionZoom[] = {0.8, 1.4, 1.8, 2.4, 2.4, 2.8, 2.8};
// A negative entry leaves the flash as it is, so it can fade instead of being renewed on each
// step.
constexpr double kTransitionFlash[] = {-1, 0.3, 0.6, 1, 1.5, -1, -1};
// Indexed by step - 1, since the first crack is step 1.
const char* const kCrackSounds[] = {"sfx_vozezer_ground_crack_a", "sfx_vozezer_ground_crack_b",
                                    "sfx_vozezer_ground_crack_c"};

// Turns the Vozezer into its cosmic form. It must run once per transition, which the caller
// ensures by calling it only on the step's first frame; a second run would delete a crack sprite
// whose id is already cleared.
void shatter(o_combatant& v) {
  sonavel_play(sound_fallback("sfx_vozezer_shatter_world", "sfx_consumable_lightning_strike"));
  spawn_color_flash(c_white, 1.5, 0.75);
  layersprite_delete(v.get("ground_crack_sprite_id"));
  v.set("ground_crack_sprite_id", undefined);
  decals_cleanup();
  with<o_shadows>(o_shadows_object(), [](o_shadows& s) { s.cosmic_mode = true; });
  v.height_modifier = 1.8;
  take_form(v, "sp_enemy_vozezer_cosmic", "sp_smear_vozezer_cosmic", 2294);
  buff_apply(v.combatant_id, v.get("cosmic_buff"));
}

void transition_step(o_combatant& v) {
  // The transition follows a defeat, so the kill shot, the combat speed and the camera's
  // death-blow targets are reset on every step; otherwise the usual end-of-battle staging could
  // take over the scene.
  KILL_SHOT = false;
  COMBAT_SPEED = 1;
  with<o_gameplay_camera>(o_gameplay_camera_object(), [](o_gameplay_camera& c) {
    c.death_blow_instance = noone;
    c.killer_instance = noone;
  });
  camera_force_instance(v.id.value());
  v.subimage = 2;
  StateManager& steps = vozezer_transition_states(v);
  // True on the frame in which a new transition step starts. Sounds, sprites and the form change
  // hang on it, while the flash, the quake and the push repeat on every frame.
  const bool began = steps.update(true);
  if (began) echo("Transition state changed. State:", steps.state);
  camera_set_zoom_forced(0.8);
  // The clamp keeps the index within the seven entries of the tables above.
  const int step = std::clamp(static_cast<int>(real(steps.state)), 0, 6);
  camera_set_zoom_forced(kTransitionZoom[step]);
  if (kTransitionFlash[step] >= 0) v.flash = kTransitionFlash[step];
  switch (step) {
    case VozezerTransitionState::FIRST_CRACK:
      if (began) {
        const Value crack = asset_get_index("sp_vozezer_ground_crack");
        // Sized to span one and a half arena widths whatever the sprite's own width: for an arena
        // of 4000 and a sprite of 2000 the scale is 3.
        const double scale = 1.5 * real(ARENA_WIDTH) / sprite_get_width(crack);
        const double depth = real(ds_map_find_value(DEPTHS, o_buff_effect_object())) + 1;
        v.set("ground_crack_sprite_id",
              layersprite_add(crack, 0, real(ARENA_CENTER_X), real(ARENA_CENTER_Y), depth, scale));
      }
      break;
    case VozezerTransitionState::SECOND_CRACK:
    case VozezerTransitionState::THIRD_CRACK:
      // The crack opens further by frame: step 2 shows image 1 and step 3 image 2. The id is
      // checked because it is numeric only between the first crack and the shattering.
      if (began && v.get("ground_crack_sprite_id").is_numeric()) {
        layer_sprite_index(real(v.get("ground_crack_sprite_id")), step - 1);
      }
      break;
    case VozezerTransitionState::QUAKE:
      camera_shake(4 * real(steps.progress));
      break;
    case VozezerTransitionState::SHATTER:
      if (began) shatter(v);
      break;
    case VozezerTransitionState::DONE:
      vozezer_states(v).advance();
      break;
    default:
      break;
  }
  if (began && step >= VozezerTransitionState::FIRST_CRACK &&
      step <= VozezerTransitionState::THIRD_CRACK) {
    camera_shake(0.5);
    sonavel_play(sound_fallback(kCrackSounds[step - 1], "sfx_combat_zombie_explode"));
  }
  ring_every_fifth_second(v, 2000);
  // Runs on through all steps and, unlike the push of the emergence, moves fallen dudes too.
  push_dudes(v, 20000, 2000, real(ARENA_RATIO) * 0.3, true);
}

}  // namespace

Value vozezer_step(const Value&, Args) {
  o_combatant* self = vozezer_self();
  if (!self) return undefined;
  o_combatant& v = *self;
  StateManager& states = vozezer_states(v);
  // Read before the state handlers run, so it names the form at the start of the step; the later
  // checks ask again because shatter may have changed it in between.
  const bool cosmic = vozezer_in_cosmic_form(v);
  if (Combatant* r = v.record()) {
    r->get_thrown_sound = cosmic ? "sfx_animal_vozezer_cosmic_thrown" : "sfx_animal_vozezer_thrown";
  }
  v.knock_speed = 0;
  const double bias = vozezer_num(v, "bias_instance_timer");
  if (real_gt(bias, 0)) {
    camera_set_bias_instance(v.id.value());
    v.set("bias_instance_timer", bias - real(SLOMO_SECONDS));
  }
  // The resting frame comes first as a default. The swing below and the handlers of the emergence,
  // the waves and the transition overwrite it with frame 2, so this line must stay ahead of them.
  v.subimage = 0;
  if (states.state != Value(VozezerState::DORMANT)) {
    const double t = real(SLOMO_SECONDS_PASSED);
    v.flying = true;
    // Two sines of slightly different pace keep the float from repeating evenly. Their sum stays
    // within 100 of the base, so z moves between 80 and 280.
    v.z = 180 + 80 * std::sin(t) + 20 * std::sin(1.15 * t);
    v.rotation = 2 * std::sin(0.6 * t);
    v.z_speed = 0;
    v.visuals_override = true;
    if (real_gt(v.swing_timer, 0)) v.subimage = 2;
  }
  v.trait_behavior_override = true;
  // Timed changes of state happen here, ahead of the switch, so a state that has just begun is
  // handled in the same step.
  states.update(true);
  switch (static_cast<int>(real(states.state))) {
    case VozezerState::DORMANT:
      dormant_step(v);
      break;
    case VozezerState::EMERGING:
      v.flash = 1.5;
      camera_force_instance(v.id.value());
      v.subimage = 2;
      ring_every_fifth_second(v, 1200);
      push_dudes(v, 10000, 1200, real(ARENA_RATIO) * 0.5, false);
      break;
    case VozezerState::FIRST_PHASE:
    case VozezerState::COSMIC_PHASE:
      fight_step(v);
      break;
    case VozezerState::FIRST_PHASE_WAVE:
    case VozezerState::COSMIC_PHASE_WAVE:
      wave_step(v);
      break;
    case VozezerState::TRANSITION:
      transition_step(v);
      break;
    default:
      break;
  }
  if (vozezer_in_cosmic_form(v)) v.set_radius(1300);
  if (states.state == Value(VozezerState::TRANSITION)) {
    if (vozezer_in_cosmic_form(v)) {
      camera_set_zoom_forced(2.8);
    } else if (v.sprite == vozezer_emerged_sprite()) {
      camera_set_zoom_forced(1.5);
    }
  }
  // Published after the handlers, so that a change made by one of them is included.
  VOZEZER_STATE = states.state;
  return undefined;
}

}  // namespace skirmada
