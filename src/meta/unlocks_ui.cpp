#include "src/meta/unlocks_ui.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/graphics/resolution.h"
#include "src/meta/unlockables.h"
#include "src/meta/unlocks/unlock_info_frame.h"
#include "src/screens/background_renderer.h"
#include "src/screens/tooltips.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

// The title of a collectible state's count.
std::string state_title(const Value& state) {
  if (state == Value("gold_star")) return loctext("collectibles_gold_label");
  if (state == Value("silver_star")) return loctext("collectibles_silver_label");
  return loctext("collectibles_discovered_label");
}

Value text_cell(const std::string& text, double scale) {
  return struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"text", text},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * scale},
                                              {"color", 13887992}})})}});
}

}  // namespace

void unlocks_ui_spawn(const Value& state_arg, const Value& tier_arg) {
  const Value state = state_arg.is_undefined() ? Value("discovered") : state_arg;
  const Value tier = tier_arg.is_undefined() ? Value(1) : tier_arg;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value cells = array_of(
      {text_cell(loctext("unlocks_header"), 1),
       text_cell(loctext_fill("unlocks_subsection_header",
                              struct_create({{"tier", tier}, {"state_name", state_title(state)}})),
                 0.7)});
  // The rewards of the tier and state, in table order.
  const bool listed =
      tier.is_numeric() && tier.number() >= 0 && tier.number() < array_length(UNLOCKABLE_ITEMS);
  const Value items = listed ? UNLOCKABLE_ITEMS.at(tier.integer()) : array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(items)); ++i) {
    const Value item = items.at(i);
    if (item.get("collectible_state") == state) array_push(cells, _unlock_info_frame(item));
  }
  popup_tooltip_spawn(
      struct_create({{"id", "unlocks_ui"},
                     {"size", array_of({std::min(1400.0, 0.7 * GUIWIDTH), -1})},
                     {"padding", 40},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"properties", struct_create({{"state", state}, {"tier", tier}})},
                     {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, 2203876,
                                                                 undefined, false)})},
                     {"cells", cells}}),
      undefined, undefined);
}

void unlock_popup_spawn(const Value& item) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const auto line = [](const std::string& text, double scale) {
    return struct_create({{"size", array_of({-1, -1})},
                          {"renderers", array_of({struct_create({{"text", text},
                                                                 {"font", FONT_HEADER},
                                                                 {"scale", scale},
                                                                 {"alignment", array_of({1, 1})},
                                                                 {"color", 13887992}})})}});
  };
  const std::string reward = engine::string(item["type"]) + ": " + engine::string(item["value"]);
  popup_tooltip_spawn(
      struct_create({{"name", "Unlock Popup"},
                     {"size", array_of({-1, -1})},
                     {"padding", 40},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"properties", struct_create({{"item", item}})},
                     {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, 2203876,
                                                                 undefined, false)})},
                     {"cells", array_of({line("Reward Unlocked!", real(FONT_HEADER_BASE_SCALE)),
                                         line(reward, real(FONT_HEADER_BASE_SCALE) * 0.7)})}}),
      undefined, undefined);
}

}  // namespace skirmada
