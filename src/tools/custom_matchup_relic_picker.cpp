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
#include "src/meta/collection/collection_layout.h"
#include "src/screens/trinket_frames.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_kit.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

// Builds the relic and trinket frames of the matchup editor and the callbacks that edit the
// CUSTOM_MATCHUP record behind them. A click on a relic square changes a membership map and an
// order array together, saves, and emits an event on which the chosen-relic list rebuilds itself.
// Trinkets are held in two maps that mirror each other, dude type to trinket and trinket to dude
// type, so one trinket has at most one wearer and one dude type at most one trinket. The slot
// opens a selector popup whose options carry both ids and hand them to the assign function.
// Colours and slot icons are passed as functions that read the record, so they can follow a change
// without a new frame.
constexpr int kChosenPerRow = 12;
constexpr int kTrinketsPerRow = 8;
constexpr double kChosenIconSize = 90;

using namespace custom_matchup_kit;

// A button frame's variables, as its format hands them to the frame's callbacks.
Value variable(const Value& frame, const char* key) {
  // A frame without a variables struct gives undefined, which the callers here treat as "no id"
  // and not as an error.
  const Value vars = prop(frame, "variables");
  return vars.is_struct_value() ? vars[key] : Value();
}

// The readers below check this first, so before the record exists they report nothing chosen, no
// trinket and a zero count.
bool has_model() { return CUSTOM_MATCHUP.is_struct_value(); }

// Membership is decided by the key's presence in the relics map; the stored value is not looked
// at, and relic_order is not consulted.
bool chosen(const Value& relic_id) {
  if (!has_model() || !relic_id.is_string()) return false;
  const Value relics = CUSTOM_MATCHUP["relics"];
  return relics.is_struct_value() && struct_exists(relics, relic_id.str());
}

Value relic_toggle(const Value& self, Args a) {
  const Value relic_id = variable(frame_arg(self, a), "relic_id");
  if (!relic_id.is_string()) return Value();
  // Taken before the record changes, because the same flag then picks the branch and the sound's
  // last argument.
  const bool added = !chosen(relic_id);
  if (added) {
    // The array keeps the order of choosing for the list, while the map answers membership and the
    // count. Both must change together: an id left in the array alone would still be listed but
    // not shown gold or counted.
    array_push(record_array("relic_order"), relic_id);
    struct_set(record_map("relics"), relic_id.str(), 1);
  } else {
    array_delete_element(record_array("relic_order"), relic_id);
    struct_remove(record_map("relics"), relic_id.str());
  }
  sonavel_play(asset_get_index("snd_mildpickup"), 1, added ? 1.5 : 0.7);
  // The record is already updated here, so the save holds the new choice, and the rebuild set off
  // by the event below reads the new order.
  custom_matchup_save();
  tl_event_emit("custom_matchup_relic_change");
  return Value();
}

Value relic_hover(const Value& self, Args) {
  // No tooltip is opened while something is being dragged.
  if (tl_cursor_is_dragging()) return Value();
  mouseover_tooltip_spawn(item_hover_frame("relic", variable(self, "relic_id")), array_of({-1, -1}),
                          self["id"]);
  return Value();
}

Value relic_counter_text(const Value&, Args) {
  // The count comes from the map's keys, not the order array. With no record the text reads
  // "Relics: 0/0".
  const Value relics = has_model() ? CUSTOM_MATCHUP["relics"] : Value();
  const double count = relics.is_struct_value() ? struct_names_count(relics) : 0;
  return engine::string(Value("Relics: {0}/{1}"), Value(count),
                        has_model() ? CUSTOM_MATCHUP["estimated_relic_count"] : Value(0));
}

Value rebuild_chosen_relics(const Value& self, Args) {
  const Value id = self["id"];
  // The list is rebuilt from scratch on each change, counter included, so old cells have to go
  // first or they would be doubled.
  tl_destroy_cells(id);
  tl_add_cell(
      id, struct_create({{"name", "Relic Counter"},
                         {"size", array_of({0, -1})},
                         {"renderers", array_of({struct_create(
                                           {{"font", FONT_HEADER},
                                            {"alignment", array_of({1, 1})},
                                            {"scale", FONT_HEADER_BASE_SCALE.number() * 0.7},
                                            {"color", kCream},
                                            {"text", function_value(&relic_counter_text)}})})}}));
  const Value order = has_model() ? CUSTOM_MATCHUP["relic_order"] : Value();
  const size_t length = order.is_array() ? array_length(order) : 0;
  Value row_id;
  for (size_t i = 0; i < length; ++i) {
    // A new row starts at every multiple of kChosenPerRow. With 25 relics, rows open at i = 0, 12
    // and 24, and the last row holds a single icon.
    if (row_id.is_undefined() || i % kChosenPerRow == 0) {
      tl_add_cell(id, struct_create({{"size", array_of({-1, -1})},
                                     {"cells_type", "row"},
                                     {"cells_gap", 5},
                                     {"cells", array_create(0)}}));
      // The id of the new row is found by taking the last cell of the list, so this must directly
      // follow the add, with no other cell added to the list in between.
      const Value cells = tl_get_cells(id);
      row_id = cells.at(static_cast<int64_t>(array_length(cells) - 1))["id"];
    }
    tl_add_cell(row_id,
                custom_matchup_ui_relic_frame(order.at(static_cast<int64_t>(i)), kChosenIconSize));
  }
  // With nothing chosen, one blank cell of icon size stands in for the missing row under the
  // counter.
  if (length == 0) tl_add_cell(id, struct_create({{"size", kChosenIconSize}}));
  return Value();
}

// The fill of a trinket option: whose the trinket is, seen from the selector's dude type.
Value trinket_option_color(const Value& self, Args a) {
  const Value frame = frame_arg(self, a);
  // Three outcomes: card colour when nobody wears the trinket, gold when the selector's own dude
  // type does, and kBoss when another type does, in which case a click moves it over.
  const Value wearer = custom_matchup_get_trinket_dude_type(variable(frame, "trinket_id"));
  if (wearer.is_undefined()) return card_color();
  return wearer == variable(frame, "dude_type_id") ? kGold : kBoss;
}

Value trinket_option_action(const Value& self, Args a) {
  const Value frame = frame_arg(self, a);
  // Also handles taking the trinket off, when the option clicked is the one this dude type already
  // wears. The popup is closed in either case.
  custom_matchup_assign_trinket_to_dude_type(variable(frame, "trinket_id"),
                                             variable(frame, "dude_type_id"));
  popup_tooltips_clear_all();
  mouseover_tooltip_despawn();
  // Saved after the assignment so that the new pairing is included. No event is emitted as for
  // relics; the slot looks its trinket up through functions.
  custom_matchup_save();
  return Value();
}

}  // namespace

// Makes one clickable relic square, also used for the icons in the chosen list, so a click there
// removes the relic. An undefined size falls back to kChosenIconSize. The relic id travels in the
// format's variables, where the fill, hover and click callbacks read it back.
Value custom_matchup_ui_relic_frame(const Value& relic_id, const Value& size) {
  return struct_create(
      {{"size", size.is_undefined() ? Value(kChosenIconSize) : size},
       {"padding", 0.1},
       {"renderers", array_of({background_renderer(
                                   function_value([](const Value& self, Args a) {
                                     // Passed as a function and not as a finished colour, since
                                     // the choice can change while the square stays in place.
                                     return Value(chosen(variable(frame_arg(self, a), "relic_id"))
                                                      ? kGold
                                                      : deep_color());
                                   }),
                                   deep_color()),
                               struct_create({{"sprite", relic_get_icon(relic_id)}})})},
       {"on_hover_start", function_value(&relic_hover)},
       {"format", struct_create({{"type", "button"},
                                 {"variables", struct_create({{"relic_id", relic_id}})},
                                 {"action", function_value(&relic_toggle)}})}});
}

// Starts with no cells at all: the counter and the icon rows are put in by rebuild_chosen_relics,
// which is bound to the event that relic_toggle emits.
Value _custom_matchup_relics_chosen_frame() {
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", 10},
       {"renderers", array_of({background_renderer(deep_color())})},
       {"cells_type", "column"},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_create(0)},
       {"cells_gap", 5},
       {"callbacks",
        array_of({struct_create({{"event", "custom_matchup_relic_change"},
                                 {"refresh", true},
                                 {"callback", function_value(&rebuild_chosen_relics)}})})}});
}

// --- Trinkets ---------------------------------------------------------------------------------

Value custom_matchup_get_dude_trinket(const Value& dude_type_id) {
  // Undefined stands for every kind of "no trinket": no record, no map yet, an id that is not a
  // string, or a dude type without an entry. Callers test for undefined alone.
  if (!has_model()) return Value();
  const Value map = CUSTOM_MATCHUP["dude_type_trinkets"];
  if (!map.is_struct_value() || !dude_type_id.is_string() ||
      !struct_exists(map, dude_type_id.str())) {
    return Value();
  }
  return struct_get(map, dude_type_id.str());
}

// The reverse lookup of custom_matchup_get_dude_trinket, with the same undefined result when there
// is no wearer. It reads its own map, so it is right only while both maps are changed together.
Value custom_matchup_get_trinket_dude_type(const Value& trinket_id) {
  if (!has_model()) return Value();
  const Value map = CUSTOM_MATCHUP["trinket_dude_types"];
  if (!map.is_struct_value() || !trinket_id.is_string() || !struct_exists(map, trinket_id.str())) {
    return Value();
  }
  return struct_get(map, trinket_id.str());
}

// Breaks the old pair on each side, then writes the new one into both maps. Say A wears t1 and B
// wears t2, and t2 is given to A: t1 loses its wearer, B is left with nothing, and the maps end
// with A to t2 and t2 to A. It does not save; the caller does that.
void custom_matchup_assign_trinket_to_dude_type(const Value& trinket_id,
                                                const Value& dude_type_id) {
  if (!trinket_id.is_string() || !dude_type_id.is_string()) return;
  const Value by_type = record_map("dude_type_trinkets");
  const Value by_trinket = record_map("trinket_dude_types");
  // Both old pairs are looked up before either is broken.
  const Value old_trinket = custom_matchup_get_dude_trinket(dude_type_id);
  // If this lookup came after the first removal, giving A the trinket it already wears would find
  // no wearer, and the pair would be written back instead of taken off.
  const Value old_type = custom_matchup_get_trinket_dude_type(trinket_id);
  if (old_trinket.is_string()) {
    struct_remove(by_trinket, old_trinket.str());
    struct_remove(by_type, dude_type_id.str());
  }
  // When the trinket already belongs to this dude type, these are the same two keys the block
  // above removed. Otherwise this frees the trinket from its other wearer.
  if (old_type.is_string()) {
    struct_remove(by_type, old_type.str());
    struct_remove(by_trinket, trinket_id.str());
  }
  if (old_type == dude_type_id) return;  // the same trinket again takes it off
  struct_set(by_type, dude_type_id.str(), trinket_id);
  struct_set(by_trinket, trinket_id.str(), dude_type_id);
}

// The slot on a dude row. The dude type id sits in the frame's properties, not in button
// variables, so the callbacks read it with prop and look up the current trinket on each call.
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
                                               ? asset_get_index("sp_ui_trinket_slot")
                                               : trinket_get_icon(trinket);
                                  })},
                                 {"alpha", function_value([](const Value& self, Args a) {
                                    // An empty slot shows its placeholder sprite at quarter
                                    // strength, a filled one its trinket icon at full strength.
                                    return Value(custom_matchup_get_dude_trinket(
                                                     prop(frame_arg(self, a), "dude_type_id"))
                                                         .is_undefined()
                                                     ? 0.25
                                                     : 1.0);
                                  })}})})},
       {"interactive", true},
       {"on_hover_start", function_value([](const Value& self, Args) {
          const Value trinket = custom_matchup_get_dude_trinket(prop(self, "dude_type_id"));
          // An empty slot has no trinket to describe, so hovering over it opens nothing.
          if (!trinket.is_undefined()) {
            mouseover_tooltip_spawn(trinket_tooltip_frame(trinket), undefined, self["id"]);
          }
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          // The selector is built at the click for this slot's dude type, and each option in it
          // keeps that id for the assignment.
          popup_tooltip_spawn(custom_matchup_trinket_selector_frame(prop(self, "dude_type_id")));
          return Value();
        })}});
}

// Lays out all of TRINKET_IDS in rows of kTrinketsPerRow, including trinkets worn by other dude
// types, which the option's fill marks. With 20 ids the rows hold 8, 8 and 4.
Value custom_matchup_trinket_selector_frame(const Value& dude_type_id) {
  const Value rows = array_create(0);
  Value row;
  int counter = 0;
  for (size_t i = 0; i < array_length(TRINKET_IDS); ++i) {
    if (row.is_undefined()) {
      row = struct_create({{"size", array_of({-1, -1})},
                           {"cells_type", "row"},
                           {"cells_gap", 10},
                           {"cells", array_create(0)}});
      // The row is pushed while still empty and filled afterwards. This works because the struct
      // is shared by reference, so cells added through row also appear in rows.
      array_push(rows, row);
    }
    array_push(row["cells"],
               custom_matchup_trinket_frame(TRINKET_IDS.at(static_cast<int64_t>(i)), dude_type_id));
    if (++counter == kTrinketsPerRow) {
      counter = 0;
      // Clearing the variable lets go of the full row without touching the one stored in rows. The
      // next row is made only when another trinket comes, so 16 ids give two rows and no empty
      // third.
      row = Value();
    }
  }
  return struct_create({{"name", "Trinket Selector"},
                        {"size", array_of({-1, -1})},
                        {"padding", 40},
                        {"interactive", true},
                        {"renderers", array_of({background_renderer(section_color(), deep_color(),
                                                                    undefined, false)})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", rows}});
}

// One option in the selector. Both ids go into the variables because the fill compares the
// trinket's wearer with the selector's dude type, and the click needs the pair to assign.
Value custom_matchup_trinket_frame(const Value& trinket_id, const Value& dude_type_id) {
  return struct_create(
      {{"name", "Trinket Option"},
       {"size", COLLECTIONS_UI_RELIC_ICON_SIZE},
       {"padding", 0.1},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"trinket_id", trinket_id},
                                                              {"dude_type_id", dude_type_id}})},
                                 {"action", function_value(&trinket_option_action)}})},
       {"on_hover_start", function_value([](const Value& self, Args) {
          // The tooltip takes the trinket id from the hovered frame's own variables, so the
          // callback captures nothing.
          mouseover_tooltip_spawn(trinket_tooltip_frame(variable(self, "trinket_id")), undefined,
                                  self["id"]);
          return Value();
        })},
       {"renderers",
        array_of({background_renderer(function_value(&trinket_option_color), deep_color()),
                  struct_create({{"sprite", trinket_get_icon(trinket_id)}})})}});
}

}  // namespace skirmada
