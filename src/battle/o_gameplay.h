#pragma once
// The battle object: it stands in the battle room and runs one battle between the roster and
// the enemy records. Its create event starts every piece of per-battle state from its first
// value, rebuilds the callback bus and the dudes' stats, puts one fighter on the arena per
// conscious dude (spartans last) and per enemy record, creates the camera and shadow objects and
// the HUD, collects the arena modifiers' hooks and announces "on_round_start". Its begin step
// advances the two battle clocks, sets the frame speed SPD (0, the fight standing still, while a
// consumable is aimed, while paused, while a popup is open and while the dude inspector is open),
// counts the fighters and recycles the pooled event records and effect instances; its step runs
// the state machine (intro on the battle clock, combat, the victory and loss pauses and screens
// on the interface's real clock); its end step announces a changed knocked-out count and
// processes the buffs and their refresh marks. The room end takes down the battle's screens, the
// popups and the registries and restores the player's speed; the clean-up empties the pools and
// the grid and collects the garbage.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_gameplay : public engine::Instance {
 public:
  engine::Value num_unconscious_zuvov_prior = 0;
  engine::Value lich_timer = 0;
  engine::Value cinematic_bars_timer = 0;
  engine::Value cinematic_bars_color = 2883781;
  engine::Value cinematic_bars_transition_timer = 0;
  engine::Value cinematic_bars_transition_maxtime = 1;
  // Pending slow-motion pulses {duration, speed, timer}, appended by slomo_flash.
  engine::Value slomo_pulses;
  // Seconds in the current state, and each state's length (-1: no limit).
  engine::Value state_timer = 0;
  engine::Value state_maxtimes;
  engine::Value spawned_extras = false;
  engine::Value ending_ui_spawned = false;
  // The placement methods, bound to this instance: (spread) and (dude) -> Vec2.
  engine::Value get_random_arena_spawn_location;
  engine::Value _dude_get_spawn_location;
  // Hooks called once per combat frame (the arena modifiers' on_step).
  engine::Value step_functions;

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_end_step() override;
  // The aimed consumable's ground marker.
  void on_draw() override;
  // Over the interface: the aimed consumable's overlay, the developer hitboxes and the kill-shot
  // bars (gameplay_overlay.h).
  void on_draw_gui() override;
  // Deletes every layer sprite and, with the last sprite of each layer, the layer.
  void on_room_end() override;
  void on_clean_up() override;

  // A random point of the arena: whole degrees 0 to 360, a distance of sqrt(u) x half the arena
  // width x spread (1 when undefined) x the round's scale (0.6 up to round 2, rising to 1 at
  // round 6), the vertical offset squashed to 0.53; not clamped.
  engine::Value arena_spawn_location(const engine::Value& spread) const;
  // The starting point of a dude: a random arena point, kept clear of the other dudes with the
  // separator modifier, on the ring around the centre against the Vozezer, and next to a
  // non-spartan dude for a spartan with the roller relic.
  engine::Value dude_spawn_location(const engine::Value& dude) const;
  // Spawns count (cut to a whole number) skeletons of the relic, each placed as a dude.
  void skeleton_spawn(const engine::Value& relic_id, const engine::Value& count) const;

 private:
  void set_up_state();
  void spawn_fighters();
  void compute_speed();
  void state_work();
  void consumable_targeting_input();
};

// The interface clock's seconds of the last frame (0 before the interface driver exists).
double gameplay_ui_seconds();

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_gameplay_register();
// The registered object; the engine's error before o_gameplay_register has run.
engine::Value o_gameplay_object();

}  // namespace skirmada
