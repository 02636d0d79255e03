// The sci-fi family's relics: the seven class sets of the family first, then its eight family
// relics, each acting through its hooks: Force Field, Time Sink, Warp Deck's regrouping, Power
// Siphon's sharing of temporary health, the stat bonuses of Shield Belt and Medical Nanites,
// Stasis Cube's held attacks and OH DANG! Button's escape from a killing blow.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/dynamic_timers.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_forcefield.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/combat/temporary_hp.h"
#include "src/combat/world_units.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/meta/achievements.h"
#include "src/settings/settings_interpret.h"
#include "src/text/glossary.h"
#include "src/zuvov/alien_dude.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/trooper_dude.h"

namespace skirmada {

using namespace engine;

namespace {

// Builds the buff from the relic's variables and leaves it in the same struct, where
// forcefield_take_damage picks it up. The definition holds only an empty struct there, so this
// hook has to run before the first hit of the round.
Value forcefield_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_forcefield"},
                          {"stack_max", 1},
                          {"duration", vars["duration"]},
                          {"stats", struct_create({{"deflection", vars["deflection"]}})}}));
  return undefined;
}

// A non-lethal hit that takes a dude from above the threshold to it or below raises the field.
Value forcefield_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  if (static_cast<bool>(info["killing_blow"])) return undefined;
  const Value vars = self["variables"];
  // Only the crossing counts. At a threshold of 0.4 and 100 max HP, a hit from 45 to 38 raises the
  // field, while a further hit from 38 to 30 does not.
  if (!damage_info_passed_hp_threshold(info, vars["threshold"])) return undefined;
  with<o_combatant>(info["target"], [&](o_combatant& dude) {
    buff_apply(dude.combatant_id, vars["buff_struct"]);
    eff_spawn_forcefield(dude.id.value());
  });
  gameplay_frame_flash("r_forcefield");
  return undefined;
}

// Prepares the buff that time_sink_deflect applies; each application carries one stack, and
// stack_max caps how many he can hold at once.
Value time_sink_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_time_dilator"},
                          {"stack_max", vars["stack_max"]},
                          {"stacks", 1},
                          {"duration", vars["duration"]},
                          {"stats", struct_create({{"attack_speed", vars["attack_speed"]}})}}));
  return undefined;
}

// The target of the deflected hit is the dude who deflected it, so the buff goes to him and not to
// the attacker.
Value time_sink_deflect(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(args[0]["target"],
                    [&](o_combatant& dude) { buff_apply(dude.combatant_id, buff); });
  return undefined;
}

// ---- Warp Deck --------------------------------------------------------------------------------

// The first pulse of a battle comes at 0.25 s of combat.
Value warp_deck_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  // With an interval of 8 the timestamp becomes -7.75, so the elapsed time in warp_deck_step
  // reaches 8 when the clock shows 0.25. Starting from 0 would delay the first pulse to 8 s.
  vars.set("timestamp", 0.25 - real(vars["interval"]));
  return undefined;
}

// A dude is alone when no other living dude stands within 300 pixels of him, edge to edge.
bool warp_deck_alone(const o_combatant& me, const std::vector<o_combatant*>& dudes) {
  for (const o_combatant* other : dudes) {
    if (other == &me) continue;
    // Both radii come off the distance between centres: two dudes of radius 30 standing 350 apart
    // have a gap of 290 and are not alone. A gap of exactly 300 counts as alone.
    const double gap = point_distance(me.x, me.y, other->x, other->y) - (me.radius + other->radius);
    if (real_lt(gap, 300)) return false;
  }
  return true;
}

// Every interval of combat each lonely dude is moved 80 pixels from another dude drawn at random,
// and the move counts as his knock-out for every hook that answers one; his hit points stay.
Value warp_deck_step(const Value& self, Args) {
  const Value vars = self["variables"];
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_lt(now - real(vars["timestamp"]), real(vars["interval"]))) return undefined;
  // The next interval is counted from the step that fired, so lateness carries over: a pulse at
  // 8.27 puts the next one no earlier than 16.27. Power Siphon keeps a fixed beat instead.
  vars.set("timestamp", now);
  // The same living dudes are kept twice: the list serves the random draw, the vector gives a
  // fixed order to walk. Both are a snapshot, so a dude summoned by a knock-out hook during the
  // pulse is neither moved, nor a destination, nor counted as a neighbour. The list must be
  // destroyed by hand, so no return may be added between here and the end.
  const Value list = ds_list_create();
  std::vector<Value> ids;
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
    if (!real_gt(real(d.combatant_struct["hp"]), 0)) return;
    ds_list_add(list, d.id.value());
    ids.push_back(d.id.value());
  });
  double moved = 0;
  // A single dude has nobody to be moved to, and warp_deck_alone would call him alone.
  if (ids.size() >= 2) {
    for (const Value& fighter : ids) {
      // Knock-out hooks of an earlier move may have changed the field: positions are read anew.
      std::vector<o_combatant*> dudes;
      for (const Value& id : ids) {
        if (o_combatant* d = combatant_instance(id)) dudes.push_back(d);
      }
      o_combatant* me = combatant_instance(fighter);
      // Earlier moves of the same pulse count. If A and B are the only two dudes and both are
      // alone, A lands 80 pixels from B, and B, now having company, stays where he is unless a
      // hook has moved one of them.
      if (!me || !warp_deck_alone(*me, dudes)) continue;
      o_combatant* destination = nullptr;
      // The list also holds the fighter himself, so a draw can miss. The limit of 20 keeps the
      // loop finite; with two dudes and even odds all draws miss about once in a million, and he
      // then simply stays put until a later pulse.
      for (int tries = 0; tries < 20 && !destination; ++tries) {
        const Value drawn = ds_list_get_random(list);
        if (drawn != fighter) destination = combatant_instance(drawn);
      }
      if (!destination) continue;
      const double direction = random(360);
      // Called before the coordinates change, while he still stands at the place he is leaving.
      eff_spawn_teleport_ghost(fighter, 14925578);
      moved += 1;
      // He is placed before the hooks run, so whatever they do at his position happens at the new
      // one. Gravestone's knock-out hook, for example, puts its skeleton beside his landing point.
      me->x = destination->x + lengthdir_x(80, direction);
      me->y = destination->y + lengthdir_y(80, direction);
      // The order is fixed: the general knock-out hooks, those of his own type, then the ones that
      // come after a knock-out. His hit points are not touched at any stage, so a hook must not
      // take this event as proof that he is dead.
      gameplay_callback_emit("on_knockout", fighter);
      gameplay_callback_emit("on_knockout_" + engine::string(me->type), fighter);
      gameplay_callback_emit("on_post_knockout", fighter);
      // The dude is looked up afresh because the hooks have just run; a null result means there is
      // nobody left whose target needs resetting. The reset makes him choose again from where he
      // now stands.
      if (o_combatant* still = combatant_instance(fighter)) still->fixed_target_reset();
    }
  }
  // The counter and the sound are handled once for the whole pulse, so three moves add 3 to the
  // counter but play one sound.
  if (moved > 0) {
    gameplay_frame_increment_counter("r_warp_deck", moved);
    sonavel_play("sfx_warp_deck_teleport", COMBAT_SOUND_MODIFIER);
  }
  ds_list_destroy(list);
  return undefined;
}

// ---- Power Siphon -----------------------------------------------------------------------------

Value power_siphon_round_start(const Value& self, Args) {
  // Starting at 0 puts the first sharing one full interval into combat, unlike Warp Deck's early
  // first pulse.
  self["variables"].set("timestamp", 0);
  return undefined;
}

// On the beat of the interval: the timestamp moves on by the interval, not to the clock.
Value power_siphon_step(const Value& self, Args) {
  const Value vars = self["variables"];
  if (real_lt(real(MATCH_TIMER_SLOMO) - real(vars["timestamp"]), real(vars["interval"]))) {
    return undefined;
  }
  // With an interval of 2, a step at 2.03 sets the timestamp to 2, so the next sharing is due at 4
  // and not at 4.03. After a jump of the clock over several intervals, one sharing runs per step
  // until the beat has caught up.
  vars.set("timestamp", real(vars["timestamp"]) + real(vars["interval"]));
  power_siphon_redistribute();
  return undefined;
}

// ---- Shield Belt, Medical Nanites, Stasis Cube ------------------------------------------------

Value shield_belt_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "deflection", self["variables"]["deflection"]);
  }
  return undefined;
}

// Both bonuses are applied to the template handed over by the refresh hook, with the amounts read
// from the relic's variables at that moment.
Value medical_nanites_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  stat_template_stat_change(args[0], "toughness", vars["toughness"]);
  stat_template_stat_change(args[0], "regeneration", vars["regeneration"]);
  return undefined;
}

// Gives every enemy present at the start a timer as long as the window. stasis_cube_step takes
// over from the first step and replaces that value as long as the window is open.
Value stasis_cube_combat_start(const Value& self, Args) {
  const Value duration = self["variables"]["duration"];
  dynamic_timer_set("r_stasis_cube", relic_get_icon("r_stasis_cube"), duration);
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { e.attack_timer = real(duration); });
  return undefined;
}

// While the window lasts every enemy's attack timer is drawn anew each step, so that when it
// ends their first attacks come at scattered times.
Value stasis_cube_step(const Value& self, Args) {
  if (!real_lt(real(MATCH_TIMER_SLOMO), real(self["variables"]["duration"]))) return undefined;
  // The loop covers whichever enemies exist at this step, so one that appears during the window is
  // held as well. For an attack_maxtime of 1, the last draw leaves between 0.15 and 1 on the timer
  // when the window closes; the lower bound keeps a draw from landing at zero.
  with<o_combatant>(o_enemy_object(),
                    [&](o_combatant& e) { e.attack_timer = random_range(0.15, e.attack_maxtime); });
  return undefined;
}

// ---- OH DANG! Button --------------------------------------------------------------------------

// Whether an enemy could reach the point: it lies within the enemy's radius, the dude's radius
// and the enemy's attack range.
bool ohdang_blocked(const o_combatant& dude, double x, double y) {
  bool blocked = false;
  with<o_combatant>(dude.hostile_object, [&](o_combatant& e) {
    // The visit to the hostile instances cannot be broken off, so once one enemy blocks the point
    // the remaining ones are passed over here.
    if (blocked) return;
    // With radii of 30 and 30 and an attack range of 50, any point closer than 110 to the enemy's
    // centre is blocked.
    blocked = real_lt(point_distance(e.x, e.y, x, y), e.radius + dude.radius + e.attack_range);
  });
  return blocked;
}

// Answers the killing of a dude by giving him hit points again, moving him out of reach and
// striking back. The steps depend on their order: the HP check comes before any effect, the
// landing point is settled before he is moved, and the enemy is chosen from the new position.
Value ohdang_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["chance"])) return undefined;
  const Value me = args[0]["target"];
  o_combatant* f = combatant_instance(me);
  // Hit points above zero here mean that he has already been brought back, so the button must not
  // save him a second time or count a save.
  if (!f || real_gt(real(f->combatant_struct["hp"]), 0)) return undefined;
  scoreboard_save_increment_relic(f->type, "r_ohdang_button");
  // Only one real hit point is restored; the rest of his protection is the temporary health added
  // next, 0.25 of his max HP.
  combatant_hp_change(f->combatant_struct, 1);
  buff_apply_temp_health_percent(f->combatant_id, "r_ohdang_button", vars["temp_health"], 4,
                                 f->type, "r_ohdang_button");
  // Up to five tries, each to the right or the left give or take 45 degrees; the last one is
  // taken even when an enemy could reach it.
  const double distance = 2 * real(RUN_SPEED_PIXELS_PER_SECOND);
  double to_x = f->x, to_y = f->y;
  for (int tries = 0; tries < 5; ++tries) {
    const double offset = random_range(-45, 45);
    // The angle falls within 45 degrees of 0 or of 180, so at least about 0.71 of the distance is
    // sideways: a jump of 200 moves him 141 or more to the left or right and at most 141 up or
    // down.
    const double direction = real(choose({0, 180})) + offset;
    to_x = f->x + lengthdir_x(distance, direction);
    to_y = f->y + lengthdir_y(distance, direction);
    // The coordinates are overwritten on each try, so when no try breaks out the fifth one is what
    // remains in to_x and to_y.
    if (!ohdang_blocked(*f, to_x, to_y)) break;
  }
  eff_spawn_teleport_ghost(me, make_colour_rgb(64, 246, 44));
  f->x = to_x;
  f->y = to_y;
  // Height, vertical speed and stun are cleared with the move, so that he arrives on the ground
  // and able to act instead of finishing a fall or a stun from the old place.
  f->z = 0;
  f->z_speed = 0;
  f->stun_timer = 0;
  // Damage still ticking on him from before the blow could otherwise finish off a dude who has
  // just been left with one hit point.
  dude_remove_damage_over_time(*f);
  // Measured from the landing point, so the enemy shocked may be a different one from the enemy
  // who struck him down.
  const Value enemy = get_nearest_enemy(f->x, f->y, f->radius);
  // The blow may have come when no enemy is left to shock; the rescue stands either way.
  if (instance_exists(enemy)) {
    // At a damage variable of 1 the shock equals his dps_realtime, so a value of 40 deals 40.
    deal_damage(enemy, me, f->dps_realtime * real(vars["damage"]), -1, "", "r_ohdang_button", true);
  }
  gameplay_frame_increment_counter("r_ohdang_button");
  with(me, [&] { combatant_sound_play("sfx_combat_ohdang_button"); });
  return undefined;
}

}  // namespace

// One sharing of temporary health among the living roster dudes of the battle (summons take no
// part): those at or below the threshold share of their max HP are topped up to it, least HP
// and temporary health first, from the surplus of those above it, most first.
void power_siphon_redistribute() {
  // Each queue is ordered by temporary health plus HP. Receivers are taken from the low end and
  // givers from the high end, so the weakest dude is served first by the strongest.
  const Value receivers = ds_priority_create();
  const Value givers = ds_priority_create();
  const Value vars = relic_get_variables("r_power_siphon");
  const double threshold = real(vars["temp_health"]);
  const Value duration = vars["duration"];
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    if (d.temporary) return;
    const double hp = real(d.combatant_struct["hp"]);
    if (!real_gt(hp, 0)) return;
    const double temp = combatant_get_temp_hp_value(d.combatant_id);
    // The share is taken of max HP, not of current HP. A dude exactly at the threshold is queued
    // as a receiver with a need of 0 and drops out below without receiving anything.
    const double ratio = temp / real(d.stats["hpmax"]);
    ds_priority_add(real_gt(ratio, threshold) ? givers : receivers, d.id.value(), temp + hp);
  });
  while (!ds_priority_empty(receivers) && !ds_priority_empty(givers)) {
    o_combatant* receiver = combatant_instance(ds_priority_delete_min(receivers));
    if (!receiver) continue;
    // The amount missing up to the threshold. With 200 max HP, a threshold of 0.25 and 20
    // temporary health, he needs 50 - 20 = 30.
    double need = real(receiver->stats["hpmax"]) * threshold -
                  combatant_get_temp_hp_value(receiver->combatant_id);
    double received = 0;
    // Every pass with a live giver either covers the need or uses up that giver's surplus and
    // removes him, so the loop ends. Givers left in the queue go on to the next receiver.
    while (real_gt(need, 0) && !ds_priority_empty(givers)) {
      const Value giver_id = ds_priority_find_max(givers);
      o_combatant* giver = combatant_instance(giver_id);
      if (!giver) {
        ds_priority_delete_value(givers, giver_id);
        continue;
      }
      const double max_hp = real(giver->stats["hpmax"]);
      double gtemp = combatant_get_temp_hp_value(giver->combatant_id);
      // The smaller of need and surplus, so a giver is not pushed below the threshold himself. For
      // a need of 30, a giver with 100 max HP and 45 temporary health can spare 45 - 25 = 20; the
      // other 10 must come from the next giver.
      const double amount = std::min(need, gtemp - max_hp * threshold);
      combatant_remove_temporary_hp(giver->combatant_struct, amount);
      // Sharing moves health that already exists, so the amount taken comes off the running total
      // of what was generated.
      TEMP_HEALTH_GENERATED = real(TEMP_HEALTH_GENERATED) - amount;
      received += amount;
      need -= amount;
      gtemp -= amount;
      // A giver with surplus left keeps the priority he was queued with, so the same dude is drawn
      // on until his surplus is gone before the next one is touched.
      if (real_le(gtemp / max_hp, threshold)) ds_priority_delete_value(givers, giver_id);
    }
    // The contributions of several givers are granted as one buff, so its duration runs for the
    // whole sum together.
    if (real_gt(received, 0)) {
      buff_apply_temp_health(receiver->combatant_id, "r_power_siphon", received, duration,
                             receiver->type, "r_power_siphon");
    }
  }
  // Queues are not freed on their own; the loops above only use continue, so both are destroyed on
  // every run.
  ds_priority_destroy(receivers);
  ds_priority_destroy(givers);
  gameplay_frame_flash("r_power_siphon");
}

void init_scifi_relics() {
  init_cyborg_relics();
  init_quantum_relics();
  init_psionic_relics();
  init_time_relics();
  init_alien_relics();
  init_trooper_relics();
  init_mutant_relics();
  // One requirement value is made here and handed to all eight family relics below.
  const Value scifi = relic_set_family_requirement("scifi");
  // The numbered slots of a description are filled here, while the {variables|...} ones stay in
  // the text and name fields of the relic's variables. The hooks read those same fields, so a
  // number changed in the struct alters both text and effect, and a field renamed there must be
  // renamed in both.
  relic_set_define(
      "r_forcefield", "Force Field",
      engine::string("When a Dude takes damage that brings his {0} below "
                     "{variables|threshold|percent}, he gains {variables|deflection|percent} {1} "
                     "for {variables|duration} seconds.",
                     keyword("HP"), keyword_stat("deflection")),
      relic_set_icon("r_forcefield", "sp_relic_forcefield"), {"gt_hp", "deflection"},
      {{"requirements", scifi}},
      struct_create({{"threshold", 0.4},
                     {"deflection", 0.3},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(forcefield_round_start)},
       {"on_dude_take_damage", function_value(forcefield_take_damage)}});
  relic_set_define(
      "r_time_dilator", "Time Sink",
      engine::string("When a Dude {0}, he gains {variables|attack_speed|percent} {1} for "
                     "{variables|duration} seconds, stacking up to {variables|stack_max} times.",
                     keyword("Deflects"), keyword_stat("attack_speed")),
      relic_set_icon("r_time_dilator", "sp_relic_time_dilator"), {"deflection", "attack_speed"},
      {{"requirements", scifi}},
      struct_create({{"attack_speed", 0.03},
                     {"duration", 5},
                     {"stack_max", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(time_sink_round_start)},
       {"on_deflect_dude", function_value(time_sink_deflect)}});
  // The timestamp of 0 is only a starting entry; warp_deck_round_start replaces it before the
  // interval is measured.
  relic_set_define(
      "r_warp_deck", "Warp Deck",
      engine::string("Every {variables|interval} seconds, any Dude with no Zarav near him will get "
                     "{0}, teleported to a new location near a random Dude, and instantly revived "
                     "to his prior {1}.",
                     keyword("Knocked Out"), keyword("HP")),
      relic_set_icon("r_warp_deck", "sp_relic_warp_deck"), {"gt_knocked_out", "gt_hp"},
      {{"requirements", scifi}}, struct_create({{"interval", 8}, {"timestamp", 0}}),
      {{"on_round_start", function_value(warp_deck_round_start)},
       {"on_gameplay_step", function_value(warp_deck_step)}});
  // Siphoned health lasts 4 seconds and sharing comes every 2, so what was received on one beat is
  // normally still held on the next and counts towards the threshold.
  relic_set_define(
      "r_power_siphon", "Power Siphon",
      engine::string("Every {variables|interval} seconds, any Dude with {0} for less than "
                     "{variables|temp_health|percent} of his {1} will {2} some from other Zarav "
                     "who have extra to spare until he reaches this threshold. This {3} {4} lasts "
                     "for {variables|duration} seconds.",
                     keyword("Temporary Health"), keyword_stat("hpmax"), keyword("Siphon"),
                     keyword("Siphoned"), keyword("Temporary Health")),
      relic_set_icon("r_power_siphon", "sp_relic_power_siphon"),
      {"gt_temphealth", "gt_siphon", "hpmax"}, {{"requirements", scifi}},
      struct_create({{"interval", 2}, {"duration", 4}, {"temp_health", 0.25}, {"timestamp", 0}}),
      {{"on_round_start", function_value(power_siphon_round_start)},
       {"on_gameplay_step", function_value(power_siphon_step)}});
  relic_set_define("r_shield_belt", "Shield Belt",
                   engine::string("All Zarav gain {variables|deflection|percent} {0}.",
                                  keyword_stat("deflection")),
                   relic_set_icon("r_shield_belt", "sp_relic_shield_belt"), {"deflection"},
                   {{"requirements", scifi}}, struct_create({{"deflection", 0.15}}),
                   {{"on_stat_refresh", function_value(shield_belt_refresh)}});
  relic_set_define("r_stasis_cube", "Stasis Cube",
                   "Enemies cannot attack until {variables|duration} seconds after combat starts.",
                   relic_set_icon("r_stasis_cube", "sp_relic_stasis_cube"), {},
                   {{"requirements", scifi}}, struct_create({{"duration", 1.5}}),
                   {{"on_combat_start", function_value(stasis_cube_combat_start)},
                    {"on_gameplay_step", function_value(stasis_cube_step)}},
                   true);
  relic_set_define(
      "r_ohdang_button", "OH DANG! Button",
      engine::string("When a Dude takes {0}, he has a {variables|chance|percent} chance to shock a "
                     "nearby enemy for {variables|damage|percent} of his {1} as {2}. He then "
                     "survives by teleporting away with {3} equal to "
                     "{variables|temp_health|percent} of his {4}.",
                     keyword("Fatal Damage"), keyword_stat("dps"), keyword("Direct Damage"),
                     keyword("Temporary Health"), keyword_stat("hpmax")),
      relic_set_icon("r_ohdang_button", "sp_relic_ohdang_button"),
      {"gt_fatal_damage", "gt_direct_damage", "gt_temphealth", "dps", "hpmax"},
      {{"requirements", scifi}},
      struct_create({{"chance", 0.2}, {"damage", 1}, {"temp_health", 0.25}}),
      {{"on_dude_killed", function_value(ohdang_killed)}});
  relic_set_define("r_medical_nanites", "Medical Nanites",
                   engine::string("All Zarav gain {variables|toughness|percent} {0} and "
                                  "{variables|regeneration|percent} {1}.",
                                  keyword_stat("toughness"), keyword_stat("regeneration")),
                   relic_set_icon("r_medical_nanites", "sp_relic_medical_nanites"),
                   {"toughness", "regeneration"}, {{"requirements", scifi}},
                   struct_create({{"regeneration", 0.01}, {"toughness", 0.05}}),
                   {{"on_stat_refresh", function_value(medical_nanites_refresh)}});
}

}  // namespace skirmada
