/*
 * Collects the cells of an enemy's stat sheet in order: the name header, the score rows if the
 * custom matchup room is open, then the stat rows. The stat rows come from walking one list that
 * mixes stat ids with indent markers. Their values are read from the enemy's stat template, while
 * the definition of the type decides whether two dependent rows may appear at all. Only stat rows
 * are counted, and that count decides whether there is a sheet.
 */
#include "src/screens/enemy_stats_frame.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/core/text/numberstring.h"
#include "src/screens/stat_rows.h"
#include "src/startup/game_globals.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kRowScale = 0.75;

// The rows' stats; ">>" indents the following rows one level, "<<" one level back out.
const std::vector<std::string>& stat_list() {
  // The order here is the order on the sheet. Each ">>" is closed by a "<<" before the next outer
  // stat; leaving one open would push all later rows inwards.
  static const std::vector<std::string> list = {"hpmax",
                                                "toughness",
                                                "evasion",
                                                "deflection",
                                                "block_chance",
                                                "stun_resistance",
                                                "taunt_resistance",
                                                "piercing",
                                                "dps",
                                                ">>",
                                                "damage",
                                                "attack_speed",
                                                "<<",
                                                "cleave",
                                                ">>",
                                                "cleave_reduction",
                                                "<<",
                                                "throw_chance",
                                                ">>",
                                                "throw_targets",
                                                "<<",
                                                "crit_chance",
                                                ">>",
                                                "crit_damage",
                                                "<<",
                                                "speed"};
  return list;
}

std::string decimals(const Value& v, double places) {
  return numberstring_with_decimal_precision(v, places, true);
}

// A number of the type's definition stats, 0 when it has none.
double definition_stat(const Value& type, const char* stat) {
  // A type that is not a struct, a missing stats struct, a missing stat and a value that is not a
  // number all end as 0, so callers can compare the result directly.
  const Value stats = type.is_struct_value() ? type["stats"] : Value();
  if (!stats.is_struct_value() || !struct_exists(stats, stat)) return 0;
  const Value v = struct_get(stats, stat);
  return v.is_numeric() ? real(v) : 0;
}

}  // namespace

// The cells are gathered first and dropped at the end if no stat row was made. That holds in the
// custom matchup room too, where the score rows alone do not keep the sheet.
Value enemy_stats_frame(const Value& enemy_type_id) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double fill = dark ? 4276545 : 2883781;
  const double filigree = dark ? 1513239 : 458873;
  const Value cells = array_create(0);
  array_push(cells, struct_create({{"padding", array_of({0, 15})},
                                   {"template", header_with_filigree_backing(
                                                    Value(animal_type_get_name(enemy_type_id)), 0,
                                                    filigree, 13887992, filigree, fill)}}));
  const Value type = animal_type_get(enemy_type_id);
  // The struct test guards the field reads in this block, since the lookup may give something else
  // for an id.
  if (room() == room_get_index("rm_custom_matchup") && type.is_struct_value()) {
    array_push(cells, tooltip_custom_row("Difficulty Score",
                                         decimals(animal_type_get_difficulty(enemy_type_id), 1), 0,
                                         kRowScale));
    // A starting value of 0 or less gets no row.
    if (type["starting_week"] > Value(0)) {
      array_push(cells, tooltip_custom_row("Starting Round", engine::string(type["starting_week"]),
                                           0, kRowScale));
    }
    // Here only an undefined value hides the row; an ending value of 0 would be shown.
    if (!type["ending_week"].is_undefined()) {
      array_push(cells, tooltip_custom_row("Ending Round", engine::string(type["ending_week"]), 0,
                                           kRowScale));
    }
    // The ratio is shown in hundredths, so 1.25 is printed as 125.
    array_push(cells, tooltip_custom_row("Offense/Defense Score",
                                         decimals(real(type["offense_defense_ratio"]) * 100, 2), 0,
                                         kRowScale));
    array_push(cells,
               tooltip_custom_row("Total DPS", decimals(type["offensive_power"], 1), 1, kRowScale));
    array_push(cells, tooltip_custom_row("Effective HP", decimals(type["defensive_power"], 1), 1,
                                         kRowScale));
  }
  // The small threshold treats a rounding remainder as no chance at all. These tests read the
  // definition, so a chance gained only in the stat template does not bring out the dependent row.
  const bool throws = definition_stat(type, "throw_chance") > 0.00001;
  const bool crits = definition_stat(type, "crit_chance") > 0.00001;
  const Value stat_template = stat_template_get(enemy_type_id);
  // Without a template this is undefined, and every stat below is then taken as 0 instead of being
  // read.
  const Value stats = stat_template.is_struct_value() ? stat_template["stats"] : Value();
  double indent = 0;
  int count = 0;
  // For example, dps is placed at indent 0, ">>" raises it to 1 for damage and attack_speed, and
  // "<<" brings it back to 0 for cleave.
  for (const std::string& entry : stat_list()) {
    if (entry == ">>") {
      ++indent;
      continue;
    }
    if (entry == "<<") {
      // Stops at 0, so a surplus "<<" cannot make the indent negative.
      indent = indent > 1 ? indent - 1 : 0;
      continue;
    }
    // The number of throw targets or the crit damage says nothing about an enemy that never throws
    // or crits, so the row goes even if its own value is not 0.
    if ((entry == "throw_targets" && !throws) || (entry == "crit_damage" && !crits)) continue;
    Value value = stats.is_struct_value() && struct_exists(stats, entry) ? struct_get(stats, entry)
                                                                         : Value(0);
    // The row builder is given a number in every case, also when the template holds something else
    // under this id.
    if (!value.is_numeric()) value = 0;
    const Value row = tooltip_stat_row(entry, value, indent, kRowScale);
    // tooltip_stat_row may decline to show a stat; such a stat adds neither a cell nor to the
    // count.
    if (row.is_undefined()) continue;
    array_push(cells, row);
    ++count;
  }
  // Counts the stat rows and not the cells, because the header is already among the cells.
  if (count == 0) return Value();
  return struct_create({{"name", "Enemy Stats Frame"},
                        {"padding", 30},
                        {"size", array_of({1100, -1})},
                        {"interactive", true},
                        {"renderers", array_of({background_renderer(fill, dark ? 263172 : 74,
                                                                    undefined, false, undefined)})},
                        {"cells_type", "column"},
                        {"cells_gap", 5},
                        {"cells", cells}});
}

}  // namespace skirmada
