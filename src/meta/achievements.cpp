/*
 * Start-up fills the tables that the other achievement code reads: it zeroes the battle trackers,
 * empties the definition tables, loads the data file, marks the ids the game advances and lists
 * the team achievements. Each accepted record becomes an AchievementInfo, whose constructor enters
 * itself in ACHIEVEMENT_INFO and ACHIEVEMENT_IDS. The order of the steps matters: the tables are
 * emptied before the records are read, and the marks come afterwards because they look the
 * definitions up. When no achievement list can be read, that is logged and the definitions stay
 * empty, while the teams are still set up.
 */
#include "src/meta/achievements.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "src/core/log/echo.h"
#include "src/files/json_files.h"
#include "src/meta/achievement_progress.h"

namespace skirmada {

using namespace engine;

namespace {

void _achievement_team_setup(const Value& id, const Value& dude_types) {
  struct_set(ACHIEVEMENT_TEAMS, string(id), dude_types);
}

// The achievements the game advances.
constexpr const char* kImplemented[] = {
    "toddlers",
    "the_g_o_a_t",
    "tier2",
    "tier_3",
    "universal_dude",
    "action_master",
    "fantasy_master",
    "sci_fi_master",
    "employed_master",
    "undead_master",
    "warrior_master",
    "nuclear_codes",
    "dude_explorer",
    "dude_master",
    "profit_driven_dude",
    "sensitivity_training",
    "family_dude",
    "thirsty_dude",
    "dont_tase_me",
    "dancing_shoes",
    "iron_dude",
    "im_every_dude",
    "trinket_tinkerer",
    "ive_seen_too_much",
    "no_thanks",
    "yoink",
    "try_to_hit_me",
    "who_needs_healing",
    "coupon_clipper",
    "i_wasnt_worried",
    "its_over_3_000",
    "mdude",
    "single_minded_dude",
    "cant_touch_this",
    "necrodudicon",
    "cleavin_steven",
    "crit_damage",
    "the_perfect_crit",
    "all_you_can_eat",
    "liches_get_stitches",
    "big_pumpers",
    "g_o_a_t_crusher",
    "never_felt_better",
    "way_of_the_fist",
    "absolute_unit",
    "big_bunga",
    "anger_management",
    "support_squad",
    "retaliation",
    "on_the_move",
    "doomer",
    "actuary",
    "alternative_medicine",
    "de_boned",
    "mob_mentality",
    "overdue_charges",
    "you_in_particular",
    "self_help",
    "anonymous",
    "out_of_stock",
    "boss_win",
    "dude_of_the_day",
    "gambling_problem",
    "fair_trade",
    "yolo",
    "silver_star_dude",
    "ive_seen_things",
    "safe_space",
    "juggler",
};

}  // namespace

void init_skd_achievements() {
  // The trackers as the game starts, also for a second start-up in the same process.
  for (Value* tracker :
       {&JUGGLER_MOST_HITS, &LIFESTEAL_INCREMENTED, &ATTACKS_DEFLECTED, &TEMP_HEALTH_GENERATED,
        &TEMP_HEALTH_PER_BATTLE, &HIGHEST_EVASION, &HIGHEST_CLEAVE, &HIGHEST_CRIT_DAMAGE,
        &HIGHEST_CRIT_CHANCE, &HIGHEST_ATTACK_SPEED, &HIGHEST_REVENANT, &HIGHEST_DUDE_HEIGHT,
        &HIGHEST_REGENERATION, &HIGHEST_BUNGA, &HIGHEST_LOKIS_ARM, &HIGHEST_BAD_CREDIT,
        &DEBONE_MAX}) {
    *tracker = 0;
  }
  DEBONE_TALLY = struct_create();
  // Built afresh: a second start-up in the same process lists every id once.
  ACHIEVEMENT_INFO = struct_create();
  // The constructor takes an achievement's order from this array's length, so emptying it restarts
  // the numbering at 0.
  ACHIEVEMENT_IDS = array_create(0);
  ACHIEVEMENT_TEAMS = struct_create();
  const std::string path = included_file_get_path("achievements/achievements.json");
  // A missing file yields undefined, which ends in the same logged branch as a file without an
  // "achievements" array.
  const Value file = file_exists(path) ? json_load_struct_from_file(Value(path)) : Value();
  const Value list = file.is_struct_value() ? file.get("achievements") : Value();
  if (list.is_array()) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
      const Value record = list.at(i);
      // The id is the key of the definition table, so a record without a text id cannot be filed.
      // It takes up no order either: if the second of three records is left out, the third gets
      // order 1.
      if (!record.is_struct_value() || !record.get("id").is_string()) {
        echo("init_skd_achievements: record", i, "has no id; it is left out.");
        continue;
      }
      // The result is not kept because the constructor files the new object itself.
      struct_new<AchievementInfo>(record);
    }
  } else {
    echo("init_skd_achievements:", path, "holds no achievement list; there are none.");
  }
  for (const char* id : kImplemented) {
    AchievementInfo* info = struct_cast<AchievementInfo>(achievement_get(id));
    if (info == nullptr) {
      echo("init_skd_achievements: the implemented achievement", id, "has no definition.");
      continue;
    }
    // This changes the object held in ACHIEVEMENT_INFO, so later lookups by id see the mark.
    info->implemented = true;
  }
  // A team counts when its five types are on the roster together as the run is won; further types
  // beside them do no harm.
  _achievement_team_setup("big_pumpers",
                          array_of({"ninja", "wizard", "ranger", "electrician", "trooper"}));
  _achievement_team_setup("support_squad",
                          array_of({"alien", "general", "lich", "time", "manager"}));
  _achievement_team_setup("retaliation",
                          array_of({"psionic", "agent", "paladin", "spartan", "druid"}));
  _achievement_team_setup("on_the_move",
                          array_of({"western", "alien", "samurai", "explorer", "wizard"}));
}

}  // namespace skirmada
