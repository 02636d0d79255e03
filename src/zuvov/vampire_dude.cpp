/*
 * Gives the vampire dude his Bloodsucker Aura and defines the seven relics of his class.
 * init_vampire_dude registers the type with its setup and lifesteal hooks, and init_vampire_relics
 * ties the relic handlers to named battle events. In those handlers self is the relic, whose
 * tuning numbers sit under "variables", and the first argument is the dude or the event's record.
 * State belonging to one dude, such as timers, banked healing and the aura's buff, lives as named
 * variables on his instance, so a setup hook has to run before the step and damage hooks that read
 * it. Several effects feed each other through lifesteal_perform, which raises the events that the
 * aura, Blood Bag and Shadow Skin answer.
 */
#include "src/zuvov/vampire_dude.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_smoke.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics/relic_set_define.h"
#include "src/settings/skd_settings.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/undead_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kVampire("vampire");

// Reads from the registered vampire type, so it can be used only once init_vampire_dude has run.
Value aura_variable(const char* name) { return dude_synergy_get_variable_value(kVampire, name); }

// Builds the aura's buff once per vampire and keeps it on the instance. Two places hand it out:
// vampire_lifesteal, and the Blood Siphon relic, which gives it to the dude it took hit points
// from. With the registered numbers a stack adds 0.02 lifesteal for 4 seconds, and 4 stacks are
// the limit.
Value vampire_setup(const Value& self, Args) {
  variable_instance_set(self, "num_bloodsucker_zuvov", aura_variable("num_zuvov"));
  const Value buff =
      struct_create({{"id", "bloodsucker_aura"},
                     {"dude_synergy", kVampire},
                     {"name", Value(dude_synergy_get_name(kVampire))},
                     {"icon", dude_icon_sprite("vampire")},
                     {"duration", aura_variable("duration")},
                     {"stack_max", aura_variable("stack_max")},
                     {"stats", struct_create({{"lifesteal", aura_variable("lifesteal")}})}});
  variable_instance_set(self, "buff_struct", buff);
  return Value();
}

// Every lifesteal of this vampire: the aura on up to num_bloodsucker_zuvov distinct living
// roster dudes, drawn at random.
Value vampire_lifesteal(const Value& self, Args) {
  // The vampire is not excluded, so he may draw his own aura. The list holds instance ids,
  // collected anew on each lifesteal because the living change during battle.
  const Value living = ds_list_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    if (real_gt(f.record_hp(), 0)) ds_list_add(living, f.id.value());
  });
  const double picks = real(variable_instance_get(self, "num_bloodsucker_zuvov"));
  const Value buff = variable_instance_get(self, "buff_struct");
  for (double i = 0; i < picks; ++i) {
    // Fewer living dudes than picks is a normal case: with 2 picks and one dude left, the second
    // pass finds the list empty and ends the loop.
    if (ds_list_empty(living)) break;
    // The true argument takes the pick out of the list, which keeps the same dude from being drawn
    // twice.
    const Value chosen = ds_list_get_random(living, true);
    buff_apply(variable_instance_get(chosen, "combatant_id"), buff);
  }
  ds_list_destroy(living);
  return Value();
}

// The keys in the struct are the ones vampire_setup asks for through aura_variable, and the
// {variables|...} slots of the text name them too, so the three have to be changed together.
Value bloodsucker_aura_ability() {
  const std::string description = engine::string(
      "When the {0} {1}, he applies his Bloodsucker Aura to {variables|num_zuvov} random {2}, "
      "granting {variables|lifesteal|percent} {3} for {variables|duration} seconds. This effect "
      "stacks up to {variables|stack_max} times.",
      keyword_variable("Vampire Dude"), keyword("Lifesteals"), keyword("Roster Zarav"),
      keyword_stat("lifesteal"));
  return dude_synergy_literal(
      "Bloodsucker Aura", description, array_of({Value("gt_roster_dude"), Value("lifesteal")}),
      struct_create({{"lifesteal", 0.02}, {"duration", 4}, {"num_zuvov", 2}, {"stack_max", 4}}));
}

// ---- relics ----

constexpr double kBatWingsReach = 500;
constexpr int kBatWingsMostEnemies = 20;
// Seconds of battle time between two payouts of banked Soul Reliquary healing. A dude who hits
// quickly is healed about five times a second with the sum, instead of once per hit.
constexpr double kSoulReliquaryTick = 0.2;

// Shared by the on_stat_refresh handlers. The first argument is what the refresh passes in to be
// changed, stat is the stat's name there, and variable is the key in the relic's own numbers; a
// call without arguments changes nothing.
void stat_change(const Value& self, Args args, const char* stat, const char* variable) {
  if (!args.empty()) stat_template_stat_change(args[0], stat, self["variables"][variable]);
}

// Distance between the two outlines, negative when they overlap: centres 100 apart with radii 30
// and 40 give 30. Used as a priority, it puts overlapping enemies first.
double edge_gap(const o_combatant& a, const o_combatant& b) {
  return point_distance(a.x, a.y, b.x, b.y) - a.radius - b.radius;
}

// Answers a lifesteal of any dude by healing the most injured living one for a share of the
// amount; with 0.8, a lifesteal of 40 gives 32. It calls heal directly, since lifesteal_perform
// would raise the very event this handler listens to.
Value blood_bag_lifesteal(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value attacker = args[0]["attacker"];
  const double amount = real(args[0]["amount"]);
  Value candidate = noone;
  // Starting at 1 and accepting equal values means that someone is found even when all are at full
  // health. Among equals the last one visited wins, and the attacker himself can be chosen.
  double best = 1;
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    const double fraction = real(f.combatant_struct["hp_percent"]);
    if (real_gt(f.record_hp(), 0) && real_le(fraction, best)) {
      candidate = f.id.value();
      best = fraction;
    }
  });
  // The attacker may be gone by the time the event is handled, and the search may have found
  // nobody alive; either way there is no heal to give.
  if (!instance_exists(attacker) || candidate == Value(noone)) return undefined;
  with(attacker, [&] {
    heal(candidate, attacker, amount * real(self["variables"]["heal_percent_to_ally"]),
         "blood_bag");
  });
  return undefined;
}

// When a hit leaves the vampire at or below the threshold, moves hit points to him from a random
// living dude who has more, and gives that dude the aura in return. The threshold is compared with
// the fraction after the hit, so landing on exactly 0.5 counts.
Value blood_siphon_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  if (real_gt(real(args[0]["new_hp_percent"]), real(v["hp_threshold"]))) return undefined;
  const Value me = args[0]["target"];
  o_combatant* vampire = combatant_instance(me);
  if (!vampire) return undefined;
  const Value richer = ds_list_create();
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
    // Compares hit points, not fractions, so a large dude at a low percentage can still be chosen
    // over a small one at full health.
    if (f.alive && &f != vampire && real_gt(f.record_hp(), vampire->record_hp())) {
      ds_list_add(richer, f.id.value());
    }
  });
  if (!ds_list_empty(richer)) {
    const Value chosen = ds_list_get_random(richer, false);
    const o_combatant* victim = combatant_instance(chosen);
    with(chosen, [&] {
      // Takes a share of the victim's maximum but leaves him 1 hit point. With 0.2, a dude at 200
      // of 200 gives min(199, 40) = 40, while one at 10 of 100 gives min(9, 20) = 9.
      const double stolen =
          std::min(victim->record_hp() - 1, real(victim->stats["hpmax"]) * real(v["hp_stolen"]));
      // The same number is taken and given through plain hit point changes, not through
      // deal_damage and heal, so what one side loses is what is asked for on the other.
      combatant_hp_change(victim->combatant_struct, -stolen);
      combatant_hp_change(vampire->combatant_struct, stolen);
      buff_apply(victim->combatant_id, variable_instance_get(me, "buff_struct"));
    });
  }
  ds_list_destroy(richer);
  return undefined;
}

Value bat_wings_setup(const Value&, Args args) {
  // A timer of 0 counts as ready, so the first fatal hit after setup can already trigger the
  // relic.
  if (!args.empty()) variable_instance_set(args[0], "bat_wings_cooldown_timer", 0);
  return undefined;
}

// Runs the timer down by battle time. It goes on below 0, which does no harm because
// bat_wings_killed only asks whether it is above 0.
Value bat_wings_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  variable_instance_set(
      args[0], "bat_wings_cooldown_timer",
      real(variable_instance_get(args[0], "bat_wings_cooldown_timer")) - real(SLOMO_SECONDS));
  return undefined;
}

void smoke_ring(const o_combatant& f) {
  eff_smoke_spawn_ground_ring(f.x, f.y, f.z + f.height * 0.5, 50, 0, 1000, 2);
}

// A vampire's fatal hit: he drains up to his maximum from the nearest of the first 20 enemies
// within 500, then flies off to the healthiest ally (or 500 to 800 away).
Value bat_wings_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  const double cooldown = real(v["cooldown"]);
  const double share = real(v["health_percent_to_steal"]);
  const Value me = args[0]["target"];
  o_combatant* vampire = combatant_instance(me);
  if (!vampire) return undefined;
  // Nothing to do if he has hit points again by the time this runs; the cooldown is then not
  // spent.
  if (real_gt(vampire->record_hp(), 0)) return undefined;
  if (real_gt(real(variable_instance_get(me, "bat_wings_cooldown_timer")), 0)) return undefined;
  with(me, [&] {
    // Set before the first enemy is hurt, so if the damage below should lead back here, the call
    // ends at the cooldown test.
    variable_instance_set(me, "bat_wings_cooldown_timer", cooldown);
    double to_steal = real(vampire->stats["hpmax"]) * share;
    const Value queue = ds_priority_create();
    int added = 0;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      // The limit counts enemies as they are visited, before any sorting, so it bounds the work
      // and does not promise the 20 closest. Dead enemies and those out of reach do not use up a
      // place.
      if (added >= kBatWingsMostEnemies) return;
      if (!real_gt(e.record_hp(), 0)) return;
      const double gap = edge_gap(e, *vampire);
      if (!real_lt(gap, kBatWingsReach)) return;
      // The queue stores ids, not pointers, because an enemy may vanish while the ones before him
      // are being drained; each is looked up again when his turn comes.
      ds_priority_add(queue, e.id.value(), gap);
      ++added;
    });
    scoreboard_save_increment_relic(kVampire, "bat_wings");
    gameplay_frame_increment_counter("bat_wings");
    while (!ds_priority_empty(queue) && real_gt(to_steal, 0)) {
      const Value enemy = ds_priority_delete_min(queue);
      const o_combatant* e = combatant_instance(enemy);
      if (!e) continue;
      // Takes no more than the enemy has or than is still wanted. If 120 is wanted and the queue
      // holds enemies with 50, 40 and 60, they give 50, 40 and 30, and the loop ends with nothing
      // left to steal.
      const double amount = std::min(e->record_hp(), to_steal);
      with(enemy, [&] {
        deal_damage(enemy, me, amount, -1, "", "bat_wings", false, undefined, false);
        // Passing the amount to lifesteal_perform heals him and also raises the lifesteal events,
        // so his aura and the lifesteal relics respond once for each enemy drained.
        lifesteal_perform(me, amount);
      });
      to_steal -= amount;
    }
    // Comes after the drain because his hit points have only now changed; the alive flag would
    // otherwise still reflect the fatal hit.
    vampire->alive_refresh();
    ds_priority_destroy(queue);
    // Picks the living ally with the most hit points, the vampire himself left out. Only a
    // strictly higher value replaces the current choice, so the first one visited wins a tie.
    const o_combatant* ally = nullptr;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
      if (!f.alive || &f == vampire) return;
      if (!ally || real_gt(f.record_hp(), ally->record_hp())) ally = &f;
    });
    if (static_cast<bool>(FARTS)) combatant_sound_play("sfx_fart");
    // One ring is drawn before the move and one after it, marking where he left and where he
    // arrives; both read his current position.
    smoke_ring(*vampire);
    if (ally) {
      vampire->x = ally->x + random_range(-100, 100);
      vampire->y = ally->y + random_range(-100, 100);
    } else {
      // With no ally alive he goes a random distance in a random direction from where he stands. A
      // distance of 600 at direction 0 adds 600 to x and leaves y as it was.
      const double distance = random_range(500, 800);
      const double direction = random(360);
      vampire->x += lengthdir_x(distance, direction);
      vampire->y += lengthdir_y(distance, direction);
    }
    smoke_ring(*vampire);
  });
  return undefined;
}

// Builds the debuff from the relic's current numbers at each round start and stores it back among
// them, where venomous_lipstick_deal_damage finds it. The reduction is negated because the stat
// entry is added: 0.02 per stack becomes -0.02, and 5 stacks come to -0.1.
Value venomous_lipstick_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create(
                 {{"id", "venomous_lipstick"},
                  {"duration", v["debuff_duration"]},
                  {"stack_max", v["max_stacks"]},
                  {"stats", struct_create({{"damage", -real(v["damage_reduction_per_stack"])}})}}));
  return undefined;
}

Value venomous_lipstick_deal_damage(const Value& self, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  const o_combatant* target = combatant_instance(args[0]["target"]);
  // Team 0 is the dudes' own side, so the debuff lands on living enemies only.
  if (!target || real_eq(target->team, 0) || !target->alive) return undefined;
  // The first hit applies the buff and later hits add to it while it lasts; once it has expired,
  // the next direct hit starts again from a fresh buff.
  if (entity_has_buff(target->combatant_id, "venomous_lipstick")) {
    buff_add_stacks(target->combatant_id, "venomous_lipstick");
  } else {
    buff_apply(target->combatant_id, self["variables"]["buff_struct"]);
  }
  return undefined;
}

Value shadow_skin_lifesteal(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value attacker = args[0]["attacker"];
  const o_combatant* vampire = combatant_instance(attacker);
  if (!vampire) return undefined;
  const Value v = self["variables"];
  with(attacker, [&] {
    // The heal has run before this event is raised, so the lifesteal itself can lift him over the
    // threshold. If one of 10 brings him from 85 to 95 of 100, he passes the 0.9 test and gains
    // 0.5 * 10 = 5 temporary health.
    if (real_ge(real(vampire->combatant_struct["hp_percent"]), real(v["hp_threshold"]))) {
      buff_apply_temp_health(vampire->combatant_id, "shadow_skin",
                             real(v["temp_hp"]) * real(args[0]["amount"]), v["duration"], kVampire,
                             "shadow_skin");
    }
  });
  return undefined;
}

// Prepares the mark once per round. Its source stays undefined until soul_reliquary_mark fills in
// who dealt the hit.
Value soul_reliquary_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "soul_reliquary"},
                            {"duration", v["duration"]},
                            {"stack_max", 1},
                            {"source_dude_type", kVampire},
                            {"source_combatant_id", undefined}}));
  return undefined;
}

Value soul_reliquary_mark(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value hit = args[0];
  // A killing blow leaves nobody to mark, and hits that are no direct attack, such as the Bat
  // Wings drain, do not spread marks.
  if (static_cast<bool>(hit["killing_blow"]) || !static_cast<bool>(hit["direct_attack"])) {
    return undefined;
  }
  const o_combatant* source = combatant_instance(hit["source"]);
  const o_combatant* target = combatant_instance(hit["target"]);
  if (!source || !target) return undefined;
  with(hit["target"], [&] {
    if (real_eq(target->team, 0)) return;
    const Value mark = self["variables"]["buff_struct"];
    // One buff struct serves for all marks, so the source has to be written just before it is
    // applied.
    struct_set(mark, "source_combatant_id", source->combatant_id);
    buff_apply(target->combatant_id, mark);
  });
  return undefined;
}

// Runs for each dude, not only for vampires, because anyone may hit a marked target. The random
// start spreads the payouts over the 0.2 seconds so that they do not all fall on one step.
Value soul_reliquary_setup(const Value&, Args args) {
  if (args.empty()) return undefined;
  variable_instance_set(args[0], "soul_reliquary_healing", 0);
  variable_instance_set(args[0], "soul_reliquary_cooldown", random(kSoulReliquaryTick));
  return undefined;
}

// Adds a share of the damage to the hitter's bank when the target carries the mark; a hit of 40 at
// 0.15 banks 6. Nothing is healed here: soul_reliquary_step pays the sum out. A hitter without hit
// points banks nothing.
Value soul_reliquary_bank(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value hit = args[0];
  const Value from = hit["source"];
  const o_combatant* source = combatant_instance(from);
  if (!source || !real_gt(source->record_hp(), 0)) return undefined;
  const o_combatant* target = combatant_instance(hit["target"]);
  if (!target) return undefined;
  with(hit["target"], [&] {
    if (!entity_has_buff(target->combatant_id, "soul_reliquary")) return;
    variable_instance_set(from, "soul_reliquary_healing",
                          real(variable_instance_get(from, "soul_reliquary_healing")) +
                              real(hit["amount"]) * real(self["variables"]["self_healing"]));
  });
  return undefined;
}

Value soul_reliquary_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0];
  const o_combatant* f = combatant_instance(me);
  if (!f) return undefined;
  with(me, [&] {
    double cooldown =
        real(variable_instance_get(me, "soul_reliquary_cooldown")) - real(SLOMO_SECONDS);
    // A long step can cover several ticks. From 0.05 a step of 0.5 leads to -0.45, and three
    // passes bring it to 0.15. The first pass pays the whole bank, so the others find nothing to
    // pay.
    while (real_le(cooldown, 0)) {
      cooldown += kSoulReliquaryTick;
      const double banked = real(variable_instance_get(me, "soul_reliquary_healing"));
      // The bank is cleared only when it is paid out, so healing gathered before a knockout stays
      // on the instance.
      if (real_gt(banked, 0) && real_gt(f->record_hp(), 0)) {
        heal(me, me, banked, "soul_reliquary", undefined, undefined, undefined, kVampire);
        variable_instance_set(me, "soul_reliquary_healing", 0);
      }
    }
    variable_instance_set(me, "soul_reliquary_cooldown", cooldown);
  });
  return undefined;
}

}  // namespace

// The lifesteal entry is a chance per direct hit, here one in four. When it comes up,
// lifesteal_perform calls the on_lifesteal hook given here, which is how vampire_lifesteal spreads
// the aura.
void init_vampire_dude() {
  const Value definition =
      struct_create({{"sprite", dude_body_sprite("vampire")},
                     {"icon", dude_icon_sprite("vampire")},
                     {"color", 11614948},  // red 228, green 58, blue 177
                     {"tags", "undead"},
                     {"get_thrown_sound", "sfx_dude_vampire_thrown"},
                     {"recruit_sound", "sfx_dude_vampire_recruit"},
                     {"roles", array_of({Value("healing"), Value("single_target")})},
                     {"size", 1},
                     {"hpmax", 1.2},
                     {"attack_speed", 1.2},
                     {"dps", 1.1},
                     {"lifesteal", 0.25},
                     {"synergies", array_of({bloodsucker_aura_ability()})},
                     {"on_setup", function_value(vampire_setup)},
                     {"on_lifesteal", function_value(vampire_lifesteal)}});
  struct_new<DudeType>(kVampire, Value("Vampire Dude"), definition);
}

// Defines the relics with their text, numbers and event handlers. The event name decides who
// triggers a handler: a name ending in _vampire follows vampires, while on_lifesteal_dude,
// on_setup_dude, on_step_dude and on_dude_deal_damage follow all dudes.
void init_vampire_relics() {
  const std::string vampire = keyword_dude(kVampire);
  const std::string aura = keyword_ability(kVampire);
  // One requirement struct is shared by all the definitions below, so a change made to it would
  // apply to each of them.
  const Value req = struct_create({{"dude_types", kVampire}});
  relic_set_define(
      "hollow_fangs", "Hollow Fangs",
      engine::string("The {0} gains {variables|damage|percent} {1} and {variables|cleave|percent} "
                     "{2}.",
                     vampire, keyword_stat("damage"), keyword_stat("cleave")),
      relic_set_own_icon("hollow_fangs"), {"damage", "cleave"}, {{"requirements", req}},
      struct_create({{"damage", 0.6}, {"cleave", 0.5}}),
      {{"on_stat_refresh_vampire", function_value([](const Value& self, Args args) {
          stat_change(self, args, "damage", "damage");
          stat_change(self, args, "cleave", "cleave");
          return undefined;
        })}});
  // The cleave bonus goes to vampires alone, but the heal listens to on_lifesteal_dude, so a
  // lifesteal of another dude type sets it off too.
  relic_set_define(
      "blood_bag", "Blood Bag",
      engine::string("The {0} gains {variables|cleave|percent} {1}, and any Dude who {2} now also "
                     "{3} the most-injured {4} for {variables|heal_percent_to_ally|percent} of "
                     "the {5} amount.",
                     vampire, keyword_stat("cleave"), keyword("Lifesteals"), keyword("Heals"),
                     keyword("Roster Dude"), keyword_stat("lifesteal")),
      relic_set_own_icon("blood_bag"), {"gt_heal", "gt_roster_dude", "cleave", "lifesteal"},
      {{"requirements", req}}, struct_create({{"heal_percent_to_ally", 0.8}, {"cleave", 0.5}}),
      {{"on_stat_refresh_vampire", function_value([](const Value& self, Args args) {
          stat_change(self, args, "cleave", "cleave");
          return undefined;
        })},
       {"on_lifesteal_dude", function_value(blood_bag_lifesteal)}});
  relic_set_define(
      "blood_siphon", "Blood Siphon",
      engine::string("When the {0} takes damage while below {variables|hp_threshold|percent} {1}, "
                     "he {2} {variables|hp_stolen|percent} {3} from a random healthier {4} and "
                     "applies {5} to him.",
                     vampire, keyword("HP"), keyword("Siphons"), keyword("HP"),
                     keyword("Roster Dude"), aura),
      relic_set_own_icon("blood_siphon"), {"gt_hp", "gt_siphon", "gt_roster_dude", "vampire"},
      {{"requirements", req}}, struct_create({{"hp_threshold", 0.5}, {"hp_stolen", 0.2}}),
      {{"on_take_damage_vampire", function_value(blood_siphon_take_damage)}});
  // The three handlers belong together: setup creates the timer, step runs it down and the fatal
  // hit reads and restarts it. Leaving out setup would make the step handler read a variable that
  // does not exist yet.
  relic_set_define(
      "bat_wings", "Bat Wings",
      engine::string("When a {0} takes {1}, he {2} from nearby enemies until his {3} is full and "
                     "then teleports away. {variables|cooldown} second {4}.",
                     vampire, keyword("Fatal Damage"), keyword("Lifesteals"), keyword("HP"),
                     keyword("Cooldown")),
      relic_set_own_icon("bat_wings"), {"gt_fatal_damage", "gt_hp", "gt_cooldown", "lifesteal"},
      {{"requirements", req}}, struct_create({{"health_percent_to_steal", 1.0}, {"cooldown", 10}}),
      {{"on_setup_vampire", function_value(bat_wings_setup)},
       {"on_killed_vampire", function_value(bat_wings_killed)},
       {"on_step_vampire", function_value(bat_wings_step)}});
  // buff_struct begins as an empty placeholder and is filled at round start, so the deal-damage
  // handler depends on on_round_start having been raised before the first hit.
  relic_set_define(
      "venomous_lipstick", "Venomous Lipstick",
      engine::string("The {0} gains {variables|damage|percent} {1}, and his {2} reduces enemy {3} "
                     "by {variables|damage_reduction_per_stack|percent} for "
                     "{variables|debuff_duration|seconds} seconds, stacking up to "
                     "{variables|max_stacks} times.",
                     vampire, keyword_stat("damage"), keyword("Direct Damage"),
                     keyword_stat("damage")),
      relic_set_own_icon("venomous_lipstick"), {"gt_direct_damage", "damage"},
      {{"requirements", req}},
      struct_create({{"damage", 0.3},
                     {"damage_reduction_per_stack", 0.02},
                     {"debuff_duration", 5},
                     {"max_stacks", 5},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(venomous_lipstick_round_start)},
       {"on_stat_refresh_vampire", function_value([](const Value& self, Args args) {
          stat_change(self, args, "damage", "damage");
          return undefined;
        })},
       {"on_deal_damage_vampire", function_value(venomous_lipstick_deal_damage)}});
  relic_set_define(
      "shadow_skin", "Shadow Skin",
      engine::string("When a {0} {1} while above {variables|hp_threshold|percent} {2}, he gains "
                     "{3} for {variables|temp_hp|percent} of the {4} amount for "
                     "{variables|duration} seconds.",
                     vampire, keyword("Lifesteals"), keyword("HP"), keyword("Temporary Health"),
                     keyword_stat("lifesteal")),
      relic_set_icon("shadow_skin", "sp_relic_shadow_skin"),
      {"gt_hp", "gt_temphealth", "lifesteal"}, {{"requirements", req}},
      struct_create({{"hp_threshold", 0.9}, {"duration", 3}, {"temp_hp", 0.5}}),
      {{"on_lifesteal_vampire", function_value(shadow_skin_lifesteal)}});
  // Marking is tied to the vampire's hits, while setup, step and banking are tied to all dudes,
  // matching the rule that anyone who damages a marked target is healed. As with the lipstick, the
  // empty buff_struct is filled at round start.
  relic_set_define(
      "soul_reliquary", "Soul Reliquary",
      engine::string("When the {0} deals {1}, he marks the target's soul for "
                     "{variables|duration} seconds. Any Dude who damages the marked target {2} "
                     "for {variables|self_healing|percent} of the damage dealt.",
                     vampire, keyword("Direct Damage"), keyword("Heals")),
      relic_set_icon("soul_reliquary", "sp_relic_soul_reliquary"), {"gt_direct_damage", "gt_heal"},
      {{"requirements", req}},
      struct_create({{"duration", 4}, {"self_healing", 0.15}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(soul_reliquary_round_start)},
       {"on_deal_damage_vampire", function_value(soul_reliquary_mark)},
       {"on_setup_dude", function_value(soul_reliquary_setup)},
       {"on_step_dude", function_value(soul_reliquary_step)},
       {"on_dude_deal_damage", function_value(soul_reliquary_bank)}});
}

}  // namespace skirmada
