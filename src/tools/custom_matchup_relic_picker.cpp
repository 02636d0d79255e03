// The custom matchup editor's relic squares and chosen-relic list, and the trinket slot of a dude
// row with its selector: a relic is owned or not by a click, a trinket is given to one dude type
// at a time.

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/screens/background_renderer.h"
#include "src/screens/skd_ui_kit.h"
#include "src/screens/tooltips.h"
#include "src/screens/trinket_frames.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 0x21A0E4;   // #E4A021
constexpr double kCream = 0xD3E9F8;  // #F8E9D3

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double deep_color() { return dark() ? 0x040404 : 0x00004A; }   // #4A0000 / #040404
double card_color() { return dark() ? 0x414141 : 0x2C00C5; }   // #C5002C / #414141
double panel_color() { return dark() ? 0x171717 : 0x070079; }  // #790007 / #171717

Value frame_arg(const Value& self, Args a) { return a.size() > 0 ? arg(a, 0) : self; }

Value prop(const Value& frame, const char* key) {
  if (!frame.is_struct_value()) return Value();
  const Value props = frame["properties"];
  return props.is_struct_value() ? props[key] : Value();
}

Value record_map(const char* key) {
  Value map = CUSTOM_MATCHUP[key];
  if (!map.is_struct_value()) {
    map = struct_create();
    CUSTOM_MATCHUP.set(key, map);
  }
  return map;
}

Value record_array(const char* key) {
  Value list = CUSTOM_MATCHUP[key];
  if (!list.is_array()) {
    list = array_create(0);
    CUSTOM_MATCHUP.set(key, list);
  }
  return list;
}

bool owned(const Value& relic_id) {
  const Value relics = CUSTOM_MATCHUP["relics"];
  return relics.is_struct_value() && relic_id.is_string() && struct_exists(relics, relic_id.str());
}

Value refresh_chosen_relics(const Value& self, Args) {
  const Value id = self["id"];
  tl_destroy_cells(id);
  const Value order = record_array("relic_order");
  const std::string count =
      "Relics: " + engine::string(Value(static_cast<double>(array_length(order)))) + "/" +
      engine::string(CUSTOM_MATCHUP["estimated_relic_count"]);
  tl_add_cell(
      id, struct_create({{"name", "Relic Counter"},
                         {"size", array_of({0, -1})},
                         {"renderers",
                          array_of({struct_create({{"font", FONT_HEADER},
                                                   {"alignment", array_of({1, 1})},
                                                   {"scale", FONT_HEADER_BASE_SCALE.number() * 0.7},
                                                   {"color", kCream},
                                                   {"text", count}})})}}));
  Value row;
  for (size_t i = 0; i < array_length(order); ++i) {
    if (i % 8 == 0) {
      if (!row.is_undefined()) tl_add_cell(id, row);
      row = struct_create({{"size", array_of({0, -1})},
                           {"cells_gap", 5},
                           {"cells_alignment", array_of({1, 1})},
                           {"cells", array_create(0)}});
    }
    array_push(row["cells"], custom_matchup_ui_relic_frame(order.at(static_cast<int64_t>(i)), 100));
  }
  if (!row.is_undefined()) tl_add_cell(id, row);
  return Value();
}

}  // namespace

Value custom_matchup_ui_relic_frame(const Value& relic_id, const Value& size) {
  return struct_create(
      {{"size", size},
       {"padding", 0.1},
       {"properties", struct_create({{"relic_id", relic_id}})},
       {"animators", array_of({custom_matchup_animator()})},
       {"renderers", array_of({background_renderer(function_value([](const Value& self, Args a) {
                                                     return Value(
                                                         owned(prop(frame_arg(self, a), "relic_id"))
                                                             ? kGold
                                                             : deep_color());
                                                   }),
                                                   deep_color()),
                               struct_create({{"sprite", relic_get_icon(relic_id)}})})},
       {"format", struct_create({{"type", "button"},
                                 {"action", function_value([relic_id](const Value&, Args) {
                                    const Value relics = record_map("relics");
                                    const Value order = record_array("relic_order");
                                    const bool added = !owned(relic_id);
                                    if (added) {
                                      struct_set(relics, relic_id.str(), 1);
                                      array_push(order, relic_id);
                                    } else {
                                      struct_remove(relics, relic_id.str());
                                      array_delete_element(order, relic_id, true);
                                    }
                                    sonavel_play(asset_get_index("snd_mildpickup"), 1,
                                                 added ? 1.5 : 0.7);
                                    custom_matchup_save();
                                    tl_event_emit("custom_matchup_relic_change");
                                    return Value();
                                  })}})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          if (tl_cursor_is_dragging()) return Value();
          mouseover_tooltip_spawn(item_hover_frame("relic", prop(self, "relic_id")), undefined,
                                  self["id"]);
          return Value();
        })}});
}

Value _custom_matchup_relics_chosen_frame() {
  return struct_create(
      {{"name", "Chosen Relics Frame"},
       {"size", array_of({0, -1})},
       {"padding", 10},
       {"renderers", array_of({background_renderer(panel_color())})},
       {"callbacks",
        array_of({struct_create(
            {{"events", array_of({"custom_matchup_relic_change", "custom_matchup_change"})},
             {"refresh", true},
             {"persistent", true},
             {"callback", function_value(&refresh_chosen_relics)}})})},
       {"cells_type", "column"},
       {"cells_gap", 5},
       {"cells", array_create(0)}});
}

// --- Trinkets ---------------------------------------------------------------------------------

Value custom_matchup_get_dude_trinket(const Value& dude_type_id) {
  const Value map = CUSTOM_MATCHUP["dude_type_trinkets"];
  if (!map.is_struct_value() || !dude_type_id.is_string() ||
      !struct_exists(map, dude_type_id.str())) {
    return Value();
  }
  return struct_get(map, dude_type_id.str());
}

Value custom_matchup_get_trinket_dude_type(const Value& trinket_id) {
  const Value map = CUSTOM_MATCHUP["trinket_dude_types"];
  if (!map.is_struct_value() || !trinket_id.is_string() || !struct_exists(map, trinket_id.str())) {
    return Value();
  }
  return struct_get(map, trinket_id.str());
}

void custom_matchup_assign_trinket_to_dude_type(const Value& trinket_id,
                                                const Value& dude_type_id) {
  if (!trinket_id.is_string() || !dude_type_id.is_string()) return;
  const Value by_type = record_map("dude_type_trinkets");
  const Value by_trinket = record_map("trinket_dude_types");
  // The type's old trinket and the trinket's old type lose their pairs first.
  const Value old_trinket = custom_matchup_get_dude_trinket(dude_type_id);
  if (old_trinket.is_string()) struct_remove(by_trinket, old_trinket.str());
  const Value old_type = custom_matchup_get_trinket_dude_type(trinket_id);
  if (old_type.is_string()) struct_remove(by_type, old_type.str());
  struct_set(by_type, dude_type_id.str(), trinket_id);
  struct_set(by_trinket, trinket_id.str(), dude_type_id);
}

Value custom_matchup_trinket_button(const Value& dude_type_id) {
  return struct_create(
      {{"size", array_of({-1, 80})},
       {"padding", 5},
       {"properties", struct_create({{"dude_type_id", dude_type_id}})},
       {"renderers",
        array_of({background_renderer(panel_color(), panel_color()),
                  struct_create({{"sprite", function_value([](const Value& self, Args a) {
                                    const Value trinket = custom_matchup_get_dude_trinket(
                                        prop(frame_arg(self, a), "dude_type_id"));
                                    return trinket.is_undefined()
                                               ? assets_sprite_find("sp_ui_trinket_slot")
                                               : trinket_get_icon(trinket);
                                  })},
                                 {"alpha", function_value([](const Value& self, Args a) {
                                    return Value(custom_matchup_get_dude_trinket(
                                                     prop(frame_arg(self, a), "dude_type_id"))
                                                         .is_undefined()
                                                     ? 0.25
                                                     : 1.0);
                                  })}})})},
       {"interactive", true},
       {"on_hover_start", function_value([](const Value& self, Args) {
          const Value trinket = custom_matchup_get_dude_trinket(prop(self, "dude_type_id"));
          if (!trinket.is_undefined()) {
            mouseover_tooltip_spawn(trinket_tooltip_frame(trinket), undefined, self["id"]);
          }
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          const Value type = prop(self, "dude_type_id");
          const Value cells = array_create(0);
          Value row;
          for (size_t i = 0; i < array_length(TRINKET_IDS); ++i) {
            if (i % 8 == 0) {
              row = struct_create(
                  {{"size", array_of({-1, -1})}, {"cells_gap", 5}, {"cells", array_create(0)}});
              array_push(cells, row);
            }
            const Value trinket = TRINKET_IDS.at(static_cast<int64_t>(i));
            array_push(
                row["cells"],
                struct_create(
                    {{"size", 100},
                     {"padding", 0.1},
                     {"properties", struct_create({{"trinket_id", trinket}})},
                     {"renderers",
                      array_of({background_renderer(function_value([type](const Value& s, Args a) {
                                                      return Value(
                                                          custom_matchup_get_trinket_dude_type(prop(
                                                              frame_arg(s, a), "trinket_id")) ==
                                                                  type
                                                              ? kGold
                                                              : deep_color());
                                                    }),
                                                    deep_color()),
                                struct_create({{"sprite", trinket_get_icon(trinket)}})})},
                     {"format",
                      struct_create({{"type", "button"},
                                     {"sound", "sfx_ui_click"},
                                     {"action", function_value([trinket, type](const Value&, Args) {
                                        custom_matchup_assign_trinket_to_dude_type(trinket, type);
                                        custom_matchup_save();
                                        popup_tooltip_destroy_top();
                                        return Value();
                                      })}})},
                     {"on_hover_start", function_value([](const Value& s, Args) {
                        mouseover_tooltip_spawn(trinket_tooltip_frame(prop(s, "trinket_id")),
                                                undefined, s["id"]);
                        return Value();
                      })}}));
          }
          popup_tooltip_spawn(struct_create(
              {{"name", "Trinket Selector Frame"},
               {"size", array_of({-1, -1})},
               {"padding", 40},
               {"renderers",
                array_of({background_renderer(card_color(), deep_color(), undefined, false)})},
               {"cells_type", "column"},
               {"cells_gap", 5},
               {"cells", cells}}));
          return Value();
        })}});
}

}  // namespace skirmada
