// The Wizard Dude's seven class relics. Spell Book casts a Fireball per distance walked, Enchanted
// Girdle teleports a fallen wizard to safety, Ember Staff and Arcane Monocle rebuild their buff
// records every round; the cast (wizard.cpp) reads Everburning Torch and Two-Sided Scroll, the
// fireball's landing (o_fireball.cpp) Lava Pendant, Ember Staff and Arcane Monocle.

#include <string>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/combat/o_combatant.h"
#include "src/combat/world_units.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/items/relics/wizard_relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/wizard.h"

namespace skirmada {

using namespace engine;

namespace {

// Spell Book and Enchanted Girdle keep their running state as named variables on the wizard's
// instance, not in the relic. This reads one back as a double for the arithmetic below, so the
// relic's setup handler has to run before its step or killed handler.
double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// ---- Spell Book

Value spell_book_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "damage", self["variables"]["damage_boost"]);
  }
  return undefined;
}

// Seeds the four variables that spell_book_step reads. The start position is the wizard's current
// one, so the first step measures only what he moved since setup and not the distance from the
// map's origin.
Value spell_book_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* f = combatant_instance(args[0]);
  if (!f) return undefined;
  variable_instance_set(args[0], "spell_book_x_previous", f->x);
  variable_instance_set(args[0], "spell_book_y_previous", f->y);
  variable_instance_set(args[0], "spell_book_distance_traveled", 0);
  // The threshold is worked out once and stored in pixels: a distance of 100 gives 100 *
  // PIXELS_PER_FOOT / 10, or ten times PIXELS_PER_FOOT. A later change to the relic's distance has
  // no effect here until setup runs again.
  variable_instance_set(args[0], "spell_book_travel_distance_required",
                        self["variables"]["distance"] * PIXELS_PER_FOOT / Value(10));
  return undefined;
}

// Adds up the straight-line distance between the positions of successive steps and pays it out in
// casts. It measures change of position, not intent to walk, so code that relocates the wizard
// must also reset the previous position, as girdle_killed does.
Value spell_book_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0];
  const o_combatant* f = combatant_instance(me);
  if (!f) return undefined;
  // Movement during a stun earns nothing. The previous position is still updated at the end of the
  // function, so that movement is dropped instead of arriving as one lump when the stun ends.
  if (real_le(f->stun_timer, 0)) {
    const double d = point_distance(number_of(me, "spell_book_x_previous"),
                                    number_of(me, "spell_book_y_previous"), f->x, f->y);
    if (d > 0) {
      double traveled = number_of(me, "spell_book_distance_traveled") + d;
      const double required = number_of(me, "spell_book_travel_distance_required");
      // A required distance of 0 or less would never leave the loop: such a book casts nothing.
      if (required > 0) {
        // One long step can pay for several casts. With 200 required, 150 stored and 300 moved,
        // 450 gives two Fireballs and leaves 50. Reaching the threshold exactly also casts.
        while (real_ge(traveled, required)) {
          traveled -= required;
          // Stored before the cast, so code run by the cast sees the distance already spent.
          variable_instance_set(me, "spell_book_distance_traveled", traveled);
          with(me, [] { wizard_cast_fireball(); });
          gameplay_frame_flash("r_spell_book");
        }
      }
      // Keeps the remainder for the next step. It writes the local total, so a change made to this
      // variable during a cast would be overwritten.
      variable_instance_set(me, "spell_book_distance_traveled", traveled);
    }
  }
  // Runs whether or not he moved or was stunned; otherwise the next step would measure from a
  // stale position.
  variable_instance_set(me, "spell_book_x_previous", f->x);
  variable_instance_set(me, "spell_book_y_previous", f->y);
  return undefined;
}

// ---- Ember Staff and Arcane Monocle

Value ember_staff_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // Replaces the empty buff_struct from the relic's definition. Duration and crit are read now, so
  // a change to either during a round reaches the record only at the next round start.
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_ember_staff"},
                            {"duration", v["duration"]},
                            {"independent", true},
                            {"merge_seconds", 1},
                            {"stack_max", 0},
                            {"stats", struct_create({{"crit_chance", v["crit"]}})}}));
  return undefined;
}

// Supplies the relic's lasting crit damage bonus; the stacking damage bonus is separate and lives
// in the record built by arcane_monocle_round_start.
Value arcane_monocle_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "crit_damage", self["variables"]["crit_damage"]);
  }
  return undefined;
}

Value arcane_monocle_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // With the defined values, the record carries 0.05 damage for 4 seconds with a stack_max of 5.
  // Unlike Ember Staff, the limit comes from the relic's variables, which the tooltip reads too.
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_arcane_monocle"},
                            {"duration", v["duration"]},
                            {"stack_max", v["stacks"]},
                            {"stats", struct_create({{"damage", v["damage_buff"]}})}}));
  return undefined;
}

// ---- Enchanted Girdle

Value girdle_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  variable_instance_set(args[0], "enchanted_girdle_cooldown", self["variables"]["cooldown"]);
  // Puts the last use far in the past so the first fatal hit is not held back: at time 0 the
  // elapsed time is 1000, well over the cooldown of 10.
  variable_instance_set(args[0], "enchanted_girdle_timestamp", -1000);
  return undefined;
}

// Whether some foe of the wizard stands within its reach of the spot.
bool girdle_spot_blocked(const o_combatant& wizard, double x, double y) {
  bool blocked = false;
  with<o_combatant>(wizard.hostile_object, [&](o_combatant& e) {
    // Reach is both radii plus the foe's attack range. With radii of 20 and 20 and a range of 30,
    // a foe 69 away blocks the spot and one 71 away does not.
    if (!real_lt(point_distance(e.x, e.y, x, y), e.radius + wizard.radius + e.attack_range)) {
      return true;
    }
    blocked = true;
    // One foe is enough to reject the spot, so the search stops here.
    return false;
  });
  return blocked;
}

// Here the argument is a struct holding the victim under "target", whereas the setup and step
// handlers receive the instance itself.
Value girdle_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0]["target"];
  o_combatant* f = combatant_instance(me);
  if (!f) return undefined;
  const double t = real(MATCH_TIMER_SLOMO);
  // If his health is already back above zero, the girdle does nothing and its cooldown is not
  // spent.
  if (real_gt(real(f->combatant_struct["hp"]), 0)) return undefined;
  // With a cooldown of 10 and a last use at 42, a death at 50 is refused, while one at 52 goes
  // through because the test is strictly less than.
  if (real_lt(t - number_of(me, "enchanted_girdle_timestamp"),
              number_of(me, "enchanted_girdle_cooldown"))) {
    return undefined;
  }
  with(me, [&] {
    scoreboard_save_increment_relic("wizard", "r_enchanted_girdle");
    gameplay_frame_increment_counter("r_enchanted_girdle");
    variable_instance_set(me, "enchanted_girdle_timestamp", t);
    combatant_hp_change(f->combatant_struct, 1);
    buff_apply_temp_health_percent(f->combatant_id, "r_enchanted_girdle",
                                   self["variables"]["temp_health_amount"], 0, "wizard",
                                   "r_enchanted_girdle");
    // The jump covers three seconds of running: at 100 pixels per second it is 300 pixels.
    const double jump = 3 * real(RUN_SPEED_PIXELS_PER_SECOND);
    double sx = f->x, sy = f->y;
    // Up to five spots are tried, each measured from where he fell, since his position changes
    // only after the loop. If all five are blocked, the last one is used anyway.
    for (int i = 0; i < 5; ++i) {
      const double offset = random_range(-45, 45);
      // The direction lies within 45 degrees of straight right or straight left, so the jump is at
      // least as wide as it is high. An offset of -30 with 180 gives 150.
      const double direction = offset + real(choose({0, 180}));
      sx = f->x + lengthdir_x(jump, direction);
      sy = f->y + lengthdir_y(jump, direction);
      if (!girdle_spot_blocked(*f, sx, sy)) break;
    }
    f->x = sx;
    f->y = sy;
    // Moves Spell Book's reference point along with him. Without this, its next step would count
    // the teleport as distance travelled and could cast Fireballs for it.
    variable_instance_set(me, "spell_book_x_previous", sx);
    variable_instance_set(me, "spell_book_y_previous", sy);
    // Height and motion are cleared so that the fall or knockback that went with the killing blow
    // does not carry on at the new spot. The effect below also uses this height.
    f->z = 0;
    f->z_speed = 0;
    f->knock_speed = 0;  // no longer knocked back
    f->stun_timer = 0;
    combatant_sound_play("sfx_combat_wizard_teleport");
    eff_spawn_enchanted_girdle_vfx(f->x, f->y, f->z + f->height * 0.5, f->radius);
    f->attack_timer = f->attack_maxtime;
    f->swing_timer = f->swing_maxtime;
  });
  return undefined;
}

}  // namespace

void eff_spawn_enchanted_girdle_vfx(double x, double y, double z, double radius) {
  // Leaves before a particle system is created when SPD is not above zero.
  if (!real_gt(real(SPD), 0)) return;
  const double life = 0.75, size = 1.25;
  const int count = 15;
  const Value ps = qlpt_create_system();
  const Value pt = qlpt_create_type(ps);
  qlpt_destroy_ps(ps, life);
  part_type_blend(pt, false);
  part_type_sprite(pt, asset_get_index("sp_starburst_star"), true, true, false);
  part_type_alpha1(pt, 1);
  // The spin is given per frame, so dividing by the frame rate keeps it at 30 degrees per second:
  // 0.5 per frame at 60 frames per second.
  part_type_orientation(pt, 0, 360, 30 / game_get_speed(gamespeed_fps), 0, false);
  qlpt_type_speed(pt, 3000, 3500, -100);
  part_type_colour1(pt, 16777215);
  qlpt_type_gravity(pt, 0, 90);
  // Lower depths draw in front, so effects further down the screen cover those higher up, with 5
  // more to bring the stars slightly forward.
  part_system_depth(ps, -y - 5);
  for (int i = 0; i < count; ++i) {
    // Spreads 15 stars over the upper half circle at 0, 12, 24 and so on up to 168 degrees, each
    // shifted by up to 10. The cast matters: integer division would give 0 for each star.
    const double direction = lerp(0, 180, static_cast<double>(i) / count) + random_range(-10, 10);
    const double px = x + lengthdir_x(radius, direction);
    // Screen y grows downward, so subtracting z raises the star to the given height.
    const double py = y + lengthdir_y(radius, direction) - z;
    // The shared type is re-aimed before each spawn, so a star flies outward along the same angle
    // that placed it on the rim.
    qlpt_type_direction(pt, direction, direction, 0);
    eff_spawn_shrinking_particles(ps, pt, px, py, life * 0.75, life, size * 0.65, size, 1);
  }
}

void init_wizard_relics() {
  const std::string wizard = keyword_dude("wizard");
  const std::string fireball = keyword("Fireball");
  const std::string fireballs = keyword("Fireballs");
  const std::string fireballs_own = keyword("Fireball's");
  // One requirements struct serves all seven definitions, so an edit here affects the whole set.
  const Value req = struct_create({{"dude_types", "wizard"}});
  // The names inside the tooltip's variables placeholders are keys of the struct passed below, and
  // the handlers read the same keys. Renaming one means changing the text, the struct and the
  // handlers together.
  relic_set_define(
      "r_spell_book", "Spell Book",
      engine::string("The {0} gains {variables|damage_boost|percent} {1}, and he now casts {2} "
                     "every {variables|distance} feet he travels.",
                     wizard, keyword_stat("damage"), fireball),
      asset_get_index(assets_relic_icon_name("r_spell_book")), {"wizard", "damage"},
      {{"requirements", req}}, struct_create({{"distance", 100}, {"damage_boost", 0.3}}),
      {{"on_stat_refresh_wizard", function_value(spell_book_refresh)},
       {"on_setup_wizard", function_value(spell_book_setup)},
       {"on_step_wizard", function_value(spell_book_step)}});
  // buff_struct starts empty and holds no usable record until the round start handler has filled
  // it.
  relic_set_define(
      "r_ember_staff", "Ember Staff",
      engine::string("The {0} gains an {1} {variables|crit|percent} {2} for "
                     "{variables|duration} seconds every time one of his {3} hits the ground.",
                     wizard, keyword("Independently Stacking"), keyword_stat("crit_chance"),
                     fireballs),
      relic_set_icon("r_ember_staff", "sp_relic_ember_staff"),
      {"wizard", "gt_independent", "crit_chance"}, {{"requirements", req}},
      struct_create({{"crit", 0.05}, {"duration", 5}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(ember_staff_round_start)}});
  relic_set_define(
      "r_enchanted_girdle", "Enchanted Girdle",
      engine::string("When the {0} takes {1}, he teleports to safety and gains {2} for "
                     "{variables|temp_health_amount|percent} of his {3} that lasts until "
                     "depleted. {variables|cooldown} second {4}.",
                     wizard, keyword("Fatal Damage"), keyword("Temporary Health"),
                     keyword_stat("hpmax"), keyword("Cooldown")),
      relic_set_icon("r_enchanted_girdle", "sp_relic_enchanted_girdle"),
      {"gt_fatal_damage", "gt_temphealth", "gt_cooldown", "hpmax"}, {{"requirements", req}},
      struct_create({{"cooldown", 10}, {"temp_health_amount", 1}}),
      {{"on_setup_wizard", function_value(girdle_setup)},
       {"on_killed_wizard", function_value(girdle_killed)}});
  // No handlers are attached here; the definition only supplies the bounce_chance value and its
  // text.
  relic_set_define(
      "r_lava_pendant", "Lava Pendant",
      engine::string("{0} have a {variables|bounce_chance|percent} chance to bounce on impact "
                     "and fly towards a new target. {1}.",
                     fireballs, keyword("Chained Effect")),
      asset_get_index(assets_relic_icon_name("r_lava_pendant")), {"wizard", "gt_chained"},
      {{"requirements", req}}, struct_create({{"bounce_chance", 0.3}}));
  relic_set_define(
      "r_two_sided_scroll", "Two-Sided Scroll",
      engine::string("When the {0} casts {1}, he has a {variables|extra_fireball_chance|percent} "
                     "chance to instantly cast another {2}. {3}.",
                     wizard, fireball, fireball, keyword("Chained Effect")),
      relic_set_icon("r_two_sided_scroll", "sp_relic_two_sided_scroll"), {"wizard", "gt_chained"},
      {{"requirements", req}}, struct_create({{"extra_fireball_chance", 0.25}}));
  relic_set_define(
      "r_everburning_torch", "Everburning Torch",
      engine::string("Each {0} the {1} casts grants him {2} equal to "
                     "{variables|temp_health|percent} of his {3} that lasts until depleted.",
                     fireball, wizard, keyword("Temporary Health"), keyword_stat("hpmax")),
      relic_set_icon("r_everburning_torch", "sp_relic_everburning_torch"),
      {"wizard", "gt_temphealth", "hpmax"}, {{"requirements", req}},
      struct_create({{"temp_health", 0.25}}));
  relic_set_define(
      "r_arcane_monocle", "Arcane Monocle",
      engine::string("The {0} gains {variables|crit_damage|percent} {1}. In addition, Zarav who "
                     "get caught in a {2} blast radius gain {variables|damage_buff|percent} {3} "
                     "for {variables|duration} seconds, stacking up to {variables|stacks} times.",
                     wizard, keyword_stat("crit_damage"), fireballs_own, keyword_stat("damage")),
      asset_get_index(assets_relic_icon_name("r_arcane_monocle")),
      {"wizard", "crit_damage", "damage"}, {{"requirements", req}},
      struct_create({{"crit_damage", 0.5},
                     {"duration", 4},
                     {"stacks", 5},
                     {"damage_buff", 0.05},
                     {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_wizard", function_value(arcane_monocle_refresh)},
       {"on_round_start", function_value(arcane_monocle_round_start)}});
}

}  // namespace skirmada
