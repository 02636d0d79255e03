/*
 * Counts the animals in ANIMALS by type and turns the counts into a column of row frames.
 * animals_outcome_frame does the counting and sorting, then hands the types one by one to
 * endscreen_unit_frame, which builds the icon, counter, name and trait icons. No tally is kept
 * between calls, so the counts are those at the moment of building. A row's click handler finds
 * its type again through the frame's own properties.
 */
#include "src/screens/scoreboard_outcome.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/trait_frames.h"
#include "src/battle/traits.h"
#include "src/core/text/numberstring.h"
#include "src/input/actions/input_getters.h"
#include "src/ranch/ranch_enemy_summary.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kIconSize = 70;
constexpr double kTopSectionWidth = 900;

Value text_renderer(const Value& text, double color) {
  return struct_create({{"font", FONT_HEADER},
                        {"scale", FONT_HEADER_BASE_SCALE * 0.65},
                        {"text", text},
                        {"color", color},
                        {"alignment", array_of({0, 1})}});
}

}  // namespace

// enemy_id is an animal type, not the id of one animal: animals_outcome_frame passes the type it
// tallied by.
Value endscreen_unit_frame(const Value& enemy_id, const Value& total, const Value& lived) {
  const Value type = animal_type_get(enemy_id);
  // An unknown type, or one without a trait list, falls back to an empty array, so the length test
  // and the loop below need no checks of their own.
  const Value traits =
      type.is_struct_value() && type["traits"].is_array() ? type["traits"] : array_create(0);
  const bool in_room = room() == room_ranch() || room() == room_battle();
  // The trait icons get the negation of this flag, so input belongs either to the row or to its
  // icons, not to both.
  const bool interactive = in_room && array_length(traits) > 0 && using_touchscreen();
  const std::string counter = lived.is_undefined()
                                  ? engine::string(total)
                                  : engine::string(lived) + "/" + engine::string(total);
  const Value cells = array_of(
      {struct_create({{"name", "Unit Icon"},
                      {"size", kIconSize},
                      {"renderers", struct_create({{"sprite", animal_type_get_icon(enemy_id)}})}}),
       struct_create({{"name", "Counter"},
                      {"size", array_of({-1, -1})},
                      {"renderers", text_renderer(Value(counter), 2203876)}}),
       struct_create({{"name", "Unit Type Name"},
                      {"size", array_of({0, -1})},
                      {"renderers",
                       text_renderer(Value(animal_type_get_name(enemy_id, total)), 13887992)}})});
  for (const Value& trait : array_items(traits)) {
    array_push(cells, trait_icon_frame(trait, kIconSize, !interactive));
  }
  const Value row = struct_create(
      {{"name", animal_type_get_name(enemy_id) + " End Frame"},
       {"size", array_of({0, -1})},
       {"padding", 10},
       {"properties", struct_create({{"enemy_id", enemy_id}, {"total", total}})},
       {"renderers", array_of({background_renderer(static_cast<bool>(DARK_UI_MODE) ? 263172 : 74,
                                                   undefined, undefined, undefined, undefined)})},
       {"interactive", interactive}});
  if (interactive) {
    // The type is read from self's properties rather than captured, so the "properties" entry
    // above must keep its enemy_id key.
    row.set("on_click", function_value([](const Value& self, Args) {
              ranch_enemy_summary_spawn(self["properties"]["enemy_id"]);
              return Value();
            }));
  }
  row.set("cells_gap", 10);
  row.set("cells", cells);
  return row;
}

Value animals_outcome_frame(const Value& totals_only_arg) {
  // Undefined is tested before the cast, so a call without the argument shows the standing counts.
  const bool totals_only = !totals_only_arg.is_undefined() && static_cast<bool>(totals_only_arg);
  struct Tally {
    std::string type;
    double lived = 0, total = 0;
  };
  std::vector<Tally> tally;
  for (const std::string& id : struct_get_names_list(ANIMALS)) {
    const Value animal = animal_get(Value(id));
    if (!animal.is_struct_value()) continue;
    const std::string type = engine::string(animal["type"]);
    // A linear search over a vector keeps the types in the order they were met, which the stable
    // sort below relies on for ties.
    auto it =
        std::find_if(tally.begin(), tally.end(), [&](const Tally& t) { return t.type == type; });
    // insert may move the elements, so the search iterator is replaced by the one it returns. The
    // new entry starts with both counts at 0.
    if (it == tally.end()) it = tally.insert(tally.end(), Tally{type});
    it->total += 1;
    // An animal with hp of exactly 0 counts towards the total but not as standing.
    if (animal["hp"] > Value(0)) it->lived += 1;
  }
  // Most enemies first; equal totals keep the order the types were met in.
  std::stable_sort(tally.begin(), tally.end(),
                   [](const Tally& a, const Tally& b) { return a.total > b.total; });
  const Value rows = array_create(0);
  // Totals of 2, 5 and 2 for types met as A, B, C give rows in the order B, A, C.
  for (const Tally& t : tally) {
    array_push(rows, endscreen_unit_frame(Value(t.type), t.total,
                                          totals_only ? undefined : Value(t.lived)));
  }
  // Without rows the inner frame stays a strip as high as its padding, in its fill: a frame
  // fitted to no content at all would keep no height.
  constexpr double inner_padding = 20;
  // An empty tally gives 2 * 20 = 40; otherwise -1 fits the height to the rows.
  const Value inner_height = array_length(rows) == 0 ? Value(2 * inner_padding) : Value(-1);
  const Value inner = struct_create(
      {{"name", "Subcontainer"},
       {"size", array_of({0, inner_height})},
       {"renderers",
        array_of({background_renderer(static_cast<bool>(DARK_UI_MODE) ? 2565927 : 2624925,
                                      undefined, undefined, undefined, undefined)})},
       {"padding", inner_padding},
       {"cells_type", "column"},
       {"cells_gap", 5},
       {"cells", rows}});
  return struct_create({{"name", "Housing"},
                        {"size", array_of({kTopSectionWidth, -1})},
                        {"cells_gap", 10},
                        {"cells_type", "column"},
                        {"cells", array_of({inner})}});
}

}  // namespace skirmada
