/*
 * Builds a popup table that shows, for one tier, how often each enemy turns up in generated
 * matchups, by round and matchup type. The selector offers one button per tier; a click clears the
 * popups and builds the table for that tier. The table is made in one go: colours are assigned to
 * the enemy types first, then each round without a boss is sampled and turned into proportional
 * bars, and last comes the legend. Bars and legend share the colour stored on the type structs,
 * which is why the colours must come first.
 */
#include "src/screens/matchup_simulator.h"

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/battle/animal_type.h"
#include "src/battle/matchup.h"
#include "src/core/data/struct_fields.h"
#include "src/core/random/universal_rng.h"
#include "src/core/random/urand.h"
#include "src/graphics/resolution.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

Value text_renderer(const Value& text, const Value& alignment) {
  return struct_create({{"text", text}, {"font", FONT_HEADER}, {"alignment", alignment}});
}

// A row of the table: its label, then one type column (sizes shared by the header and rounds).
Value table_row(double height, const Value& label) {
  // The cells array starts with the label alone; callers push the type column into it, so the
  // label stays first.
  return struct_create(
      {{"size", array_of({3000, height})}, {"cells_gap", 30}, {"cells", array_of({label})}});
}

Value type_column() {
  return struct_create({{"size", array_of({0, 1})}, {"cells_gap", 5}, {"cells", array_create(0)}});
}

// Runs with the hovered bar as self and finds the enemy through the "enemy_id" that the round cell
// put in its properties. If the lookup gives no struct, the icon stays undefined. The tooltip is
// tied to the bar by its id.
Value bar_hover(const Value& self, Args) {
  const Value type = animal_type_get(self["properties"]["enemy_id"]);
  const Value icon = type.is_struct_value() ? type["icon"] : Value();
  const Value tooltip = struct_create(
      {{"size", 120},
       {"padding", 0.1},
       {"renderers",
        array_of({struct_create({{"color", 0}, {"box", "edge"}, {"corners", UI_CORNERS}}),
                  struct_create({{"sprite", icon}})})}});
  mouseover_tooltip_spawn(tooltip, undefined, self["id"]);
  return undefined;
}

}  // namespace

// Writes a "color" onto each shared type struct, overwriting an earlier one. The seed is a
// constant, so the same list gives the same colours each time the table is opened.
void matchup_simulator_assign_colors() {
  const Value rng(struct_new<UniversalRNG>(Value(urand_string_to_seed(engine::string(20)))));
  UniversalRNG& g = UniversalRNG::of(rng);
  const int n = array_length(ANIMAL_TYPE_IDS);
  for (int i = 0; i < n; ++i) {
    const Value type = animal_type_get(ANIMAL_TYPE_IDS.at(i));
    if (!type.is_struct_value()) continue;
    // The third argument grows with the type's position, so reordering ANIMAL_TYPE_IDS or
    // inserting into it recolours the types that move. Hue spans the full range, while saturation
    // and value start at 100 to keep the colours from turning too grey or too dark.
    const double hue = g.get_irandom(0, 255, i * 10);
    const double saturation = g.get_irandom(100, 255, i * 15);
    const double value = g.get_irandom(100, 255, i * 25);
    struct_set(type, "color", make_color_hsv(hue, saturation, value));
  }
  g.destroy();
}

namespace {

// Needs type["color"], so matchup_simulator_assign_colors must have run before; the name is
// written in the same colour as the enemy's bars.
Value legend_row(const Value& id, const Value& type) {
  const Value icon = struct_create(
      {{"name", "Icon"},
       {"size", 50},
       {"renderers", array_of({struct_create({{"sprite", animal_type_get_icon(id)}})})}});
  Value text = text_renderer(Value(animal_type_get_name(id)), array_of({0, 1}));
  struct_set(text, "color", type["color"]);
  const Value name = struct_create(
      {{"name", "Enemy Name"}, {"size", array_of({-1, 50})}, {"renderers", array_of({text})}});
  return struct_create(
      {{"size", array_of({-1, -1})}, {"cells_gap", 10}, {"cells", array_of({icon, name})}});
}

}  // namespace

Value matchup_simulator_header_row() {
  const Value label =
      struct_create({{"name", "Round Label"},
                     {"size", array_of({50, 1})},
                     {"renderers", array_of({text_renderer("Round", array_of({2, 1}))})}});
  const Value row = table_row(50, label);
  const Value column = type_column();
  // The column is pushed while still empty and filled afterwards, which works because the row
  // holds the same array, not a copy.
  array_push(row["cells"], column);
  for (int i = 0; i < array_length(MATCHUP_SIMULATOR_TYPE_ORDER); ++i) {
    const Value type = MATCHUP_SIMULATOR_TYPE_ORDER.at(i);
    array_push(column["cells"],
               struct_create({{"name", "Matchup Type Label"},
                              {"size", array_of({0, 1})},
                              {"properties", struct_create({{"matchup_type", type}})},
                              {"renderers", array_of({text_renderer(Value(engine::string(type)),
                                                                    array_of({1, 1}))})}}));
  }
  return row;
}

// Samples matchups for one round and draws the result as one frame per matchup type. Tally holds
// counts by type and then enemy, totals the sum of those counts by type; dividing one by the other
// gives the width of a bar.
Value _matchup_simulator_round_cell(const Value& round, const Value& tier) {
  const Value label = struct_create(
      {{"name", "Label"},
       {"size", array_of({50, 1})},
       {"padding", 1},
       {"renderers", array_of({text_renderer(Value(engine::string(round)), array_of({2, 1}))})}});
  const Value row = table_row(20, label);
  Value types = array_of({"swarm", "brawl", "double"});
  // Rounds 1 to 9 sample three types; from round 10 on there are five.
  if (round >= Value(10)) {
    array_push(types, "entourage");
    array_push(types, "triple");
  }
  constexpr double pass = 0;  // one pass of ordinary matchups
  const Value column = type_column();
  array_push(row["cells"], column);
  const Value tally = struct_create(), totals = struct_create();
  // Every sample of the round draws from the same types: the list is taken once for them all.
  const AvailableEnemiesKept available(Value(real(round)), tier);
  for (int t = 0; t < array_length(types); ++t) {
    const Value type = types.at(t);
    const std::string key = engine::string(type);
    for (int n = 0; n < MATCHUP_SIMULATOR_SAMPLES; ++n) {
      const Value matchup(struct_new<Matchup>(round, pass, false, false, tier, type));
      // Only the names are read, so an enemy counts once per matchup however many of it appear.
      // Two samples with {a} and {a, b} give a = 2, b = 1 and a total of 3: bars of 2/3 and 1/3.
      const Value names = struct_get_names(matchup["enemies"]);
      if (!struct_exists(tally, key)) struct_set(tally, key, struct_create());
      const Value counts = struct_get(tally, key);
      for (int k = 0; k < array_length(names); ++k) {
        struct_increment(counts, names.at(k), 1);
        struct_increment(totals, type, 1);
      }
    }
  }
  // Goes by the display order, not by the sampled list, so the frames line up with the header's
  // columns. A type that was sampled but is missing from this order is not drawn.
  for (int t = 0; t < array_length(MATCHUP_SIMULATOR_TYPE_ORDER); ++t) {
    const Value type = MATCHUP_SIMULATOR_TYPE_ORDER.at(t);
    const std::string key = engine::string(type);
    const Value frame = struct_create({{"name", "Matchup Type Frame"},
                                       {"size", array_of({0, 1})},
                                       {"properties", struct_create({{"matchup_type", type}})},
                                       {"cells", array_create(0)}});
    // Pushed before the check on the total: a type without samples, such as "triple" in round 5,
    // still keeps an empty frame if the order lists it, and the columns after it do not shift.
    array_push(column["cells"], frame);
    const Value found = struct_get(totals, key);
    const double total = found.is_undefined() ? 0 : real(found);
    if (total <= 0) continue;
    const Value counts = struct_get(tally, key);
    // Walking the fixed id list rather than the tally's names gives the bars the same order in
    // every round and in the legend.
    for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
      const Value id = ANIMAL_TYPE_IDS.at(i);
      const Value c = counts.is_struct_value() ? struct_get(counts, engine::string(id)) : Value();
      const double count = c.is_undefined() ? 0 : real(c);
      if (count <= 0) continue;
      const double p = count / total;
      const Value enemy = animal_type_get(id);
      // The share p is used as the bar's relative width. The properties carry the id that
      // bar_hover reads.
      array_push(
          frame["cells"],
          struct_create({{"size", array_of({p, 1})},
                         {"properties", struct_create({{"enemy_id", id}, {"proportion", p}})},
                         {"renderers", array_of({struct_create({{"color", enemy["color"]}})})},
                         {"interactive", true},
                         {"on_hover_start", function_value(bar_hover)}}));
    }
  }
  return row;
}

Value matchup_simulator_frame(const Value& tier) {
  const Value graph = struct_create({{"name", "Graph Container"},
                                     {"size", array_of({-1, 1})},
                                     {"cells_type", "column"},
                                     {"cells_alignment", array_of({1, 1})},
                                     {"cells_gap", 0},
                                     {"cells", array_create(0)}});
  const Value screen =
      struct_create({{"size", array_of({-1, GUIHEIGHT})},
                     {"padding", 100},
                     {"renderers", array_of({struct_create({{"color", 0}, {"box", "edge"}})})},
                     {"cells_gap", 50},
                     {"cells_alignment", array_of({1, 1})},
                     {"cells", array_of({graph})}});
  // Must come before the rows and the legend, since both copy the colour out of the type structs
  // while they are built.
  matchup_simulator_assign_colors();
  array_push(graph["cells"], matchup_simulator_header_row());
  // Covers rounds 1 to 98. Each sampled round generates MATCHUP_SIMULATOR_SAMPLES matchups per
  // type, all before the popup appears, so raising that number lengthens the wait in proportion.
  for (double round = 1; round < 99; ++round) {
    if (round_has_boss(round)) {
      // Boss rounds are not sampled; a thin gap without a label marks their place.
      array_push(graph["cells"], struct_create({{"size", 5}}));
    } else {
      array_push(graph["cells"], _matchup_simulator_round_cell(round, tier));
    }
  }
  const Value legend = struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", 10},
       {"renderers",
        array_of({struct_create({{"color", 0}, {"box", "edge"}, {"corners", UI_CORNERS}})})},
       {"attachment_box", "edge"},
       {"origin", array_of({0, 0.5})},
       {"anchor", array_of({1, 0.5})},
       {"cells_alignment", array_of({0, 1})},
       {"cells_type", "column"},
       {"cells_gap", 5},
       {"cells", array_create(0)}});
  for (int i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    const Value id = ANIMAL_TYPE_IDS.at(i);
    const Value type = animal_type_get(id);
    if (!type.is_struct_value()) continue;
    const Value start = type["starting_week"];
    // Leaves out types whose start is 100 or later. A start that is not a number does not exclude
    // a type. Types skipped here still received a colour above.
    if (start.is_numeric() && start >= Value(100)) continue;
    if (!animal_type_is_available_in_tier(id, tier)) continue;
    array_push(legend["cells"], legend_row(id, type));
  }
  array_push(screen["cells"], legend);
  return screen;
}

void matchup_simulator_spawn(const Value& tier) {
  popup_tooltip_spawn(matchup_simulator_frame(tier));
}

Value matchup_simulator_selector_frame() {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double fill = dark ? make_color_rgb(65, 65, 65) : make_color_rgb(197, 0, 44);
  const double border = dark ? make_color_rgb(4, 4, 4) : make_color_rgb(74, 0, 0);
  const double heading = make_color_rgb(248, 233, 211);
  const Value buttons = struct_create({{"size", array_of({-1, -1})},
                                       {"cells_gap", 20},
                                       {"cells_alignment", array_of({1, 1})},
                                       {"cells", array_create(0)}});
  const Value panel = struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", 100},
       {"renderers", array_of({background_renderer(fill, border, undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 50},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({header_frame("Choose Tier to Simulate", heading, border), buttons})}});
  // Starts at 1, so entry 0 of TIER_INFO gets no button: a list of 6 entries gives tiers 1 to 5.
  for (int tier = 1; tier < array_length(TIER_INFO); ++tier) {
    // Created anew on each pass, so each button's action holds its own tier.
    const Value variables = struct_create({{"tier", tier}});
    // The action reads its tier from the format's variables that it holds: the button calls it
    // with its own properties as self.
    const Value action = function_value([variables](const Value&, Args) {
      // Clearing has to come first; after the spawn it would take away the new table along with
      // the selector.
      popup_tooltips_clear_all();
      matchup_simulator_spawn(variables["tier"]);
      return Value();
    });
    array_push(buttons["cells"],
               struct_create(
                   {{"size", array_of({400, 200})},
                    {"padding", 15},
                    {"format", struct_create({{"type", "button"},
                                              {"variables", variables},
                                              {"sound", "sfx_ui_click"},
                                              {"action", action}})},
                    {"renderers", array_of({background_renderer(border, border),
                                            struct_create({{"sprite", tier_get_icon(tier)}})})}}));
  }
  return panel;
}

void matchup_simulator_spawn_selector() { popup_tooltip_spawn(matchup_simulator_selector_frame()); }

}  // namespace skirmada
