/*
 * Builds the Quantum dude, the temporary Echo dude he summons, and the relics that change how the
 * pair works. The two are linked both ways: the summoner keeps his echoes' ids in
 * `echo_instances`, and an echo keeps his id in `quantum_summoner`. On a timer the Quantum fills
 * up his echoes, and each echo regularly heals the most injured roster dude, with strength and
 * credit taken from the summoner. Relic hooks use the same links to share health, trigger extra
 * heals or spend an echo to save a dude. The links are set up by the setup hooks and the summon,
 * which must come before the step hooks that read them.
 */
#include "src/zuvov/quantum_dude.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/combat/world_units.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kQuantum("quantum");
const Value kEcho("echo");
const Value kRQuantumTunnel("r_quantum_tunnel");
const Value kRDuality("r_duality");
const Value kRWaveFunction("r_wave_function");
const Value kRSchrodingersBox("r_schrodingers_box");
const Value kRSuperposition("r_superposition");
const Value kRQuarkNugget("r_quark_nugget");

o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Takes the first synergy of the registered type, so the one holding `summon_interval` and
// `dps_to_healing` must stay first. Echo setup reads it too, because the Echo type has no
// synergies of its own.
Value quantum_variables() { return dude_type_get(kQuantum)["synergies"].at(0)["variables"]; }

// A fighter without a record counts as having 0 health, so the callers' checks treat him as dead
// and need no null test of their own.
double record_hp(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? real(r->hp) : 0;
}

Value quantum_setup(const Value&, Args) {
  o_combatant* self = self_fighter("quantum_setup");
  if (!self) return undefined;
  const Value vars = quantum_variables();
  self->set("echo_summon_interval", vars["summon_interval"]);
  // Starting at 0 makes the first step summon at once rather than after a full interval.
  self->set("echo_summon_cooldown_timer", 0);
  // Quantum Tunnel is checked once, at setup. The 2 used in play is written here, while the
  // relic's `num_active` supplies the number in its text.
  self->set("echo_num_to_summon", relic_owned(kRQuantumTunnel) ? 2 : 1);
  // The summon adds to this array, the step hooks remove lost echoes from it, and Wave Function
  // walks it to find casters.
  self->set("echo_instances", array_create(0));
  return undefined;
}

Value quantum_step(const Value&, Args) {
  o_combatant* self = self_fighter("quantum_step");
  if (!self) return undefined;
  double timer = real(self->get("echo_summon_cooldown_timer")) - real(SLOMO_SECONDS);
  if (real_gt(timer, 0)) {
    self->set("echo_summon_cooldown_timer", timer);
    return undefined;
  }
  // The overshoot is carried into the next wait: a timer at -0.02 restarts at 4.98, not 5, so
  // uneven step lengths don't slow the average rate.
  self->set("echo_summon_cooldown_timer", timer + real(self->get("echo_summon_interval")));
  const Value echoes = self->get("echo_instances");
  // Lost echoes are cleared just before the refill, and so are replaced at the next tick, not at
  // the moment they die: one lost a second after a tick is replaced about 4 seconds later. Going
  // backwards keeps the remaining indexes valid while entries are deleted.
  for (double i = array_length(echoes) - 1; i >= 0; --i) {
    const o_combatant* echo = instance_get<o_combatant>(echoes.at(i));
    if (!echo || real_le(record_hp(*echo), 0)) array_delete(echoes, i, 1);
  }
  // Fills up to the limit and doesn't add beyond it: with a limit of 2 and one echo alive, one is
  // summoned. The loop relies on `echoes` being the same array the summon pushes to.
  while (array_length(echoes) < real(self->get("echo_num_to_summon"))) {
    const double before = array_length(echoes);
    // A random direction in degrees puts the echo on the edge of the summoner's body. The sine is
    // subtracted because y grows downwards.
    const double direction = irandom(360);
    const double distance = self->radius;
    quantum_dude_summon_echo(self->x + distance * dcos(direction),
                             self->y - distance * dsin(direction));
    // A summon can end without adding an echo, for instance when the spawn yields no instance.
    // Without this exit the length would stay the same and the loop would never finish.
    if (!(array_length(echoes) > before)) break;
  }
  return undefined;
}

Value echo_setup(const Value&, Args) {
  o_combatant* self = self_fighter("echo_setup");
  if (!self) return undefined;
  const Value vars = quantum_variables();
  // Holds a placeholder until `quantum_dude_summon_echo` writes the summoner's id, once the spawn
  // has returned an instance.
  self->set("quantum_summoner", -4);
  self->set("echo_heal_proportion", vars["dps_to_healing"]);
  self->set("heal_cooldown_interval", 1);
  // A random start within the first second spreads the heals out, so two echoes summoned in the
  // same step need not heal in the same step.
  self->set("heal_cooldown_timer", random(real(self->get("heal_cooldown_interval"))));
  self->revivable = false;
  self->ethereal = true;
  return undefined;
}

Value echo_step(const Value&, Args) {
  o_combatant* self = self_fighter("echo_step");
  if (!self || real_le(record_hp(*self), 0) || !self->alive) return undefined;
  const o_combatant* summoner = instance_get<o_combatant>(self->get("quantum_summoner"));
  // An echo can't outlast its summoner: when he is gone or has no health left, its own health is
  // set to 0 and this step does no healing.
  if (!summoner || real_le(record_hp(*summoner), 0)) {
    combatant_hp_set(self->combatant_struct, 0);
    return undefined;
  }
  double timer = real(self->get("heal_cooldown_timer")) - real(SLOMO_SECONDS);
  // Casts at most once per step and adds one interval to the leftover time, so a short overshoot
  // isn't lost.
  if (real_le(timer, 0)) {
    timer += real(self->get("heal_cooldown_interval"));
    self->set("heal_cooldown_timer", timer);
    quantum_echo_cast();
  } else {
    self->set("heal_cooldown_timer", timer);
  }
  return undefined;
}

// Prefers the echo's own effect sprite and falls back to the general healing sprite.
Value echo_heal_sprite() {
  return sprite_fallback("sp_eff_echo_heal", assets_sprite_find("sp_healing"));
}

// The heal, its effect and Duality's buff on the target.
void echo_heal(const Value& target, const Value& healer, const Value& amount, const Value& relic,
               const Value& source) {
  // `relic` and `source` both say who gets the credit. The regular cast passes a source and no
  // relic, Wave Function's extra heal a relic and no source.
  heal(target, healer, amount, relic, undefined, undefined, source);
  eff_spawn_healing(target, 16777215, echo_heal_sprite());
  // Duality's buff is tied to the heal itself, so it also follows heals that Wave Function adds.
  if (relic_owned(kRDuality)) {
    if (const o_combatant* t = instance_get<o_combatant>(target)) {
      buff_apply(t->combatant_id, relic_get_variables(kRDuality)["buff_struct"]);
    }
  }
}

}  // namespace

void init_quantum_dude() {
  const std::string description = engine::string(
      "Every {variables|summon_interval} seconds he {0} an {1} if he doesn't have one active. For "
      "each of his {2}, the {3} {4} the most-injured {5} for {variables|dps_to_healing|percent} "
      "of his {6} every second.",
      keyword("Summons"), keyword_variable("Echo Dude"), keyword_variable("Echo Zarav"),
      keyword_variable("Quantum Dude"), keyword("Heals"), keyword("Roster Dude"),
      keyword_stat("dps"));
  // The heal share is used per cast, and echoes cast once a second: at 0.5, a summoner with 20 dps
  // gives 10 health a second through each echo.
  const Value synergy = struct_create(
      {{"name", "Quantum Echo"},
       {"glossary", array_of({Value("gt_summoned_zuvov"), Value("gt_roster_dude"), Value("gt_heal"),
                              Value("dps")})},
       {"variables", struct_create({{"summon_interval", 5}, {"dps_to_healing", 0.5}})},
       {"description", Value(description)}});
  const Value quantum = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("quantum"))},
       {"icon", asset_get_index(assets_dude_icon_name("quantum"))},
       {"color", 16767761},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_quantum_thrown", "sfx_dude_medic_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_quantum_recruit", "sfx_dude_medic_recruit")},
       {"roles", array_of({Value("healing")})},
       {"size", 1},
       {"hpmax", 1.2},
       {"attack_speed", 0.7},
       {"dps", 1.1},
       {"speed", 1},
       {"deflection", 0.2},
       {"best_run_required", 30},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(quantum_setup)},
       {"on_step", function_value(quantum_step)}});
  struct_new<DudeType>(kQuantum, Value("Quantum Dude"), quantum);
  const Value echo_icon = asset_get_index(assets_dude_icon_name("echo"));
  // Built after the Quantum type, whose synergy name tag it asks for. `quantum_echo_cast` passes
  // this source with the regular heal.
  QUANTUM_HEAL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("quantum_heal"), Value(dude_synergy_get_name_tag(kQuantum)), echo_icon));
  // `temporary` has effects in the relic code: Schrodinger's Box won't save a temporary dude, and
  // Superposition won't choose one as a teleport anchor. An echo's own low dps doesn't weaken its
  // heals, as these use the summoner's.
  const Value echo = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("echo"))},
       {"icon", echo_icon},
       {"color", 16767761},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_echo_thrown", "sfx_dude_medic_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_quantum_recruit", "sfx_dude_medic_recruit")},
       {"roles", array_of({Value("healing")})},
       {"temporary", true},
       {"size", 0},
       {"hpmax", 2},
       {"attack_speed", 1},
       {"dps", 0.1},
       {"speed", 1},
       {"deflection", 0.2},
       {"on_setup", function_value(echo_setup)},
       {"on_step", function_value(echo_step)}});
  struct_new<DudeType>(kEcho, Value("Echo Dude"), echo);
}

void quantum_dude_summon_echo(const Value& x, const Value& y) {
  o_combatant* self = self_fighter("quantum_dude_summon_echo");
  // Runs with the summoner as the current instance. Health is tested as well as the `alive` flag,
  // since Schrodinger's Box shows that the two can differ until the flag is refreshed.
  if (!self || real_le(record_hp(*self), 0) || !self->alive) return;
  combatant_sound_play("sfx_combat_samurai_dash");
  const Value record = dude_generate(kEcho);
  const Value echo_id = dude_spawn(record["id"], x, y);
  // The spawn is checked before either link is written, so a failed one leaves no dead id in the
  // summoner's array.
  o_combatant* echo = instance_get<o_combatant>(echo_id);
  if (!echo) return;
  // Both directions of the link are needed: the echo finds its healer through this field, and the
  // summoner counts his echoes through the array.
  echo->set("quantum_summoner", self->id.value());
  array_push(self->get("echo_instances"), echo->id.value());
}

void quantum_echo_cast() {
  // The current instance must be an echo, whether the call comes from its own step or from Wave
  // Function, which enters the echo's scope first.
  o_combatant* self = self_fighter("quantum_echo_cast");
  if (!self) return;
  const o_combatant* summoner = instance_get<o_combatant>(self->get("quantum_summoner"));
  if (!summoner) return;
  const Value healer = summoner->id.value();
  // Uses the summoner's dps at this moment, so buffs on him strengthen the heals straight away.
  // Buffs to the echo's dps do nothing here.
  const Value amount = self->get("echo_heal_proportion") * Value(summoner->dps_realtime);
  const Value target = get_most_injured_roster_dude();
  if (!instance_exists(target)) return;
  echo_heal(target, healer, amount, undefined, QUANTUM_HEAL_SCOREBOARD_SOURCE);
  // The extra heal follows the first, and the most injured dude is looked up again, so the first
  // heal can change who is chosen. If the same dude is still worst off, he is healed twice.
  if (relic_owned(kRWaveFunction) && random_roll(relic_get_variables(kRWaveFunction)["chance"])) {
    const Value again = get_most_injured_roster_dude();
    if (instance_exists(again)) echo_heal(again, healer, amount, kRWaveFunction, undefined);
  }
}

namespace {

Value arg0(Args args) { return args.empty() ? Value() : args[0]; }

Value schrodingers_box_killed(const Value& self, Args args) {
  const Value vars = self["variables"];
  // The roll comes before the search for an echo, so a dying dude gets one chance even when
  // several echoes are alive.
  if (!random_roll(vars["chance"])) return undefined;
  with<o_combatant>(arg0(args)["target"], [&](o_combatant& dude) {
    // Passes over a dude who already has health again, such as one saved by another effect, and
    // temporary ones, so an echo can't be spent to save an echo.
    if (real_gt(record_hp(dude), 0) || dude.temporary) return;
    const Value echoes = ds_list_create();
    // Collects living echoes from the whole roster, so one can be used whoever summoned it and
    // whoever is dying.
    for (const Value& combatant_id : array_items(dude_type_get_dude_ids(kEcho))) {
      const Value echo = combatant_get_instance(combatant_id);
      const o_combatant* e = instance_exists(echo) ? instance_get<o_combatant>(echo) : nullptr;
      if (e && real_gt(record_hp(*e), 0)) ds_list_add(echoes, echo);
    }
    if (!ds_list_empty(echoes)) {
      const Value picked = ds_list_get_random(echoes);
      // The echo is spent before the dude is healed, and the rescue happens only inside this
      // branch, so a save always costs an echo.
      with<o_combatant>(picked, [](o_combatant& e) {
        combatant_sound_play("sfx_schrodingers");
        combatant_hp_set(e.combatant_struct, 0);
      });
      scoreboard_stat_increment_relic(kQuantum, "saves", 1, kRSchrodingersBox);
      // The dude is both target and healer. The default `heal_amount` of 1 stands for a full heal,
      // as the relic's text says.
      heal_percent(dude.id.value(), dude.id.value(), vars["heal_amount"], kRSchrodingersBox,
                   undefined, undefined, undefined, kQuantum);
      gameplay_frame_increment_counter(kRSchrodingersBox);
      // Has to follow the heal, because the alive state is refreshed from a dude who now has
      // health again.
      dude.alive_refresh();
    }
    ds_list_destroy(echoes);
  });
  return undefined;
}

Value entanglement_setup(const Value&, Args args) {
  with<o_combatant>(arg0(args), [](o_combatant& q) {
    q.set("entanglement_hp_redistribute_cooldown", 1);
    // The random start keeps several Quantums from equalizing in the same step.
    q.set("entanglement_hp_redistribute_timer", random(1));
  });
  return undefined;
}

Value entanglement_step(const Value&, Args args) {
  with<o_combatant>(arg0(args), [](o_combatant& q) {
    if (real_le(record_hp(q), 0) || !q.alive) return;
    double timer = real(q.get("entanglement_hp_redistribute_timer")) - real(SLOMO_SECONDS);
    if (real_gt(timer, 0)) {
      q.set("entanglement_hp_redistribute_timer", timer);
      return;
    }
    q.set("entanglement_hp_redistribute_timer",
          timer + real(q.get("entanglement_hp_redistribute_cooldown")));
    // Starts with the Quantum's own values, so he shares even when no echo is left; his fraction
    // is then just his own.
    double total_max = real(q.stats["hpmax"]), total = record_hp(q);
    const Value echoes = q.get("echo_instances");
    // Summing and clearing happen in one backward pass. A knocked-out echo is left out of the
    // shared health and also dropped from `echo_instances`, so it no longer counts towards the
    // summon limit.
    for (double i = array_length(echoes) - 1; i >= 0; --i) {
      const Value id = echoes.at(i);
      const o_combatant* e = instance_exists(id) ? instance_get<o_combatant>(id) : nullptr;
      if (e && real_gt(record_hp(*e), 0) && !dude_is_knocked_out(e->combatant_id)) {
        total_max += real(e->stats["hpmax"]);
        total += record_hp(*e);
      } else {
        array_delete(echoes, i, 1);
      }
    }
    // Sums health and maximums rather than averaging percentages, which keeps the total unchanged.
    // A Quantum at 60 of 120 and an echo at 30 of 30 make 90 of 150, or 0.6, so they end at 72 and
    // 18.
    const double fraction = total / total_max;
    combatant_hp_set_percent(q.combatant_struct, fraction);
    // Needs a second pass, as the fraction isn't known until the whole group has been summed. The
    // first pass has already removed the echoes that don't take part.
    for (double i = 0; i < array_length(echoes); ++i) {
      if (const o_combatant* e = instance_get<o_combatant>(echoes.at(i))) {
        combatant_hp_set_percent(e->combatant_struct, fraction);
      }
    }
  });
  return undefined;
}

Value superposition_setup(const Value& self, Args args) {
  const Value interval = self["variables"]["interval"];
  with<o_combatant>(arg0(args), [&](o_combatant& q) {
    q.set("superposition_cooldown", interval);
    // Starts at or just below 0, so the first step triggers a teleport. The small random part is
    // carried into later waits and keeps several Quantums slightly out of step.
    q.set("superposition_cooldown_timer", random_range(-0.1, 0));
  });
  return undefined;
}

Value superposition_step(const Value&, Args args) {
  with<o_combatant>(arg0(args), [](o_combatant& q) {
    double timer = real(q.get("superposition_cooldown_timer")) - real(SLOMO_SECONDS);
    if (real_gt(timer, 0)) {
      q.set("superposition_cooldown_timer", timer);
      return;
    }
    gameplay_frame_flash(kRSuperposition);
    q.set("superposition_cooldown_timer", timer + real(q.get("superposition_cooldown")));
    const Value vars = relic_get_variables(kRSuperposition);
    const Value buff = vars["buff_struct"];
    const double reach = real(vars["radius"]);
    const Value anchors = ds_list_create();
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
      if (!real_gt(record_hp(d), 0)) return;
      // Distance is measured between body edges: centres 470 apart with radii of 40 each give 390,
      // inside the radius of 400. For the Quantum himself the result is negative, so he gets the
      // buff too. The test uses his position before the jump, so the dudes he leaves behind are
      // the ones helped.
      if (point_distance(q.x, q.y, d.x, d.y) - (q.radius + d.radius) <= reach) {
        buff_apply(d.combatant_id, buff);
      }
      // Anchors may stand anywhere on the field, as the radius doesn't limit them. Leaving out
      // himself and temporary dudes means he jumps towards another lasting fighter.
      if (!d.temporary && d.id.value() != q.id.value()) ds_list_add(anchors, d.id.value());
    });
    combatant_sound_play("sfx_combat_quantum_teleport");
    // The ghost is spawned before his coordinates change, while he still stands at the old place.
    eff_spawn_teleport_ghost(q.id.value(), make_color_rgb(50, 50, 255));
    // With nobody to jump to, he lands 600 from where he stands; otherwise 400 from a random
    // anchor.
    double fx = q.x, fy = q.y, length = 600;
    if (!ds_list_empty(anchors)) {
      const Instance* anchor = instance_get(ds_list_get_random(anchors));
      fx = anchor->x;
      fy = anchor->y;
      length = 400;
    }
    const double direction = irandom(360);
    q.x = fx + length * dcos(direction);
    q.y = fy - length * dsin(direction);
    // Clears the stun and puts him on the ground, so no stun or fall follows him to the new place.
    // Resetting the fixed target drops a choice made from the old position.
    q.stun_timer = 0;
    q.z_speed = 0;
    q.z = 0;
    q.fixed_target_reset();
    ds_list_destroy(anchors);
  });
  return undefined;
}

Value wave_function_setup(const Value& self, Args args) {
  const double feet = real(self["variables"]["distance"]);
  with<o_combatant>(arg0(args), [&](o_combatant& q) {
    // Worked out once per fighter. With `distance` 50 it comes to 5 times PIXELS_PER_FOOT, and the
    // step hook compares that with the pixels moved.
    q.set("wave_base_distance", feet * real(PIXELS_PER_FOOT) / 10);
    // Starting from his present position keeps the first step from counting a jump from some other
    // point.
    q.set("wave_x_previous", q.x);
    q.set("wave_y_previous", q.y);
    q.set("wave_distance_traveled", 0);
  });
  return undefined;
}

Value wave_function_step(const Value&, Args args) {
  with<o_combatant>(arg0(args), [](o_combatant& q) {
    // Compares positions between steps, so it counts every cause of movement, including being
    // thrown and Superposition's teleport. The path within a step counts as a straight line.
    const double d =
        point_distance(real(q.get("wave_x_previous")), real(q.get("wave_y_previous")), q.x, q.y);
    if (d > 0) {
      double traveled = real(q.get("wave_distance_traveled")) + d;
      const double base = real(q.get("wave_base_distance"));
      // A long move can pay for several casts: with a base of 100, 90 already travelled and 130
      // more, 220 gives two rounds and leaves 20. The test for a positive base stops a zero
      // distance from looping forever.
      while (base > 0 && real_ge(traveled, base)) {
        traveled -= base;
        const Value echoes = q.get("echo_instances");
        for (double i = array_length(echoes) - 1; i >= 0; --i) {
          const Value id = echoes.at(i);
          const o_combatant* e = instance_exists(id) ? instance_get<o_combatant>(id) : nullptr;
          // The cast works on the current instance, so the echo's scope is entered first. The
          // echo's own heal timer isn't touched, which makes these heals extra.
          if (e && real_gt(record_hp(*e), 0)) with(id, [] { quantum_echo_cast(); });
        }
      }
      q.set("wave_distance_traveled", traveled);
    }
    // Updated outside the branch, ready for the next step's comparison.
    q.set("wave_x_previous", q.x);
    q.set("wave_y_previous", q.y);
  });
  return undefined;
}

Value quark_nugget_step(const Value& self, Args) {
  const Value vars = self["variables"];
  // The timer lives in the relic's variables, so there is one clock for the team however many
  // Quantums are on the field.
  const double timer = real(vars["timer"]) - real(SLOMO_SECONDS);
  if (real_gt(timer, 0)) {
    vars.set("timer", timer);
    return undefined;
  }
  vars.set("timer", timer + real(vars["interval"]));
  const Value listed = ds_list_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    if (real_gt(record_hp(d), 0)) ds_list_add(listed, d.combatant_id);
  });
  // Limits the picks to the number of living roster dudes, so an empty list means no picks at all
  // and no random draw from nothing.
  const double n = std::min(real(vars["num_targets"]), ds_list_size(listed));
  if (n > 0) {
    for (const Value& combatant_id : array_items(dude_type_get_dude_ids(kEcho))) {
      const Value echo_id = combatant_get_instance(combatant_id);
      const o_combatant* echo =
          instance_exists(echo_id) ? instance_get<o_combatant>(echo_id) : nullptr;
      if (!echo || !real_gt(record_hp(*echo), 0)) continue;
      // Every living echo makes its own picks, so two echoes with `num_targets` 2 give up to four
      // grants. The size comes from the echo's own summoner: 20 dps at `dps_percent` 1.0 gives 20
      // temporary health. An echo whose summoner is gone grants nothing.
      for (double k = 0; k < n; ++k) {
        const Value picked = ds_list_get_random(listed);
        const Value summoner_id = echo->get("quantum_summoner");
        const o_combatant* summoner =
            instance_exists(summoner_id) ? instance_get<o_combatant>(summoner_id) : nullptr;
        if (!summoner) continue;
        buff_apply_temp_health(picked, kRQuarkNugget,
                               summoner->dps_realtime * real(vars["dps_percent"]),
                               vars["temp_health_duration"], kQuantum, kRQuarkNugget);
      }
    }
  }
  gameplay_frame_flash(kRQuarkNugget);
  ds_list_destroy(listed);
  return undefined;
}

Value buff_rebuild(const char* relic, std::initializer_list<const char*> stats) {
  const std::string id = relic;
  // Copied into a vector because an initializer list's storage ends with the call, while the
  // returned hook runs in later rounds.
  std::vector<std::string> names(stats.begin(), stats.end());
  return function_value([id, names](const Value& self, Args) {
    const Value v = self["variables"];
    const Value changes = struct_create();
    // One name serves for both stat and variable, so a relic using this helper must name its
    // variable after the stat and also have a `duration`. Reading them at round start picks up
    // changed values.
    for (const std::string& n : names) changes.set(n, v[n]);
    v.set("buff_struct", struct_create({{"id", Value(id)},
                                        {"stack_max", 1},
                                        {"duration", v["duration"]},
                                        {"stats", changes}}));
    return Value();
  });
}

}  // namespace

void init_quantum_relics() {
  const std::string quantum = keyword_dude(kQuantum);
  const std::string echo = keyword_dude(kEcho);
  const std::string echoes = keyword_dude(kEcho, true);
  const Value requirement = class_relic_requirements("quantum");
  // The name is split after the two UTF-8 bytes of the o-umlaut because a hex escape takes in as
  // many hex digits as follow, and the d of "dinger" is one. Joined up, the escape would swallow
  // it.
  class_relic_define(
      "r_schrodingers_box",
      "Schr\xC3\xB6"
      "dinger's Box",
      engine::string("When any {0} takes {1}, he has a {variables|chance|percent} chance to absorb "
                     "an {2} to fully {3} himself. This destroys the {4}.",
                     keyword("Roster Dude"), keyword("Fatal Damage"), echo, keyword("Heal"), echo),
      "sp_relic_schrodingers_box", {"gt_roster_dude", "gt_fatal_damage", "gt_heal"}, requirement,
      struct_create({{"heal_amount", 1}, {"chance", 0.5}}),
      {{"on_post_dude_killed", function_value(schrodingers_box_killed)}});
  // The bonus is registered for both classes under separate hooks, but the equalizing runs on the
  // Quantum alone; echoes are reached through his array.
  class_relic_define(
      "r_quantum_entanglement", "Entanglement",
      engine::string("The {0} entangles himself to his {1} {2}. They all gain "
                     "{variables|regeneration|percent} {3}, and their {4} is {5} every second.",
                     quantum, keyword("Summoned"), echoes, keyword_stat("regeneration"),
                     keyword("HP"), keyword("Equalized")),
      "sp_relic_quantum_entanglement",
      {"gt_summoned_zuvov", "gt_hp", "gt_hp_equalizing", "regeneration"}, requirement,
      struct_create({{"regeneration", 0.1}}),
      {{"on_stat_refresh_quantum", class_relic_stat_bonus("regeneration", "regeneration")},
       {"on_stat_refresh_echo", class_relic_stat_bonus("regeneration", "regeneration")},
       {"on_setup_quantum", function_value(entanglement_setup)},
       {"on_step_quantum", function_value(entanglement_step)}});
  // `evasion` carries the stat's name because `buff_rebuild` uses it for both. The setup hook has
  // to run before the step hook, which reads the timer it stores.
  class_relic_define(
      "r_superposition", "Superposition",
      engine::string("Every {variables|interval} seconds, the {0} grants "
                     "{variables|evasion|percent} {1} for {variables|duration} seconds to nearby "
                     "Zarav and teleports to a new location.",
                     quantum, keyword_stat("evasion")),
      "sp_relic_superposition", {"evasion"}, requirement,
      struct_create({{"evasion", 0.2},
                     {"duration", 3},
                     {"interval", 5},
                     {"radius", 400},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", buff_rebuild("r_superposition", {"evasion"})},
       {"on_setup_quantum", function_value(superposition_setup)},
       {"on_step_quantum", function_value(superposition_step)}});
  const std::string ability = keyword_ability(kQuantum);
  const std::string quantums = keyword_dude(kQuantum, undefined, true);
  class_relic_define(
      "r_wave_function", "Wave Function",
      engine::string("The {0} {1} now has a {variables|chance|percent} chance to {2} an "
                     "additional injured {3}. In addition, he casts {4} for every "
                     "{variables|distance} feet he travels.",
                     quantums, ability, keyword("Heal"), keyword("Roster Dude"), ability),
      "sp_relic_wave_function", {"quantum", "gt_heal", "gt_roster_dude"}, requirement,
      struct_create({{"chance", 0.5}, {"distance", 50}}),
      {{"on_setup_quantum", function_value(wave_function_setup)},
       {"on_step_quantum", function_value(wave_function_step)}});
  // Has no hooks, because `quantum_setup` asks whether the relic is owned and sets the echo limit
  // from that.
  class_relic_define(
      "r_quantum_tunnel", "Quantum Tunnel",
      engine::string("The {0} now {1} an additional {2} and can have {variables|num_active} active "
                     "at a time.",
                     quantum, keyword("Summons"), echo),
      "sp_relic_quantum_tunnel", {"gt_summoned_zuvov"}, requirement,
      struct_create({{"num_active", 2}}));
  // The round-start hook puts the timer back to 0.1, so the first grant comes a tenth of a second
  // into each round, whatever was left from the last one. Later grants follow `interval`.
  class_relic_define(
      "r_quark_nugget", "Quark Nugget",
      engine::string("Every {variables|interval} seconds, for each of his active {0}, the {1} "
                     "grants {2} equal to {variables|dps_percent|percent} of his {3} to "
                     "{variables|num_targets} random {4} for {variables|temp_health_duration} "
                     "seconds.",
                     echoes, quantum, keyword("Temporary Health"), keyword_stat("dps"),
                     keyword("Roster Zarav")),
      "sp_relic_quark_nugget", {"gt_temphealth", "gt_roster_dude", "dps"}, requirement,
      struct_create({{"interval", 5},
                     {"num_targets", 2},
                     {"temp_health_duration", 5},
                     {"dps_percent", 1.0},
                     {"timer", 0.1}}),
      {{"on_round_start", function_value([](const Value& self, Args) {
          self["variables"].set("timer", 0.1);
          return Value();
        })},
       {"on_gameplay_step", function_value(quark_nugget_step)}});
  // The hooks cover the health bonus and the rebuilding of the buff. Applying it is left to
  // `echo_heal`, which checks ownership itself.
  class_relic_define(
      "r_duality", "Duality",
      engine::string("The {0} and his {1} gain {variables|hpmax|percent} {2}. In addition, the {3} "
                     "{4} through {5} grants {variables|deflection|percent} {6} for "
                     "{variables|duration} seconds.",
                     quantum, echoes, keyword_stat("hpmax"), quantums, keyword("Healing"), ability,
                     keyword_stat("deflection")),
      "sp_relic_duality", {"quantum", "gt_heal", "deflection", "hpmax"}, requirement,
      struct_create(
          {{"deflection", 0.2}, {"duration", 2}, {"hpmax", 0.3}, {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_quantum", class_relic_stat_bonus("hpmax", "hpmax")},
       {"on_stat_refresh_echo", class_relic_stat_bonus("hpmax", "hpmax")},
       {"on_round_start", buff_rebuild("r_duality", {"deflection"})}});
}

}  // namespace skirmada
