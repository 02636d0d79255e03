// The twelve base trinkets, in their fixed order, then the further trinkets.

#include "src/items/trinkets/init_trinkets.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/combat/taunting.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/gameplay_frames.h"
#include "src/items/trinkets/full_game_trinkets.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinket_content.h"
#include "src/items/trinkets/trinket_info.h"
#include "src/items/trinkets/trinkets.h"
#include "src/text/glossary.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

using namespace trinket_content;

// Registers one base trinket (options: icon, glossary and effects).
void define(const char* id, const char* name, const std::string& description, const char* picture,
            std::initializer_list<Value> glossary, const Value& variables, Fields hooks = {}) {
  // The qualified name reaches the shared define, which takes an icon where this overload takes a
  // picture name. Hooks may be left out, and then the trinket is registered with an empty set.
  trinket_content::define(id, name, description, icon_of(picture), glossary, variables, hooks);
}

// Medical License: every `threshold` damage dealt becomes a heal of `healing_amount` on a random
// injured roster dude, checked every 0.1 seconds.
void define_medical_license() {
  // The random first wait spreads the checks of different fighters over different steps. The
  // threshold and the healing amount are copied to the fighter, where the step hook reads them.
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "medical_license_cooldown", random(0.1));
    put(fighter, "medical_license_damage_stored", 0);
    put(fighter, "medical_license_threshold", vars["threshold"]);
    put(fighter, "medical_license_healing_amount", vars["healing_amount"]);
  });
  // Hits are just added up here and the healing is left to the step hook, so small hits pool
  // together: ten hits of 10 fill one threshold of 100. Damage the wielder does to himself earns
  // nothing.
  const Value dealt = hook([](const Value&, const Value& damage) {
    if (damage["self_inflicted"]) return;
    const Value source = damage["source"];
    put(source, "medical_license_damage_stored",
        get(source, "medical_license_damage_stored") + damage["amount"]);
  });
  const Value step = hook([](const Value&, const Value& fighter) {
    Value cooldown = get(fighter, "medical_license_cooldown") - SLOMO_SECONDS;
    if (cooldown <= 0) {
      // Adding 0.1 instead of assigning it keeps the overshoot, so the checks hold their average
      // pace. A step longer than 0.1 leaves the cooldown behind, and the following steps catch up.
      cooldown += 0.1;
      const Value threshold = get(fighter, "medical_license_threshold");
      Value stored = get(fighter, "medical_license_damage_stored");
      // With 250 stored and a threshold of 100 this heals twice for 15 and keeps 50. The target is
      // drawn anew for each heal. The threshold must stay above zero, because the subtraction is
      // what ends the loop.
      while (stored >= threshold) {
        const Value target = get_random_living_dude_instance(false, true);
        if (instance_exists(target)) {
          heal(target, fighter, get(fighter, "medical_license_healing_amount"), undefined,
               undefined, undefined, undefined, undefined, "tr_medical_license");
        }
        // The threshold is spent whether or not a target was found, so damage dealt while nobody
        // is injured is not saved up for later, and the loop ends in that case too.
        stored -= threshold;
      }
      put(fighter, "medical_license_damage_stored", stored);
    }
    put(fighter, "medical_license_cooldown", cooldown);
  });
  define("tr_medical_license", "Medical License",
         engine::string("For every {variables|threshold} damage the {0} deals, he {1} a random "
                        "injured {2} for {variables|healing_amount}.",
                        keyword("Wielder"), keyword("Heals"), keyword("Roster Dude")),
         "medical_license", {"gt_wielder", "gt_heal", "gt_roster_dude"},
         struct_create({{"threshold", 100}, {"healing_amount", 15}}),
         {{"on_setup_wearer", setup}, {"on_deal_damage_wearer", dealt}, {"on_step_wearer", step}});
}

// Baseball Bat: every `interval` seconds of match time, forced critical direct hits of a share
// of the wielder's damage per second on the nearest living enemies.
void define_baseball_bat() {
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "baseball_bat_dps", vars["dps"]);
    put(fighter, "baseball_bat_num_enemies", vars["num_enemies"]);
    put(fighter, "baseball_bat_interval", vars["interval"]);
    // The stamp lies between 0.1 and 3.1, so on a match timer that starts at zero the first strike
    // falls between 3.1 and 6.1 seconds, and wielders do not all swing in the same step.
    put(fighter, "baseball_bat_timestamp", random(real(vars["interval"])) + 0.1);
  });
  const Value step = hook([](const Value&, const Value& fighter) {
    const Value t = MATCH_TIMER_SLOMO;
    if (t - get(fighter, "baseball_bat_timestamp") < get(fighter, "baseball_bat_interval")) return;
    // The stamp takes the current time, not the time the strike was due, so a late step pushes the
    // later strikes back with it. It is set before the lookup and the search, so a swing that
    // finds no enemy also waits a full interval.
    put(fighter, "baseball_bat_timestamp", t);
    o_combatant* self = combatant_instance(fighter);
    if (self == nullptr) return;
    const Value queue = ds_priority_create();
    // The lambda runs for the instances of the wielder's hostile object and queues the living ones
    // with their distance as priority, so taking the minimum later yields the nearest first.
    with<o_combatant>(self->hostile_object, [&](o_combatant& enemy) {
      const Value record = enemy.combatant_struct;
      if (record["hp"] > 0) {
        ds_priority_add(queue, enemy.id.value(),
                        point_distance(self->x, self->y, enemy.x, enemy.y));
      }
    });
    // The full amount goes to each enemy struck and is not divided among them: a wielder at 200
    // damage per second deals 200 * 0.25 = 50 per strike.
    const Value amount = get(fighter, "baseball_bat_dps") * self->dps_realtime;
    // The trinket is registered as tr_kinetic_shield, so the scoreboard needs that id. The
    // baseball_bat names are used for the fighter's own fields and for the picture.
    const Value source_info = scoreboard_source_of("tr_kinetic_shield");
    const double strikes = real(get(fighter, "baseball_bat_num_enemies"));
    // An enemy leaves the queue when it is struck, so two living enemies mean two strikes, not
    // four shared between them.
    for (double n = 0; n < strikes && !ds_priority_empty(queue); ++n) {
      deal_damage(ds_priority_delete_min(queue), fighter, amount, -1, "", undefined, true,
                  source_info, true, undefined, true);
    }
    // The queue is a ds structure that does not go away with the scope. A return placed between
    // its creation and this line would have to destroy it as well.
    ds_priority_destroy(queue);
  });
  define("tr_kinetic_shield", "Baseball Bat",
         engine::string("Every {variables|interval} seconds, the {0} strikes the nearest "
                        "{variables|num_enemies} enemies, dealing {1} equal to "
                        "{variables|dps|percent} of his {2} to each. This damage always {3}.",
                        keyword("Wielder"), keyword("Direct Damage"), keyword_stat("dps"),
                        keyword("Crits")),
         "baseball_bat", {"gt_wielder", "gt_direct_damage", "gt_critical_hit", "dps"},
         struct_create({{"dps", 0.25}, {"num_enemies", 4}, {"interval", 3}}),
         {{"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

// Neckbrace: more max HP, and temporary health when a hit drops the wielder through the HP
// threshold, at most once per cooldown.
void define_neckbrace() {
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "hpmax", vars["hpmax"]);
  });
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    // Starting one cooldown in the past makes the trinket ready as soon as the match timer is
    // above zero.
    put(fighter, "neckbrace_timestamp", -vars["cooldown"]);
  });
  // A killing blow is left out, since temporary health comes too late for it. The threshold test
  // concerns this very hit, so a wielder who was already below 30 percent does not trigger the
  // trinket with further hits.
  const Value taken = hook([](const Value& vars, const Value& damage) {
    const Value t = MATCH_TIMER_SLOMO;
    if (damage["killing_blow"]) return;
    if (!damage_info_passed_hp_threshold(damage, vars["threshold"])) return;
    const Value target = damage["target"];
    // The comparison is strict: after a use at 10 seconds with a cooldown of 4, a hit at exactly
    // 14 is still refused and one at 14.1 passes.
    if (!(t - get(target, "neckbrace_timestamp") > vars["cooldown"])) return;
    const Value dude = get(target, "combatant_id");
    // The use is remembered twice, on the fighter and under the dude's id in the trinket's
    // variables. The setup hook resets the first, so the second is what holds the cooldown if the
    // same dude is set up again in mid-battle. A value that is not a number means no use is on
    // record.
    const Value last = last_use_in_battle(vars, dude);
    if (last.is_numeric() && !(t - last > vars["cooldown"])) return;
    put(target, "neckbrace_timestamp", t);
    remember_use_in_battle(vars, dude, t);
    buff_apply_temp_health_percent(get(target, "combatant_id"), "tr_neckbrace", vars["temp_health"],
                                   vars["duration"], get(target, "type"), undefined,
                                   "tr_neckbrace");
  });
  define("tr_neckbrace", "Neckbrace",
         engine::string("The {0} gains {variables|hpmax|percent} {1}. When he takes damage that "
                        "drops him below {variables|threshold|percent} {2}, he gains {3} for "
                        "{variables|temp_health|percent} of his {4} for {variables|duration} "
                        "seconds. {variables|cooldown} second {5}.",
                        keyword("Wielder"), keyword_stat("hpmax"), keyword("HP"),
                        keyword("Temporary Health"), keyword_stat("hpmax"), keyword("Cooldown")),
         "neckbrace", {"gt_wielder", "gt_temphealth", "gt_hp", "gt_cooldown", "hpmax"},
         struct_create({{"hpmax", 0.2},
                        {"cooldown", 4},
                        {"temp_health", 0.5},
                        {"duration", 4},
                        {"threshold", 0.3}}),
         {{"on_round_start", forget_uses_at_round_start()},
          {"on_stat_refresh_wearer", refresh},
          {"on_setup_wearer", setup},
          {"on_take_damage_wearer", taken}});
}

// Bag of Nuts: a chance on direct damage to go nuts, a short attack-speed buff.
void define_bag_of_nuts() {
  // With a stack_max of 1, going nuts again while the buff runs does not add a second 50 percent
  // of attack speed.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_bag_of_nuts")},
                            {"stack_max", 1},
                            {"color", 13158655},
                            {"duration", vars["duration"]},
                            {"stats", struct_create({{"attack_speed", vars["attack_speed"]},
                                                     {"visual_scale_modifier", 0.15}})}}));
  });
  const Value dealt = hook([](const Value& vars, const Value& damage) {
    // Self-inflicted damage leaves before the roll and so does not spend one.
    if (damage["self_inflicted"]) return;
    // The roll comes first: a hit that is no direct attack spends it all the same.
    if (!random_roll(vars["chance"])) return;
    if (!damage["direct_attack"]) return;
    const Value source = damage["source"];
    gameplay_frame_flash("tr_bag_of_nuts", undefined, true);
    // The flash marks the trinket's own frame and the sprite appears over the striker, so the
    // player sees both which trinket fired and for whom.
    eff_spawn_overhead_sprite(source, trinket_get_icon("tr_bag_of_nuts"), 16777215, 1, 0.6);
    buff_apply(get(source, "combatant_id"), vars["buff_struct"]);
  });
  define("tr_bag_of_nuts", "Bag of Nuts",
         engine::string("The {0} has a {variables|chance|percent} chance when dealing {1} to go "
                        "nuts, gaining {variables|attack_speed|percent} {2} for "
                        "{variables|duration} seconds.",
                        keyword("Wielder"), keyword("Direct Damage"), keyword_stat("attack_speed")),
         "bag_of_nuts", {"gt_wielder", "gt_direct_damage", "attack_speed"},
         struct_create({{"chance", 0.05},
                        {"attack_speed", 0.5},
                        {"duration", 2},
                        {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"on_deal_damage_wearer", dealt}});
}

// Black Belt: more evasion, and a chance to strike back at the attacker on an evasion.
void define_black_belt() {
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "evasion", vars["evasion"]);
  });
  // In the evasion record the source is the attacker and the target is the wielder who evaded, so
  // the two swap places in the deal_damage call below.
  const Value evaded = hook([](const Value& vars, const Value& evasion) {
    if (!random_roll(vars["chance"])) return;
    o_combatant* attacker = combatant_instance(evasion["source"]);
    if (attacker == nullptr) return;
    // An attacker of team 0 is not struck back. The roll has been spent by then, as it has when
    // the attacker no longer exists.
    if (attacker->team == 0) return;
    o_combatant* self = combatant_instance(evasion["target"]);
    if (self == nullptr) return;
    // The strike follows the wielder's current damage per second: at 120 and a "dps" of 1.0 it
    // deals 120. The scoreboard source uses the registered id tr_wind_totem, not the displayed
    // name.
    deal_damage(attacker->id.value(), self->id.value(), self->dps_realtime * vars["dps"], -1, "",
                undefined, true, scoreboard_source_of("tr_wind_totem"), true);
  });
  define("tr_wind_totem", "Black Belt",
         engine::string("The {0} gains {variables|evasion|percent} {1}. When he {2}, he has a "
                        "{variables|chance|percent} chance to strike back, dealing {3} equal to "
                        "{variables|dps|percent} of his {4}.",
                        keyword("Wielder"), keyword_stat("evasion"), keyword("Evades"),
                        keyword("Direct Damage"), keyword_stat("dps")),
         "black_belt", {"gt_wielder", "gt_direct_damage", "evasion", "dps"},
         struct_create({{"chance", 0.2}, {"evasion", 0.1}, {"dps", 1.0}}),
         {{"on_stat_refresh_wearer", refresh}, {"on_evade_wearer", evaded}});
}

// ADHD: more speed, and every interval a dash at the farthest living enemy.
void define_adhd() {
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "speed", vars["speed"]);
  });
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "adhd_interval", vars["interval"]);
    // The stamp lies between -3.9 and 0.1, so on a match timer that starts at zero the first dash
    // comes somewhere between 0.1 and 4.1 seconds, at a different moment for different wielders.
    put(fighter, "adhd_timestamp", Value(0.1) - random(real(vars["interval"])));
  });
  const Value step = hook([](const Value&, const Value& fighter) {
    const Value t = MATCH_TIMER_SLOMO;
    o_combatant* self = combatant_instance(fighter);
    if (self == nullptr) return;
    // A wielder who still has a dash target is left alone and his stamp is not touched, so a dash
    // that falls due meanwhile starts once the running one is over.
    if (instance_exists(self->dash_target)) return;
    if (t - get(fighter, "adhd_timestamp") < get(fighter, "adhd_interval")) return;
    // The stamp is set before the search, so a search without a result is repeated after a full
    // interval and not on the next step.
    put(fighter, "adhd_timestamp", t);
    Value farthest = noone;
    double best = 0;
    with<o_combatant>(self->hostile_object, [&](o_combatant& enemy) {
      const Value record = enemy.combatant_struct;
      if (!(record["hp"] > 0)) return;
      const double d = point_distance(self->x, self->y, enemy.x, enemy.y);
      // Because best starts at zero and the comparison is strict, an enemy on the wielder's exact
      // position is not picked, and of two equally distant enemies the one visited first stays.
      if (d > best) {
        best = d;
        farthest = enemy.id.value();
      }
    });
    if (!instance_exists(farthest)) return;
    gameplay_frame_flash("tr_rocket_pants", undefined, true);
    // The wielder's target is set to the same enemy before the dash starts, so that his attacks
    // and his dash go the same way.
    self->fixed_target_set(farthest, 2);
    self->dash_start(farthest);
  });
  define(
      "tr_rocket_pants", "ADHD",
      engine::string("The {0} gains {variables|speed|percent} {1}. Every {variables|interval} "
                     "seconds, he {2} to the farthest enemy from himself.",
                     keyword("Wielder"), keyword_stat("speed"), keyword("Dashes")),
      "adhd", {"gt_wielder", "gt_dash", "speed"}, struct_create({{"speed", 0.4}, {"interval", 4}}),
      {{"on_stat_refresh_wearer", refresh}, {"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

// Inhaler: a heal sent may be followed, with the healer's crit chance, by the same heal on the
// most injured roster dude. Its own heals never trigger it again.
void define_inhaler() {
  const Value sent = hook([](const Value&, const Value& heal_record) {
    const Value source_info = heal_record["scoreboard_source_info"];
    // The extra heal below carries this id as its scoreboard source. Without the test, a wielder
    // with a high crit chance could set off a long chain of heals from a single one.
    if (source_info.is_struct_value() && source_info["id"] == Value("tr_smart_medicine")) return;
    o_combatant* healer = combatant_instance(heal_record["source"]);
    if (healer == nullptr) return;
    // The chance is the healer's crit chance at this moment, so crit buffs from battle count too:
    // at 0.25, one heal in four is followed by another on average.
    if (!random_roll(healer->crit_chance_realtime)) return;
    const Value target = get_most_injured_roster_dude();
    if (!instance_exists(target)) return;
    // The extra heal repeats the amount in the record, not a share of it. The most injured dude
    // may well be the one who was just healed, as nothing here excludes him.
    heal(target, healer->id.value(), heal_record["amount"], undefined, undefined, undefined,
         scoreboard_source_of("tr_smart_medicine"), trinket_get_dude_type("tr_smart_medicine"));
  });
  define("tr_smart_medicine", "Inhaler",
         engine::string("When the {0} {1} any target, he has a chance equal to his {2} to also "
                        "{3} the most-injured {4} for the same amount.",
                        keyword("Wielder"), keyword("Heals"), keyword_stat("crit_chance"),
                        keyword("Heal"), keyword("Roster Dude")),
         "inhaler", {"gt_wielder", "gt_heal", "gt_roster_dude", "crit_chance"}, struct_create(),
         {{"on_heal_sent_wearer", sent}});
}

// Shovel: a global cleave buff on the wielding type, one stack per unconscious dude.
void define_shovel() {
  // Both hooks go through this helper, so the buff stacks and the number on the icon come from the
  // same count. The count is set, not added: with 3 dudes down the type has 3 * 0.2 = 0.6 cleave,
  // and the bonus shrinks when one comes round.
  const auto show = [](const Value& vars, const Value& unconscious) {
    global_buff_set_stacks(vars["buff_struct"], unconscious);
    // The icon tells how many dudes are down, none included.
    gameplay_frame_show_counter("tr_shovel", unconscious, undefined, true);
  };
  // The hook takes a copy of show, because the local lambda is gone once define_shovel returns
  // while the hook is called much later; a capture by reference would dangle.
  const Value round_start = hook([show](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_shovel")},
                            {"global_type", trinket_get_dude_type("tr_shovel")},
                            {"stack_max", 0},
                            {"stacks", 1},
                            {"duration", 0},
                            {"stats", struct_create({{"cleave", vars["cleave"]}})}}));
    // Dudes may already be unconscious when the round starts, so the count is applied right away
    // instead of waiting for its next change. The buff must be in place first, as show reads it
    // from the variables.
    show(vars, NUM_UNCONSCIOUS_ZUVOV);
  });
  const Value count_changed = hook([show](const Value& vars, const Value&) {
    const Value unconscious = NUM_UNCONSCIOUS_ZUVOV;
    show(vars, unconscious);
  });
  define("tr_shovel", "Shovel",
         engine::string("The {0} gains a stacking {variables|cleave|percent} {1} during battle "
                        "for every {2} Dude on your {3}.",
                        keyword("Wielder"), keyword_stat("cleave"), keyword("Unconscious"),
                        keyword("Team")),
         "shovel", {"gt_wielder", "gt_unconscious", "gt_team", "cleave"},
         struct_create({{"cleave", 0.2}, {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"conscious_count_change", count_changed}});
}

// Friendship Bracelet: a fatal hit is survived by pooling HP with the dude fighter that has the
// most HP, at most once per cooldown.
void define_friendship_bracelet() {
  const Value setup = hook([](const Value&, const Value& fighter) {
    // A stamp this far in the past lets the first fatal hit pass the cooldown of 2 seconds even at
    // the very start of a match.
    put(fighter, "friendship_bracelet_timestamp", -1000);
  });
  const Value killed = hook([](const Value& vars, const Value& damage) {
    const Value t = MATCH_TIMER_SLOMO;
    o_combatant* self = combatant_instance(damage["target"]);
    if (self == nullptr) return;
    const Value record = self->combatant_struct;
    // If the wielder has HP again by the time this hook runs, he needs no rescue and the cooldown
    // is not spent.
    if (record["hp"] > 0) return;
    const Value fighter = self->id.value();
    if (t - get(fighter, "friendship_bracelet_timestamp") < vars["cooldown"]) return;
    // As with the Neckbrace, this second record goes by the dude and not by his fighter, so the
    // stamp written by the setup hook cannot cut the cooldown short.
    const Value last = last_use_in_battle(vars, self->combatant_id);
    if (last.is_numeric() && t - last < vars["cooldown"]) return;
    put(fighter, "friendship_bracelet_timestamp", t);
    remember_use_in_battle(vars, self->combatant_id, t);
    Value best_hp = 0;
    Value partner_hpmax;
    Value partner_id;
    // Looks for the other dude fighter with the most HP. Starting from zero with a strict
    // comparison leaves out the dead, so partner_id stays undefined when nobody else is alive and
    // the wielder is not saved.
    with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
      if (&d == self) return;
      const Value r = d.combatant_struct;
      if (r["hp"] > best_hp) {
        best_hp = r["hp"];
        partner_hpmax = r["stats"]["hpmax"];
        partner_id = d.combatant_id;
      }
    });
    if (partner_id.is_undefined()) return;
    // The partner's HP is spread over both maximums, and the wielder adds none of his own. With a
    // partner at 300 of 400 and a wielder whose maximum is 200, the share is 300 / 600 = 0.5: they
    // end at 200 and 100, which is 300 in total again.
    const Value share = best_hp / (record["stats"]["hpmax"] + partner_hpmax);
    combatant_hp_set_percent(record, share);
    combatant_hp_set_percent(dude_get(partner_id), share);
    gameplay_frame_increment_counter("tr_friendship_bracelet", 1, undefined, undefined, true);
    scoreboard_stat_increment_trinket(self->type, "saves", 1, "tr_friendship_bracelet");
  });
  define("tr_friendship_bracelet", "Friendship Bracelet",
         engine::string("When the {0} takes {1}, he survives by {2} his {3} with the Dude who has "
                        "the highest {4}. This has a {variables|cooldown} second {5}.",
                        keyword("Wielder"), keyword("Fatal Damage"), keyword("Equalizing"),
                        keyword("HP"), keyword("HP"), keyword("Cooldown")),
         "friendship_bracelet",
         {"gt_wielder", "gt_fatal_damage", "gt_hp_equalizing", "gt_hp", "gt_cooldown"},
         struct_create({{"cooldown", 2}}),
         {{"on_round_start", forget_uses_at_round_start()},
          {"on_setup_wearer", setup},
          {"on_killed_wearer", killed}});
}

// Therapy: toughness stacks that follow the wielder's HP fraction, updated once a second.
void define_therapy() {
  // One stack is worth 0.01 toughness, so stacks are percentage points, and the cap is 0.3 * 100 =
  // 30. The setup hook scales its two limits by the same 100; changing the size of a stack means
  // changing that factor in all three places.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct", struct_create({{"id", Value("tr_therapy")},
                                           {"stack_max", vars["toughness_max"] * Value(100)},
                                           {"duration", 0},
                                           {"stats", struct_create({{"toughness", 0.01}})}}));
  });
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    // A start at or below zero makes the first step update the stacks at once, while the random
    // part sets the later updates of different fighters apart.
    put(fighter, "therapy_cooldown", -random(1));
    put(fighter, "therapy_hp_min", vars["hp_min_threshold"]);
    put(fighter, "therapy_hp_max", vars["hp_max_threshold"]);
    put(fighter, "therapy_stacks_min", vars["toughness_min"] * Value(100));
    put(fighter, "therapy_stacks_max", vars["toughness_max"] * Value(100));
  });
  const Value step = hook([](const Value& vars, const Value& fighter) {
    Value cooldown = get(fighter, "therapy_cooldown") - SLOMO_SECONDS;
    if (cooldown <= 0) {
      cooldown += 1;
      o_combatant* self = combatant_instance(fighter);
      if (self != nullptr) {
        const double low = real(get(fighter, "therapy_hp_min"));
        const double high = real(get(fighter, "therapy_hp_max"));
        const double share = real(self->combatant_struct["hp_percent"]);
        // Maps the HP fraction between the two thresholds to 0 to 1 and holds it there outside
        // them. The thresholds must differ, or this divides by zero.
        const double t = clamp((share - low) / (high - low), 0.0, 1.0);
        const double stacks = lerp(real(get(fighter, "therapy_stacks_min")),
                                   real(get(fighter, "therapy_stacks_max")), t);
        // At 46 percent HP, t is (0.46 - 0.2) / 0.5 = 0.52, lerp from 10 to 30 gives 20.4, and
        // rounding makes 20 stacks, or 0.20 toughness. Rounding is needed because stacks are whole
        // steps.
        buff_set_stacks(self->combatant_id, vars["buff_struct"], engine::round(stacks));
      }
    }
    // Stored outside the branch, so the wait keeps running down on steps that change no stacks and
    // also when the fighter's instance is not found.
    put(fighter, "therapy_cooldown", cooldown);
  });
  define("tr_therapy", "Therapy",
         engine::string("While the {0} is above {variables|hp_max_threshold|percent} {1} he "
                        "gains {variables|toughness_max|percent} {2}. This benefit decreases to "
                        "{variables|toughness_min|percent} {3} as his {4} approaches "
                        "{variables|hp_min_threshold|percent}.",
                        keyword("Wielder"), keyword("HP"), keyword_stat("toughness"),
                        keyword_stat("toughness"), keyword("HP")),
         "therapy", {"gt_wielder", "gt_hp", "toughness"},
         struct_create({{"hp_max_threshold", 0.7},
                        {"hp_min_threshold", 0.2},
                        {"toughness_max", 0.3},
                        {"toughness_min", 0.1},
                        {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

// Receipts: a direct crit may taunt nearby enemies and give toughness and lifesteal.
void define_receipts() {
  // At the cap of 2 stacks the buff carries 0.2 toughness and 0.1 lifesteal.
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_receipts")},
                            {"stack_max", vars["stack_max"]},
                            {"duration", vars["duration"]},
                            {"stats", struct_create({{"toughness", vars["toughness"]},
                                                     {"lifesteal", vars["lifesteal"]}})}}));
  });
  const Value dealt = hook([](const Value& vars, const Value& damage) {
    // Both conditions come before the roll, so, unlike with the Bag of Nuts, a hit that does not
    // qualify spends no roll.
    if (!damage["crit"] || !damage["direct_attack"]) return;
    if (!random_roll(vars["chance"])) return;
    const Value source = damage["source"];
    if (!instance_exists(source)) return;
    // The taunt call names no fighter, so it has to run with the striker as the current instance.
    // The buff is applied once per successful roll, however many enemies were taunted.
    with(source, [&] {
      taunt_enemies_in_range(800, vars["num_enemies"], vars["duration"], true, true);
      buff_apply(get(source, "combatant_id"), vars["buff_struct"]);
    });
  });
  define("tr_receipts", "Receipts",
         engine::string("When the {0} lands a {1}, he has a {variables|chance|percent} chance to "
                        "{2} {variables|num_enemies} nearby enemies and gain "
                        "{variables|toughness|percent} {3} and {variables|lifesteal|percent} {4} "
                        "for {variables|duration} seconds, stacking up to {variables|stack_max} "
                        "times.",
                        keyword("Wielder"), keyword("Direct Crit"), keyword("Taunt"),
                        keyword_stat("toughness"), keyword_stat("lifesteal")),
         "receipts", {"gt_wielder", "gt_direct_crit", "gt_taunt", "toughness", "lifesteal"},
         struct_create({{"chance", 0.5},
                        {"toughness", 0.1},
                        {"lifesteal", 0.05},
                        {"stack_max", 2},
                        {"duration", 4},
                        {"num_enemies", 2},
                        {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"on_deal_damage_wearer", dealt}});
}

// Crazy Straw: more lifesteal, and each lifesteal adds a short crit chance stack.
void define_crazy_straw() {
  // This share is a lasting part of the type's stats, and it gives a wielder with no other
  // lifesteal the means to set off the crit chance stacks below.
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "lifesteal", vars["lifesteal"]);
  });
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_crazy_straw")},
                            {"duration", vars["duration"]},
                            {"stack_max", vars["stack_max"]},
                            {"stats", struct_create({{"crit_chance", vars["crit_chance"]}})}}));
  });
  // The lifesteal record names the fighter who stole life "attacker", where the damage records use
  // "source". At the cap of 2 stacks he has 2 * 0.05 = 0.1 more crit chance.
  const Value stole = hook([](const Value& vars, const Value& lifesteal) {
    const Value attacker = lifesteal["attacker"];
    if (!instance_exists(attacker)) return;
    buff_apply(get(attacker, "combatant_id"), vars["buff_struct"]);
  });
  define("tr_crazy_straw", "Crazy Straw",
         engine::string("The {0} gains {variables|lifesteal|percent} {1}. When he {2}, he gains "
                        "{variables|crit_chance|percent} {3} for {variables|duration} seconds, "
                        "stacking up to {variables|stack_max} times.",
                        keyword("Wielder"), keyword_stat("lifesteal"), keyword("Lifesteals"),
                        keyword_stat("crit_chance")),
         "crazy_straw", {"gt_wielder", "lifesteal", "crit_chance"},
         struct_create({{"lifesteal", 0.1},
                        {"duration", 3},
                        {"crit_chance", 0.05},
                        {"stack_max", 2},
                        {"buff_struct", struct_create()}}),
         {{"on_stat_refresh_wearer", refresh},
          {"on_round_start", round_start},
          {"on_lifesteal_wearer", stole}});
}

}  // namespace

// Both globals are replaced with empty containers before the first definition, so a repeated call
// drops what an earlier one left in them. A new base trinket needs its call here, at the place it
// should take in the order.
void init_trinkets() {
  TRINKETS = struct_create();
  TRINKET_IDS = array_create(0);
  define_medical_license();
  define_baseball_bat();
  define_neckbrace();
  define_bag_of_nuts();
  define_black_belt();
  define_adhd();
  define_inhaler();
  define_shovel();
  define_friendship_bracelet();
  define_therapy();
  define_receipts();
  define_crazy_straw();
  init_full_game_trinkets();
}

// Unlike init_trinkets this empties nothing, so it has to run after the tables have been created,
// as the last step there does.
void init_full_game_trinkets() {
  define_full_game_trinkets_first();
  define_full_game_trinkets_rest();
}

}  // namespace skirmada
