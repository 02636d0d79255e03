/*
 * Registers the fighter object and runs the start and end of a fighter's life. The create event
 * sets the starting values in numbered groups, and later groups build on earlier ones, as the
 * radius does on the scale. A record bound afterwards in combatant_struct is reached through
 * record(). Creation takes a sound emitter and a list; clean-up gives both back, after the cleanup
 * hook has run and the record has let go of this fighter.
 */
#include "src/combat/o_combatant.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/arena.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/combatant.h"
#include "src/combat/world_units.h"
#include "src/core/geometry/grid_coord.h"
#include "src/settings/skd_settings.h"
#include "src/startup/view_globals.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

Value o_combatant_register() {
  // The same field list declares the members in the header, so a field added there can be reached
  // by name without a change here.
  std::vector<VarDef> vars = {
#define O_COMBATANT_VAR_(T, name, init) ENGINE_VAR(o_combatant, name),
      O_COMBATANT_FIELDS(O_COMBATANT_VAR_)
#undef O_COMBATANT_VAR_
  };
  // The radius written by name goes through set_radius too.
  for (VarDef& v : vars) {
    if (std::string_view(v.name) != "radius") continue;
    // A plain write by name would change the number but leave the grids with the old radius.
    v.set = [](Instance& i, const Value& r) { static_cast<o_combatant&>(i).set_radius(real(r)); };
  }
  return object_register<o_combatant>("o_combatant", {.vars = std::move(vars)});
}

void o_combatant::set_radius(double r) {
  radius = r;
  // The position is unchanged; the note makes the grids read this fighter's radius again.
  instance_note_moved(*this);
}

Value o_combatant_object() { return object_of<o_combatant>(); }

o_combatant* combatant_instance(const Value& id) noexcept {
  Instance* inst = instance_get(id);
  // Asked through the engine's Instance, so this tests whether the instance still exists. A
  // fighter without hit points is still found.
  if (!inst || !inst->alive()) return nullptr;
  return instance_cast<o_combatant>(inst);
}

Combatant* o_combatant::record() const noexcept { return combatant_of(combatant_struct); }

double o_combatant::record_hp() const noexcept {
  const Combatant* r = record();
  return r ? r->hp.number() : 0;
}

void o_combatant::on_create() {
  // 1-2
  emitter = combat_emitter_create();
  combatant_struct = Value();
  combatant_id = "";
  timer = 0;
  doom_stacks = 0;
  underfoot = false;
  beamed = false;
  lassoed = false;
  beam_source = noone;
  target_find_cooldown = 0;
  ethereal = false;
  exploits = 0;
  can_flash_from_damage = true;
  // 3: the victory hops' pause for the setting.
  victory_bounce_maxcool =
      array_get(VICTORY_BOUNCE_COOLDOWNS, static_cast<double>(VICTORY_BOUNCING.integer())).number();
  // Starts at a random point of the pause, so fighters created together do not all hop at once.
  victory_bounce_cooldown = random(victory_bounce_maxcool);
  // 4: the range first, then the sign.
  spin_speed = random_range(1000, 1300);
  // The sign picks the way of turning: a draw of 1150 becomes 1150 or -1150.
  spin_speed *= choose({-1, 1}).number();
  // 5
  temporary = false;
  flight_timer = random(10);
  flight_timer_speed = random_range(0.8, 1.2);
  flying = false;
  buff_color = Value();
  buff_alpha = 1;
  knock_cooldown = 0;
  knock_maxcool = 0;
  shader_override = Value();
  revivable = true;
  cleavable = true;
  dashing = false;
  dash_target = noone;
  dash_ghost_cooldown = 0;
  laughing_gas = Value();
  bad_credit = Value();
  // 6: the cell of the creation position; set-up joins the grid.
  xg = x_to_grid(x);
  yg = y_to_grid(y);
  coord = Value(grid_coord_s16_to_base64(xg, yg));
  adjacent_coords = Value();
  // 7
  alive = true;
  trait_behavior_override = false;
  visuals_override = false;
  foot_x = x;
  foot_y = y;
  height = 100;
  height_base = 100;
  fixed_target = noone;
  fixed_target_timer = 0;
  attack_range = 80;
  knocked_out = false;
  friendly_object = o_combatant_object();
  hostile_object = o_combatant_object();
  // Each fighter gets arrays of its own; the field's default is undefined, not an empty array.
  tags = array_create(0);
  step_functions = array_create(0);
  num_step_functions = 0;
  current_target = noone;
  throw_targets = 3;
  throw_chance = 0.15;
  throw_resistance = 0;
  cleave = 0;
  crit_chance = 0;
  // 8
  xdraw = x;
  ydraw = y;
  xscale_draw = 1;
  yscale_draw = 1;
  subimage = 0;
  // 9-10: a view centre that cannot be compared counts as not less.
  team = Value(x) < VIEW_CENTER_X ? 0 : 1;
  // The scale lies between 0.4 and 1, doubled for team 1 to between 0.8 and 2. The team must
  // therefore be chosen first.
  scale = 0.7 + random_range(-0.3, 0.3);
  if (real_eq(team, 1)) scale *= 2;
  // 11
  invisible = false;
  incapacitated = false;
  invulnerable = false;
  stat_modifiers = struct_create();
  // 12
  stun_instance = noone;
  stun_immune = false;
  throw_immune = false;
  stun_resistance_realtime = 0;
  stunned_counter = 0;
  damage_realtime = 0;
  dps_realtime = 0;
  cleave_damage_multiplier_realtime = 0;
  toughness_realtime = 0;
  miss_chance_realtime = 0;
  vulnerability_realtime = 1;
  taunt_resistance_realtime = 0;
  crit_chance_realtime = 0;
  lifesteal_realtime = 0;
  crit_damage_multiplier_realtime = 2;
  healing_surge_realtime = 1;
  healing_resistance_realtime = 0;
  cleave_realtime = 0;
  evasion_realtime = 0;
  deflection_realtime = 0;
  block_realtime = 0;
  crittable_realtime = 0;
  crit_resistance_realtime = 0;
  crit_weakness_realtime = 0;
  run_speed_realtime = 0;
  piercing_realtime = 0;
  throw_resistance_realtime = 0;
  regeneration_realtime = 0;
  attack_speed_realtime = 1;
  regeneration_timer = random(1);
  // 13-14
  run_speed = real(RUN_SPEED_PIXELS_PER_SECOND);
  // Needs the final scale: 0.7 gives a radius of 91, and a team 1 fighter at 1.4 gets 182. The
  // friendly radius below copies the result.
  set_radius(130 * scale);
  friendly_radius = radius;
  color = real_eq(team, 0) ? 6946617 : 3229183;
  // 15
  flash = 0;
  smear_sprite = -1;
  rotation = 0;
  xscale_cooldown = 0;
  knock_speed = 0;
  knock_direction = 0;
  stun_timer = 0;
  attack_timer = 0;
  attack_timer_speed = 1;
  z = 0;
  z_speed = 0;
  // 16: an arena centre that cannot be compared faces right.
  xscale = Value(x) > ARENA_CENTER_X ? -1 : 1;
  // 17
  swing_timer = 0;
  swing_maxtime = 0.3;
  swing_direction = 0;
  shake = 0;
  visual_scale_modifier = 1;
  leg_forward = choose({0, 1}).number();
  y_offset = 0;
  // 18: every hook does nothing until set-up binds the record's.
  for (Value* hook : {&on_attack, &on_lifesteal, &on_setup, &on_cleanup, &on_combat_start, &on_step,
                      &on_heal_received, &on_take_damage, &on_deal_damage, &on_death, &on_spawn,
                      &on_dash_target_lost, &on_block, &on_evade, &on_deflect}) {
    *hook = noop();
  }
  // 19
  nearby_friendly_combatants = ds_list_create();
  nearby_friendly_check_timer = random(0.5);
}

// Only this event takes the fighter off the grid; clean-up does not repeat it.
void o_combatant::on_destroy() { remove_from_grid(); }

void o_combatant::on_clean_up() {
  // Can be called even if set-up never ran, since creation stored the do-nothing function. It goes
  // first, while the emitter, the list and the record's link to this fighter are still there.
  on_cleanup();
  // The record keeps a newer fighter of its own.
  if (Combatant* r = record(); r && r->instance == id.value()) r->instance = noone;
  sonavel_emitter_cleanup(emitter, 8);
  // The field holds -1 until the create event has run, and then there is no list to free.
  if (ds_exists(nearby_friendly_combatants, ds_type_list)) {
    ds_list_destroy(nearby_friendly_combatants);
  }
}

}  // namespace skirmada
