// The Warlock Dude's seven class relics, in their order: Uncanny Ledger (lifesteal; damage stacks
// for expelled Pact damage, granted by the Pact itself), Evil Quill (read by the damage
// interception), Velvet Robe (health; the living warlocks share their stores out every two
// seconds), Pocket Obelisk (a teleport to another dude every five seconds with taunts and a
// critical-chance buff around him), Dark Wand (read by the Pact's expulsion), Shadowy Funnel
// (direct crits expel part of the store onto nearby enemies) and Void Amethyst (attack speed, a
// longer Pact, taunts at combat start).

#include <cmath>
#include <string>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_shadowy_funnel_particles.h"
#include "src/combat/effects/eff_smoke.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/lists/ds_list.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/warlock.h"

namespace skirmada {

using namespace engine;

namespace {

// The type name for roster, keyword and bonus lookups. Hook names such as "on_step_warlock" spell
// it out in their own strings, so a change here does not reach them.
const Value kWarlock("warlock");
// The purple of the Obelisk's smoke rings: red 128, green 0, blue 128.
const Value kObeliskSmokeColour(8388736);
// The after-image left at the Obelisk's departure: red 100, green 44, blue 253.
const Value kObeliskGhostColour(16591972);

// Reads a number kept on a fighter's instance. The obelisk and funnel stamps and the hit count are
// written by the setup hooks, which therefore have to run before the step hooks read them through
// here.
double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// The result can be null and is borrowed from the instance. Callers test it and pass over a
// warlock without a store.
DamageOverTime* pact_of(const Value& self) {
  return struct_cast<DamageOverTime>(variable_instance_get(self, "pact"));
}

// Shared by the refresh hooks that raise a single stat: the template arrives as the argument, the
// amount comes from the relic's own variables.
Value stat_change(const Value& self, Args args, const char* stat, const char* variable) {
  if (!args.empty()) stat_template_stat_change(args[0], stat, self["variables"][variable]);
  return undefined;
}

// ---- Uncanny Ledger

Value ledger_refresh(const Value& self, Args args) {
  return stat_change(self, args, "lifesteal", "lifesteal");
}

Value ledger_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // Only builds the buff and applies nothing. Each stack carries the relic's damage value and a
  // little size: ten stacks at 0.01 make 0.1 damage and 0.02 visual scale. It is rebuilt every
  // round from the variables as they stand then.
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "r_uncanny_ledger"},
           {"stacks", 1},
           {"stack_max", 0},
           {"duration", 0},
           {"stats", struct_create({{"damage", v["damage"]}, {"visual_scale_modifier", 0.002}})}}));
  return undefined;
}

// ---- Velvet Robe

Value robe_refresh(const Value& self, Args args) {
  return stat_change(self, args, "hpmax", "hpmax");
}

Value robe_round_start(const Value& self, Args) {
  // From 0 the first levelling falls due when the battle timer reaches one interval, so at 2
  // seconds with the defined value. A stamp left from an earlier round would shift that.
  struct_set(self["variables"], "timestamp", 0);
  return undefined;
}

// Every interval of battle time the living warlocks' stores are levelled to their mean.
Value robe_gameplay_step(const Value& self, Args) {
  const Value v = self["variables"];
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_lt(now - real(v["timestamp"]), real(v["interval"]))) return undefined;
  // Moved on by one interval, not to the present time, so a late step does not delay the later
  // ones: levelled at 2.03, the next is still due at 4. It happens before the stores are looked
  // at, so a beat without anything to share is used up as well.
  struct_set(v, "timestamp", real(v["timestamp"]) + real(v["interval"]));
  std::vector<DamageOverTime*> stores;
  double total = 0;
  for (const Value& id : array_items(dude_type_get_dude_ids(kWarlock))) {
    const Value inst = combatant_get_instance(id);
    const o_combatant* f = combatant_instance(inst);
    // Warlocks without an instance or without health neither give to the pool nor take from it.
    if (!f || !real_gt(real(f->combatant_struct["hp"]), 0)) continue;
    DamageOverTime* pact = pact_of(inst);
    if (!pact) continue;
    // An empty store counts too: it adds nothing to the total but raises the number of sharers, so
    // its warlock receives a part.
    total += real(pact->damage);
    stores.push_back(pact);
  }
  // Guards the division below against an empty list, and keeps the frame from flashing when there
  // is nothing to share.
  if (stores.empty() || !real_gt(total, 0)) return undefined;
  gameplay_frame_flash("r_velvet_robe");
  // Fixed from the whole total before any store changes. Stores of 300, 0 and 60 give a share of
  // 120 and changes of -180, +120 and +60, which add up to zero, so damage is moved, not made or
  // lost.
  const double share = total / static_cast<double>(stores.size());
  for (DamageOverTime* pact : stores) pact->change(share - real(pact->damage));
  return undefined;
}

// ---- Pocket Obelisk

Value obelisk_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // One stack at most, so a second teleport nearby does not pile up critical chance. obelisk_step
  // reads this struct, so it has to be built first.
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_pocket_obelisk"},
                            {"stack_max", 1},
                            {"duration", v["crit_duration"]},
                            {"stats", struct_create({{"crit_chance", v["crit_chance"]}})}}));
  return undefined;
}

Value obelisk_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  // A random stamp between minus one interval and 0 spreads the warlocks' first teleports out.
  // With an interval of 5 and a stamp of -3, the first comes at 2 seconds, and the regular rhythm
  // runs from there.
  variable_instance_set(args[0], "pocket_obelisk_timestamp",
                        -random(real(self["variables"]["teleport_interval"])));
  return undefined;
}

// Draws at the warlock's present position and half his height. obelisk_step calls it before and
// after the move, which marks both departure and arrival.
void obelisk_ring(const o_combatant& w) {
  eff_smoke_spawn_ground_ring(w.x, w.y, w.z + w.height * 0.5, 0, kObeliskSmokeColour, 500, 1, false,
                              0.5);
}

// Every teleport interval: to the rim of a random other living dude, with taunts around him and
// the critical-chance buff for every dude near him.
Value obelisk_step(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0];
  o_combatant* w = combatant_instance(me);
  if (!w) return undefined;
  const Value v = self["variables"];
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_lt(now - number_of(me, "pocket_obelisk_timestamp"), real(v["teleport_interval"]))) {
    return undefined;
  }
  // Stamped before a target is sought, so a warlock with nobody to go to waits a full interval
  // before trying again. Unlike the robe's stamp it takes the present time, so lateness is not
  // made up.
  variable_instance_set(me, "pocket_obelisk_timestamp", now);
  const Value list = ds_list_create();
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    // The warlock himself is left out, as are dudes who are down.
    if (d.id == w->id || !d.alive || !real_gt(real(d.combatant_struct["hp"]), 0)) return;
    ds_list_add(list, d.id.value());
  });
  // Stays noone when no other dude stands, and the check on t ends the step before any effect or
  // move.
  Value target = noone;
  if (ds_list_size(list) > 0) target = ds_list_get_random(list);
  // Freed right after the draw, ahead of the early return below, so both ways out leave no list
  // behind.
  ds_list_destroy(list);
  const o_combatant* t = combatant_instance(target);
  if (!t) return undefined;
  obelisk_ring(*w);
  // Measured from the target towards the warlock, so he lands on the side he came from. It has to
  // be taken before w->x and w->y change.
  const double direction = point_direction(t->x, t->y, w->x, w->y);
  // The after-image needs the old position, so it is spawned ahead of the move.
  eff_spawn_teleport_ghost(me, kObeliskGhostColour);
  // He lands one target radius from the target's centre. From (100, 300) to a dude at (500, 300)
  // with radius 40, the direction is 180 and he arrives at (460, 300).
  w->x = t->x + lengthdir_x(t->radius, direction);
  w->y = t->y + lengthdir_y(t->radius, direction);
  obelisk_ring(*w);
  with(me, [&] {
    combatant_sound_play("sfx_combat_pocket_obelisk_teleport");
    // Called after the move and in the warlock's scope, so the taunt starts from his new place.
    taunt_enemies_in_range(1000, v["taunt_count"], v["taunt_duration"], false, false);
  });
  const Value buff = relic_get_variables("r_pocket_obelisk")["buff_struct"];
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    // Measures the gap between the two rims, not between the centres: 460 apart with radii 40 and
    // 30 leaves 390, which is near enough. The warlock's own gap is negative, so he gets the buff
    // as well.
    if (point_distance(d.x, d.y, w->x, w->y) - (d.radius + w->radius) < 400) {
      buff_apply(d.combatant_id, buff);
    }
  });
  return undefined;
}

// ---- Shadowy Funnel

Value funnel_refresh(const Value& self, Args args) {
  return stat_change(self, args, "crit_chance", "crit_chance");
}

Value funnel_setup(const Value&, Args args) {
  if (args.empty()) return undefined;
  // Far enough back that the first expulsion shows its particles at once. The count starts at 0
  // because funnel_deal_damage adds to it.
  variable_instance_set(args[0], "shadowy_funnel_fx_timestamp", -1000);
  variable_instance_set(args[0], "shadowy_funnel_hits", 0);
  return undefined;
}

Value funnel_deal_damage(const Value&, Args args) {
  if (args.empty()) return undefined;
  const Value hit = args[0];
  // Both flags are needed: an indirect crit or a direct hit without a crit does not count.
  if (!static_cast<bool>(hit["crit"]) || !static_cast<bool>(hit["direct_attack"])) {
    return undefined;
  }
  const Value source = hit["source"];
  if (!instance_exists(source)) return undefined;
  // Only counts here. The expulsion waits for funnel_step, so several crits within one step lead
  // to one burst instead of a burst inside each damage event.
  variable_instance_set(source, "shadowy_funnel_hits",
                        number_of(source, "shadowy_funnel_hits") + 1);
  return undefined;
}

// The direct crits counted since the last step expel their share of the store onto the enemies
// around the warlock.
Value funnel_step(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0];
  o_combatant* w = combatant_instance(me);
  DamageOverTime* pact = pact_of(me);
  if (!w || !pact) return undefined;
  const double hits = number_of(me, "shadowy_funnel_hits");
  if (!real_gt(hits, 0)) return undefined;
  const double stored = real(pact->damage);
  // With less than 1 damage stored the crits are dropped, not saved up, so they cannot draw on a
  // store that fills later.
  if (real_lt(stored, 1)) {
    variable_instance_set(me, "shadowy_funnel_hits", 0);
    return undefined;
  }
  const Value v = self["variables"];
  gameplay_frame_flash("r_shadowy_funnel");
  // Each crit takes its percentage of what the one before left. At 0.25 two crits give 1 - 0.75 *
  // 0.75 = 0.4375, so a store of 400 loses 175: 100 for the first and 75 for the second. For a
  // percentage between 0 and 1 the sum cannot exceed the store.
  const double fraction = 1 - std::pow(1 - real(v["pact_expel_percent"]), hits);
  const double amount = stored * fraction;
  // The amount leaves the store through the warlock's own Pact function before it strikes the
  // enemies. Both calls use the one value computed above, so a store changed in between does not
  // alter the burst.
  with(me, [&] { warlock_dude_change_pact(*w, -amount); });
  deal_aoe_damage(me, amount, w->x, w->y, v["effect_radius"], -1, undefined, "r_shadowy_funnel",
                  undefined, true, 4, false);
  // Credits the amount taken from the store, under the warlock type and this relic, whatever the
  // burst did to the enemies.
  scoreboard_stat_increment_relic(kWarlock, "damage_prevented", amount, "r_shadowy_funnel");
  // The crits expelled are spent; a direct crit landed during the expulsion itself (a Dark Wand
  // strike it set off) stays counted for the next step, as any other direct crit.
  variable_instance_set(me, "shadowy_funnel_hits", number_of(me, "shadowy_funnel_hits") - hits);
  const double now = real(MATCH_TIMER_SLOMO);
  // Holds back only the particles, to one burst per 0.3 seconds of battle time. The damage above
  // has already been dealt and the crits are spent by then.
  if (real_lt(now - number_of(me, "shadowy_funnel_fx_timestamp"), 0.3)) return undefined;
  variable_instance_set(me, "shadowy_funnel_fx_timestamp", now);
  eff_spawn_shadowy_funnel_particles(w->x, w->y, w->z + w->height * 0.5, w->radius);
  return undefined;
}

// ---- Void Amethyst

Value amethyst_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  stat_template_stat_change(args[0], "attack_speed", v["attack_speed"]);
  // The roster line shows the extra seconds, so a value of 2 reads "+2 seconds Pact duration".
  // This hook changes attack speed only. The longer decay is not applied here.
  dude_bonus_add_relic(
      kWarlock, "r_void_amethyst",
      Value(loctext_fill("relic_void_amethyst_roster_text",
                         struct_create({{"decay_extra_seconds", v["decay_extra_seconds"]}}))),
      undefined);
  return undefined;
}

Value amethyst_combat_start(const Value& self, Args args) {
  // The taunt runs in the scope of the argument's instance, so an argument whose instance is gone
  // is skipped.
  if (args.empty() || !instance_exists(args[0])) return undefined;
  const Value v = self["variables"];
  with(args[0],
       [&] { taunt_enemies_in_range(800, v["num_enemies"], v["taunt_duration"], true, true); });
  return undefined;
}

}  // namespace

// Registers the seven relics. The struct of values given with each is what its hooks read as
// self["variables"], and the {variables|name} marks in the text use the same names, so a changed
// number reaches effect and text together, while a renamed key has to be changed in both. The
// numbered marks are filled here from the keyword arguments.
void init_warlock_relics() {
  const std::string warlock = keyword_dude(kWarlock);
  const std::string warlocks = keyword_dude(kWarlock, true);
  const std::string warlocks_own = keyword_dude(kWarlock, undefined, true);
  const std::string pact = keyword_ability(kWarlock);
  // One struct is shared by all seven definitions, so a change made to it would touch every one of
  // them.
  const Value req = struct_create({{"dude_types", kWarlock}});
  const auto own_icon = [](const char* id) { return asset_get_index(assets_relic_icon_name(id)); };
  // The empty buff_struct is a placeholder until ledger_round_start fills it. pact_amount is shown
  // in the text and is not read by the hooks above.
  relic_set_define("r_uncanny_ledger", "Uncanny Ledger",
                   engine::string("The {0} gains {variables|lifesteal|percent} {1}. For every "
                                  "{variables|pact_amount} {2} damage he {3}, he gains a stacking "
                                  "{variables|damage|percent} {4} for the rest of the battle.",
                                  warlock, keyword_stat("lifesteal"), keyword("Pact"),
                                  keyword("Expels"), keyword_stat("damage")),
                   own_icon("r_uncanny_ledger"), {"gt_pact", "gt_expel", "lifesteal", "damage"},
                   {{"requirements", req}},
                   struct_create({{"lifesteal", 0.15},
                                  {"damage", 0.01},
                                  {"pact_amount", 100},
                                  {"buff_struct", struct_create()}}),
                   {{"on_round_start", function_value(ledger_round_start)},
                    {"on_stat_refresh_warlock", function_value(ledger_refresh)}});
  // Has no hooks, just its two numbers. By the text, a hit of 100 has a 15 percent chance to send
  // 90 to a warlock's Pact and leave 10 with the dude struck.
  relic_set_define(
      "r_evil_quill", "Evil Quill",
      engine::string("When a non-{0} {1} takes incoming damage, he has a "
                     "{variables|chance|percent} chance to redirect "
                     "{variables|damage_intercept|percent} of the damage to a random active {2} "
                     "{3}.",
                     keyword_variable("Warlock"), keyword("Roster Dude"), warlocks_own,
                     keyword("Pact")),
      own_icon("r_evil_quill"), {"gt_roster_dude", "gt_pact"}, {{"requirements", req}},
      struct_create({{"chance", 0.15}, {"damage_intercept", 0.9}}));
  // The interval serves both the text and robe_gameplay_step. The timestamp is working state that
  // robe_round_start resets, not a setting.
  relic_set_define(
      "r_velvet_robe", "Velvet Robe",
      engine::string("The {0} gains {variables|hpmax|percent} {1}. Every {variables|interval} "
                     "seconds, all {2} reallocate their {3} {4} damage evenly amongst themselves.",
                     warlock, keyword_stat("hpmax"), warlocks, keyword("Stored"), keyword("Pact")),
      relic_set_icon("r_velvet_robe", "sp_relic_velvet_robe"), {"gt_store", "gt_pact", "hpmax"},
      {{"requirements", req}}, struct_create({{"hpmax", 0.2}, {"interval", 2}, {"timestamp", 0}}),
      {{"on_stat_refresh_warlock", function_value(robe_refresh)},
       {"on_round_start", function_value(robe_round_start)},
       {"on_gameplay_step", function_value(robe_gameplay_step)}});
  // Taunt and critical chance last 3 seconds against an interval of 5, so one warlock alone leaves
  // a gap of about two seconds between teleports without either.
  relic_set_define(
      "r_pocket_obelisk", "Pocket Obelisk",
      engine::string(
          "Every {variables|teleport_interval} seconds, the {0} teleports to a random "
          "Dude, {1} up to {variables|taunt_count} nearby enemies for "
          "{variables|taunt_duration} seconds, and grants {variables|crit_chance|percent} "
          "{2} to all nearby Zarav for {variables|crit_duration} seconds.",
          warlock, keyword("Taunts"), keyword_stat("crit_chance")),
      relic_set_icon("r_pocket_obelisk", "sp_relic_pocket_obelisk"), {"gt_taunt", "crit_chance"},
      {{"requirements", req}},
      struct_create({{"teleport_interval", 5},
                     {"taunt_count", 5},
                     {"taunt_duration", 3},
                     {"crit_chance", 0.1},
                     {"crit_duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(obelisk_round_start)},
       {"on_setup_warlock", function_value(obelisk_setup)},
       {"on_step_warlock", function_value(obelisk_step)}});
  // No hooks here either. Fractions are shown as percentages, so the damage of 1 stands for 100
  // percent of his damage stat.
  relic_set_define(
      "r_dark_wand", "Dark Wand",
      engine::string("When the {0} {1} his {2} damage, he has a {variables|chance|percent} chance "
                     "to blast a random enemy for {variables|damage|percent} of his {3} as {4}. "
                     "{5}.",
                     warlock, keyword("Expels"), keyword("Pact"), keyword_stat("damage"),
                     keyword("Direct Damage"), keyword("Chained Effect")),
      relic_set_icon("r_dark_wand", "sp_relic_dark_wand"),
      {"gt_expel", "gt_pact", "gt_direct_damage", "gt_chained", "damage"}, {{"requirements", req}},
      struct_create({{"chance", 0.2}, {"damage", 1}}));
  // The setup hook has to run before the step and damage hooks, as both read the count it creates.
  // effect_radius is used by the step but not shown in the text.
  relic_set_define(
      "r_shadowy_funnel", "Shadowy Funnel",
      engine::string("The {0} gains {variables|crit_chance|percent} {1}. When he lands a {2}, "
                     "{variables|pact_expel_percent|percent} of his {3} {4} damage is {5} onto "
                     "nearby enemies, split among them.",
                     warlock, keyword_stat("crit_chance"), keyword("Direct Crit"),
                     keyword("Stored"), pact, keyword("Expelled")),
      relic_set_icon("r_shadowy_funnel", "sp_relic_shadowy_funnel"),
      {"warlock", "gt_critical_hit", "gt_store", "gt_expel", "crit_chance"},
      {{"requirements", req}},
      struct_create({{"pact_expel_percent", 0.25}, {"effect_radius", 400}, {"crit_chance", 0.05}}),
      {{"on_stat_refresh_warlock", function_value(funnel_refresh)},
       {"on_setup_warlock", function_value(funnel_setup)},
       {"on_step_warlock", function_value(funnel_step)},
       {"on_deal_damage_warlock", function_value(funnel_deal_damage)}});
  // Set before the entry below is registered, so that it is already in force for it. It is not put
  // back afterwards in this function.
  LOCTEXT->sort_key_default = "relics";
  // The id and the name in braces have to match what amethyst_refresh passes to loctext_fill, or
  // the number does not find its place in the line.
  skd_loctext_setup("relic_void_amethyst_roster_text",
                    "+{decay_extra_seconds} seconds Pact duration",
                    "Displayed under the Warlock Dude in the roster when he has the Void "
                    "Amethyst relic. It indicates how much slower his Pact damage decays.");
  // decay_extra_seconds appears in this text and in the roster line, so both show the same number.
  // The other three values feed the two hooks bound here.
  relic_set_define(
      "r_void_amethyst", "Void Amethyst",
      engine::string("The {0} gains {variables|attack_speed|percent} {1}, and his {2} damage is "
                     "now spread out over {variables|decay_extra_seconds} more seconds. When "
                     "battle starts, he {3} {variables|num_enemies} enemies for "
                     "{variables|taunt_duration} seconds.",
                     warlock, keyword_stat("attack_speed"), pact, keyword("Taunts")),
      relic_set_icon("r_void_amethyst", "sp_relic_void_amethyst"),
      {"warlock", "gt_taunt", "attack_speed"}, {{"requirements", req}},
      struct_create({{"attack_speed", 0.2},
                     {"decay_extra_seconds", 2},
                     {"taunt_duration", 4},
                     {"num_enemies", 5}}),
      {{"on_stat_refresh_warlock", function_value(amethyst_refresh)},
       {"on_combat_start_warlock", function_value(amethyst_combat_start)}});
}

}  // namespace skirmada
