/*
 * Moves a hand-composed battle between three forms: JSON text, the CUSTOM_MATCHUP record and the
 * globals of a live run. Text comes in through custom_matchup_parse, which checks the whole value
 * before it replaces the record, then drops unknown ids and refreshes the estimates. The editor's
 * setters change the record in place, and only the boss fight setter also refreshes and saves by
 * itself. custom_matchup_begin spreads the record over the run's globals, and the clipboard export
 * goes the other way, building a separate record from those globals.
 */
#include "src/tools/custom_matchup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/clipboard.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/matchup.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_shallow.h"
#include "src/core/data/struct_write.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_delete.h"
#include "src/files/json_files.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/game_modes.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/round_schedule.h"
#include "src/run/save_checks.h"
#include "src/run/save_files.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/custom_matchup_kit.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

#define CM_F(member) ENGINE_FIELD(CustomMatchup, member)

// Built on the first call and kept for every later one. Much of the code here reaches the members
// by name, so a key string such as "relic_order" has to match the field listed here.
const StructType& CustomMatchup::type_info() {
  static const StructType t(
      "CustomMatchup", nullptr,
      {CM_F(tier), CM_F(zuvov), CM_F(dude_type_trinkets), CM_F(trinket_dude_types), CM_F(food),
       CM_F(food_ids), CM_F(relics), CM_F(enemies), CM_F(non_boss_enemies), CM_F(boss_fight_id),
       CM_F(consumables), CM_F(difficulty_score), CM_F(cash), CM_F(estimated_round),
       CM_F(estimated_dude_count), CM_F(estimated_relic_count), CM_F(arena_modifiers),
       CM_F(relic_order), CM_F(roster_order)},
      struct_factory<CustomMatchup>);
  return t;
}

#undef CM_F

// Each record gets maps and lists of its own. The parse relies on this: a member that the text
// leaves out stays an empty container, while tier, cash and the other plain values keep the
// defaults of the class.
CustomMatchup::CustomMatchup() : Struct(type_info()) {
  zuvov = struct_create();
  dude_type_trinkets = struct_create();
  trinket_dude_types = struct_create();
  food = struct_create();
  food_ids = array_create(0);
  relics = struct_create();
  enemies = struct_create();
  non_boss_enemies = struct_create();
  consumables = struct_create();
  arena_modifiers = array_create(0);
  relic_order = array_create(0);
  roster_order = array_create(0);
}

namespace {

// The most entries of any of the battle's maps and lists, and the largest number otherwise
// stored in it: far beyond any battle the editor composes.
constexpr double kEntriesMax = 10000;
// Its negative is also the lower bound for cash and for the dude and enemy counts.
constexpr double kAmountMax = 1e9;

constexpr const char* kMaps[] = {
    "zuvov",   "dude_type_trinkets", "trinket_dude_types", "food", "relics",
    "enemies", "non_boss_enemies",   "consumables"};
// relic_order is not in this list because a value of another kind is accepted for it; only its
// length is checked, separately.
constexpr const char* kLists[] = {"food_ids", "arena_modifiers", "roster_order"};

// The maps whose values are counts, and the largest count of each. A consumable count makes no
// record of its own: one beyond what the count input sets is read and shown as it stands.
struct CountMap {
  const char* key;
  double max;
  // A run marks each relic it owns true, and a battle copied from a run keeps that mark.
  bool marked_true = false;
  // The fight's start makes nothing of a dude or enemy count of 0 or less, so such a count is
  // read as it stands; the other maps' counts are owned amounts and never below 0.
  double min = 0;
};
// Built anew on each call because the enemy limit is worked out from BOSS_FIGHTS at run time. The
// put-aside enemies share that limit but, unlike the fighting ones, may not be negative.
std::vector<CountMap> count_maps() {
  const double enemies = custom_matchup_enemies_per_type_max();
  return {{"zuvov", CUSTOM_MATCHUP_DUDES_MAX, false, -kAmountMax},
          {"relics", kAmountMax, true},
          {"enemies", enemies, false, -kAmountMax},
          {"non_boss_enemies", enemies},
          {"consumables", kAmountMax}};
}

// Why the parsed value is no battle of the editor, or "".
std::string custom_matchup_problem(const Value& data) {
  // Everything below reads members by name, so a value that is no struct gets its reason here and
  // goes no further.
  if (!data.is_struct_value()) return save_content_refusal(data, false);
  SaveShape shape(data);
  // The record takes its members over by name, and no field carries these names.
  for (const std::string& name : struct_get_names_list(data)) {
    if (!struct_field_name_writable(name)) shape.fail("it has a member named \"" + name + "\"");
  }
  shape.may("tier", SaveValueKind::number).within("tier", 1, 3);
  shape.may("boss_fight_id", SaveValueKind::string);
  for (const char* key : kMaps) {
    shape.may(key, SaveValueKind::record)
        .at_most(key, save_count(struct_get(data, key)), kEntriesMax);
  }
  for (const char* key : kLists) {
    shape.may(key, SaveValueKind::array)
        .at_most(key, save_count(struct_get(data, key)), kEntriesMax);
  }
  // A relic order that holds no list is rebuilt from the relics, as an empty one is; the
  // difficulty score and the estimates are worked out again whatever the file holds.
  const Value relic_order = struct_get(data, "relic_order");
  shape.at_most("relic_order", relic_order.is_array() ? save_count(relic_order) : 0, kEntriesMax);
  shape.may("cash", SaveValueKind::number).within("cash", -kAmountMax, kAmountMax);
  for (const CountMap& m : count_maps()) {
    const Value map = struct_get(data, m.key);
    // After a failure no further map is walked, and a member that is no struct has no counts to
    // check.
    if (!shape.ok() || !map.is_struct_value()) continue;
    // The prefix carries the map's name, so that a reason about one entry also tells which map it
    // is in.
    SaveShape counts(map, std::string("\"") + m.key + "\": ");
    for (const std::string& name : struct_get_names_list(map)) {
      // Either boolean passes here, because the parse sets every relic entry it keeps to 1
      // whatever its value was.
      if (m.marked_true && struct_get(map, name).is_bool()) continue;
      counts.need(name, SaveValueKind::number).within(name, m.min, m.max);
    }
    if (!counts.ok()) shape.fail(counts.reason());
  }
  return shape.reason();
}

// Log lines written while a parsed record is cleaned up carry this name.
constexpr const char* kParser = "custom_matchup_parse";

// The record's meals whose food type, second stat and eater the game knows (the others dropped,
// each logged), and its meal order without the ids that name no meal left.
void drop_unknown_meals(const Value& record) {
  const Value food = struct_get(record, "food");
  // The loop walks a list of the names, so a meal can be removed from the map on the way.
  for (const std::string& id : struct_get_names_list(food)) {
    const Value meal = struct_get(food, id);
    std::string why;
    // The struct test has to come first, since the other tests index into the meal. The first test
    // that fails supplies the logged reason.
    if (!meal.is_struct_value()) {
      why = "which is no meal";
    } else if (!save_registered(FOOD_TYPES, meal["type"])) {
      why = "whose food type " + string(meal["type"]) + " is not registered";
    } else if (!save_registered(FOOD_STAT_VALUES, meal["secondary_stat"])) {
      why = "whose second stat " + string(meal["secondary_stat"]) + " is not registered";
    } else if (!save_registered(DUDE_TYPES, meal["dude_type"])) {
      why = "whose eater " + string(meal["dude_type"]) + " is not registered";
    }
    if (why.empty()) continue;
    echo(std::string(kParser) + ": skipped the meal", Value(id), why + ".");
    struct_remove(food, id);
  }
  const Value order = struct_get(record, "food_ids");
  if (!order.is_array()) return;
  // Filtered after the meals, so the id of a meal dropped above goes too. With meals a and b, the
  // order [a, b, c] and an unknown food type on b, the map keeps a and the order becomes [a]. An
  // id listed twice stays twice.
  const Value kept = array_create(0);
  for (const Value& id : array_items(order)) {
    if (id.is_string() && food.is_struct_value() && struct_exists(food, id.str())) {
      array_push(kept, id);
    } else {
      echo(std::string(kParser) + ": skipped the meal id", id, "which names no meal.");
    }
  }
  struct_set(record, "food_ids", kept);
}

// The trinket pairs whose dude type and trinket the game both knows; the others are dropped,
// each logged.
void drop_unknown_pairs(const Value& pairs, const Value& key_registry, const char* key_what,
                        const Value& value_registry, const char* value_what) {
  // Unknown keys go first, so the loop below only judges the values of the pairs that are left.
  save_known_keys(pairs, key_registry, kParser, key_what);
  for (const std::string& key : struct_get_names_list(pairs)) {
    const Value v = struct_get(pairs, key);
    if (save_registered(value_registry, v)) continue;
    echo(std::string(kParser) + ": skipped the " + value_what, v, "of", Value(key),
         "which is not registered.");
    struct_remove(pairs, key);
  }
}

// Keeps the trinket pairs that both maps hold, one trinket per dude type and one dude type per
// trinket; a pair only one of them lists is dropped from it, logged.
void keep_mirrored_pairs(const Value& record) {
  // A pair stays only if following it to the other map leads back to the start. With types A and B
  // both mapped to trinket t, and t mapped to A, the pair of A stays and B loses its entry, which
  // makes the two maps exact inverses of each other.
  const Value by_type = struct_get(record, "dude_type_trinkets");
  const Value by_trinket = struct_get(record, "trinket_dude_types");
  // Answers false when the other map is missing or the key is no string, so a battle that fills
  // just one of the two maps loses all the pairs in it.
  const auto mirrored = [](const Value& other, const Value& key, const std::string& value) {
    return other.is_struct_value() && key.is_string() && struct_exists(other, key.str()) &&
           struct_get(other, key.str()) == Value(value);
  };
  // The mismatches of both maps are collected before either map is changed.
  std::vector<std::string> types, trinkets;
  if (by_type.is_struct_value()) {
    for (const std::string& type : struct_get_names_list(by_type)) {
      if (!mirrored(by_trinket, struct_get(by_type, type), type)) types.push_back(type);
    }
  }
  if (by_trinket.is_struct_value()) {
    for (const std::string& trinket : struct_get_names_list(by_trinket)) {
      if (!mirrored(by_type, struct_get(by_trinket, trinket), trinket)) trinkets.push_back(trinket);
    }
  }
  for (const std::string& type : types) {
    // The log line reads the entry, so it has to come before the removal.
    echo(std::string(kParser) + ": skipped the trinket", struct_get(by_type, type), "of",
         Value(type), "which the trinkets' wielders do not give it.");
    struct_remove(by_type, type);
  }
  for (const std::string& trinket : trinkets) {
    echo(std::string(kParser) + ": skipped the wielder", struct_get(by_trinket, trinket), "of",
         Value(trinket), "which the dude types' trinkets do not give it.");
    struct_remove(by_trinket, trinket);
  }
}

// Drops from the record every id that names nothing of the game, each with a log line, as the
// loaders of the run saves do. Arena modifiers are the exception: the editor never touches an id
// it has no toggle for, so such an id stays in the record and its file, and only the fight
// leaves it out.
void drop_unknown_ids(const Value& record) {
  // Maps are trimmed in place, while for lists a filtered list comes back and has to be stored in
  // the record again.
  const auto keys = [&](const char* key, const Value& registry, const char* what) {
    save_known_keys(struct_get(record, key), registry, kParser, what);
  };
  const auto ids = [&](const char* key, const Value& registry, const char* what) {
    const Value list = struct_get(record, key);
    if (list.is_array()) struct_set(record, key, save_known_ids(list, registry, kParser, what));
  };
  keys("zuvov", DUDE_TYPES, "dude type");
  ids("roster_order", DUDE_TYPES, "roster entry of");
  keys("enemies", ANIMAL_TYPES, "enemy type");
  keys("non_boss_enemies", ANIMAL_TYPES, "put aside enemy type");
  keys("relics", RELICS, "relic");
  ids("relic_order", RELICS, "relic");
  keys("consumables", CONSUMABLES, "consumable");
  drop_unknown_pairs(struct_get(record, "dude_type_trinkets"), DUDE_TYPES,
                     "dude type wielding a trinket", TRINKETS, "trinket");
  drop_unknown_pairs(struct_get(record, "trinket_dude_types"), TRINKETS, "trinket", DUDE_TYPES,
                     "dude type");
  // Runs after both maps have lost their unknown ids, so that a pair which lost one side there
  // loses the other side as well.
  keep_mirrored_pairs(record);
  drop_unknown_meals(record);
  const Value boss = struct_get(record, "boss_fight_id");
  // An empty id means that no boss fight is chosen, so it is not looked up.
  if (boss.is_string() && !boss.str().empty() && !save_registered(BOSS_FIGHTS, boss)) {
    echo(std::string(kParser) + ": skipped the boss fight", boss, "which is not registered.");
    // Only the id is cleared. Both enemy maps keep what was read, and the battle then counts as
    // one with hand-picked enemies.
    struct_set(record, "boss_fight_id", "");
  }
}

bool has_record() { return CUSTOM_MATCHUP.is_struct_value(); }

// The record's map under the key, or undefined.
Value record_map(const char* key) {
  // Only reads: a missing map gives undefined and the record is left alone. The code that changes
  // entries gets its maps from custom_matchup_kit::record_map instead.
  if (!has_record()) return Value();
  const Value map = struct_get(CUSTOM_MATCHUP, key);
  return map.is_struct_value() ? map : Value();
}

// A missing map, an id that is no string, an absent entry and a value that is no number all read
// as 0. A negative count is returned as it stands.
double map_count(const char* key, const Value& id) {
  const Value map = record_map(key);
  if (map.is_undefined() || !id.is_string() || !struct_exists(map, id.str())) return 0;
  const Value count = struct_get(map, id.str());
  return count.is_numeric() ? real(count) : 0;
}

Value names_array(const Value& map) {
  Value out = array_create(0);
  if (!map.is_struct_value()) return out;
  for (const std::string& name : struct_get_names_list(map)) array_push(out, name);
  return out;
}

// Only undefined selects the fallback, and the fallback is handed over uncopied, so callers pass a
// newly made container.
Value copy_or(const Value& v, const Value& fallback) {
  return v.is_undefined() ? fallback : variable_clone(v);
}

}  // namespace

bool custom_matchup_has_arenamod(const Value& arena_modifier_id) {
  if (!has_record()) return false;
  const Value list = struct_get(CUSTOM_MATCHUP, "arena_modifiers");
  return list.is_array() && array_contains(list, arena_modifier_id);
}

double custom_matchup_get_num_zuvov(const Value& dude_type_id) {
  return map_count("zuvov", dude_type_id);
}

double custom_matchup_get_num_enemies(const Value& enemy_type_id) {
  return map_count("enemies", enemy_type_id);
}

double custom_matchup_get_num_consumable(const Value& consumable_id) {
  return map_count("consumables", consumable_id);
}

void custom_matchup_set_dude_count(const Value& dude_type_id, const Value& count) {
  if (!has_record() || !dude_type_id.is_string()) return;
  const Value zuvov = custom_matchup_kit::record_map("zuvov");
  const Value roster_order = custom_matchup_kit::record_array("roster_order");
  const std::string type = dude_type_id.str();
  if (real(count) <= 0) {
    struct_remove(zuvov, type);
    array_delete_element(roster_order, dude_type_id);
    const Value trinkets = custom_matchup_kit::record_map("dude_type_trinkets");
    if (struct_exists(trinkets, type)) {
      // Read before the removal, because the trinket is the key of the opposite entry. Both
      // directions have to go together, or the next parse would drop the remaining half as
      // unmatched.
      const Value trinket = struct_get(trinkets, type);
      struct_remove(trinkets, type);
      if (trinket.is_string())
        struct_remove(custom_matchup_kit::record_map("trinket_dude_types"), trinket.str());
    }
    return;
  }
  struct_set(zuvov, type, count);
  // Changing a count from 3 to 5 keeps the type's place in the roster, while setting it to 0 and
  // then to 5 moves it to the end.
  array_push_unique(roster_order, dude_type_id);
}

void custom_matchup_set_boss_fight(const Value& boss_fight_id) {
  if (!has_record()) return;
  const Value current = struct_get(CUSTOM_MATCHUP, "boss_fight_id");
  if (boss_fight_id == current) return;
  // Tells a first choice from a switch between fights. Say the hand-picked enemies are 5 of a
  // type. Choosing fight X puts them aside, switching to fight Y leaves them there, and choosing
  // "" brings the 5 back. Without this test the switch would overwrite them with the enemies of X.
  const bool none_chosen = !current.is_string() || current.str().empty();
  if (boss_fight_id == Value("")) {
    // The put-aside enemies have to be copied back before the next line empties their map.
    struct_set(CUSTOM_MATCHUP, "enemies", copy_or(record_map("non_boss_enemies"), struct_create()));
    struct_set(CUSTOM_MATCHUP, "non_boss_enemies", struct_create());
    struct_set(CUSTOM_MATCHUP, "boss_fight_id", "");
  } else {
    const Value fight = boss_fight_get(boss_fight_id);
    // Only registered fights are offered; an unknown id leaves the battle as it is.
    if (!fight.is_struct_value()) return;
    if (none_chosen) {
      struct_set(CUSTOM_MATCHUP, "non_boss_enemies",
                 copy_or(record_map("enemies"), struct_create()));
    }
    struct_set(CUSTOM_MATCHUP, "boss_fight_id", boss_fight_id);
    // A copy, so that later edits of the battle's enemies do not reach the fight's own record.
    struct_set(CUSTOM_MATCHUP, "enemies", copy_or(fight["enemies"], struct_create()));
  }
  // The refresh needs the new id and enemies in place, and the save follows it so that the file
  // holds the matching estimates.
  custom_matchup_refresh_difficulty();
  custom_matchup_save();
}

bool custom_matchup_fightable() {
  const Value zuvov = record_map("zuvov");
  if (zuvov.is_undefined() || struct_names_count(zuvov) < 1) return false;
  const Value enemies = record_map("enemies");
  return !enemies.is_undefined() && struct_names_count(enemies) >= 1;
}

// --- The file and the clipboard text ------------------------------------------------------------

void custom_matchup_save() {
  if (!has_record()) return;
  json_save(CUSTOM_MATCHUP, CUSTOM_MATCHUP_FILENAME, false);
}

void custom_matchup_load() {
  // Set before the read and whatever comes of it, so a missing or refused file also leaves the
  // record in memory as the master copy.
  CUSTOM_MATCHUP_FILE_READ = true;
  // The file is written past the file manager (json_save), and by hand: a copy the manager still
  // holds from an earlier load may be older than the disk, so the load reads the disk.
  async_manager_forget_file(Value(CUSTOM_MATCHUP_FILENAME));
  // The callback's answer is the verdict: an empty string accepts the file, anything else is the
  // reason for refusing it. That is why the parse's boolean can be ignored here.
  skd_json_load_checked(CUSTOM_MATCHUP_FILENAME, "custom_matchup_load", [](const Value& data) {
    std::string refusal;
    custom_matchup_parse(data, &refusal);
    return refusal;
  });
}

bool custom_matchup_parse(const Value& parsed, std::string* refusal) {
  // A value that is no battle of the editor changes nothing, as text that does not parse.
  const std::string problem =
      parsed.is_undefined() ? "there is nothing to read" : custom_matchup_problem(parsed);
  // Written on success too, as "", so a caller's string never keeps an older reason.
  if (refusal) *refusal = problem;
  if (!problem.empty()) return false;
  // Starting from a fresh record keeps anything of the previous battle from surviving where the
  // new value lacks a member.
  CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
  struct_merge_shallow(parsed, CUSTOM_MATCHUP);
  // Has to run before the orders are completed below, or unknown relics and dude types would enter
  // them from the maps.
  drop_unknown_ids(CUSTOM_MATCHUP);
  const Value relics = custom_matchup_kit::record_map("relics");
  // A relic is owned or not, so a count of 3 and a mark of true both become 1.
  for (const std::string& id : struct_get_names_list(relics)) struct_set(relics, id, 1);
  const Value relic_order = custom_matchup_kit::record_array("relic_order");
  // Only an empty order is rebuilt; one with entries is kept as it stands, even if it differs from
  // the relics map.
  if (array_length(relic_order) == 0) {
    for (const std::string& id : struct_get_names_list(relics)) array_push(relic_order, id);
  }
  const Value zuvov = custom_matchup_kit::record_map("zuvov");
  const Value roster_order = custom_matchup_kit::record_array("roster_order");
  for (const std::string& type : struct_get_names_list(zuvov)) {
    const Value count = struct_get(zuvov, type);
    // With the roster order [b] and the counts a 2, b 1, c 0, the order becomes [b, a]: b keeps
    // its place, a is appended, and c has no dudes to list.
    if (count.is_numeric() && real(count) > 0) array_push_unique(roster_order, Value(type));
  }
  custom_matchup_refresh_difficulty();
  return true;
}

double custom_matchup_enemies_per_type_max() {
  // The editor's own limit is the floor of the result. If the largest count in any fight were 1500
  // the answer would be 1500; if it were 40, the answer would stay 1000.
  double most = CUSTOM_MATCHUP_ENEMIES_MAX;
  for (const std::string& id : struct_get_names_list(BOSS_FIGHTS)) {
    const Value enemies = struct_get(BOSS_FIGHTS, id)["enemies"];
    for (const std::string& type : struct_get_names_list(enemies)) {
      const Value count = struct_get(enemies, type);
      if (count.is_numeric()) most = std::max(most, real(count));
    }
  }
  return most;
}

// --- Estimates ----------------------------------------------------------------------------------

void custom_matchup_refresh_difficulty() {
  if (!has_record()) return;
  custom_matchup_kit::record_map("enemies");
  // Has to come before the round is chosen, which may read the score from the record.
  matchup_calculate_difficulty_score(CUSTOM_MATCHUP);
  const Value boss = struct_get(CUSTOM_MATCHUP, "boss_fight_id");
  // With no fight chosen, or an id that gives no fight record, the round comes from the difficulty
  // score instead.
  const Value fight = boss.is_string() && !boss.str().empty() ? boss_fight_get(boss) : Value();
  double round = 0;
  if (fight.is_struct_value()) {
    round = real(fight["week"]);
  } else {
    round = difficulty_score_get_round(struct_get(CUSTOM_MATCHUP, "difficulty_score"));
  }
  struct_set(CUSTOM_MATCHUP, "estimated_round", round);
  struct_set(CUSTOM_MATCHUP, "estimated_relic_count", round_get_estimated_relic_count(round));
  struct_set(CUSTOM_MATCHUP, "estimated_dude_count", round_get_estimated_dude_count(round));
}

double round_get_estimated_dude_count(const Value& round) {
  if (!round.is_numeric()) return 0;
  // Round 10 gives 11.5 and so 11 dudes.
  return std::floor(real(round) * 1.15);
}

double round_get_estimated_relic_count(const Value& round) {
  if (!round.is_numeric()) return 0;
  const double last = real(round);
  double count = 0;
  // A round with both a free relic and a shop adds 3. A last round below 1 gives 0, and a fraction
  // is cut off, so 3.5 counts rounds 1 to 3.
  for (double i = 1; i <= last; ++i) {
    if (round_has_free_relic(i)) count += 1;
    if (round_has_shop(i)) count += 2;
  }
  return count;
}

// --- The fight ----------------------------------------------------------------------------------

void custom_matchup_begin() {
  if (!custom_matchup_fightable()) return;
  const Value record = CUSTOM_MATCHUP;
  GAME_MODE = "classic";
  CUSTOM_MATCHUP_MODE = true;
  // Taken from the last refresh rather than worked out here, so the estimates have to be up to
  // date by now. With a boss fight chosen this is the week of that fight.
  WEEK = record["estimated_round"];
  CASH = record["cash"];
  tier_set(record["tier"]);  // the record map of that tier with it
  ITEM_ACQUISITION_ORDER = array_create(0);
  FOOD = copy_or(record["food"], struct_create());
  // The order comes from the names in the food map, not from the record's own food_ids.
  FOOD_IDS = names_array(FOOD);
  // The clearing has to come before the filling below, which adds relics and trinkets entry by
  // entry and generates the dudes and animals one at a time.
  consumables_clear();
  zuvov_clear();
  animals_clear();
  relics_clear();
  trinkets_clear();
  // This list, and not the relics map, decides which relics the run owns.
  const Value relic_order = record["relic_order"];
  for (size_t i = 0; relic_order.is_array() && i < array_length(relic_order); ++i) {
    const Value id = relic_order.at(static_cast<int64_t>(i));
    if (!id.is_string()) continue;
    struct_set(RELICS_OWNED, id.str(), 1);
    array_push(RELIC_ACQUISITION_ORDER, id);
  }
  const Value pairs = record["dude_type_trinkets"];
  if (pairs.is_struct_value()) {
    // One map is enough to fill both directions, since the parse keeps only pairs that the two
    // maps agree on.
    for (const std::string& type : struct_get_names_list(pairs)) {
      const Value trinket = struct_get(pairs, type);
      if (!trinket.is_string()) continue;
      struct_set(TRINKETS_EQUIPPED, trinket.str(), type);
      struct_set(DUDE_TYPE_TRINKETS, type, trinket);
      array_push(TRINKET_IDS_OWNED, trinket);
    }
  }
  // The list was emptied above and is filled again once the relics and trinkets are in place.
  item_acquisition_order_backfill();
  gameplay_callbacks_refresh();
  const auto generate = [](const Value& map, auto&& make) {
    if (!map.is_struct_value()) return;
    for (const std::string& type : struct_get_names_list(map)) {
      const Value count = struct_get(map, type);
      if (!count.is_numeric() || real(count) <= 0) continue;
      // A fraction is cut off: 2.7 makes two units, and 0.5 passes the test above but makes none.
      const double whole = std::trunc(real(count));
      for (double k = 0; k < whole; ++k) make(Value(type));
    }
  };
  generate(record["zuvov"], [](const Value& type) { dude_generate(type); });
  generate(record["enemies"], [](const Value& type) { animal_generate(type); });
  CONSUMABLES_OWNED = copy_or(record["consumables"], struct_create());
  ARENA_MODIFIERS_ACTIVE = save_known_ids(record["arena_modifiers"], ARENA_MODIFIERS,
                                          "custom_matchup_begin", "arena modifier");
  // Assigned after the dudes are generated, so the record's order is the one that stands, whatever
  // generating them did to this global.
  ROSTER_ORDER = copy_or(record["roster_order"], array_create(0));
  // Comes last before the room change, when the dudes, relics, trinkets and arena modifiers are
  // all set.
  zuvov_recalculate_stats();
  room_goto(room_battle());
}

void current_round_to_custom_matchup_clipboard() {
  // A record of its own, so exporting leaves the battle open in the editor untouched.
  const Value m(struct_new<CustomMatchup>());
  m.set("tier", TIER);
  m.set("cash", CASH);
  m.set("consumables", copy_or(CONSUMABLES_OWNED, struct_create()));
  m.set("arena_modifiers", copy_or(ARENA_MODIFIERS_ACTIVE, array_create(0)));
  m.set("relics", copy_or(RELICS_OWNED, struct_create()));
  m.set("relic_order", copy_or(RELIC_ACQUISITION_ORDER, array_create(0)));
  m.set("roster_order", copy_or(ROSTER_ORDER, array_create(0)));
  m.set("dude_type_trinkets", copy_or(DUDE_TYPE_TRINKETS, struct_create()));
  m.set("trinket_dude_types", copy_or(TRINKETS_EQUIPPED, struct_create()));
  m.set("food", copy_or(FOOD, struct_create()));
  m.set("food_ids", names_array(FOOD));
  const Value zuvov = m["zuvov"];
  // Only types listed in the roster order are exported, each with its count in the current roster.
  for (size_t i = 0; ROSTER_ORDER.is_array() && i < array_length(ROSTER_ORDER); ++i) {
    const Value type = ROSTER_ORDER.at(static_cast<int64_t>(i));
    if (type.is_string()) struct_set(zuvov, type.str(), roster_get_num_zuvov_of_type(type));
  }
  // Only the id is taken from the fight; the enemies below are counted from the animals present.
  // Nothing is put aside, so clearing the boss fight after an import leaves the battle without
  // enemies.
  if (round_has_boss(WEEK)) {
    const Value fight = boss_fight_get_for_round();
    if (!fight.is_undefined()) m.set("boss_fight_id", fight["id"]);
  }
  const Value enemies = m["enemies"];
  if (ANIMAL_IDS_BY_TYPE.is_struct_value()) {
    for (const std::string& type : struct_get_names_list(ANIMAL_IDS_BY_TYPE)) {
      const Value ids = struct_get(ANIMAL_IDS_BY_TYPE, type);
      // A type whose animals are all gone is written with 0, which the parse accepts and the start
      // of a fight skips.
      struct_set(enemies, type, ids.is_array() ? static_cast<double>(array_length(ids)) : 0.0);
    }
  }
  // The score and the estimates go out as 0, because nothing here works them out; the parse does
  // so when the text is read back.
  clipboard_set_text(json_stringify(m, false));
  skd_infostream_spawn("Exported current battle to clipboard.");
}

}  // namespace skirmada
