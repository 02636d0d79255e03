#include "src/ranch/topright_gameplay_frame.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/battle/arena_modifiers.h"
#include "src/ranch/cash_tracker.h"
#include "src/ranch/ranch_hud.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/round_schedule.h"
#include "src/run/run_map.h"
#include "src/run/tier_round_frame.h"
#include "src/screens/background_renderer.h"
#include "src/screens/relic_offers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

Value rebuild(const Value& self, Args) {
  const Value id = self["id"];
  gameplay_sidebar_refresh_sizes();
  tl_destroy_cells(id);
  const bool ranch = room() == room_ranch(), battle = room() == room_battle();
  tl_add_cells(
      id, array_of({ranch ? run_map_frame() : Value(), battle ? arenamod_gameplay_frame() : Value(),
                    battle ? boss_round_frame() : Value(), battle ? round_number_frame() : Value(),
                    tier_round_frame(), cash_tracker_frame(), relic_summary_button()}));
  return Value();
}

}  // namespace

Value topright_status_cell(const char* id, const Value& text) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  return struct_create(
      {{"id", id},
       {"size", array_of({-1, 110})},
       {"padding", array_of({30, 0})},
       {"renderers", array_of({background_renderer(dark ? 4276545 : 2883781, dark ? 263172 : 74,
                                                   undefined, false),
                               struct_create({{"text", text},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                              {"color", 13887992}})})}});
}

Value arenamod_gameplay_frame() {
  if (array_length(ARENA_MODIFIERS_ACTIVE) == 0) return undefined;
  return topright_status_cell("arenamod_gameplay_frame",
                     Value(std::to_string(static_cast<int>(array_length(ARENA_MODIFIERS_ACTIVE)))));
}

Value boss_round_frame() {
  if (!round_has_boss(WEEK)) return undefined;
  return topright_status_cell("boss_round_frame", "BOSS");
}

Value round_number_frame() {
  return topright_status_cell("round_number_frame", Value("#" + engine::string(WEEK)));
}

Value topright_gameplay_frame() {
  item_acquisition_order_refresh_scavenger();
  gameplay_sidebar_refresh_open();
  gameplay_sidebar_refresh_sizes();
  const Value row = struct_create(
      {{"size", array_of({-1, -1})},
       {"cells_gap", 20},
       {"callbacks", array_of({struct_create({{"event", "resolution_change"},
                                              {"persistent", true},
                                              {"refresh", true},
                                              {"callback", function_value(&rebuild)}})})},
       {"cells_alignment", array_of({2, 0})},
       {"cells", array_create(0)}});
  return struct_create({{"id", "topright_gameplay_frame"},
                        {"origin", array_of({1, 0})},
                        {"anchor", array_of({1, 0})},
                        {"priority", -1},
                        {"size", array_of({-1, -1})},
                        {"cells_alignment", array_of({2, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({row, gameplay_right_sidebar_frame()})}});
}

}  // namespace skirmada
