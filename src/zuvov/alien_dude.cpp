/*
 * Drives a dude who, on a timer, seizes a random fighter of the dude type above him and makes him
 * dash at a chosen enemy. The step hook counts down and calls alien_dude_cast_beam, which picks
 * the fighter, has alien_dude_set_beam_destination choose the enemy and start the dash, and then
 * adds the beam's visual and a record of the target. The fighter carries beamed and beam_source,
 * which the relics' dash-end hooks read on arrival, while the records on the alien serve the
 * Probe's damage hook. The casting functions take the alien from self, so callers must have set
 * it.
 */
#include "src/zuvov/alien_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_tractor_beam.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kAlien("alien");
const Value kRInertiaBubble("r_inertia_bubble");
const Value kRBeamSplitter("r_beam_splitter");
const Value kRBrainImplant("r_brain_implant");
const Value kRDissectionKit("r_dissection_kit");
const Value kRProbe("r_probe");
const Value kTractorBeamPool("tractor_beams");

// Seconds off the cooldown. alien_setup subtracts this constant and init_alien_relics puts the
// same one into the relic's text, so the two stay equal.
constexpr double kInertiaBubbleReduction = 1;
// Keeps the first cast a little after set-up even when the random part comes out as 0.
constexpr double kFirstCastOffset = 0.1;
// The wait after a step that beamed nobody: shorter than the normal 3 or 2 seconds, yet long
// enough to avoid a search on each step.
constexpr double kRetryDelay = 1;
constexpr double kFixedTargetTime = 1;
// Start value of the search for the lowest hit points; an enemy at or above it is not picked by
// that search.
constexpr double kLowestHpStart = 10000000;
constexpr double kNearestStart = 1000000;

o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Stores the beam's state on the instance. The cooldown is 3 seconds, or 3 - 1 = 2 with the
// Inertia Bubble; the relic is looked up here and not at each cast.
Value alien_setup(const Value&, Args) {
  o_combatant* self = self_fighter("alien_setup");
  if (!self) return undefined;
  double cooldown = real(dude_synergy_get_variable_value(kAlien, "cooldown"));
  if (relic_owned(kRInertiaBubble)) cooldown -= kInertiaBubbleReduction;
  self->set("beam_cooldown", cooldown);
  // Spreads the first casts: with a cooldown of 3 the first beam comes between 0.1 and about 3.1
  // seconds, so several aliens do not fire in unison.
  self->set("beam_cooldown_timer", random(cooldown) + kFirstCastOffset);
  // Read once and kept for the casts to come. If it is undefined, alien_dude_cast_beam gives up at
  // once.
  self->set("beam_target_type", roster_get_prior_dude_type(kAlien));
  // Holds one record per beamed dude with the time of his latest beam. alien_dude_cast_beam writes
  // them; probe_deal_damage reads them and removes the old ones.
  self->set("beam_targets", array_create(0));
  return undefined;
}

Value alien_step(const Value&, Args) {
  o_combatant* self = self_fighter("alien_step");
  if (!self) return undefined;
  double timer = real(self->get("beam_cooldown_timer")) - real(SLOMO_SECONDS);
  self->set("beam_cooldown_timer", timer);
  if (real_gt(timer, 0)) return undefined;
  // Adds the cooldown to the overshoot instead of starting afresh, so the rhythm does not drift: a
  // timer at -0.02 with a cooldown of 3 gives a wait of 2.98.
  self->set("beam_cooldown_timer", timer + real(self->get("beam_cooldown")));
  const int casts = relic_owned(kRBeamSplitter) ? 2 : 1;
  bool any = false;
  // The call stands to the left of the || so that the second beam is cast even after the first
  // succeeded; with any in front, it would be skipped.
  for (int i = 0; i < casts; ++i) any = alien_dude_cast_beam() || any;
  if (any) {
    combatant_sound_play(Value("sfx_combat_alien_beam"));
  } else {
    // Nobody was beamed, so the full cooldown set above gives way to the short retry.
    self->set("beam_cooldown_timer", kRetryDelay);
  }
  return undefined;
}

// The bonus on the roster card of the type the beam draws from.
Value tractor_beam_stat_push(const Value&, Args) {
  // Asks the roster directly, since this hook works on the roster card and has no alien's
  // beam_target_type at hand.
  const Value above = roster_get_prior_dude_type(kAlien);
  if (above.is_undefined()) return undefined;
  dude_bonus_add_from_dude_type(above, kAlien, Value(loctext("dude_alien_tbeam_target")), -1);
  return undefined;
}

// Demands a dude who can set off at once. The dashing test also keeps the second cast of the Beam
// Splitter from taking a dude whose dash is already under way.
bool beam_candidate(const o_combatant& f) {
  return f.alive && !f.dashing && real_gt(f.record_hp(), 0) && !f.invulnerable &&
         real_le(f.stun_timer, 0);
}

// ---- Relics ------------------------------------------------------------------------------------

Value rad_infusion_round_start(const Value& self, Args) {
  // Here self is the relic, and rad_infusion_dash_end reads the buff back from the same variables.
  // The relic calls its variable crit while the stat is crit_chance, so the key changes here.
  const Value vars = self["variables"];
  vars.set("buff_struct", struct_create({{"id", "r_rad_infusion"},
                                         {"duration", vars["duration"]},
                                         {"stack_max", vars["stack_max"]},
                                         {"stats", struct_create({{"crit_chance", vars["crit"]},
                                                                  {"damage", vars["damage"]}})}}));
  return undefined;
}

Value rad_infusion_dash_end(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(args[0], [&](o_combatant& dude) {
    // The hook is registered for the dash ends of dudes in general; beamed filters out the dashes
    // that no beam caused.
    if (dude.beamed) buff_apply(dude.combatant_id, buff);
  });
  return undefined;
}

Value brain_implant_stat_push(const Value&, Args) {
  const Value above = roster_get_prior_dude_type(kAlien);
  if (above.is_undefined()) return undefined;
  dude_bonus_add_relic(above, kRBrainImplant, Value(relic_get_name(kRBrainImplant)), -1);
  return undefined;
}

// Starts the half-second clock at 0 and fixes the partner type for the round. If the match timer
// starts over, a stamp left from an earlier round would lie ahead of it and hold back the
// equalising.
Value brain_implant_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("redistribution_timestamp", 0);
  vars.set("target_dude_type", roster_get_prior_dude_type(kAlien));
  return undefined;
}

// The living dudes' hit points and maximum hit points, added to the sums.
void living_hp_sums(const Value& ids, double& hp, double& hpmax) {
  const double n = real(array_length(ids));
  for (double i = 0; i < n; ++i) {
    const Value dude = dude_get(ids.at(i));
    // A dead dude adds neither hit points nor maximum, so he does not pull down the fraction of
    // the living.
    if (!dude.is_struct_value() || !real_gt(real(dude["hp"]), 0)) continue;
    hp += real(dude["hp"]);
    hpmax += real(dude["stats"]["hpmax"]);
  }
}

// Dead dudes are passed over here too; otherwise the shared fraction would give them hit points
// again.
void living_hp_set(const Value& ids, double fraction) {
  const double n = real(array_length(ids));
  for (double i = 0; i < n; ++i) {
    const Value dude = dude_get(ids.at(i));
    if (dude.is_struct_value() && real_gt(real(dude["hp"]), 0))
      combatant_hp_set_percent(dude, fraction);
  }
}

// Pools the hit points of the aliens and of the type above them and gives each living one the same
// fraction of his maximum. An alien at 50 of 100 and a partner at 150 of 200 make 200 / 300, so
// they go to about 67 and 133, and the total stays 200.
Value brain_implant_step(const Value& self, Args) {
  const Value vars = self["variables"];
  const double stamp = real(vars["redistribution_timestamp"]);
  if (!real_gt(real(MATCH_TIMER_SLOMO) - stamp, 0.5)) return undefined;
  // Moves on by exactly 0.5 and not to the current time, so the rest of a long step carries over.
  // It stands before the returns below, so the clock keeps running while there is nothing to
  // equalise.
  vars.set("redistribution_timestamp", stamp + 0.5);
  const Value partner = vars["target_dude_type"];
  if (partner.is_undefined()) return undefined;
  const Value aliens = dude_type_get_dude_ids(kAlien);
  const Value targets = dude_type_get_dude_ids(partner);
  double hp = 0, hpmax = 0;
  living_hp_sums(aliens, hp, hpmax);
  // Tested before the partners are added: without a living alien there is no link. Without a
  // living partner the aliens still even out among themselves.
  if (real_le(hp, 0)) return undefined;
  living_hp_sums(targets, hp, hpmax);
  // Keeps the division below from dividing by 0.
  if (real_le(hpmax, 0)) return undefined;
  const double fraction = hp / hpmax;
  living_hp_set(aliens, fraction);
  living_hp_set(targets, fraction);
  return undefined;
}

// The independent flag goes with the words "Independently Stacking" in the relic's text; the other
// buffs built here are given a stack limit instead.
Value ufo_wax_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_ufo_wax"},
                          {"duration", vars["duration"]},
                          {"independent", true},
                          {"stats", struct_create({{"deflection", vars["deflection"]}})}}));
  return undefined;
}

Value ufo_wax_dash_end(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value buff = self["variables"]["buff_struct"];
  with<o_combatant>(args[0], [&](o_combatant& dude) {
    if (!dude.beamed) return;
    buff_apply(dude.combatant_id, buff);
    // beam_source was stored when the beam was cast, so the buff reaches the alien who sent this
    // dude and not his fellow aliens.
    with<o_combatant>(dude.beam_source,
                      [&](o_combatant& alien) { buff_apply(alien.combatant_id, buff); });
  });
  return undefined;
}

Value inertia_bubble_dash_end(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value factor = self["variables"]["damage"];
  with<o_combatant>(args[0], [&](o_combatant& dude) {
    if (!dude.beamed) return;
    // The alien counts as the source, but strength and place come from the dude: at a DPS of 80
    // the explosion deals 80 * 0.5 = 40 where he arrives. The 400 is its reach and the 5 its limit
    // of enemies.
    deal_aoe_damage(dude.beam_source, dude.dps_realtime * factor, dude.x, dude.y, 400, -1, "",
                    kRInertiaBubble, undefined, true, 5, undefined, undefined, undefined);
  });
  return undefined;
}

// Marks the type below the aliens, whereas the other two roster-card hooks here mark the type
// above.
Value dissection_kit_stat_push(const Value&, Args) {
  const Value below = roster_get_next_dude_type(kAlien);
  if (below.is_undefined()) return undefined;
  dude_bonus_add_relic(below, kRDissectionKit, Value(relic_get_name(kRDissectionKit)), 1);
  return undefined;
}

// Rescues a dying dude of the type below: a living alien heals him and then beams him at an enemy.
// The chance of 0.3 is rolled first, so about 7 in 10 calls end before the roster is searched.
Value dissection_kit_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value vars = self["variables"];
  if (!random_roll(vars["recovery_chance"])) return undefined;
  const Value info = args[0];
  with<o_combatant>(info["target"], [&](o_combatant& dude) {
    // Hit points above 0 mean that he is no longer dying, for instance after a heal by another
    // hook.
    if (real_gt(dude.record_hp(), 0)) return;
    const Value below = roster_get_next_dude_type(kAlien);
    if (below.is_undefined() || dude.type != below) return;
    // Kept as an id for the calls below that run with an alien as self.
    const Value saved = dude.id.value();
    const Value living = ds_list_create();
    const Value aliens = dude_type_get_dude_ids(kAlien);
    const double n = real(array_length(aliens));
    for (double i = 0; i < n; ++i) {
      with<o_combatant>(combatant_get_instance(aliens.at(i)), [&](o_combatant& alien) {
        if (real_gt(alien.record_hp(), 0)) ds_list_add(living, alien.id.value());
      });
    }
    // Without a living alien nobody can rescue him. The list is destroyed on this way out as well
    // as at the end.
    if (ds_list_empty(living)) {
      ds_list_destroy(living);
      return;
    }
    const Value healer = ds_list_get_random(living);
    // The heal comes before the beam, so the dude has hit points again when he is sent off. The
    // hp_restored of 1.0 is the full share.
    heal_percent(saved, healer, vars["hp_restored"], kRDissectionKit);
    gameplay_frame_increment_counter(kRDissectionKit);
    scoreboard_save_increment_relic(kAlien, kRDissectionKit);
    // Makes the healer self, since alien_dude_cast_beam takes the caster from there. Naming the
    // dude bypasses the random choice and beam_candidate, and the healer's own cooldown timer is
    // not touched.
    with(healer, [&] { alien_dude_cast_beam(saved); });
    ds_list_destroy(living);
  });
  return undefined;
}

// Adds a bonus hit to a direct hit, from the damage of the dudes this alien beamed within the
// relic's duration. Two dudes with damage 40 and 60, both beamed in the last 2 seconds, give (40 +
// 60) * 0.25 = 25.
Value probe_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // A killing blow leaves no target for the bonus hit.
  if (static_cast<bool>(info["killing_blow"])) return undefined;
  if (!static_cast<bool>(info["direct_attack"])) return undefined;
  const Value vars = self["variables"];
  const double duration = real(vars["duration"]);
  with<o_combatant>(info["source"], [&](o_combatant& alien) {
    const Value records = alien.get("beam_targets");
    if (!records.is_array()) return;
    double bonus = 0;
    // Runs from the end down because entries are deleted on the way. The deletions are not stored
    // back with set, so the code relies on records being the very array that the instance holds.
    for (double i = real(array_length(records)) - 1; i >= 0; --i) {
      const Value record = records.at(i);
      const o_combatant* beamed = combatant_instance(record["instance"]);
      if (!beamed) {
        array_delete(records, i, 1);
      } else if (real_le(real(MATCH_TIMER_SLOMO) - real(record["timestamp"]), duration)) {
        // The damage is read now and not when the beam was cast, so a buff the dude has gained
        // since then counts.
        bonus += beamed->damage_realtime;
      } else {
        // Expired records are removed here, which keeps the array short.
        array_delete(records, i, 1);
      }
    }
    // With no recent beam the sum is 0, and no empty hit is dealt.
    if (!real_gt(bonus, 0)) return;
    deal_damage(info["target"], alien.id.value(), bonus * vars["damage"], undefined, undefined,
                kRProbe, false, undefined, true, undefined, undefined);
  });
  return undefined;
}

// The stat and the relic's variable share one name here, so one string serves for both. It is
// copied into the lambda because the hook outlives this call.
Value alien_stat_change(const char* stat) {
  const std::string name = stat;
  return function_value([name](const Value& self, Args args) {
    if (!args.empty()) stat_template_stat_change(args[0], Value(name), self["variables"][name]);
    return Value();
  });
}

}  // namespace

void init_alien_dude() {
  LOCTEXT->sort_key_default = "zuvov";
  skd_loctext_setup("dude_alien_tbeam_target", "Tractor Beam Target",
                    "This appears on the Dude Type above the Alien Dude in the Ranch sidebar, "
                    "because the Alien Dude moves that Dude around with his tractor beam.");
  const Value thrown = sound_fallback("sfx_dude_alien_thrown", "sfx_dude_ghost_thrown");
  const Value recruit = sound_fallback("sfx_dude_alien_recruit", "sfx_dude_ghost_recruit");
  const Value roles = array_of({Value("single_target")});
  const std::string description = engine::string(
      "Every {variables|cooldown} seconds, he Beams a random Dude of the {0} immediately above "
      "him on the {1}, forcing him to {2} to the enemy with the lowest {3} and attack it.",
      keyword_variable("Dude Type"), keyword("Roster"), keyword("Dash"), keyword("HP"));
  // The cooldown of 3 stands in one place: the description shows it through {variables|cooldown}
  // and alien_setup reads it by the same key.
  const Value synergy =
      struct_create({{"name", "Tractor Beam"},
                     {"glossary", array_of({Value("gt_roster"), Value("gt_dash"), Value("gt_hp")})},
                     {"variables", struct_create({{"cooldown", 3}})},
                     {"description", Value(description)},
                     {"stat_push", function_value(tractor_beam_stat_push)}});
  // The colour is packed as blue * 65536 + green * 256 + red: 17 * 65536 + 255 * 256 + 156 =
  // 1179548.
  const Value literal = struct_create({{"sprite", dude_body_sprite("alien")},
                                       {"icon", dude_icon_sprite("alien")},
                                       {"color", 1179548},  // red 156, green 255, blue 17
                                       {"tags", "scifi"},
                                       {"get_thrown_sound", thrown},
                                       {"recruit_sound", recruit},
                                       {"positional", true},
                                       {"roles", roles},
                                       {"best_run_required", 10},
                                       {"size", 1.5},
                                       {"hpmax", 1.3},
                                       {"attack_speed", 1},
                                       {"dps", 1},
                                       {"speed", 1},
                                       {"deflection", 0.1},
                                       {"synergies", array_of({synergy})},
                                       {"on_setup", function_value(alien_setup)},
                                       {"on_step", function_value(alien_step)}});
  struct_new<DudeType>(kAlien, Value("Alien Dude"), literal);
}

// Returns true when a dash has been started, which alien_step uses to choose between the sound and
// the retry. Without an argument it draws at random from the fit dudes of beam_target_type; with a
// fighter the list holds just him and the rest of the way is shared.
bool alien_dude_cast_beam(const Value& fighter) {
  o_combatant* self = self_fighter("alien_dude_cast_beam");
  if (!self) return false;
  const Value target_type = self->get("beam_target_type");
  if (target_type.is_undefined()) return false;
  const Value candidates = ds_list_create();
  if (!fighter.is_undefined()) {
    ds_list_add(candidates, fighter);
  } else {
    const Value ids = dude_type_get_dude_ids(target_type);
    for (double i = real(array_length(ids)) - 1; i >= 0; --i) {
      const o_combatant* f = combatant_instance(combatant_get_instance(ids.at(i)));
      if (f && beam_candidate(*f)) ds_list_add(candidates, f->id.value());
    }
  }
  if (ds_list_empty(candidates)) {
    ds_list_destroy(candidates);
    return false;
  }
  const Value picked = ds_list_get_random(candidates);
  ds_list_destroy(candidates);
  // If no enemy can be found, the cast ends before the visual, the temporary health and the
  // record, so a failed beam leaves none of them behind.
  if (!alien_dude_set_beam_destination(picked)) return false;
  const Value alien = self->id.value();
  if (auto* beam = instance_get<eff_tractor_beam>(
          instance_create_pooled(self->x, self->y, eff_tractor_beam_object(), kTractorBeamPool))) {
    // Called before the caster and the target are filled in, so the values it sets cannot
    // overwrite them.
    beam->on_create();
    beam->caster = alien;
    beam->target_instance = picked;
  }
  // This is the relic's temporary health, 0.1 of the maximum for 2 seconds: 50 for a dude with
  // 500. The additional target comes from the second call in alien_step.
  if (relic_owned(kRBeamSplitter)) {
    const Value vars = relic_get_variables(kRBeamSplitter);
    with<o_combatant>(picked, [&](o_combatant& f) {
      buff_apply_temp_health_percent(f.combatant_id, kRBeamSplitter, vars["temp_health"],
                                     vars["duration"], kAlien, kRBeamSplitter);
    });
  }
  Value records = self->get("beam_targets");
  // If the field holds no array, a new one is stored on the instance first; the push below then
  // goes through the same handle and is not stored again.
  if (!records.is_array()) {
    records = array_create(0);
    self->set("beam_targets", records);
  }
  for (double i = real(array_length(records)) - 1; i >= 0; --i) {
    const Value record = records.at(i);
    // A dude beamed again gets a new time on his old record and not a second record, or
    // probe_deal_damage would add his damage twice.
    if (record["instance"] == picked) {
      record.set("timestamp", MATCH_TIMER_SLOMO);
      return true;
    }
  }
  array_push(records, struct_create({{"instance", picked}, {"timestamp", MATCH_TIMER_SLOMO}}));
  return true;
}

// One pass over the enemies gathers three choices, used in this order: the nearest whom one hit
// would finish, the one with the lowest hit points among those who can take two hits, and the
// nearest of all. With damage 50, an enemy at 40 goes first; failing that, the lowest from 100
// upwards; one at 70 can be chosen only as the nearest.
bool alien_dude_set_beam_destination(const Value& fighter) {
  o_combatant* f = combatant_instance(fighter);
  if (!f || !instance_exists(fighter)) return false;
  const Instance* self = self_instance_as<o_combatant>("alien_dude_set_beam_destination");
  // Taken before the with below, which moves self on to the enemies.
  const Value alien = self ? self->id.value() : Value(noone);
  const double one_hit = f->damage_realtime;
  const double sturdy = 2 * one_hit;
  Value lowest = noone, nearest = noone;
  double lowest_hp = kLowestHpStart, nearest_distance = kNearestStart;
  const Value queue = ds_priority_create();
  with<o_combatant>(f->hostile_object, [&](o_combatant& e) {
    if (!e.alive || e.invisible || e.incapacitated) return;
    const double hp = e.record_hp();
    // Enemies with 1 hit point or less are passed over by all three choices.
    if (!real_gt(hp, 1)) return;
    const double distance = point_distance(e.x, e.y, f->x, f->y) - (e.radius - f->radius);
    const Value enemy = e.id.value();
    // Queued by distance, so the smallest entry is the nearest enemy whom one hit would finish.
    if (real_le(hp, one_hit)) ds_priority_add(queue, enemy, distance);
    if (real_ge(hp, sturdy) && real_lt(hp, lowest_hp)) {
      lowest = enemy;
      lowest_hp = hp;
    }
    if (real_lt(distance, nearest_distance)) {
      nearest = enemy;
      nearest_distance = distance;
    }
  });
  // The nearest enemy is the fallback; if no enemy qualified it is still noone, and the existence
  // check below returns false.
  Value destination = nearest;
  if (!ds_priority_empty(queue)) {
    destination = ds_priority_find_min(queue);
  } else if (lowest != Value(noone)) {
    destination = lowest;
  }
  // Destroyed before the check below, so the failing way out frees the queue too.
  ds_priority_destroy(queue);
  if (!instance_exists(destination)) return false;
  // Both marks are set before the dash starts, so hooks that run during dash_start find them in
  // place.
  f->beamed = true;
  f->beam_source = alien;
  f->dash_start(destination);
  // dash_target is read after dash_start, so it belongs to this dash. The fighter's target is
  // fixed to it for kFixedTargetTime, in line with the ability's promise that he attacks the
  // chosen enemy.
  f->fixed_target_set(f->dash_target, kFixedTargetTime);
  return true;
}

// The texts share the keywords built here. Relics without a hook for part of their effect have it
// in the casting code or in alien_setup, so a change to such a relic has to be made there too.
void init_alien_relics() {
  const std::string alien = keyword_dude(kAlien);
  const std::string beam = keyword_ability(kAlien);
  const Value requirement = class_relic_requirements("alien");
  class_relic_define(
      "r_rad_infusion", "RAD Infusion",
      engine::string("Zarav affected by {0} gain {variables|damage|percent} {1} and "
                     "{variables|crit|percent} {2} for {variables|duration} seconds after "
                     "arriving at their target, stacking up to {variables|stack_max} times.",
                     beam, keyword_stat("damage"), keyword_stat("crit_chance")),
      "sp_relic_rad_infusion", {"alien", "damage", "crit_chance"}, requirement,
      struct_create({{"crit", 0.05},
                     {"damage", 0.25},
                     {"duration", 2},
                     {"stack_max", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rad_infusion_round_start)},
       {"on_dude_dash_end", function_value(rad_infusion_dash_end)}});
  const std::string alien_s = keyword_dude(kAlien, false, true);
  // Has no hooks: alien_step makes the second cast, and alien_dude_cast_beam gives the temporary
  // health from these variables.
  class_relic_define(
      "r_beam_splitter", "Beam Splitter",
      engine::string("The {0} {1} now targets an additional Dude, and it applies {2} equal to "
                     "{variables|temp_health|percent} of the target Dude's {3} for "
                     "{variables|duration} seconds.",
                     alien_s, beam, keyword("Temporary Health"), keyword_stat("hpmax")),
      "sp_relic_beam_splitter", {"alien", "gt_temphealth", "hpmax"}, requirement,
      struct_create({{"temp_health", 0.1}, {"duration", 2}}));
  const std::string aliens = keyword_dude(kAlien, true);
  // The timestamp and the target type are running state and not settings:
  // brain_implant_round_start sets both, and the step hook moves the timestamp on.
  class_relic_define(
      "r_brain_implant", "Brain Implant",
      engine::string("The {0} gains {variables|regeneration|percent} {1}. Every {2}, all {3} {4} "
                     "their {5} with the Zarav immediately above them on the {6}.",
                     alien, keyword_stat("regeneration"), keyword_variable("half-second"), aliens,
                     keyword("Equalize"), keyword("HP"), keyword("Roster")),
      "sp_relic_brain_implant", {"gt_hp_equalizing", "gt_hp", "gt_roster", "regeneration"},
      requirement,
      struct_create({{"regeneration", 0.05},
                     {"redistribution_timestamp", 0},
                     {"target_dude_type", undefined}}),
      {{"on_stat_push", function_value(brain_implant_stat_push)},
       {"on_stat_refresh_alien", alien_stat_change("regeneration")},
       {"on_round_start", function_value(brain_implant_round_start)},
       {"on_gameplay_step", function_value(brain_implant_step)}});
  class_relic_define(
      "r_ufo_wax", "UFO Wax",
      engine::string("When the {0} {1} ends, he and his {2} target both gain an {3} "
                     "{variables|deflection|percent} {4} for {variables|duration} seconds.",
                     alien_s, beam, beam, keyword("Independently Stacking"),
                     keyword_stat("deflection")),
      "sp_relic_ufo_wax", {"alien", "gt_independent", "deflection"}, requirement,
      struct_create({{"deflection", 0.15}, {"duration", 3}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(ufo_wax_round_start)},
       {"on_dude_dash_end", function_value(ufo_wax_dash_end)}});
  // The hook covers the explosion alone; the shorter cooldown is applied in alien_setup when the
  // relic is owned.
  class_relic_define(
      "r_inertia_bubble", "Inertia Bubble",
      engine::string("The {0} of {1} is reduced by {variables|reduction} second. When a Dude "
                     "arrives at his {2} destination, he causes an explosion that deals damage "
                     "split between surrounding enemies for {variables|damage|percent} of his {3}.",
                     keyword("Cooldown"), beam, beam, keyword_stat("dps")),
      "sp_relic_inertia_bubble", {"alien", "gt_cooldown", "dps"}, requirement,
      struct_create({{"reduction", kInertiaBubbleReduction}, {"damage", 0.5}}),
      {{"on_dude_dash_end", function_value(inertia_bubble_dash_end)}});
  class_relic_define(
      "r_dissection_kit", "Dissection Kit",
      engine::string("When the {0} below the {1} on the {2} takes {3}, he has a "
                     "{variables|recovery_chance|percent} chance to fully {4} and immediately "
                     "get {5}.",
                     keyword_variable("Dude Type"), alien, keyword("Roster"),
                     keyword("Fatal Damage"), keyword("Heal"), keyword("Tractor Beamed")),
      "sp_relic_dissection_kit", {"alien", "gt_roster", "gt_fatal_damage", "gt_heal"}, requirement,
      struct_create({{"recovery_chance", 0.3}, {"hp_restored", 1.0}}),
      {{"on_stat_push", function_value(dissection_kit_stat_push)},
       {"on_dude_killed", function_value(dissection_kit_killed)}});
  // The duration of 2 is compared with the age of each beam record, while the 0.25 scales the
  // summed damage of the dudes. The hpmax bonus goes its own way through the refresh hook.
  class_relic_define(
      "r_probe", "Probe",
      engine::string("The {0} gains {variables|hpmax|percent} {1}. For {variables|duration} "
                     "seconds after he uses {2} on a Dude, the {3} {4} deals bonus damage equal "
                     "to {variables|damage|percent} of that Dude's {5}.",
                     alien, keyword_stat("hpmax"), beam, alien_s, keyword("Direct Damage"),
                     keyword_stat("damage")),
      "sp_relic_probe", {"alien", "gt_direct_damage", "hpmax", "damage"}, requirement,
      struct_create({{"hpmax", 0.3}, {"damage", 0.25}, {"duration", 2}}),
      {{"on_stat_refresh_alien", alien_stat_change("hpmax")},
       {"on_deal_damage_alien", function_value(probe_deal_damage)}});
}

}  // namespace skirmada
