/*
 * Loads a saved run into the run globals and decides where play resumes. load_progress clears the
 * run and passes the parsed save to try_restore, which sets the tier, the mode and the opening
 * records, has run_save_refusal judge the save's shape and then lets restore rebuild the rest.
 * Trouble on the way is raised as an exception or returned as a reason, and both end in
 * progress_clear, so a half-loaded run does not survive. play_game then looks at WEEK and the
 * dudes' health to choose between the ranch and the new-run dialog.
 */
#include "src/run/run_load.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/scoreboard.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/returning_visitors.h"
#include "src/run/game_modes.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/progress_clear.h"
#include "src/run/run_map.h"
#include "src/run/run_stats.h"
#include "src/run/save_checks.h"
#include "src/run/save_files.h"
#include "src/run/save_limits.h"
#include "src/run/scavenger_offers.h"
#include "src/run/tiers.h"
#include "src/screens/new_run_ui.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

using Kind = SaveValueKind;

bool of_kind(const Value& v, Kind kind) { return save_value_is(v, kind); }

// Ends the restore from any depth: try_restore catches the exception, clears the run and returns
// this text as the reason.
[[noreturn]] void fail(const std::string& why) { throw EngineThrow(Value(why)); }

Value checked(const Value& v, std::string_view key, Kind kind) {
  if (!of_kind(v, kind)) fail("\"" + std::string(key) + "\" is not " + save_value_kind_name(kind));
  return kind == Kind::boolean ? Value(static_cast<bool>(v)) : v;
}

// The key's value, or the default when it is absent or null; a value of another kind raises.
Value opt(const Value& data, std::string_view key, const Value& fallback, Kind kind) {
  // Null and absent look the same from here on. A caller that must tell them apart asks
  // struct_exists first, as restore does for a matchup's "enemies".
  const Value v = struct_get(data, key);
  return v.is_undefined() ? fallback : checked(v, key, kind);
}

// The key's value; an absent or null key, or a value of another kind, raises.
Value req(const Value& data, std::string_view key, Kind kind) {
  const Value v = struct_get(data, key);
  if (v.is_undefined()) fail("\"" + std::string(key) + "\" is missing");
  return checked(v, key, kind);
}

bool registered(const Value& registry, const Value& id) { return save_registered(registry, id); }

Value known_ids(const Value& ids, const Value& registry, std::string_view what) {
  return save_known_ids(ids, registry, "load_progress", what);
}

Value known_keys(const Value& record, const Value& registry, std::string_view what) {
  return save_known_keys(record, registry, "load_progress", what);
}

Value known_mode(const Value& mode) {
  // These four ids pass without a look at GAME_MODES; another id must be registered there, or the
  // run goes on as classic instead of being refused.
  for (const char* id : {"classic", "daily_challenge", "rematch", "custom"}) {
    if (mode == Value(id)) return mode;
  }
  if (registered(GAME_MODES, mode)) return mode;
  echo("load_progress: the game mode", mode, "is unknown; the run is a classic run.");
  return "classic";
}

// A key the restore rebuilds when it holds no list (the relic order, the collectible changes):
// its array, or an empty one for any other kind (logged), which the restore then refills.
Value rebuilt_when_no_array(const Value& data, std::string_view key) {
  const Value v = struct_get(data, key);
  if (v.is_array()) return v;
  if (!v.is_undefined()) {
    echo("load_progress: \"" + std::string(key) + "\" holds no list; it is rebuilt.");
  }
  return array_create(0);
}

// Steps 4 and 5 of a restore: the tier and the run's flags and records up to the trinkets. They
// come first, so that a save refused for its shape still leaves the tier of its "rank" and the
// game mode it names, as a save that fails later in the restore does.
void restore_opening(const Value& data) {
  // Later steps depend on the tier: restore uses TIER as an index into
  // COLLECTIBLE_CHANGES_BY_TIER, and progress_clear leaves it standing if the load fails.
  tier_set(opt(data, "rank", 1, Kind::number));                                            // 4
  DUDE_JUICE_USED_THIS_RUN = opt(data, "dude_juice_used_this_run", false, Kind::boolean);  // 5
  CONSUMABLES_USED_IN_BOSS_FIGHT =
      opt(data, "consumables_used_in_boss_fight", false, Kind::boolean);
  RUN_STATS = opt(data, "run_stats", struct_create(), Kind::record);
  FLYERS_POSTED = known_ids(opt(data, "flyers_posted", array_create(0), Kind::array), DUDE_TYPES,
                            "posted flyer of");
  CURRENT_RUN_ID = opt(data, "current_run_id", "", Kind::string);
  ROUND_END_REWARDS = opt(data, "round_end_rewards", struct_create(), Kind::record);
  GAME_MODE = known_mode(opt(data, "game_mode", "classic", Kind::string));
  ENSEMBLE_FLYERS_POSTED =
      known_ids(opt(data, "custom_flyers_posted", array_create(0), Kind::array), DUDE_TYPES,
                "ensemble flyer of");
  SCOREBOARD_STATS = opt(data, "scoreboard_stats", struct_create(), Kind::record);
  SCOREBOARD_DUDE_SECONDS = opt(data, "scoreboard_dude_seconds", struct_create(), Kind::record);
  SCOREBOARD_ENEMY_COUNTS = opt(data, "scoreboard_enemy_counts", struct_create(), Kind::record);
  SCOREBOARD_DUDE_STATES = opt(data, "scoreboard_dude_states", struct_create(), Kind::record);
  // Keyed by trinket id, with the wearer's dude type as the value. The keys are checked here, the
  // wearers in step 6.
  TRINKETS_EQUIPPED = known_keys(opt(data, "trinkets_equipped", struct_create(), Kind::record),
                                 TRINKETS, "trinket");
}

// Steps 6 to 21 of a restore; raises on a save it cannot use. False only when the saved run
// has no conscious dude (the run is then cleared, which is no error).
bool restore(const Value& data) {
  for (const std::string& trinket : struct_get_names_list(TRINKETS_EQUIPPED)) {  // 6
    const Value wearer = struct_get(TRINKETS_EQUIPPED, trinket);
    if (!registered(DUDE_TYPES, wearer)) {
      echo("load_progress: skipped the trinket", Value(trinket), "worn by", wearer,
           "which is no dude type.");
      struct_remove(TRINKETS_EQUIPPED, trinket);
      continue;
    }
    // Two lookups are rebuilt from the one saved record. A saved pair of trinket T and wearer
    // "basic" adds T to TRINKET_IDS_OWNED and sets the "basic" entry of DUDE_TYPE_TRINKETS to T.
    // Should two trinkets name the same wearer, both are owned but the later one takes the entry.
    array_push(TRINKET_IDS_OWNED, Value(trinket));
    struct_set(DUDE_TYPE_TRINKETS, wearer.str(), Value(trinket));
  }
  SMUGGLER_RELICS_CHOSEN = opt(data, "smuggler_relics_chosen", array_create(0), Kind::array);  // 7
  SMUGGLER_FAMILY = opt(data, "smuggler_family", undefined, Kind::string);
  if (CURRENT_RUN_ID == Value("")) CURRENT_RUN_ID = run_generate_random_id();  // 8
  WEEK = req(data, "week", Kind::number);                                      // 9
  CASH = req(data, "cash", Kind::number);
  FREE_DUDE_JUICE_ACQUIRED = opt(data, "free_dude_juice_acquired", false, Kind::boolean);  // 10
  // With the Merchant every 5 rounds, week 5 keeps the saved flag, while week 6 counts the free
  // juice as acquired even if the file says otherwise.
  if (WEEK > ROUNDS_PER_SHOP) FREE_DUDE_JUICE_ACQUIRED = true;
  COUPON_RELICS = known_ids(opt(data, "coupon_relics", array_create(0), Kind::array), RELICS,
                            "coupon relic");  // 11
  SHOP_REROLLS_USED = opt(data, "shop_rerolls_used", 0, Kind::number);
  SHOP_NEXT_REROLL_FREE = opt(data, "shop_next_reroll_free", false, Kind::boolean);
  RELICS_OWNED =
      known_keys(opt(data, "relics_owned", struct_create(), Kind::record), RELICS, "relic");
  RANCH_POPUP_SHOWING = opt(data, "ranch_popup_showing", true, Kind::boolean);
  RELIC_ACQUISITION_ORDER = known_ids(rebuilt_when_no_array(data, "relic_order"), RELICS, "relic");
  ZUVOV_TRAINING = known_keys(opt(data, "zuvov_training", struct_create(), Kind::record),
                              DUDE_TYPES, "dude type in training");
  DUDE_TRAINING_TYPES_AVAILABLE =
      known_ids(opt(data, "dude_training_types_available", array_create(0), Kind::array),
                DUDE_TYPES, "trainer's dude type");
  SCAVENGER_OFFERS = opt(data, "scavenger_offers", array_create(0), Kind::array);
  SCAVENGER_OFFERS_ACCEPTED = opt(data, "scavenger_offers_accepted", array_create(0), Kind::array);
  BUSINESS_DUDE_INVESTMENT = opt(data, "business_dude_investment", 0, Kind::number);
  COLLECTIBLE_CHANGES_BY_TIER = rebuilt_when_no_array(data, "collectible_changes_by_tier");
  // An empty list goes through the reset first; the padding below then covers a list shorter than
  // TIER_INFO. A longer list keeps its extra entries.
  if (array_length(COLLECTIBLE_CHANGES_BY_TIER) == 0) collectible_changes_reset();  // 12
  // Every tier has a record, never 0 or null, whatever the file held.
  if (array_length(COLLECTIBLE_CHANGES_BY_TIER) < array_length(TIER_INFO)) {
    array_resize(COLLECTIBLE_CHANGES_BY_TIER, array_length(TIER_INFO));
  }
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(COLLECTIBLE_CHANGES_BY_TIER)); ++i) {
    // Catches both the filler left by array_resize and entries of a wrong kind from the file,
    // which become empty records instead of raising.
    if (!COLLECTIBLE_CHANGES_BY_TIER.at(i).is_struct_value()) {
      array_set(COLLECTIBLE_CHANGES_BY_TIER, i, struct_create());
    }
  }
  if (struct_exists(data, "collectible_changes_this_run")) {
    const Value legacy = struct_get(data, "collectible_changes_this_run");
    // The record under this key stands for the current tier's changes and wins over that tier's
    // entry in the list. If it is no record, the entry becomes empty. It follows the padding,
    // which gives each tier its slot.
    array_set(COLLECTIBLE_CHANGES_BY_TIER, static_cast<int64_t>(real(TIER)),
              legacy.is_struct_value() ? legacy : struct_create());
  }
  // The counts without this run's changes depend on the record just loaded.
  for (int64_t i = 1; i < static_cast<int64_t>(array_length(COLLECTIBLE_COUNTS_CACHED)); ++i) {
    collectible_count_cache_invalidate(i);
  }
  // Has to follow the loading of RELICS_OWNED. Only an empty order is rebuilt, from the record's
  // own keys; one that lists just some of the owned relics stays as it is.
  if (array_length(RELIC_ACQUISITION_ORDER) == 0) {  // 13
    RELIC_ACQUISITION_ORDER = struct_get_names(RELICS_OWNED);
  }
  gameplay_callbacks_refresh();  // 14
  BOSS_FIGHTS_FOR_ROUNDS =
      opt(data, "boss_fights_for_rounds", struct_create(), Kind::record);  // 15
  CONSUMABLES_OWNED = known_keys(opt(data, "consumables_owned", struct_create(), Kind::record),
                                 CONSUMABLES, "consumable");
  FOOD = opt(data, "food", struct_create(), Kind::record);
  // Derived from FOOD and not read from the file, so the two agree after a load.
  FOOD_IDS = struct_get_names(FOOD);
  FOOD_DUDE_OPTIONS = opt(data, "food_dude_options", array_create(0), Kind::array);  // 16
  FOOD_DUDE_OPTION_SELECTED = opt(data, "food_dude_option_selected", -1, Kind::number);
  FOOD_CONSUMED = opt(data, "food_consumed", false, Kind::boolean);
  RANCH_SHOP_ITEMS = opt(data, "ranch_shop_items", array_create(0), Kind::array);
  const Value saved_matchups = opt(data, "matchups", array_create(0), Kind::array);  // 17
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(saved_matchups)); ++i) {
    const Value saved = checked(saved_matchups.at(i), "matchups", Kind::record);
    const Value challenge = opt(saved, "challenge", false, Kind::boolean);
    const Value week = req(saved, "week", Kind::number);
    // The key must be there, but a null under it passes and means no enemies, through the default
    // below.
    if (!struct_exists(saved, "enemies")) fail("a saved matchup has no \"enemies\"");
    const Value m(struct_new<Matchup>(week, challenge, false));
    m.set("enemies", known_keys(opt(saved, "enemies", struct_create(), Kind::record), ANIMAL_TYPES,
                                "enemy type"));
    m.set("arena_modifiers", known_ids(opt(saved, "arena_modifiers", array_create(0), Kind::array),
                                       ARENA_MODIFIERS, "arena modifier"));
    // The score is not read from the save. It is worked out after the enemies and modifiers are
    // set, so it reflects what the registry checks returned, not the raw file.
    matchup_calculate_difficulty_score(m);
    array_push(MATCHUPS, m);
  }
  const Value promoter = opt(data, "promoter_matchup", undefined, Kind::record);  // 18
  if (promoter.is_struct_value()) {
    const Value week = req(promoter, "week", Kind::number);
    const Value enemies = req(promoter, "enemies", Kind::record);
    if (!struct_exists(promoter, "arena_modifiers")) fail("the promoter matchup has no modifiers");
    const Value mods = opt(promoter, "arena_modifiers", array_create(0), Kind::array);
    // WEEK is just a starting value, replaced below by the saved week, and challenge is true
    // whatever the file says.
    PROMOTER_MATCHUP = Value(struct_new<Matchup>(WEEK, undefined, false));
    PROMOTER_MATCHUP.set("challenge", true);
    PROMOTER_MATCHUP.set("week", week);
    PROMOTER_MATCHUP.set("enemies", known_keys(enemies, ANIMAL_TYPES, "enemy type"));
    PROMOTER_MATCHUP.set("arena_modifiers", known_ids(mods, ARENA_MODIFIERS, "arena modifier"));
    matchup_calculate_difficulty_score(PROMOTER_MATCHUP);
  }
  PROMOTER_PRIOR_DUDE_STATES =
      opt(data, "promoter_prior_dude_states", struct_create(), Kind::record);
  PROMOTER_STATE = opt(data, "promoter_state", 0, Kind::number);
  PROMOTER_FIGHTING = opt(data, "promoter_fighting", false, Kind::boolean);
  PROMOTER_RELICS = opt(data, "promoter_relics", array_create(0), Kind::array);
  ITEM_ACQUISITION_ORDER = opt(data, "item_acquisition_order", array_create(0), Kind::array);
  item_acquisition_order_backfill();
  const Value dudes = req(data, "zuvov", Kind::record);  // 19
  bool conscious = false;
  for (const std::string& id : struct_get_names_list(dudes)) {
    const Value saved = checked(struct_get(dudes, id), "zuvov", Kind::record);
    const Value type = opt(saved, "type", "basic", Kind::string);
    if (!registered(DUDE_TYPES, type)) {
      echo("load_progress: skipped the dude", Value(id), "of", type, "which is no dude type.");
      // The dude does not count towards conscious, so a save whose dudes are all of unknown types
      // ends up cleared at step 21.
      continue;
    }
    const Value knockout = opt(saved, "knockout_rounds", 0, Kind::number);
    // Loaded wherever the game loads (the main menu too): past the tier's winning round the
    // type his coming could not discover stays undiscovered.
    const Value dude = dude_generate(type, Value(id), false);
    dude.set("knockout_rounds", knockout);
    // Health is not taken from the save: a dude is either fit or out. A knockout_rounds of 0 gives
    // hp_percent 1 and hp equal to hpmax; a knockout_rounds of 2 sets both hp_percent and hp to 0.
    const bool awake = real(knockout) <= 0;
    conscious = conscious || awake;
    dude.set("hp_percent", awake ? 1 : 0);
    const Value stats = dude["stats"];
    const Value hpmax = stats.is_struct_value() ? stats["hpmax"] : Value(0);
    dude.set("hp", real(hpmax) * (awake ? 1 : 0));
  }
  ROSTER_ORDER = known_ids(opt(data, "roster_order", array_create(0), Kind::array), DUDE_TYPES,
                           "roster entry of");  // 20
  roster_order_refresh();
  zuvov_recalculate_stats();
  boss_fights_refresh();
  if (!conscious) {  // 21
    echo("load_progress: the saved run has no conscious dude; it is cleared.");
    progress_clear();
    return false;
  }
  return true;
}

// Restores the save, or refuses its shape (run_save_refusal) once the tier and the game mode
// are set; on a refusal or an error clears the run and answers why.
std::string try_restore(const Value& data) {
  try {
    restore_opening(data);
    const std::string why = run_save_refusal(data);
    if (!why.empty()) {
      progress_clear();
      return why;
    }
    // The false for a run with no conscious dude is not passed on: restore has cleared the run by
    // then, and the answer stays empty because this is no error of the file.
    restore(data);
    return "";
  } catch (const EngineThrow& e) {
    progress_clear();
    return e.what();
  } catch (const std::exception& e) {
    progress_clear();
    return e.what();
  }
}

// The counts of one saved matchup's enemies: every count a finite number from 0, all together
// at most the largest matchup.
void check_enemies(SaveShape& shape, const Value& enemies, std::string_view what) {
  if (!enemies.is_struct_value()) return;  // kinds are the restore's
  double total = 0;
  for (const std::string& id : struct_get_names_list(enemies)) {
    const Value count = struct_get(enemies, id);
    // Booleans are turned away separately from other non-numbers, and the finite test also stops
    // NaN, which would slip past the < 0 comparison.
    if (!count.is_numeric() || count.is_bool() || !std::isfinite(real(count)) || real(count) < 0) {
      shape.fail(std::string(what) + " holds " + id + " with no count from 0");
      return;
    }
    total += real(count);
  }
  shape.at_most(std::string(what) + " enemies", total, SAVE_MATCHUP_ENEMIES_MAX);
}

void check_matchup(SaveShape& shape, const Value& saved, std::string_view what) {
  if (!saved.is_struct_value()) return;
  // The inner shape has its own failure state and prefix, so the reason handed to the outer one
  // names the matchup it comes from.
  SaveShape inner(saved, std::string(what) + ": ");
  // A matchup may lie up to SAVE_PROMOTER_ROUNDS_AHEAD rounds beyond the last round a run may
  // have; the same bound serves offered and promoter matchups.
  inner.within("week", 1, SAVE_ROUND_MAX + SAVE_PROMOTER_ROUNDS_AHEAD);
  check_enemies(inner, struct_get(saved, "enemies"), what);
  if (!inner.ok()) shape.fail(inner.reason());
}

}  // namespace

std::string run_save_refusal(const Value& data) {
  // Judges the save without setting a run global itself, so it can be asked apart from a restore.
  // An empty answer means the save is accepted.
  SaveShape shape(data);
  shape.need("week", Kind::number).need("cash", Kind::number).need("zuvov", Kind::record);
  shape.within("week", 1, SAVE_ROUND_MAX).within("cash", -1e15, 1e15);
  shape.may("matchups", Kind::array).may("promoter_matchup", Kind::record);
  shape.may("roster_order", Kind::array).may("relics_owned", Kind::record);
  shape.may("zuvov_training", Kind::record);
  // Stops here on a missing or mistyped key, because the counts below take those kinds for
  // granted.
  if (!shape.ok()) return shape.reason();
  // The numbers under "zuvov_training" count towards the roster cap along with the saved dudes: 12
  // dudes plus training numbers of 3 and -2 make 15, as a negative one adds 0. An infinite or NaN
  // number becomes 1e300 to push the sum over the cap.
  double dudes = save_count(struct_get(data, "zuvov"));
  const Value training = struct_get(data, "zuvov_training");
  for (const std::string& type : struct_get_names_list(training)) {
    const Value n = struct_get(training, type);
    if (n.is_numeric() && !n.is_bool())
      dudes += std::isfinite(real(n)) ? std::max(0.0, real(n)) : 1e300;
  }
  shape.at_most("the roster's dudes", dudes, save_dudes_max());
  const Value matchups = struct_get(data, "matchups");
  shape.at_most("the offered matchups", save_count(matchups), SAVE_MATCHUPS_MAX);
  for (int64_t i = 0; i < static_cast<int64_t>(save_count(matchups)); ++i) {
    check_matchup(shape, matchups.at(i), "matchup " + std::to_string(i + 1));
  }
  // A save with no promoter matchup passes, since check_matchup returns at once for anything but a
  // record.
  check_matchup(shape, struct_get(data, "promoter_matchup"), "the promoter matchup");
  shape.at_most("the roster order", save_count(struct_get(data, "roster_order")),
                save_roster_types_max());
  shape.at_most("the owned relics", save_count(struct_get(data, "relics_owned")),
                save_relics_max());
  const Value relic_order = struct_get(data, "relic_order");  // any other kind is rebuilt
  shape.at_most("the relic order", relic_order.is_array() ? save_count(relic_order) : 0,
                save_relics_max());
  // The meal being served is one of the offered meals, or none (-1).
  shape.may("food_dude_options", Kind::array).may("food_dude_option_selected", Kind::number);
  const Value meal = struct_get(data, "food_dude_option_selected");
  if (shape.ok() && meal.is_numeric() && !meal.is_bool() && real(meal) != -1) {
    const double m = real(meal), offered = save_count(struct_get(data, "food_dude_options"));
    // Written as one negated condition, so that NaN is refused too. With three meals offered, 0, 1
    // and 2 pass, while 3, 1.5 and -2 are refused.
    if (!(m >= 0 && m < offered && m == std::floor(m))) {
      shape.fail("the chosen meal is none of the offered meals");
    }
  }
  return shape.reason();
}

void load_progress(const Value& user) {
  // Clearing comes before the file is read, so a load that never reaches try_restore leaves a
  // cleared run instead of the previous one, and restore can push onto MATCHUPS knowing it is
  // empty.
  progress_clear();  // 1
  save_files_mark_loaded(SaveKind::run);
  skd_json_load_checked(save_file_location(user), "load_progress",  // 2
                        [](const Value& data) { return try_restore(data); });
}

void play_game() {
  load_progress(undefined);
  // A cleared run has WEEK 1, so a failed load lands here too. A good save still in week 1 does as
  // well, whatever its dudes.
  if (struct_is_empty(ZUVOV) || WEEK == Value(1)) {
    new_run_modal_spawn();
    return;
  }
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    const Value dude = dude_get(Value(id));
    // One dude with health left is enough to go on; if the loop finds none, the new-run dialog
    // opens.
    if (dude.is_struct_value() && dude["hp"] > Value(0)) {
      room_goto(room_ranch());
      return;
    }
  }
  new_run_modal_spawn();
}

}  // namespace skirmada
