#include "src/tools/custom_matchup.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/clipboard.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/matchup.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/round_schedule.h"
#include "src/run/save_checks.h"
#include "src/run/save_files.h"
#include "src/run/tiers.h"
#include "src/screens/skd_infostream.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// The most entries of any of the battle's maps and lists, and the largest count or amount in
// it: far beyond any battle the editor composes.
constexpr double kEntriesMax = 10000;
constexpr double kAmountMax = 1e9;

constexpr const char* kMaps[] = {
    "zuvov",   "dude_type_trinkets", "trinket_dude_types", "food", "relics",
    "enemies", "non_boss_enemies",   "consumables"};
constexpr const char* kLists[] = {"food_ids", "arena_modifiers", "relic_order", "roster_order"};
constexpr const char* kNumbers[] = {"difficulty_score", "cash", "estimated_round",
                                    "estimated_dude_count", "estimated_relic_count"};
// The maps whose values are counts.
constexpr const char* kCounts[] = {"zuvov", "relics", "enemies", "non_boss_enemies", "consumables"};

// Why the parsed file is no battle of the editor, or "".
std::string custom_matchup_problem(const Value& data) {
  SaveShape shape(data);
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
  for (const char* key : kNumbers) {
    shape.may(key, SaveValueKind::number).within(key, -kAmountMax, kAmountMax);
  }
  for (const char* key : kCounts) {
    const Value map = struct_get(data, key);
    if (!shape.ok() || !map.is_struct_value()) continue;
    SaveShape counts(map, std::string("\"") + key + "\": ");
    for (const std::string& name : struct_get_names_list(map)) {
      counts.need(name, SaveValueKind::number).within(name, 0, kAmountMax);
    }
    if (!counts.ok()) shape.fail(counts.reason());
  }
  return shape.ok() ? std::string() : shape.reason();
}

}  // namespace

void custom_matchup_load() {
  skd_json_load_checked(CUSTOM_MATCHUP_FILENAME, "custom_matchup_load", [](const Value& data) {
    std::string problem = custom_matchup_problem(data);
    if (problem.empty()) CUSTOM_MATCHUP = data;
    return problem;
  });
}

void current_round_to_custom_matchup_clipboard() {
  const Value zuvov = struct_create();
  for (const Value& type : array_items(ROSTER_ORDER))
    struct_set(zuvov, engine::string(type), roster_get_num_zuvov_of_type(type));
  const Value matchup = CURRENT_MATCHUP;
  const Value enemies = matchup.is_struct_value() && matchup["enemies"].is_struct_value()
                            ? matchup["enemies"]
                            : struct_create();
  const Value battle = struct_create({{"tier", TIER},
                                      {"cash", CASH},
                                      {"consumables", CONSUMABLES_OWNED},
                                      {"arena_modifiers", ARENA_MODIFIERS_ACTIVE},
                                      {"relic_order", RELIC_ACQUISITION_ORDER},
                                      {"roster_order", ROSTER_ORDER},
                                      {"dude_type_trinkets", DUDE_TYPE_TRINKETS},
                                      {"food", FOOD},
                                      {"food_ids", FOOD_IDS},
                                      {"zuvov", zuvov},
                                      {"enemies", enemies}});
  if (round_has_boss(WEEK)) {
    const Value fight = boss_fight_get_for_round(WEEK, TIER, false);
    if (fight.is_struct_value()) struct_set(battle, "boss_fight_id", fight["id"]);
  }
  clipboard_set_text(json_stringify(battle));
  skd_infostream_spawn("Copied this battle to the clipboard as a custom battle");
}

}  // namespace skirmada
