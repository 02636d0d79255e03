// The checks run at a battle's end (with the scoreboard's and the base stats'), after a best run
// is recorded and when a run is lost.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/core/data/array_basics.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/meta/achievements.h"
#include "src/meta/achievements/check_reads.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/run/game_modes.h"
#include "src/run/new_run_start.h"
#include "src/run/round_schedule.h"
#include "src/run/run_stats.h"
#include "src/run/scavenger_offers.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;
using namespace achievement_checks;

namespace {

// The enemies of the type knocked out in this battle: those created less those still conscious.
double knocked_out_of_type(const char* type) {
  const Value ids = struct_get(ANIMAL_IDS_BY_TYPE, type);
  const double created = ids.is_array() ? array_length(ids) : 0;
  return created - number_of(struct_get(NUM_ANIMALS_REMAINING_BY_TYPE, type));
}

// The largest value of a keyed tally, at least the floor given.
double tally_max(const Value& tally, double floor_value) {
  // An empty or missing tally gives back the floor. A caller that passes its earlier result as the
  // floor gets a running maximum, as the juggler check does; one that passes 0 gets the maximum of
  // this tally alone, as the de_boned check does.
  double most = floor_value;
  if (!tally.is_struct_value()) return most;
  const Value names = struct_get_names(tally);
  for (int64_t i = 0; i < length_of(names); ++i) {
    most = std::max(most, number_of(struct_get(tally, string(names.at(i)))));
  }
  return most;
}

// The run-winning checks of the roster: the family masters, the fedora, the teams, the largest
// type and the families' relics.
void run_win_checks() {
  // The plain calls of achievement_progress_set in these checks leave allow_decrease off, so
  // repeating a check or setting a lower value takes nothing away from earlier runs.
  if (GAME_MODE == Value("daily_challenge")) achievement_progress_set("dude_of_the_day", 1);
  if (run_stat_get_value("dude_whisperer_spending") == Value(0)) {
    achievement_progress_set("mob_mentality", 1);
  }
  if (!achievement_is_complete("iron_dude") && !static_cast<bool>(CONSUMABLES_USED_IN_BOSS_FIGHT)) {
    achievement_progress_set("iron_dude", 1);
  }
  // Maps each achievement to the tag that the roster's types must carry for it.
  const Value masters = struct_create({{"action_master", "action"},
                                       {"fantasy_master", "fantasy"},
                                       {"sci_fi_master", "scifi"},
                                       {"employed_master", "employed"},
                                       {"undead_master", "undead"},
                                       {"warrior_master", "warrior"}});
  const Value master_ids = struct_get_names(masters);
  for (int64_t m = 0; m < length_of(master_ids); ++m) {
    const Value id = master_ids.at(m);
    if (achievement_is_complete(id)) continue;
    const Value family = struct_get(masters, string(id));
    bool all = true;
    // The loop ends at the first type without the tag. "basic" is passed over, so a roster of
    // action types plus "basic" still earns "action_master", while one fantasy type without the
    // action tag among them spoils it.
    for (int64_t i = 0; i < length_of(ROSTER_ORDER) && all; ++i) {
      const Value type = ROSTER_ORDER.at(i);
      if (type == Value("basic")) continue;
      all = dude_type_has_tag(type, family);
    }
    if (all) achievement_progress_set(id, 1);
  }
  if (!achievement_is_complete("mdude")) achievement_progress_set("mdude", fedora_get_stacks());
  const Value teams = struct_get_names(ACHIEVEMENT_TEAMS);
  for (int64_t t = 0; t < length_of(teams); ++t) {
    const Value id = teams.at(t);
    if (achievement_is_complete(id)) continue;
    // The types found on the roster are struck from a clone, so the list in ACHIEVEMENT_TEAMS
    // stays whole for the next run. With ninja, wizard, ranger and electrician on the roster,
    // "trooper" is left over from "big_pumpers" and the achievement is not given.
    const Value missing = variable_clone(struct_get(ACHIEVEMENT_TEAMS, string(id)));
    for (int64_t i = 0; i < length_of(ROSTER_ORDER); ++i) {
      array_delete_element(missing, ROSTER_ORDER.at(i), Value(true));
    }
    if (length_of(missing) == 0) achievement_progress_set(id, 1);
  }
  if (!achievement_is_complete("single_minded_dude")) {
    for (int64_t i = 0; i < length_of(ROSTER_ORDER); ++i) {
      // Setting the count of one type after another leaves the largest, because a lower target
      // changes nothing: counts of 3, 7 and 2 raise the progress to 3, then to 7, and the 2 has no
      // effect.
      achievement_progress_set("single_minded_dude",
                               roster_get_num_zuvov_of_type(ROSTER_ORDER.at(i)));
    }
  }
  if (!achievement_is_complete("sensitivity_training")) {
    // Collects the distinct families of the roster, leaving out "basic" and types that have no
    // family. Two types of one family count once.
    const Value families = array_create(0);
    for (int64_t i = 0; i < length_of(ROSTER_ORDER); ++i) {
      const Value type = ROSTER_ORDER.at(i);
      if (type == Value("basic")) continue;
      const Value family = dude_type_get_family(type);
      if (!family.is_undefined()) array_push_unique(families, family);
    }
    // With five families or more present, the search turns to the families that are not on the
    // roster and looks for one owned relic belonging to any of them. A relic of a family that is
    // present does not count, and the first match ends both loops.
    if (length_of(families) >= 5) {
      bool found = false;
      for (int64_t f = 0; f < length_of(DUDE_TAG_IDS) && !found; ++f) {
        const Value family = DUDE_TAG_IDS.at(f);
        if (array_contains(families, family)) continue;
        const Value relics = group_relic_ids(family);
        for (int64_t r = 0; r < length_of(relics) && !found; ++r) {
          found = relic_owned(relics.at(r));
        }
      }
      if (found) achievement_progress_set("sensitivity_training", 1);
    }
  }
}

}  // namespace

void combat_ending_check_achievements(bool victory) {
  if (struct_exists(ANIMAL_IDS_BY_TYPE, "toddler")) {
    // This adds to the progress, while the crab check below sets it. Knocking out 4 toddlers and
    // then 3 in the next battle gives 7, but 4 crabs and then 3 stay at 4. A second call for the
    // same battle would count its toddlers twice.
    achievement_progress_change("toddlers", knocked_out_of_type("toddler"));
  }
  if (struct_exists(ANIMAL_IDS_BY_TYPE, "crab")) {
    achievement_progress_set("all_you_can_eat", knocked_out_of_type("crab"));
  }
  if (!achievement_is_complete("actuary")) {
    // The stat is passed as a target and not added, so checking it again after later battles does
    // not count the same earnings twice.
    achievement_progress_set("actuary", run_stat_get_value("life_insurance_earnings"));
  }
  if (!achievement_is_complete("yoink")) {
    achievement_progress_change("yoink", LIFESTEAL_INCREMENTED);
    // The tracker is emptied as soon as it has been added, so the next battle adds only what is
    // new. With 30 gained in one battle and 20 in the next, leaving this out would add 30 and then
    // 50. Once the achievement is complete, the tracker is neither read nor emptied here.
    LIFESTEAL_INCREMENTED = 0;
  }
  if (!achievement_is_complete("who_needs_healing")) {
    // achievement_progress_change also accepts negative amounts, so a total below 0 is raised to 0
    // to keep it from lowering the progress.
    achievement_progress_change("who_needs_healing",
                                std::max(0.0, number_of(TEMP_HEALTH_GENERATED)));
    TEMP_HEALTH_GENERATED = 0;
  }
  if (!achievement_is_complete("try_to_hit_me")) {
    achievement_progress_change("try_to_hit_me", ATTACKS_DEFLECTED);
    ATTACKS_DEFLECTED = 0;
  }
  if (!achievement_is_complete("de_boned")) {
    DEBONE_MAX = 0;
    // The count that matters is the highest for a single knocked-out dude, not the sum: counts of
    // 2, 5 and 1 give 5.
    DEBONE_MAX = tally_max(DEBONE_TALLY, 0);
    achievement_progress_set("de_boned", DEBONE_MAX);
  }
  // The earlier best serves as the floor, so a weaker battle leaves JUGGLER_MOST_HITS as it was.
  JUGGLER_MOST_HITS = tally_max(JUGGLER_ENEMIES_STRUCK, number_of(JUGGLER_MOST_HITS));
  achievement_progress_set("juggler", JUGGLER_MOST_HITS);
  scoreboard_ending_achievement_check(victory);
  achievement_progress_set("anonymous", EXPLOITS_GENERATED);
  achievement_progress_set("overdue_charges", HIGHEST_BAD_CREDIT);
  achievement_progress_set("liches_get_stitches", HIGHEST_REVENANT);
  // Several trackers hold fractions while their goals count in hundredths, hence the factor 100
  // here and in some of the lines below: 0.25 becomes 25. Trackers without the factor are passed
  // on as they are.
  achievement_progress_set("dancing_shoes", 100 * number_of(HIGHEST_EVASION));
  achievement_progress_set("cleavin_steven", 100 * number_of(HIGHEST_CLEAVE));
  achievement_progress_set("crit_damage", 100 * number_of(HIGHEST_CRIT_DAMAGE));
  // Rounded down, so a started point does not count: 0.125 gives 12.
  // base_stat_achievements_refresh feeds the same achievement with the same rounding, and the
  // higher of the two sources wins.
  achievement_progress_set("self_help", engine::floor(100 * number_of(HIGHEST_REGENERATION)));
  achievement_progress_set("the_perfect_crit", 100 * number_of(HIGHEST_CRIT_CHANCE));
  achievement_progress_set("way_of_the_fist", HIGHEST_ATTACK_SPEED);
  // The height is scaled and rounded to a whole number before it is compared with the goal: a
  // height of 100 gives about 62.2 and counts as 62.
  achievement_progress_set("absolute_unit",
                           engine::round(number_of(HIGHEST_DUDE_HEIGHT) * 0.622108843537415));
  achievement_progress_set("big_bunga", HIGHEST_BUNGA);
  achievement_progress_set("anger_management", HIGHEST_LOKIS_ARM);
  achievement_progress_set("cant_touch_this", TEMP_HEALTH_PER_BATTLE);
  base_stat_achievements_refresh();
  // The checks above also run after a lost battle; those below need a win.
  if (!victory) return;
  if (round_has_boss(WEEK)) achievement_progress_set("boss_win", 1);
  if (WEEK == SILVER_STAR_ROUND) achievement_progress_set("silver_star_dude", 1);
  if (!achievement_is_complete("thirsty_dude") && !static_cast<bool>(DUDE_JUICE_USED_THIS_RUN)) {
    // The progress is the round number itself, so winning round 12 without the juice sets it to
    // 12. Once the juice has been used, later rounds of that run add nothing, but the progress
    // reached before stays.
    achievement_progress_set("thirsty_dude", WEEK);
  }
  // Needs WEEK to still be the round just won, so this must run before the round counter moves on.
  if (WEEK == gold_star_round()) run_win_checks();
}

void scoreboard_ending_achievement_check(bool victory) {
  if (!achievement_is_complete("dont_tase_me")) {
    const Value type = trinket_get_dude_type("tr_shock_boots");
    // When no dude type is found for the trinket there is nothing to look up, and the progress
    // stays as it is. The medical license below is handled the same way.
    if (!type.is_undefined()) {
      achievement_progress_set("dont_tase_me", scoreboard_stat_get_total_for_dude_type_and_source(
                                                   type, "damage_dealt", "tr_shock_boots"));
    }
  }
  if (!achievement_is_complete("alternative_medicine")) {
    const Value type = trinket_get_dude_type("tr_medical_license");
    if (!type.is_undefined()) {
      achievement_progress_set("alternative_medicine",
                               scoreboard_stat_get_total_for_dude_type_and_source(
                                   type, "healing_done", "tr_medical_license"));
    }
  }
  if (!achievement_is_complete("doomer")) {
    // The id is read only when the source is a struct; otherwise undefined is passed on as the
    // source.
    const Value source = MUMMY_DOOM_SCOREBOARD_SOURCE.is_struct_value()
                             ? MUMMY_DOOM_SCOREBOARD_SOURCE.get("id")
                             : Value();
    achievement_progress_set("doomer", scoreboard_stat_get_total_for_dude_type_and_source(
                                           "mummy", "damage_dealt", source));
  }
  achievement_progress_set("necrodudicon", roster_get_num_zuvov_of_type("skeleton"));
  // The first two are sums over the dude types, the third is the best single type. Two types with
  // 200 and 300 prevented give 500, while rates of 200 and 300 give 300.
  double prevented = 0, saves = 0, best_dps = 0;
  const Value types = struct_get_names(DUDE_IDS_BY_TYPE);
  for (int64_t i = 0; i < length_of(types); ++i) {
    const Value type = types.at(i);
    prevented += scoreboard_stat_get_total_for_dude_type(type, "damage_prevented", false);
    saves += scoreboard_stat_get_total_for_dude_type(type, "saves", false);
    // A type with no fight seconds recorded (0 or missing) has no rate to give, where the
    // scoreboard's own reading gives 0: its plain damage total counts instead.
    const Value seconds = struct_get(SCOREBOARD_DUDE_SECONDS, engine::string(type));
    // The numeric test comes first so that real() is not applied to a missing entry. For a type
    // with 900 damage, 30 recorded seconds give a rate of 30, and no recorded seconds give 900.
    const bool timed = seconds.is_numeric() && real(seconds) > 0;
    best_dps =
        std::max(best_dps, scoreboard_stat_get_total_for_dude_type(type, "damage_dealt", timed));
  }
  achievement_progress_set("its_over_3_000", best_dps);
  achievement_progress_set("no_thanks", prevented);
  // Saves count only in a battle that was won; the totals above count after a defeat too.
  if (victory) achievement_progress_set("i_wasnt_worried", saves);
}

void base_stat_achievements_refresh() {
  const Value types = struct_get_names(DUDE_IDS_BY_TYPE);
  for (int64_t i = 0; i < length_of(types); ++i) {
    // These are the stats of the type's template. Walking through the types and setting each value
    // leaves the highest, since a lower one does not reduce the progress.
    const Value stats = stat_template_get(types.at(i)).get("stats");
    achievement_progress_set("never_felt_better", number_of(stats.get("hpmax")));
    achievement_progress_set("self_help",
                             engine::floor(100 * number_of(stats.get("regeneration"))));
  }
}

void best_runs_check_achievements() {
  // Indexed by tier. Tiers start at 1, so the entry at 0 is a filler that the loop does not reach.
  const Value ids = array_of({Value(), "the_g_o_a_t", "tier2", "tier_3"});
  for (int64_t t = 1; t <= 3; ++t) {
    if (t >= length_of(BEST_RUNS_ORDERED)) break;
    const Value runs = BEST_RUNS_ORDERED.at(t);
    if (!runs.is_array() || length_of(runs) == 0) continue;
    // Only the first run of the tier's list is examined, so the list must already be sorted with
    // the best run in front. The run must have reached at least that tier's own winning round.
    if (number_of(runs.at(0).get("best_round")) >= number_of(gold_star_round(t))) {
      achievement_progress_set(ids.at(t), 1);
    }
  }
}

void achievements_check_loss() {
  // Anything but an array counts as no offers. The function does not test whether the run was
  // lost, so it must be called only on a loss.
  const double accepted =
      SCAVENGER_OFFERS_ACCEPTED.is_array() ? array_length(SCAVENGER_OFFERS_ACCEPTED) : 0;
  if (accepted >= 2) achievement_progress_set("gambling_problem", 1);
}

}  // namespace skirmada
