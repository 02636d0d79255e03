/*
 * Chooses which collectibles share a row on the run-end screen and builds the frames for those
 * rows and their cells. A row is found from an id through the trinket, relic or dude type tables;
 * its frame starts hidden and shows itself after a delay set by its row number. Cells take their
 * colours and icon shading from functions that ask for the collectible's state with this run's
 * recorded changes left out. A change therefore stays unseen until its record entry is removed,
 * and then shows without the cell being rebuilt.
 */
#include "src/meta/collectibles/run_end_rows.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/shader.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/graphics/sprite_drawing.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/class_relic_rows.h"
#include "src/screens/summary_frame.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kRowPadding = 15, kRowGap = 10;
constexpr double kGold = 2203876, kSilver = 10858101, kDiscovered = 13887992;
constexpr double kRowDark = 1513239, kRowLight = 458873;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double dark_base() { return dark() ? 263172 : 74; }
Value frame_of(const Value& self, Args args) { return args.size() > 0 ? args[0] : self; }

// Fill order of the trinkets that did not change: the lowest state first.
double fill_priority(const Value& id) {
  const Value state = collectible_get_state(id);
  if (state == Value("discovered")) return 1;
  if (state == Value("silver_star")) return 2;
  if (state == Value("gold_star")) return 3;
  // An undiscovered trinket ranks below all others, so it is the first choice for filling a row.
  return 0;
}

Value trinket_row(const Value& changed) {
  const Value row = array_create(0);
  // The fill's queue is an unsorted list in the order the trinkets were added: a removal takes
  // the first entry of the lowest priority and moves the list's last entry into its place, so
  // trinkets of one priority come out first, then last to first.
  std::vector<std::pair<Value, double>> queue;
  for (const Value& id : array_items(TRINKET_IDS)) {
    // Changed trinkets always get in, in TRINKET_IDS order, and the limit of 8 applies only to the
    // fill: with 10 changed the row has 10 cells, with 3 changed it is topped up with 5.
    if (array_contains(changed, id)) {
      array_push(row, id);
    } else {
      queue.emplace_back(id, fill_priority(id));
    }
  }
  // Every trinket the game registers would be needed to fall short of 8; then the row is short.
  while (array_length(row) < 8 && !queue.empty()) {
    size_t lowest = 0;
    for (size_t i = 1; i < queue.size(); ++i) {
      // The strict comparison keeps the earliest entry among equals. For four trinkets a, b, c, d
      // of one priority the result is a, d, c, b, because each removal moves the last entry into
      // the gap. Sorting the list would change which trinkets are shown.
      if (queue[i].second < queue[lowest].second) lowest = i;
    }
    array_push(row, queue[lowest].first);
    queue[lowest] = queue.back();
    queue.pop_back();
  }
  return row;
}

Value first_row_holding(const Value& rows, const Value& id) {
  if (!rows.is_array()) return undefined;
  for (const Value& row : array_items(rows)) {
    if (row.is_array() && array_contains(row, id)) return row;
  }
  // Undefined tells the caller that the id has no row; the reveal then drops its change so that
  // the buttons can unlock.
  return undefined;
}

Value show_row(const Value& self, Args) {
  sonavel_play("sfx_combat_stun_recover");
  self.set("visible", true);
  tl_play_animator(self["id"], "spawn");
  return Value();
}

Value row_start(const Value& self, Args args) {
  const Value frame = frame_of(self, args);
  frame.set("visible", false);
  const double delay = 0.25 + 0.1 * real(frame["properties"]["row_number"]);
  // Row 0 appears after 0.25 s and row 5 after 0.75 s. The method is bound to the frame, so
  // show_row receives that frame as self.
  tl_delayed_method(frame["id"], delay, method(frame, function_value(&show_row)));
  return Value();
}

// The colour of the highest state held with this run's recorded changes left out, or undefined.
Value held_colour(const Value& id) {
  // Gold is tested first, so a collectible holding both stars shows the higher one.
  if (collectible_has_gold_star(id, true)) return kGold;
  if (collectible_has_silver_star(id, true)) return kSilver;
  return Value();
}

Value cell_main_colour(const Value& self, Args args) {
  const Value frame = frame_of(self, args);
  const Value properties = frame["properties"];
  // The main colour lights up only while "flash" is above 0; then the highest state held is used,
  // with the discovered colour as the last choice. Otherwise the cell falls back to its stored
  // base colour.
  if (real(properties["flash"]) > 0) {
    const Value id = properties["collectible_id"];
    const Value star = held_colour(id);
    if (!star.is_undefined()) return star;
    if (collectible_is_discovered(id, true)) return kDiscovered;
  }
  return properties["main_bg_color"];
}

Value cell_border_colour(const Value& self, Args args) {
  const Value frame = frame_of(self, args);
  if (static_cast<bool>(frame["hover"])) return kDiscovered;
  // Unlike the main colour, the border does not depend on the flash. A new silver star leaves it
  // at its previous colour until the reveal removes the recorded change, and from then on it stays
  // silver.
  const Value star = held_colour(frame["properties"]["collectible_id"]);
  return star.is_undefined() ? Value(dark_base()) : star;
}

Value icon_draw(const Value& self, Args args) {
  // Here self is the renderer's own struct with the icon, so it must not stand in for the frame.
  // An empty Value is passed as the fallback for that reason.
  const Value frame = frame_of(Value(), args);
  const Value canvas = frame["visual"]["canvas"];
  // Recorded changes are left out, so a new discovery keeps its undiscovered look until it is
  // revealed. The shader has to be reset after the draw under the same condition, or it would stay
  // set for whatever is drawn next.
  const bool shaded = !collectible_is_discovered(frame["properties"]["collectible_id"], true);
  if (shaded) shader_set(dark() ? shader_undiscovered_dark : shader_undiscovered_light);
  draw_sprite_pixels(self["icon"], 0, real(canvas["xcenter"]), real(canvas["ycenter"]),
                     real(canvas["width"]), 0, 16777215,
                     static_cast<bool>(self["unchanged"]) ? 0.25 : 1);
  if (shaded) shader_reset();
  return Value();
}

// Bound to the cell, called with the clicking cursor.
Value cell_click(const Value& self, Args) {
  const Value id = self["properties"]["collectible_id"];
  // Passes false where the drawing code passes true, so a discovery of this run opens its summary
  // even before it has been revealed.
  if (collectible_is_discovered(id, false)) summary_frame_spawn(id);
  return Value();
}

bool has_entry(const Value& record, const Value& id) {
  return record.is_struct_value() && struct_exists(record, engine::string(id));
}

}  // namespace

Value collectible_get_loss_ui_row(const Value& id, const Value& changed_ids) {
  if (!id.is_string()) return undefined;
  const std::string key = id.str();
  if (struct_exists(TRINKETS, key)) {
    return trinket_row(changed_ids.is_array() ? changed_ids : array_create(0));
  }
  if (struct_exists(RELICS, key)) {
    const Value group = relic_get_group(id);
    if (!group.is_string()) return undefined;
    const std::string g = group.str();
    // Groups listed in the class table take their rows from there, all others from the general
    // change table. If the chosen table has no array for the group, first_row_holding returns
    // undefined.
    const Value& table = struct_exists(COLLECTIBLE_CLASS_RELIC_ROWS, g)
                             ? COLLECTIBLE_CLASS_RELIC_ROWS
                             : COLLECTIBLE_CHANGE_ROWS;
    return first_row_holding(struct_get(table, g), id);
  }
  if (struct_exists(DUDE_TYPES, key)) {
    const Value rows = struct_get(COLLECTIBLE_CHANGE_ROWS, key);
    // A dude type is looked up by its own key and gets the first of its rows; the changed ids play
    // no part here.
    return rows.is_array() && array_length(rows) > 0 ? rows.at(0) : undefined;
  }
  return undefined;
}

Value loss_collectibles_row_frame(const Value& row, const Value& row_number) {
  const double n = row.is_array() ? array_length(row) : 0;
  const double icon = real(LOSS_COLLECTIBLES_ICON_SIZE);
  const Value cells = array_create(0);
  const Value definition = struct_create(
      {{"size", array_of({n * icon + (n - 1) * kRowGap + 2 * kRowPadding, icon + 2 * kRowPadding})},
       // The row's colour is the scheme's of the moment it is built.
       {"renderers", array_of({background_renderer(dark() ? kRowDark : kRowLight)})},
       {"visible", false},
       {"animators", array_of({struct_create({{"id", "spawn"},
                                              {"type", "ease_out_elastic"},
                                              {"start_value", 0.8},
                                              {"end_value", 1},
                                              {"fields", "scale"},
                                              {"seconds", 0.6}})})},
       {"properties",
        struct_create({{"row_number", row_number.is_undefined() ? Value(0) : row_number}})},
       {"on_create", function_value(&row_start)},
       {"padding", kRowPadding},
       {"cells_gap", kRowGap},
       {"cells", cells}});
  if (row.is_array()) {
    // The definition already refers to this array, so cells pushed now become part of the frame.
    for (const Value& id : array_items(row)) array_push(cells, collectible_loss_ui_cell(id));
  }
  return definition;
}

Value collectible_loss_ui_cell(const Value& collectible_id) {
  // A discovery made on another tier is in tier 1's record: such a cell is a change too.
  const bool unchanged = !has_entry(collectible_changes_get(), collectible_id) &&
                         !has_entry(collectible_changes_get(1), collectible_id);
  // The unchanged flag above is worked out once, while the change records still hold their
  // entries. A changed cell therefore keeps its full-strength icon after the reveal has emptied
  // its entry.
  const Value renderers = array_create(0);
  const Value cell =
      struct_create({{"id", "loss_collectible_" + engine::string(collectible_id)},
                     {"size", LOSS_COLLECTIBLES_ICON_SIZE},
                     {"padding", 0.1},
                     {"animators", array_of({struct_create({{"id", "pulse"},
                                                            {"type", "ease_out_elastic"},
                                                            {"start_value", 0.9},
                                                            {"end_value", 1},
                                                            {"fields", "scale"},
                                                            {"seconds", 0.4}})})},
                     {"properties", struct_create({{"collectible_id", collectible_id},
                                                   {"flash", 0},
                                                   {"main_bg_color", dark_base()}})},
                     {"interactive", true},
                     {"on_click", function_value(&cell_click)},
                     {"renderers", renderers}});
  // Both colours are passed as functions and not as values, so the cell follows its flash, its
  // hover and the change record while it is on screen.
  array_push(renderers, background_renderer(function_value(&cell_main_colour),
                                            function_value(&cell_border_colour)));
  array_push(renderers,
             ui_kit_custom_renderer(struct_create({{"icon", collectible_get_sprite(collectible_id)},
                                                   {"unchanged", unchanged}}),
                                    &icon_draw));
  return cell;
}

}  // namespace skirmada
