#pragma once
// o_combatant: the battlefield fighter, the parent of every fighter object (o_all_zuvov and
// o_enemy; o_all_zuvov of o_dude, o_dude of o_roster_dude). A fighter plays one Combatant record
// for one battle: the spawners create it (its create event gives every field its default), bind
// the record in combatant_struct and call setup.
//
// Fields are C++ members, reachable by name too (variable_instance_get): reals as doubles,
// flags as bools, instance ids, objects, sprites, texts, lists, structs and hooks as Values.
// The fifteen hooks default to the shared do-nothing function (noop), so any hook of any fighter
// may be called; setup binds those that the record defines. Methods are member functions.
//
// Every comparison of reals in the fighter's code is the engine's, with its tolerance of
// 0.00001 (engine/core/compare.h). The field `alive` (hit points above 0) hides the engine's
// Instance::alive() (the instance is not destroyed) inside the fighter's own code.

#include <cstdint>
#include <vector>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// The fighter's data fields: X(C++ type, name, value before the create event runs). The create
// event sets each one again, in its own order.
#define O_COMBATANT_FIELDS(X)                            \
  /* the record, then what other fighters read of this   \
     one every frame (targeting, the push away from      \
     friends), all within one cache line */              \
  X(engine::Value, combatant_struct, engine::Value())    \
  X(double, radius, 130)                                 \
  X(double, friendly_radius, 130)                        \
  X(double, knock_speed, 0)                              \
  X(bool, alive, true)                                   \
  X(bool, knocked_out, false)                            \
  X(bool, invisible, false)                              \
  X(bool, invulnerable, false)                           \
  X(bool, ethereal, false)                               \
  X(bool, dashing, false)                                \
  /* identity */                                         \
  X(engine::Value, combatant_id, "")                     \
  X(bool, temporary, false)                              \
  X(engine::Value, tags, engine::Value())                \
  X(engine::Value, emitter, -1)                          \
  X(double, timer, 0)                                    \
  /* team and hostility */                               \
  X(double, team, 0)                                     \
  X(engine::Value, friendly_object, -1)                  \
  X(engine::Value, hostile_object, -1)                   \
  X(double, color, 0)                                    \
  /* grid */                                             \
  X(double, xg, 0)                                       \
  X(double, yg, 0)                                       \
  X(engine::Value, coord, "")                            \
  X(engine::Value, adjacent_coords, engine::Value())     \
  /* position and height */                              \
  X(double, foot_x, 0)                                   \
  X(double, foot_y, 0)                                   \
  X(double, height, 100)                                 \
  X(double, height_base, 100)                            \
  X(double, z, 0)                                        \
  X(double, z_speed, 0)                                  \
  X(double, scale, 1)                                    \
  /* movement */                                         \
  X(double, run_speed, 1000)                             \
  X(bool, flying, false)                                 \
  X(double, flight_timer, 0)                             \
  X(double, flight_timer_speed, 1)                       \
  X(engine::Value, dash_target, -4)                      \
  X(double, dash_ghost_cooldown, 0)                      \
  X(double, leg_forward, 0)                              \
  X(engine::Value, nearby_friendly_combatants, -1)       \
  X(double, nearby_friendly_check_timer, 0)              \
  /* targeting */                                        \
  X(engine::Value, current_target, -4)                   \
  X(double, target_find_cooldown, 0)                     \
  X(engine::Value, fixed_target, -4)                     \
  X(double, fixed_target_timer, 0)                       \
  /* attack, crit and cleave */                          \
  X(double, attack_range, 80)                            \
  X(double, attack_timer, 0)                             \
  X(double, cleave, 0)                                   \
  X(double, crit_chance, 0)                              \
  X(bool, cleavable, true)                               \
  X(double, swing_direction, 0)                          \
  /* throws and knocks */                                \
  X(double, throw_targets, 3)                            \
  X(double, throw_chance, 0.15)                          \
  X(double, throw_resistance, 0)                         \
  X(bool, throw_immune, false)                           \
  X(double, knock_direction, 0)                          \
  X(double, knock_cooldown, 0)                           \
  X(double, knock_maxcool, 0)                            \
  /* the instance running when the last throw began */   \
  X(engine::Value, thrown_by, engine::Value())           \
  X(double, spin_speed, 1000)                            \
  /* stun */                                             \
  X(double, stun_timer, 0)                               \
  X(engine::Value, stun_instance, -4)                    \
  X(bool, stun_immune, false)                            \
  X(double, stunned_counter, 0)                          \
  /* knock-out and alive state */                        \
  X(bool, revivable, true)                               \
  /* status flags and effect slots */                    \
  X(bool, incapacitated, false)                          \
  X(bool, underfoot, false)                              \
  X(bool, beamed, false)                                 \
  X(engine::Value, beam_source, -4)                      \
  X(bool, lassoed, false)                                \
  X(double, doom_stacks, 0)                              \
  X(double, exploits, 0)                                 \
  X(engine::Value, laughing_gas, engine::Value())        \
  X(engine::Value, bad_credit, engine::Value())          \
  X(bool, trait_behavior_override, false)                \
  X(bool, visuals_override, false)                       \
  /* live stats */                                       \
  X(engine::Value, stat_modifiers, engine::Value())      \
  X(double, stun_resistance_realtime, 0)                 \
  X(double, damage_realtime, 0)                          \
  X(double, dps_realtime, 0)                             \
  X(double, cleave_damage_multiplier_realtime, 0)        \
  X(double, toughness_realtime, 0)                       \
  X(double, miss_chance_realtime, 0)                     \
  X(double, vulnerability_realtime, 1)                   \
  X(double, taunt_resistance_realtime, 0)                \
  X(double, crit_chance_realtime, 0)                     \
  X(double, lifesteal_realtime, 0)                       \
  X(double, crit_damage_multiplier_realtime, 2)          \
  X(double, healing_surge_realtime, 1)                   \
  X(double, healing_resistance_realtime, 0)              \
  X(double, cleave_realtime, 0)                          \
  X(double, evasion_realtime, 0)                         \
  X(double, deflection_realtime, 0)                      \
  X(double, block_realtime, 0)                           \
  X(double, crittable_realtime, 0)                       \
  X(double, crit_resistance_realtime, 0)                 \
  X(double, crit_weakness_realtime, 0)                   \
  X(double, run_speed_realtime, 0)                       \
  X(double, piercing_realtime, 0)                        \
  X(double, throw_resistance_realtime, 0)                \
  X(double, regeneration_realtime, 0)                    \
  X(double, attack_speed_realtime, 1)                    \
  X(double, regeneration_timer, 0)                       \
  /* drawing: what the draw event reads, in its          \
     order, from a line of its own */                    \
  X(alignas(64) engine::Value, shader_override, {})      \
  X(double, flash, 0)                                    \
  X(double, buff_alpha, 1)                               \
  X(engine::Value, buff_color, engine::Value())          \
  X(engine::Value, sprite, -1)                           \
  X(double, subimage, 0)                                 \
  X(double, xdraw, 0)                                    \
  X(double, ydraw, 0)                                    \
  X(double, xscale_draw, 1)                              \
  X(double, yscale_draw, 1)                              \
  X(double, rotation, 0)                                 \
  X(double, swing_timer, 0)                              \
  X(engine::Value, smear_sprite, -1)                     \
  X(double, swing_maxtime, 0.3)                          \
  X(double, attack_timer_speed, 1)                       \
  X(double, shake, 0)                                    \
  X(double, xscale, 1)                                   \
  X(double, xscale_cooldown, 0)                          \
  X(double, visual_scale_modifier, 1)                    \
  X(double, y_offset, 0)                                 \
  X(bool, can_flash_from_damage, true)                   \
  /* victory bounce */                                   \
  X(double, victory_bounce_maxcool, 0)                   \
  X(double, victory_bounce_cooldown, 0)                  \
  /* hooks */                                            \
  X(engine::Value, on_attack, engine::Value())           \
  X(engine::Value, on_lifesteal, engine::Value())        \
  X(engine::Value, on_setup, engine::Value())            \
  X(engine::Value, on_cleanup, engine::Value())          \
  X(engine::Value, on_combat_start, engine::Value())     \
  X(engine::Value, on_step, engine::Value())             \
  X(engine::Value, on_heal_received, engine::Value())    \
  X(engine::Value, on_take_damage, engine::Value())      \
  X(engine::Value, on_deal_damage, engine::Value())      \
  X(engine::Value, on_death, engine::Value())            \
  X(engine::Value, on_spawn, engine::Value())            \
  X(engine::Value, on_dash_target_lost, engine::Value()) \
  X(engine::Value, on_block, engine::Value())            \
  X(engine::Value, on_evade, engine::Value())            \
  X(engine::Value, on_deflect, engine::Value())          \
  /* per-frame step functions */                         \
  X(engine::Value, step_functions, engine::Value())      \
  X(double, num_step_functions, 0)                       \
  /* the point the fighter moves towards this step */    \
  X(double, x_target, 0)                                 \
  X(double, y_target, 0)                                 \
  /* set by setup and the live stats */                  \
  X(engine::Value, stats, engine::Value())               \
  X(engine::Value, type, "")                             \
  X(double, flight_height, 50)                           \
  X(double, attack_maxtime, 1)                           \
  X(double, size, 1)                                     \
  X(double, damage, 0)                                   \
  X(engine::Value, sprite_base, -1)                      \
  X(double, height_modifier, 1)                          \
  X(double, stun_duration, 0.5)                          \
  /* the blast radius of the fighter's fireballs */      \
  X(double, fireball_radius, 350)

class Combatant;

// The engine's step event of the fighters under another name: the fighter's hook member
// `on_step` takes the event's name in o_combatant. Fighter objects override fighter_step (a
// child runs o_combatant::fighter_step first, as its inherited event).
class o_combatant_events : public engine::Instance {
 public:
  void on_step() override { fighter_step(); }
  virtual void fighter_step() {}
};

// Aligned to a cache line, so that the members at the head of O_COMBATANT_FIELDS share one.
class alignas(64) o_combatant : public o_combatant_events {
 public:
#define O_COMBATANT_MEMBER_(T, name, init) T name = init;
  O_COMBATANT_FIELDS(O_COMBATANT_MEMBER_)
#undef O_COMBATANT_MEMBER_

  void on_create() override;
  // The frame of a fighter, in its fixed order: emitter, age, depth, facing cooldown, move point,
  // the override flags, vertical motion; then (not in the intro, not knocked out) the grid cell,
  // the attack cooldown, the combat upkeep (damage over time, regeneration, forced target, hooks
  // and step callbacks), death on the ground, landing, knockback, stun, the dash or the targeting
  // and engagement, and the victory bounce. Every path ends with one refresh of the drawing
  // variables.
  void fighter_step() override;
  // Draws the body with the frame's flash or override shader, tint and opacity, and the smear of
  // the first 30 % of a swing; then fades the flash (on the real clock), the swing and the shake
  // (on the gameplay clock) and clears the override.
  void on_draw() override;
  void on_destroy() override;
  void on_clean_up() override;

  // The record behind combatant_struct (nullptr before the spawner binds it).
  Combatant* record() const noexcept;
  // The record's hit points (0 without a record).
  double record_hp() const noexcept;

  // Sets the radius. The grids of foes keep the largest radius of their members, and read a
  // member's radius again only when it moves or is set so.
  void set_radius(double r);
  // Grid.
  void grid_pos_update();
  void add_to_grid();
  void remove_from_grid();
  // Set-up and stats.
  void setup();
  void inherit_stats();
  void stat_modify(const engine::Value& stat, double amount);
  // The same for the stat whose id has the engine name hash stat_hash.
  void stat_modify_by_hash(int32_t stat_hash, double amount);
  double get_inverted_stat(engine::StrArg stat) const;
  void realtime_stats_refresh();
  // Movement and separation.
  void fixed_target_set(const engine::Value& target, double duration);
  void fixed_target_reset();
  void fixed_target_update();
  void refresh_nearby_friendlies_list();
  void separate_from_friendlies();
  void move_towards_target();
  // Attacking.
  void attack_target(const engine::Value& target);
  double get_cleave_targets();
  bool roll_being_crit(double chance);
  bool check_evasion();
  bool check_block();
  void dash_start(const engine::Value& target);
  // The step's phases: vertical motion (answers whether the fighter was airborne), landing,
  // knockback slide, stun (true when it ends the frame), victory bounce, dash (true while
  // dashing) and targeting and engagement.
  bool step_vertical_motion();
  void step_landing(bool was_airborne);
  void step_knockback(bool was_airborne);
  bool step_stun();
  void step_victory_bounce();
  bool step_dash();
  void step_targeting();
  void run_step_callbacks();
  // Being thrown.
  double get_throw_chance(const engine::Value& target);
  double get_knock_speed() const;
  double get_direction_to_be_thrown(const engine::Value& thrower);
  void get_thrown(double direction, const engine::Value& speed = engine::undefined,
                  const engine::Value& rise = engine::undefined,
                  const engine::Value& rise_is_speed = engine::undefined);
  // Knock-out, explosion, drawing.
  void alive_refresh();
  void get_knocked_out();
  void explode();
  void refresh_draw_variables();

 private:
  // The fighters of nearby_friendly_combatants, in its order (nullptr where an id named none),
  // good while no fighter has been freed since they were found: the list of o_combatant's
  // instances then has the version nearby_friends_version_.
  std::vector<o_combatant*> nearby_friends_;
  uint64_t nearby_friends_version_ = ~uint64_t{0};

 public:
  // The number of the stats' field visual_scale_modifier, as struct_get_from_hash reads it (0
  // without one).
  double visual_scale_stat() const;
  // The numbers of the stats that the live values read, as they were last read from the
  // fighter's stats when those are a plain struct, which is watched from then on
  // (engine::Struct::watch): they are still what it holds while `of` is the struct and the
  // engine's count of watched changes has not moved, or, when it has moved for other structs,
  // while the struct's watch is the one begun then. Kept by the live stats themselves, in a few
  // lines of the fighter instead of the many of the struct's fields.
  struct StatsMemo {
    static constexpr size_t kStats = 31;
    const engine::Struct* of = nullptr;  // nullptr: nothing read yet
    uint64_t changes = 0;
    uint64_t stamp = 0;          // the struct's watch (engine::Struct::watch_stamp)
    uint32_t held = 0;           // bit k: the struct holds stat k, and not as undefined
    double number[kStats] = {};  // stat k's number (0 when the struct lacks it)
  };
  mutable StatsMemo stats_memo;
};

// The fighter behind an instance id, or nullptr.
o_combatant* combatant_instance(const engine::Value& id) noexcept;

// Registers the object o_combatant (before any of its children).
engine::Value o_combatant_register();
engine::Value o_combatant_object();

}  // namespace skirmada
