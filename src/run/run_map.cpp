/*
 * Builds the definition of the ranch's round strip from WEEK, TIER and DARK_UI_MODE, and makes
 * tagged cells flash. The strip is made in one pass: a range of rounds is chosen, run_map_cell
 * supplies a cell for each, and the game mode's badge goes last. Flashing works on existing frames
 * instead: it writes the `flash` property that a cell's icon tint reads while drawing.
 */
#include "src/run/run_map.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/meta/collectibles.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/run/acts.h"
#include "src/run/game_modes.h"
#include "src/run/run_map_cell.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

// The rounds of an act on the strip, whatever the tier's boss rhythm.
constexpr double kActRounds = 20;

}  // namespace

Value run_map_frame() {
  const Value winning_round = gold_star_round(TIER);
  if (WEEK == Value(1) || WEEK > winning_round) return undefined;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double icon_size = real(RANCH_TOP_BAR_HEIGHT) + 30;
  const Value act_icon = struct_create(
      {{"size", icon_size},
       {"origin", array_of({1, 0.5})},
       {"anchor", array_of({0, 0.5})},
       {"offset", array_of({-10, 0})},
       {"renderers", array_of({struct_create({{"sprite", act_get_icon(get_act_number(WEEK))}})})}});
  const Value cells = array_create(0);
  // WEEK counts from 1, hence the shift: round 20 gives floor(19 / 20) x 20 + 1 = 1, while round
  // 21 gives 21. `end` is exclusive, so the loop covers 1 to 20 or 21 to 40.
  double first = engine::floor((real(WEEK) - 1) / kActRounds) * kActRounds + 1;
  double end = first + kActRounds;
  if (WEEK > Value(100)) {
    first = 101;
    end = real(winning_round) + 1;
  }
  for (double r = first; r < end; ++r) array_push(cells, run_map_cell(r));
  array_push(cells, game_mode_frame());
  return struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", array_of({array_of({55, 20}), 20})},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, 2203876)})},
       {"cells_gap", 10},
       {"cells", cells},
       {"attachments", array_of({act_icon})}});
}

void run_map_flash_frame(const Value& tag) {
  tl_tag_execute(tag, function_value([](const Value&, Args args) {
                   const Value id = arg(args, 0);
                   const Value frame = tl_get_frame(id);
                   if (!frame.is_undefined()) {
                     const Value properties = frame["properties"];
                     // The icon's tint takes 3 off this per second, so a flash lasts about one
                     // second, and tagging again restarts it.
                     if (properties.is_struct_value()) struct_set(properties, "flash", 3);
                   }
                   tl_play_animator(id, "pulse");
                   return Value();
                 }));
}

}  // namespace skirmada
